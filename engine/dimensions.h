#pragma once
// Building dimensions: the room sums of row 36 and the dimension block D4 to N15.

#include "worksheet.h"

namespace korvane {

// The ten window and door counts whose openings the wall areas deduct (F63 ... N82).
void writeOpeningCounts(Worksheet &ws);

// Row 36, the opening counts and the dimension block, from the room rows alone.
void deriveDimensions(Worksheet &ws);

}  // namespace korvane
