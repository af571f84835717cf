#pragma once
// The full bill laid out on A4 pages as rows of placed texts, and one page drawn. Column widths
// come from the widest figure, so a number never wraps; only the item names do. A row never
// splits across pages, and a stage that runs over a page carries its running sum forward.

#include "billdocument.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

namespace korvane {

enum class BillFont { Plain, Bold, Title, Section, TablePlain, TableBold, Count };

struct BillPiece {
    QRectF box;  // within its row
    QString text;
    BillFont font;
    int flags;  // Qt::AlignmentFlag | Qt::TextFlag
};

struct BillRow {
    enum class Role { Text, Heads, Stage, Item, StageTotals, Totals, Forward };
    Role role = Role::Text;
    std::vector<BillPiece> pieces;
    double height = 0;
    bool ruled = false;  // a thin line under it
    BillFigure amount;   // an item's amount, summed into what a page carries forward
};

struct PlacedRow {
    BillRow row;
    double y;
};

struct BillPages {
    std::array<QFont, std::size_t(BillFont::Count)> fonts;
    std::vector<std::vector<PlacedRow>> pages;
    QSizeF page;        // the printable area, in device pixels
    double tableWidth;  // where the rules end
    double ruleWidth;
    std::size_t extraPages = 0;  // pages after the table's (the house plan), counted in "of Y"
    std::size_t pageCount() const { return pages.size() + extraPages; }
};

BillPages layOutBill(const BillDocument &doc, const QFont &base, QPaintDevice &device, QSizeF page);

// Page `index` with its rows and "Page X of Y" at its foot.
void drawBillPage(QPainter &painter, const BillPages &pages, std::size_t index);
// "Page X of Y" at the foot of page `index`.
void drawBillPageFooter(QPainter &painter, const BillPages &pages, std::size_t index);

}  // namespace korvane
