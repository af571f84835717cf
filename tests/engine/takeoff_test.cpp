/*
 * Builds small houses room by room and checks the cells that the estimate works out from them:
 * dimensions, stage quantities, costs, subtotals and the grand total text. Each test makes its own
 * House, enters rooms with room and untick, and reads the cells right after, so no test depends on
 * another. One bedroom is checked in detail; the other tests cover what further rooms add, input
 * that is blank or no number, cells written by name, and the order of entry.
 */
#include "catalogue.h"
#include "estimate_fixture.h"
#include "numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace korvane;
using korvane::testing_support::House;

namespace {

struct Expected {
    const char *cell;
    double value;
    double tolerance;  // 0 means exact
};

// Uses EXPECT, not ASSERT, so one wrong cell does not hide those listed after it.
void expectCells(const House &house, std::initializer_list<Expected> expected, const char *houseName)
{
    for (const auto &e : expected) {
        const double got = house.cell(e.cell);
        // NaN is neither equal to nor near anything, so a cell that should be NaN cannot be listed
        // here; the tests below check those with std::isnan.
        if (e.tolerance == 0)
            EXPECT_EQ(got, e.value) << houseName << " " << e.cell;
        else
            EXPECT_NEAR(got, e.value, e.tolerance) << houseName << " " << e.cell;
    }
}

House mainBedroomHouse()
{
    House house;
    house.room(20, "4", "3.5");
    return house;
}

TEST(MainBedroomHouse, Dimensions)
{
    const House house = mainBedroomHouse();
    expectCells(house,
                {{"C36", 1, 0},           {"D36", 4, 0},          {"E36", 3.5, 0},          {"F4", 7.615, 1e-12},
                 {"F5", 3.5, 0},          {"F75", 1, 0},          {"F83", 1, 0},            {"F8", 12.316625, 1e-12},
                 {"F9", 5.30725, 1e-12},  {"D8", 6.1583125, 1e-12}, {"H8", 6.1583125, 1e-12}, {"D9", 2.653625, 1e-12},
                 {"H9", 2.653625, 1e-12}, {"D6", 15.3225, 1e-12}, {"J6", 15.3225, 1e-12},   {"N6", 15.3225, 1e-12},
                 {"N10", 22.02609375, 1e-12}, {"N11", 5.5065234375, 1e-12}, {"N12", 5.087477, 1e-6},
                 {"N13", 2.107347, 1e-6}, {"N14", 1.798726, 1e-6}, {"N15", 1.535302, 1e-6}, {"F7", 25, 0},
                 {"D7", 7, 0},            {"H7", 7, 0},           {"D16", 0, 0},            {"N16", 0, 0}},
                "main bedroom");
    // Other rooms fill some of these: a kitchen sets F74 and F84 to 1, a double garage sets F70 to
    // 4 and N82 to 2. With a bedroom alone they must stay 0.
    for (const char *zero : {"F63", "F69", "F70", "F74", "F77", "F78", "F84", "N82"})
        EXPECT_EQ(house.cell(zero), 0) << zero;
}

// Row 39 shows the rounding: H39 keeps 793.42325, while D39 is 794, the next whole number, and F39
// is 1587, the next whole number above twice that value.
TEST(MainBedroomHouse, Quantities)
{
    const House house = mainBedroomHouse();
    expectCells(house,
                {// Slab
                 {"D39", 794, 0}, {"D40", 3, 0}, {"D41", 2, 0}, {"D42", 1, 0}, {"D43", 16, 0}, {"D44", 2, 0},
                 {"D45", 17, 0}, {"D46", 1, 0}, {"D47", 1, 0}, {"D48", 1, 0}, {"D49", 1, 0}, {"D50", 7.66125, 1e-12},
                 // Window
                 {"F39", 1587, 0}, {"F42", 2, 0}, {"F43", 6, 0}, {"F46", 3, 0}, {"F47", 1, 0},
                 // Wall plate: its bricks are not rounded
                 {"H39", 793.42325, 1e-9}, {"H42", 1, 0}, {"H43", 3, 0}, {"H46", 1, 0}, {"H47", 1, 0},
                 {"H52", 0.11450205, 1e-8}, {"H56", 2.48, 1e-12},
                 // Floors and plastering
                 {"J42", 1, 0}, {"J43", 6, 0}, {"L42", 1, 0}, {"L43", 6, 0},
                 // Roofing
                 {"N79", 48, 1e-12}, {"N80", 2.4, 1e-12}, {"N87", 1, 0}, {"N91", 1, 0}, {"N92", 0, 0},
                 {"N95", 278, 0}, {"N97", 7.615, 1e-12}, {"N102", 7.615, 1e-12}, {"N100", 196, 0},
                 {"N103", 6, 0}, {"N99", 102.2122, 1e-4}, {"N101", 44.0522, 1e-4}, {"N207", 2.5224, 1e-4},
                 {"N208", 1.7624, 1e-4}, {"N209", 3.37095, 1e-12}, {"N210", 2.4358, 1e-4},
                 {"N211", 0.7681, 1e-4}, {"N212", 22.02, 1e-12},
                 // Plumbing
                 {"P155", 2, 0}, {"P159", 1, 0}, {"P163", 1, 0}, {"P128", 0, 0}, {"P105", 0, 0},
                 // Electricals
                 {"R168", 96.195, 1e-9}, {"R170", 25.74, 1e-9}, {"R171", 12.48, 1e-9}, {"R172", 6.82, 1e-9},
                 {"R199", 41.05, 1e-9}, {"R177", 2, 0}, {"R181", 1, 0}, {"R192", 1, 0}, {"R196", 1, 0},
                 {"R197", 1, 0}, {"R200", 2, 0}, {"R201", 10, 0}, {"R202", 10, 0}, {"R174", 0, 0}},
                "main bedroom");
    // T adds up a row's quantities over the stages, and the fraction in H39 must survive there:
    // rounding the sum would change what the row costs.
    EXPECT_NE(std::floor(house.cell("T39")), house.cell("T39"));
}

TEST(MainBedroomHouse, StageSumsAndGrandTotal)
{
    const House house = mainBedroomHouse();
    struct StageSum {
        Col column;
        double sum;
    };
    // Compared as text with two decimals, since the listed sums are rounded. The eight rounded
    // stage sums add up to 2845.83, one cent more than column V, so V cannot be checked by adding
    // them.
    for (const StageSum s : {StageSum{Col::E, 618.49}, {Col::G, 480.05}, {Col::I, 222.64}, {Col::K, 91.00},
                             {Col::M, 91.00}, {Col::O, 1232.14}, {Col::Q, 17.00}, {Col::S, 93.51}, {Col::V, 2845.82}})
        EXPECT_EQ(fixed2Text(house(s.column, 213)), fixed2Text(s.sum)) << columnLetter(s.column);
    EXPECT_DOUBLE_EQ(house(Col::V, 215), house(Col::V, 213) * 0.4);
    EXPECT_DOUBLE_EQ(house(Col::V, 217), house(Col::V, 213) * 1.4);
    // An assertion, because the lines below dereference the result and must not run when there is
    // none.
    ASSERT_TRUE(house.estimate.valx());
    // With 2845.82 in V213, labour at 0.4 is 1138.33 and the total comes to 3984.15.
    EXPECT_EQ(*house.estimate.valx(), grandTotalText(house(Col::V, 213) + house(Col::V, 215)));
    EXPECT_EQ(*house.estimate.valx(), "$3984.15");
}

TEST(Totals, StagesAddUpToColumnVOnEveryRow)
{
    House house;
    house.room(18, "2.4", "1.8").room(19, "2", "1.5").room(20, "4", "3.5").room(27, "5", "4.2").room(29, "3.6", "3")
        .room(33, "6", "2").room(35, "6", "6");
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
        const double stages = house(Col::E, row) + house(Col::G, row) + house(Col::I, row) + house(Col::K, row)
                              + house(Col::M, row) + house(Col::O, row) + house(Col::Q, row) + house(Col::S, row);
        // The tolerance grows with the amount but never falls below 1e-9, so rows that cost
        // nothing or very little can still be compared.
        EXPECT_NEAR(stages, house(Col::V, row), 1e-9 * std::max(1.0, std::fabs(stages))) << "row " << row;
    }
    double subtotals = 0;
    for (Col c : {Col::E, Col::G, Col::I, Col::K, Col::M, Col::O, Col::Q, Col::S}) {
        subtotals += house(c, 213);
        EXPECT_NEAR(house(c, 217), 1.4 * house(c, 213), 1e-9 * house(c, 213)) << columnLetter(c);
    }
    EXPECT_NEAR(subtotals, house(Col::V, 213), 1e-9 * subtotals);
}

