/*
 * Turns a bill document into pages of placed text rows, then paints them. First the fonts are set,
 * the table's font is shrunk until the item column is wide enough, and the heading, rooms and bill
 * become one flat list of rows. A second pass deals those rows onto pages, adding repeated heads
 * and running sums where a page breaks. Both passes work in the pixels of the device given, so the
 * painter that draws the result must have the same resolution. Drawing only reads the laid-out
 * pages.
 */
#include "billpdflayout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace korvane {

namespace {

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Left to right as printed. The order matters: headsRow right-aligns every column from Quantity
// on, and m_widths and m_left are indexed by these values.
enum Column { RowNumber, Item, Unit, Quantity, UnitPrice, Amount, ColumnCount };

// The bill's column heads without the stage column, which the page does not have.
QString head(int column)
{
    // The shared list starts with the stage column, so Item, which is 1 here, reads entry 2.
    return qs(kBillColumnHeads[std::size_t(column) + 1]);
}

constexpr int kWrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// A figure stays on one line, whole, however narrow its column would have it.
constexpr int kFigure = Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
constexpr int kLeft = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;

constexpr double kBasePoints = 9;
constexpr double kSmallestPoints = 6;
// Below this share of the width the item names would wrap at every word; the figures' font
// shrinks first.
constexpr double kLeastItemShare = 0.28;

// Builds one bill's pages and is used once: the constructor settles fonts and column widths, run()
// fills m_rows and then empties them into m_out. It keeps references to the document and the
// device, which must outlive it.
class Layout {
public:
    Layout(const BillDocument &doc, const QFont &base, QPaintDevice &device, QSizeF page) : m_doc(doc), m_device(device)
    {
        m_out.page = page;
        m_out.tableWidth = page.width();
        // Device pixels per point, there being 72 points to the inch: at 1200 dpi it is 16.67.
        // pad() and chooseTableFont need it, so it is set before the fonts are chosen.
        m_px = device.logicalDpiY() / 72.0;
        m_out.ruleWidth = 0.5 * m_px;
        auto sized = [&](double points, bool bold) {
            QFont f = base;
            f.setPointSizeF(points);
            f.setBold(bold);
            return f;
        };
        font(BillFont::Plain) = sized(kBasePoints, false);
        font(BillFont::Bold) = sized(kBasePoints, true);
        font(BillFont::Title) = sized(kBasePoints * 1.8, true);
        font(BillFont::Section) = sized(kBasePoints * 1.25, true);
        chooseTableFont(base);
    }

    // The three builders append rows in printed order; paginate comes last because it looks ahead
    // in the finished list and moves each row out of it. m_out is moved to the caller, so a second
    // call would find it spent.
    BillPages run()
    {
        heading();
        rooms();
        bill();
        paginate();
        return std::move(m_out);
    }

private:
    QFont &font(BillFont f) { return m_out.fonts[std::size_t(f)]; }
    QFontMetricsF metrics(BillFont f) { return QFontMetricsF(font(f), &m_device); }
    double pad() const { return 2.5 * m_px; }
    double textWidth(BillFont f, const QString &text) { return metrics(f).horizontalAdvance(text); }

