#pragma once
// The picture of the house: the ticked rooms as rectangles to scale, packed into a plan.
//
// The rooms are laid in bands, as a plan of a single-storey house reads from the street: the
// veranda in front, then the living rooms, the kitchen and its rooms, the bedrooms and the baths,
// and the garages at the back. Each band is a row of rooms side by side, and a band wider than
// the house wraps onto the next; the house is about as wide as a square of its floor area, and
// never narrower than its widest room. Each room lies with its length across and its width down.

#include "displaytext.h"
#include "worksheet.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// One room as the plan takes it.
struct PlanRoom {
    int row;                // worksheet row, 18 to 35
    std::string_view name;  // as the worksheet spells it
    double length;          // metres, across
    double width;           // metres, down
};

// One room as drawn, in metres from the plan's top left corner.
struct PlanRect {
    int row;
    std::string name;
    double x, y;           // top left corner
    double length, width;  // across, down
    double area;           // length times width, square metres
};

struct HousePlan {
    std::vector<PlanRect> rooms;  // in the order they are laid
    double width = 0;             // across the whole plan, metres
    double depth = 0;             // down the whole plan, metres
    // Rows of ticked rooms that are not drawn, since a size is blank, 0, negative or no number.
    std::vector<int> unsized;
};

// A size a room can be drawn with: a finite number over 0.
bool drawableSize(double metres);

// The plan of these rooms; a room that is not drawable goes to unsized.
HousePlan planHouse(const std::vector<PlanRoom> &rooms);
// The plan of the worksheet's ticked rooms (column C 1), with their lengths (D) and widths (E).
HousePlan planHouse(const Worksheet &sheet);

// "12.5 m²": an area as the plan labels it, to one decimal with trailing zeros dropped, its
// digits grouped in the form's separators.
std::string areaText(double squareMetres, const NumberForm &form = {});
// "14 m × 9.5 m, 98.5 m² of rooms": the whole plan in a line; empty while no room is drawn.
std::string planSummaryText(const HousePlan &plan, const NumberForm &form = {});

}  // namespace korvane
