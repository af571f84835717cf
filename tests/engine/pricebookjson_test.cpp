// The JSON form of a price book, read byte by byte as the books have always been read: every case
// below gives the book or the refusal recorded in data/pricebook/json_reading.txt, which was
// written by the reader these books were first read with. A change of any accepted value or of
// any message (down to the byte a syntax error is placed at) shows here.
#include "export.h"
#include "numtext.h"
#include "pricebook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace korvane;

namespace {

struct JsonCase {
    std::string name;
    std::string bytes;
    bool direct = false;  // through readPriceBookJson itself, not readPriceBook's choice of form
};

std::string book(const std::string &members) { return "{\"name\": \"N\", " + members + "}"; }
std::string prices(const std::string &members) { return book("\"prices\": {" + members + "}"); }

std::string nested(std::size_t depth, const std::string &inner = "")
{
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

std::vector<JsonCase> cases()
{
    return {
        // Syntax: where the reader stops is the byte the message names.
        {"OpenBrace", "{"},
        {"OpenAfterBlanks", "{ \n\t "},
        {"TrailingComma", R"({"name": "N",})"},
        {"TrailingCommaInPrices", prices(R"("40": 1,)")},
        {"TrailingCommaInList", book(R"("x": [1,])")},
        {"NoColon", R"({"name" "N"})"},
        {"NoValue", R"({"name": })"},
        {"NoKey", R"({: 1})"},
        {"CommaFirst", R"({,"name": "N"})"},
        {"KeyNotText", R"({1: 2})"},
        {"KeyLiteral", R"({null: 2})"},
        {"TwoValues", R"({"name": "N" "x": 1})"},
        {"SecondBrace", R"({"name": "N"}})"},
        {"TextAfter", R"({"name": "N"} x)"},
        {"SecondBook", R"({"name": "N"}{})"},
        {"NulAfter", std::string("{\"name\": \"N\"}\0", 14)},
        {"NulInside", std::string("{\0}", 3)},
        {"FormFeedIsNoBlank", "{\f}"},
        {"VerticalTabIsNoBlank", "{\"name\":\v\"N\"}"},
        {"ListNotClosed", book(R"("x": [1, 2)")},
        {"ObjectNotClosed", prices(R"("40": 1)").substr(0, 30)},
        {"ColonInList", book(R"("x": [1: 2])")},
        {"CloseMismatch", book(R"("x": [1})")},
        {"CloseMismatchObject", book(R"("x": {"a": 1])")},
        {"BareWord", book(R"("x": yes)")},
        {"NullCut", book(R"("date": nul)")},
        {"NullCase", book(R"("date": Null)")},
        {"NullLong", book(R"("date": nulll)")},
        {"TrueCut", book(R"("x": tru)")},
        {"FalseWrong", book(R"("x": fals3)")},
        {"LiteralAtEnd", R"({"x": tr)"},
        {"RawNonAscii", "{\xC3\xA9}"},
        {"RawNonAsciiValue", "{\"name\": \xE2\x82\xAC}"},
        {"SingleQuotes", "{'name': 'N'}"},
        {"Comment", "{/* c */}"},
        // Numbers in every form, good and bad.
        {"LeadingZero", prices(R"("40": 01)")},
        {"LeadingZeroNegative", prices(R"("40": -01)")},
        {"MinusAlone", prices(R"("40": -)")},
        {"MinusLetter", prices(R"("40": -a)")},
        {"PlusSign", prices(R"("40": +1)")},
        {"PointFirst", prices(R"("40": .5)")},
        {"PointLast", prices(R"("40": 1.)")},
        {"PointExponent", prices(R"("40": 1.e5)")},
        {"ExponentEmpty", prices(R"("40": 1e)")},
        {"ExponentSignOnly", prices(R"("40": 1e+)")},
        {"ExponentTwoSigns", prices(R"("40": 1e+-5)")},
        {"Hexadecimal", prices(R"("40": 0x10)")},
        {"NaN", prices(R"("40": NaN)")},
        {"Infinity", prices(R"("40": Infinity)")},
        {"MinusInfinity", prices(R"("40": -Infinity)")},
        {"NumberAtEnd", R"({"labour": 0.5)"},
        {"NumberCutAtEnd", R"({"labour": 0.)"},
        {"ExponentCutAtEnd", R"({"labour": 5e)"},
        {"TwoPoints", prices(R"("40": 1.2.3)")},
        {"NumberThenLetter", prices(R"("40": 12a)")},
        {"Overflow", prices(R"("40": 1e999)")},
        {"OverflowNegative", prices(R"("40": -1e400)")},
        {"OverflowLongInteger", prices("\"40\": 1" + std::string(400, '0'))},
        {"OverflowInUnknownKey", book(R"("x": 1e999)")},
        {"OverflowInList", book(R"("x": [1, [2, 1e999]])")},
        {"OverflowAfterInnerObject", book(R"("x": {"y": {"z": 1}, "w": 1e999})")},
        {"OverflowInListAfterObjects", book(R"("x": [{"a": 1}, {}, 1e999])")},
        {"OverflowBeforeSyntax", book(R"("labour": 1e999,})")},
        {"SyntaxBeforeOverflow", book(R"("labour": 1,, 1e999)")},
        {"Underflow", book(R"("labour": 1e-400)")},
        {"Subnormal", prices(R"("40": 4.9e-324)")},
        {"IntegerForms", prices(R"("39": 0, "40": -0, "41": 7, "42": 999999999, "43": 12345678)")},
        {"DecimalForms", prices(R"("39": 0.5, "40": -0.0, "41": 12.50, "42": 0.1, "43": 3.14159265358979323846)")},
        {"ExponentForms", prices(R"("39": 1e2, "40": 1E2, "41": 1e+2, "42": 25e-1, "43": 0e0, "44": 1.5E-3, "45": 0.000001e6)")},
        {"LongIntegerIsHuge", prices(R"("40": 18446744073709551616)")},
        {"LongNegativeInteger", prices(R"("40": -18446744073709551616)")},
        {"ManyDigits", prices("\"40\": 1." + std::string(300, '1'))},
        {"PriceAtTheBound", prices(R"("40": 1000000000)")},
        {"PriceJustBelow", prices(R"("40": 999999999.99)")},
        {"LabourForms", book(R"("labour": 4E-1)")},
        {"LabourZero", book(R"("labour": -0)")},
        {"LabourTen", book(R"("labour": 1e1)")},
        {"LabourOverTen", book(R"("labour": 10.000000000000002)")},
        // Texts: escapes, code points, surrogates, and what a text may not hold.
        {"TextNotClosed", R"({"name": "abc)"},
        {"KeyNotClosed", R"({"name)"},
        {"RawTabInText", "{\"name\": \"a\tb\"}"},
        {"RawNewlineInKey", "{\"na\nme\": \"N\"}"},
        {"RawDeleteInText", "{\"name\": \"a\x7F\"}"},
        {"BadEscape", R"({"name": "a\x"})"},
        {"EscapeAtEnd", R"({"name": "a\)"},
        {"EscapedQuoteAtEnd", R"({"name": "a\")"},
        {"ShortUnicode", R"({"name": "\u12"})"},
        {"UnicodeNotHex", R"({"name": "\u12G4"})"},
        {"UnicodeAtEnd", R"({"name": "\u00)"},
        {"HighSurrogateAlone", R"({"name": "\uD800"})"},
        {"HighSurrogateThenText", R"({"name": "\uD800ab"})"},
        {"HighSurrogateThenBackslash", R"({"name": "\uD800\n"})"},
        {"HighSurrogateThenLetter", R"({"name": "\uDBFF\u0041"})"},
        {"HighSurrogateThenShort", R"({"name": "\uD800\u12"})"},
        {"HighSurrogatePair", R"({"name": "\uD800\uD800"})"},
        {"LowSurrogateAlone", R"({"name": "\uDC00"})"},
        {"LowSurrogateLast", R"({"name": "\uDFFF"})"},
        {"SurrogatePair", R"({"name": "\uD83D\uDE00 \uDBFF\uDFFF"})"},
        {"EveryEscape", R"({"name": "q\" b\\ s\/ \u00e9\u20AC\u0041"})"},
        {"EscapedControls", R"({"name": "a\b\f\n\r\t"})"},
        {"EscapedNul", R"({"symbol": "R\u0000"})"},
        {"EscapedDelete", R"({"symbol": "R\u007f"})"},
        {"EscapedC1", R"({"symbol": "R\u009F"})"},
        {"UpperCaseHex", R"({"symbol": "\u00C5\u00e5"})"},
        {"RawUtf8", "{\"name\": \"Ōamaru — é€😀\", \"symbol\": \"€\"}"},
        {"EscapedKey", R"({"n\u0061me": "N", "\u0070rices": {"\u0034\u0030": 2}})"},
        {"EmptyKey", R"({"": 1})"},
        {"KeyWithQuote", R"({"a\"b": 1})"},
        {"KeyWithNewline", R"({"a\nb": 1})"},
        // Duplicates, wherever they are, and what comes first.
        {"DuplicateName", R"({"name": "A", "name": "A"})"},
        {"DuplicateSpelledApart", R"({"name": "A", "n\u0061me": "B"})"},
        {"DuplicateRow", prices(R"("40": 1, "41": 2, "40": 3)")},
        {"DuplicateInUnknown", book(R"("x": {"a": 1, "b": 2, "a": 3})")},
        {"DuplicateInList", book(R"("x": [1, {"a": 1}, {"b": 1, "b": 2}])")},
        {"DuplicateDeep", book(R"("x": {"y": [{"z": {"k": 1, "k": 2}}]})")},
        {"DuplicateAfterInner", book(R"("x": {"y": {"k": 1}, "y": 2})")},
        {"DuplicateThenSyntax", R"({"name": "A", "name": ,,,)"},
        {"DuplicateBeforeColon", R"({"name": "A", "name" 5})"},
        {"DuplicateAtEnd", R"({"name": "A", "name")"},
        {"SyntaxThenDuplicate", R"({"name": "A",, "name": "B"})"},
        {"DuplicateOuterFirst", R"({"x": 1, "x": {"a": 1, "a": 2}})"},
        {"SameKeyInTwoObjects", book(R"("x": {"a": 1}, "y": {"a": 1})")},
        // Nesting: a value's kind is read at any depth.
        {"NestedUnknown", book(R"("x": [1, {"a": [true, false, null, "t", {}, []]}])")},
        {"DeepUnknown", book("\"x\": " + nested(100000))},
        {"DeepUnknownWithObjects", book("\"x\": " + nested(20000, "{\"a\": " + nested(20000) + "}"))},
        {"DeepNotClosed", book("\"x\": " + std::string(100000, '['))},
        {"DeepSyntax", book("\"x\": " + nested(50000, "1,,"))},
        {"PricesNested", book(R"("prices": {"40": {"v": 1}})")},
        {"PricesList", book(R"("prices": [[1]])")},
        {"PricesEmpty", book(R"("prices": {})")},
        {"EmptyBook", "{}"},
        // Kinds of each field.
        {"NameNull", R"({"name": null})"},
        {"NameList", R"({"name": ["N"]})"},
        {"NameTrue", R"({"name": true})"},
        {"SymbolNull", book(R"("symbol": null)")},
        {"SymbolNumber", book(R"("symbol": 5)")},
        {"DateNull", book(R"("date": null)")},
        {"DateNumber", book(R"("date": 20261201)")},
        {"DateObject", book(R"("date": {})")},
        {"CurrencyNull", book(R"("currency": null)")},
        {"CurrencyFalse", book(R"("currency": false)")},
        {"LabourNull", book(R"("labour": null)")},
        {"LabourTrue", book(R"("labour": true)")},
        {"LabourList", book(R"("labour": [0.4])")},
        {"PricesNull", book(R"("prices": null)")},
        {"PricesText", book(R"("prices": "40=1")")},
        {"PriceNull", prices(R"("40": null)")},
        {"PriceList", prices(R"("40": [1])")},
        {"PriceTrue", prices(R"("40": true)")},
        {"PriceText", prices(R"("40": "1")")},
        {"RowEmpty", prices(R"("": 1)")},
        {"RowLetter", prices(R"("4O": 1)")},
        {"RowSigned", prices(R"("+40": 1)")},
        {"RowBlank", prices(R"(" 40": 1)")},
        {"RowLong", prices(R"("1000": 1)")},
        {"RowFirstAndLast", prices(R"("39": 1.5, "212": 2.5)")},
        {"RowBeforeFirst", prices(R"("38": 1)")},
        {"RowAfterLast", prices(R"("213": 1)")},
        {"FirstErrorWins", R"({"labor": 1, "name": 5})"},
        {"FieldErrorsInOrder", R"({"name": "N", "symbol": "", "labour": 11})"},
        {"AllFields", R"({"name": "B", "date": "2028-02-29", "symbol": "NZ$", "currency": "NZD", "labour": 0.25, "prices": {"212": 3, "39": 0.2}})"},
        {"FieldsInAnyOrder", R"({"prices": {"40": 1}, "labour": 0, "currency": "EUR", "symbol": "E", "date": "2026-01-31", "name": "Z"})"},
        {"NameOnly", R"({"name": "Only a name"})"},
        {"NoName", R"({"labour": 0.5})"},
        // Byte order mark and blanks.
        {"ByteOrderMark", "\xEF\xBB\xBF{\"name\": \"N\"}"},
        {"ByteOrderMarkThenBlanks", "\xEF\xBB\xBF \r\n\t {\"name\": \"N\"} \r\n\t "},
        {"ByteOrderMarkSyntax", "\xEF\xBB\xBF{\"name\": \"N\",}"},
        {"BlanksBeforeMark", "  \xEF\xBB\xBF{}"},
        {"TwoMarks", "\xEF\xBB\xBF\xEF\xBB\xBF{}"},
        {"MarkInside", "{\xEF\xBB\xBF}"},
        {"BlanksAround", " \r\n\t{ \r\n\t\"name\" \r\n\t: \r\n\t\"N\" \r\n\t, \"prices\" : { \"40\" : 5 } \r\n\t} \r\n\t"},
        {"NotUtf8", book("\"x\": \"\xC3(\"")},
        {"NotUtf8AfterSyntax", "{,\xFF}"},
        {"Surrogate8", book("\"x\": \"\xED\xA0\x80\"")},
        // Through readPriceBookJson itself: what a book never starts with.
        {"DirectEmpty", "", true},
        {"DirectBlanks", "  \n", true},
        {"DirectList", "[]", true},
        {"DirectText", "\"book\"", true},
        {"DirectNumber", "12", true},
        {"DirectNull", "null", true},
        {"DirectOverflow", "1e999", true},
        {"DirectOverflowInList", "[{\"a\": 1}, 1e999]", true},
        {"DirectDuplicateInList", "[{\"a\": 1}, {\"a\": 1, \"a\": 2}]", true},
        {"DirectMark", "\xEF\xBB\xBF[1]", true},
        {"DirectMarkOnly", "\xEF\xBB\xBF", true},
        {"DirectOtherMark", "\xEF\xBC\x80{}", true},
        {"DirectMarkCut", "\xEF\xBB\x80{}", true},
        {"DirectListAfterBook", "[] {}", true},
    };
}

