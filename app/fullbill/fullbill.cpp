/*
 * Builds the full bill from the estimate's worksheet and the room form, shows it as a flat list of
 * text rows, and writes it to a file for sharing. A change of either source goes through
 * partChanged to rebuild, which replaces the document and the rows together; while m_building
 * holds, that work waits for componentComplete. The header texts, the rows and the exports read
 * the same document, so what is shared is what the last rebuild made, not a fresh reading of the
 * worksheet.
 */
#include "fullbill/fullbill.h"

#include "atomicfile.h"
#include "billcsv.h"
#include "billpdf.h"
#include "billfiles.h"
#include "main.h"
#include "roomform.h"
#include "takeoff.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Joins column letter and row as a spreadsheet does: letter D and row 14 give "D14".
QString cellName(korvane::Col c, int row) { return QLatin1Char(korvane::columnLetter(c)) + QString::number(row); }

// The reference points into kStages itself, not at a copy, so it stays good after the return. A
// name that matches no stage gives the first one.
const korvane::Stage &stageNamed(std::string_view name)
{
    for (const korvane::Stage &s : korvane::kStages)
        if (s.name == name)
            return s;
    return korvane::kStages.front();
}

}  // namespace

FullBill::FullBill(QObject *parent) : QAbstractListModel(parent) {}

void FullBill::setMain(Main *main)
{
    if (m_main == main)
        return;
    m_main = main;
    partChanged();
}

void FullBill::setForm(HomeForm *form)
{
    if (m_form == form)
        return;
    m_form = form;
    partChanged();
}

// Setting both parts while the component is being built costs one rebuild, in componentComplete,
// instead of one for each part.
void FullBill::partChanged()
{
    emit partsChanged();
    if (!m_building)
        rebuild();
}

void FullBill::componentComplete()
{
    m_building = false;
    rebuild();
}

void FullBill::rebuild()
{
    Main *main = m_main;
    // Without an estimate the document is emptied along with the rows, so the header texts do not
    // go on describing an earlier bill.
    if (!main) {
        beginResetModel();
        m_doc = {};
        m_lines.clear();
        endResetModel();
        emit rebuilt();
        return;
    }
    // The clock is read once, so that date and time belong to the same moment even around
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    std::tm made{};
    // std::tm counts years from 1900 and months from 0: March 2031 is stored as 131 and 2.
    made.tm_year = now.date().year() - 1900;
    made.tm_mon = now.date().month() - 1;
    made.tm_mday = now.date().day();
    made.tm_hour = now.time().hour();
    made.tm_min = now.time().minute();
    // The form is optional: without it the bill is built with no room rows and an empty name.
    const korvane::RoomForm *form = m_form ? &m_form->form() : nullptr;
    // The reset opens before m_doc and m_lines are touched and closes after the last row is in, so
    // views never read a half-filled list.
    beginResetModel();
    m_doc = korvane::buildBillDocument({main->estimate().sheet(),
                                        form ? std::span<const korvane::RoomRow>(form->rows()) : std::span<const korvane::RoomRow>(),
                                        m_form ? m_form->billName().toStdString() : std::string(), made, main->estimate().priceBook(),
                                        main->settings()->makerWebAddress().toStdString()});
    m_lines.clear();
    const auto money = [&](const korvane::BillFigure &cents) { return qs(korvane::billMoneyText(cents, m_doc.symbol)); };
    // The cells whose figures a stage's total lines show, for the explanation a tap opens.
    const std::array<int, 3> totalRows = {korvane::kSubtotalRow, korvane::kLabourRow, korvane::kTotalRow};
    for (const korvane::BillStageSection &stage : m_doc.stages) {
        // The document's section carries the stage's name but not its worksheet columns; those are
        // looked up here for the cell names below.
        const korvane::Stage &columns = stageNamed(stage.name);
        m_lines.push_back({QStringLiteral("stage"), {}, qs(stage.heading), {}, {}, {}, {}});
        for (const korvane::BillLine &line : stage.lines) {
            Line l{QStringLiteral("item"), QString::number(line.row), qs(line.item), qs(line.unit),
                   qs(korvane::billQuantityText(line.quantity)), qs(korvane::billRateText(line.rate, m_doc.rateDecimals)),
                   money(line.amount), {}};
            // A line without a unit gets no trailing space. Quantity 12, unit m and unit price
            // $3.50 give the detail "12 m at $3.50".
            const QString amountOf = l.unit.isEmpty() ? l.quantity : l.quantity + u' ' + l.unit;
            l.detail = tr("%1 at %2").arg(amountOf, l.unitPrice);
            l.cell = cellName(columns.quantity, line.row);
            // The move comes last, since detail and cell are worked out from the line's own
            // fields.
            m_lines.push_back(std::move(l));
        }
        // k pairs each total with its worksheet row by position, so stage.totals() must give
        // subtotal, labour and total in that order, and no more than these three.
        std::size_t k = 0;
        for (const korvane::BillTotalLine &total : stage.totals())
            m_lines.push_back({QStringLiteral("total"), {}, qs(korvane::billTotalLabel(total.kind)), {}, {}, {},
                               money(total.cents), {}, cellName(columns.cost, totalRows[k++])});
    }
    // The lines that close the bill belong to no single stage, so their detail and cell stay
    // empty.
    for (const korvane::BillTotalLine &total : m_doc.totals())
        m_lines.push_back({total.kind == korvane::BillTotal::Rounding ? QStringLiteral("rounding") : QStringLiteral("grand"),
                           {}, qs(korvane::billTotalLabel(total.kind)), {}, {}, {}, money(total.cents)});
    endResetModel();
    // Sent after the reset is closed, so a listener finds the new rows and header texts in place.
    emit rebuilt();
}

