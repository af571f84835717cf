#pragma once
// A price book: the unit prices of the catalogue rows, the labour rate and the currency symbol
// that the estimate is priced with. The built-in book holds the catalogue's own prices and prices
// every figure as the estimate sheet always has; a user's book is read from JSON or CSV and
// written back to both.

#include "catalogue.h"
#include "takeoff.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// The catalogue rows that carry no price: headings, the geyser switch and the unnamed rows.
// A book may not price them; their unit price cell keeps its 0.
inline constexpr auto kUnpricedRows = std::to_array<int>({57, 104, 164, 166, 167, 176, 180, 183, 184, 190, 194, 203, 204, 205, 206});

constexpr bool isPricedRow(int row)
{
    return row >= kFirstItemRow && row <= kLastItemRow && std::find(kUnpricedRows.begin(), kUnpricedRows.end(), row) == kUnpricedRows.end();
}

constexpr bool unpricedRowsHaveNoPrice()
{
    for (int row : kUnpricedRows)
        if (catalogueItem(row).price != kNoPrice)
            return false;
    return true;
}
static_assert(unpricedRowsHaveNoPrice());

inline constexpr double kBuiltInLabourRate = kLabourShare;
inline constexpr double kMaxLabourRate = 10;
inline constexpr std::size_t kMaxSymbolChars = 8;
inline constexpr std::size_t kMaxBookNameChars = 100;
// A full book in either form is under 10 KiB; a file far larger is not a price book.
inline constexpr std::size_t kMaxPriceBookBytes = 1024 * 1024;

using UnitPrices = std::array<double, kItemCount>;

inline constexpr UnitPrices kBuiltInPrices = [] {
    UnitPrices prices{};
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        prices[i] = kCatalogue[i].price;
    return prices;
}();

struct PriceBook {
    std::string name = "Built-in prices";  // shown in the reports' footers
    std::string date;                      // YYYY-MM-DD, or empty for none
    std::string symbol = "$";              // stands where the texts write a currency
    std::string currency;                  // ISO 4217 code, or empty for none
    double labour = kBuiltInLabourRate;    // labour as a fraction of the materials
    UnitPrices prices = kBuiltInPrices;    // column U of rows 39 to 212, 0 on unpriced rows

    double price(int row) const { return prices[std::size_t(row - kFirstItemRow)]; }
    bool isBuiltIn() const;
    bool operator==(const PriceBook &) const = default;
};

const PriceBook &builtInPriceBook();

struct [[nodiscard]] PriceBookResult {
    PriceBook book;     // the book read; on a refusal the book it was read over, unchanged
    std::string error;  // why the bytes were refused, naming the key or line
    explicit operator bool() const { return error.empty(); }
};

// JSON when the first thing in the bytes (after a byte order mark and blanks) is "{", else CSV.
// A JSON book is whole in itself: a row it leaves out gets the built-in price. A CSV book holds
// only prices, so name, date, symbol, currency and labour are taken from base; rows it leaves out
// (or leaves without a price) get the built-in price too, so both forms of one book price alike.
PriceBookResult readPriceBook(std::string_view bytes, const PriceBook &base = builtInPriceBook());
PriceBookResult readPriceBookJson(std::string_view bytes);
PriceBookResult readPriceBookCsv(std::string_view bytes, const PriceBook &base = builtInPriceBook());

// Every priced row is written, so the file shows the whole book and outlives a change of the
// built-in prices. JSON keys in catalogue order; CSV as RFC 4180 with CRLF after every record.
std::string priceBookJson(const PriceBook &book);
std::string priceBookCsv(const PriceBook &book);

// The checks of single fields, for readers and for a screen that edits one field: each returns
// the sentence saying what is wrong, or nothing when the value is fine.
std::optional<std::string> checkPrice(int row, double price);
std::optional<std::string> checkLabourRate(double rate);
std::optional<std::string> checkDate(std::string_view date);
std::optional<std::string> checkSymbol(std::string_view symbol);
std::optional<std::string> checkCurrencyCode(std::string_view code);
std::optional<std::string> checkBookName(std::string_view name);

struct [[nodiscard]] PlainNumber {
    double value = 0;
    std::string error;  // set when the text is not a finite decimal number
    explicit operator bool() const { return error.empty(); }
};
// A number as a person or a spreadsheet writes one: blanks around it allowed, a point before the
// decimals, an optional exponent; "12,50", "1e999", "inf" and "0x10" are refused.
PlainNumber readPlainNumber(std::string_view text);

}  // namespace korvane
