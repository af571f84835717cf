/*
 * Seeds each cell's value from the worksheet with no formula, then replaces value and formula
 * together on every set, so a later read yields a term carrying the figure just computed.
 */
#include "explaincells.h"

namespace korvane {

ExplainCells::ExplainCells(const Worksheet &ws) : m_values(kStorageSize, 0.0), m_formulas(kStorageSize),
      m_onlyRulesWrote(!ws.catalogueWrittenFromOutside())
{
    for (int c = 0; c < kColumns; ++c)
        for (int row = 1; row <= kRows; ++row)
            m_values[CellRef{Col(c), row}.index()] = ws(Col(c), row);
}

Formula ExplainCells::operator()(Col c, int row) const noexcept
{
    return Formula::term({c, row}, m_values[CellRef{c, row}.index()]);
}

void ExplainCells::set(Col c, int row, const Formula &f) noexcept
{
    const std::size_t i = CellRef{c, row}.index();
    m_values[i] = f.value();
    m_formulas[i] = f;
}

double *ExplainCells::writableColumn(Col c, int firstRow, int lastRow) noexcept
{
    // Formulas kept from earlier writes go, since numbers stored through the returned pointer
    // would no longer match them.
    for (int row = firstRow; row <= lastRow; ++row)
        m_formulas[CellRef{c, row}.index()].reset();
    return &m_values[CellRef{c, firstRow}.index()];
}

}  // namespace korvane
