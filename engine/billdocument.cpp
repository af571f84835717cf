/*
 * Turns a calculated worksheet and its price book into a BillDocument, and its figures into text.
 * buildBillDocument copies the heading data and rooms, prices each stage's items, adds up the
 * stages and then reconciles their sum with the estimate's own total. Amounts are whole units of a
 * fixed number of decimals held in a BillFigure, which is empty when there is no figure, so
 * printed amounts add up exactly. The text functions show an empty figure as kNoFigure.
 */
#include "billdocument.h"

#include "savefilename.h"

#include "estimate.h"
#include "numtext.h"
#include "reports.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvane {

namespace {

using enum Col;

constexpr std::string_view kMakerName = "Korvane Architectural";

struct TotalLabels {
    BillTotal kind;
    std::string_view alone;   // where nothing beside it names the stage
    std::string_view record;  // beside a stage field
};
// The entries must stand in the order of BillTotal's values: both label functions use the value as
// an index and do not look at kind.
constexpr std::array<TotalLabels, 7> kTotalLabels = {{
    {BillTotal::StageSubtotal, "Stage subtotal", "Stage subtotal"},
    {BillTotal::StageLabour, "Stage labour", "Stage labour"},
    {BillTotal::StageTotal, "Stage total", "Stage total"},
    {BillTotal::Subtotal, "Subtotal, all stages", "Subtotal"},
    {BillTotal::Labour, "Labour, all stages", "Labour"},
    {BillTotal::Rounding, "Rounding to the estimate's total", "Rounding to the estimate's total"},
    {BillTotal::GrandTotal, "Grand total", "Grand total"},
}};

// The decimals the rates are printed with: as many as the most precise rate of the book gives,
// at least the cents, at most four.
int rateDecimalsOf(const Worksheet &ws)
{
    int decimals = kMoneyDecimals;
    // Every item row counts, even one that no stage bills, so the number of decimals does not
    // depend on which items are in use.
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
        decimals = std::max(decimals, std::min(decimalsOf(ws(U, row)), kMaxRateDecimals));
    return decimals;
}

// The estimate's total to the cent, read from the very text the header shows.
BillFigure estimateTotalCents(const Worksheet &ws)
{
    return decimalFigure(fixed2Text(grandTotalOf(ws)), kMoneyDecimals);
}

std::string madeAtText(const std::tm &t)
{
    char buf[32];
    // The time is printed as given, with no change of time zone. strftime returns 0 if the text
    // does not fit, which would give an empty string.
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &t);
    return std::string(buf, n);
}

}  // namespace

std::string_view billTotalLabel(BillTotal kind)
{
    return kTotalLabels[std::size_t(kind)].alone;
}

std::string_view billTotalRecordLabel(BillTotal kind)
{
    return kTotalLabels[std::size_t(kind)].record;
}

std::array<BillTotalLine, 3> BillStageSection::totals() const
{
    return {{{BillTotal::StageSubtotal, subtotal}, {BillTotal::StageLabour, labour}, {BillTotal::StageTotal, total}}};
}

std::vector<BillTotalLine> BillDocument::totals() const
{
    std::vector<BillTotalLine> lines = {{BillTotal::Subtotal, subtotal}, {BillTotal::Labour, labour}};
    // Asks whether there is a figure, not whether it is zero; buildBillDocument sets one only for
    // a difference other than zero.
    if (rounding)
        lines.push_back({BillTotal::Rounding, rounding});
    lines.push_back({BillTotal::GrandTotal, grandTotal});
    return lines;
}

