// The room rows' owner without any window: edits commit, values given from code do not, and
// the rows go to a save text and come back from a read file.
#include "catalogue.h"
#include "roomform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace korvane;

namespace {

// Stands for a size that was never set or a text that is not a number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Cells C, D and E of worksheet row r; NaN compares equal to NaN here.
void expectCells(const Estimate &e, int r, double included, double length, double width, const char *name)
{
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    EXPECT_TRUE(same(e.sheet()(Col::C, r), included)) << name << ": C" << r << " = " << e.sheet()(Col::C, r);
    EXPECT_TRUE(same(e.sheet()(Col::D, r), length)) << name << ": D" << r << " = " << e.sheet()(Col::D, r);
    EXPECT_TRUE(same(e.sheet()(Col::E, r), width)) << name << ": E" << r << " = " << e.sheet()(Col::E, r);
}

// A started estimate and the rows that commit into it.
class RoomFormTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so rows and cells left by one test do not
    // reach the next.
    RoomFormTest() { e.init(); }
    Estimate e;
    RoomForm form;
};

// One edit of a row as typed, and what must be stored from it.
struct EditCase {
    const char *name;
    bool ticked;
    const char *length, *width;
    double included, storedLength, storedWidth;  // what the cells and the row hold afterwards
};
class RoomFormEdit : public testing::TestWithParam<EditCase> {};

// The typed texts must survive as they are, while the stored sizes and the cells get what the
// texts mean.
TEST_P(RoomFormEdit, CommitsTheRowAndKeepsItsTexts)
{
    const EditCase &c = GetParam();
    Estimate e;
    e.init();
    RoomForm form;
    // Room k sits in worksheet row 18 + k, so index 2 is row 20, index 11 is row 29 and the last
    // one, 17, is row 35.
    form.edit(e, 2, c.ticked, c.length, c.width);
    const RoomRow &row = form.row(2);
    EXPECT_EQ(row.lengthText, c.length) << c.name;
    EXPECT_EQ(row.widthText, c.width) << c.name;
    EXPECT_EQ(row.ticked, c.ticked) << c.name;
    // NaN does not equal itself, so a plain comparison would fail the DecimalComma case even with
    // the right result.
    EXPECT_TRUE(row.length == c.storedLength || (std::isnan(row.length) && std::isnan(c.storedLength))) << c.name;
    EXPECT_EQ(row.width, c.storedWidth) << c.name;
    expectCells(e, 20, c.included, c.storedLength, c.storedWidth, c.name);
    // A total exists once the recalculation has run, so this shows that the edit triggered it.
    ASSERT_TRUE(e.valx()) << c.name << ": the chain did not run";
    // Only the edited row was written.
    expectCells(e, 21, 0, 0, 0, c.name);
}

// Blanks around a number do not affect its value, an empty text counts as 0, and a decimal comma
// gives NaN. An unticked row stores 0 for both sizes although its texts still read 5 and 4.
INSTANTIATE_TEST_SUITE_P(Rows, RoomFormEdit, testing::Values(
    EditCase{"Ticked",        true,  "5",   "4",   1, 5,    4},
    EditCase{"Blanks",        true,  " 5 ", "4",   1, 5,    4},
    EditCase{"TickedEmpty",   true,  "",    "",    1, 0,    0},
    EditCase{"Unticked",      false, "5",   "4",   0, 0,    0},
    EditCase{"DecimalComma",  true,  "4,5", "4",   1, kNaN, 4}),
    [](const auto &i) { return std::string(i.param.name); });

// Unticking sets the stored sizes to 0, so they cannot be the source when the box is ticked again;
// the sizes have to come from the texts.
TEST_F(RoomFormTest, UntickAndTickAgainReadsTheTextsAnew)
{
    form.edit(e, 11, true, "5", "4");
    form.edit(e, 11, false, "5", "4");
    expectCells(e, 29, 0, 0, 0, "unticked");
    form.edit(e, 11, true, "5", "4");
    expectCells(e, 29, 1, 5, 4, "ticked again");
}

