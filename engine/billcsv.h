#pragma once
// The full bill as CSV records: RFC 4180, UTF-8, CRLF after every record.

#include "billdocument.h"

#include <string>

namespace korvane {

inline constexpr std::string_view kBillCsvHeader = "stage,row,item,unit,quantity,unit price,amount";

std::string billCsv(const BillDocument &doc);

}  // namespace korvane
