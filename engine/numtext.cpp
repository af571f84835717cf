#include "numtext.h"

#include "numberformat.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace korvane {

namespace {

constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kMinusInfinity = "-Infinity";

bool isAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Shortest round-trip digits of a finite, positive v: digits without leading or trailing zeros,
// and the decimal exponent n such that v = 0.d1d2... x 10^n.
struct Digits {
    char digits[32];
    int count = 0;
    int pointPos = 0;  // n
};

Digits shortestDigits(double v)
{
    char buf[kNumberFormatMax];
    const char *end = writeShortestScientific(v, buf);
    Digits d;
    const char *p = buf;
    int exp10 = 0;
    for (; p < end && *p != 'e'; ++p)
        if (isDigit(*p))
            d.digits[d.count++] = *p;
    if (p < end) {
        const bool expNegative = p[1] == '-';
        for (p += 2; p < end; ++p)
            exp10 = exp10 * 10 + (*p - '0');
        if (expNegative)
            exp10 = -exp10;
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    d.pointPos = exp10 + 1;
    return d;
}

std::string nonFinite(double v)
{
    if (std::isnan(v))
        return std::string(kNaN);
    return std::string(v > 0 ? kInfinity : kMinusInfinity);
}

std::string decimalText(double v, bool allowExponent)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    if (v == 0)
        return "0";
    std::string out;
    if (v < 0) {
        out += '-';
        v = -v;
    }
    const Digits d = shortestDigits(v);
    const int k = d.count;
    const int n = d.pointPos;
    const std::string_view digits(d.digits, std::size_t(k));
    if (k <= n && (n <= 21 || !allowExponent)) {
        out += digits;
        out.append(std::size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, std::size_t(n));
        out += '.';
        out += digits.substr(std::size_t(n));
    } else if ((-6 < n && n <= 0) || (n <= 0 && !allowExponent)) {
        out += "0.";
        out.append(std::size_t(-n), '0');
        out += digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

// Typed lengths are short decimals such as 4.5: when the digits form a whole number below 2^53
// and the power of ten is at most 10^22, both are exact doubles and one multiplication or
// division rounds correctly, as the full reading would, at a fraction of its cost.
bool exactDecimal(std::string_view mantissa, long long exponent, double &value)
{
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t digits = 0;
    long long scale = exponent;
    bool afterPoint = false;
    for (char c : mantissa) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (digits > (std::uint64_t(1) << 53) / 10)
            return false;
        digits = digits * 10 + std::uint64_t(c - '0');
        if (afterPoint)
            --scale;
    }
    if (digits > (std::uint64_t(1) << 53) || scale < -22 || scale > 22)
        return false;
    const double d = double(digits);
    value = scale < 0 ? d / kPowersOfTen[-scale] : d * kPowersOfTen[scale];
    return true;
}

}  // namespace

std::string numberText(double v) { return decimalText(v, true); }

std::string plainDecimalText(double v) { return decimalText(v, false); }

std::string roundTripText(double v)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    char buf[kNumberFormatMax];
    return std::string(buf, writeShortest(v, buf));
}

namespace {

// What a keystroke in a size field almost always leaves: up to 15 digits with at most one point,
// nothing around them. Read in one pass, to exactDecimal's value (the digits are below 2^53 and
// the scale within 10^15); false for any other text, which the full rule then reads.
bool shortPlainDecimal(std::string_view text, double &value)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (text.empty() || text.size() > 16)
        return false;
    std::uint64_t digits = 0;
    std::size_t point = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c))
            digits = digits * 10 + std::uint64_t(c - '0');
        else if (c == '.' && point == text.size())
            point = i;
        else
            return false;
    }
    const std::size_t decimals = point == text.size() ? 0 : text.size() - point - 1;
    const std::size_t count = text.size() - (point == text.size() ? 0 : 1);
    if (count == 0 || count > 15)
        return false;
    value = double(digits) / kPowersOfTen[decimals];
    return true;
}

}  // namespace

