/*
 * Explains how a worksheet figure came about: its formula with names, the same formula with
 * numbers, a sentence in plain words and, for priced items, its cost and labour. An Explainer runs
 * the dimension and stage rules once over cells that record formulas, and composes the formulas of
 * costs and amounts on request. findExplainTarget turns what a person typed into a row or cell,
 * Explainer::row gathers that row's figures, and explanationText or explanationJson writes them
 * out. Values come from the worksheet itself, so an explanation matches the estimate it was built
 * from.
 */
#include "explain.h"

#include "catalogue.h"
#include "export.h"
#include "formula.h"
#include "numtext.h"
#include "takeoff.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace korvane {

namespace {

using enum Col;

// The stage whose quantity column is c, or null. A cost column gives null here as well, so callers
// that accept both kinds of column ask stageOfCostColumn too.
const Stage *stageOfColumn(Col c)
{
    for (const Stage &s : kStages)
        if (s.quantity == c)
            return &s;
    return nullptr;
}

// The stage whose cost column is c.
const Stage *stageOfCostColumn(Col c)
{
    for (const Stage &s : kStages)
        if (s.cost == c)
            return &s;
    return nullptr;
}

// The rows that hold sums of money by stage. Their figures stand in the cost columns, so
// Explainer::row looks there for them and not in the quantity columns.
bool isAmountRow(int row) { return row == kSubtotalRow || row == kLabourRow || row == kTotalRow; }

std::string cellName(CellRef r) { return columnLetter(r.col) + std::to_string(r.row); }

// Room names as the sheet spells them, blanks run together ("MAIN  LOUNGE" reads "MAIN LOUNGE").
std::string roomName(int row)
{
    std::string out;
    // The row must be a room row, since it indexes kRooms directly. A blank is kept only after a
    // character that is not a blank, so leading blanks go as well, while a single one at the end
    // would stay.
    for (char ch : kRooms[std::size_t(row - kFirstRoomRow)].name)
        if (ch != ' ' || (!out.empty() && out.back() != ' '))
            out += ch;
    return out;
}

// A name for an item that tells it apart from the others. A name that several catalogue rows share
// gets its row number added; without it, two different terms of one formula could read the same.
// An item with no name goes by its row alone, such as "row 120".
std::string itemName(int row)
{
    const std::string_view name = catalogueItem(row).name;
    if (name.empty())
        return "row " + std::to_string(row);
    const bool shared = std::count_if(kCatalogue.begin(), kCatalogue.end(), [&](const Item &i) { return i.name == name; }) > 1;
    return shared ? std::string(name) + " row " + std::to_string(row) : std::string(name);
}

// Valid for rows 4 to 15 only: the labels are indexed from row 4, so row 6 reads entry 2. Callers
// check the range first.
std::string_view dimensionLabel(int row) { return kDimensionLabels[std::size_t(row - 4)].label; }

// Lower case byte by byte, for comparing names. The cast matters because std::tolower is undefined
// for a negative char, which a byte of UTF-8 text can be.
std::string lower(std::string_view s)
{
    std::string out(s);
    for (char &ch : out)
        ch = char(std::tolower((unsigned char)ch));
    return out;
}

// Plain words for the rules, by cell: Col::A stands for any stage's column; the first match wins.
// "{item}" is the catalogue item's name.
struct Words {
    // Col::A serves as the wildcard, so an entry cannot be limited to column A itself.
    Col col;
    // Both ends are included; an entry for a single row repeats the number.
    int first, last;
    std::string_view text;
};
// Order carries meaning here: an entry for one column must stand before a wildcard entry that
// covers the same row, and a single row before a range around it. J42 finds the floor screed's
// sand because that entry precedes the wildcard for mortar, and P155 finds its pipe rule before
// the range 105 to 165. A broad entry moved up would hide the narrower ones below it.
constexpr auto kWords = std::to_array<Words>({
    {F, 4, 4, "Length of the 230 mm walls: every room length, the single and double garage lengths three times each, the double garage width twice, the widths of the ensuite, the main bedroom and the main lounge once, and 0.115 m per included room."},
    {F, 5, 5, "Length of the 115 mm walls: the lengths and widths of the fifteen rooms from the ensuite to the dining room, less the lengths of the main bedroom and the main lounge."},
    {A, 4, 5, "The wall length of the WINDOW stage."},
    {F, 7, 7, "The WINDOW stage builds 25 courses of the walls."},
    {A, 7, 7, "This stage builds 7 courses of the walls."},
    {F, 8, 8, "Area of the 230 mm walls for the WINDOW stage: 3.55 m high along their length, less the windows, the doors, the garage doors and the veranda's open sides, halved."},
    {F, 9, 9, "Area of the 115 mm walls for the WINDOW stage: 3.55 m high along their length, less the internal door frames, halved."},
    {A, 8, 9, "Half of the WINDOW stage's wall area."},
    {D, 6, 6, "Floor area: the included rooms' areas, a 0.5 m strip along each of bedrooms 2 to 7, the family lounge and the scullery, a 0.23 m strip along every room length and a 0.115 m strip along every room width."},
    {A, 6, 6, "The floor area of the SLAB stage."},
    {N, 10, 10, "Roof area: the floor area times 1.15 and 1.25."},
    {N, 11, 11, "Top chord of a roof section: the roof area over the sum of the room lengths."},
    {N, 12, 12, "Bottom chord: the top chord times cos 22.5 degrees, to four decimals."},
    {N, 13, 13, "Centre chord: the top chord times sin 22.5 degrees, to four decimals."},
    {N, 14, 15, "Half the chord above it plus that half times cos 45 degrees, to four decimals."},
    {C, 36, 36, "The number of included rooms."},
    {D, 36, 36, "The sum of the room lengths."},
    {E, 36, 36, "The sum of the room widths."},
    {F, 63, 63, "One 500x900 window for an included scullery."},
    {F, 69, 69, "Two 1000x1500 windows for an included main lounge."},
    {F, 70, 70, "One 1500x500 window each for the ensuite and the common bath, two for a single garage and four for a double garage."},
    {F, 74, 74, "One 2000x900 window for an included kitchen."},
    {F, 75, 75, "One 2000x1200 window for each included bedroom from the main bedroom to bedroom 7, the family lounge and the dining room."},
    {F, 77, 77, "One sliding door for an included main lounge."},
    {F, 78, 78, "Four sidelights for an included main lounge."},
    {F, 83, 83, "One 115 mm door frame for each included room from the ensuite to the dining room."},
    {F, 84, 84, "One 230 mm door frame for the kitchen and for each garage."},
    {N, 82, 82, "One garage door for a single garage, two for a double garage."},
    {A, 89, 89, "One fire rated door for each garage."},
    {A, 90, 90, "One stable door for an included kitchen."},
    {D, 39, 39, "Common bricks for the slab: 53 bricks per square metre, two skins of the 230 mm walls and one of the 115 mm walls, rounded up."},
    {F, 39, 39, "Common bricks for the WINDOW stage: 53 bricks per square metre, two skins of the 230 mm walls and one of the 115 mm walls, rounded up."},
    {H, 39, 39, "Common bricks for the wall plate: 53 bricks per square metre, two skins of the 230 mm walls and one of the 115 mm walls, not rounded."},
    {D, 40, 40, "Concrete stones for the slab: 0.6 of the base volume (0.1587 m3 per metre of 230 mm wall, 0.1058 per metre of 115 mm wall and 0.1 m over the floor), plus 30 %, rounded up."},
    {D, 41, 41, "River sand for the slab: 0.3 of the base volume, plus 30 %, rounded up."},
    {J, 42, 42, "Pit sand for the floor screed: 0.04 m over the floor area, times 0.8 and 1.6, rounded up."},
    {L, 42, 42, "Pit sand for the plaster: 0.01 m on both sides of every wall, times 0.8 and 1.6, rounded up."},
    {A, 42, 42, "Pit sand for the mortar: 0.00056925 m3 per brick, times 1.6 and 0.8, rounded up."},
    {D, 43, 43, "Cement for the slab in pockets of 0.033 m3: the bricks' mortar and the concrete, rounded up."},
    {J, 43, 43, "Cement for the floor screed in pockets of 0.033 m3: a fifth of the screed, times 1.6, rounded up."},
    {L, 43, 43, "Cement for the plaster in pockets of 0.033 m3: a fifth of the plaster on both sides of every wall, times 1.6, rounded up."},
    {A, 43, 43, "Cement for the mortar in pockets of 0.033 m3: a fifth of 0.00036225 m3 per brick, times 1.6, rounded up."},
    {D, 44, 44, "Coal rubble: 0.1 m under the floor, plus 20 %, rounded up."},
    {D, 45, 45, "Polythene sheet under the floor, plus 5 %, rounded up."},
    {D, 46, 47, "Brickforce rolls of 22 m in every fourth course along the walls, plus 20 %, rounded up."},
    {A, 46, 47, "Brickforce rolls of 22 m in every fourth course along the walls, rounded up."},
    {D, 48, 49, "Damp-proof course rolls of 20 m along the walls, plus 20 %, rounded up."},
    {D, 50, 50, "Termite poison: 5 litres per 10 square metres of floor."},
    {H, 52, 52, "Concrete stones for the lintels: 0.6 of their volume (230 mm and 115 mm square sections over every window and door), plus 30 %."},
    {H, 53, 53, "River sand for the lintels: 0.3 of their stones, plus 30 %."},
    {H, 54, 54, "Cement for the lintels in pockets of 0.033 m3: a tenth of their stones, times 1.6."},
    {H, 56, 56, "Reinforcing bars of 6000 mm: four along every window and door lintel."},
    {N, 79, 79, "Window sills: 24 per metre of window width."},
    {N, 80, 80, "Window glazing: the windows' areas in square metres."},
    {N, 87, 87, "One internal door for each included room from the ensuite to the dining room."},
    {N, 91, 91, "One 2 lever lock set for each internal door."},
    {N, 92, 92, "One 3 lever lock set each for the main lounge and the kitchen."},
    {N, 95, 95, "Roof tiles: 12 per square metre of roof, plus 5 %, rounded up."},
    {N, 97, 97, "228x38 timber along the 230 mm walls of the slab."},
    {N, 99, 99, "114x38 timber for the trusses: every chord of each roof section, plus 20 %, over 0.8; 0 while no room length is typed."},
    {N, 100, 100, "38x38 battens: 6 m per square metre of roof and 3 m per square metre of floor, plus 10 %, rounded up."},
    {N, 101, 101, "76x38 timber: every roof section's top chord every 0.5 m; 0 while no room length is typed."},
    {N, 102, 102, "One hoop iron per metre of the 230 mm walls."},
    {N, 103, 103, "Ceiling boards of 2440 x 1230 mm (3.0012 square metres) over the floor, plus 10 %, rounded up."},
    {N, 207, 207, "Rhinoset: 15 square metres a pocket over the 230 mm walls and twice over the 115 mm walls, plus 10 %."},
    {N, 208, 208, "PVA paint: both sides of every wall, two coats, 12 square metres a litre, in tins of 5 litres."},
    {N, 209, 209, "Rhinobond for the ceiling: 5 square metres a pocket, plus 10 %."},
    {N, 210, 210, "Coved cornice in lengths of 6 m along the 230 mm walls and both sides of the 115 mm walls."},
    {N, 211, 211, "Cove bond: a pocket per 25 m of cornice and per 120 m of ceiling board edges."},
    {N, 212, 212, "Paper scrim along the edges of every ceiling board."},
    {P, 155, 155, "110 mm pipe: half the sum of the room lengths."},
    {P, 105, 165, "{item}: a fixed number for each included ensuite, common bath, main bedroom and kitchen."},
    {R, 168, 168, "Lighting cable: three times every room's run (its length, half its width and 1.3 m), plus 10 %."},
    {R, 170, 170, "Power cable: twice the power rooms' runs (length, width and 0.3 m) and the kitchen length, plus 10 %."},
    {R, 171, 171, "Earth wire: the main bedroom's power run plus 10 %, the runs of the earthed rooms and the kitchen length."},
    {R, 172, 172, "Cooker cable: the kitchen width and 3.1 m, twice, plus 10 %."},
    {R, 199, 199, "Conduit: the lighting runs but the veranda's, the power runs, the cooker run and the veranda length."},
    {R, 201, 202, "{item}: two for each 3x3 and 6x3 flush box, ten for the distribution board and three for each round box."},
    {R, 174, 198, "{item}: a fixed number for each included room, by room."},
    {A, 58, 88, "{item}: a fixed number for each included room that has it."},
});

// Finds the sentence for a cell in three steps: cost columns by their row, then the table, then a
// general phrase built from the figure's name. Some text comes back for every cell, so a rule
// without an entry in kWords still gets a line, though a vaguer one.
std::string wordsFor(CellRef r)
{
    // Cost cells are settled before the table is searched, because its wildcard entries look at
    // the row alone: the cost in row 42 would otherwise be described as the rule for the mortar's
    // sand.
    const Stage *s = stageOfCostColumn(r.col);
    if (s && ((r.row >= kFirstItemRow && r.row <= kLastItemRow) || isAmountRow(r.row))) {
        const std::string stage(s->name);
        if (r.row == kSubtotalRow)
            return "The " + stage + " stage's materials: the cost of each of its items, in row order.";
        if (r.row == kLabourRow)
            return "Labour on the " + stage + " stage: its materials times the labour rate.";
        if (r.row == kTotalRow)
            return "The " + stage + " stage's total: its materials and its labour.";
        return itemName(r.row) + " for the " + stage + " stage: its quantity times its unit price.";
    }
    for (const Words &w : kWords) {
        if ((w.col != r.col && w.col != A) || r.row < w.first || r.row > w.last)
            continue;
        std::string text(w.text);
        // The 6 is the length of "{item}". Only the first one in a text is replaced, so an entry
        // should hold it no more than once.
        if (const auto at = text.find("{item}"); at != std::string::npos)
            text.replace(at, 6, itemName(r.row));
        return text;
    }
    // Reached by a quantity cell that no entry covers. Cells above the item rows, such as an
    // undescribed dimension, go on to the last line.
    if (const Stage *q = stageOfColumn(r.col); q && r.row >= kFirstItemRow)
        return itemName(r.row) + " for the " + std::string(q->name) + " stage, by its rule.";
    return figureName(r) + ", by its rule.";
}

// Puts a negative number in brackets so that it does not run into the operator before it: 5 minus
// -3 reads "5 - (-3)". The test is on the sign bit, so negative zero is bracketed too, while NaN
// is left out whatever its sign bit says.
std::string valueText(double v)
{
    const std::string s = roundTripText(v);
    return std::signbit(v) && !std::isnan(v) ? "(" + s + ")" : s;
}

// A number for JSON; not-a-number and the infinities, which JSON has not, as their names.
std::string jsonNumber(double v) { return std::isfinite(v) ? roundTripText(v) : jsonString(roundTripText(v)); }

}  // namespace

