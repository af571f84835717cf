#pragma once
// The keystroke every engine benchmark types, native and WebAssembly alike: a four-bedroom house,
// then the main bedroom's length changed, the row committed and the whole chain run.

#include "estimate.h"
#include "room.h"

namespace korvane::typing {

// A four-bedroom house with wet rooms, lounge, kitchen, veranda and a double garage.
inline Estimate sampleHouse()
{
    Estimate e;
    e.init();
    const struct {
        int row;
        const char *length, *width;
    } rooms[] = {{18, "2.4", "1.8"}, {19, "2.2", "1.6"}, {20, "4.5", "3.6"}, {21, "3.6", "3.2"}, {22, "3.4", "3"},
                 {23, "3.2", "3"},   {27, "6", "4.8"},   {29, "4.2", "3"},   {32, "3.6", "3.2"}, {33, "6", "2"},
                 {35, "6", "6"}};
    for (const auto &r : rooms) {
        RoomRow row;
        row.ticked = true;
        row.lengthText = r.length;
        row.widthText = r.width;
        commitRoom(e, r.row, row);
    }
    return e;
}

// One keystroke: the main bedroom's length changes, the row commits and the whole chain runs.
// Out of line, so that bench/callgrind.sh can count its instructions per call.
[[gnu::noinline]] inline void keystroke(Estimate &e, RoomRow &row, const char *length)
{
    row.lengthText.assign(length);
    commitRoom(e, 20, row);
}

}  // namespace korvane::typing
