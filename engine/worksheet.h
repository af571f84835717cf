#pragma once
// The grid of 25 x 255 cells. A cell holds a 64-bit number or a text; every cell starts as 0.

#include "cellref.h"

#include <memory>
#include <string>
#include <string_view>

namespace korvane {

class Cell {
public:
    bool isText() const { return m_isText; }
    double number() const { return m_isText ? 0.0 : m_number; }
    std::string_view text() const { return m_text; }

    void setNumber(double v)
    {
        m_isText = false;
        m_number = v;
    }
    // Reuses the cell's buffer, so rewriting a label it already held allocates nothing.
    void setText(std::string_view t)
    {
        m_isText = true;
        m_text.assign(t.data(), t.size());
    }

private:
    double m_number = 0.0;
    bool m_isText = false;
    std::string m_text;
};

class Worksheet {
public:
    Worksheet();
    Worksheet(const Worksheet &other);
    Worksheet &operator=(const Worksheet &other);

    const Cell &at(CellRef r) const { return m_cells[r.index()]; }
    Cell &at(CellRef r) { return m_cells[r.index()]; }
    const Cell &at(Col c, int row) const { return at(CellRef{c, row}); }
    Cell &at(Col c, int row) { return at(CellRef{c, row}); }

    // Numeric reads of cells that the computation owns; a text cell reads as 0.
    double operator()(Col c, int row) const { return at(c, row).number(); }
    void set(Col c, int row, double v) { at(c, row).setNumber(v); }

    // Access by name ("D39"); an unknown name gives nullptr.
    const Cell *find(std::string_view name) const;
    Cell *find(std::string_view name);

    // Writes the dimension labels, room names, item names and units; nothing else.
    void init();

private:
    std::unique_ptr<Cell[]> m_cells;
};

}  // namespace korvane
