// Two houses side by side: B is A with one room added, one resized and one removed.
#include "compare.h"
#include "estimate_fixture.h"
#include "export.h"
#include "numtext.h"
#include "reports.h"
#include "roomform.h"
#include "savetext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace korvane;
using korvane::testing_support::House;

namespace {

// These are worksheet rows, not positions: subtracting kFirstRoomRow turns one into an index into
// Comparison::rooms. Their numeric order (29, 33, 35) is also the order in which the CSV test
// expects the differing rooms.
constexpr int kMainBedroom = 20, kKitchen = 29, kVeranda = 33, kDoubleGarage = 35, kDining = 32;

House houseA()
{
    House h;
    h.room(kMainBedroom, "4", "3.5").room(kKitchen, "3.6", "3").room(kVeranda, "6", "2.5").room(kDining, "4", "4");
    return h;
}

// Garage added, kitchen resized, veranda removed.
House houseB()
{
    // The copy already holds A's committed rooms, so only the three changes are committed here.
    // Entering the kitchen again overwrites its row, while untick clears only the tick and leaves
    // 6 and 2.5 in the veranda's row.
    House h = houseA();
    h.room(kDoubleGarage, "6", "6").room(kKitchen, "4.2", "3.3").untick(kVeranda);
    return h;
}

// Splits the CSV by hand: each line must end in a carriage return before its newline, and every
// comma ends a field. No quoting is undone, so a field that holds a comma would come out as two.
std::vector<std::vector<std::string>> csvRecords(const std::string &csv)
{
    std::vector<std::vector<std::string>> records;
    std::istringstream in(csv);
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_EQ(line.back(), '\r') << line;
        line.pop_back();
        std::vector<std::string> fields;
        std::string field;
        std::istringstream fs(line);
        // An empty field between two commas is kept, as the VERANDA record needs, but one at the
        // very end of a line is dropped and leaves the record a field short.
        while (std::getline(fs, field, ','))
            fields.push_back(field);
        records.push_back(fields);
    }
    return records;
}

// The eight stage totals and the grand total as the stage costs text shows them, "$ " dropped.
std::vector<std::string> shownTotals(const House &h)
{
    std::vector<std::string> totals;
    std::istringstream in(stageTotalsText(h.estimate.sheet(), "https://x.example"));
    std::string line;
    // Lines are kept in the order of the text, so entries 0 to 7 are the stages and entry 8 is the
    // grand total. All that follows "$ " counts as the amount.
    while (std::getline(in, line))
        if (line.rfind("Stage TOTAL:    \t", 0) == 0 || line.rfind("GRAND TOTAL:", 0) == 0)
            totals.push_back(line.substr(line.find("$ ") + 2));
    EXPECT_EQ(totals.size(), 9u);
    return totals;
}

// Gives whole cents as an integer, so that differences compare exactly. The amount needs a point
// and two decimals: "3.5" would give 305. The sign is read from the text because "-0" parses to
// plain 0: "-0.05" gives 0 * 100 - 5 = -5.
long long centsOf(const std::string &amount)
{
    const auto dot = amount.find('.');
    const long long whole = std::stoll(amount.substr(0, dot));
    const long long part = std::stoll(amount.substr(dot + 1));
    return amount.front() == '-' ? whole * 100 - part : whole * 100 + part;
}

}  // namespace

TEST(Compare, RoomsAddedResizedAndRemovedAreMarked)
{
    // Both houses are temporaries that end with this statement, so nothing read from c below may
    // depend on their sheets still existing.
    const Comparison c = compare(houseA().estimate.sheet(), houseB().estimate.sheet());
    struct Want { int row; bool inA, inB, differs; };
    // Row 18 is ticked in neither house and must not count as a difference.
    for (const Want w : {Want{kMainBedroom, true, true, false}, Want{kKitchen, true, true, true},
                         Want{kVeranda, true, false, true}, Want{kDoubleGarage, false, true, true},
                         Want{kDining, true, true, false}, Want{18, false, false, false}}) {
        const RoomComparison &r = c.rooms[std::size_t(w.row - kFirstRoomRow)];
        EXPECT_EQ(r.row, w.row);
        EXPECT_EQ(r.a.ticked, w.inA) << r.name;
        EXPECT_EQ(r.b.ticked, w.inB) << r.name;
        EXPECT_EQ(r.differs(), w.differs) << r.name;
    }
    // The table above samples six rows; counting over all rooms shows that no other row is marked.
    int differing = 0;
    for (const RoomComparison &r : c.rooms)
        differing += r.differs();
    EXPECT_EQ(differing, 3);
    const RoomComparison &kitchen = c.rooms[kKitchen - kFirstRoomRow];
    EXPECT_EQ(kitchen.a.length, 3.6);
    EXPECT_EQ(kitchen.b.width, 3.3);
    // The counts agree although three rooms differ: B gains the garage and loses the veranda, 4 +
    // 1 - 1 = 4.
    EXPECT_EQ(c.roomCountA(), 4);
    EXPECT_EQ(c.roomCountB(), 4);

    const std::string text = comparisonText(c, "a.txt", "b.txt");
    for (const char *mark : {"VERANDA", "only in A", "DOUBLE GARAGE", "only in B", "KITCHEN", "resized", "3.6 x 3", "4.2 x 3.3"})
        EXPECT_NE(text.find(mark), std::string::npos) << mark << "\n" << text;
}

