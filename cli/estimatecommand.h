#pragma once
// The korvane-estimate command, callable in-process so that tests run exactly what users run.

#include <functional>
#include <string>
#include <vector>

namespace korvane::cli {

struct Outcome {
    int exitCode = 0;
    std::string out;  // printed to stdout only when the whole run succeeds
    std::string err;
};

// args excludes the program name. secondOfMinute gives the clock's second for `bill` without
// --second.
Outcome runEstimateCommand(const std::vector<std::string> &args, const std::function<int()> &secondOfMinute);

std::string usage();

}  // namespace korvane::cli
