#include "estimate.h"
#include "houseplan.h"
#include "room.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace korvane;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two rectangles overlap when they share more than an edge.
bool overlap(const PlanRect &a, const PlanRect &b)
{
    return a.x < b.x + b.length - 1e-9 && b.x < a.x + a.length - 1e-9 && a.y < b.y + b.width - 1e-9 && b.y < a.y + a.width - 1e-9;
}

struct PlanCase {
    const char *name;
    std::vector<PlanRoom> rooms;
    std::vector<int> laidRows;  // the rows drawn, in the order laid
    std::vector<int> unsized;
    double width, depth;        // of the whole plan
};

class Plans : public testing::TestWithParam<PlanCase> {};

TEST_P(Plans, LayRoomsToScaleWithoutOverlap)
{
    const PlanCase &c = GetParam();
    const HousePlan plan = planHouse(c.rooms);
    std::vector<int> rows;
    for (const PlanRect &r : plan.rooms)
        rows.push_back(r.row);
    EXPECT_EQ(rows, c.laidRows) << c.name;
    EXPECT_EQ(plan.unsized, c.unsized) << c.name;
    EXPECT_NEAR(plan.width, c.width, 1e-9) << c.name;
    EXPECT_NEAR(plan.depth, c.depth, 1e-9) << c.name;
    for (std::size_t i = 0; i < plan.rooms.size(); ++i) {
        const PlanRect &r = plan.rooms[i];
        EXPECT_DOUBLE_EQ(r.area, r.length * r.width) << c.name << " row " << r.row;
        EXPECT_GE(r.x, 0) << c.name;
        EXPECT_GE(r.y, 0) << c.name;
        EXPECT_LE(r.x + r.length, plan.width + 1e-9) << c.name << " row " << r.row;
        EXPECT_LE(r.y + r.width, plan.depth + 1e-9) << c.name << " row " << r.row;
        for (std::size_t j = i + 1; j < plan.rooms.size(); ++j)
            EXPECT_FALSE(overlap(r, plan.rooms[j])) << c.name << ": rows " << r.row << " and " << plan.rooms[j].row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    HousePlan, Plans,
    testing::Values(
        PlanCase{"no rooms", {}, {}, {}, 0, 0},
        PlanCase{"one room", {{20, "MAIN BEDROOM", 4, 3.5}}, {20}, {}, 4, 3.5},
        // Bands: the veranda in front, the lounge, the kitchen, the bedroom, the bath, the garage.
        PlanCase{"bands front to back",
                 {{18, "ENSUITE BATH/DRESSER", 2, 2}, {20, "MAIN BEDROOM", 4, 3.5}, {27, "MAIN  LOUNGE", 5, 4},
                  {29, "KITCHEN", 3.6, 3}, {33, "VERANDA", 6, 2}, {35, "DOUBLE GARAGE", 6, 6}},
                 {33, 27, 29, 20, 18, 35}, {}, 6, 2 + 4 + 3 + 3.5 + 2 + 6},
        // Rooms of one band stand side by side while the house is wide enough (about the square
        // root of the floor area, 6 m here) and wrap onto the next shelf after that.
        PlanCase{"a band wraps",
                 {{20, "MAIN BEDROOM", 3, 3}, {21, "BEDROOM 2", 3, 3}, {22, "BEDROOM 3", 3, 3}, {23, "BEDROOM 4", 3, 3}},
                 {20, 21, 22, 23}, {}, 6, 6},
        PlanCase{"blank, 0, negative and no number are not drawn",
                 {{20, "MAIN BEDROOM", 4, 3.5}, {21, "BEDROOM 2", 0, 3}, {22, "BEDROOM 3", kNaN, 3}, {23, "BEDROOM 4", 3, -1},
                  {29, "KITCHEN", std::numeric_limits<double>::infinity(), 2}},
                 {20}, {21, 22, 23, 29}, 4, 3.5},
        // A room longer than the square of the floor sets the house's width.
        PlanCase{"a long room", {{33, "VERANDA", 20, 1}, {29, "KITCHEN", 2, 2}}, {33, 29}, {}, 20, 3}),
    [](const testing::TestParamInfo<PlanCase> &info) {
        std::string n = info.param.name;
        for (char &ch : n)
            if (!std::isalnum((unsigned char)ch))
                ch = '_';
        return n;
    });

TEST(HousePlan, ReadsTheWorksheetsTickedRooms)
{
    Estimate estimate;
    RoomRow bedroom{.ticked = true, .lengthText = "4", .widthText = "3.5"};
    RoomRow kitchen{.ticked = false, .lengthText = "3.6", .widthText = "3"};
    RoomRow garage{.ticked = true, .lengthText = "", .widthText = "6"};
    writeRoom(estimate, 20, bedroom);
    writeRoom(estimate, 29, kitchen);
    writeRoom(estimate, 35, garage);
    const HousePlan plan = planHouse(estimate.sheet());
    ASSERT_EQ(plan.rooms.size(), 1u);
    EXPECT_EQ(plan.rooms[0].name, "MAIN BEDROOM");
    EXPECT_DOUBLE_EQ(plan.rooms[0].area, 14);
    EXPECT_EQ(plan.unsized, std::vector<int>{35});  // a blank length reads as 0
}

TEST(HousePlan, AreaText)
{
    EXPECT_EQ(areaText(14), "14 m\u00b2");
    EXPECT_EQ(areaText(10.8), "10.8 m\u00b2");
    EXPECT_EQ(areaText(10.978374999999998), "11 m\u00b2");
    EXPECT_EQ(areaText(0.04), "0 m\u00b2");
}

}  // namespace