// Names a cell for a person by trying the room rows, row 36, the stages' quantity and cost columns
// and the unit prices in turn. A cell that fits none of these gets its address, such as "B7", so
// every term of a formula has some name to show.
std::string figureName(CellRef r)
{
    if (r.row >= kFirstRoomRow && r.row <= kLastRoomRow && r.col >= C && r.col <= E)
        return roomName(r.row) + (r.col == C ? " included" : r.col == D ? " length" : " width");
    if (r.row == 36 && r.col >= C && r.col <= E)
        return r.col == C ? "ROOMS INCLUDED" : r.col == D ? "SUM OF ROOM LENGTHS" : "SUM OF ROOM WIDTHS";
    const Stage *stage = stageOfColumn(r.col);
    // Column and row are both needed: a quantity column holds dimensions in rows 4 to 15 and items
    // further down, and other rows in it fall through to the tests below.
    if (stage && r.row >= 4 && r.row <= 15)
        return std::string(dimensionLabel(r.row)) + " (" + std::string(stage->name) + ")";
    if (stage && r.row >= kFirstItemRow && r.row <= kLastItemRow)
        return itemName(r.row) + " (" + std::string(stage->name) + ")";
    if (const Stage *costOf = stageOfCostColumn(r.col)) {
        const std::string name(costOf->name);
        if (r.row >= kFirstItemRow && r.row <= kLastItemRow)
            return itemName(r.row) + " cost (" + name + ")";
        if (r.row == kSubtotalRow)
            return name + " materials";
        if (r.row == kLabourRow)
            return name + " labour";
        if (r.row == kTotalRow)
            return name + " total";
    }
    if (r.col == U && r.row >= kFirstItemRow && r.row <= kLastItemRow)
        return itemName(r.row) + " unit price";
    return cellName(r);
}

