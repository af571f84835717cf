// The JSON reader's tree, written back out, against the JSON library's reading of the same
// document: every value, key and order of children must come through (the price book's table
// holds the reader's errors).
#include "jsonreader.h"
#include "jsonwriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace korvane {
namespace {

void write(const JsonRead &doc, const JsonValue &v, JsonWriter &w)
{
    switch (v.kind) {
    case JsonValue::Kind::Null: w.null(); return;
    case JsonValue::Kind::False: w.boolean(false); return;
    case JsonValue::Kind::True: w.boolean(true); return;
    case JsonValue::Kind::Number: w.number(v.number); return;
    case JsonValue::Kind::Text: w.text(v.text); return;
    case JsonValue::Kind::List:
        w.beginArray();
        for (std::size_t i = doc.firstOf(v); i; i = doc.nextOf(i))
            write(doc, doc.at(i), w);
        w.endArray();
        return;
    case JsonValue::Kind::Object:
        w.beginObject();
        for (std::size_t i = doc.firstOf(v); i; i = doc.nextOf(i))
            write(doc, doc.at(i), w.key(doc.at(i).key));
        w.endObject();
        return;
    }
}

// The library keeps integers as integers; as doubles they print as the reader's do.
void asDoubles(nlohmann::ordered_json &j)
{
    if (j.is_number())
        j = j.get<double>();
    if (j.is_structured())
        for (auto &child : j)
            asDoubles(child);
}

TEST(JsonReader, TreeHoldsEveryValueInOrder)
{
    const std::string docs[] = {
        "{}",
        "[]",
        "null",
        " \"t\\u00e9xt\\n\" ",
        "-0.0",
        "[1, -2, 3.5e10, 1e-7, 0, -0, 123456789012345678901234567890]",
        R"({"a": [1, {"b": null, "c": [true, false]}, [], {}], "d": "x", "": {"": []}})",
        R"([[[[1]], [2, [3, [4, {"k": [5]}]]]], {"z": 1, "y": 2, "x": {"w": [6, 7]}}])",
        R"({"\ud83d\ude00": "\u0000\u001f\"\\/", "n\u0061me": 2})",
        std::string(2000, '[') + "1" + std::string(2000, ']'),
    };
    for (const std::string &doc : docs) {
        const JsonRead read = readJson(doc);
        ASSERT_TRUE(read) << doc.substr(0, 80);
        JsonWriter w;
        write(read, read.root(), w);
        auto library = nlohmann::ordered_json::parse(doc);
        asDoubles(library);
        EXPECT_EQ(w.json(), library.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) << doc.substr(0, 80);
    }
}

}  // namespace
}  // namespace korvane
