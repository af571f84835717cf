/*
 * Recalculates the whole estimate in one pass and writes its grand total as text. The dimensions
 * come first because the take-off builds on them; the amounts then follow from one another, from
 * subtotals to labour to stage totals. The presence of the total text also marks that a pass has
 * run, and a flag spares writing unchanged unit prices again.
 */
#include "estimate.h"

#include "dimensions.h"
#include "numtext.h"
#include "takeoff.h"

namespace korvane {

using enum Col;

void Estimate::prepare()
{
    deriveDimensions(m_sheet);
    calcQts();
}

void Estimate::calcQts()
{
    init();
    writeUnitPrices(m_sheet, m_book.prices, m_pricesInPlace);
    m_pricesInPlace = true;
    takeOffPriceAndTotal(m_sheet);
    calculateSubQty();
}

void Estimate::calculateSubQty()
{
    const auto sums = sumAmountColumns(m_sheet);
    withCells(m_sheet, m_sheet.textsOnlyInLabels(), [&](auto &cells) {
        for (std::size_t k = 0; k < kAmountColumns.size(); ++k)
            cells.set(kAmountColumns[k], kSubtotalRow, sums[k]);
    });
    calculateLabour();
}

void Estimate::calculateLabour()
{
    // The share is a fraction of the subtotal: materials of 1000 at a share of 0.4 give labour of
    // 400 and, in the next step, a stage total of 1400.
    const double share = m_book.labour;
    withCells(m_sheet, m_sheet.textsOnlyInLabels(), [share](auto &cells) {
        for (Col c : kAmountColumns)
            cells.set(c, kLabourRow, cells(c, kSubtotalRow) * share);
    });
    calculateTotals();
}

void Estimate::calculateTotals()
{
    withCells(m_sheet, m_sheet.textsOnlyInLabels(), [](auto &cells) {
        for (Col c : kAmountColumns)
            cells.set(c, kTotalRow, cells(c, kSubtotalRow) + cells(c, kLabourRow));
    });
    getGrandTotal();
}

void Estimate::getGrandTotal()
{
    // Formatted on the stack and assigned into the kept string: no allocation once it exists.
    char buf[kCurrencySymbolMax + kNumberTextMax];
    // Cut to kCurrencySymbolMax bytes so that symbol and number together fit into buf.
    const std::string_view symbol = std::string_view(m_book.symbol).substr(0, kCurrencySymbolMax);
    std::copy(symbol.begin(), symbol.end(), buf);
    const std::size_t len =
        symbol.size() + writeFixed2(grandTotalOf(m_sheet), buf + symbol.size());
    if (!m_valx)
        m_valx.emplace();
    m_valx->assign(buf, len);
}

void Estimate::setPriceBook(const PriceBook &book)
{
    m_book = book;
    // Column U still holds the old book's prices, so the flag has to drop before prepare runs, or
    // the pass would keep them.
    m_pricesInPlace = false;
    if (m_valx)
        prepare();
}

void Estimate::reset()
{
    // The fresh worksheet below has no prices in column U, although the book itself is kept.
    m_pricesInPlace = false;
    m_sheet = Worksheet();
    m_sheet.init();
    m_valx.reset();
}

}  // namespace korvane
