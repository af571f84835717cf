/*
 * Checks the saved form of the 18 room rows in both directions. buildSaveText writes a length, a
 * width and a flag for each room, joined by hyphens, and readSaveText splits such a text into
 * parts that may each be missing. Reading has three outcomes: a whole save, a damaged one that
 * loads and is described by damageText, and a text refused with an error. For a damaged save,
 * withUnreadPartsCleared then turns the missing parts into zeros and cleared boxes.
 */
#include "savetext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace korvane;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rows as they are before any input: both sizes NaN and the box clear.
RoomRows untouchedRows()
{
    RoomRows rows;
    rows.fill(RoomRow{kNaN, kNaN, false});
    return rows;
}

// Each group gets a hyphen in front, so the result is appended to a first group: two groups of "x"
// give "-x-x".
std::string repeatGroups(int n, const std::string &group)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "-" + group;
    return s;
}

TEST(SaveText, MainBedroomExample)
{
    RoomRows rows = untouchedRows();
    rows[2] = {4.5, 3.6, true};
    const auto result = buildSaveText(rows);
    ASSERT_TRUE(result) << result.error;
    // Two untouched rooms, the main bedroom at index 2 and 15 more make 18 groups; the sizes never
    // set are written as 0.
    EXPECT_EQ(result.text, "0-0-false-0-0-false-4.5-3.6-true" + repeatGroups(15, "0-0-false"));
}

TEST(SaveText, NumbersNeverCarryAnExponentOrSign)
{
    RoomRows rows = untouchedRows();
    // Written as 1e-7, the length would carry a hyphen and break into two fields when read back.
    rows[0] = {1e-7, 1e21, true};
    // Negative zero loses its sign and passes as 0, while infinity is written as a word.
    rows[1] = {-0.0, std::numeric_limits<double>::infinity(), false};
    const auto result = buildSaveText(rows);
    ASSERT_TRUE(result) << result.error;
    // The first 58 characters are the first eight fields, up to the two sizes of the third room.
    EXPECT_EQ(result.text.substr(0, 58), "0.0000001-1000000000000000000000-true-0-Infinity-false-0-0");
    const auto loaded = readSaveText(result.text);
    EXPECT_EQ(loaded.rows[0].length, 1e-7);
    EXPECT_EQ(loaded.rows[0].width, 1e21);
    EXPECT_EQ(loaded.rows[17].ticked, false);
}

TEST(SaveText, NegativeIsRefusedNamingTheRoom)
{
    RoomRows rows = untouchedRows();
    // The length is valid and the width is not, so the message has to name the right one of the
    // two.
    rows[9] = {4, -2, true};
    const auto result = buildSaveText(rows);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "Cannot save: the width of MAIN  LOUNGE is negative.");
    EXPECT_TRUE(result.text.empty());
}

TEST(ReadSaveText, RoundTrip)
{
    RoomRows rows = untouchedRows();
    rows[2] = {4.5, 3.6, true};
    rows[11] = {3.25, 0.5, true};
    rows[17] = {6, 6, false};
    const auto loaded = readSaveText(buildSaveText(rows).text);
    ASSERT_TRUE(loaded);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Dereferencing is fine here because a whole save fills each part; a size never set comes
        // back as 0.
        EXPECT_EQ(*loaded.rows[k].length, std::isnan(rows[k].length) ? 0 : rows[k].length) << k;
        EXPECT_EQ(*loaded.rows[k].width, std::isnan(rows[k].width) ? 0 : rows[k].width) << k;
        EXPECT_EQ(*loaded.rows[k].ticked, rows[k].ticked) << k;
    }
}

TEST(ReadSaveText, HandWrittenFiles)
{
    // A capital True, "NaN", an empty and a blank field, a non-number.
    const auto loaded = readSaveText("4-3-True-NaN--true- -x-false");
    // The fields fall into three groups: 4, 3, True; then NaN, an empty field, true; then a blank,
    // x, false.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.rows[0].length, 4.0);
    EXPECT_EQ(loaded.rows[0].ticked, false);
    EXPECT_EQ(loaded.rows[1].length, 0.0);
    EXPECT_EQ(loaded.rows[1].width, 0.0);
    EXPECT_EQ(loaded.rows[1].ticked, true);
    EXPECT_EQ(loaded.rows[2].length, 0.0);
    // x is text but no number, so it is kept as NaN and not turned into 0 as the blank field is.
    EXPECT_TRUE(std::isnan(*loaded.rows[2].width));
    EXPECT_EQ(loaded.rows[2].ticked, false);
    // Fields stop after row 20's flag: the rows beyond get nothing.
    EXPECT_FALSE(loaded.rows[3].length);
    // Tests whether a flag is present, not whether it is false.
    EXPECT_FALSE(loaded.rows[17].ticked);
}

