#pragma once
// The bill's figures as exact decimals: whole numbers of thousandths (quantities),
// ten-thousandths (rates) and cents (money). A printed line then multiplies out, and a printed
// column adds up, exactly as a reader with a pencil does it; binary fractions cannot promise
// that (15 x 521.433 is 7821.495, which a double holds just below the half cent).

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// 128 bits: a house of 10-digit room sizes still prices in whole cents.
__extension__ typedef __int128 BillUnits;

inline constexpr int kQuantityDecimals = 3;
inline constexpr int kMaxRateDecimals = 4;
inline constexpr int kMoneyDecimals = 2;

// A figure as a whole number of units of 10^-decimals. Absent when it is no number, or so large
// that the bill cannot hold it to its last decimal (10^33 units and more).
using BillFigure = std::optional<BillUnits>;

// The number's shortest decimal (the digits a reader is shown for it), rounded half away from
// zero to the given decimals: 91.89999999999995 -> 91.9, 2.0005 -> 2.001.
BillFigure decimalFigure(double v, int decimals);
// A decimal text such as "-1234.567" (what the money texts write), rounded the same way.
BillFigure decimalFigure(std::string_view text, int decimals);

// a (of aDecimals) times b (of bDecimals), rounded half away from zero to the given decimals;
// absent when either is, or the product is beyond the bill.
BillFigure multiplied(BillFigure a, int aDecimals, BillFigure b, int bDecimals, int decimals);
BillFigure added(BillFigure a, BillFigure b);
BillFigure subtracted(BillFigure a, BillFigure b);

// The decimals the number's shortest decimal has: 0 for 12, 3 for 1.202.
int decimalsOf(double v);

// Exactly `decimals` places: "1234.50", "-0.005", never an exponent.
std::string figureText(BillUnits units, int decimals);
// The same with trailing zeros (and a bare point) dropped: "1234.5", "12".
std::string shortFigureText(BillUnits units, int decimals);
// The nearest double, for a spreadsheet cell.
double figureValue(BillUnits units, int decimals);

}  // namespace korvane
