/*
 * Draws the bill's last page, the house plan, straight onto the painter: title, summary, the names
 * of rooms without a size, then the rooms to scale with name and area inside each. A room too
 * small for its label gets a number, and a key under the plan gives its name. The key takes height
 * from the plan and so changes its scale, which is why the labels are worked out in rounds before
 * any room is drawn. Fonts, page size and footer come from the already laid-out bill.
 */
#include "billpdfplan.h"

#include "catalogue.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>

namespace korvane {

namespace {

QString qs(std::string_view s)
{
    // simplified() turns line breaks and runs of spaces into single spaces, so a name is one line
    // and horizontalAdvance gives its true width.
    return QString::fromUtf8(s.data(), qsizetype(s.size())).simplified();
}

QString roomNameOf(int row)
{
    for (const RoomName &room : kRooms)
        if (room.row == row)
            return qs(room.name);
    return QString::number(row);
}

// A room's label at the largest size from the table's down to the smallest that fits inside its
// rectangle; a room too small for even that carries a number, and its name goes in the key.
constexpr double kLabelPoints[] = {9, 8, 7, 6, 5};

// Exactly one of points and key is above 0 once labels() has filled it.
struct Label {
    QRectF box;
    QString name, area;
    double points = 0;  // 0: keyed
    int key = 0;
};

class PlanPage {
public:
    PlanPage(QPainter &painter, const BillPages &pages, const HousePlan &plan) : m_painter(painter), m_pages(pages), m_plan(plan)
    {
        m_px = painter.device()->logicalDpiY() / 72.0;
    }

    void draw(std::size_t index)
    {
        const QFont &title = font(BillFont::Title), &plain = font(BillFont::Plain);
        const double width = m_pages.page.width();
        double y = 0;
        // Each block returns the height it took and y moves down by it, so an absent summary or
        // list leaves no gap.
        y += text(QRectF(0, y, width, 0), title, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("House plan"));
        const QString summary = QString::fromStdString(planSummaryText(m_plan));
        if (!summary.isEmpty())
            y += text(QRectF(0, y, width, 0), plain, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      summary + QStringLiteral(", each room with its length across and its width down"));
        QStringList unsized;
        for (int row : m_plan.unsized)
            unsized << roomNameOf(row);
        if (!unsized.isEmpty())
            y += text(QRectF(0, y, width, 0), plain, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      QStringLiteral("Not drawn, for want of a size: %1.").arg(unsized.join(QStringLiteral(", "))));
        y += lineHeight(plain);
        // Three plain lines are left at the foot for the page number, which needs 1.5.
        drawRooms(QRectF(0, y, width, m_pages.page.height() - y - 3 * lineHeight(plain)));
        drawBillPageFooter(m_painter, m_pages, index);
    }

private:
    const QFont &font(BillFont f) const { return m_pages.fonts[std::size_t(f)]; }
    double lineHeight(const QFont &f) const { return QFontMetricsF(f, m_painter.device()).height(); }
    QFont sized(BillFont f, double points) const
    {
        QFont out = font(f);
        out.setPointSizeF(points);
        return out;
    }
    // Draws text in the box's width from its top; gives the height it took.
    double text(QRectF box, const QFont &f, int flags, const QString &s)
    {
        m_painter.setFont(f);
        const QRectF used = m_painter.boundingRect(QRectF(box.left(), box.top(), box.width(), 1e6), flags, s);
        m_painter.drawText(QRectF(box.left(), box.top(), box.width(), used.height()), flags, s);
        return used.height();
    }

    // Each room's label at the given scale; the keyed ones numbered in the order they are laid.
    std::vector<Label> labels(double scale, QPointF origin) const
    {
        std::vector<Label> out;
        int keys = 0;
        const double pad = 1.5 * m_px;
        for (const PlanRect &r : m_plan.rooms) {
            Label l;
            l.box = QRectF(origin.x() + r.x * scale, origin.y() + r.y * scale, r.length * scale, r.width * scale);
            l.name = qs(r.name);
            l.area = QString::fromStdString(areaText(r.area));
            // Sizes run from large to small, so the first that fits is the largest. With 1.5
            // points of padding on each side, a room 30 points wide takes text up to 27.
            for (double points : kLabelPoints) {
                const QFontMetricsF name(sized(BillFont::Bold, points), m_painter.device());
                const QFontMetricsF area(sized(BillFont::Plain, points), m_painter.device());
                const double w = std::max(name.horizontalAdvance(l.name), area.horizontalAdvance(l.area));
                if (w + 2 * pad <= l.box.width() && name.height() + area.height() + 2 * pad <= l.box.height()) {
                    l.points = points;
                    break;
                }
            }
            if (l.points == 0)
                l.key = ++keys;
            out.push_back(std::move(l));
        }
        return out;
    }

