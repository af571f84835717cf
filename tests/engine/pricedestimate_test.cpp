// The recalculation under a price book: prices and labour rate in place of the built-in ones,
// the symbol in every text, and the built-in book leaving everything as it was.
#include "estimate_fixture.h"
#include "export.h"
#include "numtext.h"
#include "reports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace korvane;
using korvane::testing_support::House;

namespace {

// The rows each stage prices, as the printed estimate sheet lists them; independent of the
// engine's own table on purpose.
struct CostedStage {
    // Used in failure messages, so a failed comparison tells which stage went wrong.
    const char *name;
    // Both columns are read at an item's row; further down, the cost column carries the stage's
    // subtotal in row 213 and its labour in row 215.
    Col quantity, cost;
    int first1, last1, first2, last2;  // the second range is empty where first2 > last2
};
// Ranges overlap on purpose: row 43 lies in SLAB, WINDOW, WALL PLATE, FLOORS and PLASTERING, so
// one price change there has to move five subtotals.
constexpr CostedStage kCosted[] = {
    {"SLAB", Col::D, Col::E, 39, 50, 1, 0},        {"WINDOW", Col::F, Col::G, 39, 212, 1, 0},
    {"WALL PLATE", Col::H, Col::I, 39, 56, 93, 94}, {"FLOORS", Col::J, Col::K, 42, 43, 1, 0},
    {"PLASTERING", Col::L, Col::M, 42, 43, 1, 0},   {"ROOFING", Col::N, Col::O, 79, 103, 207, 212},
    {"PLUMBING", Col::P, Col::Q, 105, 165, 1, 0},   {"ELECTRICALS", Col::R, Col::S, 168, 204, 1, 0},
};
// Both ends of a range count. For WALL PLATE, rows 56 and 93 are priced while row 57 is not.
constexpr bool costs(const CostedStage &s, int row)
{
    return (row >= s.first1 && row <= s.last1) || (row >= s.first2 && row <= s.last2);
}

// The cost columns of the eight stages, then V, whose rows 213, 215 and 217 hold the subtotal,
// labour and total over the stages.
constexpr Col kAmounts[] = {Col::E, Col::G, Col::I, Col::K, Col::M, Col::O, Col::Q, Col::S, Col::V};

// Two houses from this function differ in nothing but their book, so any difference between their
// cells comes from prices, labour rate or symbol.
House sampleHouse(const PriceBook &book = builtInPriceBook())
{
    House h;
    // The book goes in before the first room, so the edits that follow are priced with it from the
    // start.
    h.estimate.setPriceBook(book);
    h.room(20, "4", "3.5").room(19, "2.2", "1.6").room(29, "4.2", "3").room(35, "6", "6").room(27, "6", "4.8");
    return h;
}

// Equal up to the rounding of a sum of about 174 terms of this size.
void expectClose(double actual, double expected, double scale, const std::string &what)
{
    // The tolerance is relative above 1 and absolute below it: a scale of 5000 allows 5e-9, a
    // scale of 0 still allows 1e-12.
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(scale))) << what;
}

// One item row and the price it gets in place of the built-in one.
struct PriceChangeCase {
    const char *name;
    int row;
    double price;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const PriceChangeCase &c, std::ostream *os) { *os << c.name; }

class PriceChange : public testing::TestWithParam<PriceChangeCase> {};

// Prices the same house twice, with the built-in book and with a book that differs in one price
// and the labour rate, then predicts each stage's new figures from the old ones and the price
// change alone.
TEST_P(PriceChange, MovesEachStageByQuantityTimesChange)
{
    const auto &c = GetParam();
    const House base = sampleHouse();
    PriceBook book;
    book.name = "Changed";
    book.labour = 0.35;
    // Prices are indexed from the first item row, which is 39, so row 42 is prices[3].
    book.prices[std::size_t(c.row - kFirstItemRow)] = c.price;
    const House changed = sampleHouse(book);
    // Negative when the price falls; for CementToZero it is minus the whole built-in price.
    const double change = c.price - catalogueItem(c.row).price;

    double stageQuantity = 0;
    for (const CostedStage &s : kCosted) {
        const double q = base(s.quantity, c.row);
        // A stage that does not price this row must keep its subtotal, so its expected change is 0
        // whatever its quantity column holds there.
        const double expected = costs(s, c.row) ? q * change : 0.0;
        stageQuantity += costs(s, c.row) ? q : 0.0;
        expectClose(changed(s.cost, 213) - base(s.cost, 213), expected, base(s.cost, 213), std::string(c.name) + " " + s.name);
        // Labour is checked against the changed subtotal, so it has to follow the new price as
        // well as the new rate.
        expectClose(changed(s.cost, 215), changed(s.cost, 213) * 0.35, changed(s.cost, 213), std::string(c.name) + " labour " + s.name);
    }
    // With a quantity of 0 the expected changes would be 0 too, and the case would pass without
    // testing anything.
    ASSERT_GT(stageQuantity, 0) << c.name << ": the case must pick a row the house needs";
    // Column T is the sum of the stage quantities. The comparison is exact, so the sum here runs
    // through the stages in table order.
    EXPECT_EQ(stageQuantity, base(Col::T, c.row)) << c.name;
    // Quantities do not depend on prices.
    EXPECT_EQ(changed(Col::T, c.row), base(Col::T, c.row)) << c.name;
    EXPECT_EQ(changed(Col::U, c.row), c.price) << c.name;
    // Row 213 is taken before labour, so the base book's own labour rate does not enter; 1.35 is
    // the new subtotal plus 0.35 of it.
    const double expectedTotal = (base(Col::V, 213) + base(Col::T, c.row) * change) * 1.35;
    expectClose(changed(Col::V, 217), expectedTotal, expectedTotal, std::string(c.name) + " grand total");
}

