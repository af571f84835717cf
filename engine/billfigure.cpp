/*
 * Does the bill's arithmetic on 128-bit integers, so that rounding happens only where a step drops
 * decimals. Numbers come in through their decimal text, are multiplied, added or subtracted as
 * whole units, and go out as text again. An absent operand makes the result absent, so one unknown
 * figure carries through to every sum built on it.
 */
#include "billfigure.h"

#include "numtext.h"

#include <array>
#include <cmath>

namespace korvane {

namespace {

// 10^38 is the last power of ten a signed 128-bit integer holds; a 40th entry would overflow and
// not compile.
constexpr std::array<BillUnits, 39> kPowers = [] {
    std::array<BillUnits, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

constexpr BillUnits kLimit = kPowers[33];

BillFigure held(BillUnits units)
{
    return units > -kLimit && units < kLimit ? BillFigure(units) : std::nullopt;
}

// units / 10^shift, halves away from zero.
BillUnits shiftedDown(BillUnits units, int shift)
{
    if (shift <= 0)
        return units;
    const BillUnits p = kPowers[std::size_t(shift)];
    const bool negative = units < 0;
    const BillUnits magnitude = negative ? -units : units;
    // 15.000 x 521.4330 is 78214950000 at 7 decimals; shifted by 5 it leaves 782149 and remainder
    // 50000, exactly half, so 782150 cents.
    const BillUnits rounded = magnitude / p + (magnitude % p >= p / 2 ? 1 : 0);
    return negative ? -rounded : rounded;
}

}  // namespace

BillFigure decimalFigure(std::string_view text, int decimals)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        negative = text.front() == '-', text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    BillUnits units = 0;
    int places = -1;  // decimals read so far; -1 before the point
    bool roundUp = false, any = false;
    for (char c : text) {
        if (c == '.' && places < 0) {
            places = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        any = true;
        // Only the first dropped digit decides the rounding, but later ones are still checked to
        // be digits.
        if (places >= decimals) {
            if (places == decimals)
                roundUp = c >= '5';
            ++places;
            continue;
        }
        // Testing before the step keeps units below 10^34, far from overflow; held() makes the
        // final refusal.
        if (units >= kLimit)
            return std::nullopt;
        units = units * 10 + (c - '0');
        if (places >= 0)
            ++places;
    }
    if (!any)
        return std::nullopt;
    // Pads missing decimals: "12" to 2 decimals becomes 1200.
    for (int p = std::max(places, 0); p < decimals; ++p) {
        if (units >= kLimit)
            return std::nullopt;
        units *= 10;
    }
    units += roundUp ? 1 : 0;
    return held(negative ? -units : units);
}

BillFigure decimalFigure(double v, int decimals)
{
    if (!std::isfinite(v))
        return std::nullopt;
    return decimalFigure(plainDecimalText(v), decimals);
}

BillFigure multiplied(BillFigure a, int aDecimals, BillFigure b, int bDecimals, int decimals)
{
    if (!a || !b)
        return std::nullopt;
    BillUnits product = 0;
    if (__builtin_mul_overflow(*a, *b, &product))
        return std::nullopt;
    // The raw product has aDecimals + bDecimals places; the shift is how many must go.
    const int shift = aDecimals + bDecimals - decimals;
    if (shift < 0) {
        if (__builtin_mul_overflow(product, kPowers[std::size_t(-shift)], &product))
            return std::nullopt;
        return held(product);
    }
    return held(shiftedDown(product, shift));
}

BillFigure added(BillFigure a, BillFigure b)
{
    // Two held figures sum to less than 2 x 10^33, so the addition cannot overflow before held()
    // tests it.
    return a && b ? held(*a + *b) : std::nullopt;
}

BillFigure subtracted(BillFigure a, BillFigure b)
{
    return a && b ? held(*a - *b) : std::nullopt;
}

int decimalsOf(double v)
{
    if (!std::isfinite(v))
        return 0;
    const std::string text = plainDecimalText(v);
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

std::string figureText(BillUnits units, int decimals)
{
    const bool negative = units < 0;
    BillUnits magnitude = negative ? -units : units;
    char buf[64];
    char *p = buf + sizeof buf;
    int written = 0;
    // Digits are written backwards from the buffer's end, going on past the point: -5 with 3
    // decimals gives "-0.005".
    do {
        *--p = char('0' + int(magnitude % 10));
        magnitude /= 10;
        if (++written == decimals)
            *--p = '.';
    } while (magnitude != 0 || written <= decimals);
    if (negative)
        *--p = '-';
    return std::string(p, buf + sizeof buf);
}

std::string shortFigureText(BillUnits units, int decimals)
{
    std::string text = figureText(units, decimals);
    // Without a point, the zeros belong to the number: 1200 must not become "12".
    if (decimals > 0) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

double figureValue(BillUnits units, int decimals)
{
    // Converting units to a double and then dividing could round twice.
    return textToNumber(figureText(units, decimals));
}

}  // namespace korvane