// Records the formulas by running the rules over ExplainCells instead of a plain worksheet.
// Dimensions go first and the stages after them, the same order as in Estimate::prepare. The
// labour share is taken from the price book here, so an Explainer made before a change of book
// goes on using the earlier share.
Explainer::Explainer(const Estimate &estimate) : m_ws(estimate.sheet()), m_labourShare(estimate.priceBook().labour)
{
    m_cells = std::make_unique<ExplainCells>(m_ws);
    runDimensionRules(*m_cells);
    for (std::size_t k = 0; k < kStages.size(); ++k)
        runStageRules(*m_cells, k);
}

// Gives the formula of one cell: the recorded one if a rule wrote the cell, otherwise one composed
// for a cost, subtotal, labour or total in a cost column. An empty result means that the cell is
// not derived by either way; figure then gives nothing, and a term pointing at such a cell is not
// marked as derived.
std::optional<Formula> Explainer::formula(CellRef cell) const
{
    if (const auto &f = m_cells->formula(cell))
        return f;
    const Stage *stage = stageOfCostColumn(cell.col);
    if (!stage)
        return std::nullopt;
    // A term keeps its cell along with the value, so that the same formula can later be written
    // once with names and once with numbers.
    const auto term = [&](CellRef r) { return Formula::term(r, m_ws(r.col, r.row)); };
    // Only rows that the stage prices have a cost formula, quantity times unit price; for other
    // item rows in the column the result stays empty.
    if (cell.row >= kFirstItemRow && cell.row <= kLastItemRow && stage->priced.has(cell.row))
        return term({stage->quantity, cell.row}) * term({Col::U, cell.row});
    if (cell.row == kSubtotalRow) {
        // From +0, in row order, as the subtotal adds them; a cost of 0 adds nothing to a sum
        // that starts at +0, so the sum is written with the items that cost something.
        Formula sum = 0.0;
        for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
            if (stage->priced.has(row) && m_ws(cell.col, row) != 0)
                sum = sum + term({cell.col, row});
        return sum;
    }
    // The share is no worksheet cell, so it enters as a bare number and does not appear in the
    // list of terms.
    if (cell.row == kLabourRow)
        return term({cell.col, kSubtotalRow}) * m_labourShare;
    if (cell.row == kTotalRow)
        return term({cell.col, kSubtotalRow}) + term({cell.col, kLabourRow});
    return std::nullopt;
}