double textToNumber(std::string_view text)
{
    double quick;
    if (shortPlainDecimal(text, quick))
        return quick;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    while (!text.empty() && isAsciiBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return 0.0;

    bool negative = false;
    std::string_view body = text;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Validate: digits [ . digits ] with at least one digit, then an optional exponent.
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < body.size() && isDigit(body[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && isDigit(body[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return nan;
    const std::string_view mantissa = body.substr(0, i);
    long long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            expNegative = body[i] == '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < body.size() && isDigit(body[i])) {
            if (exponent < 100000000)
                exponent = exponent * 10 + (body[i] - '0');
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return nan;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != body.size())
        return nan;

    double value = 0.0;
    if (exactDecimal(mantissa, exponent, value))
        return negative ? -value : value;
    // Past the range it gives an infinity or a zero, as the rule says.
    if (readDecimal(body.data(), body.data() + body.size(), value).end != body.data() + body.size())
        return nan;
    return negative ? -value : value;
}

double rval(double v) { return std::isnan(v) ? 0.0 : v; }

double rval(std::string_view text)
{
    if (text == kNaN)
        return 0.0;
    return textToNumber(text);
}

double roundHalfUp(double x)
{
    if (!std::isfinite(x))
        return x;
    const double down = std::floor(x);
    // x - floor(x) is exact for every double, so the comparison sees the exact fraction.
    return (x - down >= 0.5) ? down + 1.0 : down;
}

double splitProductErrorOf100(double x, double t)
{
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double c = kSplitter * x;
    const double high = c - (c - x);
    const double low = x - high;
    return (high * 100.0 - t) + low * 100.0;
}

namespace {

// The rounding error of t = x * 100 for writeFixed2: a fused multiply-add gives it at once;
// WebAssembly has none, and the C library's emulation of one costs more than the rest of writing
// the number, so there it is split.
double productErrorOf100(double x, double t)
{
#if defined(__wasm__)
    return splitProductErrorOf100(x, t);
#else
    return std::fma(x, 100.0, -t);
#endif
}

}  // namespace

std::size_t writeFixed2(double amount, char *out)
{
    if (std::isnan(amount)) {
        std::memcpy(out, kNaN.data(), kNaN.size());
        return kNaN.size();
    }
    if (std::isinf(amount)) {
        const auto t = amount > 0 ? kInfinity : kMinusInfinity;
        std::memcpy(out, t.data(), t.size());
        return t.size();
    }
    std::size_t len = 0;
    const bool negative = amount < 0;
    double x = std::fabs(amount);

    // The exact value of x * 100 is t + err, and t - floor(t) is exact too, so the rounding below
    // sees the exact value.
    const double t = x * 100.0;
    const double err = productErrorOf100(x, t);
    const double down = std::floor(t);
    const double frac = t - down;
    // Up when the exact fraction is at least a half: a tie goes away from zero, as a script
    // language's fixed-decimal conversion does, where the exact fixed form would round it to even.
    const double toHalf = 0.5 - frac;

    // Below 2^50 cents, err is under 1/8, so for a fraction under 1/4 toHalf need not be exact;
    // above it, the exact fixed form does the work.
    if (t < 0x1p50) {
        const std::uint64_t cents = std::uint64_t(down) + (err >= toHalf ? 1 : 0);
        char digits[24];
        char *p = digits + sizeof digits;
        std::uint64_t n = cents;
        *--p = char('0' + n % 10);
        n /= 10;
        *--p = char('0' + n % 10);
        n /= 10;
        *--p = '.';
        do {
            *--p = char('0' + n % 10);
            n /= 10;
        } while (n != 0);
        if (negative)
            out[len++] = '-';
        const std::size_t count = std::size_t(digits + sizeof digits - p);
        std::memcpy(out + len, p, count);
        return len + count;
    }

    // Exact ties are the amounts whose fraction is an odd number of eighths: only those have a
    // hundredfold with a fraction of exactly one half.
    const double eighths = (x - std::floor(x)) * 8;
    const bool tie = eighths == 1 || eighths == 3 || eighths == 5 || eighths == 7;
    char buf[kNumberFormatMax];
    char *written = nullptr;
    if (tie) {
        // An exact tie has exactly three decimals, the last a 5: drop it and round up by hand.
        char *end = writeFixed(x, 3, buf) - 1;
        char *p = end - 1;
        for (;; --p) {
            if (*p == '.')
                continue;
            if (*p == '9') {
                *p = '0';
                if (p == buf) {
                    std::memmove(buf + 1, buf, std::size_t(end - buf));
                    buf[0] = '1';
                    ++end;
                    break;
                }
                continue;
            }
            ++*p;
            break;
        }
        written = end;
    } else {
        written = writeFixed(x, 2, buf);
    }
    const std::size_t digits = std::size_t(written - buf);
    // As a script language's fixed-decimal conversion: any amount below zero keeps its sign,
    // even when it rounds to 0.00; -0 does not.
    if (negative)
        out[len++] = '-';
    std::memcpy(out + len, buf, digits);
    return len + digits;
}

std::string fixed2Text(double amount)
{
    char buf[kNumberTextMax + 2];
    return std::string(buf, writeFixed2(amount, buf));
}

namespace {

std::string prefixed(std::string_view symbol, bool blank, double amount)
{
    char buf[kCurrencySymbolMax + 1 + kNumberTextMax];
    symbol = symbol.substr(0, kCurrencySymbolMax);
    std::memcpy(buf, symbol.data(), symbol.size());
    std::size_t len = symbol.size();
    if (blank)
        buf[len++] = ' ';
    return std::string(buf, len + writeFixed2(amount, buf + len));
}

}  // namespace

std::string moneyText(double amount, std::string_view symbol) { return prefixed(symbol, true, amount); }

std::string grandTotalText(double amount, std::string_view symbol) { return prefixed(symbol, false, amount); }

std::string wholeNumberText(double v)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    if (v == 0)
        return "0";
    char buf[kNumberFormatMax];
    return std::string(buf, writeFixed(v, 0, buf));
}

}  // namespace korvane
