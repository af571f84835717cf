// The XLSX writer as a library the command line loads for boq --format xlsx.
#include "billwriterplugin.h"
#include "billxlsx.h"

extern "C" __attribute__((visibility("default"))) void
korvane_write_bill_xlsx(const korvane::BillDocument &doc, const std::string &path, korvane::FileWriteResult &result)
{
    result = korvane::writeBillXlsx(doc, path);
}

static_assert(std::is_same_v<decltype(&korvane_write_bill_xlsx), korvane::BillWriterFunction>);
