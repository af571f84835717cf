#pragma once
// Machine-readable views of the worksheet: every cell that is not 0, and the take-off as CSV.

#include "estimate.h"

#include <string>
#include <string_view>

namespace korvane {

// A field of RFC 4180 CSV: quoted only when it holds a comma, a quote or a line end.
std::string csvField(std::string_view field);

// A text as a JSON string literal (UTF-8 kept, control characters escaped).
std::string jsonString(std::string_view text);
// One byte of such a literal: escaped when it is a quote, a backslash or a control character
// (\n, \u001f), else as it is.
void appendJsonChar(std::string &out, char c);


// One line "NAME=VALUE" per cell that does not hold the number 0, rows 1 to 255 and A to Y within
// a row; numbers in their shortest round-trip form, texts as JSON strings; then "valx=" and the
// grand-total text as a JSON string, or nothing while there is none.
std::string cellListing(const Estimate &estimate);

// The catalogue rows with their eight stage quantities, total quantity, unit price and total
// cost, as RFC 4180 CSV with CRLF after every record.
std::string takeoffCsv(const Worksheet &ws);

}  // namespace korvane
