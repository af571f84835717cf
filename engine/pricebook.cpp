/*
 * Reads a price book from JSON or CSV bytes, checks it against the catalogue, and writes a book
 * back in either form. Both readers pass the bytes through the same size and UTF-8 check, parse
 * them, then put each price through checkPrice before storing it at the row's offset from
 * kFirstItemRow. Helpers report failure as an optional message, where nothing means success, and
 * refusedAt adds the place. Reading is all or nothing: the readers fill a working book as they go,
 * and on an error they replace it whole, so a half-read book is not returned beside an error.
 */
#include "pricebook.h"

#include "export.h"
#include "jsonreader.h"
#include "jsonwriter.h"
#include "numtext.h"
#include "savetext.h"


#include <charconv>
#include <cmath>
#include <vector>

namespace korvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The CSV writer emits this line and the refusal message quotes it, but readPriceBookCsv compares
// the header with its own list of four fields, so a changed column must be changed in both places.
constexpr std::string_view kCsvHeader = "row,item,unit,unit price";

std::string refusedAt(std::string_view place, std::string_view reason)
{
    std::string s = "Price book refused at ";
    s += place;
    s += ": ";
    s += reason;
    s += '.';
    return s;
}

std::string quotedText(std::string_view text) { return jsonString(text); }

std::string rowLabel(int row)
{
    const std::string_view name = catalogueItem(row).name;
    std::string s = "row " + std::to_string(row);
    if (!name.empty())
        s += " (" + std::string(name) + ")";
    return s;
}

// Counts code points of text already known to be UTF-8; finds C0, DEL and C1 controls.
struct TextShape {
    std::size_t chars = 0;
    bool control = false;
};
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the three bytes of a euro
// sign, E2 82 AC, count as one character. The C1 controls U+0080 to U+009F are encoded as C2 80 to
// C2 9F, hence the look at the byte after C2; the pound sign, C2 A3, passes.
TextShape shapeOf(std::string_view text)
{
    TextShape shape;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = (unsigned char)text[i];
        if ((c & 0xC0) != 0x80)
            ++shape.chars;
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && i + 1 < text.size() && (unsigned char)text[i + 1] < 0xA0))
            shape.control = true;
    }
    return shape;
}

// The order matters: shapeOf counts correctly only on valid UTF-8, so that check comes first, and
// its message leaves the text out, while the later ones can quote it. The limit is in characters,
// not bytes.
std::optional<std::string> checkShortText(std::string_view what, std::string_view text, std::size_t maxChars)
{
    if (text.empty())
        return "the " + std::string(what) + " is empty";
    if (!isValidUtf8(text))
        return "the " + std::string(what) + " is not UTF-8 text";
    const TextShape shape = shapeOf(text);
    if (shape.chars > maxChars)
        return "the " + std::string(what) + " " + quotedText(text) + " is longer than " + std::to_string(maxChars) + " characters";
    if (shape.control)
        return "the " + std::string(what) + " " + quotedText(text) + " holds a control character";
    return std::nullopt;
}

bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "39" to "212" without a sign, blank or leading zero; anything else is no row.
std::optional<int> rowNumber(std::string_view text)
{
    // Three digits at most means from_chars cannot overflow an int, so its result needs no check.
    // "039" is refused here; "999" passes and is left to rowError's range check.
    if (!allDigits(text) || text.size() > 3 || text[0] == '0')
        return std::nullopt;
    int row = 0;
    std::from_chars(text.data(), text.data() + text.size(), row);
    return row;
}

// Why a row key or cell cannot take a price, or nothing when it can.
std::optional<std::string> rowError(std::string_view text, std::optional<int> row)
{
    if (!row || *row < kFirstItemRow || *row > kLastItemRow)
        return quotedText(text) + " is not a catalogue row (39 to 212)";
    return std::nullopt;
}

// The place of a key, as "prices"."40": the chain of keys of the objects it lies in.
std::string placeOf(const std::vector<std::string> &keys)
{
    std::string place;
    for (const std::string &k : keys) {
        if (!place.empty())
            place += '.';
        place += quotedText(k);
    }
    return place.empty() ? "the top" : place;
}

