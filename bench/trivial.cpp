// The floor of the command line's `total`: a C++ program that prints a total as the CLI does, with
// the same compiler and library. bench/cli.sh and bench/table.sh build it in their own run.
#include <iostream>
int main() { std::cout << "$3984.15"; }
