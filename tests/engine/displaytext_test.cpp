/*
 * Checks how numbers become text for display, from raw doubles as well as from text that already
 * contains numbers. Tables of fixed cases cover separators, signs, rounding and values that are
 * not finite, and a seeded run compares long quantities with printf. Quantities and formulas are
 * cut to four decimals, money is shown with two, and text that is not a plain number has to come
 * through unchanged. The three number forms below are shared by the tables.
 */
#include "displaytext.h"
#include "numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

using namespace korvane;

namespace {

// The group separator comes first and the decimal mark second; swapping them turns the English
// form into the German one.
const NumberForm kEnglish{",", "."};
const NumberForm kGerman{".", ","};
// The separator is a narrow no-break space, three bytes in UTF-8, so grouping cannot assume
// separators of one byte.
const NumberForm kFrench{"\u202f", ","};

TEST(DisplayText, MoneyIsGroupedInTheLocalesSeparators)
{
    struct Case {
        double amount;
        const char *symbol;
        const NumberForm &form;
        const char *shown;
    };
    // A minus goes before the symbol, while NaN and Infinity follow the symbol without grouping or
    // decimals.
    const Case cases[] = {
        {198472.14, "$", kEnglish, "$198,472.14"},
        {198472.14, "R", kGerman, "R198.472,14"},
        {198472.14, "\u20ac", kFrench, "\u20ac198\u202f472,14"},
        {999.995, "$", kEnglish, "$1,000.00"},  // the cent rounds up across a group
        {100, "$", kEnglish, "$100.00"},
        {0, "$", kEnglish, "$0.00"},
        {-1234567.5, "$", kEnglish, "-$1,234,567.50"},
        {1e21, "$", kEnglish, "$1,000,000,000,000,000,000,000.00"},
        {std::numeric_limits<double>::quiet_NaN(), "$", kEnglish, "$NaN"},
        {std::numeric_limits<double>::infinity(), "$", kEnglish, "$Infinity"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(displayMoney(c.amount, c.symbol, c.form), c.shown) << c.amount;
}

TEST(DisplayText, QuantitiesLoseTheirBinaryTail)
{
    struct Case {
        double value;
        const char *shown;
    };
    // Values are rounded to four decimals and then lose trailing zeros: 814.8499999999999 becomes
    // 814.8500 and then 814.85. A tiny negative value must end as "0", without its sign.
    const Case cases[] = {
        {814.8499999999999, "814.85"},
        {10.978374999999998, "10.9784"},
        {0.1 + 0.2, "0.3"},
        {4.5, "4.5"},
        {12, "12"},
        {12345.678, "12,345.678"},
        {1e-7, "0"},
        {-0.00001, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(displayQuantity(c.value, kEnglish), c.shown) << c.value;
    EXPECT_EQ(displayQuantity(12345.678, kGerman), "12.345,678");
}

// Past four decimals a quantity is rounded as printf's "%.4f" rounds it (exactly, ties to even),
// then loses its trailing zeros.
TEST(DisplayText, LongQuantitiesRoundAsPrintfDoes)
{
    std::uint64_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    for (int k = 0; k < 20000; ++k) {
        // Dividing by 7 gives most values a long fraction; the power of ten runs from -6 to 3, and
        // the sign alternates.
        const double v = double(next() % 2000001) / 7 * std::pow(10.0, double(next() % 10) - 6) * (k % 2 ? 1 : -1);
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.4f", v);
        std::string expected = buf;
        if (expected.find('.') != std::string::npos)
            while (expected.back() == '0')
                expected.pop_back();
        if (expected.back() == '.')
            expected.pop_back();
        // A small negative value passes through all the steps: "-0.0000" becomes "-0.", then "-0",
        // and finally "0".
        if (expected == "-0")
            expected = "0";
        // Values whose shortest text has four decimals or fewer are skipped, since this test
        // covers only those that need rounding.
        const std::string shortest = plainDecimalText(v);
        if (shortest.find('.') == std::string::npos || shortest.size() - shortest.find('.') - 1 <= 4)
            continue;
        ASSERT_EQ(displayQuantity(v, NumberForm{"", "."}), expected) << shortest;
    }
}

TEST(DisplayText, FormulasLoseTheirBinaryTailsAndNothingElse)
{
    EXPECT_EQ(tidyNumbers("4 \u00d7 203.71249999999998 + E213"), "4 \u00d7 203.7125 + E213");
    EXPECT_EQ(tidyNumbers("roundup(10.978374999999998, 0) = 11"), "roundup(10.9784, 0) = 11");
    EXPECT_EQ(tidyNumbers("1234.5 - 0.25 + 1e-07"), "1234.5 - 0.25 + 1e-07");  // short and exponent forms stay
    EXPECT_EQ(tidyNumbers("x2.123456"), "x2.123456");  // part of a name
    EXPECT_EQ(tidyNumbers("12345.678901"), "12345.6789");  // never grouped
    // The last argument goes between the symbol and the amount.
    EXPECT_EQ(displayMoney(1234.5, "$", kEnglish, " "), "$ 1,234.50");
}

// A total as the estimate writes it, grouped after the book's symbol; what is no money stays.
TEST(DisplayText, TotalsAreGroupedAfterTheirSymbol)
{
    const struct {
        const char *total, *symbol, *shown;
    } cases[] = {
        {"$10584.74", "$", "$10,584.74"}, {"$999.99", "$", "$999.99"},   {"R1234567.00", "R", "R1,234,567.00"},
        {"$-1234.50", "$", "$-1,234.50"}, {"$NaN", "$", "$NaN"},         {"Check", "$", "Check"},
        {"", "$", ""},                    {"EUR 1000.00", "EUR ", "EUR 1,000.00"},
    };
    // This works on text, so a minus stays where it was, after the symbol, unlike in displayMoney.
    // "Check" does not start with the symbol and is left alone.
    for (const auto &c : cases)
        EXPECT_EQ(groupedTotal(c.total, c.symbol, kEnglish), c.shown) << c.total;
    EXPECT_EQ(groupedTotal("$10584.74", "$", NumberForm{".", ","}), "$10.584,74");
}

TEST(DisplayText, GroupingLeavesWhatIsNoPlainDecimal)
{
    EXPECT_EQ(groupedText("1e+21", kEnglish), "1e+21");
    EXPECT_EQ(groupedText("NaN", kEnglish), "NaN");
    EXPECT_EQ(groupedText("-", kEnglish), "-");
    EXPECT_EQ(groupedText("123", kEnglish), "123");
    // Four digits are the shortest whole number that gets a separator.
    EXPECT_EQ(groupedText("1234", kEnglish), "1,234");
}

}  // namespace
