/*
 * Shows the priced catalogue rows as a list model and turns typed edits into changes of the
 * estimate's price book. A setter parses and checks its text, alters a copy of the book and passes
 * it to apply, which writes it back and emits the signals. The search decides only which worksheet
 * rows m_rows holds; prices are read from the book on demand, so a new price needs no new
 * filtering. An import can be undone until the next apply, which is why importFile records the old
 * book after its own apply has returned.
 */
#include "prices/pricesform.h"

#include "main.h"
#include "numtext.h"
#include "pricebook.h"
#include "reports.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

using korvane::PriceBook;

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString itemName(int row)
{
    const std::string_view name = korvane::catalogueItem(row).name;
    return name.empty() ? QStringLiteral("(row %1, no name)").arg(row) : fromUtf8(name);
}

QString refusal(const std::optional<std::string> &error) { return error ? fromUtf8(*error) : QString(); }

}  // namespace

PricesForm::PricesForm(Main &main, QObject *parent) : QAbstractListModel(parent), m_main(main)
{
    filter();
}

const PriceBook &PricesForm::book() const { return m_main.estimate().priceBook(); }

int PricesForm::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant PricesForm::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    // A list position is not a worksheet row: if the search leaves rows 12 and 15, position 1
    // means row 15.
    const int row = m_rows[std::size_t(index.row())];
    const double price = book().price(row);
    const double builtIn = korvane::catalogueItem(row).price;
    switch (role) {
    case RowRole: return row;
    case ItemRole: return itemName(row);
    case UnitRole: return fromUtf8(korvane::catalogueItem(row).unit);
    case PriceTextRole: return QString::fromStdString(korvane::numberText(price));
    case BuiltInTextRole: return QString::fromStdString(korvane::numberText(builtIn));
    // The comparison is exact, so putting the built-in value back clears the mark.
    case EditedRole: return price != builtIn;
    default: return {};
    }
}

QHash<int, QByteArray> PricesForm::roleNames() const
{
    return {{RowRole, "row"},           {ItemRole, "item"},           {UnitRole, "unit"},
            {PriceTextRole, "priceText"}, {BuiltInTextRole, "builtInText"}, {EditedRole, "edited"}};
}

QString PricesForm::name() const { return QString::fromStdString(book().name); }
QString PricesForm::date() const { return QString::fromStdString(book().date); }
QString PricesForm::symbol() const { return QString::fromStdString(book().symbol); }
QString PricesForm::currency() const { return QString::fromStdString(book().currency); }
QString PricesForm::labourText() const { return QString::fromStdString(korvane::numberText(book().labour)); }
bool PricesForm::builtIn() const { return book().isBuiltIn(); }

void PricesForm::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    // A new search can drop and add rows anywhere in the list, so views are told to start afresh
    // instead of following single inserts and removals.
    beginResetModel();
    filter();
    endResetModel();
    emit searchChanged();
}

// Outside the constructor this must run between beginResetModel and endResetModel, since it
// empties m_rows while views may still hold indexes into it. A search of blanks alone counts as
// none.
void PricesForm::filter()
{
    m_rows.clear();
    const QString wanted = m_search.trimmed();
    for (const korvane::Item &item : korvane::kCatalogue)
        if (korvane::isPricedRow(item.row) && (wanted.isEmpty() || itemName(item.row).contains(wanted, Qt::CaseInsensitive)))
            m_rows.push_back(item.row);
}

