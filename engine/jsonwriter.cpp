/*
 * Builds a JSON text by appending to one string, with no tree of values behind it. Keys, values
 * and opening brackets first pass through separate(), which uses the m_empty stack and m_afterKey
 * to decide on a comma and a line break. The caller keeps the order: a key before each value in an
 * object, and for each begin call its matching end call.
 */
#include "jsonwriter.h"

#include "export.h"

// The JSON library's writer of a double alone, without the library: its digits are not always
// the shortest (it is Grisu2), and every document written so far holds them.
#include <nlohmann/detail/conversions/to_chars.hpp>

#include <charconv>
#include <cmath>

namespace korvane {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at text[i], or, when there is none, minus the
// length of its longest ill-formed start (at least 1): that many bytes become one U+FFFD.
int sequenceAt(std::string_view text, std::size_t i)
{
    const auto c = (unsigned char)text[i];
    int count = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        count = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        count = 2;
        // The bounds for the second byte leave out overlong forms, surrogates and code points over
        // U+10FFFF.
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        count = 3;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return -1;
    }
    // E2 82 41 fails at k = 2 and gives -2: the first two bytes become one U+FFFD, and 41 is then
    // read as a character of its own.
    for (int k = 1; k <= count; ++k) {
        if (i + k >= text.size())
            return -k;
        const auto b = (unsigned char)text[i + k];
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
            return -k;
    }
    return count + 1;
}

void appendText(std::string &out, std::string_view text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        if ((unsigned char)text[i] < 0x80) {
            appendJsonChar(out, text[i++]);
            continue;
        }
        const int n = sequenceAt(text, i);
        if (n > 0)
            out += text.substr(i, std::size_t(n));
        else
            out += kReplacement;
        // n is never 0, so the loop moves on after bad bytes too.
        i += std::size_t(n > 0 ? n : -n);
    }
    out += '"';
}

}  // namespace

void JsonWriter::separate()
{
    // A value right after its key belongs to the member that key() has already separated.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_empty.empty()) {
        if (!m_empty.back())
            m_out += ',';
        m_empty.back() = false;
        if (m_indent >= 0) {
            m_out += '\n';
            // One indent per open level: with an indent of 2, the 1 in {"a":[1]} gets 4 blanks.
            m_out.append(m_empty.size() * std::size_t(m_indent), ' ');
        }
    }
}

JsonWriter &JsonWriter::open(char bracket)
{
    // Comes before the push, so the comma and indent are those of the parent.
    separate();
    m_out += bracket;
    m_empty.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::close(char bracket)
{
    // An empty object or array closes on the same line, as [] or {}. Otherwise the bracket goes
    // one level less deep than the items.
    if (m_indent >= 0 && !m_empty.back()) {
        m_out += '\n';
        m_out.append((m_empty.size() - 1) * std::size_t(m_indent), ' ');
    }
    m_out += bracket;
    m_empty.pop_back();
    return *this;
}

JsonWriter &JsonWriter::beginObject() { return open('{'); }
JsonWriter &JsonWriter::endObject() { return close('}'); }
JsonWriter &JsonWriter::beginArray() { return open('['); }
JsonWriter &JsonWriter::endArray() { return close(']'); }

JsonWriter &JsonWriter::key(std::string_view name)
{
    separate();
    appendText(m_out, name);
    m_out += m_indent >= 0 ? ": " : ":";
    m_afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::text(std::string_view s)
{
    separate();
    appendText(m_out, s);
    return *this;
}

JsonWriter &JsonWriter::number(double v)
{
    separate();
    // JSON has no form for NaN or an infinity, and the library's to_chars takes finite values
    // only.
    if (!std::isfinite(v)) {
        m_out += "null";
        return *this;
    }
    char buf[64];
    m_out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, v));
    return *this;
}

JsonWriter &JsonWriter::integer(long long v)
{
    separate();
    // The longest long long takes 20 characters with its sign, so the buffer cannot run short.
    char buf[24];
    m_out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return *this;
}

JsonWriter &JsonWriter::boolean(bool b)
{
    separate();
    m_out += b ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::null()
{
    separate();
    m_out += "null";
    return *this;
}

}  // namespace korvane
