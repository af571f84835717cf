/*
 * Carries a form row's tick and size texts into the worksheet, and finds or checks rooms.
 * writeRoom turns the texts into numbers and fills the cells; commitRoom adds the recalculation,
 * which a caller using writeRoom directly must start itself once its rows are written.
 */
#include "room.h"

#include "catalogue.h"
#include "numtext.h"
#include "sizenote.h"

#include <cctype>

namespace korvane {

std::optional<int> roomRowFromId(std::string_view id)
{
    // The length is tested first, so the indexing after it stays inside the text.
    if (id.size() != 5 || id.substr(0, 2) != "DE" || id[4] != 'T' || !std::isdigit((unsigned char)id[2])
        || !std::isdigit((unsigned char)id[3]))
        return std::nullopt;
    const int row = (id[2] - '0') * 10 + (id[3] - '0');
    if (row < kFirstRoomRow || row > kLastRoomRow)
        return std::nullopt;
    return row;
}

void commitRoom(Estimate &estimate, std::optional<int> worksheetRow, RoomRow &row)
{
    writeRoom(estimate, worksheetRow, row);
    estimate.prepare();
}

// The row is changed in place: an unticked one has its numbers zeroed, so a caller that wants to
// keep them passes a copy, as RoomForm::recalculate does.
void writeRoom(Estimate &estimate, std::optional<int> worksheetRow, RoomRow &row)
{
    double included = 0;
    if (row.ticked) {
        included = 1;
        row.width = textToNumber(row.widthText);
        row.length = textToNumber(row.lengthText);
    } else {
        // The texts stay, so ticking the row again reads them anew.
        row.width = 0;
        row.length = 0;
    }
    // With no worksheet row the numbers in the form row still change, but no cell does.
    if (worksheetRow) {
        Worksheet &ws = estimate.sheet();
        ws.set(Col::D, *worksheetRow, row.length);
        ws.set(Col::E, *worksheetRow, row.width);
        ws.set(Col::C, *worksheetRow, included);
    }
}

namespace {

std::string foldName(std::string_view s)
{
    std::string out;
    bool pendingBlank = false;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            // A blank counts only after a first character and is written only when another
            // follows, so blanks at both ends vanish.
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        out += char(std::toupper((unsigned char)c));
    }
    return out;
}

}  // namespace

std::optional<int> findRoom(std::string_view roomOrRow)
{
    if (!roomOrRow.empty() && roomOrRow.size() <= 3) {
        bool digits = true;
        int n = 0;
        for (char c : roomOrRow) {
            digits = digits && std::isdigit((unsigned char)c);
            n = n * 10 + (c - '0');
        }
        // Up to three digits are a row number and are never tried as a name, so 999 finds nothing.
        if (digits)
            return (n >= kFirstRoomRow && n <= kLastRoomRow) ? std::optional<int>(n) : std::nullopt;
    }
    const std::string wanted = foldName(roomOrRow);
    for (const auto &room : kRooms)
        if (foldName(room.name) == wanted)
            return room.row;
    return std::nullopt;
}

std::vector<std::string> roomsWithoutUsableSize(const Worksheet &ws)
{
    std::vector<std::string> rooms;
    for (const RoomName &room : kRooms) {
        if (ws(Col::C, room.row) != 0
            && (!isUsableSize(ws(Col::D, room.row)) || !isUsableSize(ws(Col::E, room.row)))) {
            const Cell name = ws.at(Col::B, room.row);
            rooms.push_back(name.isText() ? std::string(name.text()) : numberText(name.number()));
        }
    }
    return rooms;
}

}  // namespace korvane
