#pragma once
// JSON written as it goes, in the order the calls give: compact, or laid out with an indent per
// level as a person reads it. Each byte is the one the JSON library writes for the same document
// (its dump), which these documents were first written with: a double in the library's own
// short form (123.0, 1e-07) and null when it is no number, text escaped with bad UTF-8 replaced
// by U+FFFD.

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class JsonWriter {
public:
    // indent < 0: compact ({"a":1,"b":[]}); else each member and item on a line of its own,
    // indented by that many blanks per level, with a blank after each colon.
    explicit JsonWriter(int indent = -1) : m_indent(indent) {}

    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    // The next member's name; its value follows.
    JsonWriter &key(std::string_view name);

    JsonWriter &text(std::string_view s);
    JsonWriter &number(double v);
    JsonWriter &integer(long long v);
    JsonWriter &boolean(bool b);
    JsonWriter &null();

    const std::string &json() const { return m_out; }

private:
    // A comma before every value and member but the first of its object or array.
    void separate();
    JsonWriter &open(char bracket);
    JsonWriter &close(char bracket);

    int m_indent;
    std::string m_out;
    std::vector<bool> m_empty;  // one per open object or array: nothing written in it yet
    bool m_afterKey = false;
};

}  // namespace korvane
