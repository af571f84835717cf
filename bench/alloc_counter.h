#pragma once
// Counts heap allocations made through operator new, so benchmarks can report them.

#include <cstddef>

namespace korvane::bench {

std::size_t allocationCount();

}  // namespace korvane::bench
