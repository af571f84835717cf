#include "displaytext.h"

#include "numtext.h"

#include <cmath>
#include <cstdio>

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

std::string displayMoney(double amount, std::string_view symbol, const NumberForm &form)
{
    if (!std::isfinite(amount))
        return std::string(symbol) + numberText(amount);
    std::string digits = fixed2Text(amount);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    return sign + std::string(symbol) + groupedText(digits, form);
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
    std::snprintf(buf, sizeof buf, "%.4f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    if (s == "-0")
        s = "0";
    return groupedText(s, form);
}

}  // namespace korvane
