#include "estimatecommand.h"

#include <ctime>
#include <iostream>

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// Under node isatty says yes even into a pipe; node itself knows.
EM_JS(int, outputIsTerminal, (), { return process.stdout.isTTY ? 1 : 0; });
#else
static int outputIsTerminal() { return isatty(STDOUT_FILENO); }
#endif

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
    // A shell's prompt would follow a one-line answer such as the total on the same line; into a
    // pipe or a file the output goes byte for byte as the command made it.
    if (!outcome.out.empty() && outcome.out.back() != '\n' && outputIsTerminal())
        std::cout << '\n';
    std::cout.flush();
    // A full disk or a closed pipe: the answer did not arrive, so the run did not succeed.
    if (!std::cout) {
        std::cerr << "korvane-estimate: cannot write the output\n";
        return 1;
    }
    return outcome.exitCode;
}