TEST_F(RoomFormTest, ShowingValuesWritesNoCell)
{
    form.edit(e, 12, true, "2", "3");
    // Kept from the edit, to show at the end that no recalculation took place.
    const auto total = e.valx();
    // The show methods fill the row and its texts from a value, as when a file is opened, without
    // going through edit and its write to the worksheet.
    form.showLength(12, 7.25);
    form.showWidth(12, 1e-7);
    form.showTicked(12, false);
    EXPECT_EQ(form.row(12).lengthText, "7.25");
    // The width's text is written out in full, without an exponent.
    EXPECT_EQ(form.row(12).widthText, "0.0000001");
    EXPECT_EQ(form.row(12).length, 7.25);
    EXPECT_FALSE(form.row(12).ticked);
    form.showLength(12, kNaN);
    EXPECT_EQ(form.row(12).lengthText, "NaN");
    // Row 30 still holds what the edit committed, 2 by 3 and ticked, although the form now shows
    // something else.
    expectCells(e, 30, 1, 2, 3, "shown");
    EXPECT_EQ(e.valx(), total);
}

TEST_F(RoomFormTest, ClearShowsZerosAndWritesNoCell)
{
    form.edit(e, 0, true, "3", "2");
    // Index 17 is the last room, so a loop that stops one short would leave its values standing.
    form.edit(e, 17, true, "6", "6");
    form.clear();
    for (std::size_t k = 0; k < kRoomCount; ++k) {
        const RoomRow &row = form.row(k);
        // A cleared row shows 0 and stores 0, unlike an untouched one, which stores NaN.
        EXPECT_EQ(row.lengthText, "0") << k;
        EXPECT_EQ(row.widthText, "0") << k;
        EXPECT_EQ(row.length, 0) << k;
        EXPECT_EQ(row.width, 0) << k;
        EXPECT_FALSE(row.ticked) << k;
    }
    // Putting the worksheet back is the caller's part.
    expectCells(e, 35, 1, 6, 6, "after clear");
}

// Groups joined by hyphens with none in front or behind: zeros(2) is "0-0-false-0-0-false".
// Callers add the hyphen where they join it to other groups.
std::string zeros(std::size_t groups)
{
    std::string s;
    for (std::size_t k = 0; k < groups; ++k)
        s += (k ? "-" : "") + std::string("0-0-false");
    return s;
}

TEST_F(RoomFormTest, SaveTextFromStoredValuesAndBoxes)
{
    EXPECT_EQ(form.saveText().text, zeros(18)) << "untouched rows store NaN, saved as 0";
    form.edit(e, 2, true, "4.5", "3.6");
    form.edit(e, 3, true, "9", "9");
    form.edit(e, 3, false, "9", "9");   // stores 0 and 0
    form.showTicked(4, true);             // the flag is the box as it stands
    // Two untouched rows, rows 2, 3 and 4, then thirteen more make 18. Row 3 was unticked by an
    // edit and saves zeros; row 4 was ticked from code without sizes and saves zeros with a true
    // flag.
    EXPECT_EQ(form.saveText().text, zeros(2) + "-4.5-3.6-true-0-0-false-0-0-true-" + zeros(13));

    // A minus sign would read as one more separator between fields, so a negative size must stop
    // the save with a message naming the room.
    form.showWidth(5, -1);
    const SaveTextResult negative = form.saveText();
    EXPECT_FALSE(negative);
    EXPECT_NE(negative.error.find("BEDROOM 4"), std::string::npos) << negative.error;
    // The infinite width replaces the negative one. The form refuses it as well, although
    // buildSaveText on its own writes it as Infinity.
    form.showWidth(5, std::numeric_limits<double>::infinity());
    const SaveTextResult huge = form.saveText();
    EXPECT_FALSE(huge);
    // A refused save hands back no partial text that a caller could write to a file.
    EXPECT_TRUE(huge.text.empty());
    EXPECT_NE(huge.error.find("BEDROOM 4"), std::string::npos) << huge.error;
}

