#include "billpdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>

namespace korvane {

namespace {

constexpr int kResolution = 300;

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The app's own faces, registered once under their family; the PDF writer embeds what it draws.
QString billFontFamily()
{
    static const QString family = [] {
        QString name;
        for (const char *file : {":/Korvane/BillPdf/fonts/OpenSans-Regular.ttf", ":/Korvane/BillPdf/fonts/OpenSans-Bold.ttf"}) {
            QFile f(QString::fromLatin1(file));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const int id = QFontDatabase::addApplicationFontFromData(f.readAll());
            if (id >= 0 && name.isEmpty() && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                name = QFontDatabase::applicationFontFamilies(id).first();
        }
        return name;
    }();
    return family;
}

enum BillColumn { Row, Item, Unit, Quantity, UnitPrice, Amount, ColumnCount };

class Builder {
public:
    Builder(QTextDocument &doc, const QFont &base) : m_doc(doc), m_cursor(&doc)
    {
        m_plain.setFont(base);
        m_bold = m_plain;
        m_bold.setFontWeight(QFont::Bold);
        m_title = m_bold;
        m_title.setFontPointSize(base.pointSizeF() * 1.8);
        m_section = m_bold;
        m_section.setFontPointSize(base.pointSizeF() * 1.25);
    }

    void paragraph(const QString &text, const QTextCharFormat &format, double spaceBefore = 0)
    {
        QTextBlockFormat block;
        block.setTopMargin(spaceBefore);
        if (m_started)
            m_cursor.insertBlock(block, format);
        else
            m_cursor.setBlockFormat(block), m_cursor.setBlockCharFormat(format);
        m_started = true;
        m_cursor.insertText(text, format);
    }

    QTextTable *table(int rows, int columns, const QList<QTextLength> &widths, int headerRows)
    {
        QTextTableFormat format;
        format.setHeaderRowCount(headerRows);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setColumnWidthConstraints(widths);
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setBorder(0.5);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setTopMargin(6);
        QTextTable *t = m_cursor.insertTable(rows, columns, format);
        m_started = true;
        return t;
    }

    void cell(QTextTable *t, int row, int col, const QString &text, bool bold = false, bool right = false)
    {
        QTextCursor c = t->cellAt(row, col).firstCursorPosition();
        if (right) {
            QTextBlockFormat block;
            block.setAlignment(Qt::AlignRight);
            c.setBlockFormat(block);
        }
        c.insertText(text, bold ? m_bold : m_plain);
    }

    // Back out of a table, to write what follows it.
    void afterTable() { m_cursor.movePosition(QTextCursor::End); }

    const QTextCharFormat &plain() const { return m_plain; }
    const QTextCharFormat &bold() const { return m_bold; }
    const QTextCharFormat &title() const { return m_title; }
    const QTextCharFormat &section() const { return m_section; }

private:
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    QTextCharFormat m_plain, m_bold, m_title, m_section;
    bool m_started = false;
};

QString figure(double v)
{
    return qs(billQuantityText(v));
}

void writeHeading(Builder &b, const BillDocument &doc)
{
    b.paragraph(qs(kBillTitle), b.title());
    b.paragraph(QStringLiteral("Estimate: ") + qs(doc.estimateName), b.bold(), 6);
    b.paragraph(QStringLiteral("Made: ") + qs(doc.madeAt), b.plain());
    b.paragraph(qs(billPricesText(doc)), b.plain());
    b.paragraph(qs(doc.makerName) + QStringLiteral(" \u00b7 ") + qs(doc.makerWebAddress), b.plain());
}

void writeRooms(Builder &b, const BillDocument &doc)
{
    b.paragraph(QStringLiteral("Rooms"), b.section(), 10);
    const int rows = 1 + int(std::max<std::size_t>(doc.rooms.size(), 1));
    QTextTable *t = b.table(rows, 4,
                            {QTextLength(QTextLength::PercentageLength, 46), QTextLength(QTextLength::PercentageLength, 18),
                             QTextLength(QTextLength::PercentageLength, 18), QTextLength(QTextLength::PercentageLength, 18)},
                            1);
    const QStringList heads = {QStringLiteral("Room"), QStringLiteral("Length (m)"), QStringLiteral("Width (m)"),
                               QStringLiteral("Floor area (m\u00b2)")};
    for (int c = 0; c < 4; ++c)
        b.cell(t, 0, c, heads[c], true, c > 0);
    if (doc.rooms.empty())
        b.cell(t, 1, 0, QStringLiteral("No room is included."));
    int r = 1;
    for (const BillRoom &room : doc.rooms) {
        // A size that is no number shows what was typed, which is what needs correcting.
        auto size = [](double v, const std::string &typed) {
            return std::isfinite(v) || typed.empty() ? figure(v) : figure(v) + QStringLiteral(" (\u201c") + qs(typed)
                                                                         + QStringLiteral("\u201d)");
        };
        b.cell(t, r, 0, qs(room.name));
        b.cell(t, r, 1, size(room.length, room.lengthText), false, true);
        b.cell(t, r, 2, size(room.width, room.widthText), false, true);
        b.cell(t, r, 3, figure(room.area), false, true);
        ++r;
    }
    b.afterTable();
    b.paragraph(QStringLiteral("Walls: %1 m of 230mm, %2 m of 115mm. Floor area %3 m\u00b2, roof area %4 m\u00b2.")
                    .arg(figure(doc.wallLength230), figure(doc.wallLength115), figure(doc.floorArea), figure(doc.roofArea)),
                b.plain(), 4);
}

void writeStages(Builder &b, const BillDocument &doc)
{
    b.paragraph(QStringLiteral("Bill of quantities by stage"), b.section(), 10);
    int rows = 1 + 3;
    for (const BillStageSection &s : doc.stages)
        rows += 1 + int(s.lines.size()) + (s.rounding ? 1 : 0) + 3;
    QTextTable *t = b.table(rows, ColumnCount,
                            {QTextLength(QTextLength::PercentageLength, 7), QTextLength(QTextLength::PercentageLength, 43),
                             QTextLength(QTextLength::PercentageLength, 10), QTextLength(QTextLength::PercentageLength, 12),
                             QTextLength(QTextLength::PercentageLength, 12), QTextLength(QTextLength::PercentageLength, 16)},
                            1);
    const QStringList heads = {QStringLiteral("Row"),      QStringLiteral("Item"),       QStringLiteral("Unit"),
                               QStringLiteral("Quantity"), QStringLiteral("Unit price"), QStringLiteral("Amount")};
    for (int c = 0; c < ColumnCount; ++c)
        b.cell(t, 0, c, heads[c], true, c >= Quantity);
    int r = 1;
    auto total = [&](const char *label, const QString &amount) {
        b.cell(t, r, Item, QString::fromLatin1(label), true);
        b.cell(t, r, Amount, amount, true, true);
        ++r;
    };
    for (const BillStageSection &s : doc.stages) {
        t->mergeCells(r, 0, 1, ColumnCount);
        b.cell(t, r, 0, qs(s.heading), true);
        ++r;
        for (const BillLine &line : s.lines) {
            b.cell(t, r, Row, QString::number(line.row));
            b.cell(t, r, Item, qs(line.item));
            b.cell(t, r, Unit, qs(line.unit));
            b.cell(t, r, Quantity, line.priced() ? figure(line.quantity) : qs(kNoFigure), false, true);
            b.cell(t, r, UnitPrice, qs(billAmountText(billAmount(line.unitPrice))), false, true);
            b.cell(t, r, Amount, qs(billMoneyText(line.amount, doc.symbol)), false, true);
            ++r;
        }
        if (s.rounding) {
            b.cell(t, r, Item, qs(kRoundingItem));
            b.cell(t, r, Amount, qs(billMoneyCentsText(*s.rounding, doc.symbol)), false, true);
            ++r;
        }
        total("Stage subtotal", qs(billMoneyText(s.subtotal, doc.symbol)));
        total("Stage labour", qs(billMoneyText(s.labour, doc.symbol)));
        total("Stage total", qs(billMoneyText(s.total, doc.symbol)));
    }
    total("Subtotal, all stages", qs(billMoneyText(doc.subtotal, doc.symbol)));
    total("Labour, all stages", qs(billMoneyText(doc.labour, doc.symbol)));
    total("Grand total", qs(billMoneyText(doc.grandTotal, doc.symbol)));
    b.afterTable();
    if (const std::string note = billUnpricedNote(doc); !note.empty())
        b.paragraph(qs(note), b.bold(), 8);
}

}  // namespace

bool ensureGuiApplication(QString *why)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true;
    if (QCoreApplication::instance()) {
        if (why)
            *why = QStringLiteral("a PDF needs a graphical application object");
        return false;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "korvane";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

bool writeBillPdf(const BillDocument &doc, QIODevice &device)
{
    QPdfWriter writer(&device);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 12),
                                     QPageLayout::Millimeter));
    writer.setTitle(qs(kBillTitle) + QStringLiteral(": ") + qs(doc.estimateName));
    writer.setCreator(qs(doc.makerName));

