#pragma once
// The stored enquiries as the command line shows them: a listing for a person at a terminal,
// and CSV for a spreadsheet. Every field is the public's own text, so neither may let it
// drive the terminal or run as a formula.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "enquirystore.h"

namespace korvane {

// text with every character that a terminal would act on written as an escape: C0 and C1
// controls and DEL as \xNN or \u0085, bidirectional overrides, embeddings and isolates and
// the line and paragraph separators as \u202E and so on, and bytes that are no UTF-8 as \xNN.
// A tab stays; a line feed stays and is followed by indent, so that a message keeps its
// lines under its heading.
[[nodiscard]] std::string terminalText(std::string_view text, std::string_view indent = {});

// One CSV field (RFC 4180) of the public's text. A spreadsheet runs a cell that starts with
// "=", "+", "-", "@", a tab or a carriage return as a formula, also behind blanks, or behind
// a ";" or "," that it takes for a column break; such a field is written behind a "'", which
// the spreadsheet shows as text. A field holding a ";" or a tab is quoted, so that an import
// that splits at them keeps it one cell. Every other field is written exactly as stored.
[[nodiscard]] std::string spreadsheetField(std::string_view text);

void writeListing(std::ostream &out, const std::vector<Enquiry> &enquiries, const std::string &storeName);

// forTerminal: every field also goes through terminalText, since a terminal is no
// spreadsheet; a file or a pipe gets the CSV byte for byte.
void writeCsv(std::ostream &out, const std::vector<Enquiry> &enquiries, bool forTerminal);

}  // namespace korvane
