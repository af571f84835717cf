// The WebAssembly command line writes the bill as CSV only: the PDF and XLSX writers are native
// libraries (Qt, libxlsxwriter) that this build does not have.
#include "billfiles.h"

namespace korvane::cli {

FileWriteResult writeBillFile(const BillDocument &, std::string_view format, const std::string &)
{
    return {"this build writes the full bill as CSV only; for " + std::string(format)
            + " use the native korvane-estimate"};
}

}  // namespace korvane::cli
