#pragma once
// The full bill as CSV records: RFC 4180, UTF-8, CRLF after every record.

#include "billdocument.h"

#include <string>

namespace korvane {

// The columns of old, then the book's currency on every record, so that bills in two
// currencies never read alike.
inline constexpr std::string_view kBillCsvHeader = "stage,row,item,unit,quantity,unit price,amount,currency";

std::string billCsv(const BillDocument &doc);

}  // namespace korvane
