#pragma once
// The grid of 25 x 255 cells. A cell holds a 64-bit number or a text; every cell starts as 0.
//
// Numbers live in one dense array, column by column, which is all the recalculation touches;
// texts live apart, since only labels, names and units are texts.

#include "cellref.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// What one cell holds, read at one moment; the text points into the worksheet.
class Cell {
public:
    Cell(bool isText, double number, std::string_view text) : m_isText(isText), m_number(number), m_text(text) {}
    bool isText() const { return m_isText; }
    double number() const { return m_isText ? 0.0 : m_number; }
    std::string_view text() const { return m_text; }

private:
    bool m_isText;
    double m_number;
    std::string_view m_text;
};

class Worksheet {
public:
    Worksheet();
    Worksheet(const Worksheet &other);
    Worksheet &operator=(const Worksheet &other);
    ~Worksheet();

    // Numeric read of a cell; a text cell reads as 0.
    double operator()(Col c, int row) const { return m_numbers[CellRef{c, row}.index()]; }

    // Writes of the recalculation and the room rows, whose cells never hold labels. Texts stand
    // almost only in label cells, so only once a text was put elsewhere does a write need to look.
    void set(Col c, int row, double v)
    {
        const std::size_t i = CellRef{c, row}.index();
        if (m_textsOutsideLabels && m_isText[i])
            forgetText(CellRef{c, row});
        noteRoomFlag(c, row, v);
        noteCatalogueWrite(row, row);
        m_numbers[i] = v;
    }
    // A column's numbers from firstRow down, for the recalculation's loops over catalogue rows.
    const double *column(Col c, int firstRow) const { return &m_numbers[CellRef{c, firstRow}.index()]; }
    // The same, to write rows firstRow to lastRow as numbers.
    double *writableColumn(Col c, int firstRow, int lastRow)
    {
        if (m_textsOutsideLabels)
            forgetTexts(c, firstRow, lastRow);
        noteCatalogueWrite(firstRow, lastRow);
        return &m_numbers[CellRef{c, firstRow}.index()];
    }
    // Every cell's number, at CellRef::index(), for PlainCells.
    double *numbers() { return m_numbers.get(); }
    // True while no cell but a label cell (column B of rows 4 to 212, C of 39 to 218) holds a text.
    bool textsOnlyInLabels() const { return !m_textsOutsideLabels; }

    // Any cell, by address or by name ("D39").
    Cell at(CellRef r) const;
    Cell at(Col c, int row) const { return at(CellRef{c, row}); }
    void setNumber(CellRef r, double v);
    void setText(CellRef r, std::string_view text);
    std::optional<Cell> find(std::string_view name) const;
    bool setNumber(std::string_view name, double v);
    bool setText(std::string_view name, std::string_view text);

    // True once a catalogue row (39 to 212) was written other than by the recalculation; until
    // then every catalogue cell that no rule writes still holds its first 0.
    bool catalogueWrittenFromOutside() const { return m_catalogueWrittenFromOutside; }

    // The room ticks (as roomFlagBits) for which the catalogue rows that follow the ticks alone
    // (Stage::ticksOnly) hold what the take-off gives them, in every column it writes: set by the
    // take-off at the end of a pass, and cleared by every write to a catalogue row through set,
    // setNumber, setText or writableColumn (init's labels apart, which no rule reads), so a pass
    // with the same ticks may leave those rows as they are. Part of the sheet's contents: a copy
    // brings the copied sheet's.
    std::optional<std::uint32_t> tickRowsWorkedOutFor() const { return m_tickRowsFor; }
    void noteTickRowsWorkedOut(std::optional<std::uint32_t> ticks) { m_tickRowsFor = ticks; }

    // Writes the dimension labels, room names, item names and units; nothing else.
    void init();