void PricesForm::apply(PriceBook next, bool edit)
{
    // Any other change of the book ends the offer to take the import back.
    forgetImport();
    const PriceBook &before = book();
    // An equal book ends here without book signals, though the offer to undo an import is already
    // gone by then.
    if (next == before)
        return;
    // The first change to the built-in prices starts the user's own book, dated today, so the
    // reports never call edited prices built-in.
    if (edit && before.isBuiltIn()) {
        // Only a name left unchanged is replaced, so when the first edit is the name itself, the
        // typed one stays.
        if (next.name == before.name)
            next.name = "Own prices";
        if (next.date.empty())
            next.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    }
    m_main.changeEstimate([&](korvane::Estimate &e) { e.setPriceBook(next); });
    // With no rows shown, the last index would be -1, so there is no range to report.
    if (!m_rows.empty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
    emit bookChanged();
    emit bookApplied();
}

// A book that arrives whole is not an edit: it keeps its own name, and an empty date stays empty.
void PricesForm::setBook(const PriceBook &next) { apply(next, false); }

QString PricesForm::setPrice(int row, const QString &text)
{
    const korvane::PlainNumber number = korvane::readPlainNumber(text.toStdString());
    if (!number)
        return tr("Type a price, e.g. 12.50");
    if (const auto error = korvane::checkPrice(row, number.value))
        return refusal(error);
    PriceBook changed = book();
    // Prices are stored from index 0 while worksheet rows start at kFirstItemRow, so that row
    // lands in prices[0]. Adding 0.0 turns a negative zero into a plain one.
    changed.prices[std::size_t(row - korvane::kFirstItemRow)] = number.value + 0.0;
    apply(std::move(changed), true);
    return {};
}

// The member pointer names the text to change, which lets four setters share one path. An emptied
// date skips its check and is stored empty, while an emptied name still goes to checkBookName.
QString PricesForm::editText(std::string PriceBook::*field, const QString &text, Check check, bool mayBeEmpty)
{
    std::string value = text.trimmed().toStdString();
    if (!(mayBeEmpty && value.empty()))
        if (const auto error = check(value))
            return refusal(error);
    PriceBook changed = book();
    changed.*field = std::move(value);
    apply(std::move(changed), true);
    return {};
}

QString PricesForm::setName(const QString &name) { return editText(&PriceBook::name, name, korvane::checkBookName, false); }
QString PricesForm::setDate(const QString &date) { return editText(&PriceBook::date, date, korvane::checkDate, true); }
QString PricesForm::setSymbol(const QString &symbol) { return editText(&PriceBook::symbol, symbol, korvane::checkSymbol, false); }
QString PricesForm::setCurrency(const QString &code) { return editText(&PriceBook::currency, code, korvane::checkCurrencyCode, true); }

QString PricesForm::setLabour(const QString &text)
{
    const korvane::PlainNumber number = korvane::readPlainNumber(text.toStdString());
    if (!number)
        return tr("Type the labour rate as a fraction, e.g. 0.4 for 40 %");
    if (const auto error = korvane::checkLabourRate(number.value))
        return refusal(error);
    PriceBook changed = book();
    changed.labour = number.value + 0.0;
    apply(std::move(changed), true);
    return {};
}

void PricesForm::resetToBuiltIn() { apply(korvane::builtInPriceBook(), false); }

QString PricesForm::importFile(const QUrl &file)
{
    // An address that is not a local file goes to QFile whole, which is how Qt opens Android
    // content addresses.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return tr("The price book could not be read: %1").arg(in.errorString());
    // The cap bounds the memory a huge file can take, and the extra byte lets the reader tell a
    // file at the limit from one beyond it.
    const QByteArray bytes = in.read(qint64(korvane::kMaxPriceBookBytes) + 1);
    // A failed read can look like a short file, so the error state is asked before the bytes are
    // parsed.
    if (in.error() != QFile::NoError)
        return tr("The price book could not be read: %1").arg(in.errorString());
    const korvane::PriceBookResult read =
        korvane::readPriceBook(std::string_view(bytes.constData(), std::size_t(bytes.size())), book());
    if (!read)
        return fromUtf8(read.error);
    PriceBook imported = read.book;
    // A CSV read over the built-in book keeps its name, which its new prices no longer fit.
    if (!imported.isBuiltIn() && imported.name == korvane::builtInPriceBook().name)
        imported.name = "Own prices";
    // Copied now, because apply replaces the book in use.
    PriceBook before = book();
    // Counts prices alone: an import that changes only the labour rate reports 0 prices changed.
    int changed = 0;
    for (std::size_t i = 0; i < imported.prices.size(); ++i)
        changed += imported.prices[i] != before.prices[i];
    apply(imported, false);
    const QString from = QFileInfo(path).fileName();
    const QString name = QString::fromStdString(imported.name);
    m_importSummary = changed == 1 ? tr("Imported \u2018%1\u2019 from %2: 1 price changed.").arg(name, from)
                                   : tr("Imported \u2018%1\u2019 from %2: %3 prices changed.").arg(name, from).arg(changed);
    // This is reached even when the import equalled the book in use, so undoImport then still
    // returns true.
    m_beforeImport = std::move(before);
    emit importChanged();
    return {};
}

bool PricesForm::undoImport()
{
    if (!m_beforeImport)
        return false;
    PriceBook before = std::move(*m_beforeImport);
    // On its way apply empties m_beforeImport, so a second undo returns false: there is one step
    // back and no redo.
    apply(std::move(before), false);
    return true;
}

void PricesForm::forgetImport()
{
    // Since apply calls this for every change, the early return keeps importChanged quiet when
    // there is no import to forget.
    if (!m_beforeImport && m_importSummary.isEmpty())
        return;
    m_beforeImport.reset();
    m_importSummary.clear();
    emit importChanged();
}

QString PricesForm::exportText(const QString &format) const
{
    const PriceBook &current = book();
    // Any format other than exactly "csv" gives JSON.
    return QString::fromStdString(format == QLatin1String("csv") ? korvane::priceBookCsv(current) : korvane::priceBookJson(current));
}

void PricesForm::share(const QString &format) const
{
    m_main.platform()->share(QStringLiteral("Korvane price book"), exportText(format), fromUtf8(korvane::kChooserTitle));
}
