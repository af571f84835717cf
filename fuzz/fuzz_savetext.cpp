// Any bytes may sit in the saves folder: a hand-edited file, a foreign one, a truncated write.
#include "savetext.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const korvane::LoadResult result = korvane::readSaveText(bytes);
    if (!result) {
        // A refusal must leave every row untouched.
        for (const korvane::LoadedRow &row : result.rows)
            if (row.length || row.width || row.ticked)
                std::abort();
        return 0;
    }
    if (size > korvane::kMaxSaveTextBytes || !korvane::isValidUtf8(bytes))
        std::abort();
    // Every "-" starts one more field, up to the 54 the rows take; they fill in order.
    const std::size_t expected = std::min<std::size_t>(korvane::kSaveFieldCount, std::count(bytes.begin(), bytes.end(), '-') + 1);
    std::size_t present = 0;
    bool ended = false;
    for (const korvane::LoadedRow &row : result.rows) {
        for (bool has : {row.length.has_value(), row.width.has_value(), row.ticked.has_value()}) {
            if (has && ended)
                std::abort();
            ended = ended || !has;
            present += has;
        }
    }
    if (present != expected)
        std::abort();
    return 0;
}
