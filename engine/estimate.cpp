#include "estimate.h"

#include "dimensions.h"
#include "numtext.h"
#include "takeoff.h"

#include <iterator>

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
    // Each column is summed in row order; the nine sums are kept side by side so that one
    // column's additions need not wait for another's.
    const Worksheet &ws = m_sheet;
    const double *ce = ws.column(E, kFirstItemRow), *cg = ws.column(G, kFirstItemRow), *ci = ws.column(I, kFirstItemRow),
                 *ck = ws.column(K, kFirstItemRow), *cm = ws.column(M, kFirstItemRow), *co = ws.column(O, kFirstItemRow),
                 *cq = ws.column(Q, kFirstItemRow), *cs = ws.column(S, kFirstItemRow), *cv = ws.column(V, kFirstItemRow);
    double e = 0, g = 0, i = 0, k = 0, m = 0, o = 0, q = 0, s = 0, v = 0;
    for (int r = 0; r < kItemCount; ++r) {
        e += ce[r];
        g += cg[r];
        i += ci[r];
        k += ck[r];
        m += cm[r];
        o += co[r];
        q += cq[r];
        s += cs[r];
        v += cv[r];
    }
    const double sums[] = {e, g, i, k, m, o, q, s, v};
    static_assert(std::size(sums) == std::size(kAmountColumns));
    for (std::size_t c = 0; c < std::size(sums); ++c)
        m_sheet.set(kAmountColumns[c], 213, sums[c]);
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
