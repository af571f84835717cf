#pragma once
// Two houses side by side: what a person choosing between two options wants to see differ.
// Built from the two worksheets alone, after each has been recalculated.

#include "estimate.h"
#include "savetext.h"
#include "takeoff.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// One house's entry for a figure: B minus A is its difference.
struct Pair {
    double a = 0;
    double b = 0;
    double difference() const { return b - a; }
    // B against A in per cent; nothing when A is 0, where no per cent means anything.
    std::optional<double> percent() const;
};

struct RoomSize {
    bool ticked;   // column C: the room is in the house
    double length; // column D
    double width;  // column E
};

struct RoomComparison {
    int row;                // worksheet row, 18 to 35
    std::string_view name;  // as the worksheet names it
    RoomSize a, b;
    bool inBoth() const { return a.ticked && b.ticked; }
    bool inNeither() const { return !a.ticked && !b.ticked; }
    // In one house only, or in both at another size.
    bool differs() const;
};

struct DimensionComparison {
    int row;                 // 4 to 15, column D
    std::string_view label;  // column B
    Pair value;
};

struct StageComparison {
    std::string_view name;  // "SLAB" ... "ELECTRICALS", as kStages names them
    Pair total;             // kTotalRow of the stage's cost column
};

struct ItemComparison {
    int row;                // catalogue row, 39 to 212
    std::string_view name;  // column B
    std::string_view unit;  // column C
    Pair quantity;          // over all stages (kAllStages.quantity)
    Pair cost;              // kAllStages.cost
};

struct Comparison {
    std::array<RoomComparison, kRoomCount> rooms;
    std::array<DimensionComparison, 12> dimensions;  // floor area among them (row 6)
    std::array<StageComparison, kStages.size()> stages;
    Pair grandTotal;  // all stages' total
    // Every item whose cost differs, the largest difference (either way) first, then by row.
    std::vector<ItemComparison> items;
    std::string symbol = "$";  // the price book's, for the texts: both houses are priced with one book

    const DimensionComparison &floorArea() const { return dimensions[6 - 4]; }
    int roomCountA() const;
    int roomCountB() const;
};

Comparison compare(const Worksheet &a, const Worksheet &b);

// A house as its save file holds it: the rows filled and then committed in order, as a load does.
Estimate estimateOfSave(const LoadResult &loaded, const PriceBook &book = builtInPriceBook());
// Rooms ticked in the worksheet.
int tickedRooms(const Worksheet &ws);

// The texts the comparison is shown in, here and on screen.
// Money in the price book's symbol.
std::string shownMoney(double amount, std::string_view symbol = "$");   // "$ 1234.50", as the reports round it
std::string signedMoney(const Pair &p, std::string_view symbol = "$");  // B minus A as shown: "+$ 12.50", "-$ 3.00", "$ 0.00"
std::string percentText(const Pair &p);    // "+12.5 %", "new" when A is 0 and B is not
std::string shortNumber(double v);         // two decimals at most, trailing zeros dropped: 12, 3.5
std::string signedNumber(double v);        // the same with a sign: +24.6, -0.9, 0
std::string sizeText(const RoomSize &s);   // "4 x 3.5", or "-" for a room not in the house

// The comparison as text for the terminal, A and B named by nameA and nameB.
std::string comparisonText(const Comparison &c, std::string_view nameA, std::string_view nameB, std::size_t topItems = 10);
// As CSV with the header what,A,B,difference (B minus A): the stages, "Grand total", then one
// record per room and per item that differs. Money to the cent; RFC 4180 with CRLF.
std::string comparisonCsv(const Comparison &c);

}  // namespace korvane
