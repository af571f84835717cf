#pragma once
// The full bill of quantities as one structure: the heading, the room schedule, every item of
// every stage with its amount to the cent, and totals that add up as printed. Each file format
// is a writer of this structure, so every format says the same thing.

#include "pricebook.h"
#include "room.h"
#include "takeoff.h"
#include "worksheet.h"

#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// An amount as the bill prints it: to the cent, or not at all when it is no number.
struct BillAmount {
    double value = 0;                // as the worksheet holds it
    std::optional<long long> cents;  // the printed amount in cents; absent for NaN and infinities
};
BillAmount billAmount(double value);

struct BillLine {
    int row;                // catalogue row, 39 to 212
    std::string item;       // column B, as the worksheet holds it
    std::string unit;       // column C
    double quantity;        // the stage's quantity column, unrounded
    double unitPrice;       // column U
    BillAmount amount;      // the stage's cost column: quantity x unit price
    bool priced() const { return amount.cents.has_value(); }
};

struct BillStageSection {
    std::string_view name;     // "SLAB", as the CSV's stage field carries it
    std::string_view heading;  // "SLAB Stage", as the stage costs text heads it
    std::vector<BillLine> lines;      // every row whose quantity in the stage is not 0
    std::optional<long long> rounding;  // cents the printed lines miss of the printed subtotal
    BillAmount subtotal, labour, total;  // rows 213, 215, 217 of the cost column
};

struct BillRoom {
    int row;               // worksheet row, 18 to 35
    std::string name;      // column B
    double length, width;  // columns D and E, as committed
    double area;           // length x width
    std::string lengthText, widthText;  // what the row shows, for a size that is no number
};

struct BillDocument {
    std::string estimateName;  // the saved name, or "Unsaved estimate"
    std::string madeAt;        // "2026-12-23 21:19"
    std::string priceBookName;
    std::string priceBookDate;  // YYYY-MM-DD, or empty when the book has none
    std::string symbol;         // the book's currency symbol, as the money texts write it
    double labourRate = 0;      // the book's labour as a fraction of the materials
    std::string makerName;
    std::string makerWebAddress;
    std::vector<BillRoom> rooms;  // the included rooms, in row order
    double wallLength230 = 0, wallLength115 = 0, floorArea = 0, roofArea = 0;
    std::vector<BillStageSection> stages;  // the eight, in take-off order
    BillAmount subtotal, labour, grandTotal;  // column V
    int unpricedItems = 0;  // lines whose quantity or amount is no number
};

struct BillSource {
    const Worksheet &sheet;
    std::span<const RoomRow> rows;  // the room rows, row 18 first; may be empty
    std::string estimateName;       // empty while the estimate was never saved or loaded
    std::tm madeAt{};               // local time
    const PriceBook &priceBook;     // the book the worksheet was priced with
    std::string makerWebAddress;
};

BillDocument buildBillDocument(const BillSource &source);

// The estimate's name from its save file: "KORVANE-Smith-HISTORY.txt" -> "Smith"; any other file
// name without its folder and extension.
std::string estimateNameOfSaveFile(std::string_view path);

inline constexpr std::string_view kUnsavedEstimateName = "Unsaved estimate";
inline constexpr std::string_view kBillTitle = "Full bill of quantities";
inline constexpr std::string_view kNoFigure = "\u2014";  // in place of a figure that is no number
inline constexpr std::string_view kRoundingItem = "Rounding";

// The texts every format shares.
// At most 3 decimals, trailing zeros dropped, a whole number without a point; "—" for no number.
std::string billQuantityText(double quantity);
// "1234.56", or "—".
std::string billAmountText(const BillAmount &amount);
std::string billCentsText(long long cents);
// "$ 1234.56" in the book's symbol, as the stage costs screen shows it, or "—".
std::string billMoneyText(const BillAmount &amount, std::string_view symbol);
std::string billMoneyCentsText(long long cents, std::string_view symbol);
// "Prices: Coastal suppliers, 2026-12-01"; the date only when the book has one.
std::string billPricesText(const BillDocument &doc);
// "N items could not be priced: check the room sizes", or empty when every item was.
std::string billUnpricedNote(const BillDocument &doc);

}  // namespace korvane
