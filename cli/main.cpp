#include "estimatecommand.h"

#include <ctime>
#include <iostream>

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto outcome = korvane::cli::runEstimateCommand(args, [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_sec > 59 ? 59 : local.tm_sec;
    });
    std::cerr << outcome.err;
    std::cout << outcome.out;
    std::cout.flush();
    return outcome.exitCode;
}
