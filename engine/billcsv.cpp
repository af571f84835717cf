#include "billcsv.h"

#include "export.h"
#include "numtext.h"

#include <cmath>

namespace korvane {

namespace {

// Quantities and prices read back to the very number the worksheet holds.
std::string exactNumber(double v)
{
    return std::isfinite(v) ? roundTripText(v) : std::string(kNoFigure);
}

void appendRecord(std::string &out, std::string_view stage, std::string_view row, std::string_view item,
                  std::string_view unit, std::string_view quantity, std::string_view unitPrice, std::string_view amount)
{
    for (std::string_view field : {stage, row, item, unit, quantity, unitPrice}) {
        out += csvField(field);
        out += ',';
    }
    out += csvField(amount);
    out += "\r\n";
}

}  // namespace

std::string billCsv(const BillDocument &doc)
{
    std::string out;
    out.reserve(64 * 220);
    out += kBillCsvHeader;
    out += "\r\n";
    for (const BillStageSection &stage : doc.stages) {
        for (const BillLine &line : stage.lines) {
            const bool priced = line.priced();
            appendRecord(out, stage.name, std::to_string(line.row), line.item, line.unit,
                         priced ? exactNumber(line.quantity) : std::string(kNoFigure), exactNumber(line.unitPrice),
                         billAmountText(line.amount));
        }
        if (stage.rounding)
            appendRecord(out, stage.name, "", kRoundingItem, "", "", "", billCentsText(*stage.rounding));
        appendRecord(out, stage.name, "", "Stage subtotal", "", "", "", billAmountText(stage.subtotal));
        appendRecord(out, stage.name, "", "Stage labour", "", "", "", billAmountText(stage.labour));
        appendRecord(out, stage.name, "", "Stage total", "", "", "", billAmountText(stage.total));
    }
    appendRecord(out, kAllStages.name, "", "Subtotal", "", "", "", billAmountText(doc.subtotal));
    appendRecord(out, kAllStages.name, "", "Labour", "", "", "", billAmountText(doc.labour));
    appendRecord(out, kAllStages.name, "", "Grand total", "", "", "", billAmountText(doc.grandTotal));
    return out;
}

}  // namespace korvane