// Builds the full explanation of one cell, or nothing if the cell has no formula. Value, unit
// price and cost are read from the worksheet rather than worked out again from the formula.
std::optional<ExplainedFigure> Explainer::figure(CellRef cell) const
{
    const std::optional<Formula> f = formula(cell);
    if (!f)
        return std::nullopt;
    ExplainedFigure out;
    out.cell = cell;
    // Row 36 sits in the stage columns but belongs to no stage.
    const Stage *stage = cell.row == 36 ? nullptr : stageOfColumn(cell.col);
    // Cost columns count only from the first item row on, so that a cell higher up, such as E36
    // with the sum of the room widths, is not put under a stage.
    const Stage *costOf = cell.row >= kFirstItemRow ? stageOfCostColumn(cell.col) : nullptr;
    // A cell that belongs to no stage goes by its address instead, so the sum of the room lengths
    // is headed "D36".
    out.stage = stage ? std::string(stage->name) : costOf ? std::string(costOf->name) : cellName(cell);
    out.value = m_ws(cell.col, cell.row);
    // Writing the expression also fills out.terms: the callback adds each cell the first time it
    // meets it, so a cell used three times in the formula is listed once. Whether a term is
    // derived is found by asking for its own formula, one level deep; its terms are not followed
    // further.
    out.expression = formulaText(*f, [&](const Formula::Node &term) {
        if (std::none_of(out.terms.begin(), out.terms.end(), [&](const ExplainedTerm &t) { return t.cell.index() == term.cell.index(); }))
            out.terms.push_back({figureName(term.cell), term.value, term.cell, formula(term.cell).has_value()});
        std::string bracketed(1, '[');
        bracketed += figureName(term.cell);
        bracketed += ']';
        return bracketed;
    });
    out.withNumbers = formulaText(*f, [](const Formula::Node &term) { return valueText(term.value); });
    out.words = wordsFor(cell);
    // Costs are added to quantity cells of priced rows only. For example, 120 units at 2.5 cost
    // 300, and a labour share of 0.4 makes the labour 120.
    if (stage && cell.row >= kFirstItemRow && cell.row <= kLastItemRow && stage->priced.has(cell.row)) {
        out.priced = true;
        out.unitPrice = m_ws(U, cell.row);
        out.cost = m_ws(stage->cost, cell.row);
        out.labourShare = m_labourShare;
        out.labour = out.cost * m_labourShare;
    }
    return out;
}

