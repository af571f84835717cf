#pragma once
// JSON written as it goes, for the documents the engine only writes: compact, in the order the
// calls give, with each scalar in the very bytes the JSON library dumps it with (a double in its
// shortest form and null when it is no number, text escaped and bad UTF-8 replaced). Building
// such a document as the library's tree first costs far more code for the same bytes.

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class JsonWriter {
public:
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

    std::string m_out;
    std::vector<bool> m_empty;  // one per open object or array: nothing written in it yet
    bool m_afterKey = false;
};

}  // namespace korvane