BillDocument buildBillDocument(const BillSource &source)
{
    const Worksheet &ws = source.sheet;
    const PriceBook &book = source.priceBook;
    BillDocument doc;
    doc.estimateName = source.estimateName.empty() ? std::string(kUnsavedEstimateName) : source.estimateName;
    doc.madeAt = madeAtText(source.madeAt);
    doc.madeAtTime = source.madeAt;
    doc.priceBookName = book.name;
    doc.priceBookDate = book.date;
    doc.symbol = book.symbol;
    // Without a currency the symbol stands in, so that the CSV's currency column still has
    // something to show.
    doc.currency = book.currency.empty() ? book.symbol : book.currency;
    doc.labourRate = book.labour;
    doc.labourDecimals = decimalsOf(book.labour);
    doc.rateDecimals = rateDecimalsOf(ws);
    doc.makerName = kMakerName;
    doc.makerWebAddress = source.makerWebAddress;

    for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row) {
        // Written as a negation so that NaN is skipped along with zero and negative values.
        if (!(ws(C, row) > 0))
            continue;
        BillRoom room{row, cellText(ws, B, row), ws(D, row), ws(E, row), ws(D, row) * ws(E, row), {}, {}};
        // source.rows counts from the first room row and may be shorter than the sheet; rooms past
        // its end keep empty length and width texts.
        if (const std::size_t k = std::size_t(row - kFirstRoomRow); k < source.rows.size()) {
            room.lengthText = source.rows[k].lengthText;
            room.widthText = source.rows[k].widthText;
        }
        doc.rooms.push_back(std::move(room));
    }
    doc.wallLength230 = ws(D, 4);
    doc.wallLength115 = ws(D, 5);
    doc.floorArea = ws(D, 6);
    doc.roofArea = ws(N, 10);
    doc.plan = planHouse(ws);

    const BillFigure labourRate = decimalFigure(book.labour, doc.labourDecimals);
    BillFigure stageTotals = 0;
    doc.subtotal = doc.labour = 0;
    for (const Stage &stage : kStages) {
        BillStageSection section{stage.name, stage.heading, {}, 0, {}, {}};
        for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
            const double quantity = ws(stage.quantity, row);
            // NaN is not 0 either: an item that cannot be priced is listed, never dropped.
            if (quantity == 0)
                continue;
            BillLine line{row, cellText(ws, B, row), cellText(ws, C, row), decimalFigure(quantity, kQuantityDecimals),
                          decimalFigure(ws(U, row), kMaxRateDecimals), {}};
            // Multiplies the rounded figures, not the sheet's doubles, so that the line agrees
            // with what is printed. A quantity of 2.5 is 2500 and a rate of 12.5 is 125000; their
            // product has seven decimals and comes to 3125 cents.
            line.amount = multiplied(line.quantity, kQuantityDecimals, line.rate, kMaxRateDecimals, kMoneyDecimals);
            if (!line.priced())
                ++doc.unpricedItems;
            section.subtotal = added(section.subtotal, line.amount);
            section.lines.push_back(std::move(line));
        }
        // Labour is taken once on the stage's subtotal, not line by line, so there is one rounding
        // per stage. A subtotal of 1000.00 at a rate of 0.15 gives 150.00.
        section.labour = multiplied(section.subtotal, kMoneyDecimals, labourRate, doc.labourDecimals, kMoneyDecimals);
        section.total = added(section.subtotal, section.labour);
        doc.subtotal = added(doc.subtotal, section.subtotal);
        doc.labour = added(doc.labour, section.labour);
        stageTotals = added(stageTotals, section.total);
        doc.stages.push_back(std::move(section));
    }
    doc.grandTotal = stageTotals ? estimateTotalCents(ws) : std::nullopt;
    // Stages adding up to 250.00 against an estimate of 250.01 give a rounding of one cent. Equal
    // sums set no rounding, so the bill has no such line.
    if (const BillFigure missing = subtracted(doc.grandTotal, stageTotals); missing && *missing != 0)
        doc.rounding = missing;
    else if (!missing)
        doc.grandTotal.reset();  // the stages' figures and the estimate's cannot be set side by side
    return doc;
}

std::string billQuantityText(const BillFigure &thousandths)
{
    return thousandths ? shortFigureText(*thousandths, kQuantityDecimals) : std::string(kNoFigure);
}

std::string billQuantityText(double quantity)
{
    // Infinity and NaN are caught first, since the fallback below would otherwise try to print
    // their digits.
    if (!std::isfinite(quantity))
        return std::string(kNoFigure);
    // Beyond what the bill holds to the thousandth, the digits themselves.
    const BillFigure figure = decimalFigure(quantity, kQuantityDecimals);
    return figure ? billQuantityText(figure) : plainDecimalText(quantity);
}

std::string billRateText(const BillFigure &tenThousandths, int decimals)
{
    if (!tenThousandths)
        return std::string(kNoFigure);
    // The rate holds no digit past the book's decimals, so this only drops zeros.
    BillUnits units = *tenThousandths;
    // The figure always carries four decimals, so one division is made for each that is not shown:
    // 12.5 is held as 125000 and at two decimals becomes 1250, printed as 12.50. Passing fewer
    // decimals than rateDecimalsOf found would cut off real digits.
    for (int d = decimals; d < kMaxRateDecimals; ++d)
        units /= 10;
    return figureText(units, decimals);
}

std::string billCentsText(const BillFigure &cents)
{
    return cents ? figureText(*cents, kMoneyDecimals) : std::string(kNoFigure);
}

std::string billMoneyText(const BillFigure &cents, std::string_view symbol)
{
    // A missing figure is shown without the symbol.
    return cents ? std::string(symbol) + ' ' + figureText(*cents, kMoneyDecimals) : std::string(kNoFigure);
}

std::string billPricesText(const BillDocument &doc)
{
    return "Prices: " + doc.priceBookName + (doc.priceBookDate.empty() ? "" : ", " + doc.priceBookDate);
}

std::string billUnpricedNote(const BillDocument &doc)
{
    if (doc.unpricedItems == 0)
        return {};
    return std::to_string(doc.unpricedItems) + (doc.unpricedItems == 1 ? " item" : " items")
           + " could not be priced: check the room sizes";
}

std::string estimateNameOfSaveFile(std::string_view path)
{
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is taken as
    // the name.
    std::string name(path.substr(path.rfind('/') + 1));
    // A save of no name, and one cut short, are headed with their file's name as before.
    if (std::optional<SaveFileName> save = parseSaveFileName(name); save && !save->cutShort && !save->estimateName.empty())
        return std::move(save->estimateName);
    // Only the last extension goes, and a dot at the very start is not one: "house.v2.txt" becomes
    // "house.v2", while ".house" stays whole.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

}  // namespace korvane