TEST(Totals, CellsWrittenByNameAreSummedToo)
{
    House house;
    house.room(20, "4", "3.5");
    const double slab = house(Col::E, 213);
    // E100 lies outside the rows the slab stage prices; nothing but a write by name puts a value there.
    house.estimate.sheet().setNumber("E100", 5);
    // The write alone does not renew the sums; entering the room again does. Its sizes are the
    // same, so the subtotal may differ only by the 5.
    house.room(20, "4", "3.5");
    EXPECT_DOUBLE_EQ(house(Col::E, 213), slab + 5);
    // A NaN in a single cost cell has to reach the subtotal, not be passed over.
    house.estimate.sheet().setNumber("Q40", std::numeric_limits<double>::quiet_NaN());
    house.room(20, "4", "3.5");
    EXPECT_TRUE(std::isnan(house(Col::Q, 213)));
}

// Every room is ticked, so a zero in these rows cannot come from a room that was left out.
TEST(Totals, RowsWithoutRulesOrPricesStayZero)
{
    House house;
    for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row)
        house.room(row, "4", "3");
    for (int row : {58, 59, 60, 61, 62, 64, 65, 66, 67, 68, 71, 72, 73, 76, 85, 86, 88, 93, 94, 96, 98, 169, 173, 175,
                    51, 55, 81, 164, 203, 204, 57, 104, 166, 167, 176, 180, 184, 190, 194, 205, 206}) {
        EXPECT_EQ(house(Col::T, row), 0) << "row " << row;
        EXPECT_EQ(house(Col::V, row), 0) << "row " << row;
    }
    // The geyser switch is counted but has no price.
    EXPECT_EQ(house(Col::T, 183), 1);
    EXPECT_EQ(house(Col::S, 183), 0);
    EXPECT_EQ(house(Col::V, 183), 0);
}

