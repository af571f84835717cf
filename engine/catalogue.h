/*
 * Holds the worksheet's built-in texts and default prices as compile-time tables, keyed by
 * worksheet row. The three tables cover separate row ranges: dimensions in 4 to 15, rooms in 18 to
 * 35 and items in 39 to 212. The item table is also an index, since catalogueItem finds an entry
 * by subtracting the first row instead of searching. That works only while the rows run without a
 * gap, which the static_asserts at the end make the compiler prove, so an edit that breaks the
 * numbering does not build.
 */
#pragma once
// The fixed texts and prices of the worksheet: dimension labels, room names and the item
// catalogue of rows 39 to 212, as the printed estimate sheet lists them.

#include "cellref.h"

#include <array>
#include <string_view>

namespace korvane {

// Pairs a row with its text. The view points at a string literal, which lives as long as the
// program, so a copy of the struct or of the view can be kept without owning anything.
struct DimensionLabel {
    int row;                 // 4 to 15
    std::string_view label;  // column B
};

// The size is deduced from the entries, and no assertion follows this table, so a dropped or
// doubled row would still compile. The rows run from 4 to 15 in sequence; whoever edits the list
// has to keep them so by hand. Being inline, the table is one object shared by all the sources
// that include this header.
inline constexpr auto kDimensionLabels = std::to_array<DimensionLabel>({
    {4,  "LENGTH 230mm WALLS"},
    {5,  "LENGTH 115mm WALLS"},
    {6,  "FLOOR AREA"},
    {7,  "NUMBER OF COURSES"},
    {8,  "AREA 230mm WALLS"},
    {9,  "AREA 115mm WALLS"},
    {10, "AREA OF ROOF"},
    {11, "SECTION TOP CORD"},
    {12, "SECTION BOTTOM CORD"},
    {13, "SECTION CENTER CORD"},
    {14, "SECTION CORD 1"},
    {15, "SECTION CORD 2"},
});

// Has the same shape as DimensionLabel but is a type of its own, so a room table and a dimension
// table cannot be passed for one another by mistake.
struct RoomName {
    int row;                // 18 to 35
    // Comparisons with this text are exact, blanks and capitals included: "MAIN LOUNGE" with a
    // single blank does not equal the entry of row 27.
    std::string_view name;  // column B, as the estimate sheet spells it
};

// The entries are in row order without a gap, so a room's place is its row less 18: KITCHEN, row
// 29, is entry 11. The names describe rows and do not say whether a room is part of the house; the
// bill's list of included rooms is a separate thing.
inline constexpr auto kRooms = std::to_array<RoomName>({
    {18, "ENSUITE BATH/DRESSER"},
    {19, "COMMON BATH/TOILET"},
    {20, "MAIN BEDROOM"},
    {21, "BEDROOM 2"},
    {22, "BEDROOM 3"},
    {23, "BEDROOM 4"},
    {24, "BEDROOM 5"},
    {25, "BEDROOM 6"},
    {26, "BEDROOM 7"},
    {27, "MAIN  LOUNGE"},  // two blanks, as on the sheet
    {28, "FAMILY LOUNGE"},
    {29, "KITCHEN"},
    {30, "PANTRY"},
    {31, "SCULLERY"},
    {32, "DINING"},
    {33, "VERANDA"},
    {34, "SINGLE GARAGE"},
    {35, "DOUBLE GARAGE"},
});
// Ties the table to the room count that cellref.h gives, so neither can change alone. It compares
// the number of entries only: two rows swapped, or one number used twice, would pass, and the
// order rests on the list above.
static_assert(kRooms.size() == kRoomCount);

// Rows without a name keep the number 0 in column B.
inline constexpr std::string_view kNoName{};
// Rows the take-off gives no price: column U keeps its 0.
inline constexpr double kNoPrice = 0.0;

// One row of the item list, whether it is something to buy or a heading such as PLUMBING. Both
// kinds share the type because a heading takes up a worksheet row too, and leaving it out would
// shift every item after it.
struct Item {
    // Written out although it follows from the position, so that the table can be read against the
    // worksheet and the compiler can compare the two.
    int row;                // worksheet row, 39 to 212
    // Not unique, so it cannot serve as a key: "One way vent valve" is both row 130 at 1 and row
    // 161 at 10. Identify an item by its row. The spelling is data as well; changing it changes
    // what every reader of this field gets.
    std::string_view name;  // column B, as printed (an inch mark is a double quote)
    // The price is for one of these, so the quantity must be counted in the same unit: 110 m of
    // brickforce in 22 m rolls is 5 rolls, 25 dollars at row 46. The case varies, "M" in row 97
    // and "m" in row 212, which matters to a comparison.
    std::string_view unit;  // column C
    // A double cannot hold 0.15 exactly, but decimalFigure reads the shortest decimal and makes it
    // 1500 ten-thousandths. A thousand bricks are then 1000000 x 1500, shifted down by 5 places to
    // 15000 cents, or 150.00. A rate is held to four decimals, so a finer price would be rounded
    // there; none in the table has more than two.
    double price;           // column U, dollars per unit
};

// To change an item, edit its entry in place; an entry inserted or removed in the middle moves all
// the later ones off their rows. A price of 0 does not by itself mark a heading: window putty in
// row 81 has a unit and the price 0. The plain 0 there and in rows 51 and 55 equals kNoPrice, so
// code reading the price cannot tell the two spellings apart. Nor does a missing name mean a
// missing price, as row 173 has no name but costs 0.44.
inline constexpr auto kCatalogue = std::to_array<Item>({
    {39, "Common bricks",                               "No",      0.15},
    {40, "19mm conc stones",                            "M3",      50},
    {41, "River sandx",                                 "M3",      16},
    {42, "Pit sand",                                    "M3",      16},
    {43, "PC 15 cement in 50kg pockets",                "POCKET",  12.5},
    {44, "Coal rubbles",                                "M3",      24},
    {45, "Black polythene sheet",                       "M2",      1},
    {46, "230mm brickforce in 22m rolls",               "ROLLS",   5},
    {47, "115mm brickforce in 22m rolls",               "ROLLS",   5},
    {48, "230mm dpc in 20m rolls",                      "ROLLS",   3},
    {49, "115mm dpc in 20m rolls",                      "ROLLS",   5},
    {50, "Termite poison",                              "Litres",  2.4},
    {51, "LINTELS",                                     "",        0},
    {52, "19mm conc stones for Lintels",                "M3",      50},
    {53, "River sand for Lintels",                      "M3",      16},
    {54, "PC 15 cement in 50kg pockets for Lintels",    "POCKET",  16},
    {55, "Links",                                       "lengths", 0},
    {56, "16mm x6000mm deformed round bars",            "lengths", 10},
    {57, "WINDOW FRAMES",                               "",        kNoPrice},
    {58, "300x500",                                     "No",      20},
    {59, "300x900",                                     "No",      20},
    {60, "300x1200",                                    "No",      20},
    {61, "300x1500",                                    "No",      20},
    {62, "500x500 NE1",                                 "No",      20},
    {63, "500x900 NC1",                                 "No",      30},
    {64, "500x1200 ND1",                                "No",      30},
    {65, "500x1500 NDV1",                               "No",      30},
    {66, "1000x500 NE2",                                "No",      30},
    {67, "1000x900 NC2F",                               "No",      40},
    {68, "1000x1200 ND2F",                              "No",      40},
    {69, "1000x1500 NDV2F",                             "No",      40},
    {70, "1500x500 NE4",                                "No",      25},
    {71, "1500x900 NC4F",                               "No",      40},
    {72, "1500x1200 ND4F",                              "No",      60},
    {73, "1500x1500 NDV4F",                             "No",      60},
    {74, "2000x900 NC11F",                              "No",      60},
    {75, "2000x1200 ND11F",                             "No",      85},
    {76, "2000x1500 NDV11F",                            "No",      90},
    {77, "1500x2134 2NDAS",                             "No",      150},
    {78, "500x2134 SIDELIGHT",                          "No",      50},
    {79, "Window sills",                                "No",      0.1},
    {80, "Window glazing",                              "No",      10},
    {81, "Window putty",                                "No",      0},
    {82, "lazyman garage doors",                        "No",      700},
    {83, "115mm l/h pressed metal door frame",          "No",      30},
    {84, "230mm l/h pressed metal door frame",          "No",      50},
    {85, "115mm r/h pressed metal door frame",          "No",      30},
    {86, "230mm r/h pressed metal door frame",          "No",      50},
    {87, "44x815x1932 internal flush doors",            "No",      50},
    {88, "44x815x1932 external hardwood doors",         "No",      70},
    {89, "2 hour fire rated door",                      "No",      70},
    {90, "Kitchen stable door",                         "No",      150},
    {91, "2 lever lock set",                            "No",      20},
    {92, "3 lever lock set",                            "No",      30},
    {93, "115x150 cast cement vermin proofed airbrick", "No",      1},
    {94, "115x150 cast plaster internal airbrick",      "No",      1},
    {95, "concrete roof tiles",                         "No",      1.35},
    {96, "ac endurite roofing ridge",                   "No",      2.5},
    {97, "228X38 pinewood timber",                      "M",       3.6},
    {98, "152X38 pinewood timber",                      "M",       1.8},
    {99, "114X38 pinewood timber",                      "M",       2.7},
    {100, "38x38 pinewood timber",                       "M",       0.45},
    {101, "76X38 pinewood timber",                       "M",       0.9},
    {102, "Hoop irons",                                  "No",      0.2},
    {103, "2440x1230 bison boards",                      "M",       17},
    {104, "PLUMBING",                                    "",        kNoPrice},
    {105, "25mm pvc pipe class 16",                      "M",       50},
    {106, "25mm vsp",                                    "M",       1},
    {107, "25mm pvc plain elbow",                        "M",       1},
    {108, "25mm pvc plain socket",                       "M",       40},
    {109, "25mm pvc plain T",                            "M",       1},
    {110, "25mm pvc threaded elbow",                     "M",       35},
    {111, "3/4\" copper to iron",                        "",        2},
    {112, "3/4\" copper pipe",                           "",        5},
    {113, "3/4\" stop cork",                             "",        15},
    {114, "3/4\" copper elbow",                          "",        2},
    {115, "3/4\" to 1/2\" copper reducer",               "",        2},
    {116, "3/4\" copper to copper",                      "",        2},
    {117, "3/4\" copper T",                              "",        3},
    {118, "1/2\" copper pipe",                           "",        4},
    {119, "1/2\" copper elbow",                          "",        2},
    {120, "1/2\" copper to iron",                        "",        1},
    {121, "1/2\" stop cork",                             "",        10},
    {122, "1/2\" copper to female",                      "",        2},
    {123, "1/2\" threaded elbow",                        "",        1},
    {124, "1/2\" copper T",                              "",        1},
    {125, "1/2\" stop cork underwall",                   "",        2},
    {126, "25mm threaded elbow",                         "",        10},
    {127, "3/4\" to 1/2\" galvanised bush",              "",        2},
    {128, "Toilet pan",                                  "",        25},
    {129, "Pan connector",                               "",        1},
    {130, "One way vent valve",                          "",        1},
    {131, "Flush rubber connecter",                      "",        1},
    {132, "Cistern tank",                                "",        25},
    {133, "Super flush",                                 "",        1},
    {134, "Hook bolts",                                  "",        1},
    {135, "Tub",                                         "",        200},
    {136, "1/2\" tub mixer underwall",                   "",        1},
    {137, "Tub waste",                                   "",        1},
    {138, "Tub combination",                             "",        1},
    {139, "Basin",                                       "",        1},
    {140, "Basin waste",                                 "",        1},
    {141, "Basin rubber S trap",                         "",        1},
    {142, "1/2\" pillar tap(hot and cold)",              "",        1},
    {143, "1/2\" stop cork ( shower)",                   "",        1},
    {144, "Shower rose",                                 "",        1},
    {145, "Double bowl sink",                            "",        1},
    {146, "Sink mixer",                                  "",        1},
    {147, "Sink waste",                                  "",        1},
    {148, "Sink combination",                            "",        1},
    {149, "1/2\" tap adaptor",                           "",        1},
    {150, "50mm pvc waste pipe",                         "",        1},
    {151, "50mm pvc IE bend",                            "",        1},
    {152, "50mm pvc plain bend",                         "",        1},
    {153, "50mm pvc plain T",                            "",        1},
    {154, "1/2\" galvanised pipe",                       "",        1},
    {155, "110mm pvc pipie",                             "",        1},
    {156, "Gulley head and grate",                       "",        1},
    {157, "145 110mm pvc bend",                          "",        5},
    {158, "90 110mm plain/long radius",                  "",        10},
    {159, "T junction 110mm IE",                         "",        10},
    {160, "Y junction pvc",                              "",        10},
    {161, "One way vent valve",                          "",        10},
    {162, "Gulley trap pvc",                             "",        10},
    {163, "Abc cover pvc",                               "",        5},
    {164, "Solvent cement",                              "",        kNoPrice},
    {165, "Thread tape",                                 "",        4},
    {166, "ELECTRICALS",                                 "",        kNoPrice},
    {167, "Cables",                                      "",        kNoPrice},
    {168, "1.5mm house wiring red /black/earth",         "",        0.28},
    {169, "10mm earth wire",                             "",        0.5},
    {170, "2.5mm house wiring black and white",          "",        0.44},
    {171, "2.5mm earth wire",                            "",        0.44},
    {172, "6mm red/black",                               "",        0.44},
    {173, kNoName,                                       "",        0.44},
    {174, "16mm armouerd cable",                         "",        2},
    {175, "16mm wheather deck",                          "",        2},
    {176, "Sockets",                                     "",        kNoPrice},
    {177, "Double socket 13 Amp",                        "",        10},
    {178, "Cooker unit 6X3",                             "",        15},
    {179, "Single socket 13 Amp",                        "",        8},
    {180, "Switches",                                    "",        kNoPrice},
    {181, "1 gang 1 way",                                "",        4},
    {182, "3 gang 2 way",                                "",        4},
    {183, "Geyser switch",                               "",        kNoPrice},
    {184, "MCB's",                                       "",        kNoPrice},
    {185, "5 Amp single pole",                           "",        5},
    {186, "10 Amp single pole",                          "",        5},
    {187, "20 Amp single pole",                          "",        7},
    {188, "30 Amp single pole isolator",                 "",        7},
    {189, "60 Amp single pole isolator",                 "",        15},
    {190, "Lighting",                                    "",        kNoPrice},
    {191, "Fluorescent fitting 4ft",                     "",        20},
    {192, "Lamp fitting",                                "",        2},
    {193, "Outdoor wall bracket fitting",                "",        4},
    {194, "Other electricals",                           "",        kNoPrice},
    {195, "Meter box",                                   "",        30},
    {196, "Flush box 3x3",                               "",        2.5},
    {197, "Flush box 6X3",                               "",        3},
    {198, "Distribution board",                          "",        15},
    {199, "Pvc conduits 19mm",                           "",        0.25},
    {200, "Round box",                                   "",        2},
    {201, "Pvc couplings 19mm",                          "",        0.05},
    {202, "Pvc nipples 19mm",                            "",        0.05},
    {203, "Saddles",                                     "",        kNoPrice},
    {204, "Woodscrews",                                  "",        kNoPrice},
    {205, kNoName,                                       "",        kNoPrice},
    {206, kNoName,                                       "",        kNoPrice},
    {207, "Rhinoset in 25kg pockets",                    "POCKET",  10},
    {208, "Pva paint in 5l tins",                        "No",      65},
    {209, "Rhinobond in 25kg pockets",                   "POCKET",  12},
    {210, "Coved conice",                                "lengths", 10},
    {211, "Rhino cove bond in 25kg pockets",             "POCKET",  10},
    {212, "Paper scrim",                                 "m",       0.5},
});
// Rows 39 to 212 make 174 entries. The count alone would accept a list that skips one row and
// repeats another, which is why two more checks follow.
static_assert(kCatalogue.size() == kItemCount);
// Pins both ends to the constants that the lookup and its callers count from. The list cannot
// simply grow at the end either: row 213 is kBillSubtotalRow, so one more item would land on the
// subtotals.
static_assert(kCatalogue.front().row == kFirstItemRow && kCatalogue.back().row == kLastItemRow);

// Row 39 gives entry 0, row 104 entry 65 and row 212 entry 173. The caller must pass a row from 39
// to 212, as nothing is tested here: a smaller one turns into a huge index when the negative
// difference becomes a size_t. The reference points into the constant table, so it stays valid for
// the whole run and may be kept.
constexpr const Item &catalogueItem(int row) { return kCatalogue[std::size_t(row - kFirstItemRow)]; }

// Proves the rule that catalogueItem rests on, that position and row differ by the same number
// throughout. It is constexpr so that the assertion below can call it during compilation, at no
// cost when the program runs.
constexpr bool catalogueRowsInOrder()
{
    // With rows 100 and 101 swapped, the count and both ends would still be right; here entry 61
    // should be row 39 + 61 = 100, holds 101, and the answer is false.
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (kCatalogue[i].row != kFirstItemRow + int(i))
            return false;
    return true;
}
// Must come after both the table and the function, since the compiler evaluates it on the spot. If
// it fails after an edit, look for the first entry whose row is not one more than the row before
// it.
static_assert(catalogueRowsInOrder());

}  // namespace korvane