// Writes straight into out as it goes, so an error at the fifth key leaves the first four prices
// stored; readPriceBookJson discards the whole book in that case. Rows that the object does not
// name keep the price out already had.
std::optional<std::string> readPrices(const JsonRead &doc, const JsonValue &prices, UnitPrices &out)
{
    if (!prices.isObject())
        return refusedAt("\"prices\"", "not an object of row numbers and prices");
    // Index 0 ends the walk over the members, so an empty object runs the body zero times and is
    // accepted.
    for (std::size_t i = doc.firstOf(prices); i; i = doc.nextOf(i)) {
        const JsonValue &value = doc.at(i);
        const std::string place = "\"prices\"." + quotedText(value.key);
        const std::optional<int> row = rowNumber(value.key);
        if (auto e = rowError(value.key, row))
            return refusedAt(place, *e);
        if (!value.isNumber())
            return refusedAt(place, "the price is not a plain number");
        if (auto e = checkPrice(*row, value.number))
            return refusedAt(place, *e);
        out[std::size_t(*row - kFirstItemRow)] = value.number + 0.0;  // -0 is 0
    }
    return std::nullopt;
}

// No key is required: a key that is absent leaves its field as the caller set it up. An unknown
// key is refused rather than skipped, so a misspelt "labor" is reported instead of silently losing
// the rate.
std::optional<std::string> readJsonBook(const JsonRead &doc, PriceBook &book)
{
    const JsonValue &top = doc.root();
    if (!top.isObject())
        return refusedAt("the top", "the book is not a JSON object");
    for (std::size_t i = doc.firstOf(top); i; i = doc.nextOf(i)) {
        const JsonValue &value = doc.at(i);
        const std::string &key = value.key;
        const std::string place = quotedText(key);
        if (key == "prices") {
            if (auto e = readPrices(doc, value, book.prices))
                return e;
            continue;
        }
        if (key == "labour") {
            if (!value.isNumber())
                return refusedAt(place, "the labour rate is not a plain number");
            if (auto e = checkLabourRate(value.number))
                return refusedAt(place, *e);
            // checkLabourRate lets -0 through, because -0 >= 0 holds; adding 0.0 turns it into
            // plain 0.
            book.labour = value.number + 0.0;
            continue;
        }
        // Maps the four text keys to their fields so they share the null, type and storing steps
        // below. A new text key needs an entry here and in the choice of check, whose last branch
        // takes whatever is left as the currency code.
        std::string *field = key == "name" ? &book.name : key == "date" ? &book.date : key == "symbol" ? &book.symbol : key == "currency" ? &book.currency : nullptr;
        if (!field)
            return refusedAt(place, "unknown key (the keys are name, date, symbol, currency, labour and prices)");
        const bool mayBeNull = key == "date" || key == "currency";
        // Null clears the field without running its check, since checkDate and checkCurrencyCode
        // both refuse an empty text.
        if (value.isNull() && mayBeNull) {
            field->clear();
            continue;
        }
        if (!value.isText())
            return refusedAt(place, mayBeNull ? "not a text or null" : "not a text");
        const std::string &text = value.text;
        std::optional<std::string> e = key == "name" ? checkBookName(text)
                                       : key == "date" ? checkDate(text)
                                       : key == "symbol" ? checkSymbol(text)
                                                         : checkCurrencyCode(text);
        if (e)
            return refusedAt(place, *e);
        *field = text;
    }
    return std::nullopt;
}

// Size comes first, so an oversized input is turned away before its bytes are scanned. The limit
// is spelled out in the message and has to be changed along with kMaxPriceBookBytes.
std::optional<std::string> checkBytes(std::string_view bytes)
{
    if (bytes.size() > kMaxPriceBookBytes)
        return "Price book refused: the file is larger than 1 MiB.";
    if (!isValidUtf8(bytes))
        return "Price book refused: the file is not UTF-8 text.";
    return std::nullopt;
}

// One row of the table, with quotes already resolved in its fields. A quoted line break makes a
// record span several lines, so the line number cannot be worked out from the record's index.
struct CsvRecord {
    std::size_t line;  // where the record starts
    std::vector<std::string> fields;
};

