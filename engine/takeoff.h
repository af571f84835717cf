#pragma once
// The take-off: the quantity rules of the eight stages, the unit prices and the cost columns.

#include "cellref.h"
#include "worksheet.h"

#include <array>

namespace korvane {

struct Stage {
    std::string_view name;  // as the stage costs text heads it
    Col quantity;           // quantity column of the catalogue rows
    Col cost;               // cost column: quantity x unit price
};

inline constexpr auto kStages = std::to_array<Stage>({
    {"SLAB",        Col::D, Col::E},
    {"WINDOW",      Col::F, Col::G},
    {"WALL PLATE",  Col::H, Col::I},
    {"FLOORS",      Col::J, Col::K},
    {"PLASTERING",  Col::L, Col::M},
    {"ROOFING",     Col::N, Col::O},
    {"PLUMBING",    Col::P, Col::Q},
    {"ELECTRICALS", Col::R, Col::S},
});

// The quantity rules of each stage, in take-off order; each writes only its own column.
void takeOffSlab(Worksheet &ws);
void takeOffWindow(Worksheet &ws);
void takeOffWallPlate(Worksheet &ws);
void takeOffFloors(Worksheet &ws);
void takeOffPlastering(Worksheet &ws);
void takeOffRoofing(Worksheet &ws);
void takeOffPlumbing(Worksheet &ws);
void takeOffElectricals(Worksheet &ws);

// The unit prices of column U.
void writeUnitPrices(Worksheet &ws);
// Cost = quantity x unit price over the rows the stage prices.
void priceStage(Worksheet &ws, int stageIndex);
// Columns T and V of every catalogue row.
void writeItemTotals(Worksheet &ws);

}  // namespace korvane
