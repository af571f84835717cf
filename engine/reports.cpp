/*
 * Builds the texts that leave the program from the worksheet: a bill of quantities, the stage
 * totals and an HTML room schedule. The cells are read as they stand and nothing is recalculated,
 * so the sheet must be up to date before a call. The bill turns a second of the minute into one of
 * five fixed row lists and writes a block for each listed row that has a quantity. Bill and stage
 * totals end in the same footer, which names a price book other than the built-in one.
 */
#include "reports.h"

#include "cellref.h"
#include "numtext.h"
#include "takeoff.h"

#include <cmath>

namespace korvane {

namespace {

using enum Col;

// The order of the numbers is the order of the blocks on the bill. A row listed twice, as 39 is
// here, gets two blocks.
constexpr int kSelection1[] = {39,  84,  68,  53,  46,  109, 111, 69,  123, 81,  121, 149, 108, 51,  39,  140,
                               131, 135, 98,  99,  148, 105, 71,  96,  183, 174, 181, 191, 179, 203, 206, 171,
                               164, 154, 173, 201, 189, 157, 192, 190, 196, 175, 198, 193, 212, 187};
constexpr int kSelection2[] = {39,  101, 146, 91,  39,  70,  87,  117, 76,  90,  125, 145, 74,  47,
                               105, 142, 53,  149, 135, 108, 99,  158, 195, 172, 210, 182, 198, 150,
                               153, 156, 187, 188, 211, 196, 161, 197, 177, 199, 183, 192, 209, 174};
constexpr int kSelection3[] = {94,  128, 77,  49,  126, 118, 115, 142, 135, 102, 134, 130, 145, 103, 50,
                               120, 147, 46,  109, 63,  42,  121, 202, 199, 193, 167, 171, 166, 198, 187,
                               209, 196, 181, 182, 201, 186, 175, 165, 155, 179, 191, 162, 208};
constexpr int kSelection4[] = {70,  42,  83,  68,  121, 146, 56,  81,  91,  78,  64,  45,  89,  124,
                               108, 55,  75,  142, 98,  105, 51,  154, 193, 190, 195, 162, 161, 164,
                               211, 163, 200, 209, 199, 170, 168, 156, 189, 204, 186, 179};
constexpr int kSelection5[] = {140, 102, 131, 127, 61,  130, 45,  109, 68,  58,  71,  51,  143, 103,
                               52,  96,  110, 77,  40,  144, 89,  44,  187, 172, 190, 166, 160, 193,
                               201, 194, 154, 176, 152, 188, 183, 209, 192, 198, 181, 158, 196};
// Pins the length of each list, so a row dropped or added by accident stops the build. A changed
// or swapped row number still passes.
static_assert(std::size(kSelection1) == 46 && std::size(kSelection2) == 42 && std::size(kSelection3) == 43
              && std::size(kSelection4) == 40 && std::size(kSelection5) == 41);

// The parentheses matter: braces would pick the initializer list constructor and give two
// characters instead of 19 hyphens.
const std::string kHyphens19(19, '-');
const std::string kHyphens25(25, '-');
const std::string kHyphens32(32, '-');

}  // namespace

std::string hostOfAddress(std::string_view address)
{
    std::string_view s = address;
    if (const auto scheme = s.find("://"); scheme != std::string_view::npos)
        s.remove_prefix(scheme + 3);
    else if (s.substr(0, 2) == "//")
        s.remove_prefix(2);
    // Path, query and fragment go before the search for @, so an @ inside them is not taken for
    // the end of the user part.
    s = s.substr(0, s.find_first_of("/?#"));
    // The user part goes before the search for a port, because a colon may also part a user from a
    // password.
    if (const auto at = s.rfind('@'); at != std::string_view::npos)
        s.remove_prefix(at + 1);
    if (!s.empty() && s.front() == '[') {
        // A bracketed IPv6 literal keeps its brackets; only a port after them goes.
        const auto close = s.find(']');
        // Without a closing bracket the text is kept as it is, since its colons cannot be told
        // from a port's.
        if (close != std::string_view::npos)
            s = s.substr(0, close + 1);
    } else if (const auto colon = s.find(':'); colon != std::string_view::npos) {
        s = s.substr(0, colon);
    }
    return std::string(s);
}

// Seconds 5 to 14 give 1, 15 to 24 give 2, 25 to 34 give 3, 35 to 44 give 4 and 45 to 54 give 5.
// Selection 3 also takes 0 to 4 and 55 to 59, so it covers 20 of the 60 seconds.
int billSelectionForSecond(int second)
{
    // The second over ten, to the nearest whole number with halves up; 0 and 6 both pick 3.
    const int tenth = (second + 5) / 10;
    return (tenth >= 1 && tenth <= 5) ? tenth : 3;
}

// The spans view arrays that live as long as the program, so a caller may keep them. A number
// outside 1 to 5 gets selection 3.
std::span<const int> billSelection(int selection)
{
    switch (selection) {
    case 1: return kSelection1;
    case 2: return kSelection2;
    case 4: return kSelection4;
    case 5: return kSelection5;
    default: return kSelection3;
    }
}

std::string cellText(const Worksheet &ws, Col c, int row)
{
    const Cell &cell = ws.at(c, row);
    return cell.isText() ? std::string(cell.text()) : numberText(cell.number());
}

std::string pricesLine(const PriceBook &book)
{
    if (book.isBuiltIn())
        return {};
    return "Prices: " + book.name + (book.date.empty() ? "" : ", " + book.date);
}

namespace {

// How both texts end: the price book's line where it is not the built-in one, the maker's credit
// and the host of its web address, each after `gap` (the bill spaces them by one line end, the
// stage totals by two).
std::string reportFooter(const PriceBook &book, std::string_view webAddress, std::string_view gap)
{
    std::string text;
    if (const std::string line = pricesLine(book); !line.empty())
        (text += line) += gap;
    (text += kPoweredBy) += gap;
    text += hostOfAddress(webAddress);
    return text;
}

}  // namespace

std::string billText(const Worksheet &ws, int secondOfMinute, std::string_view webAddress, const PriceBook &book)
{
    std::string text = "BILL OF QUANTITIES\n" + kHyphens19 + "\n";
    for (int row : billSelection(billSelectionForSecond(secondOfMinute))) {
        const double quantity = ws(T, row);
        // Written as a negation so that a quantity that is not a number is skipped along with zero
        // and negative ones.
        if (!(quantity > 0))
            continue;
        text += "\nQuantity: \t\t\t";
        text += wholeNumberText(roundHalfUp(quantity));
        text += ' ';
        text += cellText(ws, C, row);
        text += '\n';
        text += cellText(ws, B, row);
        text += "\nTotal:\t\t\t\t";
        // The amount is the sheet's own, not the rounded quantity times a price, so the figures of
        // a block need not multiply out.
        text += moneyText(ws(V, row), book.symbol);
        text += "\n\n";
        text += kHyphens25;
    }
    // Ends the last block's line of hyphens, which the loop leaves open because each block begins
    // with its own newline.
    text += '\n';
    return text + reportFooter(book, webAddress, "\n");
}

std::array<StageFigures, kAmountColumns.size()> stageFigures(const Worksheet &ws)
{
    std::array<StageFigures, kAmountColumns.size()> figures{};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Stage &stage = i < kStages.size() ? kStages[i] : kAllStages;
        const Col c = stage.cost;
        // Points at constants of the header, so the figures can be copied and kept without the
        // captions going stale.
        const StageCaptions *captions = i < kStages.size() ? &kStageCaptions : &kAllStagesCaptions;
        figures[i] = {stage.heading, ws(c, kSubtotalRow), ws(c, kLabourRow), ws(c, kTotalRow), captions};
    }
    return figures;
}

