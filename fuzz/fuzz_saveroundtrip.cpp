// Whatever the rows hold, a save that could be built must load back into the same rows.
#include "catalogue.h"
#include "numtext.h"
#include "savetext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t kRowBytes = 2 * sizeof(double) + 1;
    if (size < korvane::kRoomCount * kRowBytes)
        return 0;
    korvane::RoomRows rows{};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::uint8_t *p = data + k * kRowBytes;
        std::memcpy(&rows[k].length, p, sizeof(double));
        std::memcpy(&rows[k].width, p + sizeof(double), sizeof(double));
        rows[k].ticked = p[2 * sizeof(double)] & 1;
        // The app refuses to save an infinite length or width (its text would read back as
        // NaN), so the engine is never handed one.
        if (std::isinf(rows[k].length) || std::isinf(rows[k].width))
            return 0;
    }
    const korvane::SaveTextResult saved = korvane::buildSaveText(rows);
    if (!saved) {
        if (!saved.text.empty())
            std::abort();
        return 0;
    }
    const korvane::LoadResult loaded = korvane::readSaveText(saved.text);
    if (!loaded)
        std::abort();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const korvane::LoadedRow &got = loaded.rows[k];
        if (!got.length || !got.width || !got.ticked)
            std::abort();
        // NaN is saved as 0.
        if (*got.length != korvane::rval(rows[k].length) || *got.width != korvane::rval(rows[k].width))
            std::abort();
        if (*got.ticked != rows[k].ticked)
            std::abort();
    }
    return 0;
}
