#include "worksheet.h"

#include "catalogue.h"

#include <algorithm>

namespace korvane {

Worksheet::Worksheet() : m_cells(new Cell[kCellCount]) {}

Worksheet::Worksheet(const Worksheet &other) : m_cells(new Cell[kCellCount])
{
    std::copy_n(other.m_cells.get(), kCellCount, m_cells.get());
}

Worksheet &Worksheet::operator=(const Worksheet &other)
{
    if (this != &other)
        std::copy_n(other.m_cells.get(), kCellCount, m_cells.get());
    return *this;
}

const Cell *Worksheet::find(std::string_view name) const
{
    const auto ref = parseCellName(name);
    return ref ? &at(*ref) : nullptr;
}

Cell *Worksheet::find(std::string_view name)
{
    const auto ref = parseCellName(name);
    return ref ? &at(*ref) : nullptr;
}

void Worksheet::init()
{
    for (const auto &d : kDimensionLabels)
        at(Col::B, d.row).setText(d.label);
    for (const auto &r : kRooms)
        at(Col::B, r.row).setText(r.name);
    for (const auto &item : kCatalogue) {
        if (item.name.data() != nullptr)
            at(Col::B, item.row).setText(item.name);
        at(Col::C, item.row).setText(item.unit);
    }
    for (int row = 213; row <= 218; ++row)
        at(Col::C, row).setText("");
}

}  // namespace korvane
