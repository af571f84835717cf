#pragma once
// What the full bill needs to know of the eight stages, in one place: the take-off owns the
// columns and the priced rows, the stage costs text owns the headings.

#include "cellref.h"

#include <span>
#include <string_view>

namespace korvane {

struct BillStage {
    std::string_view name;     // as the stage costs text names the stage: "SLAB"
    std::string_view heading;  // as it heads the stage's group: "SLAB Stage"
    Col quantity;              // quantity column of the catalogue rows
    Col cost;                  // cost column: quantity x unit price
};

// The eight stages in take-off order.
std::span<const BillStage> billStages();

// The rows that carry the subtotal, labour and total of every amount column.
inline constexpr int kBillSubtotalRow = 213;
inline constexpr int kBillLabourRow = 215;
inline constexpr int kBillTotalRow = 217;

}  // namespace korvane