// Between them the rows reach each of the eight stages, and the prices include 0 and a very large
// one.
INSTANTIATE_TEST_SUITE_P(Rows, PriceChange, testing::Values(
    PriceChangeCase{"Bricks", 39, 0.19},             // slab, window and wall plate
    PriceChangeCase{"PitSand", 42, 20},               // five stages price it
    PriceChangeCase{"CementToZero", 43, 0},
    PriceChangeCase{"RoofTiles", 95, 2.05},
    PriceChangeCase{"Conduits", 199, 0.3},
    PriceChangeCase{"PaperScrim", 212, 1e6}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(PricedEstimate, RowWithoutQuantityMovesNothing)
{
    PriceBook book;
    // Row 51 is prices[12]; the sample house needs none of that item.
    book.prices[51 - kFirstItemRow] = 7;
    const House base = sampleHouse(), changed = sampleHouse(book);
    // Makes sure the row really is unused. The totals below are then compared exactly, because a
    // quantity of 0 adds nothing at any price.
    ASSERT_EQ(base(Col::T, 51), 0);
    for (Col c : kAmounts)
        EXPECT_EQ(changed(c, 217), base(c, 217)) << columnLetter(c);
}

TEST(PricedEstimate, LabourRateMovesEveryStagesLabour)
{
    // A rate of 0 leaves the total equal to the subtotal, 1.0 doubles it, and 10.0 makes labour
    // larger than the materials.
    for (double rate : {0.0, 0.25, 1.0, 10.0}) {
        PriceBook book;
        book.labour = rate;
        const House base = sampleHouse(), changed = sampleHouse(book);
        for (Col c : kAmounts) {
            EXPECT_EQ(changed(c, 213), base(c, 213)) << columnLetter(c) << " at " << rate;
            // For V this also requires labour to be the overall subtotal times the rate, to the
            // last bit, and not merely close to a sum of stage labours.
            EXPECT_EQ(changed(c, 215), base(c, 213) * rate) << columnLetter(c) << " at " << rate;
            // Written as subtotal plus labour and not as subtotal times (1 + rate): the two can
            // round differently, and this comparison is exact.
            EXPECT_EQ(changed(c, 217), base(c, 213) + base(c, 213) * rate) << columnLetter(c) << " at " << rate;
        }
        EXPECT_EQ(*changed.estimate.valx(), grandTotalText(base(Col::V, 213) + base(Col::V, 213) * rate));
    }
}

TEST(PricedEstimate, BookChangeRecalculatesOnceTheChainHasRun)
{
    PriceBook book;
    book.symbol = "R";
    // prices[0] belongs to row 39, the bricks; the remaining prices stay as a new PriceBook has
    // them.
    book.prices[0] = 1;
    Estimate fresh;
    fresh.init();
    fresh.setPriceBook(book);
    EXPECT_FALSE(fresh.valx()) << "before any room edit there is no total to reprice";
    // Setting the book does not fill the price column by itself; that waits for the chain's first
    // run.
    EXPECT_EQ(fresh.sheet()(Col::U, 39), 0);

    House h = sampleHouse();
    // Read before the book changes, as the cells of h are recalculated in place.
    const double bricks = h(Col::T, 39);
    const double before = h(Col::V, 217);
    h.estimate.setPriceBook(book);
    EXPECT_EQ(h(Col::U, 39), 1);
    // At a price of 1 the cost of the row equals its quantity.
    EXPECT_EQ(h(Col::V, 39), bricks);
    EXPECT_EQ(h.estimate.valx()->substr(0, 1), "R");
    EXPECT_NE(h(Col::V, 217), before);
    // A book that keeps the first price but changes another reaches the cells too.
    PriceBook second = book;
    second.prices[1] = 70;
    h.estimate.setPriceBook(second);
    EXPECT_EQ(h(Col::U, 39), 1);
    EXPECT_EQ(h(Col::U, 40), 70);
    EXPECT_EQ(h(Col::V, 40), h(Col::T, 40) * 70);
    // A reset empties the house, not the book; the next edit prices with it again.
    h.estimate.reset();
    // Compares the whole book, so symbol and labour rate have to outlive the reset along with the
    // prices.
    EXPECT_EQ(h.estimate.priceBook(), second);
    EXPECT_EQ(h(Col::U, 40), 0);
    h.room(20, "4", "3.5");
    EXPECT_EQ(h(Col::U, 40), 70);
    // Row 41 was never changed in either book, so it comes back at the price a new PriceBook
    // starts with.
    EXPECT_EQ(h(Col::U, 41), 16);
}

TEST(PricedEstimate, BuiltInBookAfterAnotherGivesEveryCellAsBefore)
{
    const House original = sampleHouse();
    House h = sampleHouse();
    PriceBook book;
    book.symbol = "€";
    book.labour = 2;
    for (double &p : book.prices)
        p = p * 3 + 1;
    // The loop above gave these rows a price of 1 or more; they go back to 0 so that the book
    // prices nothing the catalogue leaves unpriced.
    for (int row : kUnpricedRows)
        book.prices[std::size_t(row - kFirstItemRow)] = 0;
    h.estimate.setPriceBook(book);
    // Shows that the other book did reach the cells; otherwise the equality after switching back
    // would prove nothing.
    ASSERT_NE(cellListing(h.estimate), cellListing(original.estimate));
    h.estimate.setPriceBook(builtInPriceBook());
    EXPECT_EQ(cellListing(h.estimate), cellListing(original.estimate));
    EXPECT_EQ(stageTotalsText(h.estimate.sheet(), "https://w.example"), stageTotalsText(original.estimate.sheet(), "https://w.example"));
}

// Replaces each occurrence from left to right. The search resumes behind the inserted text,
// because a replacement may contain what it replaces: "Powered By" becomes a prices line followed
// by "Powered By", which would otherwise be found again without end. For the same reason from must
// not be empty.
std::string replaceAll(std::string s, const std::string &from, const std::string &to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

TEST(PricedEstimate, TextsUseTheSymbolAndNameTheBook)
{
    const House h = sampleHouse();
    const Worksheet &ws = h.estimate.sheet();
    struct Case {
        const char *name;
        std::string symbol, bookName, date, line;
    };
    // An empty date drops the comma along with it. The symbols cover a letter, a multi-byte
    // character and one with a full stop.
    const Case cases[] = {
        {"Dated", "R", "Coastal suppliers", "2026-12-01", "Prices: Coastal suppliers, 2026-12-01"},
        {"Undated", "€", "Own prices", "", "Prices: Own prices"},
        {"SymbolWithBlank", "Fr.", "Zürich", "2025-01-31", "Prices: Zürich, 2025-01-31"},
    };
    for (const Case &c : cases) {
        PriceBook book;
        book.symbol = c.symbol;
        book.name = c.bookName;
        book.date = c.date;
        EXPECT_EQ(pricesLine(book), c.line) << c.name;
        // Same prices, so the texts differ from the built-in ones only in symbol and footer.
        const std::string costs = replaceAll(stageTotalsText(ws, "https://w.example"), "$ ", c.symbol + " ");
        // The prices line goes in front of the footer, with a blank line between them here; the
        // bill below separates them by a single line end.
        EXPECT_EQ(stageTotalsText(ws, "https://w.example", book),
                  replaceAll(costs, "Powered By", c.line + "\n\nPowered By")) << c.name;
        for (int second : {0, 30}) {
            const std::string bill = replaceAll(billText(ws, second, "https://w.example"), "$ ", c.symbol + " ");
            EXPECT_EQ(billText(ws, second, "https://w.example", book), replaceAll(bill, "Powered By", c.line + "\nPowered By"))
                << c.name << " " << second;
        }
    }
    // The built-in book has no prices line, so texts made with it carry the plain footer.
    EXPECT_EQ(pricesLine(builtInPriceBook()), "");
}

}  // namespace
