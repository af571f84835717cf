#include "estimate.h"

#include "dimensions.h"
#include "numtext.h"
#include "takeoff.h"
#include "takeoff_tables.h"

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

namespace {

// Adds rows first to last of a column to sum, in row order.
double addRows(const Worksheet &ws, Col c, int first, int last, double sum)
{
    const double *cells = ws.column(c, first);
    for (int i = 0; i <= last - first; ++i)
        sum += cells[i];
    return sum;
}

}  // namespace

static_assert(kStages[1].cost == Col::G && takeoff::kPricedRows[1][0].first == kFirstItemRow
                  && takeoff::kPricedRows[1][0].last == kLastItemRow && takeoff::kPricedRows[1][1].last < takeoff::kPricedRows[1][1].first,
              "the window stage prices every catalogue row");

void Estimate::calculateSubQty()
{
    const Worksheet &ws = m_sheet;
    double sums[std::size(kAmountColumns)] = {};
    if (ws.catalogueWrittenFromOutside()) {
        for (std::size_t k = 0; k < std::size(kAmountColumns); ++k)
            sums[k] = addRows(ws, kAmountColumns[k], kFirstItemRow, kLastItemRow, 0.0);
    } else {
        // A stage's cost cells outside the rows it prices still hold their first 0, and adding an
        // exact 0 to a sum that started at +0 changes nothing: so only the priced rows are added,
        // each column still in row order. The window stage prices every row, as column V
        // holds every row; those two long sums run side by side, so neither waits for the other.
        const double *window = ws.column(G, kFirstItemRow), *all = ws.column(V, kFirstItemRow);
        double g = 0, v = 0;
        for (int r = 0; r < kItemCount; ++r) {
            g += window[r];
            v += all[r];
        }
        for (std::size_t k = 0; k < kStages.size(); ++k) {
            if (kStages[k].cost == G) {
                sums[k] = g;
                continue;
            }
            for (const auto &range : takeoff::kPricedRows[k])
                if (range.first <= range.last)
                    sums[k] = addRows(ws, kStages[k].cost, range.first, range.last, sums[k]);
        }
        sums[std::size(sums) - 1] = v;
    }
    for (std::size_t k = 0; k < std::size(kAmountColumns); ++k)
        m_sheet.set(kAmountColumns[k], 213, sums[k]);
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
