#pragma once
// The full bill's last page: the plan of the house, the ticked rooms to scale as the estimator
// draws them (engine/houseplan), each with its name and area.

#include "billpdflayout.h"
#include "houseplan.h"

#include <QPainter>

namespace korvane {

// Whether the bill gets a plan page: some room is ticked, drawn or not.
bool hasPlanPage(const HousePlan &plan);

// The plan on page `index` of the bill, with "Page X of Y" at its foot.
void drawPlanPage(QPainter &painter, const BillPages &pages, const HousePlan &plan, std::size_t index);

}  // namespace korvane
