#include "billpdf.h"
#include "billpdfplugin.h"

extern "C" __attribute__((visibility("default"))) void
korvane_write_bill_pdf(const korvane::BillDocument &doc, const std::string &path, korvane::FileWriteResult &result)
{
    result = korvane::writeBillPdf(doc, path);
}

// The loader finds the writer by this name; its type is the one the loader casts to.
static_assert(std::is_same_v<decltype(&korvane_write_bill_pdf), korvane::BillPdfPluginWrite>);
