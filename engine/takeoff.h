#pragma once
// The take-off: the eight stages in one table (their columns, quantity rules and rows), the
// unit prices, the cost columns and the totals rows. Every other list of stages is derived
// from kStages.

#include "cellref.h"
#include "worksheet.h"

#include <array>
#include <string_view>

namespace korvane {

// The rows of the amounts: material subtotal, labour on it and stage total.
inline constexpr int kSubtotalRow = 213;
inline constexpr int kLabourRow = 215;
inline constexpr int kTotalRow = 217;
inline constexpr double kLabourShare = 0.4;

struct RowRange {
    int first, last;  // inclusive
};

// Catalogue rows (39 to 212), written as the sheet's notes list them: "39 42-43 89-90".
class RowSet {
public:
    constexpr RowSet() = default;
    constexpr RowSet(const char *list)
    {
        int first = 0, number = 0;
        bool inRange = false, inNumber = false;
        for (const char *p = list;; ++p) {
            if (*p >= '0' && *p <= '9') {
                number = number * 10 + (*p - '0');
                inNumber = true;
                continue;
            }
            if (inNumber) {
                if (inRange)
                    add(first, number);
                else if (*p == '-')
                    first = number;
                else
                    add(number, number);
                inRange = *p == '-' && !inRange;
                number = 0;
                inNumber = false;
            } else if (*p != ' ' && *p != '\0') {
                throw "a row list holds row numbers, ranges and blanks only";
            }
            if (*p == '\0')
                break;
        }
        if (inRange)
            throw "a row range needs its last row";
    }

    constexpr bool has(int row) const
    {
        return row >= kFirstItemRow && row <= kLastItemRow && m_rows[std::size_t(row - kFirstItemRow)];
    }
    constexpr std::size_t size() const
    {
        std::size_t n = 0;
        for (bool b : m_rows)
            n += b;
        return n;
    }
    friend constexpr RowSet operator&(const RowSet &a, const RowSet &b) { return a.combine(b, false); }
    friend constexpr RowSet operator|(const RowSet &a, const RowSet &b) { return a.combine(b, true); }
    // The rows of a that b has not.
    friend constexpr RowSet operator-(const RowSet &a, const RowSet &b)
    {
        RowSet s;
        for (std::size_t i = 0; i < a.m_rows.size(); ++i)
            s.m_rows[i] = a.m_rows[i] && !b.m_rows[i];
        return s;
    }
    friend constexpr bool operator==(const RowSet &a, const RowSet &b) = default;

private:
    constexpr void add(int first, int last)
    {
        if (first < kFirstItemRow || last > kLastItemRow || first > last)
            throw "a row list names catalogue rows, ranges in rising order";
        for (int r = first; r <= last; ++r)
            m_rows[std::size_t(r - kFirstItemRow)] = true;
    }
    constexpr RowSet combine(const RowSet &other, bool either) const
    {
        RowSet s;
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            s.m_rows[i] = either ? (m_rows[i] || other.m_rows[i]) : (m_rows[i] && other.m_rows[i]);
        return s;
    }