    // The widest texts of each figure column, at the table's font.
    void chooseTableFont(const QFont &base)
    {
        QStringList quantities = {head(Quantity)}, rates = {head(UnitPrice)}, amounts = {head(Amount)}, units = {head(Unit)};
        for (const BillStageSection &s : m_doc.stages) {
            for (const BillLine &line : s.lines) {
                quantities << qs(billQuantityText(line.quantity));
                rates << qs(billRateText(line.rate, m_doc.rateDecimals));
                amounts << qs(billMoneyText(line.amount, m_doc.symbol));
                units << qs(line.unit);
            }
            for (const BillTotalLine &t : s.totals())
                amounts << qs(billMoneyText(t.cents, m_doc.symbol));
        }
        for (const BillTotalLine &t : m_doc.totals())
            amounts << qs(billMoneyText(t.cents, m_doc.symbol));
        // Tries 9, 8.5 and so on down to 6 points, at most seven sizes. The figure columns take
        // what their widest text needs and the item column gets the rest; the loop stops once that
        // rest is at least 28% of the table, or at the smallest size.
        for (double points = kBasePoints;; points -= 0.5) {
            font(BillFont::TablePlain) = base;
            font(BillFont::TablePlain).setPointSizeF(points);
            font(BillFont::TableBold) = font(BillFont::TablePlain);
            font(BillFont::TableBold).setBold(true);
            // Bold is measured because the heads and totals are bold, and plain item figures share
            // these columns.
            const QFontMetricsF bold(font(BillFont::TableBold), &m_device);
            auto widest = [&](const QStringList &texts) {
                double w = 0;
                for (const QString &t : texts)
                    w = std::max(w, bold.horizontalAdvance(t));
                return w + 2 * pad();
            };
            m_widths[RowNumber] = widest({QStringLiteral("Row"), QStringLiteral("000")});
            m_widths[Unit] = widest(units);
            m_widths[Quantity] = widest(quantities);
            m_widths[UnitPrice] = widest(rates);
            m_widths[Amount] = widest(amounts);
            m_widths[Item] = m_out.tableWidth - m_widths[RowNumber] - m_widths[Unit] - m_widths[Quantity]
                             - m_widths[UnitPrice] - m_widths[Amount];
            if (m_widths[Item] >= kLeastItemShare * m_out.tableWidth || points <= kSmallestPoints)
                break;
        }
        // Keeps the wrapping width above zero: 10 points less 2.5 of padding on each side leaves
        // 5.
        m_widths[Item] = std::max(m_widths[Item], 10 * m_px);
        // Kept for tableLine and the item heights, which must not be asked for before this point.
        m_tableMetrics.emplace(font(BillFont::TablePlain), &m_device);
        double x = 0;
        for (int c = 0; c < ColumnCount; ++c)
            m_left[c] = x, x += m_widths[c];
    }

    BillPiece cell(int column, const QString &text, BillFont f, int flags, double top = 0)
    {
        // The height of 0 tells drawBillPage to use the row's own height. top moves the cell down
        // inside a row that holds several lines.
        return {QRectF(m_left[column] + pad(), top + pad(), m_widths[column] - 2 * pad(), 0), text, f, flags};
    }

    double wrappedHeight(BillFont f, double width, const QString &text)
    {
        return metrics(f).boundingRect(QRectF(0, 0, width, 1e9), kWrapped, text).height();
    }

    void paragraph(const QString &text, BillFont f, double spaceBefore = 0)
    {
        const double h = wrappedHeight(f, m_out.page.width(), text);
        BillRow row;
        row.pieces.push_back({QRectF(0, spaceBefore * m_px, m_out.page.width(), h), text, f, kWrapped});
        row.height = spaceBefore * m_px + h;
        m_rows.push_back(std::move(row));
    }

    void heading()
    {
        paragraph(qs(kBillTitle), BillFont::Title);
        paragraph(QStringLiteral("Estimate: ") + qs(m_doc.estimateName), BillFont::Bold, 6);
        paragraph(QStringLiteral("Made: ") + qs(m_doc.madeAt), BillFont::Plain);
        paragraph(qs(billPricesText(m_doc)), BillFont::Plain);
        paragraph(qs(m_doc.makerName) + QStringLiteral(" \u00b7 ") + qs(m_doc.makerWebAddress), BillFont::Plain);
    }

