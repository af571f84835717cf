#include "numberformat.h"

// fmt as headers only: nothing to link, on any target.
#ifndef FMT_HEADER_ONLY
#define FMT_HEADER_ONLY
#endif
// Number text never depends on a locale; without this fmt would bring in std::locale (about
// 100 KB of the .wasm).
#define FMT_STATIC_THOUSANDS_SEPARATOR ','
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

// fmt writes a hexadecimal float ("{:a}") with the C library's snprintf, the one form it does not
// write itself. No text here is one; in its place, this keeps the whole printf family (about 6 KB)
// out of the WebAssembly build.
template <>
auto fmt::detail::snprintf_float<double>(double, int, float_specs, buffer<char> &) -> int
{
    std::abort();
}

namespace korvane {

namespace {

// The shortest digits of a finite v: v = 0.d1d2...dk x 10^pointPos, no leading or trailing zero.
struct Digits {
    bool negative = false;
    char digits[24];
    int count = 0;
    int pointPos = 0;
};

// fmt's shortest digits come in a layout of its own (100000 where to_chars writes 1e+05); only
// its digits and exponent are taken from it.
Digits shortestDigits(double v)
{
    char buf[64];
    const char *end = fmt::format_to(buf, FMT_COMPILE("{}"), v);
    Digits d;
    const char *p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int intDigits = 0;
    bool afterPoint = false;
    int zerosAfterPoint = 0;  // zeros after the point before the first significant digit
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        if (d.count == 0 && *p == '0') {
            if (afterPoint)
                ++zerosAfterPoint;
            continue;
        }
        d.digits[d.count++] = *p;
        if (!afterPoint)
            ++intDigits;
    }
    int exp10 = 0;
    if (p < end) {
        ++p;
        const bool expNegative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        for (; p < end; ++p)
            exp10 = exp10 * 10 + (*p - '0');
        if (expNegative)
            exp10 = -exp10;
    }
    d.pointPos = (intDigits > 0 ? intDigits : -zerosAfterPoint) + exp10;
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

char *put(char *out, const char *text)
{
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
}

// nan, -nan, inf, -inf as to_chars spells them; zero as "0" in each form's own way.
char *writeSpecial(double v, char *out, const char *zero)
{
    if (std::signbit(v))
        *out++ = '-';
    if (std::isnan(v))
        return put(out, "nan");
    if (std::isinf(v))
        return put(out, "inf");
    return put(out, zero);
}

bool special(double v) { return !std::isfinite(v) || v == 0; }

char *writeScientific(const Digits &d, char *out)
{
    if (d.negative)
        *out++ = '-';
    *out++ = d.digits[0];
    if (d.count > 1) {
        *out++ = '.';
        std::memcpy(out, d.digits + 1, std::size_t(d.count - 1));
        out += d.count - 1;
    }
    *out++ = 'e';
    int e = d.pointPos - 1;
    *out++ = e < 0 ? '-' : '+';
    e = e < 0 ? -e : e;
    if (e >= 100)
        *out++ = char('0' + e / 100);
    *out++ = char('0' + e / 10 % 10);
    *out++ = char('0' + e % 10);
    return out;
}

char *writePlainFixed(const Digits &d, char *out)
{
    if (d.negative)
        *out++ = '-';
    const int k = d.count, n = d.pointPos;
    if (n >= k) {
        std::memcpy(out, d.digits, std::size_t(k));
        out += k;
        std::memset(out, '0', std::size_t(n - k));
        return out + (n - k);
    }
    if (n > 0) {
        std::memcpy(out, d.digits, std::size_t(n));
        out += n;
        *out++ = '.';
        std::memcpy(out, d.digits + n, std::size_t(k - n));
        return out + (k - n);
    }
    *out++ = '0';
    *out++ = '.';
    std::memset(out, '0', std::size_t(-n));
    out += -n;
    std::memcpy(out, d.digits, std::size_t(k));
    return out + k;
}

int fixedLength(const Digits &d)
{
    const int k = d.count, n = d.pointPos;
    const int body = n >= k ? n : n > 0 ? k + 1 : 2 - n + k;
    return body + (d.negative ? 1 : 0);
}

int scientificLength(const Digits &d)
{
    const int e = d.pointPos - 1 < 0 ? 1 - d.pointPos : d.pointPos - 1;
    return (d.negative ? 1 : 0) + 1 + (d.count > 1 ? d.count : 0) + 2 + (e >= 100 ? 3 : 2);
}

}  // namespace

char *writeShortest(double v, char *out)
{
    if (special(v))
        return writeSpecial(v, out, "0");
    const Digits d = shortestDigits(v);
    if (fixedLength(d) > scientificLength(d))
        return writeScientific(d, out);
    // A whole number in fixed form has all its digits printed, so the closest text is the
    // exact value (36028797018963968 for 2^55, not 36028797018963970).
    if (d.pointPos >= d.count)
        return fmt::format_to(out, FMT_COMPILE("{:.0f}"), v);
    return writePlainFixed(d, out);
}

char *writeShortestScientific(double v, char *out)
{
    if (special(v))
        return writeSpecial(v, out, "0e+00");
    return writeScientific(shortestDigits(v), out);
}

char *writeFixed(double v, int decimals, char *out)
{
    if (!std::isfinite(v))
        return writeSpecial(v, out, "");
    // fmt's fixed precision works on the exact binary value, as to_chars does. The format is
    // compiled: fmt's parser of format strings would be a third of its code in the .wasm.
    return fmt::format_to(out, FMT_COMPILE("{:.{}f}"), v, decimals);
}

DecimalRead readDecimal(const char *first, const char *last, double &value)
{
    double v = 0;
    const auto res = fast_float::from_chars(first, last, v, fast_float::chars_format::general);
    if (res.ec != std::errc())
        return {};
    value = v;
    // An infinity or a zero from digits is past the range; "inf" itself is not.
    const char *p = first + (first < res.ptr && *first == '-' ? 1 : 0);
    const bool digits = p < res.ptr && ((*p >= '0' && *p <= '9') || *p == '.');
    bool outOfRange = digits && std::isinf(v);
    if (digits && v == 0) {
        for (; p < res.ptr && *p != 'e' && *p != 'E'; ++p)
            outOfRange = outOfRange || (*p >= '1' && *p <= '9');
    }
    return {res.ptr, outOfRange};
}

}  // namespace korvane
