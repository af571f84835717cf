#pragma once
// Building dimensions: the room sums of row 36 and the dimension block D4 to N15.

#include "cellref.h"
#include "formula.h"
#include "worksheet.h"

namespace korvane {

// Rows first to last of a column, added in row order.
template <class Sheet>
ValueOf<Sheet> sumColumn(const Sheet &ws, Col c, int first, int last)
{
    ValueOf<Sheet> s = 0.0;
    for (int r = first; r <= last; ++r)
        s += ws(c, r);
    return s;
}

// The ten window and door counts whose openings the wall areas deduct (F63 ... N82); on the
// worksheet or on the plain cells of the take-off (see takeoff.cpp).
template <class Sheet>
void writeOpeningCounts(Sheet &ws)
{
    auto C = [&](int row) { return ws(Col::C, row); };
    ws.set(Col::F, 63, C(31));
    ws.set(Col::F, 69, 2 * C(27));
    ws.set(Col::F, 70, C(18) + C(19) + 2 * C(34) + 4 * C(35));
    ws.set(Col::F, 74, C(29));
    ws.set(Col::F, 75, C(20) + C(21) + C(22) + C(23) + C(24) + C(25) + C(26) + C(28) + C(32));
    ws.set(Col::F, 77, C(27));
    ws.set(Col::F, 78, 4 * C(27));
    ws.set(Col::F, 83, sumColumn(ws, Col::C, 18, 32));
    ws.set(Col::F, 84, C(29) + C(34) + C(35));
    ws.set(Col::N, 82, C(34) + 2 * C(35));
}

// Row 36, the opening counts and the dimension block, from the room rows alone.
void deriveDimensions(Worksheet &ws);

}  // namespace korvane
