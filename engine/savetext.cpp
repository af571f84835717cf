/*
 * Turns the room rows into one line of dash-separated fields and reads such bytes back. Reading
 * refuses bytes by size, encoding and control bytes before it splits them, then fills each row's
 * optional parts in field order, so a part that the bytes do not reach stays unset. The counts of
 * fields and readable rooms travel in the result, and the damage sentence is drawn from them.
 * Unset parts can afterwards be zeroed in a separate step.
 */
#include "savetext.h"

#include "catalogue.h"
#include "numtext.h"

#include <cmath>

namespace korvane {

SaveTextResult buildSaveText(const RoomRows &rows)
{
    SaveTextResult result;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const RoomRow &row = rows[k];
        const double length = rval(row.length);
        const double width = rval(row.width);
        if (length < 0 || width < 0) {
            // Drops the rows already written, so a refusal carries no half-built text.
            result.text.clear();
            result.error = "Cannot save: the " + std::string(length < 0 ? "length" : "width") + " of "
                           + std::string(kRooms[k].name) + " is negative.";
            return result;
        }
        // Dashes join rows and do not end them: one after the last row would read back as a 55th,
        // empty field and mark the save damaged.
        if (k > 0)
            result.text += '-';
        result.text += plainDecimalText(length);
        result.text += '-';
        result.text += plainDecimalText(width);
        result.text += '-';
        result.text += row.ticked ? "true" : "false";
    }
    return result;
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const unsigned char c = (unsigned char)bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned int cp = 0;
        // The lead byte gives the length and top bits, and each later byte adds six: E2 82 AC
        // starts at 0x2, becomes 0x82, then 0x20AC.
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end is refused here, before the loop below would read past the
        // view.
        if (i + len > n)
            return false;
        for (std::size_t j = 1; j < len; ++j) {
            const unsigned char cc = (unsigned char)bytes[i + j];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

namespace {

// A save is digits, dots, dashes and two words; a byte below the blank other than a line end or
// a tab is found only in a file that is not text.
bool holdsControlBytes(std::string_view bytes)
{
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7f)
            return true;
    }
    return false;
}

bool isNumberField(std::string_view text)
{
    // textToNumber reads a blank as 0, so without this test an empty file would count as holding a
    // number.
    const bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    return !blank && !std::isnan(textToNumber(text));
}

}  // namespace

LoadResult readSaveText(std::string_view bytes)
{
    LoadResult result;
    if (bytes.size() > kMaxSaveTextBytes) {
        result.error = "The file is too large to be a saved estimate.";
        return result;
    }
    if (!isValidUtf8(bytes)) {
        result.error = "The file is not a saved estimate (it is not UTF-8 text).";
        return result;
    }
    if (holdsControlBytes(bytes)) {
        result.error = "The file is not a saved estimate (it is not text).";
        return result;
    }
    std::size_t field = 0;
    std::size_t start = 0;
    bool anyNumber = false;
    while (true) {
        const std::size_t dash = bytes.find('-', start);
        const std::string_view text = bytes.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
        anyNumber = anyNumber || isNumberField(text);
        if (field < kSaveFieldCount) {
            // Field 7, counted from 0, is part 1 of row 2: the third room's width.
            LoadedRow &row = result.rows[field / 3];
            switch (field % 3) {
            case 0: row.length = rval(text); break;
            case 1: row.width = rval(text); break;
            default:
                // Any other word unticks the room but leaves it out of roomsRead, which makes the
                // result damaged.
                row.ticked = text == "true";
                if (text == "true" || text == "false")
                    ++result.roomsRead;
                break;
            }
        }
        ++field;
        if (dash == std::string_view::npos)
            break;
        // After a final dash this equals the size, so the next turn reads one empty field and
        // ends.
        start = dash + 1;
    }
    result.fields = field;
    if (!anyNumber) {
        // Discards the rows and counts filled above, so the refusal hands on no sizes.
        result = LoadResult{};
        result.error = "The file is not a saved estimate (no field of it is a number).";
    }
    return result;
}

std::string damageText(const LoadResult &loaded)
{
    // A refused result has zero counts and would pass for damaged, so its error is tested first.
    if (!loaded || !loaded.damaged())
        return {};
    return "This file is damaged: " + std::to_string(loaded.roomsRead) + " of " + std::to_string(kRoomCount)
           + " rooms could be read.";
}

std::string saveTextProblem(std::string_view bytes)
{
    const LoadResult loaded = readSaveText(bytes);
    return loaded ? damageText(loaded) : loaded.error;
}

LoadResult withUnreadPartsCleared(LoadResult loaded)
{
    // Parts that were read stay, and so do the counts, so damageText still gives the same sentence
    // afterwards.
    for (LoadedRow &row : loaded.rows) {
        row.length = row.length.value_or(0);
        row.width = row.width.value_or(0);
        row.ticked = row.ticked.value_or(false);
    }
    return loaded;
}

}  // namespace korvane
