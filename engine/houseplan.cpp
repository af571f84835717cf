#include "houseplan.h"

#include "catalogue.h"
#include "cellref.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvane {

namespace {

// Which band of the plan each room stands in, front (0) to back.
struct Band {
    int row;   // worksheet row
    int band;  // 0 front to 5 back
};
inline constexpr auto kBands = std::to_array<Band>({
    {33, 0},  // veranda
    {27, 1},  // main lounge
    {28, 1},  // family lounge
    {32, 1},  // dining
    {29, 2},  // kitchen
    {30, 2},  // pantry
    {31, 2},  // scullery
    {20, 3},  // main bedroom
    {21, 3},  // bedroom 2
    {22, 3},  // bedroom 3
    {23, 3},  // bedroom 4
    {24, 3},  // bedroom 5
    {25, 3},  // bedroom 6
    {26, 3},  // bedroom 7
    {18, 4},  // ensuite bath/dresser
    {19, 4},  // common bath/toilet
    {34, 5},  // single garage
    {35, 5},  // double garage
});
static_assert(kBands.size() == kRoomCount);

int bandOf(int row)
{
    for (const Band &b : kBands)
        if (b.row == row)
            return b.band;
    return int(kBands.size());  // a row outside the table goes last
}

}  // namespace

bool drawableSize(double metres) { return std::isfinite(metres) && metres > 0; }

HousePlan planHouse(const std::vector<PlanRoom> &rooms)
{
    HousePlan plan;
    std::vector<PlanRoom> laid;
    double floorArea = 0;
    double widest = 0;
    for (const PlanRoom &r : rooms) {
        if (!drawableSize(r.length) || !drawableSize(r.width)) {
            plan.unsized.push_back(r.row);
            continue;
        }
        laid.push_back(r);
        floorArea += r.length * r.width;
        widest = std::max(widest, r.length);
    }
    // Band by band; within a band, in the order given (the worksheet's).
    std::stable_sort(laid.begin(), laid.end(), [](const PlanRoom &a, const PlanRoom &b) { return bandOf(a.row) < bandOf(b.row); });

    const double houseWidth = std::max(widest, std::sqrt(floorArea));
    double x = 0, y = 0, shelfDepth = 0;
    int band = -1;
    for (const PlanRoom &r : laid) {
        const int b = bandOf(r.row);
        // A new band starts a new shelf; so does a room that would stick out of the house. The
        // small allowance keeps rooms that fill the width exactly from wrapping on a rounding.
        const bool wraps = x > 0 && (b != band || x + r.length > houseWidth * (1 + 1e-9));
        if (wraps) {
            y += shelfDepth;
            x = 0;
            shelfDepth = 0;
        }
        band = b;
        plan.rooms.push_back({r.row, std::string(r.name), x, y, r.length, r.width, r.length * r.width});
        x += r.length;
        shelfDepth = std::max(shelfDepth, r.width);
        plan.width = std::max(plan.width, x);
    }
    plan.depth = y + shelfDepth;
    return plan;
}

HousePlan planHouse(const Worksheet &sheet)
{
    std::vector<PlanRoom> rooms;
    for (const RoomName &room : kRooms)
        if (sheet(Col::C, room.row) == 1)
            rooms.push_back({room.row, room.name, sheet(Col::D, room.row), sheet(Col::E, room.row)});
    return planHouse(rooms);
}

std::string areaText(double squareMetres, const NumberForm &form)
{
    return displayQuantity(std::round(squareMetres * 10) / 10, form) + " m\u00b2";
}

std::string planSummaryText(const HousePlan &plan, const NumberForm &form)
{
    if (plan.rooms.empty())
        return {};
    double floorArea = 0;
    for (const PlanRect &r : plan.rooms)
        floorArea += r.area;
    const auto metres = [&](double m) { return displayQuantity(std::round(m * 10) / 10, form); };
    return metres(plan.width) + " m \u00d7 " + metres(plan.depth) + " m, " + metres(floorArea) + " m\u00b2 of rooms";
}

}  // namespace korvane