// Each file is applied over rows that all show 7 by 7 ticked, so what the file did not reach
// shows as kept.
struct ApplyCase {
    // The text of a file and the state it must leave in one chosen row.
    const char *name;
    std::string text;
    std::size_t row;         // the row checked
    double length, width;    // what it shows afterwards
    bool ticked;
    std::size_t rowsReached; // rows whose length the file gave
};
class RoomFormApply : public testing::TestWithParam<ApplyCase> {};

TEST_P(RoomFormApply, FillsRowsAsFarAsTheFileReaches)
{
    const ApplyCase &c = GetParam();
    RoomForm form;
    // 7 marks a length the file did not give, so no case may use 7 as a length.
    for (std::size_t k = 0; k < kRoomCount; ++k) {
        form.showLength(k, 7);
        form.showWidth(k, 7);
        form.showTicked(k, true);
    }
    // Reading and filling are separate steps: the result carries what the file gave, and apply
    // leaves the other parts of the rows alone.
    const LoadResult loaded = readSaveText(c.text);
    ASSERT_TRUE(loaded) << c.name << ": " << loaded.error;
    form.apply(loaded);
    const RoomRow &row = form.row(c.row);
    EXPECT_TRUE(row.length == c.length || (std::isnan(row.length) && std::isnan(c.length))) << c.name << ": " << row.length;
    EXPECT_EQ(row.width, c.width) << c.name;
    EXPECT_EQ(row.ticked, c.ticked) << c.name;
    std::size_t reached = 0;
    for (const RoomRow &r : form.rows())
        reached += r.length != 7;
    EXPECT_EQ(reached, c.rowsReached) << c.name;
}