    void drawRooms(QRectF area)
    {
        // Written as not above 0 so that a NaN is turned away too; both values are divisors below.
        if (m_plan.rooms.empty() || !(m_plan.width > 0) || !(m_plan.depth > 0))
            return;
        const QFont &plain = font(BillFont::Plain);
        // The key under the plan takes a line per keyed room; a smaller scale can key more rooms,
        // so the scale is found again until the key it needs stops growing.
        std::size_t keyed = 0;
        double scale = 0;
        QPointF origin;
        std::vector<Label> laid;
        for (int round = 0; round <= int(m_plan.rooms.size()); ++round) {
            const double keyHeight = keyed ? (keyed + 1) * lineHeight(plain) : 0;
            // The tighter direction decides: with no key, 500 by 600 pixels for a plan 10 wide and
            // 8 deep gives 50 and 75, so the scale is 50.
            scale = std::min(area.width() / m_plan.width, (area.height() - keyHeight) / m_plan.depth);
            origin = QPointF(area.left() + (area.width() - m_plan.width * scale) / 2, area.top());
            laid = labels(scale, origin);
            const auto now = std::size_t(std::count_if(laid.begin(), laid.end(), [](const Label &l) { return l.key > 0; }));
            // Say the first round finds 2 keyed rooms, so three lines are reserved; the smaller
            // scale then keys 3, four lines are reserved, and 3 come back, which ends it. keyed
            // grows in each round that goes on and cannot pass the number of rooms, so the loop's
            // limit is enough.
            if (now <= keyed)
                break;
            keyed = now;
        }
        const QPen wall(Qt::black, 1.5 * m_px);
        m_painter.setPen(wall);
        m_painter.setBrush(QColor(245, 242, 235));
        // Rectangles are all painted before the labels, so the fill of one room cannot cover a
        // neighbour's text.
        for (const Label &l : laid)
            m_painter.drawRect(l.box);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(QPen(Qt::black));
        for (const Label &l : laid) {
            if (l.key > 0) {
                m_painter.setFont(sized(BillFont::Plain, kLabelPoints[std::size(kLabelPoints) - 1]));
                m_painter.drawText(l.box, Qt::AlignCenter | Qt::TextDontClip, QString::number(l.key));
                continue;
            }
            const QFont name = sized(BillFont::Bold, l.points), area = sized(BillFont::Plain, l.points);
            const double h = lineHeight(name) + lineHeight(area);
            const double top = l.box.center().y() - h / 2;
            m_painter.setFont(name);
            m_painter.drawText(QRectF(l.box.left(), top, l.box.width(), lineHeight(name)), Qt::AlignHCenter | Qt::AlignTop, l.name);
            m_painter.setFont(area);
            m_painter.drawText(QRectF(l.box.left(), top + lineHeight(name), l.box.width(), lineHeight(area)),
                               Qt::AlignHCenter | Qt::AlignTop, l.area);
        }
        double y = origin.y() + m_plan.depth * scale + lineHeight(plain);
        for (const Label &l : laid) {
            if (l.key == 0)
                continue;
            y += text(QRectF(area.left(), y, area.width(), 0), plain, Qt::AlignLeft | Qt::AlignTop,
                      QStringLiteral("%1   %2   %3").arg(QString::number(l.key), l.name, l.area));
        }
    }

    QPainter &m_painter;
    const BillPages &m_pages;
    const HousePlan &m_plan;
    double m_px = 1;
};

}  // namespace

// A plan with only unsized rooms still gets the page, which then lists their names and draws no
// rectangles.
bool hasPlanPage(const HousePlan &plan) { return !plan.rooms.empty() || !plan.unsized.empty(); }

// index continues the bill's own numbering. pages.extraPages must already count this page, or the
// footer's total leaves it out.
void drawPlanPage(QPainter &painter, const BillPages &pages, const HousePlan &plan, std::size_t index)
{
    PlanPage(painter, pages, plan).draw(index);
}

}  // namespace korvane
