/*
 * Holds the texts made from an estimate's worksheet to their exact wording, along with the small
 * functions that pick a host name and a bill's rows. Most cases fill a House by room edits or
 * write cells straight into its sheet, ask for a text, and compare it whole or line by line. The
 * sheet is the state they share with the code under test: texts are built from the cells as they
 * stand at the call, so a cell must be set before the text is asked for. The bill also depends on
 * a second of the minute, which is passed in, so no case depends on the clock.
 */
#include "contact.h"
#include "estimate_fixture.h"
#include "numtext.h"
#include "reports.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

using namespace korvane;
using korvane::testing_support::House;

namespace {

constexpr std::string_view kWeb = "https://www.korvane.example";

// Splits at each line feed and keeps empty lines: "a\n\nb" gives three lines, a text ending in a
// line feed gives a last empty one, and an empty text gives one empty line. Line counts in the
// cases below rely on this.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto nl = text.find('\n', start);
        // Without a further line feed the length is npos, which takes the rest of the text.
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos)
            return lines;
        start = nl + 1;
    }
}

// Scheme, user part, port, path, query and fragment all go, and the letter case stays. An address
// without a scheme works as well, and the colons inside the brackets of an IPv6 host are not taken
// for the start of a port.
TEST(HostOfAddress, KeepsTheHostAlone)
{
    EXPECT_EQ(hostOfAddress("https://www.korvane.example"), "www.korvane.example");
    EXPECT_EQ(hostOfAddress("https://x.example:8443/p?q=1"), "x.example");
    EXPECT_EQ(hostOfAddress("http://user:pw@Mixed.Example/#frag"), "Mixed.Example");
    EXPECT_EQ(hostOfAddress("www.korvane.example/app.php"), "www.korvane.example");
    EXPECT_EQ(hostOfAddress("http://[::1]:8080/app.php"), "[::1]");
}

// A second of the minute and the number of the selection it must lead to.
struct SecondCase {
    int second;
    int selection;
};

TEST(BillSelection, ByTheSecondOfTheMinute)
{
    // The values are the two ends of each span, so a limit shifted by one second fails. Selection
    // 3 serves seconds 0 to 4, 25 to 34 and 55 to 59; the other four have one span of ten seconds
    // each.
    for (const auto c : {SecondCase{0, 3}, {4, 3}, {5, 1}, {14, 1}, {15, 2}, {24, 2}, {25, 3}, {34, 3}, {35, 4},
                         {44, 4}, {45, 5}, {54, 5}, {55, 3}, {59, 3}})
        EXPECT_EQ(billSelectionForSecond(c.second), c.selection) << "second " << c.second;
    // Indexed by selection number less one, as selections count from 1.
    const std::size_t sizes[] = {46, 42, 43, 40, 41};
    std::set<int> named;
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(billSelection(s).size(), sizes[s - 1]) << "selection " << s;
        named.insert(billSelection(s).begin(), billSelection(s).end());
    }
    // The sizes add up to 212 but the set keeps each row once, so the selections repeat rows,
    // among themselves or within one.
    EXPECT_EQ(named.size(), 124u);
}

// A house without rooms has no quantity above 0, so no block stands between the heading and the
// footer.
TEST(BillText, WithoutQuantitiesHasFiveLines)
{
    House house;
    const auto lines = linesOf(billText(house.estimate.sheet(), 30, kWeb));
    EXPECT_EQ(lines, (std::vector<std::string>{"BILL OF QUANTITIES", std::string(19, '-'), "",
                                               "Powered By : Korvane Architectural", "www.korvane.example"}));
}

