// The kept work's text: rows written with their typed texts come back exactly, a text that is
// not what the writer writes is refused whole, and an empty form is told apart.
#include "keptwork.h"
#include "roomform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace korvane;

namespace {

// NaN compares unequal to itself, so a plain == would fail a row whose size is no number even when
// it came back right.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// One row as the user or a load leaves it, in row 20 of an otherwise untouched form.
struct RowCase {
    const char *name;
    // Brings a fresh form into the state to be kept, by the calls that typing or loading makes.
    std::function<void(RoomForm &, Estimate &)> make;
};

constexpr std::size_t kRow = 2;  // worksheet row 20

// Texts and numbers are kept apart: "04.50" must come back with its zeros and not as "4.5". The
// "-" in one text is also what separates the fields of the written rows, and the quote, tab, line
// break and backslash need escaping in JSON.
const RowCase kRowCases[] = {
    {"TickedNumbers", [](RoomForm &f, Estimate &e) { f.edit(e, kRow, true, "4.5", "3"); }},
    {"TextsAsTyped", [](RoomForm &f, Estimate &e) { f.edit(e, kRow, true, "04.50", "3."); }},
    {"DecimalCommaIsNoNumber", [](RoomForm &f, Estimate &e) { f.edit(e, kRow, true, "4,5", "3"); }},
    {"UntickedKeepsItsTexts", [](RoomForm &f, Estimate &e) { f.edit(e, kRow, false, "5", "2"); }},
    {"NegativeLength", [](RoomForm &f, Estimate &e) { f.edit(e, kRow, true, "-2", "3"); }},
    {"TooLargeLength", [](RoomForm &f, Estimate &e) { f.edit(e, kRow, true, "1e999", "1"); }},
    {"SeparatorsAndQuotesInTexts", [](RoomForm &f, Estimate &e) { f.edit(e, kRow, true, "4-\"\t\n\\", "\xC3\xBC"); }},
    {"LoadedAndUnticked",
     [](RoomForm &f, Estimate &) {
         f.showLength(kRow, 5.25);
         f.showWidth(kRow, 4);
     }},
    {"LoadedThenTicked",
     [](RoomForm &f, Estimate &e) {
         f.showLength(kRow, 5.25);
         f.showWidth(kRow, 4);
         // Ticks the row with the texts the form itself made from the loaded numbers, as a user
         // does who ticks without typing.
         f.edit(e, kRow, true, f.row(kRow).lengthText, f.row(kRow).widthText);
     }},
};

class KeptRow : public testing::TestWithParam<RowCase> {};

TEST_P(KeptRow, ComesBackAsItWas)
{
    const RowCase &c = GetParam();
    Estimate e;
    e.init();
    RoomForm form;
    c.make(form, e);
    // The name carries a quote and a "-" for the same reason as the typed texts, and the flag is
    // true so that a reader falling back to false would be noticed.
    const KeptWork before{form.rows(), "Beach \"cottage\"-2", true};
    const std::string text = keptWorkText(before);
    const KeptWorkRead read = readKeptWork(text);
    // Stops here on a refusal, since comparing the rows of work that was not read would only add
    // noise.
    ASSERT_TRUE(read) << c.name << ": " << read.error << "\n" << text;
    EXPECT_EQ(read.work.estimateName, before.estimateName) << c.name;
    EXPECT_TRUE(read.work.unsaved) << c.name;
    // The untouched rows are compared as well, so a value that slips into a neighbouring row is
    // caught.
    for (std::size_t k = 0; k < kRoomCount; ++k) {
        const RoomRow &was = before.rows[k];
        const RoomRow &is = read.work.rows[k];
        EXPECT_EQ(is.ticked, was.ticked) << c.name << " row " << k;
        EXPECT_EQ(is.lengthText, was.lengthText) << c.name << " row " << k;
        EXPECT_EQ(is.widthText, was.widthText) << c.name << " row " << k;
        // A row never set holds NaN, which a save writes as 0: nothing shows it either way.
        const double length = k == kRow ? was.length : 0, width = k == kRow ? was.width : 0;
        EXPECT_TRUE(same(is.length, length)) << c.name << " row " << k << ": " << is.length << " for " << length;
        EXPECT_TRUE(same(is.width, width)) << c.name << " row " << k << ": " << is.width << " for " << width;
    }
    // Written again, the same text: reopening work and keeping it anew changes nothing on disk.
    EXPECT_EQ(keptWorkText(read.work), text) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, KeptRow, testing::ValuesIn(kRowCases), [](const auto &i) { return std::string(i.param.name); });

// A text the writer would write, with one part of it changed.
struct RefusedCase {
    // With an empty part, the replacement becomes the whole text, unless it is one of the two
    // marks "__half__" and "__large__", which the test turns into a cut or an overlong text.
    const char *name;
    const char *from;  // a part of the written text; empty for the whole of it
    std::string to;
};

// The parts must match the writer's layout to the space and line break. Most changes leave valid
// JSON, so that the one rule named is what refuses it: "RowsNotAString" moves the old string to a
// key "x", and "TypedShort" takes the comma out along with the pair. "RowsShort" drops the three
// fields of the first row.
const RefusedCase kRefusedCases[] = {
    {"NotJson", "", "Kitchen 4 by 3"},
    {"NotAnObject", "", "[1, 2]"},
    {"Empty", "", ""},
    {"NoVersion", "\"keptWork\": 1,", ""},
    {"LaterVersion", "\"keptWork\": 1,", "\"keptWork\": 2,"},
    {"VersionTooLargeANumber", "\"keptWork\": 1,", "\"keptWork\": 1e999,"},
    {"RowsShort", "\"rows\": \"4.5-3-true-", "\"rows\": \""},
    {"RowsFlagGarbled", "4.5-3-true", "4.5-3-tru"},
    {"RowsNumberMissing", "4.5-3-true", "4.5--true"},
    {"RowsNotAString", "\"rows\": \"", "\"rows\": 5, \"x\": \""},
    {"TypedShort", "[\n   \"4.5\",\n   \"3\"\n  ],", ""},
    {"TypedNotTexts", "[\n   \"4.5\",\n   \"3\"\n  ]", "[4.5, 3]"},
    {"NameMissing", "\"name\": \"\",", ""},
    {"UnsavedNotABool", "\"unsaved\": false", "\"unsaved\": \"no\""},
    {"CutShort", "", "__half__"},
    {"TooLarge", "", "__large__"},
};

class RefusedKeptWork : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedKeptWork, IsNoWorkAndSaysWhy)
{
    const RefusedCase &c = GetParam();
    Estimate e;
    e.init();
    RoomForm form;
    // Row 0 holds 4.5 by 3 because the table's parts look for just these numbers at the start of
    // the rows and of the typed texts.
    form.edit(e, 0, true, "4.5", "3");
    std::string text = keptWorkText({form.rows(), "", false});
    if (c.to == "__half__") {
        // What a writer that wrote in place would leave when killed half way.
        text.resize(text.size() / 2);
    } else if (c.to == "__large__") {
        // Blanks after the document are still valid JSON, so size alone is the ground for refusing
        // it.
        text.append(kMaxKeptWorkBytes, ' ');
    } else if (std::string_view(c.from).empty()) {
        text = c.to;
    } else {
        const std::size_t at = text.find(c.from);
        // A part that is not found means the writer's layout has changed and the table must
        // follow; replacing at npos would throw without saying which case it was.
        ASSERT_NE(at, std::string::npos) << c.name << ": no \"" << c.from << "\" in\n" << text;
        text.replace(at, std::string_view(c.from).size(), c.to);
    }
    const KeptWorkRead read = readKeptWork(text);
    EXPECT_FALSE(read) << c.name << ": taken\n" << text;
    EXPECT_NE(read.error.find("not kept work"), std::string::npos) << c.name << ": " << read.error;
    // Refused work must hand back rows that look untouched, so that nothing half read can reach
    // the form.
    EXPECT_TRUE(isEmptyForm(read.work.rows)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedKeptWork, testing::ValuesIn(kRefusedCases),
                         [](const auto &i) { return std::string(i.param.name); });

TEST(KeptWorkEmptyForm, IsWhatAStartOrAClearShows)
{
    struct Case {
        const char *name;
        std::function<void(RoomForm &, Estimate &)> make;
        bool empty;
    };
    // A tick alone makes a form not empty, even with blank texts. In an unticked row a blank and
    // "0" both count as nothing typed, but "0.0" does not, since only a user would have written it
    // that way.
    const Case cases[] = {
        {"Untouched", [](RoomForm &, Estimate &) {}, true},
        {"Cleared", [](RoomForm &f, Estimate &e) { f.edit(e, 3, true, "4", "3"); f.clear(); }, true},
        {"UntickedAgainWithBlankTexts", [](RoomForm &f, Estimate &e) { f.edit(e, 3, true, "", ""); f.edit(e, 3, false, "", "0"); }, true},
        {"TickedWithBlankTexts", [](RoomForm &f, Estimate &e) { f.edit(e, 3, true, "", ""); }, false},
        {"UntickedWithALength", [](RoomForm &f, Estimate &e) { f.edit(e, 17, false, "5", ""); }, false},
        {"UntickedWithAZeroTypedOtherwise", [](RoomForm &f, Estimate &e) { f.edit(e, 0, false, "0.0", ""); }, false},
        {"LoadedSizes", [](RoomForm &f, Estimate &) { f.showWidth(5, 2); }, false},
    };
    for (const Case &c : cases) {
        // Each case gets its own estimate and form, so no edit carries over into the next one.
        Estimate e;
        e.init();
        RoomForm form;
        c.make(form, e);
        EXPECT_EQ(isEmptyForm(form.rows()), c.empty) << c.name;
    }
}

}  // namespace