// Collects the figures of one row across the stages. The row has to be one that findExplainTarget
// accepts or one of the amount rows, because any other number reaches catalogueItem as if it were
// an item.
Explanation Explainer::row(int row) const
{
    Explanation e{row, {}, {}, {}, {}};
    std::vector<Col> columns;
    if (row == 36) {
        e.item = "ROOM SUMS";
        columns = {C, D, E};
    } else if (isAmountRow(row)) {
        e.item = row == kSubtotalRow ? "MATERIALS" : row == kLabourRow ? "LABOUR" : "STAGE TOTALS";
        for (const Stage &s : kStages)
            columns.push_back(s.cost);
    } else {
        for (const Stage &s : kStages)
            columns.push_back(s.quantity);
        if (row >= 4 && row <= 15) {
            e.item = dimensionLabel(row);
        } else {
            // Unit and unit price are set for item rows alone; for the room sums, amounts and
            // dimensions they stay empty and the writers below leave them out or write null.
            e.item = catalogueItem(row).name;
            e.unit = catalogueItem(row).unit;
            e.unitPrice = m_ws(U, row);
        }
    }
    // Stages with a figure of 0 are passed over, so an empty list means that there is nothing to
    // show. NaN compares unequal to 0 and is therefore kept. A cell without a formula is dropped
    // as well, even with a value in it.
    for (Col c : columns)
        if (m_ws(c, row) != 0)
            if (auto f = figure({c, row}))
                e.stages.push_back(std::move(*f));
    return e;
}

