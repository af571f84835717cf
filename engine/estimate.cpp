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
    for (std::size_t i = 0; i < kStages.size(); ++i) {
        kStages[i].takeOff(m_sheet);
        priceStage(m_sheet, i);
    }
    writeItemTotals(m_sheet);
    calculateSubQty();
}

void Estimate::calculateSubQty()
{
    const auto sums = sumAmountColumns(m_sheet);
    for (std::size_t k = 0; k < kAmountColumns.size(); ++k)
        m_sheet.set(kAmountColumns[k], kSubtotalRow, sums[k]);
    calculateLabour();
}

void Estimate::calculateLabour()
{
    for (Col c : kAmountColumns)
        m_sheet.set(c, kLabourRow, m_sheet(c, kSubtotalRow) * kLabourShare);
    calculateTotals();
}

void Estimate::calculateTotals()
{
    for (Col c : kAmountColumns)
        m_sheet.set(c, kTotalRow, m_sheet(c, kSubtotalRow) + m_sheet(c, kLabourRow));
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
