#pragma once
// A comparison of two houses as JSON, for a program that draws it itself (the web app): the
// figures, and the texts the comparison is shown in.

#include "compare.h"

#include <string>

namespace korvane {

std::string comparisonJson(const Comparison &c);

}  // namespace korvane
