#include "storage/historymodel.h"

#include "compare.h"
#include "savetext.h"

#include <algorithm>

using korvane::HistoryFolder;

namespace {

const QString kOtherFiles = QStringLiteral("Other files");

}  // namespace

HistoryModel::HistoryModel(QObject *parent)
    : HistoryModel(HistoryFolder::defaultStorageRoot(), parent)
{
}

HistoryModel::HistoryModel(const QString &storageRoot, QObject *parent)
    : QAbstractListModel(parent)
    , m_folder(storageRoot)
{
}

int HistoryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QHash<int, QByteArray> HistoryModel::roleNames() const
{
    return {{FileNameRole, "fileName"}, {NameRole, "name"},           {DateTextRole, "dateText"},
            {ModifiedRole, "modified"}, {IsSaveRole, "isSave"},       {SectionRole, "section"},
            {RoomCountRole, "roomCount"}, {TotalTextRole, "totalText"}, {OpenProblemRole, "openProblem"}};
}

namespace {
HistoryModel::PriceBookSource s_priceBook;
}  // namespace

void HistoryModel::setPriceBookSource(PriceBookSource source) { s_priceBook = std::move(source); }

const std::pair<int, QString> &HistoryModel::summaryOf(const Row &row) const
{
    if (!row.summary) {
        const korvane::HistoryRead file = m_folder.read(row.item.fname);
        const korvane::LoadResult loaded =
            file ? korvane::readSaveText(std::string_view(file.bytes.constData(), std::size_t(file.bytes.size())))
                 : korvane::LoadResult{{}, file.error.toStdString()};
        if (!loaded) {
            row.summary.emplace(-1, QStringLiteral("Cannot be read"));
        } else {
            // Today's prices, not those of the day it was saved: the save holds only the rooms.
            const korvane::Estimate house =
                korvane::estimateOfSave(loaded, s_priceBook ? s_priceBook() : korvane::builtInPriceBook());
            row.summary.emplace(korvane::tickedRooms(house.sheet()), QString::fromStdString(house.valx().value_or("")));
        }
    }
    return *row.summary;
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_rows.size()))
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.item.isSave ? row.item.name : row.item.fname;
    case FileNameRole:
        return row.item.fname;
    case DateTextRole:
        if (!row.dateText)
            row.dateText = HistoryFolder::dateText(QDateTime::fromMSecsSinceEpoch(row.item.modifiedMs));
        return *row.dateText;
    case ModifiedRole:
        return QDateTime::fromMSecsSinceEpoch(row.item.modifiedMs);
    case IsSaveRole:
        return row.item.isSave;
    case SectionRole:
        return row.item.isSave ? QString() : kOtherFiles;
    case RoomCountRole:
        return row.item.isSave ? summaryOf(row).first : -1;
    case TotalTextRole:
        return row.item.isSave ? summaryOf(row).second : QString();
    case OpenProblemRole:
        return row.item.fname == m_problemFile ? m_problem : QString();
    }
    return {};
}

void HistoryModel::sortRows()
{
    // Saves first, in the chosen order; the other files after them by file name, whatever the order.
    const auto firstOther = std::stable_partition(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.item.isSave; });
    const auto byFileName = [](const Row &x, const Row &y) { return x.item.fname < y.item.fname; };
    const auto byName = [](const Row &x, const Row &y) {
        const int c = x.item.name.compare(y.item.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x.item.fname < y.item.fname;
    };
    switch (m_order) {
    case NewestFirst:
        std::sort(m_rows.begin(), firstOther, [&](const Row &x, const Row &y) {
            return x.item.modifiedMs != y.item.modifiedMs ? x.item.modifiedMs > y.item.modifiedMs : byName(x, y);
        });
        break;
    case OldestFirst:
        std::sort(m_rows.begin(), firstOther, [&](const Row &x, const Row &y) {
            return x.item.modifiedMs != y.item.modifiedMs ? x.item.modifiedMs < y.item.modifiedMs : byName(x, y);
        });
        break;
    case ByName:
        std::sort(m_rows.begin(), firstOther, byName);
        break;
    }
    std::sort(firstOther, m_rows.end(), byFileName);
}

void HistoryModel::setSortOrder(SortOrder order)
{
    if (order == m_order)
        return;
    m_order = order;
    if (m_listed) {
        beginResetModel();
        sortRows();
        endResetModel();
    }
    emit sortOrderChanged();
}

void HistoryModel::setOpenProblem(const QString &fname, const QString &reason)
{
    const int before = rowOf(m_problemFile);
    m_problemFile = reason.isEmpty() ? QString() : fname;
    m_problem = reason;
    for (const int row : {before, rowOf(m_problemFile)})
        if (row >= 0)
            emit dataChanged(index(row), index(row), {OpenProblemRole});
}

void HistoryModel::refresh()
{
    beginResetModel();
    m_problemFile.clear();
    m_problem.clear();
    const QList<korvane::ListedItem> items = m_folder.scan();
    m_rows.clear();
    m_rows.reserve(std::size_t(items.size()));
    m_saveCount = 0;
    for (const korvane::ListedItem &item : items) {
        m_rows.push_back({item, std::nullopt, std::nullopt});
        m_saveCount += item.isSave;
    }
    sortRows();
    m_listed = true;
    endResetModel();
    emit countChanged();
}

int HistoryModel::rowOf(const QString &fname) const
{
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row &r) { return r.item.fname == fname; });
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

QVariant HistoryModel::outcome(const korvane::FileOutcome &done)
{
    // Whatever happened, the folder may have changed under the list (a file that vanished).
    refresh();
    return QVariantMap{{QStringLiteral("error"), done.error}, {QStringLiteral("nameInUse"), done.nameInUse}};
}

static korvane::Existing existingFor(bool replace) { return replace ? korvane::Existing::Replace : korvane::Existing::Keep; }

QVariant HistoryModel::rename(const QString &fname, const QString &newName, bool replace)
{
    return outcome(m_folder.rename(fname, newName, existingFor(replace)));
}

QVariant HistoryModel::duplicate(const QString &fname, const QString &newName, bool replace)
{
    return outcome(m_folder.duplicate(fname, newName, existingFor(replace)));
}

QVariant HistoryModel::remove(const QString &fname) { return outcome(m_folder.remove(fname)); }
