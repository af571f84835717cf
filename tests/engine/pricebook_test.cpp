#include "pricebook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace korvane;

namespace {

const std::string kExample =
    R"({"name": "Coastal suppliers", "date": "2026-12-01", "symbol": "R", "currency": "ZAR", "labour": 0.35, "prices": {"39": 0.19, "40": 61.5}})";

PriceBook coastalBook()
{
    PriceBook book;
    book.name = "Coastal suppliers — Ōamaru";
    book.date = "2026-12-01";
    book.symbol = "R";
    book.currency = "ZAR";
    book.labour = 0.35;
    book.prices[0] = 0.19;
    book.prices[1] = 61.5;
    book.prices[111 - kFirstItemRow] = 1e-7;   // written with an exponent by the shortest form
    book.prices[212 - kFirstItemRow] = 999999999.5;  // just below the bound, written in full
    book.prices[51 - kFirstItemRow] = 3;       // priced at 0 in the catalogue, yet priced
    return book;
}

// The CSV form of the built-in book with the record of one row replaced (or removed when empty).
std::string csvWithRecord(int row, const std::string &record)
{
    std::string csv = priceBookCsv(builtInPriceBook());
    const std::string start = "\r\n" + std::to_string(row) + ",";
    const std::size_t at = csv.find(start) + 2;
    const std::size_t end = csv.find("\r\n", at);
    csv.replace(at, end + 2 - at, record.empty() ? "" : record + "\r\n");
    return csv;
}

TEST(PriceBook, BuiltInBookHoldsTheCatalogue)
{
    const PriceBook &book = builtInPriceBook();
    EXPECT_TRUE(book.isBuiltIn());
    EXPECT_EQ(book.symbol, "$");
    EXPECT_EQ(book.labour, 0.4);
    EXPECT_TRUE(book.date.empty());
    for (const Item &item : kCatalogue)
        EXPECT_EQ(book.price(item.row), item.price) << item.row;
    EXPECT_FALSE(isPricedRow(57));
    EXPECT_FALSE(isPricedRow(183));
    EXPECT_TRUE(isPricedRow(51));  // priced, at 0
    EXPECT_FALSE(isPricedRow(38));
    EXPECT_FALSE(isPricedRow(213));
}

TEST(PriceBook, ExampleBookReadsWithLeftOutRowsAtBuiltInPrices)
{
    const PriceBookResult r = readPriceBook(kExample);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.book.name, "Coastal suppliers");
    EXPECT_EQ(r.book.date, "2026-12-01");
    EXPECT_EQ(r.book.symbol, "R");
    EXPECT_EQ(r.book.currency, "ZAR");
    EXPECT_EQ(r.book.labour, 0.35);
    EXPECT_EQ(r.book.price(39), 0.19);
    EXPECT_EQ(r.book.price(40), 61.5);
    EXPECT_EQ(r.book.price(41), 16);
    EXPECT_EQ(r.book.price(212), 0.5);
    EXPECT_FALSE(r.book.isBuiltIn());
}

TEST(PriceBook, JsonRoundTripKeepsEveryField)
{
    const PriceBook book = coastalBook();
    const std::string json = priceBookJson(book);
    const PriceBookResult r = readPriceBook(json);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.book, book);
    // Keys in catalogue order, whole prices without a point, every priced row present.
    EXPECT_LT(json.find("\"39\": 0.19"), json.find("\"40\": 61.5"));
    EXPECT_LT(json.find("\"40\""), json.find("\"100\""));
    EXPECT_NE(json.find("\"41\": 16,"), std::string::npos);
    EXPECT_EQ(json.find("\"57\""), std::string::npos);
    EXPECT_EQ(json.find("\"183\""), std::string::npos);
    EXPECT_NE(json.find("\"51\": 3"), std::string::npos);
    EXPECT_EQ(json.back(), '\n');
}

TEST(PriceBook, BuiltInJsonReadsBackAsTheBuiltInBook)
{
    const PriceBookResult r = readPriceBook(priceBookJson(builtInPriceBook()));
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.book.isBuiltIn());
}

TEST(PriceBook, CsvRoundTripKeepsPricesAndTakesTheRestFromBase)
{
    const PriceBook book = coastalBook();
    const std::string csv = priceBookCsv(book);
    EXPECT_EQ(csv.substr(0, 52), "row,item,unit,unit price\r\n39,Common bricks,No,0.19\r\n");
    EXPECT_NE(csv.find("\r\n111,\"3/4\"\" copper to iron\",,1e-07\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n57,WINDOW FRAMES,,\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n173,,,0.44\r\n"), std::string::npos);

    PriceBook base;
    base.name = "Mine";
    base.symbol = "€";
    base.labour = 0.5;
    base.prices[2] = 99;  // not in the book's own prices: the CSV gives row 41 its price
    const PriceBookResult r = readPriceBook(csv, base);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.book.prices, book.prices);
    EXPECT_EQ(r.book.name, "Mine");
    EXPECT_EQ(r.book.symbol, "€");
    EXPECT_EQ(r.book.labour, 0.5);
}