// Reads the text as a row number, then as a cell, then as a dimension label and last as an item
// name, and takes the first that fits. Only a cell name fills in the cell of the result; the other
// ways name a whole row.
std::optional<ExplainTarget> findExplainTarget(std::string_view text)
{
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text. One that starts with digits and goes on in words, as
    // a name like "230 mm walls" would, falls through to the names, whereas a plain number outside
    // the known rows is refused at once.
    if (ec == std::errc() && end == text.data() + text.size()) {
        if ((number >= 4 && number <= 15) || number == 36 || (number >= kFirstItemRow && number <= kLastItemRow))
            return ExplainTarget{number, std::nullopt};
        return std::nullopt;
    }
    // Raised to upper case first, so "f39" is found as F39.
    std::string upper(text);
    for (char &ch : upper)
        ch = char(std::toupper((unsigned char)ch));
    if (const auto cell = parseCellName(upper)) {
        // Rows 4 to 15 are accepted in any column, row 36 only in C to E, item rows in quantity or
        // cost columns, and the amount rows in cost columns alone. A cell outside these is not
        // refused yet: its text is still compared with the names below.
        if ((cell->row >= 4 && cell->row <= 15) || (cell->row == 36 && cell->col >= C && cell->col <= E)
            || (cell->row >= kFirstItemRow && cell->row <= kLastItemRow && stageOfColumn(cell->col))
            || (((cell->row >= kFirstItemRow && cell->row <= kLastItemRow) || isAmountRow(cell->row))
                && stageOfCostColumn(cell->col)))
            return ExplainTarget{cell->row, cell};
    }
    // Names must match in full, apart from case. Dimension labels come before items, and where
    // several items share a name the first in the catalogue is taken, so the others have to be
    // asked for by row number.
    const std::string wanted = lower(text);
    for (const DimensionLabel &d : kDimensionLabels)
        if (lower(d.label) == wanted)
            return ExplainTarget{d.row, std::nullopt};
    // Unnamed items are skipped, since an empty text would otherwise match the first of them.
    for (const Item &i : kCatalogue)
        if (!i.name.empty() && lower(i.name) == wanted)
            return ExplainTarget{i.row, std::nullopt};
    return std::nullopt;
}

