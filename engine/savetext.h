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
    std::string error;      // set when the bytes are refused; then no row is to change
    std::size_t fields = 0;     // every field of the file, past the 54th too
    std::size_t roomsRead = 0;  // rooms with all three fields there and the flag "true" or "false"
    explicit operator bool() const { return error.empty(); }
    // A file with another count of fields, or a flag that is neither word, was cut short, run
    // together or edited: it still loads as the rules read it, but the user is told first.
    bool damaged() const { return fields != kSaveFieldCount || roomsRead != kRoomCount; }
};

// Splits at every "-" (two in a row give an empty field); lengths and widths through rval,
// the flag true only for exactly "true"; fields past the 54th are ignored. Refused: bytes that
// are not UTF-8 or hold control bytes (a binary file), more than kMaxSaveTextBytes of them, and
// text of which no field is a number (an empty file, a letter, a list of accounts).
LoadResult readSaveText(std::string_view bytes);

// "This file is damaged: 7 of 18 rooms could be read."; empty for a file that is not damaged.
std::string damageText(const LoadResult &loaded);

// Why a file from elsewhere, to be taken whole or not at all, is no save to take: the refusal,
// or the damage; empty for a whole save.
std::string saveTextProblem(std::string_view bytes);

// What opening a damaged file as far as it can be read gives: every part the file does not
// reach is cleared (no size, unticked) instead of keeping what the screen showed before, so two
// houses are never mixed.
LoadResult withUnreadPartsCleared(LoadResult loaded);

bool isValidUtf8(std::string_view bytes);

}  // namespace korvane
