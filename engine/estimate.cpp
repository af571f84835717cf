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
    writeUnitPrices(m_sheet);
    takeOffAndPriceStages(m_sheet);
    writeItemTotals(m_sheet);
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
    withCells(m_sheet, m_sheet.textsOnlyInLabels(), [](auto &cells) {
        for (Col c : kAmountColumns)
            cells.set(c, kLabourRow, cells(c, kSubtotalRow) * kLabourShare);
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
    char buf[kNumberTextMax + 2];
    buf[0] = '$';
    const std::size_t len = 1 + writeFixed2(m_sheet(kAllStages.cost, kSubtotalRow) + m_sheet(kAllStages.cost, kLabourRow), buf + 1);
    if (!m_valx)
        m_valx.emplace();
    m_valx->assign(buf, len);
}

void Estimate::reset()
{
    m_sheet = Worksheet();
    m_sheet.init();
    m_valx.reset();
}

}  // namespace korvane
