/*
 * Checks the worksheet grid, the estimate that owns one and the commit of room rows, all without a
 * window. Cells are reached by name through find, setNumber and setText, or by column and row
 * through at and the call operator, and several tests sweep the whole grid. commitRoom turns a
 * row's tick and typed texts into columns C, D and E and recalculates, after which valx holds a
 * value until reset. Labels exist only once init has run.
 */
#include "catalogue.h"
#include "estimate.h"
#include "estimate_fixture.h"

#include <gtest/gtest.h>

using namespace korvane;
using korvane::testing_support::House;

namespace {

TEST(Worksheet, StartsAsZeroesAndInitWritesOnlyLabels)
{
    Worksheet ws;
    EXPECT_FALSE(ws.find("B4")->isText());
    ws.init();
    EXPECT_EQ(ws.find("B4")->text(), "LENGTH 230mm WALLS");
    EXPECT_EQ(ws.find("B27")->text(), "MAIN  LOUNGE");
    EXPECT_EQ(ws.find("C39")->text(), "No");
    EXPECT_EQ(ws.find("B111")->text(), "3/4\" copper to iron");
    EXPECT_EQ(ws.find("C218")->text(), "");
    EXPECT_TRUE(ws.find("C218")->isText());
    // No label belongs here, so these stay the number 0, unlike C218 above, whose empty text still
    // counts as text.
    for (const char *unnamed : {"B173", "B205", "B206"}) {
        EXPECT_FALSE(ws.find(unnamed)->isText()) << unnamed;
        EXPECT_EQ(ws.find(unnamed)->number(), 0) << unnamed;
    }
    // Outside columns B and C nothing is written.
    for (int row = 1; row <= kRows; ++row)
        for (int c = 0; c < kColumns; ++c)
            if (Col(c) != Col::B && Col(c) != Col::C) {
                ASSERT_FALSE(ws.at(Col(c), row).isText());
                ASSERT_EQ(ws(Col(c), row), 0);
            }
}

TEST(Worksheet, InitRestoresLabelsOverwrittenSinceTheLastInit)
{
    Worksheet ws;
    ws.init();
    ws.setNumber("B20", 7);
    ws.setText("C39", "bricks");
    // init has no label for B173, so only a clearing of the old contents can remove this text.
    ws.setText("B173", "named");
    ws.init();
    EXPECT_EQ(ws.find("B20")->text(), "MAIN BEDROOM");
    EXPECT_EQ(ws.find("C39")->text(), "No");
    EXPECT_FALSE(ws.find("B173")->isText());
}

TEST(Worksheet, InitIsIdempotent)
{
    Worksheet once;
    once.init();
    Worksheet thrice;
    thrice.init();
    thrice.init();
    thrice.init();
    for (int row = 1; row <= kRows; ++row)
        for (int c = 0; c < kColumns; ++c) {
            // The kind is compared as well, since an empty text and the number 0 are different
            // cells.
            const Cell a = once.at(Col(c), row);
            const Cell b = thrice.at(Col(c), row);
            ASSERT_EQ(a.isText(), b.isText());
            ASSERT_EQ(a.text(), b.text());
            ASSERT_EQ(a.number(), b.number());
        }
}

TEST(Worksheet, CellNames)
{
    Worksheet ws;
    EXPECT_TRUE(ws.find("A1"));
    EXPECT_TRUE(ws.find("Y255"));
    // A name is a capital A to Y, then a row from 1 to 255 without leading zeros; setters refuse
    // the rest by returning false.
    for (const char *bad : {"Z1", "A0", "A256", "d39", "D039", "", "D", "39"}) {
        EXPECT_FALSE(ws.find(bad)) << bad;
        EXPECT_FALSE(ws.setNumber(bad, 1)) << bad;
    }
    EXPECT_TRUE(ws.setNumber("D39", 794));
    EXPECT_EQ(ws(Col::D, 39), 794);
    EXPECT_TRUE(ws.setText("D39", "text"));
    EXPECT_EQ(ws(Col::D, 39), 0) << "a text reads as 0 in arithmetic";
    EXPECT_EQ(ws.find("D39")->text(), "text");
    ws.setNumber("D39", 2);
    EXPECT_FALSE(ws.find("D39")->isText());
}

TEST(Estimate, ResetReturnsToTheStartState)
{
    House house;
    house.room(20, "4", "3.5").room(29, "3", "3");
    ASSERT_TRUE(house.estimate.valx().has_value());
    house.estimate.reset();
    EXPECT_FALSE(house.estimate.valx().has_value());
    Worksheet fresh;
    fresh.init();
    for (int row = 1; row <= kRows; ++row)
        for (int c = 0; c < kColumns; ++c) {
            ASSERT_EQ(house.estimate.sheet().at(Col(c), row).number(), fresh.at(Col(c), row).number());
            ASSERT_EQ(house.estimate.sheet().at(Col(c), row).text(), fresh.at(Col(c), row).text());
        }
}

TEST(RoomCommit, WritesLengthWidthAndFlag)
{
    House house;
    house.room(20, "", "");
    EXPECT_EQ(house(Col::C, 20), 1);
    EXPECT_EQ(house(Col::D, 20), 0);
    EXPECT_EQ(house(Col::E, 20), 0);

    house.room(20, "5", "4");
    house.untick(20);
    EXPECT_EQ(house(Col::C, 20), 0);
    EXPECT_EQ(house(Col::D, 20), 0);
    EXPECT_EQ(house(Col::E, 20), 0);
    // The texts stay, and the stored numbers follow the commit.
    EXPECT_EQ(house.rows[2].lengthText, "5");
    // Index 2 is sheet row 20, as the rows start at 18.
    EXPECT_EQ(house.rows[2].length, 0);
    // The kept texts let a new tick bring 5 and 4 back without retyping.
    house.rows[2].ticked = true;
    commitRoom(house.estimate, 20, house.rows[2]);
    EXPECT_EQ(house(Col::D, 20), 5);
    EXPECT_EQ(house(Col::E, 20), 4);
    EXPECT_EQ(house(Col::C, 20), 1);
}

TEST(RoomCommit, UnknownIdWritesNoCellButRecalculates)
{
    Estimate e;
    e.init();
    RoomRow row;
    row.ticked = true;
    row.lengthText = "4";
    // Row 36 is one past the last room, so the id gives no row, yet the recalculation still runs.
    commitRoom(e, roomRowFromId("DE36T"), row);
    EXPECT_TRUE(e.valx().has_value());
    EXPECT_EQ(e.sheet()(Col::D, 36), 0);
    EXPECT_EQ(roomRowFromId("DE18T"), 18);
    EXPECT_EQ(roomRowFromId("DE35T"), 35);
    EXPECT_FALSE(roomRowFromId("DE17T"));
    EXPECT_FALSE(roomRowFromId("de20t"));
}

TEST(RoomNames, FoundByRowOrFoldedName)
{
    EXPECT_EQ(findRoom("main lounge"), 27);
    // Case, outer spaces and the length of inner gaps don't matter, but a gap must be there:
    // "mainlounge" fails below.
    EXPECT_EQ(findRoom("  Main   Lounge "), 27);
    EXPECT_EQ(findRoom("ensuite bath/dresser"), 18);
    EXPECT_EQ(findRoom("35"), 35);
    EXPECT_FALSE(findRoom("17"));
    EXPECT_FALSE(findRoom("mainlounge"));
    EXPECT_FALSE(findRoom(""));
}

}  // namespace
