// Whatever is typed into a length or width goes through this rule, and so does every save field.
#include "numtext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const double v = korvane::textToNumber(text);
    const double safe = korvane::rval(text);
    if (std::isnan(safe) != (std::isnan(v) && text != "NaN"))
        std::abort();
    if (!std::isnan(v)) {
        // A number that was read must read back the same from its own text forms, which are
        // what the inputs show and what a save writes.
        if (korvane::textToNumber(korvane::numberText(v)) != v && !std::isinf(v))
            std::abort();
        if (v >= 0 && korvane::textToNumber(korvane::plainDecimalText(v)) != v && !std::isinf(v))
            std::abort();
    }
    return 0;
}
