/*
 * Checks how numbers become text and typed text becomes numbers, and how sizes and money are
 * rounded. Tables of chosen values cover the ordinary forms, the switch to exponents, ties, NaN
 * and the infinities. Two longer tests then run repeatable pseudo-random numbers: one compares the
 * money text with a slow rounding of the exact decimal digits, the other compares the split
 * product error with a fused multiply-add. Expected NaN results are tested with isnan or through
 * their text, because NaN equals nothing.
 */
#include "numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <vector>

using namespace korvane;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The same value is written in three ways that must not be mixed up: 1e-7 gives "1e-7",
// "0.0000001" and "1e-07". Minus zero loses its sign in the first two and keeps it in the third.
struct TextCase {
    const char *name;
    double value;
    const char *script;     // numberText: a script language's number-to-string
    const char *plain;      // plainDecimalText: never an exponent
    const char *roundTrip;  // roundTripText: std::to_chars' shortest
};

class NumberForms : public testing::TestWithParam<TextCase> {};

TEST_P(NumberForms, AllThreeForms)
{
    const auto &c = GetParam();
    EXPECT_EQ(numberText(c.value), c.script) << c.name;
    EXPECT_EQ(plainDecimalText(c.value), c.plain) << c.name;
    EXPECT_EQ(roundTripText(c.value), c.roundTrip) << c.name;
}

// 0.000001 and 1e20 are still written out in the script form, while 1e-7 and 1e21 take an
// exponent; the rows stand on both sides of each switch. 0.1 + 0.2 needs all 17 digits to read
// back as the same double.
INSTANTIATE_TEST_SUITE_P(Values, NumberForms,
                         testing::Values(TextCase{"Zero", 0.0, "0", "0", "0"},
                                         TextCase{"MinusZero", -0.0, "0", "0", "-0"},
                                         TextCase{"Whole", 12, "12", "12", "12"},
                                         TextCase{"Fraction", 4.5, "4.5", "4.5", "4.5"},
                                         TextCase{"BelowOne", 0.25, "0.25", "0.25", "0.25"},
                                         TextCase{"Negative", -3.75, "-3.75", "-3.75", "-3.75"},
                                         TextCase{"Shortest", 7.615, "7.615", "7.615", "7.615"},
                                         TextCase{"Tenth", 0.1 + 0.2, "0.30000000000000004", "0.30000000000000004",
                                                  "0.30000000000000004"},
                                         TextCase{"Micro", 0.000001, "0.000001", "0.000001", "1e-06"},
                                         TextCase{"TenthMicro", 1e-7, "1e-7", "0.0000001", "1e-07"},
                                         TextCase{"TinyDigits", 1.25e-8, "1.25e-8", "0.0000000125", "1.25e-08"},
                                         TextCase{"Big", 1e20, "100000000000000000000", "100000000000000000000", "1e+20"},
                                         TextCase{"Huge", 1e21, "1e+21", "1000000000000000000000", "1e+21"},
                                         TextCase{"HugeDigits", 1.5e22, "1.5e+22", "15000000000000000000000", "1.5e+22"},
                                         TextCase{"NaN", kNaN, "NaN", "NaN", "NaN"},
                                         TextCase{"Inf", kInf, "Infinity", "Infinity", "Infinity"},
                                         TextCase{"MinusInf", -kInf, "-Infinity", "-Infinity", "-Infinity"}),
                         [](const auto &i) { return std::string(i.param.name); });

struct ParseCase {
    const char *name;
    const char *text;
    double value;  // NaN for "not a number"
};

class TypedText : public testing::TestWithParam<ParseCase> {};

TEST_P(TypedText, ConvertsAsTheRoomRowDoes)
{
    const auto &c = GetParam();
    const double got = textToNumber(c.text);
    // EXPECT_EQ against NaN would fail whatever came back.
    if (std::isnan(c.value))
        EXPECT_TRUE(std::isnan(got)) << c.name << ": " << got;
    else
        EXPECT_EQ(got, c.value) << c.name;
}

