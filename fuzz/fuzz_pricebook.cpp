// A price book comes from anywhere: a spreadsheet, a hand-edited file, a half-copied download.
// Whatever the bytes, the reader either refuses them leaving the book as it was, or gives a book
// that passes every check and reads back the same from both of its written forms.
#include "pricebook.h"
#include "savetext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

bool samePrices(const korvane::PriceBook &a, const korvane::PriceBook &b)
{
    for (std::size_t i = 0; i < a.prices.size(); ++i)
        if (a.prices[i] != b.prices[i] || std::signbit(a.prices[i]) != std::signbit(b.prices[i]))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace korvane;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    PriceBook base;
    base.name = "Base";
    base.symbol = "R";
    base.labour = 0.25;
    base.prices[0] = 7;
    const PriceBookResult result = readPriceBook(bytes, base);
    if (!result) {
        require(!result.error.empty());
        require(result.book == base);
        return 0;
    }
    require(size <= kMaxPriceBookBytes && isValidUtf8(bytes));
    const PriceBook &book = result.book;
    require(!checkBookName(book.name) && !checkSymbol(book.symbol) && !checkLabourRate(book.labour));
    require(book.date.empty() || !checkDate(book.date));
    require(book.currency.empty() || !checkCurrencyCode(book.currency));
    for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
        require(isPricedRow(row) ? !checkPrice(row, book.price(row)) && !std::signbit(book.price(row)) : book.price(row) == 0);

    const PriceBookResult fromJson = readPriceBook(priceBookJson(book));
    require(bool(fromJson) && fromJson.book == book && samePrices(fromJson.book, book));
    const PriceBookResult fromCsv = readPriceBook(priceBookCsv(book), base);
    require(bool(fromCsv) && samePrices(fromCsv.book, book) && fromCsv.book.name == base.name);
    return 0;
}
