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
    // WINDOW counts feed the wall plate's lintels and the roofing's sills, so the order matters.
    void (*const stages[])(Worksheet &) = {takeOffSlab,     takeOffWindow,     takeOffWallPlate, takeOffFloors,
                                           takeOffPlastering, takeOffRoofing, takeOffPlumbing,  takeOffElectricals};
    for (int i = 0; i < 8; ++i) {
        stages[i](m_sheet);
        priceStage(m_sheet, i);
    }
    writeItemTotals(m_sheet);
    calculateSubQty();
}

void Estimate::calculateSubQty()
{
    for (Col c : kAmountColumns) {
        double sum = 0;
        for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
            sum += m_sheet(c, row);
        m_sheet.set(c, 213, sum);
    }
    calculateLabour();
}

void Estimate::calculateLabour()
{
    for (Col c : kAmountColumns)
        m_sheet.set(c, 215, m_sheet(c, 213) * 0.4);
    calculateTotals();
}

void Estimate::calculateTotals()
{
    for (Col c : kAmountColumns)
        m_sheet.set(c, 217, m_sheet(c, 213) + m_sheet(c, 215));
    getGrandTotal();
}

void Estimate::getGrandTotal()
{
    // Formatted on the stack and assigned into the kept string: no allocation once it exists.
    char buf[kNumberTextMax + 2];
    buf[0] = '$';
    const std::size_t len = 1 + writeFixed2(m_sheet(V, 213) + m_sheet(V, 215), buf + 1);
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
