#include "billdocument.h"

#include "numtext.h"
#include "reports.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace korvane {

namespace {

using enum Col;

constexpr std::string_view kMakerName = "Korvane Architectural";

// The printed text is the truth of the bill: cents are read back from it, so what adds up is
// exactly what a reader adds.
std::optional<long long> printedCents(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buf[kNumberTextMax];
    const std::size_t len = writeFixed2(value, buf);
    long long cents = 0;
    bool negative = false;
    for (std::size_t i = 0; i < len; ++i) {
        const char c = buf[i];
        if (c == '-') {
            negative = true;
        } else if (c >= '0' && c <= '9') {
            if (cents > (9'000'000'000'000'000'000LL - 9) / 10)
                return std::nullopt;  // beyond what any sum of the bill could still carry
            cents = cents * 10 + (c - '0');
        }
    }
    return negative ? -cents : cents;
}

std::string madeAtText(const std::tm &t)
{
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &t);
    return std::string(buf, n);
}

}  // namespace

BillAmount billAmount(double value)
{
    return {value, printedCents(value)};
}

BillDocument buildBillDocument(const BillSource &source)
{
    const Worksheet &ws = source.sheet;
    BillDocument doc;
    doc.estimateName = source.estimateName.empty() ? std::string(kUnsavedEstimateName) : source.estimateName;
    doc.madeAt = madeAtText(source.madeAt);
    doc.priceBookName = source.priceBook.name;
    doc.priceBookDate = source.priceBook.date;
    doc.symbol = source.priceBook.symbol;
    doc.labourRate = source.priceBook.labour;
    doc.makerName = kMakerName;
    doc.makerWebAddress = source.makerWebAddress;

    for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row) {
        if (!(ws(C, row) > 0))
            continue;
        BillRoom room{row, cellText(ws, B, row), ws(D, row), ws(E, row), ws(D, row) * ws(E, row), {}, {}};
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

    for (const Stage &stage : kStages) {
        BillStageSection section{stage.name, stage.heading, {}, std::nullopt, billAmount(ws(stage.cost, kSubtotalRow)),
                                 billAmount(ws(stage.cost, kLabourRow)), billAmount(ws(stage.cost, kTotalRow))};
        long long lineCents = 0;
        bool allPriced = true;
        for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
            const double quantity = ws(stage.quantity, row);
            // NaN is not 0 either: an item that cannot be priced is listed, never dropped.
            if (quantity == 0)
                continue;
            BillLine line{row, cellText(ws, B, row), cellText(ws, C, row), quantity, ws(U, row),
                          billAmount(ws(stage.cost, row))};
            if (!std::isfinite(quantity))
                line.amount.cents.reset();
            if (line.priced())
                lineCents += *line.amount.cents;
            else
                ++doc.unpricedItems, allPriced = false;
            section.lines.push_back(std::move(line));
        }
        if (allPriced && section.subtotal.cents && *section.subtotal.cents != lineCents)
            section.rounding = *section.subtotal.cents - lineCents;
        doc.stages.push_back(std::move(section));
    }
    doc.subtotal = billAmount(ws(kAllStages.cost, kSubtotalRow));
    doc.labour = billAmount(ws(kAllStages.cost, kLabourRow));
    doc.grandTotal = billAmount(ws(kAllStages.cost, kTotalRow));
    return doc;
}

std::string billQuantityText(double quantity)
{
    if (!std::isfinite(quantity))
        return std::string(kNoFigure);
    char buf[kNumberTextMax];
    // glibc rounds the exact binary value, so 2.0005 (just below in binary) prints 2; fine for
    // a quantity, whose unrounded value the CSV and the spreadsheet carry anyway.
    int n = std::snprintf(buf, sizeof buf, "%.3f", quantity);
    std::string text(buf, std::size_t(n));
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    if (text == "-0")
        text = "0";
    return text;
}

std::string billCentsText(long long cents)
{
    const bool negative = cents < 0;
    const unsigned long long magnitude = negative ? 0ULL - (unsigned long long)cents : (unsigned long long)cents;
    std::string text = std::to_string(magnitude / 100);
    const unsigned rest = unsigned(magnitude % 100);
    text += '.';
    text += char('0' + rest / 10);
    text += char('0' + rest % 10);
    return negative ? "-" + text : text;
}

std::string billAmountText(const BillAmount &amount)
{
    return amount.cents ? billCentsText(*amount.cents) : std::string(kNoFigure);
}

std::string billMoneyCentsText(long long cents, std::string_view symbol)
{
    return std::string(symbol) + ' ' + billCentsText(cents);
}

std::string billMoneyText(const BillAmount &amount, std::string_view symbol)
{
    return amount.cents ? billMoneyCentsText(*amount.cents, symbol) : std::string(kNoFigure);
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
    std::string name(path.substr(path.rfind('/') + 1));
    constexpr std::string_view prefix = "KORVANE-", suffix = "-HISTORY.txt";
    if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix))
        return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

}  // namespace korvane
