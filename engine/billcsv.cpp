/*
 * Flattens a finished BillDocument into CSV text: for each stage its lines and then its totals,
 * and last the totals of all stages. Records appends every record after the header to one string,
 * and figures come from the same text helpers the bill uses.
 */
#include "billcsv.h"

#include "export.h"

namespace korvane {

namespace {

// Every figure as the bill prints it, so a record multiplies out as read; never an exponent.
class Records {
public:
    Records(std::string &out, const BillDocument &doc) : m_out(out), m_currency(csvField(doc.currency)) {}

    void add(std::string_view stage, std::string_view row, std::string_view item, std::string_view unit,
             std::string_view quantity, std::string_view unitPrice, std::string_view amount)
    {
        // Each of the seven fields brings its own comma, so the currency closes the record as the
        // eighth column without one.
        for (std::string_view field : {stage, row, item, unit, quantity, unitPrice, amount}) {
            m_out += csvField(field);
            m_out += ',';
        }
        m_out += m_currency;
        m_out += "\r\n";
    }

private:
    std::string &m_out;
    std::string m_currency;
};

}  // namespace

std::string billCsv(const BillDocument &doc)
{
    std::string out;
    // Only a starting capacity; a longer bill simply grows the string.
    out.reserve(72 * 220);
    out += kBillCsvHeader;
    out += "\r\n";
    Records records(out, doc);
    for (const BillStageSection &stage : doc.stages) {
        for (const BillLine &line : stage.lines)
            records.add(stage.name, std::to_string(line.row), line.item, line.unit, billQuantityText(line.quantity),
                        billRateText(line.rate, doc.rateDecimals), billCentsText(line.amount));
        // A total has no row, unit, quantity or price, so its label stands in the item column and
        // those fields stay empty to keep the columns aligned.
        for (const BillTotalLine &total : stage.totals())
            records.add(stage.name, "", billTotalRecordLabel(total.kind), "", "", "", billCentsText(total.cents));
    }
    for (const BillTotalLine &total : doc.totals())
        records.add(kAllStages.name, "", billTotalRecordLabel(total.kind), "", "", "", billCentsText(total.cents));
    return out;
}

}  // namespace korvane