// T90 is 2 because the window and roofing stages each count one in row 90, in F90 and N90.
TEST(KitchenOnly, LintelsPlumbingAndElectricals)
{
    House house;
    house.room(29, "3.6", "3");
    expectCells(house,
                {{"F74", 1, 0}, {"F84", 1, 0}, {"F83", 1, 0}, {"F90", 1, 0}, {"N90", 1, 0}, {"T90", 2, 0},
                 {"H52", 0.16649217, 1e-8}, {"H53", 0.064932, 1e-6}, {"H54", 0.807235, 1e-6}, {"H56", 3.32, 1e-12},
                 {"P150", 3, 0}, {"P151", 1, 0}, {"P152", 1, 0}, {"P153", 1, 0}, {"P154", 2, 0}, {"P156", 1, 0},
                 {"P157", 1, 0}, {"P158", 1, 0}, {"P160", 1, 0}, {"P162", 1, 0}, {"P159", 0, 0}, {"P161", 0, 0},
                 {"P163", 0, 0}, {"P112", 10, 0}, {"P165", 4, 0}, {"R174", 2, 0}, {"R177", 3, 0}, {"R181", 1, 0},
                 {"R182", 1, 0}, {"R192", 0, 0}, {"R193", 1, 0}, {"R196", 4, 0}, {"R197", 2, 0}, {"R198", 1, 0},
                 {"R200", 5, 0}, {"R201", 37, 0}, {"R202", 37, 0}, {"N92", 1, 0}},
                "kitchen");
}

