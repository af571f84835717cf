#include "billstages.h"

#include "reports.h"
#include "takeoff.h"

#include <array>

namespace korvane {

namespace {

// The take-off and the stage costs text each own half of what a stage is; the bill asks both
// once rather than keeping a third copy of either.
std::array<BillStage, 8> makeStages()
{
    const auto figures = stageFigures(Worksheet{});
    std::array<BillStage, 8> stages{};
    for (std::size_t i = 0; i < stages.size(); ++i)
        stages[i] = {kStages[i].name, figures[i].heading, kStages[i].quantity, kStages[i].cost};
    return stages;
}

}  // namespace

std::span<const BillStage> billStages()
{
    static const std::array<BillStage, 8> stages = makeStages();
    return stages;
}

}  // namespace korvane