TEST(BillText, BlocksFollowTheSelection)
{
    House house;
    house.room(20, "4", "3.5").room(29, "3.6", "3");
    const Worksheet &ws = house.estimate.sheet();
    // One second from each span leads to selections 3, 1, 2, 4 and 5 in that order, so each
    // selection is built once.
    for (int second : {2, 10, 20, 40, 50}) {
        const std::string text = billText(ws, second, kWeb);
        std::string expected = "BILL OF QUANTITIES\n-------------------\n";
        for (int row : billSelection(billSelectionForSecond(second))) {
            // Negated instead of written as <= 0 so that NaN is skipped too, since any comparison
            // with NaN is false.
            if (!(ws(Col::T, row) > 0))
                continue;
            // The quantity is rounded for display, but the total comes from the V cell and not
            // from the rounded quantity times a price. A block ends in hyphens without a line
            // feed; the next block or the footer brings its own.
            expected += "\nQuantity: \t\t\t" + wholeNumberText(roundHalfUp(ws(Col::T, row))) + " "
                        + cellText(ws, Col::C, row) + "\n" + cellText(ws, Col::B, row) + "\nTotal:\t\t\t\t"
                        + moneyText(ws(Col::V, row)) + "\n\n" + std::string(25, '-');
        }
        expected += "\nPowered By : Korvane Architectural\nwww.korvane.example";
        EXPECT_EQ(text, expected) << "second " << second;
    }
    // Selection 1 starts with the bricks and names them again further on: two identical blocks.
    const std::string bricks = "\nQuantity: \t\t\t3174 No\nCommon bricks\n";
    // Second 10 falls in the span of selection 1.
    const std::string text = billText(ws, 10, kWeb);
    const auto first = text.find("\nCommon bricks\n");
    ASSERT_NE(first, std::string::npos);
    // The search starts one character behind the first match, so it has to find a second block.
    EXPECT_NE(text.find("\nCommon bricks\n", first + 1), std::string::npos);
}

TEST(BillText, QuantitiesRoundHalfUpAndSmallOnesStay)
{
    House house;
    // Selection 3 holds row 50 (termite poison, unrounded D6 / 2) and row 155 (D36 / 2).
    house.estimate.sheet().set(Col::T, 50, 0.3);
    // 2.5 is a tie and goes up to 3. This row has no unit, so the line expected below ends in the
    // blank that follows the number.
    house.estimate.sheet().set(Col::T, 155, 2.5);
    house.estimate.sheet().set(Col::T, 42, 7.49);
    const std::string text = billText(house.estimate.sheet(), 0, kWeb);
    // The row is chosen by its unrounded quantity: 0.3 is above 0, so the block stays although it
    // shows 0.
    EXPECT_NE(text.find("Quantity: \t\t\t0 Litres\nTermite poison\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Quantity: \t\t\t3 \n110mm pvc pipie\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Quantity: \t\t\t7 M3\nPit sand\n"), std::string::npos) << text;
    // NaN is not above 0, so the whole block goes instead of showing NaN as a quantity.
    house.estimate.sheet().set(Col::T, 50, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(billText(house.estimate.sheet(), 0, kWeb).find("Termite poison"), std::string::npos);
}

TEST(StageTotalsText, SeventyNineLines)
{
    House house;
    const auto lines = linesOf(stageTotalsText(house.estimate.sheet(), kWeb));
    // Stops the test here on a wrong count, as the fixed indexes below would run past the end of a
    // shorter list.
    ASSERT_EQ(lines.size(), 79u);
    const std::string hyphens(32, '-');
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "SLAB Stage");
    EXPECT_EQ(lines[2], hyphens);
    EXPECT_EQ(lines[3], "Stage Subtotal: \t$ 0.00");
    EXPECT_EQ(lines[4], "Stage Labour:   \t\t$ 0.00");
    EXPECT_EQ(lines[5], "Stage TOTAL:    \t\t$ 0.00");
    EXPECT_EQ(lines[6], hyphens);
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "WINDOW Stage");
    EXPECT_EQ(lines[25], "FLOORS");
    EXPECT_EQ(lines[57], "ELECTRICALS");
    EXPECT_EQ(lines[65], "ALL STAGE TOTALS");
    EXPECT_EQ(lines[66], hyphens);
    EXPECT_EQ(lines[67], "Stage TOTAL:       \t\t$ 0.00");
    EXPECT_EQ(lines[68], "Labour Total:     \t\t$ 0.00");
    EXPECT_EQ(lines[69], hyphens);
    EXPECT_EQ(lines[70], "");
    EXPECT_EQ(lines[71], "GRAND TOTAL:     \t$ 0.00");
    EXPECT_EQ(lines[72], hyphens);
    EXPECT_EQ(lines[73], "");
    EXPECT_EQ(lines[74], "");
    EXPECT_EQ(lines[75], "");
    EXPECT_EQ(lines[76], "Powered By : Korvane Architectural");
    EXPECT_EQ(lines[77], "");
    EXPECT_EQ(lines[78], "www.korvane.example");
}

