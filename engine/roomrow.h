#pragma once
// One room row as the form holds it: what it stored at its last commit or showing, its box, and
// the texts typed into its inputs. The save text is built from the first three.

#include "cellref.h"

#include <array>
#include <cmath>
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

// Whether two rows hold the same: a size that was never set (NaN) equals another never set,
// which == on doubles would deny, so an untouched row would never equal itself.
inline bool sameSize(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool sameRow(const RoomRow &a, const RoomRow &b)
{
    return a.ticked == b.ticked && a.lengthText == b.lengthText && a.widthText == b.widthText && sameSize(a.length, b.length)
           && sameSize(a.width, b.width);
}
inline bool sameRows(const RoomRows &a, const RoomRows &b)
{
    for (std::size_t k = 0; k < a.size(); ++k)
        if (!sameRow(a[k], b[k]))
            return false;
    return true;
}

}  // namespace korvane