std::string describe(const PriceBookResult &r)
{
    if (!r)
        return "refused: " + r.error;
    const PriceBook &b = r.book;
    std::string s = "read: name=" + jsonString(b.name) + " date=" + jsonString(b.date) + " symbol=" + jsonString(b.symbol)
                    + " currency=" + jsonString(b.currency) + " labour=" + roundTripText(b.labour) + " prices:";
    const PriceBook &builtIn = builtInPriceBook();
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
        if (std::signbit(b.price(row)) || b.price(row) != builtIn.price(row))
            s += " " + std::to_string(row) + "=" + roundTripText(b.price(row));
    return s;
}

std::map<std::string, std::string> recorded()
{
    std::ifstream in(KORVANE_TEST_DATA "/pricebook/json_reading.txt", std::ios::binary);
    std::map<std::string, std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find(": ");
        if (line.empty() || line[0] == '#' || colon == std::string::npos)
            continue;
        out[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return out;
}

TEST(PriceBookJson, ReadsEveryCaseAsRecorded)
{
    const auto expected = recorded();
    ASSERT_FALSE(expected.empty()) << "no recorded cases";
    PriceBook base;
    base.name = "Before";
    base.prices[1] = 42;
    std::size_t compared = 0;
    for (const JsonCase &c : cases()) {
        const PriceBookResult r = c.direct ? readPriceBookJson(c.bytes) : readPriceBook(c.bytes, base);
        if (!c.direct && !r)
            EXPECT_EQ(r.book, base) << c.name << ": a refused book changed the book it was read over";
        const std::string actual = describe(r);
        const auto it = expected.find(c.name);
        if (it == expected.end()) {
            ADD_FAILURE() << "not recorded: " << c.name << ": " << actual;
            continue;
        }
        EXPECT_EQ(actual, it->second) << c.name;
        ++compared;
    }
    EXPECT_EQ(compared, expected.size()) << "a recorded case is no longer in the table";
}

}  // namespace