    std::array<bool, kItemCount> m_rows{};
};

// The quantity rules of each stage; each writes its quantity column on the rows of the table's
// "writes" and nothing else but cells that hold the value it writes already.
void takeOffSlab(Worksheet &ws);
void takeOffWindow(Worksheet &ws);
void takeOffWallPlate(Worksheet &ws);
void takeOffFloors(Worksheet &ws);
void takeOffPlastering(Worksheet &ws);
void takeOffRoofing(Worksheet &ws);
void takeOffPlumbing(Worksheet &ws);
void takeOffElectricals(Worksheet &ws);

struct Stage {
    std::string_view name;         // as the chart labels its bar
    std::string_view heading;      // as the stage costs text heads its group
    Col quantity;                  // quantity column of the catalogue rows
    Col cost;                      // cost column: quantity x unit price
    void (*takeOff)(Worksheet &);  // its quantity rules
    RowSet priced;                 // rows whose cost the stage writes
    RowSet writes;                 // rows of the quantity column that its rules write
    RowSet ticksOnly;              // rows of writes whose quantity follows the room ticks alone
};

// In take-off order: the WINDOW counts feed the wall plate's lintels and the roofing's sills.
// ticksOnly lists the counts of windows, doors, fittings and accessories, which no size changes:
// a keystroke in a size leaves them (and their costs and totals) as the last pass wrote them.
inline constexpr auto kStages = std::to_array<Stage>({
    // name        heading             qty     cost    rules               priced            writes
    //                                                                                       ticksOnly
    {"SLAB",        "SLAB Stage",       Col::D, Col::E, takeOffSlab,        "39-50",          "39-50",
                                                                                             ""},
    {"WINDOW",      "WINDOW Stage",     Col::F, Col::G, takeOffWindow,      "39-212",         "39 42-43 46-47 63 69-70 74-75 77-78 83-84 89-90",
                                                                                             "63 69-70 74-75 77-78 83-84 89-90"},
    {"WALL PLATE",  "WALL PLATE Stage", Col::H, Col::I, takeOffWallPlate,   "39-56 93-94",    "39 42-43 46-47 52-54 56",
                                                                                             ""},
    {"FLOORS",      "FLOORS",           Col::J, Col::K, takeOffFloors,      "42-43",          "42-43",
                                                                                             ""},
    {"PLASTERING",  "PLASTERING",       Col::L, Col::M, takeOffPlastering,  "42-43",          "42-43",
                                                                                             ""},
    {"ROOFING",     "ROOFING",          Col::N, Col::O, takeOffRoofing,     "79-103 207-212", "79-80 82 87 89-92 95 97 99-103 207-212",
                                                                                             "82 87 89-92"},
    {"PLUMBING",    "PLUMBING",         Col::P, Col::Q, takeOffPlumbing,    "105-165",        "105-163 165",
                                                                                             "105-154 156-163 165"},
    {"ELECTRICALS", "ELECTRICALS",      Col::R, Col::S, takeOffElectricals, "168-204",        "168 170-172 174 177-179 181-183 185-189 191-193 195-202",
                                                                                             "174 177-179 181-183 185-189 191-193 195-198 200-202"},
});
// All stages together: T sums the stage quantities of a row, V prices T. The headings and the
// links row (51, 55, 57) are not priced: their V stays 0.
inline constexpr Stage kAllStages = {"ALL STAGES", "ALL STAGE TOTALS", Col::T, Col::V, nullptr, "39-50 52-54 56 58-212", "", ""};

constexpr bool ticksOnlyRowsAreWritten()
{
    for (const Stage &s : kStages)
        if ((s.ticksOnly - s.writes) != RowSet())
            return false;
    return true;
}
static_assert(ticksOnlyRowsAreWritten(), "a stage's ticksOnly rows are rows its rules write");

constexpr bool stageColumnsPaired()
{
    for (const Stage &s : kStages)
        if (int(s.cost) != int(s.quantity) + 1)
            return false;
    for (std::size_t i = 1; i < kStages.size(); ++i)
        if (int(kStages[i].quantity) != int(kStages[i - 1].cost) + 1)
            return false;
    return int(kAllStages.quantity) == int(kStages.back().cost) + 1;
}
static_assert(stageColumnsPaired(), "each stage's cost column follows its quantity column, stage after stage, then T");

// The columns whose rows 213, 215 and 217 carry amounts, in the order the chain writes them:
// the stages' cost columns, then V.
inline constexpr auto kAmountColumns = [] {
    std::array<Col, kStages.size() + 1> columns{};
    for (std::size_t i = 0; i < kStages.size(); ++i)
        columns[i] = kStages[i].cost;
    columns.back() = kAllStages.cost;
    return columns;
}();

// Every stage in table order, its quantity rules and then its pricing (priceStage); then columns
// T and V of every catalogue row. One pass, so that it can tell for the whole of it whether the
// rows that follow the ticks alone still hold what these ticks give (tickRowsWorkedOutFor), and
// leave them.
void takeOffPriceAndTotal(Worksheet &ws);
// The unit prices of column U, rows 39 to 212 in order. When inPlace says the caller wrote these
// very prices last time, and no catalogue cell was written but by the recalculation since, the
// column already holds them and is left as it is.
void writeUnitPrices(Worksheet &ws, const std::array<double, kItemCount> &prices, bool inPlace);
// Cost = quantity x unit price over the rows the stage prices. While no catalogue cell was
// written but by the recalculation, only the rows the stage also writes: the others hold 0; and
// of its ticksOnly rows only while they were worked out for other ticks.
void priceStage(Worksheet &ws, std::size_t stageIndex);
// The sums of the amount columns (kAmountColumns) over the catalogue rows, each in row order;
// while no catalogue cell was written but by the recalculation, over the rows that can differ
// from 0.
std::array<double, kAmountColumns.size()> sumAmountColumns(const Worksheet &ws);

}  // namespace korvane
