#pragma once
// One room row as the form holds it: what it stored at its last commit or showing, its box, and
// the texts typed into its inputs. The save text is built from the first three.

#include "cellref.h"

#include <array>
#include <limits>
#include <string>

namespace korvane {

struct RoomRow {
    double length = std::numeric_limits<double>::quiet_NaN();  // NaN until something sets it
    double width = std::numeric_limits<double>::quiet_NaN();
    bool ticked = false;
    std::string lengthText;  // what the length input holds
    std::string widthText;
};

using RoomRows = std::array<RoomRow, kRoomCount>;

}  // namespace korvane