// TooFewFields ends within row 1: its length becomes 2 while its width stays 7 and its box ticked.
// ExtraFields has more than 18 groups, and the surplus is ignored. "True" with a capital is not
// the word true, so it clears the box. The word NaN, an empty field and a blank one give 0, but
// other text such as abc gives NaN.
INSTANTIATE_TEST_SUITE_P(Files, RoomFormApply, testing::Values(
    ApplyCase{"CapitalTrue",   "4-3-True",                            0,  4,    3, false, 1},
    ApplyCase{"TooFewFields",  "1-1-true-2",                          1,  2,    7, true,  2},
    ApplyCase{"ExtraFields",   zeros(17) + "-1-2-true-9-9-false-x",   17, 1,    2, true,  18},
    ApplyCase{"NaNAndEmpty",   "NaN--true-5",                         0,  0,    0, true,  2},
    ApplyCase{"Blank",         " -2-true",                            0,  0,    2, true,  1},
    ApplyCase{"NoNumber",      "abc-2-false",                         0,  kNaN, 2, false, 1}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(RoomForm, ARefusedFileChangesNoRow)
{
    RoomForm form;
    form.showLength(0, 5);
    // The bytes ff and fe cannot occur in UTF-8, so the text is refused as a whole, including the
    // good group at its start.
    const LoadResult refused = readSaveText("4-3-true-\xff\xfe");
    ASSERT_FALSE(refused);
    // Applying a refused result must do nothing, so the row keeps both its size and its text.
    form.apply(refused);
    EXPECT_EQ(form.row(0).length, 5);
    EXPECT_EQ(form.row(0).lengthText, "5");
}

TEST_F(RoomFormTest, SaveThenApplyGivesTheSameRows)
{
    form.edit(e, 0, true, "3.2", "2.75");
    form.edit(e, 9, true, "6", "0.25");
    // A box ticked without sizes, in the last row, checks that the flag travels independently of
    // the numbers.
    form.showTicked(17, true);
    RoomForm back;
    back.apply(readSaveText(form.saveText().text));
    for (std::size_t k = 0; k < kRoomCount; ++k) {
        // The round trip is exact except for sizes never set: they are saved as 0 and come back as
        // 0.
        EXPECT_EQ(back.row(k).length, std::isnan(form.row(k).length) ? 0 : form.row(k).length) << k;
        EXPECT_EQ(back.row(k).width, std::isnan(form.row(k).width) ? 0 : form.row(k).width) << k;
        EXPECT_EQ(back.row(k).ticked, form.row(k).ticked) << k;
    }
    EXPECT_EQ(back.row(9).widthText, "0.25");
}

}  // namespace

// Whether two rows hold the same, as the undo history decides whether a change left anything to
// take back: one differing part is enough, and a size never set equals another never set.
struct SameRowCase {
    // Two rows and whether they must count as the same.
    const char *name;
    RoomRow a, b;
    bool same;
};
class RoomRowSame : public testing::TestWithParam<SameRowCase> {};

// The comparison runs both ways round, so a check that looks at just one side for NaN would fail.
TEST_P(RoomRowSame, ComparesEveryPart)
{
    const SameRowCase &c = GetParam();
    EXPECT_EQ(sameRow(c.a, c.b), c.same) << c.name;
    EXPECT_EQ(sameRow(c.b, c.a), c.same) << c.name << " (turned round)";
    RoomRows a{}, b{};
    // The other seventeen rows are equal defaults, so the result rests on the last one and a
    // comparison that stops early is noticed.
    a[17] = c.a;
    b[17] = c.b;
    EXPECT_EQ(sameRows(a, b), c.same) << c.name << " as the last of the rows";
}

// Each case expected to differ does so in a single part, so leaving any part out of the comparison
// fails one of them. Texts count even where the number is the same: "5" and "5.", or "4" and "04",
// are different rows.
INSTANTIATE_TEST_SUITE_P(Rows, RoomRowSame, testing::Values(
    SameRowCase{"BothNeverSet", {}, {}, true},
    SameRowCase{"NeverSetAndZero", {}, {0, kNaN, false, "", ""}, false},
    SameRowCase{"WidthNeverSetAndZero", {}, {kNaN, 0, false, "", ""}, false},
    SameRowCase{"BothNaNFromTexts", {kNaN, kNaN, true, "4,5", "3"}, {kNaN, kNaN, true, "4,5", "3"}, true},
    SameRowCase{"Box", {5, 4, true, "5", "4"}, {5, 4, false, "5", "4"}, false},
    SameRowCase{"LengthText", {5, 4, true, "5", "4"}, {5, 4, true, "5.", "4"}, false},
    SameRowCase{"WidthText", {5, 4, true, "5", "4"}, {5, 4, true, "5", "04"}, false},
    SameRowCase{"StoredLength", {0, 4, true, "5", "4"}, {5, 4, true, "5", "4"}, false},
    SameRowCase{"Equal", {5, 4, true, "5", "4"}, {5, 4, true, "5", "4"}, true}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(RoomFormTest, RestorePutsBackEveryRowAndWritesNoCell)
{
    form.edit(e, 2, true, "5", "4");
    // Unticked, so its stored sizes are 0, but its texts still have to come back.
    form.edit(e, 7, false, "2,5", "");
    // A copy and not a reference, since the clear and the edit that follow change the form's own
    // rows.
    const RoomRows kept = form.rows();
    form.clear();
    form.edit(e, 2, true, "1", "1");
    form.restore(kept);
    // Uses sameRows because rows that were never edited store NaN, which an ordinary comparison
    // would call different.
    EXPECT_TRUE(sameRows(form.rows(), kept));
    EXPECT_EQ(form.row(2).lengthText, "5");
    EXPECT_EQ(form.row(7).lengthText, "2,5");
    // The worksheet still holds the last commit; recalculating is the caller's.
    expectCells(e, 20, 1, 1, 1, "after restore");
}
