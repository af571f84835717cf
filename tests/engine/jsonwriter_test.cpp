// JsonWriter against the JSON library's own dump of the same document: the written documents
// (the full bill, the comparison) must keep every byte they had when the library built them.
#include "jsonwriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace korvane {
namespace {

using nlohmann::ordered_json;

std::string libraryDump(const ordered_json &j, int indent = -1)
{
    // An indent of -1 gives the compact form on one line. The replace handler puts U+FFFD where a
    // text is not valid UTF-8; with the library's default handler the dump would throw instead.
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each case: the document as the library's tree and as the writer's calls.
struct Case {
    const char *what;
    ordered_json tree;
    // Run twice for each case, on a compact and on an indenting writer, so it must make the same
    // calls each time.
    std::function<void(JsonWriter &)> write;
};

TEST(JsonWriter, WritesTheLibrarysBytes)
{
    // Both zeros, the smallest subnormal and the largest double stand beside NaN and the
    // infinities, which JSON cannot express and the library dumps as null.
    const double numbers[] = {0.0, -0.0, 1.0, 0.1, 3.6, 12.96, -2.5, 1e20, 1e21, 1e-7, 123456789.123, 5e-324,
                              std::numeric_limits<double>::max(), kNaN, kInf, -kInf};
    // These serve as object keys too, so no text may appear twice: the tree would keep one member
    // where the writer writes two.
    const char *texts[] = {"", "plain", "q\"uote\\", "tab\tnew\nline\r\b\f", "\x01\x1f\x7f", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac",
                           "bad \xff\xfe end", "cut \xe2\x82",
                           "\xe0\x80 \xed\xa0\x80 \xf4\x90\x80\x80 \xc0\xaf \xc1\xbf \xe2\x82X \x80\xbf", "\xf0\x9f\x8f", "\xf0\x9f\x8f\xa0"};
    std::vector<Case> cases = {
        {"empty object", ordered_json::object(), [](JsonWriter &w) { w.beginObject().endObject(); }},
        {"empty array", ordered_json::array(), [](JsonWriter &w) { w.beginArray().endArray(); }},
        {"nesting, empties inside, every scalar kind",
         ordered_json{{"a", ordered_json::array()},
                      {"b", ordered_json::object()},
                      {"c", {{"d", 1}, {"e", ordered_json::array({true, false, nullptr, -7, 2.5})}}},
                      {"f", ordered_json::array({ordered_json::object(), ordered_json::array({1, 2})})}},
         [](JsonWriter &w) {
             w.beginObject();
             w.key("a").beginArray().endArray();
             w.key("b").beginObject().endObject();
             // The object under "c" stays open across the next statement, so that "e" becomes its
             // second member; the endObject after that closes it.
             w.key("c").beginObject().key("d").integer(1);
             w.key("e").beginArray().boolean(true).boolean(false).null().integer(-7).number(2.5).endArray();
             w.endObject();
             w.key("f").beginArray().beginObject().endObject().beginArray().integer(1).integer(2).endArray().endArray();
             w.endObject();
         }},
        {"whole numbers at the edges",
         ordered_json::array({0LL, 9007199254740992LL, -9007199254740992LL, std::numeric_limits<long long>::max(),
                              std::numeric_limits<long long>::min()}),
         [](JsonWriter &w) {
             // 9007199254740992 is 2^53, beyond which a double no longer holds each whole number.
             // The long long limits would show a detour through double: 9223372036854775807 would
             // turn into 9223372036854775808.
             w.beginArray().integer(0).integer(9007199254740992LL).integer(-9007199254740992LL);
             w.integer(std::numeric_limits<long long>::max()).integer(std::numeric_limits<long long>::min()).endArray();
         }},
    };
    ordered_json numberTree = ordered_json::array();
    for (double v : numbers)
        numberTree.push_back(v);
    // The lambda refers to the array in the test's body, which outlives the loop that runs the
    // cases.
    cases.push_back({"doubles, no number among them", numberTree, [&](JsonWriter &w) {
                         w.beginArray();
                         for (double v : numbers)
                             w.number(v);
                         w.endArray();
                     }});
    ordered_json textTree = ordered_json::object();
    for (const char *t : texts)
        textTree[t] = t;
    cases.push_back({"texts as keys and values", textTree, [&](JsonWriter &w) {
                         w.beginObject();
                         // ordered_json keeps members in the order they were added, so walking the
                         // same array here gives the same order of keys.
                         for (const char *t : texts)
                             w.key(t).text(t);
                         w.endObject();
                     }});
    for (const Case &c : cases) {
        JsonWriter w;
        c.write(w);
        EXPECT_EQ(w.json(), libraryDump(c.tree)) << c.what;
        // The same calls with two spaces a level also check where line breaks go, and that empty
        // arrays and objects stay closed up as [] and {}.
        JsonWriter indented(2);
        c.write(indented);
        EXPECT_EQ(indented.json(), libraryDump(c.tree, 2)) << c.what << ", indented";
    }
}

// Texts of bytes drawn from the edges of UTF-8's ranges: every way a sequence can be cut short or
// go wrong, each replaced as the library replaces it.
TEST(JsonWriter, ReplacesBadUtf8AsTheLibraryDoes)
{
    // 0x80 and 0xBF bound the continuation bytes. 0x8F/0x90 and 0x9F/0xA0 are where the second
    // byte's range is cut: after 0xE0 it starts at 0xA0, after 0xED it ends at 0x9F, after 0xF0 it
    // starts at 0x90 and after 0xF4 it ends at 0x8F. 0xC0, 0xF5 and 0xFF start no valid sequence.
    const unsigned char edges[] = {'a', '"', 0x01, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xDF,
                                   0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xFF};
    // A fixed seed draws the same texts on each run, so a failure can be repeated.
    std::uint64_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so only the upper 31 are
        // used.
        return std::size_t(seed >> 33);
    };
    for (int k = 0; k < 20000; ++k) {
        std::string text;
        // The length is drawn once, from 0 to 6: the empty text is included, and a four-byte
        // sequence fits with neighbours around it.
        for (std::size_t n = next() % 7; n > 0; --n)
            text += char(edges[next() % std::size(edges)]);
        JsonWriter w;
        w.text(text);
        ASSERT_EQ(w.json(), libraryDump(ordered_json(text))) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace korvane
