#pragma once
// The full bill's file writers as libraries loaded at run time, so that the command line's text
// commands start without them: the PDF writer needs Qt Gui (some fifty libraries to load and
// relocate), the XLSX writer libxlsxwriter and a cryptography library. Each library exports one
// function of this type, by the name below.

#include "atomicfile.h"
#include "billdocument.h"

#include <string>
#include <string_view>

namespace korvane {

// Both sides are built together by this project, so C++ types cross the boundary as they are.
using BillWriterFunction = void (*)(const BillDocument &doc, const std::string &path, FileWriteResult &result);

struct BillWriterPlugin {
    std::string_view format;  // as boq --format names it
    const char *file;         // beside the program
    const char *symbol;
};
inline constexpr BillWriterPlugin kBillWriterPlugins[] = {
    {"pdf", "libkorvane-billpdf.so", "korvane_write_bill_pdf"},
    {"xlsx", "libkorvane-billxlsx.so", "korvane_write_bill_xlsx"},
};

}  // namespace korvane
