/*
 * Turns doubles, or numbers already written as text, into the forms a screen shows. displayMoney
 * and displayQuantity first settle the digits with the writers of numtext.h, then hand them to
 * groupedText, which places the separators. groupedText gives back unchanged a text that is no
 * plain decimal, so its callers need not check for one first. No state is kept between calls.
 */
#include "displaytext.h"

#include "numtext.h"

#include <cctype>
#include <cmath>

namespace korvane {

std::string groupedText(std::string_view plain, const NumberForm &form)
{
    std::size_t start = (!plain.empty() && (plain[0] == '-' || plain[0] == '+')) ? 1 : 0;
    std::size_t end = plain.find('.');
    if (end == std::string_view::npos)
        end = plain.size();
    if (end == start)
        return std::string(plain);
    for (std::size_t i = start; i < plain.size(); ++i)
        if (i != end && !(plain[i] >= '0' && plain[i] <= '9'))
            return std::string(plain);  // NaN, Infinity, an exponent
    std::string out(plain.substr(0, start));
    for (std::size_t i = start; i < end; ++i) {
        out += plain[i];
        // In "198472" the digit 8 has three digits left after it, so the separator follows it and
        // gives "198,472". After the last whole digit nothing is left, which keeps a separator
        // from standing right before the point.
        const std::size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0)
            out += form.group;
    }
    if (end < plain.size()) {
        out += form.point;
        out += plain.substr(end + 1);
    }
    return out;
}

std::string displayMoney(double amount, std::string_view symbol, const NumberForm &form, std::string_view between)
{
    if (!std::isfinite(amount))
        return std::string(symbol) + std::string(between) + numberText(amount);
    std::string digits = fixed2Text(amount);
    std::string sign;
    // The minus is taken off here so that it can stand before the symbol: with a dollar sign,
    // -1234.5 gives "-$1,234.50".
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    return sign + std::string(symbol) + std::string(between) + groupedText(digits, form);
}

std::string groupedTotal(std::string_view total, std::string_view symbol, const NumberForm &form)
{
    if (!total.starts_with(symbol))
        return std::string(total);
    return std::string(symbol) + groupedText(total.substr(symbol.size()), form);
}

std::string tidyNumbers(std::string_view text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // A number starts at a digit that does not go on a word ("E213", "x2").
        const bool startsNumber = digit(text[i]) && (i == 0 || !(std::isalnum((unsigned char)text[i - 1]) || text[i - 1] == '_'));
        if (!startsNumber) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && digit(text[end]))
            ++end;
        if (end + 1 < text.size() && text[end] == '.' && digit(text[end + 1])) {
            ++end;
            while (end < text.size() && digit(text[end]))
                ++end;
        }
        const std::string_view number = text.substr(i, end - i);
        // The figure before an exponent stays whole: cutting "1.234567e-7" to four decimals would
        // drop digits that still count.
        const bool exponent = end < text.size() && (text[end] == 'e' || text[end] == 'E');
        const std::size_t point = number.find('.');
        // Five decimals or more are needed before a number is rewritten, so "2.50" keeps its zero.
        // The empty group leaves thousands unparted.
        if (!exponent && point != std::string_view::npos && number.size() - point - 1 > 4)
            out += displayQuantity(textToNumber(number), NumberForm{"", "."});
        else
            out += number;
        i = end;
    }
    return out;
}

std::string displayQuantity(double value, const NumberForm &form)
{
    if (!std::isfinite(value))
        return numberText(value);
    // The shortest text first: a figure with few decimals ("0.1") keeps its exact form.
    std::string shortest = plainDecimalText(value);
    const std::size_t point = shortest.find('.');
    if (point == std::string::npos || shortest.size() - point - 1 <= 4)
        return groupedText(shortest, form);
    char buf[kNumberTextMax];
    std::string s(buf, std::size_t(writeFixed(value, 4, buf) - buf));
    // The point stops this loop, so 100.00001 goes from "100.0000" to "100." and loses no zero of
    // its whole part.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A value such as -0.00001 is cut down to "-0" by the steps above.
    if (s == "-0")
        s = "0";
    return groupedText(s, form);
}

}  // namespace korvane
