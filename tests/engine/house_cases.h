#pragma once
// Houses of every kind, for the tables that check a rule over all of them.

#include "estimate_fixture.h"

#include <ostream>
#include <vector>

namespace korvane::testing_support {

struct Room {
    int row;
    const char *length, *width;
};

struct HouseCase {
    const char *name;
    std::vector<Room> rooms;
};

inline void PrintTo(const HouseCase &c, std::ostream *os) { *os << c.name; }

inline House build(const HouseCase &c)
{
    House house;
    for (const Room &r : c.rooms)
        house.room(r.row, r.length, r.width);
    return house;
}

inline const HouseCase kHouses[] = {
    {"NoRoom", {}},
    {"MainBedroom", {{20, "4", "3.5"}}},
    {"Full", {{18, "2.4", "1.8"}, {19, "2", "1.5"}, {20, "4.5", "3.6"}, {21, "3.6", "3.2"}, {22, "3.4", "3"},
              {23, "3.2", "3"}, {24, "3", "3"}, {25, "3", "2.8"}, {26, "2.8", "2.8"}, {27, "6", "4.8"},
              {28, "5", "4"}, {29, "4.2", "3"}, {30, "2", "1.5"}, {31, "2.5", "2"}, {32, "3.6", "3.2"},
              {33, "6", "2"}, {34, "6", "3"}, {35, "6", "6"}}},
    // The kitchen's window and door lintels feed the wall plate's stones, sand, cement and bars.
    {"KitchenWithLintels", {{29, "4.2", "3.1"}}},
    {"Garages", {{34, "6", "3"}, {35, "6.5", "6"}}},
    {"Veranda", {{33, "7.3", "2.1"}, {27, "5", "4"}}},
    // Ticked before a length is typed: the roof chords divide by zero.
    {"TickedBeforeLength", {{29, "", "3"}}},
    // A decimal comma is no number: NaN runs through every rule that reads the room.
    {"DecimalComma", {{20, "4,5", "3"}, {29, "3", "2"}}},
    // Negative sizes round up to -0 in places, which the sums must turn into +0 as the full rule does.
    {"NegativeSizes", {{20, "-0.2", "-0.1"}, {27, "-0.001", "0.5"}, {33, "-0.3", "-0.2"}}},
    {"HugeSizes", {{27, "1e300", "1e300"}, {35, "1e200", "3"}}},
};

}  // namespace korvane::testing_support