    void rooms()
    {
        paragraph(QStringLiteral("Rooms"), BillFont::Section, 10);
        auto figure = [](double v) { return qs(billQuantityText(v)); };
        // A size that is no number shows what was typed, which is what needs correcting.
        auto size = [&](double v, const std::string &typed) {
            // A NaN length typed as 12x prints the figure's text followed by 12x in brackets; with
            // nothing typed there is only the figure's text.
            return std::isfinite(v) || typed.empty() ? figure(v)
                                                     : figure(v) + QStringLiteral(" (\u201c") + qs(typed) + QStringLiteral("\u201d)");
        };
        std::vector<std::array<QString, 4>> lines = {{QStringLiteral("Room"), QStringLiteral("Length (m)"),
                                                      QStringLiteral("Width (m)"), QStringLiteral("Floor area (m\u00b2)")}};
        for (const BillRoom &room : m_doc.rooms)
            lines.push_back({qs(room.name), size(room.length, room.lengthText), size(room.width, room.widthText), figure(room.area)});
        // Columns 1 to 3 take their widest text in bold, the heads' font, and column 0 the rest of
        // the page, with a floor of 10 points.
        std::array<double, 4> widths{};
        for (const auto &l : lines)
            for (int c = 1; c < 4; ++c)
                widths[std::size_t(c)] = std::max(widths[std::size_t(c)], textWidth(BillFont::Bold, l[std::size_t(c)]) + 2 * pad());
        widths[0] = std::max(m_out.page.width() - widths[1] - widths[2] - widths[3], 10 * m_px);
        const double line = metrics(BillFont::Plain).height() + 2 * pad();
        for (std::size_t k = 0; k < lines.size(); ++k) {
            BillRow row;
            row.ruled = true;
            row.height = line;
            double x = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                row.pieces.push_back({QRectF(x + pad(), pad(), widths[c] - 2 * pad(), 0), lines[k][c],
                                      k == 0 ? BillFont::Bold : BillFont::Plain, c == 0 ? kLeft : kFigure});
                x += widths[c];
            }
            m_rows.push_back(std::move(row));
        }
        if (m_doc.rooms.empty()) {
            BillRow row;
            row.height = line;
            row.pieces.push_back({QRectF(pad(), pad(), m_out.page.width(), 0), QStringLiteral("No room is included."),
                                  BillFont::Plain, kLeft});
            m_rows.push_back(std::move(row));
        }
        paragraph(QStringLiteral("Walls: %1 m of 230mm, %2 m of 115mm. Floor area %3 m\u00b2, roof area %4 m\u00b2.")
                      .arg(figure(m_doc.wallLength230), figure(m_doc.wallLength115), figure(m_doc.floorArea),
                           figure(m_doc.roofArea)),
                  BillFont::Plain, 4);
    }

    double tableLine() { return m_tableMetrics->height() + 2 * pad(); }

    BillRow headsRow()
    {
        BillRow row{BillRow::Role::Heads, {}, tableLine(), true, {}};
        for (int c = 0; c < ColumnCount; ++c)
            row.pieces.push_back(cell(c, head(c), BillFont::TableBold, c >= Quantity ? kFigure : kLeft));
        return row;
    }

    BillRow forwardRow(const char *label, const BillFigure &sum)
    {
        BillRow row{BillRow::Role::Forward, {}, tableLine(), true, {}};
        row.pieces.push_back(cell(Item, QString::fromLatin1(label), BillFont::TableBold, kLeft));
        row.pieces.push_back(cell(Amount, qs(billMoneyText(sum, m_doc.symbol)), BillFont::TableBold, kFigure));
        return row;
    }

    // Total lines kept together as one row, so a stage's three never part.
    template <typename Lines>
    BillRow totalsRow(BillRow::Role role, const Lines &lines)
    {
        // row.height doubles as the top of the next line: with a line height of 20, three lines
        // sit at 0, 20 and 40 and the row ends 60 high.
        BillRow row{role, {}, 0, true, {}};
        for (const BillTotalLine &t : lines) {
            row.pieces.push_back(cell(Item, qs(billTotalLabel(t.kind)), BillFont::TableBold, kLeft, row.height));
            row.pieces.push_back(cell(Amount, qs(billMoneyText(t.cents, m_doc.symbol)), BillFont::TableBold, kFigure, row.height));
            row.height += tableLine();
        }
        return row;
    }