TEST(Compare, FiguresAreEachSidesOwnAndDifferencesAreBMinusA)
{
    const House a = houseA(), b = houseB();
    const Comparison c = compare(a.estimate.sheet(), b.estimate.sheet());
    // Entries 0 to 7 are the stages, in the order of c.stages, and entry 8 is the grand total.
    const auto fa = stageFigures(a.estimate.sheet()), fb = stageFigures(b.estimate.sheet());
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(c.stages[i].total.a, fa[i].total) << c.stages[i].name;
        EXPECT_EQ(c.stages[i].total.b, fb[i].total) << c.stages[i].name;
        EXPECT_EQ(c.stages[i].total.difference(), fb[i].total - fa[i].total) << c.stages[i].name;
        // percent() has no value when A's side is 0, so the dereference below relies on this total
        // being non-zero.
        EXPECT_NE(fa[i].total, 0) << c.stages[i].name;
        EXPECT_DOUBLE_EQ(*c.stages[i].total.percent(), (fb[i].total - fa[i].total) / fa[i].total * 100) << c.stages[i].name;
    }
    EXPECT_EQ(c.grandTotal.a, fa[8].total);
    EXPECT_EQ(c.grandTotal.b, fb[8].total);
    EXPECT_EQ(grandTotalText(c.grandTotal.a), *a.estimate.valx());
    EXPECT_EQ(grandTotalText(c.grandTotal.b), *b.estimate.valx());
    EXPECT_EQ(c.floorArea().label, "FLOOR AREA");
    EXPECT_EQ(c.floorArea().value.a, a(Col::D, 6));
    EXPECT_EQ(c.floorArea().value.b, b(Col::D, 6));
    EXPECT_NE(c.floorArea().value.difference(), 0);

    // Items: every one whose cost moved, largest move first; the rest cost the same in both.
    ASSERT_GE(c.items.size(), 10u);
    // Indexed by worksheet row, not by item, so the size includes the unused entries before
    // kFirstItemRow.
    std::vector<bool> listed(kItemCount + kFirstItemRow, false);
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        const ItemComparison &it = c.items[i];
        listed[std::size_t(it.row)] = true;
        EXPECT_EQ(it.cost.a, a(Col::V, it.row)) << it.name;
        EXPECT_EQ(it.cost.b, b(Col::V, it.row)) << it.name;
        EXPECT_EQ(it.quantity.a, a(Col::T, it.row)) << it.name;
        // The order goes by the size of the move without its sign: a saving of 50 comes before a
        // rise of 20. Equal neighbours pass.
        if (i > 0)
            EXPECT_GE(std::fabs(c.items[i - 1].cost.difference()), std::fabs(it.cost.difference())) << it.name;
    }
    // Catches an item that moved but was left out: the costs of an unlisted row may differ by half
    // a cent at most.
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
        if (!listed[std::size_t(row)])
            EXPECT_NEAR(a(Col::V, row), b(Col::V, row), 0.005) << row;
}

TEST(Compare, SwappingTheHousesNegatesEveryDifference)
{
    const House a = houseA(), b = houseB();
    const Comparison ab = compare(a.estimate.sheet(), b.estimate.sheet());
    const Comparison ba = compare(b.estimate.sheet(), a.estimate.sheet());
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(ab.stages[i].total.difference(), -ba.stages[i].total.difference());
    ASSERT_EQ(ab.items.size(), ba.items.size());
    // Because the order ignores the sign of a move, the same item leads whichever house comes
    // first.
    EXPECT_EQ(ab.items.front().row, ba.items.front().row);
    EXPECT_EQ(ab.items.front().cost.difference(), -ba.items.front().cost.difference());
}

