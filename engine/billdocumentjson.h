#pragma once
// The full bill document as JSON, for a program that draws the bill itself (the web app): every
// field of BillDocument, each amount with its printed text beside the value.

#include "billdocument.h"

#include <string>

namespace korvane {

std::string billDocumentJson(const BillDocument &doc);

}  // namespace korvane