    void bill()
    {
        paragraph(QStringLiteral("Bill of quantities by stage"), BillFont::Section, 10);
        // Index of the heads row, after the title. paginate repeats the heads for rows after this
        // one and before m_tableEnd, so a break at the heads row itself does not print them twice.
        m_tableStart = m_rows.size();
        m_rows.push_back(headsRow());
        const double itemWidth = m_widths[Item] - 2 * pad();
        for (const BillStageSection &s : m_doc.stages) {
            BillRow stage{BillRow::Role::Stage, {}, tableLine(), true, {}};
            stage.pieces.push_back({QRectF(pad(), pad(), m_out.tableWidth - 2 * pad(), 0), qs(s.heading), BillFont::TableBold, kLeft});
            m_rows.push_back(std::move(stage));
            for (const BillLine &line : s.lines) {
                const QString item = qs(line.item);
                BillRow row{BillRow::Role::Item, {}, 0, true, line.amount};
                // At least one line high, so a row with an empty item name still has room for its
                // figures.
                row.height = std::max(m_tableMetrics->boundingRect(QRectF(0, 0, itemWidth, 1e9), kWrapped, item).height(),
                                      m_tableMetrics->height())
                             + 2 * pad();
                row.pieces = {cell(RowNumber, QString::number(line.row), BillFont::TablePlain, kLeft),
                              {QRectF(m_left[Item] + pad(), pad(), itemWidth, row.height), item, BillFont::TablePlain, kWrapped},
                              cell(Unit, qs(line.unit), BillFont::TablePlain, kLeft),
                              cell(Quantity, qs(billQuantityText(line.quantity)), BillFont::TablePlain, kFigure),
                              cell(UnitPrice, qs(billRateText(line.rate, m_doc.rateDecimals)), BillFont::TablePlain, kFigure),
                              cell(Amount, qs(billMoneyText(line.amount, m_doc.symbol)), BillFont::TablePlain, kFigure)};
                m_rows.push_back(std::move(row));
            }
            m_rows.push_back(totalsRow(BillRow::Role::StageTotals, s.totals()));
        }
        m_rows.push_back(totalsRow(BillRow::Role::Totals, m_doc.totals()));
        // Set before the note is added, so the note is outside the table and gets no repeated
        // heads above it.
        m_tableEnd = m_rows.size();
        if (const std::string note = billUnpricedNote(m_doc); !note.empty())
            paragraph(qs(note), BillFont::Bold, 8);
    }

