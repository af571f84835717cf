/*
 * Sets two recalculated worksheets against each other and words the outcome as terminal text or
 * CSV. compare() copies the figures of both sheets into a Comparison, and the text functions read
 * only that, never the sheets. Money differences are taken between the rounded cents a reader
 * sees, while percentages and the ranking of items use the raw doubles. estimateOfSave turns a
 * loaded save into a recalculated estimate, whose sheet can then serve as one of the two sides.
 */
#include "compare.h"

#include "catalogue.h"
#include "export.h"
#include "numtext.h"
#include "roomform.h"
#include "takeoff.h"

#include <algorithm>
#include <cmath>

namespace korvane {

namespace {

using enum Col;

// Sums that should be equal differ by rounding noise; under half a cent is no difference, and
// it must not print as "-0.00".
double cleaned(double d) { return std::fabs(d) < 0.005 ? 0.0 : d; }

// Beyond 2^53 cents a double no longer holds every cent, and a count of cents would overflow
// soon after: such money is shown as no figure rather than as a wrapped-around number.
constexpr double kMostCents = 0x1p53;

// An amount in whole cents as the reports round it, so that a difference is exactly the
// difference of the two amounts shown beside it.
std::optional<long long> shownCents(double amount)
{
    // The limit lies near 90 trillion units of money. A product that overflows to infinity fails
    // the test as well, so llround below only gets values it can hold.
    if (!std::isfinite(amount) || !(std::fabs(amount) * 100 < kMostCents))
        return std::nullopt;
    // Rounding is left to fixed2Text and its text read back, so the cents cannot disagree with the
    // printed amount. llround then removes the noise of the multiplication: 1.15 * 100 comes out
    // just under 115.
    const std::string shown = fixed2Text(amount);
    double read = 0;
    readDecimal(shown.data(), shown.data() + shown.size(), read);
    return std::llround(read * 100);
}

// NaN and the infinities are written as the reports write them; a finite amount too large to be
// held to the cent is "—".
std::string noCents(double amount)
{
    return std::isfinite(amount) ? std::string("\u2014") : fixed2Text(amount);
}

std::string centsText(long long cents, bool plusSign)
{
    // The sign is written separately because integer division drops it for small amounts: -5 / 100
    // is 0, yet -5 cents must read "-0.05". Negating cannot overflow, as shownCents keeps each
    // amount below 2^53 and a difference stays below 2^54.
    const long long whole = (cents < 0 ? -cents : cents) / 100, part = (cents < 0 ? -cents : cents) % 100;
    std::string text = cents < 0 ? "-" : plusSign && cents > 0 ? "+" : "";
    text += std::to_string(whole);
    text += part < 10 ? ".0" : ".";
    text += std::to_string(part);
    return text;
}

std::string money(double amount)
{
    const auto c = shownCents(amount);
    return c ? centsText(*c, false) : noCents(amount);
}

// B minus A of the amounts as shown; NaN when either is no number.
std::string moneyDifference(const Pair &p, bool plusSign)
{
    const auto a = shownCents(p.a), b = shownCents(p.b);
    // Subtracting the rounded cents makes the row add up: 10.004 and 10.006 are shown as 10.00 and
    // 10.01, so the difference reads 0.01 although the doubles are only 0.002 apart.
    if (a && b)
        return centsText(*b - *a, plusSign);
    // Reached when at least one side has no cents. Two finite amounts, one of them too large, give
    // the dash; with an infinity or NaN involved, the plain subtraction carries it into the text.
    return std::isfinite(p.a) && std::isfinite(p.b) ? noCents(p.b - p.a) : fixed2Text(p.b - p.a);
}

}  // namespace

std::string signedMoney(const Pair &p, std::string_view symbol)
{
    std::string d = moneyDifference(p, true);
    if (d == "\u2014")
        return d;
    const std::string prefix = std::string(symbol) + " ";
    // The sign moves in front of the symbol: "-3.00" becomes "-$ 3.00".
    if (d.front() == '+' || d.front() == '-')
        return d.substr(0, 1) + prefix + d.substr(1);
    return prefix + d;
}

std::string shortNumber(double v)
{
    std::string s = fixed2Text(cleaned(v));
    // Zeros are dropped only behind a decimal point, so 12.50 gives "12.5" and 12.00 gives "12".
    // The point itself stops the loop, which keeps the zeros of a whole number such as 100.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

std::string signedNumber(double v)
{
    const std::string s = shortNumber(v);
    // The sign is decided from the finished text, not from v: a difference of 0.004 has already
    // become "0" and gets no plus.
    return (s != "0" && s.front() != '-' ? "+" : "") + s;
}

std::string percentText(const Pair &p)
{
    const auto pc = p.percent();
    // With A at 0 there is nothing to divide by: B at 0 as well gives "0 %", B at 500 gives "new".
    if (!pc)
        return p.b == 0 ? "0 %" : "new";
    // Anything that would round to 0.0 becomes a positive zero, so signbit finds no minus and
    // -0.04 prints as "+0.0 %".
    const double shown = std::fabs(*pc) < 0.05 ? 0.0 : *pc;
    char buf[kNumberTextMax];
    char *end = writeFixed(shown, 1, buf);
    std::string text = std::signbit(shown) ? "" : "+";
    text.append(buf, end);
    text += " %";
    return text;
}

std::string sizeText(const RoomSize &s) { return s.ticked ? shortNumber(s.length) + " x " + shortNumber(s.width) : "-"; }

std::string shownMoney(double amount, std::string_view symbol)
{
    const std::string m = money(amount);
    return m == "\u2014" ? m : std::string(symbol) + " " + m;
}

namespace {

std::string padded(std::string_view s, std::size_t width)
{
    // Text longer than the width is kept whole, and the extra space still parts it from the next
    // column.
    std::string out(s);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out + ' ';
}

// Columns are padded on the right; a line ends at its last word.
void endLine(std::string &t)
{
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    t += '\n';
}

std::string leftPadded(std::string_view s, std::size_t width)
{
    std::string out;
    if (s.size() < width)
        out.append(width - s.size(), ' ');
    return out + std::string(s) + ' ';
}

}  // namespace

std::optional<double> Pair::percent() const
{
    if (a == 0 || !std::isfinite(a) || !std::isfinite(b))
        return std::nullopt;
    // Dividing by the magnitude of A keeps the sign of the change when A is negative: -50 to -25
    // gives +50.
    return (b - a) / std::fabs(a) * 100.0;
}

bool RoomComparison::differs() const
{
    if (a.ticked != b.ticked)
        return true;
    // Both flags are equal here, so testing one is enough. A room in neither house never differs,
    // whatever sizes its cells still hold.
    return a.ticked && (a.length != b.length || a.width != b.width);
}

int Comparison::roomCountA() const
{
    return int(std::count_if(rooms.begin(), rooms.end(), [](const RoomComparison &r) { return r.a.ticked; }));
}

int Comparison::roomCountB() const
{
    return int(std::count_if(rooms.begin(), rooms.end(), [](const RoomComparison &r) { return r.b.ticked; }));
}

Comparison compare(const Worksheet &a, const Worksheet &b)
{
    // The symbol keeps its default "$", since the sheets are not asked for it; a caller using a
    // price book with another symbol has to set it afterwards.
    Comparison c{};
    for (int k = 0; k < kRoomCount; ++k) {
        const int row = kFirstRoomRow + k;
        const auto size = [row](const Worksheet &ws) { return RoomSize{ws(C, row) != 0, ws(D, row), ws(E, row)}; };
        c.rooms[std::size_t(k)] = {row, kRooms[std::size_t(k)].name, size(a), size(b)};
    }
    // floorArea() picks entry 2 as row 6, so it relies on kDimensionLabels listing the rows in
    // order from row 4.
    for (std::size_t i = 0; i < c.dimensions.size(); ++i) {
        const int row = kDimensionLabels[i].row;
        c.dimensions[i] = {row, kDimensionLabels[i].label, {a(D, row), b(D, row)}};
    }
    for (std::size_t i = 0; i < c.stages.size(); ++i)
        c.stages[i] = {kStages[i].name, {a(kStages[i].cost, kTotalRow), b(kStages[i].cost, kTotalRow)}};
    c.grandTotal = {a(kAllStages.cost, kTotalRow), b(kAllStages.cost, kTotalRow)};
    for (const Item &item : kCatalogue) {
        const Pair cost{a(kAllStages.cost, item.row), b(kAllStages.cost, item.row)};
        // Costs that show the same to the cent are no difference to the reader.
        const auto ca = shownCents(cost.a), cb = shownCents(cost.b);
        // Costs of 10.001 and 10.004 are both 1000 cents and are skipped. If only one side has
        // cents, the item is kept. If neither has, the raw values decide, with a separate NaN test
        // because NaN never equals itself.
        if (ca ? ca == cb : !cb && (cost.a == cost.b || (std::isnan(cost.a) && std::isnan(cost.b))))
            continue;
        c.items.push_back({item.row, item.name, item.unit, {a(kAllStages.quantity, item.row), b(kAllStages.quantity, item.row)}, cost});
    }
    // The size of the difference counts, not its direction, so +30 and -30 rank alike; the stable
    // sort leaves such ties in catalogue order.
    std::stable_sort(c.items.begin(), c.items.end(), [](const ItemComparison &x, const ItemComparison &y) {
        return std::fabs(x.cost.difference()) > std::fabs(y.cost.difference());
    });
    return c;
}

Estimate estimateOfSave(const LoadResult &loaded, const PriceBook &book)
{
    Estimate estimate;
    estimate.init();
    estimate.setPriceBook(book);
    RoomForm form;
    form.apply(loaded);
    // Recalculation comes last, once both the price book and the loaded form are in place, so that
    // the returned figures reflect both.
    form.recalculate(estimate);
    return estimate;
}

int tickedRooms(const Worksheet &ws)
{
    int n = 0;
    // A room counts when column C is not 0, the same test compare() uses, so this agrees with
    // roomCountA and roomCountB.
    for (int r = kFirstRoomRow; r <= kLastRoomRow; ++r)
        n += ws(C, r) != 0;
    return n;
}

std::string comparisonText(const Comparison &c, std::string_view nameA, std::string_view nameB, std::size_t topItems)
{
    std::string t;
    t += "A: " + std::string(nameA) + "\n";
    t += "B: " + std::string(nameB) + "\n";

    t += "\n" + padded("ROOMS", 22) + padded("A", 14) + padded("B", 14);
    endLine(t);
    for (const RoomComparison &r : c.rooms) {
        if (r.inNeither())
            continue;
        std::string note;
        if (r.a.ticked != r.b.ticked)
            note = r.a.ticked ? "only in A" : "only in B";
        else if (r.differs())
            note = "resized";
        t += padded(r.name, 22) + padded(sizeText(r.a), 14) + padded(sizeText(r.b), 14) + note;
        endLine(t);
    }
    t += padded("Rooms", 22) + padded(std::to_string(c.roomCountA()), 14) + std::to_string(c.roomCountB()) + "\n";

    t += "\n" + padded("DIMENSIONS", 22) + leftPadded("A", 12) + leftPadded("B", 12) + leftPadded("difference", 12);
    endLine(t);
    for (const DimensionComparison &d : c.dimensions) {
        t += padded(d.label, 22) + leftPadded(shortNumber(d.value.a), 12) + leftPadded(shortNumber(d.value.b), 12)
             + leftPadded(signedNumber(d.value.difference()), 12);
        endLine(t);
    }

    t += "\n" + padded("STAGE TOTALS", 22) + leftPadded("A", 14) + leftPadded("B", 14) + leftPadded("difference", 15)
         + leftPadded("per cent", 9);
    endLine(t);
    // The difference column is one wider than the money columns to leave room for the sign.
    const auto stageLine = [&t, &c](std::string_view name, const Pair &p) {
        t += padded(name, 22) + leftPadded(shownMoney(p.a, c.symbol), 14) + leftPadded(shownMoney(p.b, c.symbol), 14)
             + leftPadded(signedMoney(p, c.symbol), 15) + leftPadded(percentText(p), 9);
        endLine(t);
    };
    for (const StageComparison &s : c.stages)
        stageLine(s.name, s.total);
    stageLine("GRAND TOTAL", c.grandTotal);

    t += "\nITEMS WHOSE COST DIFFERS MOST\n";
    if (c.items.empty())
        t += "none\n";
    // The items are already sorted, so cutting the list at topItems keeps the largest differences.
    for (std::size_t i = 0; i < c.items.size() && i < topItems; ++i) {
        const ItemComparison &it = c.items[i];
        t += std::string(it.name) + " (" + std::string(it.unit) + ")\n";
        t += "    quantity " + shortNumber(it.quantity.a) + " -> " + shortNumber(it.quantity.b) + ", cost "
             + shownMoney(it.cost.a, c.symbol) + " -> " + shownMoney(it.cost.b, c.symbol) + ", "
             + signedMoney(it.cost, c.symbol) + "\n";
    }
    return t;
}

std::string comparisonCsv(const Comparison &c)
{
    std::string out = "what,A,B,difference\r\n";
    const auto record = [&out](std::string_view what, const std::string &a, const std::string &b, const std::string &d) {
        out += csvField(what) + ',' + csvField(a) + ',' + csvField(b) + ',' + csvField(d) + "\r\n";
    };
    for (const StageComparison &s : c.stages)
        record(s.name, money(s.total.a), money(s.total.b), moneyDifference(s.total, false));
    record("Grand total", money(c.grandTotal.a), money(c.grandTotal.b), moneyDifference(c.grandTotal, false));
    // A room's record gives its sizes and, as its difference, the change of its floor area in m2.
    for (const RoomComparison &r : c.rooms) {
        if (!r.differs())
            continue;
        // A room missing from a house counts as area 0: 4 x 3.5 only in B gives 14, only in A
        // gives -14. A room turned from 4 x 3 to 3 x 4 still gets a record, with difference 0.
        const auto area = [](const RoomSize &s) { return s.ticked ? s.length * s.width : 0.0; };
        record(r.name, r.a.ticked ? sizeText(r.a) : "", r.b.ticked ? sizeText(r.b) : "", shortNumber(area(r.b) - area(r.a)));
    }
    // Unlike the terminal text, the CSV lists every differing item.
    for (const ItemComparison &it : c.items)
        record(it.name, money(it.cost.a), money(it.cost.b), moneyDifference(it.cost, false));
    return out;
}

}  // namespace korvane
