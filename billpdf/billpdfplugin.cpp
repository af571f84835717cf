// The PDF writer as a library the command line loads for boq --format pdf.
#include "billpdf.h"
#include "billwriterplugin.h"

extern "C" __attribute__((visibility("default"))) void
korvane_write_bill_pdf(const korvane::BillDocument &doc, const std::string &path, korvane::FileWriteResult &result)
{
    result = korvane::writeBillPdf(doc, path);
}

static_assert(std::is_same_v<decltype(&korvane_write_bill_pdf), korvane::BillWriterFunction>);
