#include "formulaevaluator.h"
#include "house_cases.h"
#include "explain.h"
#include "pricebook.h"
#include "takeoff.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using namespace korvane;
using korvane::testing_support::Evaluator;
using korvane::testing_support::House;
using korvane::testing_support::HouseCase;
using korvane::testing_support::kHouses;
using korvane::testing_support::Room;

namespace {

bool sameBits(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The house, with a catalogue cell written from outside first when asked: the pass then takes
// the way over every row, and so must the explanation.
House build(const HouseCase &c, bool catalogueWrittenFromOutside)
{
    House house;
    if (catalogueWrittenFromOutside)
        house.estimate.sheet().setNumber("E100", 0.0);
    for (const Room &r : c.rooms)
        house.room(r.row, r.length, r.width);
    if (c.rooms.empty())
        house.estimate.prepare();
    return house;
}

// Every cell that a dimension or quantity rule computes, and every stage cost and amount.
std::vector<CellRef> computedCells()
{
    std::vector<CellRef> cells;
    for (Col c : {Col::C, Col::D, Col::E})
        cells.push_back({c, 36});
    for (const Stage &s : kStages) {
        for (int row = 4; row <= 15; ++row)
            cells.push_back({s.quantity, row});
        for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
            if (s.writes.has(row))
                cells.push_back({s.quantity, row});
            if (s.priced.has(row))
                cells.push_back({s.cost, row});
        }
        for (int row : {kSubtotalRow, kLabourRow, kTotalRow})
            cells.push_back({s.cost, row});
    }
    return cells;
}

class ExplainTable : public testing::TestWithParam<HouseCase> {};

// The explanation's expression, evaluated with its own terms, gives the worksheet's figure to the
// bit; every term has the value of the cell it names, and a derived term has its own explanation.
TEST_P(ExplainTable, ExpressionsEvaluateToTheFigures)
{
    for (bool fromOutside : {false, true}) {
        const House house = build(GetParam(), fromOutside);
        const Worksheet &ws = house.estimate.sheet();
        const Explainer explainer(house.estimate);
        for (const CellRef cell : computedCells()) {
            const std::string where = std::string(GetParam().name) + (fromOutside ? " (written from outside) " : " ")
                                      + columnLetter(cell.col) + std::to_string(cell.row);
            const auto figure = explainer.figure(cell);
            // Rows 4 to 15 of a stage column that no rule fills hold the block's 0 and need no formula.
            if (!figure) {
                EXPECT_TRUE(cell.row <= 15 && ws(cell.col, cell.row) == 0) << where << " has no explanation";
                continue;
            }
            EXPECT_TRUE(sameBits(figure->value, ws(cell.col, cell.row))) << where;
            std::map<std::string, double> terms;
            for (const ExplainedTerm &t : figure->terms) {
                EXPECT_TRUE(terms.emplace(t.name, t.value).second) << where << ": " << t.name << " twice";
                EXPECT_TRUE(sameBits(t.value, ws(t.cell.col, t.cell.row))) << where << ": " << t.name;
                EXPECT_EQ(t.derived, explainer.figure(t.cell).has_value()) << where << ": " << t.name;
                EXPECT_EQ(t.name, figureName(t.cell)) << where;
            }
            double value = 0;
            try {
                value = Evaluator(figure->expression, terms).run();
            } catch (const std::exception &e) {
                ADD_FAILURE() << where << ": " << e.what();
                continue;
            }
            EXPECT_TRUE(sameBits(value, ws(cell.col, cell.row)))
                << where << ": " << figure->expression << " gives " << value << ", the sheet " << ws(cell.col, cell.row);
            EXPECT_FALSE(figure->words.empty()) << where;
        }
    }
}

// A row lists the stages whose figure is not 0, each priced as the cost column prices it.
TEST_P(ExplainTable, RowsListTheirNonZeroStagesWithTheirCosts)
{
    const House house = build(GetParam(), false);
    const Worksheet &ws = house.estimate.sheet();
    const Explainer explainer(house.estimate);
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
        const Explanation e = explainer.row(row);
        std::vector<std::string> expected, listed;
        for (const Stage &s : kStages)
            if (ws(s.quantity, row) != 0)
                expected.emplace_back(s.name);
        for (const ExplainedFigure &f : e.stages) {
            listed.push_back(f.stage);
            const Stage &s = *std::find_if(kStages.begin(), kStages.end(), [&](const Stage &st) { return st.name == f.stage; });
            ASSERT_EQ(f.priced, s.priced.has(row)) << GetParam().name << " row " << row << " " << f.stage;
            if (f.priced) {
                EXPECT_TRUE(sameBits(f.cost, ws(s.cost, row))) << GetParam().name << " row " << row << " " << f.stage;
                EXPECT_TRUE(sameBits(f.cost, f.value * f.unitPrice)) << GetParam().name << " row " << row;
                EXPECT_TRUE(sameBits(f.labour, ws(s.cost, row) * house.estimate.priceBook().labour)) << GetParam().name << " row " << row;
            }
        }
        EXPECT_EQ(listed, expected) << GetParam().name << " row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Houses, ExplainTable, testing::ValuesIn(kHouses),
                         [](const auto &i) { return std::string(i.param.name); });

TEST(Explain, MainItemsReadAsTheRule)
{
    House house;
    house.room(20, "4", "3.5");
    const Explainer explainer(house.estimate);

    const auto bricks = explainer.figure({Col::D, 39});
    ASSERT_TRUE(bricks);
    EXPECT_EQ(bricks->expression, "roundup([AREA 230mm WALLS (SLAB)] * 53 * 2 + [AREA 115mm WALLS (SLAB)] * 53, 0)");
    EXPECT_EQ(bricks->withNumbers, "roundup(6.1583125 * 53 * 2 + 2.653625 * 53, 0)");
    EXPECT_EQ(bricks->words.rfind("Common bricks for the slab: 53 bricks per square metre", 0), 0u) << bricks->words;
    ASSERT_EQ(bricks->terms.size(), 2u);
    EXPECT_TRUE(bricks->terms[0].derived);

    // The slab's area is half the WINDOW stage's, whose formula goes down to the rooms.
    EXPECT_EQ(explainer.figure({Col::D, 8})->expression, "[AREA 230mm WALLS (WINDOW)] / 2");
    const auto lengths = explainer.figure({Col::D, 36});
    ASSERT_TRUE(lengths);
    ASSERT_EQ(lengths->terms.size(), std::size_t(kRoomCount));
    EXPECT_EQ(lengths->terms[0].name, "ENSUITE BATH/DRESSER length");
    EXPECT_EQ(lengths->terms[9].name, "MAIN LOUNGE length");
    EXPECT_FALSE(lengths->terms[2].derived);
    EXPECT_EQ(lengths->terms[2].value, 4);

    // Weights of 0 and 1 leave no trace: the kitchen's pipe is its flag, the waste pipe its rooms.
    EXPECT_EQ(explainer.figure({Col::P, 105})->expression, "[KITCHEN included]");
    EXPECT_EQ(explainer.figure({Col::P, 150})->expression,
              "6 * [ENSUITE BATH/DRESSER included] + 6 * [COMMON BATH/TOILET included] + 3 * [KITCHEN included]");
}

// A user's book prices the figure and sets the labour share; the quantity stays the rule's.
TEST(Explain, CostAndLabourFollowThePriceBook)
{
    House house;
    PriceBook book;
    book.labour = 0.25;
    book.prices[0] = 0.2;
    house.estimate.setPriceBook(book);
    house.room(20, "4", "3.5");
    const auto bricks = Explainer(house.estimate).figure({Col::D, 39});
    ASSERT_TRUE(bricks && bricks->priced);
    EXPECT_EQ(bricks->value, 794);
    EXPECT_EQ(bricks->unitPrice, 0.2);
    EXPECT_EQ(bricks->cost, 794 * 0.2);
    EXPECT_EQ(bricks->labourShare, 0.25);
    EXPECT_EQ(bricks->labour, 794 * 0.2 * 0.25);
}

TEST(Explain, TargetsByRowLabelOrCell)
{
    EXPECT_EQ(findExplainTarget("39")->row, 39);
    EXPECT_EQ(findExplainTarget("area 230MM walls")->row, 8);
    EXPECT_FALSE(findExplainTarget("area 230MM walls")->cell);
    EXPECT_EQ(findExplainTarget("d36")->cell->index(), (CellRef{Col::D, 36}.index()));
    EXPECT_EQ(findExplainTarget("common bricks")->row, 39);
    for (const char *bad : {"", "3", "16", "37", "213", "A39", "nowhere", "39x", "-39"})
        EXPECT_FALSE(findExplainTarget(bad)) << bad;
}

}  // namespace
