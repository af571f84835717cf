#pragma once
// The digits under every number text: shortest round-trip digits, fixed decimals and reading a
// decimal, the same bytes on every target. The forms are std::to_chars' and std::from_chars'
// (1e+05, 1e-07, nan, inf), so the texts built on them keep the layout they have always had;
// the work is done by header-only libraries that compile for the native and the WebAssembly
// builds alike (the WebAssembly C++ library has no floating-point to_chars or from_chars).

#include <cstddef>

namespace korvane {

// Room enough for any text below of one double (a huge value in fixed form).
inline constexpr std::size_t kNumberFormatMax = 340;

// std::to_chars(v): the shortest digits that read back to v, in fixed or scientific form,
// whichever is shorter (fixed on a tie): 100, 1e+05, 0.001, 1e-07, 123456789012345680.
char *writeShortest(double v, char *out);

// std::to_chars(v, chars_format::scientific): the shortest digits as d.ddde+XX.
char *writeShortestScientific(double v, char *out);

// std::to_chars(v, chars_format::fixed, decimals): exactly rounded, ties to even.
char *writeFixed(double v, int decimals, char *out);

// std::from_chars(first, last, v) over a decimal number (optional '-', digits, point, exponent).
// The nearest double; a value past the range gives an infinity or a zero with outOfRange set,
// where from_chars would report result_out_of_range. end is nullptr, and value untouched, when
// there is no number at first.
struct DecimalRead {
    const char *end = nullptr;
    bool outOfRange = false;
};
DecimalRead readDecimal(const char *first, const char *last, double &value);

}  // namespace korvane
