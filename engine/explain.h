#pragma once
// How each figure was worked out: the formula that the rules built while computing it, with each
// term's value and a sentence in plain words; for a catalogue row also its cost and labour.

#include "cellref.h"
#include "estimate.h"
#include "explaincells.h"
#include "worksheet.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct ExplainedTerm {
    std::string name;  // as written between brackets in the expression
    double value;
    CellRef cell;
    bool derived;  // a rule computes it: it has an explanation of its own
};

struct ExplainedFigure {
    CellRef cell;
    std::string stage;       // the take-off CSV's column head (SLAB ... ELECTRICALS), or the cell's name
    double value;
    std::string expression;  // terms as [NAME]
    std::string withNumbers; // the same with each term's value in its place
    std::vector<ExplainedTerm> terms;  // each once, in the order they first appear
    std::string words;
    // Catalogue rows that the stage prices: cost = quantity x unit price, and labour on the cost.
    bool priced = false;
    double unitPrice = 0, cost = 0, labour = 0;
    double labourShare = 0;  // labour as a fraction of the cost
};

struct Explanation {
    int row;
    std::string item;  // item name, dimension label or room sum
    std::string unit;
    std::optional<double> unitPrice;      // catalogue rows only
    std::vector<ExplainedFigure> stages;  // every stage column whose figure is not 0
};

class Explainer {
public:
    // Runs the dimension and quantity rules once more over the estimate's rooms, keeping
    // formulas; costs and labour as the estimate's price book gives them.
    explicit Explainer(const Estimate &estimate);

    // The figure of one cell: a dimension, a quantity, a stage's cost of an item, or a stage's
    // materials, labour or total (rows 213, 215, 217); none for a cell that no rule computes.
    std::optional<ExplainedFigure> figure(CellRef cell) const;
    // A dimension row (4 to 15), the room sums (36), a catalogue row (39 to 212) or an amounts
    // row (213, 215, 217).
    Explanation row(int row) const;

private:
    std::optional<Formula> formula(CellRef cell) const;

    Worksheet m_ws;
    double m_labourShare;
    std::unique_ptr<ExplainCells> m_cells;
};

// The name a figure goes by in formulas: "AREA 230mm WALLS (WINDOW)", "KITCHEN length".
std::string figureName(CellRef cell);

// A row given by number ("39", "8"), by dimension label or item name in any case, or a cell
// given by name ("D36"); none for anything else.
struct ExplainTarget {
    int row;
    std::optional<CellRef> cell;  // only this figure of the row
};
std::optional<ExplainTarget> findExplainTarget(std::string_view text);

std::string explanationText(const Explanation &e);
std::string explanationJson(const Explanation &e);

}  // namespace korvane
