#pragma once
// The full bill as a PDF or an XLSX file. The writers live outside the text commands: the PDF
// writer needs Qt Gui, which a run of `total` or `costs` should not have to load.

#include "atomicfile.h"
#include "billdocument.h"

#include <string>
#include <string_view>

namespace korvane::cli {

// format is "pdf" or "xlsx"; the file whole, or the old one left as it was.
FileWriteResult writeBillFile(const BillDocument &doc, std::string_view format, const std::string &path);

}  // namespace korvane::cli