TEST(Compare, AHouseAgainstItselfShowsZeroEverywhere)
{
    const House a = houseA();
    const Comparison c = compare(a.estimate.sheet(), a.estimate.sheet());
    for (const RoomComparison &r : c.rooms)
        EXPECT_FALSE(r.differs()) << r.name;
    for (const StageComparison &s : c.stages) {
        EXPECT_EQ(s.total.difference(), 0) << s.name;
        // The result is 0 and not none, because house A's stage totals are not 0.
        EXPECT_EQ(*s.total.percent(), 0) << s.name;
    }
    for (const DimensionComparison &d : c.dimensions)
        EXPECT_EQ(d.value.difference(), 0) << d.label;
    EXPECT_TRUE(c.items.empty());

    const auto records = csvRecords(comparisonCsv(c));
    // Only the header, the eight stages and the grand total remain, since no room or item differs.
    ASSERT_EQ(records.size(), 1u + 8 + 1);
    for (std::size_t i = 1; i < records.size(); ++i) {
        ASSERT_EQ(records[i].size(), 4u) << i;
        EXPECT_EQ(records[i][1], records[i][2]) << records[i][0];
        EXPECT_EQ(records[i][3], "0.00") << records[i][0];
    }
    const std::string text = comparisonText(c, "x", "x");
    EXPECT_EQ(text.find("only in"), std::string::npos);
    EXPECT_EQ(text.find("resized"), std::string::npos);
    EXPECT_NE(text.find("+0.0 %"), std::string::npos) << text;
}

TEST(Compare, CsvHoldsStagesGrandTotalThenRoomsAndItemsThatDiffer)
{
    const House a = houseA(), b = houseB();
    const Comparison c = compare(a.estimate.sheet(), b.estimate.sheet());
    const auto records = csvRecords(comparisonCsv(c));
    ASSERT_EQ(records.size(), 1 + 8 + 1 + 3 + c.items.size());
    EXPECT_EQ(records[0], (std::vector<std::string>{"what", "A", "B", "difference"}));
    const char *stages[] = {"SLAB", "WINDOW", "WALL PLATE", "FLOORS", "PLASTERING", "ROOFING", "PLUMBING", "ELECTRICALS"};
    // Each side as its own stage costs text shows it, and the difference exactly B minus A of those.
    const auto shownA = shownTotals(a), shownB = shownTotals(b);
    for (std::size_t i = 0; i < 9; ++i) {
        const auto &r = records[1 + i];
        ASSERT_EQ(r.size(), 4u) << i;
        EXPECT_EQ(r[0], i < 8 ? stages[i] : "Grand total");
        EXPECT_EQ(r[1], shownA[i]) << r[0];
        EXPECT_EQ(r[2], shownB[i]) << r[0];
        // The difference must come from the rounded amounts, not the raw ones. With 1.004 against
        // 1.006 the sides show 1.00 and 1.01, so the difference must be 0.01, although the raw one
        // would round to 0.00.
        EXPECT_EQ(centsOf(r[3]), centsOf(shownB[i]) - centsOf(shownA[i])) << r[0];
    }
    EXPECT_EQ("$" + records[9][1], *a.estimate.valx());
    EXPECT_EQ("$" + records[9][2], *b.estimate.valx());
    // Rooms in worksheet order: the kitchen resized, the veranda gone, the garage new.
    EXPECT_EQ(records[10], (std::vector<std::string>{"KITCHEN", "3.6 x 3", "4.2 x 3.3", "3.06"}));
    // The last field is floor area, B minus A, with a missing side counted as 0: the kitchen gives
    // 4.2 * 3.3 - 3.6 * 3 = 3.06, the veranda 0 - 6 * 2.5 = -15.
    EXPECT_EQ(records[11], (std::vector<std::string>{"VERANDA", "6 x 2.5", "", "-15"}));
    EXPECT_EQ(records[12], (std::vector<std::string>{"DOUBLE GARAGE", "", "6 x 6", "36"}));
    // Items follow the last room in the order of c.items, so the largest move comes first.
    EXPECT_EQ(records[13][0], std::string(c.items.front().name));
    EXPECT_EQ(centsOf(records[13][3]), centsOf(records[13][2]) - centsOf(records[13][1]));
}

TEST(Compare, PerCentIsNoneWhereAHasNothing)
{
    // The change is measured against A: (250 - 200) / 200 * 100 = 25. With A at 0 there is nothing
    // to divide by, so the result is none even when B is 0 too.
    struct Case { const char *name; double a, b; std::optional<double> percent; };
    for (const Case k : {Case{"Up", 200, 250, 25.0}, Case{"Down", 200, 150, -25.0}, Case{"Same", 80, 80, 0.0},
                         Case{"FromNothing", 0, 40, std::nullopt}, Case{"BothNothing", 0, 0, std::nullopt}})
        EXPECT_EQ((Pair{k.a, k.b}.percent()), k.percent) << k.name;
}

