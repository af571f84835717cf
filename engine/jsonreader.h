#pragma once
// JSON read strictly into a flat list of values, for the documents the engine reads (a price
// book): RFC 8259 with nothing added, every text decoded to UTF-8, every number read to the
// nearest double. A syntax error is placed at the byte where reading had to stop (1-based, one
// past the end for a cut document), a key given twice in one object and a number too large for a
// double are errors too, each reported as soon as it is read. Nesting has no limit and costs no
// stack: the values are a list, each pointing at its first child and its next sibling.
//
// Two forms are kept as the books have always been read: a UTF-8 byte order mark may open the
// document, and a NUL byte where a token should start ends the document.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct JsonValue {
    enum class Kind : unsigned char { Null, False, True, Number, Text, List, Object };
    Kind kind = Kind::Null;
    double number = 0;       // a Number's value
    std::string text;        // a Text's decoded bytes
    std::string key;         // the name of an object's member
    std::size_t first = 0;   // a List's or Object's first child, or 0 for none
    std::size_t next = 0;    // the next child of the same parent, or 0 for none

    bool isNumber() const { return kind == Kind::Number; }
    bool isText() const { return kind == Kind::Text; }
    bool isObject() const { return kind == Kind::Object; }
    bool isNull() const { return kind == Kind::Null; }
};

struct [[nodiscard]] JsonRead {
    enum class Error { None, Syntax, DuplicateKey, NumberNotFinite };
    std::vector<JsonValue> values;  // values[0] is the document's value; empty on an error
    Error error = Error::None;
    std::size_t byte = 0;           // Syntax: where reading stopped
    std::vector<std::string> keys;  // DuplicateKey, NumberNotFinite: the key of each object it lies in

    explicit operator bool() const { return error == Error::None; }
    const JsonValue &root() const { return values.front(); }
    // The children of a List or Object in order: for (auto i = r.firstOf(v); i; i = r.nextOf(i)).
    std::size_t firstOf(const JsonValue &v) const { return v.first; }
    std::size_t nextOf(std::size_t i) const { return values[i].next; }
    const JsonValue &at(std::size_t i) const { return values[i]; }
};

JsonRead readJson(std::string_view bytes);

}  // namespace korvane
