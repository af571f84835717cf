#include "house_cases.h"
#include "pricebook.h"
#include "takeoff.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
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

// A house whose every pass runs every rule on every row: a catalogue cell was written from
// outside (with the +0 it held), so nothing a pass left is taken as it stands.
House everyRuleHouse()
{
    House house;
    house.estimate.sheet().setNumber("E100", 0.0);
    return house;
}

// The rows a stage lists as following the ticks alone get the same quantity whatever the sizes:
// the same ticks with other sizes, with sizes that are no number and with none, each worked out
// by every rule on every row.
TEST_P(StageTable, TicksOnlyRowsFollowTheTicksAlone)
{
    const House house = build(GetParam());
    for (const auto &[length, width] : {std::pair{"7.25", "1.5"}, std::pair{"x", "2"}, std::pair{"", ""}}) {
        House other = everyRuleHouse();
        for (const Room &r : GetParam().rooms)
            other.room(r.row, length, width);
        other.estimate.prepare();
        for (const Stage &stage : kStages)
            for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
                if (stage.ticksOnly.has(row))
                    EXPECT_EQ(bits(house(stage.quantity, row)), bits(other(stage.quantity, row)))
                        << GetParam().name << " " << stage.name << " " << columnLetter(stage.quantity) << row << " with "
                        << length << " x " << width;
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

// A pass whose ticks are those of the last leaves the rows that follow the ticks alone as they
// are. After every step of a user's session, and of a caller that works on the sheet itself, the
// sheet must hold the bits of one pass over the same rows and book by every rule on every row.
PriceBook otherBook()
{
    PriceBook book;
    book.labour = 0.35;
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
        if (isPricedRow(row))
            book.prices[std::size_t(row - kFirstItemRow)] = book.price(row) * 1.17 + 0.5;
    return book;
}

struct Step {
    const char *what;
    std::function<void(House &)> run;
};

const Step kSession[] = {
    {"tick the main bedroom", [](House &h) { h.room(20, "4", "3.5"); }},
    {"tick the kitchen", [](House &h) { h.room(29, "3", "2.5"); }},
    {"type a length", [](House &h) { h.room(20, "4.5", "3.5"); }},
    {"type another length", [](House &h) { h.room(20, "4.6", "3.5"); }},
    {"untick the kitchen", [](House &h) { h.untick(29); }},
    {"type with the kitchen unticked", [](House &h) { h.room(20, "5", "3"); }},
    // The ticks of two passes ago: what the last pass left in the tick rows is for other ticks.
    {"tick the kitchen again", [](House &h) { h.room(29, "3", "2.5"); }},
    {"choose another book", [](House &h) { h.estimate.setPriceBook(otherBook()); }},
    {"type under that book", [](House &h) { h.room(20, "4", "3"); }},
    {"back to the built-in book and type",
     [](House &h) {
         h.estimate.setPriceBook(builtInPriceBook());
         h.room(20, "4.1", "3");
     }},
    // A sheet copied in brings what its own last pass left: after this house's rows are written
    // back, one pass has the ticks of this house's last pass, which the copied rows are not for.
    {"copy in another house's sheet, then write this house's rows back and pass once",
     [](House &h) {
         House other;
         other.room(18, "2", "2").room(34, "6", "3");
         h.estimate.sheet() = other.estimate.sheet();
         for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row)
             writeRoom(h.estimate, row, h.rows[std::size_t(row - kFirstRoomRow)]);
         h.estimate.prepare();
     }},
    // One stage's rules run on the sheet between passes, with other ticks, then the ticks go back.
    {"run the plumbing under other ticks, then go back",
     [](House &h) {
         RoomRow ensuite;
         ensuite.ticked = true;
         writeRoom(h.estimate, 18, ensuite);
         takeOffPlumbing(h.estimate.sheet());
         ensuite.ticked = false;
         writeRoom(h.estimate, 18, ensuite);
         h.estimate.prepare();
     }},
    // A flag that is neither 0 nor 1 leaves the tables aside for one pass.
    {"a flag of one half, then the room committed",
     [](House &h) {
         h.estimate.sheet().setNumber("C20", 0.5);
         h.estimate.prepare();
         h.room(20, "4.2", "3");
     }},
    {"type a size that is no number", [](House &h) { h.room(29, "3,5", "2.5"); }},
    {"type a huge size", [](House &h) { h.room(29, "1e300", "2.5"); }},
    {"tick every room", [](House &h) {
         for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row)
             h.room(row, "3", "2.5");
     }},
    {"type in a full house", [](House &h) { h.room(35, "6.5", "6"); }},
};

TEST(TickRows, EveryPassHoldsTheCellsOfAPassByEveryRule)
{
    House house;
    for (const Step &step : kSession) {
        step.run(house);
        House reference = everyRuleHouse();
        reference.estimate.setPriceBook(house.estimate.priceBook());
        for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row) {
            const RoomRow &r = house.rows[std::size_t(row - kFirstRoomRow)];
            if (r.ticked)
                reference.room(row, r.lengthText, r.widthText);
        }
        reference.estimate.prepare();
        ASSERT_FALSE(house.estimate.sheet().catalogueWrittenFromOutside()) << step.what;
        const auto a = allBits(house.estimate.sheet()), b = allBits(reference.estimate.sheet());
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i], b[i]) << step.what << ": " << columnLetter(Col(int(i) / kRows)) << (int(i) % kRows + 1);
        EXPECT_EQ(house.estimate.valx(), reference.estimate.valx()) << step.what;
    }
}

// Only a pass with the same ticks may leave the tick rows: the note of their ticks goes with every
// write that could change them.
TEST(TickRows, TheNoteFollowsTheWrites)
{
    House house;
    house.room(20, "4", "3.5");
    const auto ticks = house.estimate.sheet().roomFlagBits();
    ASSERT_TRUE(ticks);
    EXPECT_EQ(house.estimate.sheet().tickRowsWorkedOutFor(), ticks);
    const Worksheet copy = house.estimate.sheet();
    EXPECT_EQ(copy.tickRowsWorkedOutFor(), ticks);

    const std::function<void(Worksheet &)> writes[] = {
        [](Worksheet &ws) { ws.set(Col::P, 120, 0.0); },
        [](Worksheet &ws) { ws.setNumber({Col::V, 212}, 0.0); },
        [](Worksheet &ws) { ws.setText({Col::R, 39}, "x"); },
        [](Worksheet &ws) { ws.writableColumn(Col::U, 30, 39); },
    };
    for (const auto &write : writes) {
        Worksheet ws = copy;
        write(ws);
        EXPECT_EQ(ws.tickRowsWorkedOutFor(), std::nullopt);
    }
    // Writes outside the catalogue rows leave it: the room rows, the dimension block, the amounts.
    Worksheet ws = copy;
    ws.set(Col::D, 20, 5.0);
    ws.writableColumn(Col::D, 4, 15);
    ws.set(Col::E, kSubtotalRow, 1.0);
    EXPECT_EQ(ws.tickRowsWorkedOutFor(), ticks);
}

}  // namespace