TEST(NoRoom, CableConstantsAndDefinedRoofTimber)
{
    House house;
    // Entering the room and unticking it again makes sure the sheet has been worked out with no
    // room ticked.
    house.room(20, "", "").untick(20);
    expectCells(house,
                {{"R168", 77.22, 1e-9}, {"R170", 9.24, 1e-9}, {"R171", 4.23, 1e-9}, {"R172", 6.82, 1e-9},
                 {"R199", 27.8, 1e-9}, {"F7", 25, 0}, {"D7", 7, 0}, {"H7", 7, 0}, {"D39", 0, 0}, {"N95", 0, 0},
                 {"N99", 0, 0}, {"N101", 0, 0}},
                "no room");
    // N11 is NaN with no room and infinite when only a width is given, as TickedBeforeLength
    // shows. N99 and N101 must come out as 0 in both cases, or the grand total would stop being a
    // number.
    EXPECT_TRUE(std::isnan(house.cell("N11")));
    EXPECT_TRUE(std::isnan(house.cell("N15")));
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
        // These cable rows have a fixed part that needs no room: R168 is 77.22 here and 96.195
        // with the bedroom.
        const bool keepsConstants = row == 168 || row == 170 || row == 171 || row == 172 || row == 199;
        EXPECT_EQ(house(Col::U, row), catalogueItem(row).price) << "row " << row;
        if (!keepsConstants)
            EXPECT_EQ(house(Col::V, row), 0) << "row " << row;
    }
    EXPECT_EQ(*house.estimate.valx(), grandTotalText(house(Col::V, 213) * 1.4));
}

TEST(TickedBeforeLength, GrandTotalStaysANumber)
{
    House house;
    house.room(20, "", "3.5");
    EXPECT_EQ(house.cell("D36"), 0);
    EXPECT_TRUE(std::isinf(house.cell("N11")));
    EXPECT_EQ(house.cell("N99"), 0);
    EXPECT_EQ(house.cell("N101"), 0);
    EXPECT_NE(*house.estimate.valx(), "$NaN");
}

// A comma makes the length NaN, and the test follows it from D20 through F4 and D39 to V213 and
// the printed total, so bad input shows instead of giving a plausible price.
TEST(DecimalComma, NaNSpreadsToTheGrandTotal)
{
    House house;
    house.room(20, "4,5", "3.5");
    EXPECT_TRUE(std::isnan(house.cell("D20")));
    EXPECT_TRUE(std::isnan(house.cell("F4")));
    EXPECT_TRUE(std::isnan(house.cell("D39")));
    EXPECT_TRUE(std::isnan(house.cell("V213")));
    EXPECT_EQ(*house.estimate.valx(), "$NaN");
}

TEST(DoubleGarage, OpeningsAndDoors)
{
    House house;
    house.room(35, "6", "6");
    expectCells(house,
                {{"F4", 30.115, 1e-12}, {"F5", 0, 0}, {"N82", 2, 0}, {"F70", 4, 0}, {"F84", 1, 0}, {"N89", 1, 0},
                 {"F89", 1, 0}, {"T89", 2, 0}},
                "double garage");
}

TEST(Veranda, AddsBracketsAndOnlyItsLengthToConduit)
{
    House without;
    without.room(20, "4", "3.5");
    // The copy must be independent: adding the veranda to one house may not change the cells of
    // the other, or the differences below would be zero.
    House with = without;
    with.room(33, "6", "2");
    EXPECT_EQ(with.cell("R193") - without.cell("R193"), 2);
    EXPECT_EQ(with.cell("R192") - without.cell("R192"), 1);
    EXPECT_EQ(with.cell("R201") - without.cell("R201"), 5);
    // A veranda of 6 by 2 adds 6, its length; counting the width as well would add more.
    EXPECT_NEAR(with.cell("R199") - without.cell("R199"), 6, 1e-9);
}

// Both houses end with the same two rooms, but the second gets there through other sizes and a
// room that is unticked again. The whole grid is compared, so the 2 by 2 typed in row 18 may not
// remain anywhere.
TEST(Recalculation, DependsOnlyOnTheCurrentInputs)
{
    House direct;
    direct.room(20, "4", "3.5").room(29, "3", "2.5");
    House roundabout;
    roundabout.room(29, "9", "9").room(20, "1", "1").room(18, "2", "2").untick(18).room(20, "4", "3.5")
        .room(29, "3", "2.5");
    for (int row = 1; row <= kRows; ++row)
        for (int c = 0; c < kColumns; ++c) {
            const double a = direct(Col(c), row);
            const double b = roundabout(Col(c), row);
            // NaN differs from itself, so two NaN cells need their own test; equal infinities
            // already pass the plain comparison.
            ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << columnLetter(Col(c)) << row;
        }
    EXPECT_EQ(direct.estimate.valx(), roundabout.estimate.valx());
}

}  // namespace
