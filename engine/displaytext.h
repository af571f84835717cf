#pragma once
// Figures as a screen shows them to a person: digits grouped in thousands, in the separators of
// the person's own locale. The shared texts and the command line keep the forms of numtext.h;
// only what is drawn on a screen goes through these.

#include <string>
#include <string_view>

namespace korvane {

// The separators of one locale: "," and "." in English, "." and "," in German, a narrow blank
// and "," in French.
struct NumberForm {
    std::string group = ",";  // between groups of three digits
    std::string point = ".";  // before the decimals
};

// A plain decimal ("-198472.14", as plainDecimalText or fixed2Text write) with its whole part in
// groups of three and the form's point; a text that is no plain decimal (NaN, Infinity) as it is.
std::string groupedText(std::string_view plainDecimal, const NumberForm &form);

// "$198,472.14": an amount to the cent, exact ties away from zero, grouped, after the symbol
// and what stands between ("$ 1,234.50" with a blank, as the report screens write money).
std::string displayMoney(double amount, std::string_view symbol, const NumberForm &form, std::string_view between = {});

// "$10,584.74": a total as the estimate writes it ("$10584.74", the book's symbol first), its
// figure grouped; a text that is not the symbol and a plain decimal ("$NaN") as it is.
std::string groupedTotal(std::string_view total, std::string_view symbol, const NumberForm &form);

// The text with the binary tail of every decimal number in it cut as displayQuantity cuts it
// ("4 × 203.71249999999998" -> "4 × 203.7125"), nothing grouped: for formulas, where a comma
// may part arguments.
std::string tidyNumbers(std::string_view text);

// "814.85": a measured figure to at most four decimals, trailing zeros dropped, grouped; the
// binary tail of a sum ("814.8499999999999") is not shown. NaN and the infinities spelled out.
std::string displayQuantity(double value, const NumberForm &form);

}  // namespace korvane
