#pragma once
// The eighteen room rows of one home screen (or of one command-line run): what each row's box
// and inputs hold, what it stored at its last commit, and the rows as a save text.

#include "room.h"
#include "savetext.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace korvane {

class RoomForm {
public:
    using Rows = RoomRows;

    const Rows &rows() const { return m_rows; }
    // Row k of the form, k = 0 for worksheet row 18.
    const RoomRow &row(std::size_t k) const { return m_rows[k]; }
    static bool isRow(long long k) { return k >= 0 && k < (long long)kRoomCount; }
    static int worksheetRow(std::size_t k) { return kFirstRoomRow + int(k); }

    // The user's own edit of row k: the box and both texts as they now stand, then the commit
    // (cells D, E and C of its worksheet row, and the whole chain).
    void edit(Estimate &estimate, std::size_t k, bool ticked, std::string_view length, std::string_view width);

    // Values given from code (a clear, a load): the row stores the number and its input shows
    // it; no cell is written and nothing is recalculated until the row is next edited.
    void showLength(std::size_t k, double length);
    void showWidth(std::size_t k, double width);
    void showTicked(std::size_t k, bool ticked);

    // Every row 0 by 0 with its box clear.
    void clear();

    // The rows' stored values and boxes as a save text, or why they cannot be saved.
    SaveTextResult saveText() const;

    // A read save file: each row takes what the file reaches of it, in order; the rest keep
    // what they showed. A refused file changes no row.
    void apply(const LoadResult &loaded);
    // The worksheet as if every row had been committed as it now stands, with the chain run
    // once: after a load, the totals are those of the loaded house. The rows keep what they
    // hold, so an unticked row keeps its loaded sizes for the next save.
    void recalculate(Estimate &estimate) const;

    // Every row exactly as given, texts included, as kept work or an undo brings them back; no
    // cell is written until recalculate or the next edit.
    void restore(const Rows &rows) { m_rows = rows; }

private:
    Rows m_rows{};
};

}  // namespace korvane