TEST(PriceBook, CsvAsSpreadsheetsWriteIt)
{
    // A byte order mark, bare LF line ends, quoted plain fields, no line end after the last record,
    // a blank line, and an empty price, which leaves the built-in one.
    const std::string csv = "\xEF\xBB\xBF" "row,item,unit,\"unit price\"\n"
                            "\"39\",Common bricks,No, 0.2 \n"
                            "\n"
                            "40,19mm conc stones,M3,\n"
                            "118,\"1/2\"\" copper pipe\",,4.25";
    const PriceBookResult r = readPriceBook(csv);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.book.price(39), 0.2);
    EXPECT_EQ(r.book.price(40), 50);
    EXPECT_EQ(r.book.price(118), 4.25);
    EXPECT_EQ(r.book.price(41), 16);
}

TEST(PriceBook, CsvAndJsonOfOneBookPriceAlike)
{
    const PriceBook book = coastalBook();
    const PriceBookResult fromJson = readPriceBook(priceBookJson(book));
    const PriceBookResult fromCsv = readPriceBook(priceBookCsv(book));
    ASSERT_TRUE(fromJson && fromCsv);
    EXPECT_EQ(fromJson.book.prices, fromCsv.book.prices);
}

struct RefusalCase {
    const char *name;
    std::string bytes;
    std::string error;
};

void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

class PriceBookRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(PriceBookRefusal, NamesThePlaceAndChangesNothing)
{
    const auto &c = GetParam();
    PriceBook base;
    base.name = "Before";
    base.symbol = "R";
    base.prices[5] = 42;
    const PriceBookResult r = readPriceBook(c.bytes, base);
    EXPECT_FALSE(r) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_EQ(r.book, base) << c.name;
}

std::string json(const std::string &members) { return "{\"name\": \"N\", " + members + "}"; }