    QFont base(billFontFamily().isEmpty() ? QStringLiteral("Sans") : billFontFamily());
    base.setPointSizeF(9);
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&writer);
    text.setDefaultFont(base);
    text.setDocumentMargin(0);
    const QRect page = writer.pageLayout().paintRectPixels(kResolution);
    const QFontMetricsF footerMetrics(base, &writer);
    const double footer = footerMetrics.height() * 2.5;
    const QSizeF body(page.width(), page.height() - footer);
    text.setPageSize(body);

    text.setUndoRedoEnabled(false);
    {
        // One edit block: the layout runs once at its end instead of after every cell.
        QTextCursor block(&text);
        block.beginEditBlock();
        Builder b(text, base);
        writeHeading(b, doc);
        writeRooms(b, doc);
        writeStages(b, doc);
        block.endEditBlock();
    }

    const int pages = text.pageCount();
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int p = 0; p < pages; ++p) {
        if (p > 0 && !writer.newPage())
            return false;
        painter.save();
        painter.translate(0, -p * body.height());
        text.drawContents(&painter, QRectF(QPointF(0, p * body.height()), body));
        painter.restore();
        painter.setFont(base);
        painter.drawText(QRectF(0, page.height() - footerMetrics.height() * 1.5, page.width(), footerMetrics.height() * 1.5),
                         Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
    }
    return painter.end();
}

FileWriteResult writeBillPdf(const BillDocument &doc, const std::string &path)
{
    auto failure = [&](const QString &why) { return fileFailure("write", path, FileError::Other, why.toStdString()); };
    QString why;
    if (!ensureGuiApplication(&why))
        return failure(why);
    // Drawn in memory first, then written by the program's one writer of files, so that what
    // stands at the path (a device, a link) is judged as for every other file.
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!writeBillPdf(doc, out))
        return failure(QStringLiteral("the PDF could not be drawn"));
    return writeFileAtomically(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace korvane