    // The room rows' flags (C18 to C35) as bits, bit 0 for row 18, while each holds +0 or 1 as a
    // tick writes them; nothing while some flag holds another value. Kept as the flags are
    // written, so the take-off can look up what follows the ticks alone.
    std::optional<std::uint32_t> roomFlagBits() const
    {
        return m_roomFlagsOther ? std::nullopt : std::optional<std::uint32_t>(m_roomFlagsOne);
    }

private:
    // Cells that init writes texts into; writing any of them means init must write them again.
    static bool holdsLabel(CellRef r)
    {
        return (r.col == Col::B && r.row >= 4 && r.row <= kLastItemRow)
               || (r.col == Col::C && r.row >= kFirstItemRow && r.row <= 218);
    }
    void writeText(CellRef r, std::string_view text);
    void noteOutsideWrite(CellRef r)
    {
        if (r.row >= kFirstItemRow && r.row <= kLastItemRow)
            m_catalogueWrittenFromOutside = true;
        noteCatalogueWrite(r.row, r.row);
    }
    void noteCatalogueWrite(int firstRow, int lastRow)
    {
        if (firstRow <= kLastItemRow && lastRow >= kFirstItemRow)
            m_tickRowsFor.reset();
    }
    void writeNumber(CellRef r, double v);
    void noteRoomFlag(Col c, int row, double v)
    {
        if (c != Col::C || row < kFirstRoomRow || row > kLastRoomRow)
            return;
        const std::uint32_t bit = std::uint32_t(1) << (row - kFirstRoomRow);
        // The bits, so that -0 (which a tick never writes) is no 0 here: the tables hold +0.
        // (memcpy rather than std::bit_cast, which the WebAssembly build's library lacks.)
        std::uint64_t u;
        std::memcpy(&u, &v, sizeof u);
        constexpr std::uint64_t one = 0x3FF0000000000000;
        m_roomFlagsOne = u == one ? m_roomFlagsOne | bit : m_roomFlagsOne & ~bit;
        m_roomFlagsOther = u == 0 || u == one ? m_roomFlagsOther & ~bit : m_roomFlagsOther | bit;
    }
    void forgetText(CellRef r);
    void forgetTexts(Col c, int firstRow, int lastRow);

    std::unique_ptr<double[]> m_numbers;
    std::unique_ptr<bool[]> m_isText;
    std::unique_ptr<std::string[]> m_texts;
    // True while every label cell holds the text init wrote, so init need not write them again.
    bool m_labelsCurrent = false;
    bool m_textsOutsideLabels = false;
    bool m_catalogueWrittenFromOutside = false;
    // Bit k: room row 18 + k holds 1 / holds neither +0 nor 1.
    std::uint32_t m_roomFlagsOne = 0;
    std::uint32_t m_roomFlagsOther = 0;
    std::optional<std::uint32_t> m_tickRowsFor;
};

// A worksheet's numbers read and written as plain cells, for the recalculation where no cell it
// writes can hold a text: anywhere but in label cells while textsOnlyInLabels(), and in the
// catalogue rows while catalogueWrittenFromOutside() is false. A write then needs no look at
// what the cell held.
class PlainCells {
public:
    explicit PlainCells(Worksheet &ws) : m_cells(ws.numbers()), m_roomFlagBits(ws.roomFlagBits()) {}
    // The worksheet's roomFlagBits(): no rule writes a room row.
    std::optional<std::uint32_t> roomFlagBits() const { return m_roomFlagBits; }
    double operator()(Col c, int row) const { return m_cells[CellRef{c, row}.index()]; }
    void set(Col c, int row, double v) { m_cells[CellRef{c, row}.index()] = v; }
    const double *column(Col c, int firstRow) const { return &m_cells[CellRef{c, firstRow}.index()]; }
    double *writableColumn(Col c, int firstRow, int /*lastRow*/) { return &m_cells[CellRef{c, firstRow}.index()]; }

private:
    double *m_cells;
    std::optional<std::uint32_t> m_roomFlagBits;
};

// Calls f with the worksheet's plain cells (Plain, a PlainCells) when plain is true, else with
// the worksheet itself; f is generic, so the rules are written once for both.
template <class Plain = PlainCells, class F>
void withCells(Worksheet &ws, bool plain, F f)
{
    if (plain) {
        Plain cells(ws);
        f(cells);
    } else {
        f(ws);
    }
}

}  // namespace korvane