std::string stageTotalsText(const Worksheet &ws, std::string_view webAddress, const PriceBook &book)
{
    const auto figures = stageFigures(ws);
    const auto money = [&](double amount) { return moneyText(amount, book.symbol); };
    // The first line is empty: each stage's heading follows a newline of its own.
    std::string text;
    for (std::size_t i = 0; i < kStages.size(); ++i) {
        const StageFigures &f = figures[i];
        text += '\n';
        text += f.heading;
        text += '\n' + kHyphens32;
        const StageCaptions &caption = *f.captions;
        ((text += '\n') += caption[0]) += " \t" + money(f.subtotal);
        ((text += '\n') += caption[1]) += "   \t\t" + money(f.labour);
        ((text += '\n') += caption[2]) += "    \t\t" + money(f.total);
        text += '\n' + kHyphens32 + "\n\n";
    }
    const StageFigures &all = figures.back();
    text += '\n';
    text += all.heading;
    text += '\n' + kHyphens32;
    const StageCaptions &caption = *all.captions;
    ((text += '\n') += caption[0]) += "       \t\t" + money(all.subtotal);
    ((text += '\n') += caption[1]) += "     \t\t" + money(all.labour);
    // Here a rule comes before the last figure too, so the grand total stands between two rules of
    // its own.
    text += '\n' + kHyphens32 + '\n';
    ((text += '\n') += caption[2]) += "     \t" + money(all.total);
    text += '\n' + kHyphens32 + "\n\n";
    text += "\n\n";
    return text + reportFooter(book, webAddress, "\n\n");
}

namespace {

// A room size as the schedule carries it: written as text after rval, then read back with rval
// and written again; only an infinity, which reads back as no number, comes out changed (NaN).
std::string scheduleNumber(double size)
{
    // The inner text is a temporary that lives to the end of the whole expression, so the view of
    // it stays valid while the outer rval reads.
    return numberText(rval(std::string_view(numberText(rval(size)))));
}

}  // namespace

// With no room included the message is empty.
std::string enquiryMessage(const Worksheet &ws)
{
    std::string message;
    for (int row = kFirstRoomRow; row <= kLastRoomRow; ++row) {
        if (!(ws(C, row) > 0))
            continue;
        message += "<b>" + cellText(ws, B, row) + "</b>";
        // Column D holds the length and E the width, as writeRoom fills them.
        message += "&nbsp;&nbsp;&nbsp;&nbsp;L : " + scheduleNumber(ws(D, row)) + "m   ";
        message += "&nbsp;&nbsp; x &nbsp;&nbsp;W: " + scheduleNumber(ws(E, row)) + "m   ";
        message += "<hr>";
    }
    return message;
}

}  // namespace korvane