// Blank text is 0, not an error. A number too large becomes infinity and one too small becomes 0,
// yet the words "Infinity" and "NaN" are no numbers. One bad character spoils the whole text:
// "4,5" is NaN and not 4.
INSTANTIATE_TEST_SUITE_P(Texts, TypedText,
                         testing::Values(ParseCase{"Empty", "", 0}, ParseCase{"Blanks", " \t\n ", 0},
                                         ParseCase{"Whole", "4", 4}, ParseCase{"Fraction", "4.5", 4.5},
                                         ParseCase{"Padded", "  3.5\t", 3.5}, ParseCase{"LeadingPoint", ".5", 0.5},
                                         ParseCase{"TrailingPoint", "5.", 5}, ParseCase{"Plus", "+3", 3},
                                         ParseCase{"Minus", "-2", -2}, ParseCase{"Exponent", "1e1", 10},
                                         ParseCase{"UpperExponent", "2.5E-1", 0.25},
                                         ParseCase{"Overflow", "1e400", kInf}, ParseCase{"NegativeOverflow", "-1e400", -kInf},
                                         ParseCase{"Underflow", "1e-400", 0},
                                         ParseCase{"DecimalComma", "4,5", kNaN}, ParseCase{"TwoPoints", "4.5.1", kNaN},
                                         ParseCase{"Letters", "abc", kNaN}, ParseCase{"Infinity", "Infinity", kNaN},
                                         ParseCase{"NaNText", "NaN", kNaN}, ParseCase{"Hex", "0x10", kNaN},
                                         ParseCase{"LoneSign", "-", kNaN}, ParseCase{"LonePoint", ".", kNaN},
                                         ParseCase{"BareExponent", "1e", kNaN}, ParseCase{"InnerBlank", "4 5", kNaN},
                                         ParseCase{"DoubleSign", "+-3", kNaN}, ParseCase{"Tenth", "0.1", 0.1},
                                         ParseCase{"ManyDigits", "123456789012345678901", 123456789012345678901.0},
                                         ParseCase{"LongFraction", "4.50000000000000000000001", 4.5},
                                         ParseCase{"SmallExponent", "25e-3", 0.025}, ParseCase{"LeadingZeros", "007.25", 7.25}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST(Rval, NaNBecomesZeroAndTextsConvert)
{
    EXPECT_EQ(rval(kNaN), 0);
    EXPECT_EQ(rval(3.5), 3.5);
    EXPECT_EQ(rval(std::string_view("NaN")), 0);
    EXPECT_EQ(rval(std::string_view("")), 0);
    EXPECT_EQ(rval(std::string_view("2.25")), 2.25);
    // Only the exact text "NaN" is turned into 0. Other texts that are no number stay NaN, so a
    // caller of the text form must still expect it.
    EXPECT_TRUE(std::isnan(rval(std::string_view("nan"))));
    EXPECT_TRUE(std::isnan(rval(std::string_view("4,5"))));
}

TEST(Roundup, IsCeilAndIgnoresDecimals)
{
    EXPECT_EQ(roundup(2.0001), 3);
    EXPECT_EQ(roundup(2), 2);
    EXPECT_EQ(roundup(0), 0);
    // The second argument changes nothing: rounding 2.1 up to two decimals would leave 2.1, but
    // the result is 3.
    EXPECT_EQ(roundup(2.1, 2), 3);
    EXPECT_TRUE(std::isnan(roundup(kNaN)));
}

TEST(RoundHalfUp, UsesTheExactValue)
{
    EXPECT_EQ(roundHalfUp(2.5), 3);
    // Ties go towards plus infinity, not away from zero, so -2.5 becomes -2 where std::round would
    // give -3.
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    EXPECT_EQ(roundHalfUp(7.49), 7);
    EXPECT_EQ(roundHalfUp(0.3), 0);
    // floor(x + 0.5) gives 1 here, since the sum rounds up to 1.0.
    EXPECT_EQ(roundHalfUp(0.49999999999999994), 0);
    // This is 2^52 + 1, where doubles are 1 apart. Adding 0.5 lands midway and rounds to the even
    // neighbour, so floor(x + 0.5) would give 4503599627370498.
    EXPECT_EQ(roundHalfUp(4503599627370497.0), 4503599627370497.0);
}

struct MoneyCase {
    const char *name;
    double amount;
    const char *fixed2;
};

class Money : public testing::TestWithParam<MoneyCase> {};

TEST_P(Money, TwoDecimalsAsAScriptLanguageFixes)
{
    const auto &c = GetParam();
    EXPECT_EQ(fixed2Text(c.amount), c.fixed2) << c.name;
}

// What counts is the double's exact value, not the decimal it was typed as: 1.005 lies just below
// the tie and goes down, 0.005 lies just above and goes up. A small negative amount keeps its sign
// as "-0.00", but minus zero does not.
INSTANTIATE_TEST_SUITE_P(Amounts, Money,
                         testing::Values(MoneyCase{"Zero", 0, "0.00"}, MoneyCase{"MinusZero", -0.0, "0.00"},
                                         MoneyCase{"Plain", 1234.5, "1234.50"},
                                         // 17.125 is exact in binary: a tie, which goes away from zero.
                                         MoneyCase{"ExactTie", 17.125, "17.13"},
                                         MoneyCase{"NegativeTie", -17.125, "-17.13"},
                                         MoneyCase{"BelowTie", 9.995, "9.99"},  // 9.99499999999999921...
                                         MoneyCase{"AboveTieCarries", 99.995000000000004547, "100.00"},
                                         MoneyCase{"ThreeEighths", 0.375, "0.38"},
                                         MoneyCase{"QuarterCent", 0.125, "0.13"},
                                         MoneyCase{"NotATie", 1.005, "1.00"},  // 1.00499999999999989...
                                         MoneyCase{"JustAbove", 0.005, "0.01"},
                                         MoneyCase{"SmallNegative", -0.001, "-0.00"},
                                         MoneyCase{"Huge", 1e21, "1000000000000000000000.00"},
                                         MoneyCase{"NaN", kNaN, "NaN"}, MoneyCase{"Inf", kInf, "Infinity"},
                                         MoneyCase{"MinusInf", -kInf, "-Infinity"}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST(Money, ReportAndGrandTotalForms)
{
    // The report form has a space after the dollar sign and the grand total has none.
    EXPECT_EQ(moneyText(17.125), "$ 17.13");
    EXPECT_EQ(grandTotalText(1400), "$1400.00");
    EXPECT_EQ(grandTotalText(kNaN), "$NaN");
}

TEST(WholeNumber, PlainDigits)
{
    EXPECT_EQ(wholeNumberText(3), "3");
    EXPECT_EQ(wholeNumberText(0), "0");
    // 1e22 is beyond any 64-bit integer, so the digits cannot come from a plain cast to one.
    EXPECT_EQ(wholeNumberText(1e22), "10000000000000000000000");
    EXPECT_EQ(wholeNumberText(kInf), "Infinity");
}

}  // namespace

namespace {

// Rounds the exact decimal expansion of a non-negative x (std::to_chars with enough digits is
// exact) to two decimals, half away from zero: a slow oracle for fixed2Text.
std::string exactFixed2(double x)
{
    // A double has at most 1074 decimals, so 1100 lose nothing. That leaves room for 99 digits
    // before the point; the values tested here reach about 2^64, which has 20.
    std::string buf(1200, '\0');
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, 1100);
    buf.resize(std::size_t(res.ptr - buf.data()));
    const auto point = buf.find('.');
    // Cuts after the second decimal: the point's index plus 3 counts the digits before it, the
    // point and two more.
    std::string kept = buf.substr(0, point + 3);
    // The digits are exact, so the third decimal alone decides: 5 or more means at least half a
    // cent is left over.
    if (buf[point + 3] >= '5') {
        // Carries from the right. For 99.995 the kept "99.99" turns into "00.00" digit by digit,
        // and the 1 put in front makes "100.00". Testing i before lowering it lets index 0 be
        // visited without the unsigned counter wrapping round.
        for (std::size_t i = kept.size(); i-- > 0;) {
            if (kept[i] == '.')
                continue;
            if (kept[i] != '9') {
                ++kept[i];
                break;
            }
            kept[i] = '0';
            if (i == 0)
                kept.insert(kept.begin(), '1');
        }
    }
    return kept;
}

// A repeatable stream of 64-bit patterns (xorshift).
struct XorShift {
    // Must not start at 0, or the stream would be nothing but zeros.
    std::uint64_t state;
    std::uint64_t operator()()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

TEST(Money, AgreesWithTheExactExpansion)
{
    XorShift next{0x9E3779B97F4A7C15ull};
    for (int i = 0; i < 20000; ++i) {
        // The power of two runs from 2^-10 to 2^64, so amounts range from fractions of a cent to
        // 20 digits.
        const double scale = std::ldexp(1.0, int(next() % 75) - 10);
        // Dropping 11 bits leaves 53, which a double holds exactly; divided by 2^53 they give a
        // value from 0 up to but not including 1.
        double x = double(next() >> 11) / double(1ull << 53) * scale;
        if (i % 4 == 0)
            x = std::round(x * 1000) / 1000;  // many near-ties
        // Odd eighths end in .125, .375, .625 or .875, which are exact in binary: 137 / 8 is
        // 17.125.
        if (i % 8 == 1)
            x = double(next() % 100000) / 8;  // exact ties
        // Seventeen significant digits name the failing double without doubt.
        ASSERT_EQ(fixed2Text(x), exactFixed2(x)) << std::setprecision(17) << x;
    }
}

// writeFixed2's rounding error where there is no fused multiply-add (WebAssembly): the same as
// the fused multiply-add's wherever writeFixed2 uses it, or the rounding of a total changes.
TEST(Money, SplitProductErrorIsTheFusedOne)
{
    XorShift next{0x2545F4914F6CDD1Dull};
    // The largest double below 2^50 / 100, so the values next to the limit on the product are
    // tried too.
    const double largest = std::nextafter(0x1p50 / 100, 0.0);
    std::vector<double> xs = {0.0, 0.005, 0.125, 4374.79, 1115134038279.52, largest, std::nextafter(largest, 0.0),
                              std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(), 1e-300};
    for (int i = 0; i < 400000; ++i) {
        double x = 0;
        switch (i % 4) {
        case 0: {  // any bit pattern
            // Copying the bytes is the defined way to read the pattern as a double. Patterns for
            // infinity and NaN come up as well and are skipped by the range test below.
            const std::uint64_t bits = next();
            std::memcpy(&x, &bits, sizeof x);
            x = std::fabs(x);
            break;
        }
        case 1: x = double(next() % 100000000000000ull) / 100; break;    // cents
        case 2: x = double(next() % 100000000) / 8; break;               // exact ties
        default: x = std::ldexp(double(next() >> 11), int(next() % 120) - 100);  // every scale
        }
        xs.push_back(x);
    }
    int compared = 0;
    for (const double x : xs) {
        const double t = x * 100.0;
        // Written as a negation so that NaN, for which any comparison is false, is skipped along
        // with the products that are too large.
        if (!(t < 0x1p50))
            continue;
        ++compared;
        // The fused form rounds only once, after subtracting, so it gives what rounding x * 100 to
        // t has lost.
        const double fused = std::fma(x, 100.0, -t);
        ASSERT_EQ(splitProductErrorOf100(x, t), fused) << std::setprecision(17) << x;
    }
    // Guards against a test that passes because it skipped nearly everything: over half of the
    // 400010 values must have been compared.
    EXPECT_GT(compared, 200000);
}

}  // namespace
