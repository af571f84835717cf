/*
 * Checks the note for one typed size and the note for a whole room row, each against a table of
 * typed texts with the exact kind and sentence expected. Every size case runs through two tests:
 * one asks sizeNote twice, for a ticked and for an unticked row, the other holds its errors
 * against what textToNumber and isUsableSize make of the same text. Row cases go through roomNote,
 * which judges the tick and both texts together. The cases share no state.
 */
#include "numtext.h"
#include "sizenote.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace korvane;

namespace {

constexpr auto Fine = SizeNoteKind::Fine;
constexpr auto Error = SizeNoteKind::Error;
constexpr auto Check = SizeNoteKind::Check;

struct NoteCase {
    // Becomes part of the gtest test name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char *name;
    // Only a pointer is kept, so the text must outlive the tests: literals do, and so does
    // kManyNines, which lives as long as the program.
    const char *typed;
    SizeNoteKind ticked;    // the kind in a ticked row
    const char *sentence;   // said in a ticked row
    SizeNoteKind unticked;  // the kind in an unticked row; the sentence is the same unless Fine
};

// gtest also prints a parameter through this operator; without it a failing case would be listed
// as raw bytes.
std::ostream &operator<<(std::ostream &os, const NoteCase &c) { return os << c.name << " \"" << c.typed << '"'; }

// Too many digits for a double, with no exponent at all.
const std::string kManyNines(400, '9');

class SizeNotes : public testing::TestWithParam<NoteCase> {};

TEST_P(SizeNotes, SayWhatTheTextIs)
{
    const NoteCase &c = GetParam();
    const SizeNote ticked = sizeNote(c.typed, true);
    EXPECT_EQ(ticked.kind, c.ticked) << c;
    EXPECT_EQ(ticked.text, c.sentence) << c;
    const SizeNote unticked = sizeNote(c.typed, false);
    EXPECT_EQ(unticked.kind, c.unticked) << c;
    // Without the tick a Check falls silent but an Error does not: "400" asks "Is 400 m right?"
    // only when ticked, while "4,5" gives the same sentence both times.
    EXPECT_EQ(unticked.text, c.unticked == Fine ? "" : c.sentence) << c;
}

// The header and the reports decide from the stored number; the field from the text. Both must
// call the same texts unusable.
TEST_P(SizeNotes, AnErrorExactlyWhenTheStoredNumberIsUnusable)
{
    const NoteCase &c = GetParam();
    // The comparison fails in both directions, for a usable number called an Error and for an
    // unusable one let through. A Check counts as usable: "1e300" is questioned, yet its stored
    // number must pass isUsableSize.
    EXPECT_EQ(sizeNote(c.typed, true).kind == Error, !isUsableSize(textToNumber(c.typed))) << c;
}

// Where several complaints fit, the table fixes which one wins: "1.2,3.4" is told about the comma,
// "1.2.3m" about the points and "-3m" about the sign, not the unit. Sizes from 0.5 to 100 pass
// without a question, both ends included, and so does 0. A question shows the number as read, so
// "1e3" becomes 1000, whereas the advice on a unit repeats the digits as typed, so "1e3m" gives
// 1e3.
INSTANTIATE_TEST_SUITE_P(Typed, SizeNotes, testing::Values(
    NoteCase{"Empty",            "",         Fine,  "", Fine},
    NoteCase{"Blanks",           "  \t",     Fine,  "", Fine},
    NoteCase{"Zero",             "0",        Fine,  "", Fine},
    NoteCase{"MinusZero",        "-0",       Fine,  "", Fine},
    NoteCase{"Plain",            "4.5",      Fine,  "", Fine},
    NoteCase{"BlanksAround",     " 6 ",      Fine,  "", Fine},
    NoteCase{"LeadingPoint",     ".5",       Fine,  "", Fine},
    NoteCase{"TrailingPoint",    "12.",      Fine,  "", Fine},
    NoteCase{"Plus",             "+3",       Fine,  "", Fine},
    NoteCase{"Largest",          "100",      Fine,  "", Fine},
    NoteCase{"Smallest",         "0.5",      Fine,  "", Fine},
    NoteCase{"JustOver",         "100.01",   Check, "Is 100.01 m right?", Fine},
    NoteCase{"Large",            "400",      Check, "Is 400 m right?", Fine},
    NoteCase{"Exponent",         "1e3",      Check, "Is 1000 m right?", Fine},
    NoteCase{"SmallExponent",    "2.5E-1",   Check, "Is 0.25 m right?", Fine},
    NoteCase{"JustUnder",        "0.49",     Check, "Is 0.49 m right?", Fine},
    NoteCase{"Tiny",             "0.0000001",Check, "Is 1e-7 m right?", Fine},
    NoteCase{"HugeButFinite",    "1e300",    Check, "Is 1e+300 m right?", Fine},
    NoteCase{"Comma",            "4,5",      Error, "Use a point for decimals, e.g. 4.5", Error},
    NoteCase{"CommaAndPoints",   "1.2,3.4",  Error, "Use a point for decimals, e.g. 4.5", Error},
    NoteCase{"TwoPoints",        "4.5.6",    Error, "Only one decimal point, e.g. 4.5", Error},
    NoteCase{"TwoPointsAndUnit", "1.2.3m",   Error, "Only one decimal point, e.g. 4.5", Error},
    NoteCase{"Unit",             "12.5m",    Error, "Type the number alone, e.g. 12.5", Error},
    NoteCase{"UnitAfterBlank",   " 4 metres",Error, "Type the number alone, e.g. 4", Error},
    NoteCase{"UnitAfterExponent","1e3m",     Error, "Type the number alone, e.g. 1e3", Error},
    NoteCase{"NoBreakSpace",     "6\xC2\xA0", Error, "Type the number alone, e.g. 6", Error},
    NoteCase{"SquareMark",       "9\xC2\xB2", Error, "Type the number alone, e.g. 9", Error},
    NoteCase{"UnfinishedExp",    "1e",       Error, "Type a number, e.g. 4.5", Error},
    NoteCase{"UnfinishedExpSign","1e-",      Error, "Type a number, e.g. 4.5", Error},
    NoteCase{"Negative",         "-3",       Error, "A size cannot be negative", Error},
    NoteCase{"NegativeFraction", "-0.25",    Error, "A size cannot be negative", Error},
    NoteCase{"NegativeWithUnit", "-3m",      Error, "A size cannot be negative", Error},
    NoteCase{"NegativeOverflow", "-1e400",   Error, "A size cannot be negative", Error},
    NoteCase{"Overflow",         "1e400",    Error, "That number is too large", Error},
    NoteCase{"ManyDigits",       kManyNines.c_str(), Error, "That number is too large", Error},
    NoteCase{"Word",             "abc",      Error, "Type a number, e.g. 4.5", Error},
    NoteCase{"Infinity",         "Infinity", Error, "Type a number, e.g. 4.5", Error},
    NoteCase{"NaNText",          "NaN",      Error, "Type a number, e.g. 4.5", Error},
    NoteCase{"LengthTimesWidth", "4x3",      Error, "Type the number alone, e.g. 4", Error},
    NoteCase{"InnerBlank",       "4 5",      Error, "Type a number, e.g. 4.5", Error},
    NoteCase{"SignAlone",        "-",        Error, "Type a number, e.g. 4.5", Error},
    NoteCase{"PointAlone",       ".",        Error, "Type a number, e.g. 4.5", Error},
    NoteCase{"UnitFirst",        "m12",      Error, "Type a number, e.g. 4.5", Error},
    NoteCase{"Swallowed",        "-a1.2.3e", Error, "Only one decimal point, e.g. 4.5", Error}),
    [](const auto &i) { return std::string(i.param.name); });

struct RowCase {
    const char *name;
    bool ticked;
    // Kept as typed, because roomNote must tell blanks and texts that are no number apart itself.
    const char *length, *width;
    SizeNoteKind kind;
    const char *sentence;
};

constexpr auto Unticked = SizeNoteKind::Unticked;
constexpr const char *kTick = "Tick the room to include it";
constexpr const char *kUnsized = "Type both sizes: a blank or 0 counts as 0 m";

class RoomNotes : public testing::TestWithParam<RowCase> {};

TEST_P(RoomNotes, AreSaidOnceForTheRow)
{
    const RowCase &c = GetParam();
    const SizeNote n = roomNote(c.ticked, c.length, c.width);
    EXPECT_EQ(n.kind, c.kind) << c.name;
    EXPECT_EQ(n.text, c.sentence) << c.name;
}

// Without the tick, a row stays silent only while both texts are blank or zero, and " 0.0" counts
// as zero; anything else asks for the tick, even "4,5" or "-3". With the tick, one blank or zero
// size is enough for the question.
INSTANTIATE_TEST_SUITE_P(Rows, RoomNotes, testing::Values(
    RowCase{"UntickedEmpty",      false, "",    "",    Fine,     ""},
    RowCase{"UntickedZeros",      false, "0",   " 0.0", Fine,    ""},
    RowCase{"UntickedLength",     false, "4",   "",    Unticked, kTick},
    RowCase{"UntickedWidth",      false, "",    "3",   Unticked, kTick},
    RowCase{"UntickedBoth",       false, "4",   "3",   Unticked, kTick},
    RowCase{"UntickedNoNumber",   false, "4,5", "0",   Unticked, kTick},
    RowCase{"UntickedNegative",   false, "-3",  "",    Unticked, kTick},
    RowCase{"TickedWithSizes",    true,  "4",   "3",   Fine,     ""},
    RowCase{"TickedEmpty",        true,  "",    "",    Check,    kUnsized},
    RowCase{"TickedBlankWidth",   true,  "4",   " ",   Check,    kUnsized},
    RowCase{"TickedZeroLength",   true,  "0.0", "3",   Check,    kUnsized},
    RowCase{"TickedSmall",        true,  "0.2", "3",   Fine,     ""},  // its field asks instead
    RowCase{"TickedNoNumber",     true,  "4,5", "3",   Fine,     ""}),  // its field says why
    [](const auto &i) { return std::string(i.param.name); });

}  // namespace