INSTANTIATE_TEST_SUITE_P(Json, PriceBookRefusal, testing::Values(
    RefusalCase{"NotUtf8", json("\"symbol\": \"\xC3\"") , "Price book refused: the file is not UTF-8 text."},
    RefusalCase{"OverOneMiB", "{}" + std::string(kMaxPriceBookBytes - 1, ' '), "Price book refused: the file is larger than 1 MiB."},
    RefusalCase{"Syntax", "{\"name\": \"N\",}", "Price book refused at byte 14: not valid JSON."},
    RefusalCase{"CommaDecimal", json("\"prices\": {\"40\": 12,50}"), "Price book refused at byte 36: not valid JSON."},
    RefusalCase{"QuotedPrice", json("\"prices\": {\"40\": \"12.50\"}"), "Price book refused at \"prices\".\"40\": the price is not a plain number."},
    RefusalCase{"Overflow", json("\"prices\": {\"40\": 1e999}"), "Price book refused at \"prices\".\"40\": the number is not finite."},
    RefusalCase{"OverflowLabour", json("\"labour\": -1e400"), "Price book refused at \"labour\": the number is not finite."},
    RefusalCase{"Negative", json("\"prices\": {\"40\": -0.5}"), "Price book refused at \"prices\".\"40\": the price -0.5 is negative."},
    RefusalCase{"Huge", json("\"prices\": {\"40\": 1e308}"), "Price book refused at \"prices\".\"40\": the price 1e+308 is not below 1000000000 per unit."},
    RefusalCase{"UnknownRow", json("\"prices\": {\"213\": 1}"), "Price book refused at \"prices\".\"213\": \"213\" is not a catalogue row (39 to 212)."},
    RefusalCase{"LeadingZeroRow", json("\"prices\": {\"039\": 1}"), "Price book refused at \"prices\".\"039\": \"039\" is not a catalogue row (39 to 212)."},
    RefusalCase{"UnpricedRow", json("\"prices\": {\"57\": 1}"), "Price book refused at \"prices\".\"57\": row 57 (WINDOW FRAMES) has no price in the catalogue."},
    RefusalCase{"UnpricedRowAtZero", json("\"prices\": {\"205\": 0}"), "Price book refused at \"prices\".\"205\": row 205 has no price in the catalogue."},
    RefusalCase{"DuplicateRow", json("\"prices\": {\"40\": 1, \"41\": 2, \"40\": 3}"), "Price book refused at \"prices\".\"40\": the key appears twice."},
    RefusalCase{"DuplicateKey", json("\"labour\": 0.3, \"labour\": 0.3"), "Price book refused at \"labour\": the key appears twice."},
    RefusalCase{"UnknownKey", json("\"labor\": 0.3"), "Price book refused at \"labor\": unknown key (the keys are name, date, symbol, currency, labour and prices)."},
    RefusalCase{"LabourTooHigh", json("\"labour\": 10.5"), "Price book refused at \"labour\": the labour rate 10.5 is outside 0 to 10."},
    RefusalCase{"LabourNegative", json("\"labour\": -0.1"), "Price book refused at \"labour\": the labour rate -0.1 is outside 0 to 10."},
    RefusalCase{"LabourText", json("\"labour\": \"40%\""), "Price book refused at \"labour\": the labour rate is not a plain number."},
    RefusalCase{"DateMonth", json("\"date\": \"2026-13-01\""), "Price book refused at \"date\": the date \"2026-13-01\" is not a date in the form YYYY-MM-DD."},
    RefusalCase{"DateNotLeap", json("\"date\": \"2026-02-29\""), "Price book refused at \"date\": the date \"2026-02-29\" is not a date in the form YYYY-MM-DD."},
    RefusalCase{"DateOrder", json("\"date\": \"01-12-2026\""), "Price book refused at \"date\": the date \"01-12-2026\" is not a date in the form YYYY-MM-DD."},
    RefusalCase{"SymbolLong", json("\"symbol\": \"ABCDEFGHI\""), "Price book refused at \"symbol\": the symbol \"ABCDEFGHI\" is longer than 8 characters."},
    RefusalCase{"SymbolControl", json("\"symbol\": \"R\\n\""), "Price book refused at \"symbol\": the symbol \"R\\n\" holds a control character."},
    RefusalCase{"SymbolC1Control", json("\"symbol\": \"R\\u0085\""), "Price book refused at \"symbol\": the symbol \"R\xC2\x85\" holds a control character."},
    RefusalCase{"SymbolEmpty", json("\"symbol\": \"\""), "Price book refused at \"symbol\": the symbol is empty."},
    RefusalCase{"Currency", json("\"currency\": \"zar\""), "Price book refused at \"currency\": the currency code \"zar\" is not three capital letters (ISO 4217)."},
    RefusalCase{"NameNumber", "{\"name\": 5}", "Price book refused at \"name\": not a text."},
    RefusalCase{"PricesList", json("\"prices\": [1, 2]"), "Price book refused at \"prices\": not an object of row numbers and prices."}),
    [](const auto &i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Csv, PriceBookRefusal, testing::Values(
    RefusalCase{"Header", "row;item;unit;unit price\r\n", "Price book refused at line 1: the header is not \"row,item,unit,unit price\"."},
    RefusalCase{"Empty", "", "Price book refused at line 1: the header is not \"row,item,unit,unit price\"."},
    RefusalCase{"ShiftedItem", csvWithRecord(41, "41,Pit sand,M3,16"), "Price book refused at line 4: row 41 is \"River sandx\" in the catalogue, not \"Pit sand\"."},
    RefusalCase{"ShiftedUnit", csvWithRecord(41, "41,River sandx,POCKET,16"), "Price book refused at line 4: the unit of row 41 is \"M3\", not \"POCKET\"."},
    RefusalCase{"CommaDecimal", csvWithRecord(40, "40,19mm conc stones,M3,\"12,50\""), "Price book refused at line 3: the price \"12,50\" is not a plain number."},
    RefusalCase{"Overflow", csvWithRecord(40, "40,19mm conc stones,M3,1e999"), "Price book refused at line 3: the price \"1e999\" is not a finite number."},
    RefusalCase{"Infinity", csvWithRecord(40, "40,19mm conc stones,M3,inf"), "Price book refused at line 3: the price \"inf\" is not a plain number."},
    RefusalCase{"Negative", csvWithRecord(40, "40,19mm conc stones,M3,-2"), "Price book refused at line 3: the price -2 is negative."},
    RefusalCase{"Huge", csvWithRecord(40, "40,19mm conc stones,M3,1e308"), "Price book refused at line 3: the price 1e+308 is not below 1000000000 per unit."},
    RefusalCase{"AtTheBound", csvWithRecord(40, "40,19mm conc stones,M3,1000000000"), "Price book refused at line 3: the price 1e+09 is not below 1000000000 per unit."},
    RefusalCase{"UnpricedRow", csvWithRecord(57, "57,WINDOW FRAMES,,1"), "Price book refused at line 20: row 57 (WINDOW FRAMES) has no price in the catalogue."},
    RefusalCase{"UnknownRow", csvWithRecord(40, "38,19mm conc stones,M3,1"), "Price book refused at line 3: \"38\" is not a catalogue row (39 to 212)."},
    RefusalCase{"DuplicateRow", csvWithRecord(41, "39,Common bricks,No,1"), "Price book refused at line 4: row 39 appears twice (first at line 2)."},
    RefusalCase{"FieldCount", csvWithRecord(40, "40,19mm conc stones,M3"), "Price book refused at line 3: 4 fields expected, found 3."},
    RefusalCase{"OpenQuote", csvWithRecord(212, "212,\"Paper scrim,m,0.5"), "Price book refused at line 175: a quoted field is not closed."},
    RefusalCase{"StrayQuote", csvWithRecord(40, "40,19mm \"conc\" stones,M3,50"), "Price book refused at line 3: a quote inside a field that does not start with one."},
    RefusalCase{"AfterQuote", csvWithRecord(40, "40,\"19mm\" conc stones,M3,50"), "Price book refused at line 3: text after the closing quote of a field."}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(PriceBook, SizeLimitIsInclusive)
{
    const PriceBookResult r = readPriceBook("{}" + std::string(kMaxPriceBookBytes - 2, ' '));
    EXPECT_TRUE(r) << r.error;
}

TEST(PriceBook, LineNumbersCountBreaksInsideQuotedFields)
{
    // The break inside the quoted item moves the record after it to line 4.
    const std::string csv = "row,item,unit,unit price\r\n39,\"Common\nbricks\",No,1\r\n40,19mm conc stones,M3,1\r\n";
    const PriceBookResult r = readPriceBook(csv);
    EXPECT_EQ(r.error, "Price book refused at line 2: row 39 is \"Common bricks\" in the catalogue, not \"Common\\nbricks\".");
}

TEST(PriceBook, NullDateAndCurrencyMeanNone)
{
    const PriceBookResult r = readPriceBook(R"({"name": "N", "date": null, "currency": null, "labour": 0, "prices": {"40": -0.0}})");
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.book.date.empty());
    EXPECT_TRUE(r.book.currency.empty());
    EXPECT_EQ(r.book.labour, 0);
    EXPECT_FALSE(std::signbit(r.book.price(40)));
}

struct NumberCase {
    const char *name;
    const char *text;
    double value;  // NaN: refused
};

void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.name; }

class PlainNumberRule : public testing::TestWithParam<NumberCase> {};

TEST_P(PlainNumberRule, MatchesTable)
{
    const auto &c = GetParam();
    const PlainNumber n = readPlainNumber(c.text);
    if (std::isnan(c.value)) {
        EXPECT_FALSE(n) << c.name << " gave " << n.value;
    } else {
        EXPECT_TRUE(n) << c.name << ": " << n.error;
        EXPECT_EQ(n.value, c.value) << c.name;
    }
}

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Rows, PlainNumberRule, testing::Values(
    NumberCase{"Whole", "12", 12}, NumberCase{"Decimal", "12.50", 12.5}, NumberCase{"Blanks", " 7 ", 7},
    NumberCase{"LeadingPoint", ".5", 0.5}, NumberCase{"TrailingPoint", "5.", 5}, NumberCase{"Exponent", "1e-07", 1e-7},
    NumberCase{"Negative", "-3", -3},
    NumberCase{"Comma", "12,50", kRefused}, NumberCase{"Huge", "1e999", kRefused}, NumberCase{"Inf", "inf", kRefused},
    NumberCase{"Nan", "nan", kRefused}, NumberCase{"Hex", "0x10", kRefused}, NumberCase{"Plus", "+1", kRefused},
    NumberCase{"Empty", "", kRefused}, NumberCase{"Point", ".", kRefused}, NumberCase{"BareExponent", "1e", kRefused},
    NumberCase{"Currency", "$5", kRefused}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(PriceBook, FieldChecksAcceptTheirEdges)
{
    EXPECT_FALSE(checkDate("2024-02-29"));
    EXPECT_FALSE(checkDate("2000-02-29"));
    EXPECT_TRUE(checkDate("1900-02-29"));
    EXPECT_TRUE(checkDate("2026-04-31"));
    EXPECT_TRUE(checkDate("2026-1-01"));
    EXPECT_FALSE(checkSymbol("€€€€€€€€"));  // eight characters in 24 bytes
    EXPECT_TRUE(checkSymbol("€€€€€€€€€"));
    EXPECT_FALSE(checkLabourRate(0));
    EXPECT_FALSE(checkLabourRate(10));
    EXPECT_TRUE(checkLabourRate(std::nan("")));
    EXPECT_FALSE(checkPrice(51, 0));
    EXPECT_TRUE(checkPrice(40, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(checkPrice(40, std::nextafter(kMaxUnitPrice, 0)));
    EXPECT_TRUE(checkPrice(40, kMaxUnitPrice));
}

}  // namespace
