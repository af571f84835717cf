#pragma once
// A started estimate and a way to commit room rows as a user would.

#include "estimate.h"
#include "room.h"

#include <array>
#include <string>

namespace korvane::testing_support {

class House {
public:
    House() { estimate.init(); }

    // Ticks the room and types its length and width, as one commit.
    House &room(int row, std::string length, std::string width)
    {
        RoomRow &r = rows[std::size_t(row - kFirstRoomRow)];
        r.ticked = true;
        r.lengthText = std::move(length);
        r.widthText = std::move(width);
        commitRoom(estimate, row, r);
        return *this;
    }

    House &untick(int row)
    {
        RoomRow &r = rows[std::size_t(row - kFirstRoomRow)];
        r.ticked = false;
        commitRoom(estimate, row, r);
        return *this;
    }

    double operator()(Col c, int row) const { return estimate.sheet()(c, row); }
    double cell(const char *name) const { return estimate.sheet().find(name)->number(); }

    Estimate estimate;
    std::array<RoomRow, kRoomCount> rows{};
};

}  // namespace korvane::testing_support