TEST(StageTotalsText, CarriesEachStagesFigures)
{
    House house;
    house.room(20, "4", "3.5");
    const auto lines = linesOf(stageTotalsText(house.estimate.sheet(), kWeb));
    EXPECT_EQ(lines[3], "Stage Subtotal: \t$ 618.49");
    EXPECT_EQ(lines[51], "Stage Subtotal: \t" + moneyText(house(Col::Q, 213)));
    EXPECT_EQ(lines[67], "Stage TOTAL:       \t\t$ 2845.82");
    EXPECT_EQ(lines[71], "GRAND TOTAL:     \t" + moneyText(house(Col::V, 217)));
}

TEST(EnquiryMessage, OneBlockPerIncludedRoom)
{
    House house;
    // No ticked room gives an empty message, not a heading without rooms.
    EXPECT_EQ(enquiryMessage(house.estimate.sheet()), "");
    // The lounge is entered first but must come second, since blocks follow the worksheet's rows.
    // Row 33 has sizes, but its box is cleared, so it gets no block.
    house.room(27, "4", "3.5").room(20, "5.25", "4").room(33, "2", "1").untick(33);
    EXPECT_EQ(enquiryMessage(house.estimate.sheet()),
              "<b>MAIN BEDROOM</b>&nbsp;&nbsp;&nbsp;&nbsp;L : 5.25m   &nbsp;&nbsp; x &nbsp;&nbsp;W: 4m   <hr>"
              "<b>MAIN  LOUNGE</b>&nbsp;&nbsp;&nbsp;&nbsp;L : 4m   &nbsp;&nbsp; x &nbsp;&nbsp;W: 3.5m   <hr>");
    // 1e400 is beyond the range of a double.
    house.room(29, "1e400", "3");
    EXPECT_NE(enquiryMessage(house.estimate.sheet()).find("<b>KITCHEN</b>&nbsp;&nbsp;&nbsp;&nbsp;L : NaNm   "),
              std::string::npos)
        << "an infinity reads back from the schedule's text as no number";
    // A decimal comma does not make a number and the length shows as 0, unlike the infinity above.
    // The tiny width keeps its exponent here, which a saved file never does.
    house.room(20, "4,5", "1e-7");
    EXPECT_NE(enquiryMessage(house.estimate.sheet()).find("L : 0m   &nbsp;&nbsp; x &nbsp;&nbsp;W: 1e-7m"),
              std::string::npos);
}

TEST(Recommendation, FourLines)
{
    const auto lines = linesOf(recommendationText("https://store.example/app"));
    ASSERT_EQ(lines.size(), 4u);
    // The host stands inside the sentence, and the line ends in a blank after the colon; the full
    // address has a line of its own further down.
    EXPECT_EQ(lines[0], "Now you can specify the design of your own house within your budget as the very first step in "
                        "building your dream house. You can download the app via store.example: ");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "https://store.example/app");
    EXPECT_EQ(lines[3], "Powered by Korvane Architectural");
}

}  // namespace
