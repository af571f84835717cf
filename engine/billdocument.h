#pragma once
// The full bill of quantities as one structure: the heading, the room schedule, every item of
// every stage with its amount to the cent, and totals that add up as printed. Each file format
// is a writer of this structure, so every format says the same thing.

#include "billfigure.h"
#include "houseplan.h"
#include "pricebook.h"
#include "room.h"
#include "takeoff.h"
#include "worksheet.h"

#include <array>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct BillLine {
    int row;             // catalogue row, 39 to 212
    std::string item;    // column B, as the worksheet holds it
    std::string unit;    // column C
    BillFigure quantity;  // thousandths: the stage's quantity, rounded half up to 3 decimals
    BillFigure rate;      // ten-thousandths: column U with the decimals the book gives
    BillFigure amount;    // cents: quantity x rate, rounded half up
    bool priced() const { return amount.has_value(); }
};

// The lines under the items, in the order they are printed.
enum class BillTotal { StageSubtotal, StageLabour, StageTotal, Subtotal, Labour, Rounding, GrandTotal };

struct BillTotalLine {
    BillTotal kind;
    BillFigure cents;
};

// The label of a total line where nothing beside it names the stage ("Subtotal, all stages"),
// as the PDF and the screen print it.
std::string_view billTotalLabel(BillTotal kind);
// Its label in a record whose stage field says "ALL STAGES" ("Subtotal"), as the CSV and the
// spreadsheet write it.
std::string_view billTotalRecordLabel(BillTotal kind);

struct BillStageSection {
    std::string_view name;     // "SLAB", as the CSV's stage field carries it
    std::string_view heading;  // "SLAB Stage", as the stage costs text heads it
    std::vector<BillLine> lines;  // every row whose quantity in the stage is not 0
    BillFigure subtotal;  // the sum of the lines; absent when a line is
    BillFigure labour;    // subtotal x the labour rate, rounded half up
    BillFigure total;     // subtotal + labour
    std::array<BillTotalLine, 3> totals() const;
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
    std::tm madeAtTime{};      // the same, for a format that holds a date
    std::string priceBookName;
    std::string priceBookDate;  // YYYY-MM-DD, or empty when the book has none
    std::string symbol;         // the book's currency symbol, as the money texts write it
    std::string currency;       // the book's ISO 4217 code, or its symbol where it has none
    double labourRate = 0;      // the book's labour as a fraction of the materials
    int labourDecimals = 0;     // the decimals of the labour rate as the book gives it
    int rateDecimals = 2;       // the decimals every rate is printed with: the book's, 2 to 4
    std::string makerName;
    std::string makerWebAddress;
    std::vector<BillRoom> rooms;  // the included rooms, in row order
    double wallLength230 = 0, wallLength115 = 0, floorArea = 0, roofArea = 0;
    HousePlan plan;  // the ticked rooms to scale, as the estimator draws them; a format may draw it
    std::vector<BillStageSection> stages;  // the eight, in take-off order
    BillFigure subtotal, labour;  // the sums of the stages'
    // What the stage totals miss of the estimate's total (whose rounding differs), or absent
    // when they add up to it; the grand total is then the estimate's, as the header shows it.
    BillFigure rounding;
    BillFigure grandTotal;
    int unpricedItems = 0;  // lines whose quantity or amount is no number
    // Subtotal, labour, the rounding where there is one, the grand total.
    std::vector<BillTotalLine> totals() const;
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
// The heads of the bill's columns, as the spreadsheet writes them; a format without a stage
// column starts at the second.
inline constexpr std::array<std::string_view, 7> kBillColumnHeads = {"Stage",    "Row",        "Item",  "Unit",
                                                                     "Quantity", "Unit price", "Amount"};
inline constexpr std::string_view kNoFigure = "\u2014";  // in place of a figure that is no number

// The texts every format shares.
// A quantity as the bill prints it: at most 3 decimals, trailing zeros dropped; "—" for no number.
std::string billQuantityText(double quantity);
std::string billQuantityText(const BillFigure &thousandths);
// A rate with the book's decimals, "1.202", or "—".
std::string billRateText(const BillFigure &tenThousandths, int decimals);
// "1234.56", or "—".
std::string billCentsText(const BillFigure &cents);
// "$ 1234.56" in the book's symbol, as the stage costs screen shows it, or "—".
std::string billMoneyText(const BillFigure &cents, std::string_view symbol);
// "Prices: Coastal suppliers, 2026-12-01"; the date only when the book has one.
std::string billPricesText(const BillDocument &doc);
// "N items could not be priced: check the room sizes", or empty when every item was.
std::string billUnpricedNote(const BillDocument &doc);

}  // namespace korvane
