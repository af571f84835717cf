#pragma once
// The PDF writer as a library loaded at run time, so that a program links Qt Gui only when it
// writes a PDF: the command line loads it for `boq --format pdf` alone.

#include "atomicfile.h"
#include "billdocument.h"

#include <string>

namespace korvane {

inline constexpr const char *kBillPdfPluginFile = "libkorvane-billpdf.so";
inline constexpr const char *kBillPdfPluginSymbol = "korvane_write_bill_pdf";

// Both sides are built together by this project, so C++ types cross the boundary as they are.
using BillPdfPluginWrite = void (*)(const BillDocument &doc, const std::string &path, FileWriteResult &result);

}  // namespace korvane
