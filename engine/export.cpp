/*
 * Turns worksheet cells into two texts, a listing of cells and a CSV of the catalogue rows. Both
 * write numbers with roundTripText but escape texts differently. The listing uses JSON strings, so
 * a line break inside a text cannot split its NAME=VALUE line, while the CSV quotes a field only
 * when needed.
 */
#include "export.h"

#include "numtext.h"


namespace korvane {

namespace {

using enum Col;

std::string cellValue(const Cell &cell)
{
    return cell.isText() ? jsonString(cell.text()) : roundTripText(cell.number());
}

}  // namespace

std::string csvField(std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        // A quote inside a quoted field is doubled: 5" slab becomes "5"" slab".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

namespace {

std::string csvCell(const Worksheet &ws, Col c, int row)
{
    const Cell &cell = ws.at(c, row);
    return csvField(cell.isText() ? std::string(cell.text()) : roundTripText(cell.number()));
}

}  // namespace

void appendJsonChar(std::string &out, char ch)
{
    // Where char is signed, UTF-8 bytes above 127 are negative and would pass the c < 0x20 test;
    // the cast keeps them out of the escapes.
    const auto c = (unsigned char)ch;
    switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
        if (c < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[c >> 4];
            out += "0123456789abcdef"[c & 15];
        } else {
            out += ch;
        }
    }
}

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text)
        appendJsonChar(out, c);
    out += '"';
    return out;
}

std::string cellListing(const Estimate &estimate)
{
    const Worksheet &ws = estimate.sheet();
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
        for (int c = 0; c < kColumns; ++c) {
            const Cell &cell = ws.at(Col(c), row);
            // -0 is the number 0 too.
            if (!cell.isText() && cell.number() == 0)
                continue;
            out += columnLetter(Col(c));
            out += std::to_string(row);
            out += '=';
            out += cellValue(cell);
            out += '\n';
        }
    }
    out += "valx=";
    if (estimate.valx())
        out += jsonString(*estimate.valx());
    out += '\n';
    return out;
}

std::string takeoffCsv(const Worksheet &ws)
{
    std::string out = "row,item,unit,SLAB,WINDOW,WALL PLATE,FLOORS,PLASTERING,ROOFING,PLUMBING,ELECTRICALS,"
                      "total quantity,unit price,total cost\r\n";
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row) {
        out += std::to_string(row);
        // Must stay in step with the header: the row number and these 13 columns fill its 14
        // fields, from B as item to V as total cost.
        for (Col c : {B, C, D, F, H, J, L, N, P, R, T, U, V}) {
            out += ',';
            out += csvCell(ws, c, row);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace korvane
