#pragma once
// The full bill as an A4 PDF, through Qt's own PDF writer: selectable text in the app's
// embedded fonts, the table's column heads on every page, each stage's running sum carried
// from page to page, and "Page X of Y" at the foot.

#include "atomicfile.h"
#include "billdocument.h"

#include <QIODevice>
#include <QString>

namespace korvane {

// Fonts and layout need a QGuiApplication; a program without one (the command line) gets one on
// the platform that needs no display. False, with the reason, when the program has a
// QCoreApplication of another kind.
bool ensureGuiApplication(QString *why);

// Writes the document into device; false when the device refused some of it.
bool writeBillPdf(const BillDocument &doc, QIODevice &device);

// The file whole, or the old one left as it was.
FileWriteResult writeBillPdf(const BillDocument &doc, const std::string &path);

}  // namespace korvane