// The list is flat: stage headings, items and totals are all top-level rows, told apart by their
// kind, and no row has children.
int FullBill::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant FullBill::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_lines.size())
        return {};
    const Line &line = m_lines[std::size_t(index.row())];
    switch (role) {
    case KindRole: return line.kind;
    case RowRole: return line.row;
    // Plain views that ask for the display role get the item text.
    case Qt::DisplayRole:
    case ItemRole: return line.item;
    case UnitRole: return line.unit;
    case QuantityRole: return line.quantity;
    case UnitPriceRole: return line.unitPrice;
    case AmountRole: return line.amount;
    case DetailRole: return line.detail;
    case CellRole: return line.cell;
    default: return {};
    }
}

QHash<int, QByteArray> FullBill::roleNames() const
{
    return {{KindRole, "kind"},         {RowRole, "row"},           {ItemRole, "item"},    {UnitRole, "unit"},
            {QuantityRole, "quantity"}, {UnitPriceRole, "unitPrice"}, {AmountRole, "amount"},
            {DetailRole, "detail"},     {CellRole, "cell"}};
}

QString FullBill::estimateName() const { return qs(m_doc.estimateName); }
QString FullBill::madeAt() const { return tr("Made %1").arg(qs(m_doc.madeAt)); }
QString FullBill::priceBook() const { return qs(korvane::billPricesText(m_doc)); }
QString FullBill::maker() const { return qs(m_doc.makerName) + QStringLiteral(" \u00b7 ") + qs(m_doc.makerWebAddress); }
QString FullBill::grandTotal() const { return qs(korvane::billMoneyText(m_doc.grandTotal, m_doc.symbol)); }
QString FullBill::note() const { return qs(korvane::billUnpricedNote(m_doc)); }

// The estimate's name is free text, so it is made fit for a file name: runs of white space shrink
// to one space, then each character that file systems reserve becomes a dash. "Smith/Jones" as pdf
// gives "Full bill - Smith-Jones.pdf". Both arguments go into one arg call, so a "%2" typed in the
// name is not taken for a placeholder.
QString FullBill::fileName(const QString &format) const
{
    // Static, so the pattern is compiled once and not at each export.
    static const QRegularExpression unsafe(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    QString name = qs(m_doc.estimateName).simplified().replace(unsafe, QStringLiteral("-"));
    return tr("Full bill - %1.%2").arg(name, format);
}

// Returns an empty string once the file has been handed to the platform, else a sentence for the
// screen saying what stopped it.
QString FullBill::exportAs(const QString &format)
{
    // The match is exact and in lower case. It comes first because the format becomes the file's
    // extension and picks the writer and the MIME type below.
    if (format != u"pdf" && format != u"csv" && format != u"xlsx")
        return tr("There is no export as %1; choose PDF, CSV or XLSX.").arg(format);
    if (!m_main)
        return tr("The bill could not be handed on: the screen has no estimate.");
    // The file waits in the app's own cache until the sheet saves or mails a copy of it.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/bills");
    if (!QDir().mkpath(folder))
        return tr("The bill could not be written: the folder %1 could not be made.").arg(folder);
    // What an export killed half way left behind goes first.
    korvane::removeStaleTemporaries(QFile::encodeName(folder).toStdString());
    // The path depends only on the name and the format, so exporting the same bill again replaces
    // the earlier file.
    const QString path = folder + u'/' + fileName(format);
    const std::string target = path.toStdString();
    // The last branch needs no test of its own: the check at the top leaves only xlsx for it.
    const korvane::FileWriteResult written = format == u"pdf"   ? korvane::writeBillPdf(m_doc, target)
                                             : format == u"csv" ? korvane::writeFileAtomically(target, korvane::billCsv(m_doc))
                                                                : korvane::cli::writeBillFile(m_doc, "xlsx", target);
    // A failed write ends here, so the share sheet is never offered a file that was not written.
    if (!written)
        return tr("The bill could not be written: %1").arg(QString::fromStdString(written.error));
    // The keys must match the formats accepted at the top; a format missing here would be shared
    // with an empty MIME type.
    static const QHash<QString, QString> mime = {{QStringLiteral("pdf"), QStringLiteral("application/pdf")},
                                                 {QStringLiteral("csv"), QStringLiteral("text/csv")},
                                                 {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")}};
    m_main->platform()->shareFile(qs(korvane::kBillTitle) + QStringLiteral(": ") + estimateName(), path, mime.value(format));
    return {};
}
