#include "roomform.h"

#include "catalogue.h"
#include "numtext.h"

#include <cmath>

namespace korvane {

namespace {

// A keystroke changes one of the row's two texts; the other is compared rather than copied again,
// and compared here rather than by memcmp: both a copy into a std::string and memcmp are calls
// into the libraries, which the WebAssembly build's make slowly even for three characters.
void keepText(std::string &kept, std::string_view typed)
{
    if (kept.size() == typed.size()) {
        std::size_t i = 0;
        while (i < typed.size() && kept[i] == typed[i])
            ++i;
        if (i == typed.size())
            return;
    }
    kept.assign(typed);
}

}  // namespace

void RoomForm::edit(Estimate &estimate, std::size_t k, bool ticked, std::string_view length, std::string_view width)
{
    RoomRow &row = m_rows[k];
    row.ticked = ticked;
    keepText(row.lengthText, length);
    keepText(row.widthText, width);
    commitRoom(estimate, worksheetRow(k), row);
}

void RoomForm::showLength(std::size_t k, double length)
{
    m_rows[k].length = length;
    m_rows[k].lengthText = plainDecimalText(length);
}

void RoomForm::showWidth(std::size_t k, double width)
{
    m_rows[k].width = width;
    m_rows[k].widthText = plainDecimalText(width);
}

void RoomForm::showTicked(std::size_t k, bool ticked) { m_rows[k].ticked = ticked; }

void RoomForm::clear()
{
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        showLength(k, 0);
        showWidth(k, 0);
        showTicked(k, false);
    }
}

SaveTextResult RoomForm::saveText() const
{
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        const RoomRow &row = m_rows[k];
        // "Infinity" would read back as no number at all, so such a save could not be loaded.
        if (std::isinf(row.length) || std::isinf(row.width))
            return {{}, "Not saved: a number of " + std::string(kRooms[k].name) + " is too large."};
    }
    return buildSaveText(m_rows);
}

void RoomForm::recalculate(Estimate &estimate) const
{
    // Each pass of the chain works every cell out from the room cells alone, so one pass after
    // all eighteen rows are written ends where eighteen commits in a row would.
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        RoomRow committed = m_rows[k];
        writeRoom(estimate, worksheetRow(k), committed);
    }
    estimate.prepare();
}

void RoomForm::apply(const LoadResult &loaded)
{
    if (!loaded)
        return;
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        const LoadedRow &from = loaded.rows[k];
        if (from.length)
            showLength(k, *from.length);
        if (from.width)
            showWidth(k, *from.width);
        if (from.ticked)
            showTicked(k, *from.ticked);
    }
}

}  // namespace korvane
