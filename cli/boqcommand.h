#pragma once
// The boq command: the full bill of quantities written as PDF, CSV or XLSX.

#include "billdocument.h"

#include <optional>
#include <string>

namespace korvane::cli {

struct BoqOptions {
    std::string format;  // pdf, csv or xlsx
    std::string output;  // a file, or "-" for CSV on stdout
};

// Why these options cannot work, in a sentence; nothing when they can.
std::optional<std::string> boqOptionsError(const BoqOptions &options, bool formatGiven, bool outputGiven);

struct BoqResult {
    std::string out;    // what goes to stdout
    std::string error;  // empty on success
};
BoqResult runBoq(const BillDocument &doc, const BoqOptions &options);

}  // namespace korvane::cli
