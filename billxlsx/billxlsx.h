#pragma once
// The full bill as a spreadsheet: the sheet "Bill" with the staged items and their totals as
// formulas whose results are stored too, and the sheet "Estimate" with the heading and rooms.

#include "atomicfile.h"
#include "billdocument.h"

#include <string>

namespace korvane {

inline constexpr std::string_view kBillSheetName = "Bill";
inline constexpr std::string_view kEstimateSheetName = "Estimate";

// Writes the workbook to path whole, or leaves path as it was.
FileWriteResult writeBillXlsx(const BillDocument &doc, const std::string &path);

}  // namespace korvane