// The per cent and the money differences as the C library's printf writes them ("%+.1f %%",
// "%lld.%02lld" of the cents the reports show), over amounts of every size, ties and signs.
TEST(Compare, PerCentAndMoneyTextsAsPrintfWritesThem)
{
    // The fixed seed gives the same amounts on every run. The shift drops the low bits, which
    // repeat in short cycles in a generator of this kind.
    std::uint64_t seed = 99;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    // Reads back the text that is shown, so the expected difference is one of displayed cents.
    // Rounding is needed because the product can fall just short of a whole number: 1.15 * 100
    // gives 114.99999999999999.
    const auto cents = [](double amount) {
        return std::llround(std::strtod(fixed2Text(amount).c_str(), nullptr) * 100);
    };
    for (int k = 0; k < 50000; ++k) {
        const double scale = std::pow(10.0, double(next() % 12) - 2);
        // Multiples of an eighth yield exact ties, such as 0.125 at scale 1. Every third B is
        // shifted down by 6000 before scaling, which makes many of them negative; A never is.
        const Pair p{double(next() % 100000) / 8 * scale, (double(next() % 100000) / 8 - (k % 3 == 0 ? 6000 : 0)) * scale};
        char buf[128];
        if (const auto pc = p.percent()) {
            // Without the cut-off, printf would write -0.04 as "-0.0 %"; a change that rounds to
            // zero is expected as "+0.0 %".
            std::snprintf(buf, sizeof buf, "%+.1f %%", std::fabs(*pc) < 0.05 ? 0.0 : *pc);
            ASSERT_EQ(percentText(p), buf) << p.a << " " << p.b;
        }
        // Up to 2 to the power 53 a double holds every whole number of cents exactly; beyond that
        // the cents could not be compared.
        if (std::fabs(p.a) * 100 < 0x1p53 && std::fabs(p.b) * 100 < 0x1p53) {
            // The sign is kept apart from the digits, because -5 cents splits into 0 and 5 and
            // would otherwise lose its minus: the text is "-$ 0.05".
            const long long d = cents(p.b) - cents(p.a), whole = std::llabs(d) / 100, part = std::llabs(d) % 100;
            std::snprintf(buf, sizeof buf, "%s$ %lld.%02lld", d < 0 ? "-" : d > 0 ? "+" : "", whole, part);
            ASSERT_EQ(signedMoney(p), buf) << p.a << " " << p.b;
        }
    }
}

// A load recalculates in one pass; it must end where committing every row in turn ends, and
// leave the rows as the file gave them.
TEST(EstimateOfSave, OnePassEqualsCommittingEveryRow)
{
    struct Case { const char *name; std::string text; };
    std::string zeros;
    for (int k = 0; k < 18; ++k)
        zeros += k ? "-0-0-false" : "0-0-false";
    // The offset holds only while the groups before it still have their original length.
    // UntickedWithSizes therefore changes group 2 first and group 0 afterwards.
    const auto with = [&zeros](std::size_t group, const std::string &fields) {
        std::string t = zeros;
        const std::size_t at = group * 10;  // every "0-0-false-" is ten characters
        return t.replace(at, 9, fields);
    };
    // Each text must load without an error, including the one whose length is not a number and the
    // one that breaks off within its second group.
    const Case cases[] = {
        {"Empty", zeros},
        {"OneRoom", with(2, "4.5-3.6-true")},
        {"UntickedWithSizes", with(2, "4.5-3.6-true").replace(0, 9, "3-2-false")},
        {"NotANumber", with(11, "x-3-true")},
        {"Short", "4-3-true-5"},
    };
    for (const Case &c : cases) {
        const LoadResult loaded = readSaveText(c.text);
        ASSERT_TRUE(loaded) << c.name << ": " << loaded.error;
        RoomForm form;
        form.apply(loaded);
        // The copy is the reference for the rows and also the starting point for the second
        // estimate, so it must be taken before recalculate runs.
        const RoomForm before = form;
        Estimate once;
        once.init();
        form.recalculate(once);
        for (std::size_t k = 0; k < kRoomCount; ++k) {
            EXPECT_EQ(form.row(k).lengthText, before.row(k).lengthText) << c.name << " row " << k;
            // NaN never equals itself, so both sides map it to -1, a length that none of the cases
            // contains.
            EXPECT_EQ(std::isnan(form.row(k).length) ? -1 : form.row(k).length,
                      std::isnan(before.row(k).length) ? -1 : before.row(k).length) << c.name << " row " << k;
        }

        Estimate each;
        each.init();
        RoomForm committed = before;
        for (std::size_t k = 0; k < kRoomCount; ++k) {
            // The row is copied first, so the texts handed to edit are not the ones held by the
            // form it changes.
            const RoomRow row = committed.row(k);
            committed.edit(each, k, row.ticked, row.lengthText, row.widthText);
        }
        EXPECT_EQ(cellListing(once), cellListing(each)) << c.name;
        // The shortcut must also give the same cells as init followed by a commit of each row.
        EXPECT_EQ(cellListing(estimateOfSave(loaded)), cellListing(each)) << c.name;
    }
}