    // Rows onto pages: the heads repeated, a stage heading never last on its page, and a stage
    // that runs over carrying its sum so far.
    void paginate()
    {
        // Keeps 2.5 plain lines clear at the foot; drawBillPageFooter uses the last 1.5 of them.
        const double bottom = m_out.page.height() - metrics(BillFont::Plain).height() * 2.5;
        const double forward = tableLine();
        m_out.pages.emplace_back();
        double y = 0;
        bool inStage = false;
        BillFigure carried = 0;
        // index is the row about to be placed. Heads come back only inside the table, and the
        // brought-forward line only when a stage is open, with the same sum that was just carried.
        auto newPage = [&](std::size_t index) {
            m_out.pages.emplace_back();
            y = 0;
            if (index > m_tableStart && index < m_tableEnd) {
                BillRow heads = headsRow();
                y += heads.height;
                m_out.pages.back().push_back({std::move(heads), 0});
                if (inStage) {
                    BillRow brought = forwardRow("Brought forward", carried);
                    m_out.pages.back().push_back({brought, y});
                    y += brought.height;
                }
            }
        };
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            BillRow &row = m_rows[i];
            // Space the row asks for, which can be more than it takes: a stage heading adds the
            // row after it, and a section title adds the next two, such as the heads and first
            // room.
            double needed = row.height;
            if (row.role == BillRow::Role::Stage && i + 1 < m_rows.size())
                needed += m_rows[i + 1].height;
            if (row.role == BillRow::Role::Text && i + 1 < m_rows.size() && row.pieces.front().font == BillFont::Section)
                needed += m_rows[i + 1].height + (i + 2 < m_rows.size() ? m_rows[i + 2].height : 0);
            const bool continues = inStage && (row.role == BillRow::Role::Item || row.role == BillRow::Role::StageTotals);
            // The first test lets a row taller than a page go on an empty one instead of leaving a
            // blank page before it. An item also asks for room for one forward line, because the
            // break may come just before the next row and the carried sum must then fit above the
            // foot.
            if (y > 0 && y + needed + (continues && row.role == BillRow::Role::Item ? forward : 0) > bottom) {
                if (continues) {
                    // The current row is not in carried yet: after items of 100.00 and 250.00,
                    // both pages show 350.00 and the third item is added below.
                    BillRow carriedRow = forwardRow("Carried forward", carried);
                    m_out.pages.back().push_back({carriedRow, y});
                }
                newPage(i);
            }
            // Runs after the break test, so a row that moves to the new page is left out of the
            // sum carried to it. A stage heading restarts the sum; totals and plain text close the
            // stage.
            if (row.role == BillRow::Role::Stage)
                inStage = true, carried = 0;
            else if (row.role == BillRow::Role::Item)
                carried = added(carried, row.amount);
            else if (row.role != BillRow::Role::Heads)
                inStage = false;
            const double h = row.height;
            m_out.pages.back().push_back({std::move(row), y});
            y += h;
        }
    }

    const BillDocument &m_doc;
    QPaintDevice &m_device;
    BillPages m_out;
    double m_px = 1;
    std::array<double, ColumnCount> m_widths{}, m_left{};
    std::optional<QFontMetricsF> m_tableMetrics;  // of the table's font, once it is chosen
    std::vector<BillRow> m_rows;
    std::size_t m_tableStart = 0, m_tableEnd = 0;
};

}  // namespace

BillPages layOutBill(const BillDocument &doc, const QFont &base, QPaintDevice &device, QSizeF page)
{
    return Layout(doc, base, device, page).run();
}

// index counts from 0 and is not checked, so it must be below pages.pages.size(); later pages,
// such as the plan, are drawn elsewhere and call only the footer.
void drawBillPage(QPainter &painter, const BillPages &pages, std::size_t index)
{
    const QPen text(Qt::black), rule(QColor(160, 160, 160), pages.ruleWidth);
    for (const PlacedRow &placed : pages.pages[index]) {
        for (const BillPiece &piece : placed.row.pieces) {
            painter.setFont(pages.fonts[std::size_t(piece.font)]);
            QRectF box = piece.box.translated(0, placed.y);
            if (box.height() <= 0)
                box.setHeight(placed.row.height);
            painter.drawText(box, piece.flags, piece.text);
        }
        if (placed.row.ruled) {
            // The one pen colours both lines and text, so it goes back to black once the rule is
            // drawn.
            painter.setPen(rule);
            const double y = placed.y + placed.row.height;
            painter.drawLine(QPointF(0, y), QPointF(pages.tableWidth, y));
            painter.setPen(text);
        }
    }
    drawBillPageFooter(painter, pages, index);
}

void drawBillPageFooter(QPainter &painter, const BillPages &pages, std::size_t index)
{
    const QFont &footer = pages.fonts[std::size_t(BillFont::Plain)];
    painter.setFont(footer);
    // The page's last strip, 1.5 lines high. index is from 0, so with three table pages and one
    // extra page index 3 reads Page 4 of 4.
    const double h = QFontMetricsF(footer, painter.device()).height() * 1.5;
    painter.drawText(QRectF(0, pages.page.height() - h, pages.page.width(), h), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Page %1 of %2").arg(index + 1).arg(pages.pageCount()));
}

}  // namespace korvane