TEST(ReadSaveText, ShortLongAndTrailingFields)
{
    const auto partial = readSaveText("5-4");
    EXPECT_EQ(partial.rows[0].length, 5.0);
    EXPECT_EQ(partial.rows[0].width, 4.0);
    // The text ends after the width, so the flag stays missing instead of becoming false.
    EXPECT_FALSE(partial.rows[0].ticked);

    std::string full;
    for (int k = 0; k < 18; ++k)
        full += (k ? "-" : "") + std::string("1-2-true");
    const auto extra = readSaveText(full + "-9-9-false");
    // The nineteenth group is dropped and does not overwrite the last room.
    EXPECT_EQ(extra.rows[17].length, 1.0);
    EXPECT_EQ(extra.rows[17].ticked, true);

    // A trailing line end stays part of the last field: "true\n" is not "true".
    const auto lineEnd = readSaveText(full + "\n");
    EXPECT_EQ(lineEnd.rows[17].ticked, false);
}

// A text is refused as a whole when it is not valid UTF-8 or is a single byte over the size limit.
TEST(ReadSaveText, RefusesWhatIsNotOneOfOurs)
{
    EXPECT_FALSE(readSaveText("4-3-true-\xff\xfe"));
    EXPECT_FALSE(readSaveText("\xc0\xaf"));          // overlong "/"
    EXPECT_FALSE(readSaveText("\xed\xa0\x80"));      // a surrogate
    EXPECT_FALSE(readSaveText(std::string(kMaxSaveTextBytes + 1, '0')));
    EXPECT_TRUE(readSaveText("4-3-true-h\xc3\xa9"));  // UTF-8 text that is not a number still loads
}

struct DamageCase {
    const char *name;
    std::string text;
    const char *told;  // damageText, "" for a whole save; nullptr for no save at all
};
class SaveDamage : public testing::TestWithParam<DamageCase> {};
// Follows a text through reading and checks whether it is refused, loaded with a damage message,
// or loaded without one.
TEST_P(SaveDamage, IsToldOrRefused)
{
    const DamageCase &c = GetParam();
    const LoadResult loaded = readSaveText(c.text);
    if (!c.told) {
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_NE(loaded.error.find("not a saved estimate"), std::string::npos) << c.name << ": " << loaded.error;
        return;
    }
    ASSERT_TRUE(loaded) << c.name << ": " << loaded.error;
    EXPECT_EQ(damageText(loaded), c.told) << c.name;
    // The message is empty exactly when the save is whole, so its first character tells what
    // damaged() must return.
    EXPECT_EQ(loaded.damaged(), *c.told != 0) << c.name;
}
// The first group is 8 characters long and each further one 10 with its hyphen, 178 in all; the
// cuts below are counted from these lengths.
const std::string kWhole = "1-2-true" + repeatGroups(17, "0-0-false");
// CutInRowEight keeps 8 + 60 characters, which is seven groups, and 6 more that end inside the
// eighth flag. The first 100 characters hold ten groups (98) and two characters of the next.
// Surplus fields count as damage although all 18 rooms are readable. One number is enough to load,
// as in OneField, but Words has none and is refused. Binary gives its length of 11 because the
// string would otherwise end at the first zero byte.
INSTANTIATE_TEST_SUITE_P(Rows, SaveDamage, testing::Values(
    DamageCase{"Whole", kWhole, ""},
    DamageCase{"CutInRowEight", kWhole.substr(0, 8 + 6 * 10 + 6), "This file is damaged: 7 of 18 rooms could be read."},
    DamageCase{"FirstHundredBytes", kWhole.substr(0, 100), "This file is damaged: 10 of 18 rooms could be read."},
    DamageCase{"OneField", "5", "This file is damaged: 0 of 18 rooms could be read."},
    DamageCase{"FlagNoWord", "1-2-yes" + repeatGroups(17, "0-0-false"), "This file is damaged: 17 of 18 rooms could be read."},
    DamageCase{"ExtraFields", kWhole + "-9-9-false", "This file is damaged: 18 of 18 rooms could be read."},
    DamageCase{"LineEnd", kWhole + "\n", "This file is damaged: 17 of 18 rooms could be read."},
    DamageCase{"Empty", "", nullptr},
    DamageCase{"Blanks", "  \n", nullptr},
    DamageCase{"Words", "true-false-NaN-x", nullptr},
    DamageCase{"Accounts", "root:x:0:0:root:/root:/bin/bash\nbin:x:2:2:bin:/bin:/usr/sbin/nologin\n", nullptr},
    DamageCase{"Binary", std::string("1-2-true\0\0\x01", 11), nullptr}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(SaveDamage, OpeningWhatCanBeReadClearsTheRest)
{
    const LoadResult cut = withUnreadPartsCleared(readSaveText("4-3-true-5"));
    EXPECT_EQ(cut.rows[0].ticked, true);
    // The second group had a length and nothing more: the 5 stays and only its missing width and
    // flag are filled in.
    EXPECT_EQ(cut.rows[1].length, 5.0);
    EXPECT_EQ(cut.rows[1].width, 0.0);
    EXPECT_EQ(cut.rows[1].ticked, false);
    for (std::size_t k = 2; k < kRoomCount; ++k)
        EXPECT_TRUE(cut.rows[k].length == 0.0 && cut.rows[k].width == 0.0 && cut.rows[k].ticked == false) << k;
}

}  // namespace
