#pragma once
// Numbers to text and back, in the forms the estimate's texts and inputs use.

#include "numberformat.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace korvane {

// Longest text any of the writers below produces for one double (a huge amount in fixed form).
inline constexpr std::size_t kNumberTextMax = kNumberFormatMax;

// The shortest decimal that reads back to the same double, in the form a script language's
// number-to-string gives: 4.5, 12, 0 (also for -0), 1e-7, 1e+21, NaN, Infinity, -Infinity.
std::string numberText(double v);

// The same digits, never with an exponent: 0.0000001, 1000000000000000000000, Infinity, 0 for -0.
std::string plainDecimalText(double v);

// std::to_chars' shortest form, with NaN, Infinity and -Infinity spelled out: 794, 7.615, 1e-07.
std::string roundTripText(double v);

// Typed text to number: ASCII blanks around it are ignored, an empty text gives 0, a decimal
// number with optional sign, fraction and exponent gives its value (an overflowing exponent gives
// an infinity); anything else ("4,5", "Infinity", "0x10") gives NaN.
double textToNumber(std::string_view text);

// The NaN-safe number: NaN becomes 0; a text goes through textToNumber, "NaN" gives 0.
double rval(double v);
double rval(std::string_view text);

// The take-off's ceiling; the decimals argument has no effect.
inline double roundup(double x, int /*decimals*/ = 0) { return std::ceil(x); }

// Nearest whole number of the exact value, halves towards plus infinity (2.5 -> 3, -2.5 -> -2).
double roundHalfUp(double x);

// The amount with exactly two decimals, exact ties away from zero, never an exponent.
// Writes into out (at least kNumberTextMax bytes) and returns the length; no allocation.
std::size_t writeFixed2(double amount, char *out);
std::string fixed2Text(double amount);
// The rounding error of t = x * 100 (t + the error is the exact product) without a fused
// multiply-add, as writeFixed2 works it out where the target has none: x split in two halves of
// 26 bits (Veltkamp), each half's product with 100 (7 bits) exact, the error Dekker's. Exact for
// every x >= 0 whose hundredfold is below 2^50 (writeFixed2 needs no other), short of underflow,
// where the error is far below the half that writeFixed2 compares it with.
double splitProductErrorOf100(double x, double t);

// Longest currency symbol a price book may hold, in bytes (8 characters of up to 4 bytes).
inline constexpr std::size_t kCurrencySymbolMax = 32;

// "$ 12.50": the money text of the reports, in the price book's symbol.
std::string moneyText(double amount, std::string_view symbol = "$");
// "$12.50": the grand-total text.
std::string grandTotalText(double amount, std::string_view symbol = "$");

// A whole number in plain digits (no exponent); NaN and infinities spelled out.
std::string wholeNumberText(double roundedValue);

}  // namespace korvane