// Lays the explanation out as indented lines for reading, one block for each figure with the
// words, the named formula and the same formula in numbers. Figures are written with roundTripText
// and not rounded for display, so the arithmetic can be followed to the last digit.
std::string explanationText(const Explanation &e)
{
    std::string out = "Row " + std::to_string(e.row) + ": " + e.item;
    if (!e.unit.empty())
        out += " (" + e.unit + ")";
    if (e.unitPrice)
        out += ", unit price " + roundTripText(*e.unitPrice);
    out += "\n";
    if (e.stages.empty())
        out += "  Every stage's figure is 0.\n";
    for (const ExplainedFigure &f : e.stages) {
        out += "\n" + f.stage + ": " + roundTripText(f.value) + "\n";
        out += "  " + f.words + "\n";
        out += "  = " + f.expression + "\n";
        out += "  = " + f.withNumbers + "\n";
        if (!f.terms.empty())
            out += "  where\n";
        // The word "explained" marks a term that has a formula of its own, while the others are
        // where the explanation ends.
        for (const ExplainedTerm &t : f.terms)
            out += "    " + t.name + " = " + roundTripText(t.value) + " (" + cellName(t.cell) + (t.derived ? ", explained" : "")
                   + ")\n";
        if (f.priced)
            out += "  cost = " + roundTripText(f.value) + " * " + roundTripText(f.unitPrice) + " = " + roundTripText(f.cost)
                   + "; labour " + roundTripText(f.labourShare * 100) + " % = " + roundTripText(f.labour) + "\n";
    }
    return out;
}

// Writes the same explanation as one JSON object on a single line. Texts go through jsonString and
// measured values through jsonNumber, which keeps the result valid JSON for names with quotes and
// for NaN. The formula in numbers is not included; a reader can rebuild it from the expression and
// the terms' values.
std::string explanationJson(const Explanation &e)
{
    std::string out = "{\"row\": " + std::to_string(e.row) + ", \"item\": " + jsonString(e.item) + ", \"unit\": "
                      + jsonString(e.unit) + ", \"unit price\": " + (e.unitPrice ? jsonNumber(*e.unitPrice) : "null")
                      + ", \"stages\": [";
    for (std::size_t i = 0; i < e.stages.size(); ++i) {
        const ExplainedFigure &f = e.stages[i];
        out += i ? ", " : "";
        // The key "quantity" holds the value of the cell whatever its kind, so for an amount row
        // it is a sum of money.
        out += "{\"stage\": " + jsonString(f.stage) + ", \"cell\": " + jsonString(cellName(f.cell)) + ", \"quantity\": "
               + jsonNumber(f.value) + ", \"expression\": " + jsonString(f.expression) + ", \"terms\": [";
        for (std::size_t k = 0; k < f.terms.size(); ++k) {
            const ExplainedTerm &t = f.terms[k];
            out += k ? ", " : "";
            out += "{\"name\": " + jsonString(t.name) + ", \"value\": " + jsonNumber(t.value) + ", \"cell\": "
                   + jsonString(cellName(t.cell)) + ", \"derived\": " + (t.derived ? "true" : "false") + "}";
        }
        out += "], \"words\": " + jsonString(f.words);
        // These keys are missing, not null, for a figure without a price, unlike the row's own
        // "unit price" above, which is written as null.
        if (f.priced)
            out += ", \"unit price\": " + jsonNumber(f.unitPrice) + ", \"cost\": " + jsonNumber(f.cost)
                   + ", \"labour\": " + jsonNumber(f.labour);
        out += "}";
    }
    out += "]}\n";
    return out;
}

}  // namespace korvane
