#include "dimensions.h"

#include "cellref.h"
#include "explaincells.h"

#include <algorithm>

namespace korvane {

namespace {

using enum Col;

}  // namespace

template <class Sheet>
void dimensionRules(Sheet &ws)
{
    using V = ValueOf<Sheet>;
    auto v = [&](Col c, int row) { return ws(c, row); };

    // 1. Room sums.
    ws.set(C, 36, sumColumn(ws, Col::C, kFirstRoomRow, kLastRoomRow));
    ws.set(D, 36, sumColumn(ws, Col::D, kFirstRoomRow, kLastRoomRow));
    ws.set(E, 36, sumColumn(ws, Col::E, kFirstRoomRow, kLastRoomRow));

    // 2. Opening counts, which the wall areas below deduct.
    writeOpeningCounts(ws);

    // Every cell of the block that no rule below gives a value holds 0.
    for (int c = int(D); c <= int(N); ++c) {
        double *block = ws.writableColumn(Col(c), 4, 15);
        std::fill(block, block + 12, 0.0);
    }

    // 3. The WINDOW column first: the other stages take their walls from it. Each figure that a
    // later rule takes is read back from its cell, where an explanation finds it by name.
    // D36 is the same sum of D18 to D35, in the same order.
    ws.set(F, 4, v(D, 36) + 2 * v(D, 34) + 2 * v(D, 35) + 2 * v(E, 35) + v(E, 18) + v(E, 20) + v(E, 27) + 0.115 * v(C, 36));
    ws.set(F, 5, sumColumn(ws, D, 18, 32) + sumColumn(ws, E, 18, 32) - v(D, 20) - v(D, 27));
    ws.set(F, 6, 0);
    ws.set(F, 7, 25);
    const V openings230 = v(F, 63) * 0.9 * 0.5 + v(F, 69) * 1.5 * 1 + v(F, 70) * 1.5 * 0.5 + v(F, 74) * 2 * 0.9
                          + v(F, 75) * 2 * 1.2 + v(F, 77) * 1.5 * 2.13 + v(F, 78) * 0.5 * 2.13 + v(F, 84) * 0.85 * 2.13
                          + v(N, 82) * 2.435 * 2.13 + v(C, 33) * v(D, 33) * 2.13 + v(C, 33) * v(E, 33) * 2.13;
    ws.set(F, 8, (3.55 * v(F, 4) - openings230) / 2);
    ws.set(F, 9, (3.55 * v(F, 5) - v(F, 83) * 2.13 * 0.85) / 2);

    // SLAB.
    V floorArea = 0.0;
    for (int r = kFirstRoomRow; r <= kLastRoomRow; ++r)
        floorArea += v(C, r) * v(D, r) * v(E, r);
    floorArea += 0.5 * (v(D, 21) + v(D, 22) + v(D, 23) + v(D, 24) + v(D, 25) + v(D, 26) + v(D, 28) + v(D, 31));
    floorArea += v(D, 36) * 0.23;
    floorArea += v(E, 36) * 0.115;
    ws.set(D, 4, v(F, 4));
    ws.set(D, 5, v(F, 5));
    ws.set(D, 6, floorArea);
    ws.set(D, 7, 7);
    ws.set(D, 8, v(F, 8) / 2);
    ws.set(D, 9, v(F, 9) / 2);

    // WALL PLATE.
    ws.set(H, 4, v(F, 4));
    ws.set(H, 5, v(F, 5));
    ws.set(H, 6, 0);
    ws.set(H, 7, 7);
    ws.set(H, 8, v(F, 8) / 2);
    ws.set(H, 9, v(F, 9) / 2);

    // FLOORS.
    ws.set(J, 6, v(D, 6));

    // ROOFING: the chords use cos 22.5, sin 22.5 and cos 45 to four decimals.
    ws.set(N, 6, v(D, 6));
    ws.set(N, 10, V(1.15) * 1.25 * v(N, 6));
    ws.set(N, 11, v(N, 10) / v(D, 36));
    ws.set(N, 12, v(N, 11) * 0.9239);
    ws.set(N, 13, v(N, 11) * 0.3827);
    ws.set(N, 14, 0.5 * v(N, 13) + V(0.7071) * 0.5 * v(N, 13));
    ws.set(N, 15, 0.5 * v(N, 14) + V(0.7071) * 0.5 * v(N, 14));
}

void deriveDimensions(Worksheet &ws)
{
    withCells(ws, ws.textsOnlyInLabels(), [](auto &cells) { dimensionRules(cells); });
}

void runDimensionRules(ExplainCells &cells) { dimensionRules(cells); }

}  // namespace korvane
