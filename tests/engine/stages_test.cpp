#include "house_cases.h"
#include "takeoff.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace korvane;
using korvane::testing_support::build;
using korvane::testing_support::House;
using korvane::testing_support::HouseCase;
using korvane::testing_support::kHouses;
using korvane::testing_support::Room;

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Every number of the grid, to compare two sheets bit for bit (-0 and +0, NaN payloads apart).
std::vector<std::uint64_t> allBits(const Worksheet &ws)
{
    std::vector<std::uint64_t> out;
    for (int c = 0; c < kColumns; ++c)
        for (int row = 1; row <= kRows; ++row)
            out.push_back(bits(ws(Col(c), row)));
    return out;
}

class StageTable : public testing::TestWithParam<HouseCase> {};

// The pass works on the rows that the rules write while no catalogue cell was written from
// outside, and on every row after one was. Writing a catalogue cell that holds +0 with +0 changes
// no cell but takes the second way: both must give the same bits in every cell of the grid.
TEST_P(StageTable, OnlyTheWrittenRowsGiveTheSameCellsAsEveryRow)
{
    House fast = build(GetParam());
    House full;
    ASSERT_EQ(bits(full(Col::E, 100)), bits(0.0));
    full.estimate.sheet().setNumber("E100", 0.0);
    ASSERT_TRUE(full.estimate.sheet().catalogueWrittenFromOutside());
    for (const Room &r : GetParam().rooms)
        full.room(r.row, r.length, r.width);
    if (GetParam().rooms.empty()) {
        fast.estimate.prepare();
        full.estimate.prepare();
    }
    ASSERT_FALSE(fast.estimate.sheet().catalogueWrittenFromOutside());
    const auto a = allBits(fast.estimate.sheet()), b = allBits(full.estimate.sheet());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << GetParam().name << ": " << columnLetter(Col(int(i) / kRows)) << (int(i) % kRows + 1);
    EXPECT_EQ(fast.estimate.valx(), full.estimate.valx()) << GetParam().name;
}

// A stage's rules write its quantity column on exactly the rows of its "writes", and every other
// cell they touch keeps its value; run on a sheet whose quantity column was filled with a marker.
TEST_P(StageTable, EachStageWritesExactlyItsRows)
{
    const House house = build(GetParam());
    constexpr double kMarker = -123456.75;
    for (const Stage &stage : kStages) {
        for (bool fromOutside : {false, true}) {
            Worksheet ws = house.estimate.sheet();
            if (fromOutside) {
                for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
                    ws.setNumber({stage.quantity, row}, kMarker);
            } else {
                double *q = ws.writableColumn(stage.quantity, kFirstItemRow, kLastItemRow);
                std::fill(q, q + kItemCount, kMarker);
            }
            const Worksheet before = ws;
            stage.takeOff(ws);
            for (int c = 0; c < kColumns; ++c)
                for (int row = 1; row <= kRows; ++row) {
                    const double now = ws(Col(c), row);
                    if (Col(c) == stage.quantity && row >= kFirstItemRow && row <= kLastItemRow)
                        EXPECT_EQ(now != kMarker, stage.writes.has(row))
                            << GetParam().name << " " << stage.name << " " << columnLetter(Col(c)) << row;
                    else
                        EXPECT_EQ(bits(now), bits(before(Col(c), row)))
                            << GetParam().name << " " << stage.name << " " << columnLetter(Col(c)) << row;
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Houses, StageTable, testing::ValuesIn(kHouses),
                         [](const auto &i) { return std::string(i.param.name); });

// The stage figures, the cost columns and the amount rows all come from the one table.
TEST(StageTable, FiguresFollowTheTable)
{
    House house;
    house.room(20, "4", "3.5").room(29, "3", "2.5");
    Worksheet &ws = house.estimate.sheet();
    ASSERT_EQ(kAmountColumns.size(), kStages.size() + 1);
    for (std::size_t i = 0; i < kStages.size(); ++i) {
        EXPECT_EQ(kAmountColumns[i], kStages[i].cost);
        double sum = 0;
        for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
            sum += ws(kStages[i].cost, row);
        EXPECT_EQ(ws(kStages[i].cost, kSubtotalRow), sum) << kStages[i].name;
        EXPECT_EQ(ws(kStages[i].cost, kLabourRow), sum * kLabourShare) << kStages[i].name;
        EXPECT_EQ(ws(kStages[i].cost, kTotalRow), sum + sum * kLabourShare) << kStages[i].name;
    }
    EXPECT_EQ(kAmountColumns.back(), Col::V);
}

}  // namespace
