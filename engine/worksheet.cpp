/*
 * Stores the grid's cells and keeps the flags that let init and the recalculation skip work. Three
 * arrays share one index, and the text mark decides whether a cell's number or its string counts.
 * The public setNumber and setText first note a write from outside, then go through writeNumber
 * and writeText, which keep the room and label flags in step with the cells. init calls those two
 * private writers directly, so its labels neither count as outside writes nor clear the tick rows.
 */
#include "worksheet.h"

#include "catalogue.h"

#include <algorithm>

namespace korvane {

namespace {

constexpr int kUnnamedItemRows[] = {173, 205, 206};

// Checks the list from both sides at compile time: each listed row must lack a name, and the
// catalogue must hold exactly as many nameless items as are listed, here 3. A fourth nameless item
// would pass the loop over the rows but fail the count.
constexpr bool unnamedRowsMatchCatalogue()
{
    int unnamed = 0;
    for (const auto &item : kCatalogue)
        if (item.name.data() == nullptr)
            ++unnamed;
    for (int row : kUnnamedItemRows)
        if (catalogueItem(row).name.data() != nullptr)
            return false;
    return unnamed == int(std::size(kUnnamedItemRows));
}
static_assert(unnamedRowsMatchCatalogue());

}  // namespace

Worksheet::Worksheet()
    : m_numbers(new double[kStorageSize]()), m_isText(new bool[kStorageSize]()), m_texts(new std::string[kStorageSize])
{
}

// Delegates first because operator= copies into arrays that must already exist.
Worksheet::Worksheet(const Worksheet &other) : Worksheet() { *this = other; }

Worksheet &Worksheet::operator=(const Worksheet &other)
{
    if (this != &other) {
        std::copy_n(other.m_numbers.get(), kStorageSize, m_numbers.get());
        std::copy_n(other.m_isText.get(), kStorageSize, m_isText.get());
        std::copy_n(other.m_texts.get(), kStorageSize, m_texts.get());
        // The flags summarise the arrays, so they must travel with them; a stale m_labelsCurrent,
        // for one, would make init skip labels that the copied cells lack.
        m_labelsCurrent = other.m_labelsCurrent;
        m_textsOutsideLabels = other.m_textsOutsideLabels;
        m_catalogueWrittenFromOutside = other.m_catalogueWrittenFromOutside;
        m_roomFlagsOne = other.m_roomFlagsOne;
        m_roomFlagsOther = other.m_roomFlagsOther;
        m_tickRowsFor = other.m_tickRowsFor;
    }
    return *this;
}

Worksheet::~Worksheet() = default;

void Worksheet::forgetTexts(Col c, int firstRow, int lastRow)
{
    for (int row = firstRow; row <= lastRow; ++row)
        if (m_isText[CellRef{c, row}.index()])
            forgetText(CellRef{c, row});
}

Cell Worksheet::at(CellRef r) const
{
    const std::size_t i = r.index();
    return Cell(m_isText[i], m_numbers[i], m_isText[i] ? std::string_view(m_texts[i]) : std::string_view());
}

// Drops only the mark. The old string stays in m_texts, hidden by at(), and its buffer serves the
// next text.
void Worksheet::forgetText(CellRef r)
{
    m_isText[r.index()] = false;
    if (holdsLabel(r))
        m_labelsCurrent = false;
}

void Worksheet::writeNumber(CellRef r, double v)
{
    const std::size_t i = r.index();
    if (m_isText[i])
        forgetText(r);
    noteRoomFlag(r.col, r.row, v);
    m_numbers[i] = v;
}

void Worksheet::writeText(CellRef r, std::string_view text)
{
    const std::size_t i = r.index();
    m_isText[i] = true;
    // A text cell reads as 0, so a text in a room flag cell counts as an unticked room.
    noteRoomFlag(r.col, r.row, 0.0);
    m_numbers[i] = 0.0;
    // assign() reuses the buffer, so writing a label the cell held before allocates nothing.
    m_texts[i].assign(text.data(), text.size());
    if (holdsLabel(r))
        m_labelsCurrent = false;
    else
        m_textsOutsideLabels = true;
}

void Worksheet::setNumber(CellRef r, double v)
{
    noteOutsideWrite(r);
    writeNumber(r, v);
}

void Worksheet::setText(CellRef r, std::string_view text)
{
    noteOutsideWrite(r);
    writeText(r, text);
}

std::optional<Cell> Worksheet::find(std::string_view name) const
{
    const auto ref = parseCellName(name);
    if (!ref)
        return std::nullopt;
    return at(*ref);
}

bool Worksheet::setNumber(std::string_view name, double v)
{
    const auto ref = parseCellName(name);
    if (ref)
        setNumber(*ref, v);
    return ref.has_value();
}

bool Worksheet::setText(std::string_view name, std::string_view text)
{
    const auto ref = parseCellName(name);
    if (ref)
        setText(*ref, text);
    return ref.has_value();
}

void Worksheet::init()
{
    // The unnamed rows' labels are the number 0; numbers are cheap to write again every time.
    for (int row : kUnnamedItemRows)
        writeNumber({Col::B, row}, 0.0);
    if (m_labelsCurrent)
        return;
    for (const auto &d : kDimensionLabels)
        writeText({Col::B, d.row}, d.label);
    for (const auto &r : kRooms)
        writeText({Col::B, r.row}, r.name);
    for (const auto &item : kCatalogue) {
        if (item.name.data() != nullptr)
            writeText({Col::B, item.row}, item.name);
        writeText({Col::C, item.row}, item.unit);
    }
    for (int row = 213; row <= 218; ++row)
        writeText({Col::C, row}, "");
    // Must come last, since each writeText to a label cell above clears the flag.
    m_labelsCurrent = true;
}

}  // namespace korvane
