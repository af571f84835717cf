/*
 * Writes stored enquiries as a terminal listing or as CSV, neutralising the public's text on the
 * way. terminalText decodes the text one UTF-8 sequence at a time and escapes what a terminal
 * could act on; spreadsheetField marks formulas and quotes separators. writeListing uses the first
 * alone. writeCsv builds each field for the spreadsheet first and, for a terminal, passes the
 * finished field through terminalText.
 */
#include "enquirylisting.h"

#include <cstdio>

#include "export.h"

namespace korvane {

namespace {

// The length of the UTF-8 sequence at text[i] and its code point, or 0 when it is none.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t &codePoint)
{
    // char may be signed, and the comparisons with the lead byte ranges need values from 0 to 255.
    const auto byte = [&](std::size_t k) { return (unsigned char)text[k]; };
    const unsigned char lead = byte(i);
    std::size_t length;
    char32_t min;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // min is the smallest code point that needs this length. The bytes C0 80 would decode to
        // 0, below 0x80, and are refused further down as an overlong form.
        length = 2, codePoint = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds 6 bits: C2 A0 starts as 2 and becomes (2 << 6) | 0x20, which
        // is 0xA0.
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool isTerminalControl(char32_t c)
{
    return (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c <= 0x9F)
           || c == 0x061C                   // Arabic letter mark
           || c == 0x200E || c == 0x200F    // left-to-right and right-to-left marks
           || (c >= 0x202A && c <= 0x202E)  // embeddings and overrides
           || (c >= 0x2066 && c <= 0x2069)  // isolates
           || c == 0x2028 || c == 0x2029;   // line and paragraph separators
}

std::string escaped(const char *format, unsigned value)
{
    char text[12];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string terminalText(std::string_view text, std::string_view indent)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = decodeUtf8(text, i, c);
        if (length == 0) {
            // Only one byte is consumed, so decoding resumes at the next one and a valid character
            // right after a broken byte is kept.
            out += escaped("\\x%02X", (unsigned char)text[i]);
            ++i;
            continue;
        }
        if (c == '\n') {
            out += '\n';
            out += indent;
        } else if (isTerminalControl(c)) {
            out += c < 0x80 ? escaped("\\x%02X", unsigned(c)) : escaped("\\u%04X", unsigned(c));
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string spreadsheetField(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        if (text[start] == ' ' || text[start] == ';' || text[start] == ',')
            ++start;
        else if (text.substr(start, 2) == "\xC2\xA0")  // no-break space
            start += 2;
        else
            break;
    }
    // Looks at the first character behind the skipped blanks and separators, but the quote mark
    // goes before the whole text. " ;=1" becomes "' ;=1", which the ";" then causes to be quoted
    // below.
    const bool formula =
        start < text.size() && std::string_view("=+-@\t\r").find(text[start]) != std::string_view::npos;
    const std::string field = formula ? "'" + std::string(text) : std::string(text);
    if (field.find_first_of(";\t") == std::string::npos)
        return csvField(field);
    // Inner quotes are doubled, so a;"b" is written as "a;""b""".
    std::string quoted = "\"";
    for (const char c : field)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

void writeListing(std::ostream &out, const std::vector<Enquiry> &enquiries, const std::string &storeName)
{
    if (enquiries.empty())
        out << "No enquiries stored in " << terminalText(storeName) << ".\n";
    // Ten spaces, the width of the headings below. Continued lines of a message start under its
    // text, so they cannot pass for a heading such as "Status:" at the left edge.
    constexpr std::string_view kIndent = "          ";
    for (const auto &e : enquiries) {
        out << "Enquiry " << e.id << '\n'
            << "Received: " << terminalText(e.receivedUtc) << '\n'
            << "From:     " << terminalText(e.clientAddress, kIndent) << '\n'
            << "Status:   " << toString(e.status) << '\n'
            << "Email:    " << terminalText(e.email, kIndent) << '\n'
            << "Message:  " << terminalText(e.message, kIndent) << "\n\n";
    }
}

void writeCsv(std::ostream &out, const std::vector<Enquiry> &enquiries, bool forTerminal)
{
    // Escaping comes after the CSV quoting. A carriage return inside a field shows as \x0D, while
    // the \r\n that ends each row is written directly and stays.
    const auto shown = [forTerminal](std::string field) { return forTerminal ? terminalText(field) : field; };
    out << "id,received_utc,email,message,client_address,status\r\n";
    for (const auto &e : enquiries) {
        out << e.id << ',' << shown(csvField(e.receivedUtc)) << ',' << shown(spreadsheetField(e.email)) << ','
            << shown(spreadsheetField(e.message)) << ',' << shown(csvField(e.clientAddress)) << ','
            << toString(e.status) << "\r\n";
    }
}

}  // namespace korvane
