#pragma once
// The cells the rules run on when they explain: every read is a named term with the cell's
// value, every write keeps the formula that gave the value.

#include "cellref.h"
#include "formula.h"
#include "worksheet.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace korvane {

class ExplainCells {
public:
    explicit ExplainCells(const Worksheet &ws);

    // While no catalogue cell was written but by the recalculation, the rules skip the rows that
    // hold +0, as they do on the plain cells (takeoff.cpp), and so does the formula.
    bool onlyRulesWrote() const { return m_onlyRulesWrote; }

    Formula operator()(Col c, int row) const noexcept;
    void set(Col c, int row, const Formula &f) noexcept;
    // Rows firstRow to lastRow as plain numbers, which no formula explains.
    double *writableColumn(Col c, int firstRow, int lastRow) noexcept;

    double value(CellRef r) const { return m_values[r.index()]; }
    // The formula of the last write to the cell; none for a cell no rule wrote.
    const std::optional<Formula> &formula(CellRef r) const { return m_formulas[r.index()]; }

private:
    std::vector<double> m_values;
    std::vector<std::optional<Formula>> m_formulas;
    bool m_onlyRulesWrote;
};

// The dimension rules and stage k's quantity rules, run on explaining cells.
void runDimensionRules(ExplainCells &cells);
void runStageRules(ExplainCells &cells, std::size_t stageIndex);

}  // namespace korvane
