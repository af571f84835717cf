#pragma once
// One estimate: the worksheet, the recalculation chain and the grand-total text.
//
// The chain runs prepare -> calcQts -> calculateSubQty -> calculateLabour -> calculateTotals
// -> getGrandTotal, each link calling the next; prepare is its only entry. Every pass
// recomputes every cell from the room inputs, and after the first pass it allocates nothing.

#include "pricebook.h"
#include "takeoff.h"
#include "worksheet.h"

#include <optional>
#include <string>

namespace korvane {

// The grand total the header shows, before it is written to the cent: materials and labour of
// all stages.
inline double grandTotalOf(const Worksheet &sheet)
{
    return sheet(kAllStages.cost, kSubtotalRow) + sheet(kAllStages.cost, kLabourRow);
}

class Estimate {
public:
    Estimate() = default;

    const Worksheet &sheet() const { return m_sheet; }
    Worksheet &sheet() { return m_sheet; }

    // The grand-total text, the book's symbol and two decimals; absent until the first recalculation.
    const std::optional<std::string> &valx() const { return m_valx; }

    // The unit prices, labour rate and symbol every pass prices with; the built-in book at first.
    const PriceBook &priceBook() const { return m_book; }
    // Once the chain has run, a new book runs it once more, so every cell and the total follow;
    // before that there is nothing to reprice.
    void setPriceBook(const PriceBook &book);

    void init() { m_sheet.init(); }

    // Building dimensions from the room rows, then the rest of the chain.
    void prepare();
    // Take-off and costing of every catalogue row, then the totals.
    void calcQts();
    void calculateSubQty();
    void calculateLabour();
    void calculateTotals();
    void getGrandTotal();

    // Back to the state after start-up: every cell 0 except the labels, no grand-total text. The
    // price book stays: it is the user's, not the house's.
    void reset();

private:
    Worksheet m_sheet;
    PriceBook m_book;
    // True once column U holds m_book's prices: a pass then need not write them again.
    bool m_pricesInPlace = false;
    std::optional<std::string> m_valx;
};

}  // namespace korvane
