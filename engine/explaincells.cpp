#include "explaincells.h"

namespace korvane {

ExplainCells::ExplainCells(const Worksheet &ws) : m_values(kStorageSize, 0.0), m_formulas(kStorageSize)
{
    for (int c = 0; c < kColumns; ++c)
        for (int row = 1; row <= kRows; ++row)
            m_values[CellRef{Col(c), row}.index()] = ws(Col(c), row);
}

double *ExplainCells::writableColumn(Col c, int firstRow, int lastRow)
{
    for (int row = firstRow; row <= lastRow; ++row)
        m_formulas[CellRef{c, row}.index()].reset();
    return &m_values[CellRef{c, firstRow}.index()];
}

}  // namespace korvane