// RFC 4180: fields split at commas, records at CRLF (a bare LF too, as many editors write);
// a field in double quotes may hold commas, line breaks and doubled quotes.
std::optional<std::string> splitCsv(std::string_view s, std::vector<CsvRecord> &records)
{
    const std::size_t n = s.size();
    std::size_t i = 0, line = 1;
    // Tests for the end of input first, which is why the callers may read s[i] once this returns
    // false. A CR without an LF after it is ordinary field text, not a record end.
    const auto atRecordEnd = [&] { return i >= n || s[i] == '\n' || (s[i] == '\r' && i + 1 < n && s[i + 1] == '\n'); };
    while (i < n) {
        CsvRecord record{line, {}};
        for (;;) {
            std::string field;
            if (i < n && s[i] == '"') {
                const std::size_t opened = line;
                ++i;
                for (;;) {
                    if (i >= n)
                        return refusedAt("line " + std::to_string(opened), "a quoted field is not closed");
                    const char c = s[i++];
                    if (c == '"') {
                        // A doubled quote stands for one quote and the field goes on; a single one
                        // closes it. So "a""b" in the file becomes a"b.
                        if (i < n && s[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n')
                        ++line;
                    field += c;
                }
                if (!atRecordEnd() && s[i] != ',')
                    return refusedAt("line " + std::to_string(line), "text after the closing quote of a field");
            } else {
                while (!atRecordEnd() && s[i] != ',') {
                    if (s[i] == '"')
                        return refusedAt("line " + std::to_string(line), "a quote inside a field that does not start with one");
                    field += s[i++];
                }
            }
            record.fields.push_back(std::move(field));
            // After a comma another field is always read, even at the end of a record, so
            // "39,x,m," gives four fields with the last one empty. That is the form priceBookCsv
            // writes for a row without a price.
            if (i < n && s[i] == ',') {
                ++i;
                continue;
            }
            if (i < n) {
                i += s[i] == '\r' ? 2 : 1;
                ++line;
            }
            break;
        }
        // A blank line carries nothing; spreadsheets leave one at the end.
        if (!(record.fields.size() == 1 && record.fields[0].empty()))
            records.push_back(std::move(record));
    }
    return std::nullopt;
}

}  // namespace

bool PriceBook::isBuiltIn() const { return *this == builtInPriceBook(); }

const PriceBook &builtInPriceBook()
{
    // Default construction is what defines the built-in book. The static is built on the first
    // call and lives to the end of the program, so callers may keep the reference.
    static const PriceBook book;
    return book;
}

std::optional<std::string> checkPrice(int row, double price)
{
    if (!isPricedRow(row))
        return rowLabel(row) + " has no price in the catalogue";
    // Must come before the two comparisons below: NaN is neither below 0 nor at or above the limit
    // and would pass them both.
    if (!std::isfinite(price))
        return "the price is not finite";
    if (price < 0)
        return "the price " + roundTripText(price) + " is negative";
    if (price >= kMaxUnitPrice)
        return "the price " + roundTripText(price) + " is not below 1000000000 per unit";
    return std::nullopt;
}

std::optional<std::string> checkLabourRate(double rate)
{
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(rate >= 0 && rate <= kMaxLabourRate))
        return "the labour rate " + roundTripText(rate) + " is outside 0 to 10";
    return std::nullopt;
}

std::optional<std::string> checkDate(std::string_view date)
{
    const std::string bad = "the date " + quotedText(date) + " is not a date in the form YYYY-MM-DD";
    // The length test comes first, as the fixed positions exist only in a ten-byte text. Checking
    // for digits lets number() below ignore from_chars' result and keeps signs and blanks out.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !allDigits(date.substr(0, 4)) || !allDigits(date.substr(5, 2))
        || !allDigits(date.substr(8, 2)))
        return bad;
    const auto number = [&](std::size_t at, std::size_t len) {
        int v = 0;
        std::from_chars(date.data() + at, date.data() + at + len, v);
        return v;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays. February gains a day in a leap year:
    // 2000-02-29 passes, while 1900-02-29 fails, because 1900 divides by 100 but not by 400.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] + (month == 2 && leap))
        return bad;
    return std::nullopt;
}

std::optional<std::string> checkSymbol(std::string_view symbol) { return checkShortText("symbol", symbol, kMaxSymbolChars); }

std::optional<std::string> checkBookName(std::string_view name) { return checkShortText("name", name, kMaxBookNameChars); }

std::optional<std::string> checkCurrencyCode(std::string_view code)
{
    if (code.size() != 3 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return "the currency code " + quotedText(code) + " is not three capital letters (ISO 4217)";
    return std::nullopt;
}

// Checks the whole text against a grammar first and converts it only then. "-.5", "5." and "1e5"
// pass; "+5", "." and "1e" do not. Callers must test the error before using the value, which may
// already hold an out-of-range result.
PlainNumber readPlainNumber(std::string_view text)
{
    PlainNumber result;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars alone would take "inf", "nan" and hexadecimal-looking forms; spell the grammar out.
    std::size_t i = 0, digits = 0;
    const auto skipDigits = [&] {
        std::size_t count = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++count;
        }
        return count;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    digits += skipDigits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    bool ok = digits > 0;
    if (ok && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        ok = skipDigits() > 0;
    }
    if (!ok || i != text.size()) {
        result.error = quotedText(text) + " is not a plain number";
        return result;
    }
    const auto read = readDecimal(text.data(), text.data() + text.size(), result.value);
    // A well-formed number can still miss the range of a double: 1e999 gives an infinity and
    // 1e-999 a zero, and outOfRange refuses both.
    if (read.outOfRange || read.end != text.data() + text.size() || !std::isfinite(result.value))
        result.error = quotedText(text) + " is not a finite number";
    return result;
}

PriceBookResult readPriceBookJson(std::string_view bytes)
{
    PriceBookResult result;
    // The name used when the book gives none; a "name" key overwrites it.
    result.book.name = "Own prices";
    if (auto e = checkBytes(bytes)) {
        result.book = builtInPriceBook();
        result.error = *e;
        return result;
    }
    // A key given twice is refused (a book that prices a row twice is a mistake to point at), as
    // is a number past the range of a double; both are named by the keys they lie in.
    const JsonRead doc = readJson(bytes);
    if (!doc) {
        result.book = builtInPriceBook();
        // A syntax error has only a byte position to point at, whereas the other errors are placed
        // by their chain of keys. Whatever is neither a syntax error nor a duplicate key is
        // reported as a number that is not finite.
        result.error = doc.error == JsonRead::Error::Syntax ? refusedAt("byte " + std::to_string(doc.byte), "not valid JSON")
                                                             : refusedAt(placeOf(doc.keys), doc.error == JsonRead::Error::DuplicateKey
                                                                                              ? "the key appears twice"
                                                                                              : "the number is not finite");
        return result;
    }
    if (auto e = readJsonBook(doc, result.book)) {
        result.book = builtInPriceBook();
        result.error = *e;
    }
    return result;
}

// The CSV carries prices only, so the name, date, symbol, currency and labour rate come from base.
PriceBookResult readPriceBookCsv(std::string_view bytes, const PriceBook &base)
{
    PriceBookResult result{base, {}};
    // Puts base back before returning, which undoes the prices already written into the working
    // book.
    const auto refuse = [&](std::string error) {
        result.book = base;
        result.error = std::move(error);
        return result;
    };
    if (auto e = checkBytes(bytes))
        return refuse(*e);
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    std::vector<CsvRecord> records;
    if (auto e = splitCsv(bytes, records))
        return refuse(*e);
    if (records.empty() || records[0].line != 1 || records[0].fields != std::vector<std::string>{"row", "item", "unit", "unit price"})
        return refuse(refusedAt("line 1", "the header is not " + quotedText(kCsvHeader)));
    // Prices start from the built-in ones, not from base's: a row that is missing or has an empty
    // price goes back to the catalogue price, even where base had its own.
    result.book.prices = kBuiltInPrices;
    // Holds the line on which each row was first seen. Lines count from 1, so 0 can mean not seen
    // yet.
    std::array<std::size_t, kItemCount> lineOfRow{};
    for (std::size_t k = 1; k < records.size(); ++k) {
        const CsvRecord &rec = records[k];
        const std::string place = "line " + std::to_string(rec.line);
        if (rec.fields.size() != 4)
            return refuse(refusedAt(place, "4 fields expected, found " + std::to_string(rec.fields.size())));
        const std::optional<int> row = rowNumber(rec.fields[0]);
        if (auto e = rowError(rec.fields[0], row))
            return refuse(refusedAt(place, *e));
        std::size_t &first = lineOfRow[std::size_t(*row - kFirstItemRow)];
        if (first)
            return refuse(refusedAt(place, "row " + std::to_string(*row) + " appears twice (first at line " + std::to_string(first) + ")"));
        first = rec.line;
        // A row number beside another row's item is a spreadsheet whose columns slipped.
        const Item &item = catalogueItem(*row);
        if (rec.fields[1] != item.name)
            return refuse(refusedAt(place, "row " + std::to_string(*row) + " is " + quotedText(item.name) + " in the catalogue, not " + quotedText(rec.fields[1])));
        if (rec.fields[2] != item.unit)
            return refuse(refusedAt(place, "the unit of row " + std::to_string(*row) + " is " + quotedText(item.unit) + ", not " + quotedText(rec.fields[2])));
        const std::string &priceText = rec.fields[3];
        // Comes before the isPricedRow test, so that a row without a catalogue price is accepted
        // as long as its price cell is empty. Such a row has still been marked as seen and cannot
        // appear twice.
        if (priceText.empty())
            continue;
        if (!isPricedRow(*row))
            return refuse(refusedAt(place, rowLabel(*row) + " has no price in the catalogue"));
        const PlainNumber number = readPlainNumber(priceText);
        if (!number)
            return refuse(refusedAt(place, "the price " + number.error));
        if (auto e = checkPrice(*row, number.value))
            return refuse(refusedAt(place, *e));
        result.book.prices[std::size_t(*row - kFirstItemRow)] = number.value + 0.0;
    }
    return result;
}

// Picks the format by the first byte that is not a blank: "{" means JSON, and anything else,
// including an empty input, goes to the CSV reader, which refuses it for its header.
PriceBookResult readPriceBook(std::string_view bytes, const PriceBook &base)
{
    std::string_view rest = bytes;
    if (rest.starts_with(kByteOrderMark))
        rest.remove_prefix(kByteOrderMark.size());
    const std::size_t first = rest.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && rest[first] == '{') {
        PriceBookResult result = readPriceBookJson(bytes);
        // readPriceBookJson falls back to the built-in book on an error; here the caller's own
        // book is kept instead, as in the CSV case.
        if (!result)
            result.book = base;
        return result;
    }
    return readPriceBookCsv(bytes, base);
}

std::string priceBookJson(const PriceBook &book)
{
    // Whole prices read as they were typed ("50", not "50.0").
    const auto price = [](JsonWriter &w, double v) -> JsonWriter & {
        // The bound is 2^53, which keeps the cast to long long in range and exact. 50.0 is written
        // as 50, while 7.615 goes through number().
        return v == std::floor(v) && std::fabs(v) < 9007199254740992.0 ? w.integer((long long)v) : w.number(v);
    };
    JsonWriter w(2);
    w.beginObject().key("name").text(book.name);
    // An empty date or currency is left out because the reader would refuse "" for either.
    if (!book.date.empty())
        w.key("date").text(book.date);
    w.key("symbol").text(book.symbol);
    if (!book.currency.empty())
        w.key("currency").text(book.currency);
    price(w.key("labour"), book.labour);
    w.key("prices").beginObject();
    for (const Item &item : kCatalogue)
        if (isPricedRow(item.row))
            price(w.key(std::to_string(item.row)), book.price(item.row));
    w.endObject().endObject();
    return w.json() + "\n";
}

// Lists every catalogue row, priced or not, so the table can be filled in and read again.
// roundTripText gives digits that read back to the same double, and a row without a price ends in
// an empty field.
std::string priceBookCsv(const PriceBook &book)
{
    std::string csv(kCsvHeader);
    csv += "\r\n";
    for (const Item &item : kCatalogue) {
        csv += std::to_string(item.row);
        csv += ',';
        csv += csvField(item.name);
        csv += ',';
        csv += csvField(item.unit);
        csv += ',';
        if (isPricedRow(item.row))
            csv += roundTripText(book.price(item.row));
        csv += "\r\n";
    }
    return csv;
}

}  // namespace korvane
