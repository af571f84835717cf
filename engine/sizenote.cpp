#include "sizenote.h"

#include "numtext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvane {

namespace {

enum class Reason { DecimalComma, TwoPoints, TrailingText, Negative, TooLarge, NotANumber, Unlikely, Unticked, Unsized };

struct ReasonText {
    Reason reason;
    SizeNoteKind kind;
    std::string_view text;  // "{}" stands for the text's own example
};

constexpr auto kReasons = std::to_array<ReasonText>({
    {Reason::DecimalComma, SizeNoteKind::Error,    "Use a point for decimals, e.g. 4.5"},
    {Reason::TwoPoints,    SizeNoteKind::Error,    "Only one decimal point, e.g. 4.5"},
    {Reason::TrailingText, SizeNoteKind::Error,    "Type the number alone, e.g. {}"},
    {Reason::Negative,     SizeNoteKind::Error,    "A size cannot be negative"},
    {Reason::TooLarge,     SizeNoteKind::Error,    "That number is too large"},
    {Reason::NotANumber,   SizeNoteKind::Error,    "Type a number, e.g. 4.5"},
    {Reason::Unlikely,     SizeNoteKind::Check,    "Is {} m right?"},
    {Reason::Unticked,     SizeNoteKind::Unticked, "Tick the room to include it"},
    {Reason::Unsized,      SizeNoteKind::Check,    "Type both sizes: a blank or 0 counts as 0 m"},
});

constexpr bool tableInOrder()
{
    for (std::size_t i = 0; i < kReasons.size(); ++i)
        if (std::size_t(kReasons[i].reason) != i)
            return false;
    return true;
}
static_assert(tableInOrder(), "kReasons is looked up by its Reason");

SizeNote note(Reason reason, std::string_view example = {})
{
    const ReasonText &r = kReasons[std::size_t(reason)];
    std::string text(r.text);
    if (const auto at = text.find("{}"); at != std::string::npos)
        text.replace(at, 2, example);
    return {r.kind, std::move(text)};
}

// The blanks textToNumber ignores around a number.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Length of the longest start of s that textToNumber reads as a number: sign, digits, fraction,
// and an exponent only when it has digits; 0 when s starts with no number.
std::size_t numberPrefix(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const std::size_t expStart = j;
        while (j < s.size() && isDigit(s[j]))
            ++j;
        if (j > expStart)
            i = j;
    }
    return i;
}

// "1e" or "2E-": an exponent still being typed, which is no unit after the number.
bool unfinishedExponent(std::string_view rest)
{
    return (rest.size() == 1 || (rest.size() == 2 && (rest[1] == '+' || rest[1] == '-')))
           && (rest[0] == 'e' || rest[0] == 'E');
}

// Why a text that is no number is none.
SizeNote whyNoNumber(std::string_view text)
{
    if (text.find(',') != std::string_view::npos)
        return note(Reason::DecimalComma);
    if (std::count(text.begin(), text.end(), '.') > 1)
        return note(Reason::TwoPoints);
    // A number with a unit or a word after it ("12.5m", "4 metres"), or a blank the rule does not
    // know, such as a no-break space from a paste: any byte above ASCII starts such a tail.
    const std::string_view number = text.substr(0, numberPrefix(text));
    const std::string_view rest = text.substr(number.size());
    const std::string_view tail = trimmed(rest);
    if (!number.empty() && !tail.empty() && (isLetter(tail.front()) || (unsigned char)tail.front() >= 0x80)
        && !unfinishedExponent(rest)) {
        if (textToNumber(number) < 0)
            return note(Reason::Negative);
        return note(Reason::TrailingText, number);
    }
    return note(Reason::NotANumber);
}

}  // namespace

bool isUsableSize(double value) { return std::isfinite(value) && !(value < 0); }

SizeNote sizeNote(std::string_view typed, bool ticked)
{
    const std::string_view text = trimmed(typed);
    const double v = textToNumber(text);
    if (std::isnan(v))
        return whyNoNumber(text);
    if (v < 0)
        return note(Reason::Negative);
    if (std::isinf(v))
        return note(Reason::TooLarge);
    if (ticked && (v > kLargestLikelySize || (v > 0 && v < kSmallestLikelySize)))
        return note(Reason::Unlikely, numberText(v));
    return {};
}

SizeNote roomNote(bool ticked, std::string_view lengthText, std::string_view widthText)
{
    // NaN is no 0 either: a wrong text is typed all the same, and its error is told by its field.
    if (!ticked && (textToNumber(lengthText) != 0 || textToNumber(widthText) != 0))
        return note(Reason::Unticked);
    // A ticked room is priced whatever its sizes; one still blank or 0 is said so, as a slip
    // of 0.2 m is. A size that is no number is told by its own field instead.
    if (ticked && (textToNumber(lengthText) == 0 || textToNumber(widthText) == 0))
        return note(Reason::Unsized);
    return {};
}

}  // namespace korvane
