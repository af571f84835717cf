// The number-text layer against libstdc++'s std::to_chars and std::from_chars, value by value, in
// every form the engine prints (shortest, scientific, fixed to 0, 2 and 3 decimals) and in
// reading. The layer must give the same bytes on every target; this native build has the
// standard library's own conversions to hold it to.
//   korvane-numberformat-check [COUNT] [SEED]
// Prints how many values it compared; exits 1 on the first few differences, each shown.
#include "numberformat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

using korvane::kNumberFormatMax;

struct Checker {
    long long values = 0;
    long long texts = 0;
    int differences = 0;

    void differ(const char *form, double v, std::string_view ours, std::string_view theirs)
    {
        if (++differences <= 10)
            std::printf("differs: %s of %a: layer \"%.*s\", standard \"%.*s\"\n", form, v, int(ours.size()), ours.data(),
                        int(theirs.size()), theirs.data());
    }

    template <typename Layer, typename Standard>
    void compareForm(const char *form, double v, Layer layer, Standard standard)
    {
        char a[kNumberFormatMax + 8], b[kNumberFormatMax + 8];
        const char *endA = layer(v, a);
        const auto res = standard(v, b, b + sizeof b);
        if (res.ec != std::errc()) {
            differ(form, v, std::string_view(a, std::size_t(endA - a)), "(to_chars failed)");
            return;
        }
        const std::string_view ours(a, std::size_t(endA - a)), theirs(b, std::size_t(res.ptr - b));
        if (ours != theirs)
            differ(form, v, ours, theirs);
    }

    // Reading: the same double from the same bytes; past the range an infinity or zero where
    // from_chars says out of range; no number where it finds none.
    void compareRead(std::string_view text)
    {
        ++texts;
        double ours = 12345, theirs = 12345;
        const auto read = korvane::readDecimal(text.data(), text.data() + text.size(), ours);
        const auto res = std::from_chars(text.data(), text.data() + text.size(), theirs);
        const auto show = [&](const char *why) {
            if (++differences <= 10)
                std::printf("differs: reading \"%.*s\": %s (layer %a, standard %a)\n", int(text.size()), text.data(), why,
                            ours, theirs);
        };
        if (res.ec == std::errc::invalid_argument) {
            if (read.end)
                show("the layer read a number");
            return;
        }
        if (read.end != res.ptr)
            return show("ends differ");
        if (res.ec == std::errc::result_out_of_range) {
            if (!read.outOfRange || !(std::isinf(ours) || ours == 0))
                show("out of range not told");
            return;
        }
        if (read.outOfRange || std::memcmp(&ours, &theirs, sizeof ours) != 0)
            show("values differ");
    }

    void check(double v)
    {
        ++values;
        compareForm("shortest", v, korvane::writeShortest,
                    [](double x, char *f, char *l) { return std::to_chars(f, l, x); });
        compareForm("scientific", v, korvane::writeShortestScientific,
                    [](double x, char *f, char *l) { return std::to_chars(f, l, x, std::chars_format::scientific); });
        for (int decimals : {0, 2, 3})
            compareForm(decimals == 0 ? "fixed 0" : decimals == 2 ? "fixed 2" : "fixed 3", v,
                        [decimals](double x, char *out) { return korvane::writeFixed(x, decimals, out); },
                        [decimals](double x, char *f, char *l) {
                            return std::to_chars(f, l, x, std::chars_format::fixed, decimals);
                        });
        // The value's own texts read back.
        char buf[kNumberFormatMax];
        for (auto format : {std::chars_format::general, std::chars_format::scientific}) {
            const auto res = std::to_chars(buf, buf + sizeof buf, v, format);
            compareRead(std::string_view(buf, std::size_t(res.ptr - buf)));
        }
        const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 25);
        compareRead(std::string_view(buf, std::size_t(res.ptr - buf)));
    }
};

double fromBits(std::uint64_t bits)
{
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

int main(int argc, char **argv)
{
    const long long count = argc > 1 ? std::atoll(argv[1]) : 100000;
    const unsigned seed = argc > 2 ? unsigned(std::atoll(argv[2])) : 19;
    std::mt19937_64 random(seed);
    Checker c;

    // The edges: zeros, extremes, subnormals, NaN, infinities, and every power of two with its
    // neighbours.
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (double v : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                     std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::lowest(), 0.5, 0.125, 2.5,
                     0.005, 0.015, 1.005, 1e21, 1e22, 1e23, 123456789012345680.0, 5e-324, 2.2250738585072009e-308}) {
        c.check(v);
        c.check(-v);
    }
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, inf)})
            c.check(v);
    }
    // Texts that are no number or past the range.
    for (std::string_view t : {"", "-", ".", "e5", "1e", "1e+", "1e400", "-1e400", "1e-400", "2e-324", "3e-324", "1.8e308",
                               "1.7976931348623158e308", "0x10", "inf", "nan", "00012.50", "0.000", "1e-99999999999",
                               "1e99999999999", "4.", ".5", "123456789012345678901234567890"})
        c.compareRead(t);

    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> decimals(0, 6);
    std::uniform_int_distribution<long long> cents(-100000000, 100000000);
    std::uniform_int_distribution<int> digitCount(1, 40);
    std::uniform_int_distribution<int> exponent(-340, 320);
    while (c.values < count) {
        switch (kind(random)) {
        case 0:  // any bit pattern: NaNs, subnormals, huge and tiny values of either sign
            c.check(fromBits(random()));
            break;
        case 1: {  // a short decimal, as amounts and typed sizes are
            const int d = decimals(random);
            c.check(double(cents(random)) / std::pow(10.0, d));
            break;
        }
        case 2:  // a subnormal
            c.check(fromBits(random() & ((std::uint64_t(1) << 52) - 1)));
            break;
        default: {  // a long digit string with an exponent, read only
            std::string t = random() & 1 ? "-" : "";
            const int n = digitCount(random);
            for (int i = 0; i < n; ++i) {
                if (i == 1)
                    t += '.';
                t += char('0' + random() % 10);
            }
            t += 'e' + std::to_string(exponent(random));
            c.compareRead(t);
            ++c.values;
            break;
        }
        }
    }
    std::printf("number text: %lld values compared with std::to_chars in 5 forms and %lld texts with std::from_chars, "
                "%d differences\n",
                c.values, c.texts, c.differences);
    return c.differences == 0 ? 0 : 1;
}
