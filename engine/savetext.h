#pragma once
// The save text of a named estimate: 54 fields joined by "-", three per room row 18 to 35
// (length, width, "true"/"false"), and its reading back into the rows.

#include "roomrow.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::size_t kSaveFieldCount = 3 * kRoomCount;
// A save text is about a kilobyte at most; anything far larger is not one of ours.
inline constexpr std::size_t kMaxSaveTextBytes = 64 * 1024;

struct [[nodiscard]] SaveTextResult {
    std::string text;   // the save text, when it could be built
    std::string error;  // else why not, naming the room
    explicit operator bool() const { return error.empty(); }
};

// Each row's stored length, width (NaN is saved as 0) and box; the typed texts are not saved.
// Numbers are written in plain decimals, never with an exponent, since a "-" in a field would
// shift every later field; a negative length or width is refused for the same reason.
SaveTextResult buildSaveText(const RoomRows &rows);

// What one room row gets from a save: each part only when the file reaches its field, so a
// short file leaves the rest of the row as it was.
struct LoadedRow {
    std::optional<double> length;
    std::optional<double> width;
    std::optional<bool> ticked;
};
using LoadedRows = std::array<LoadedRow, kRoomCount>;

struct [[nodiscard]] LoadResult {
    LoadedRows rows{};
    std::string error;  // set when the bytes are refused; then no row is to change
    explicit operator bool() const { return error.empty(); }
};

// Splits at every "-" (two in a row give an empty field); lengths and widths through rval,
// the flag true only for exactly "true"; fields past the 54th are ignored. Bytes that are not
// UTF-8, or more than kMaxSaveTextBytes of them, are refused.
LoadResult readSaveText(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);

}  // namespace korvane
