#include "storage/historymodel.h"

#include <QLocale>

#include "compare.h"
#include "displaytext.h"
#include "theme/numberform.h"
#include "savetext.h"

#include <QDateTime>
#include <QHash>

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
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_folderChanged = true; });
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
            // Grouped in the locale's separators, as the header writes the total on screen.
            const std::string total = korvane::groupedTotal(house.valx().value_or(""), house.priceBook().symbol, localNumberForm());
            row.summary.emplace(korvane::tickedRooms(house.sheet()), QString::fromStdString(total));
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
            // The locale's short date and time, on one line of a phone's row.
            row.dateText = QLocale().toString(QDateTime::fromMSecsSinceEpoch(row.item.modifiedMs).toLocalTime(), QLocale::ShortFormat);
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

bool HistoryModel::before(const Row &x, const Row &y) const
{
    // Saves first, in the chosen order; the other files after them by file name, whatever the order.
    if (x.item.isSave != y.item.isSave)
        return x.item.isSave;
    if (!x.item.isSave)
        return x.item.fname < y.item.fname;
    const auto byName = [](const Row &a, const Row &b) {
        const int c = a.item.name.compare(b.item.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.item.fname < b.item.fname;
    };
    switch (m_order) {
    case NewestFirst:
        return x.item.modifiedMs != y.item.modifiedMs ? x.item.modifiedMs > y.item.modifiedMs : byName(x, y);
    case OldestFirst:
        return x.item.modifiedMs != y.item.modifiedMs ? x.item.modifiedMs < y.item.modifiedMs : byName(x, y);
    case ByName:
        break;
    }
    return byName(x, y);
}

void HistoryModel::sortRows()
{
    std::sort(m_rows.begin(), m_rows.end(), [this](const Row &x, const Row &y) { return before(x, y); });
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

QFileInfo HistoryModel::folderInfo() const
{
    QFileInfo dir = m_folder.trueDirectory(HistoryFolder::kFolder);
    dir.setCaching(false);
    return dir;
}

void HistoryModel::watchFolder()
{
    // Read before the scan: a change during it shows as a newer time at the next look. The
    // file system's clock ticks coarsely (a few milliseconds), so a change in the same tick as
    // the scan could keep the time; a folder changed within the last second is read again at
    // the next look whatever its time says.
    const QFileInfo dir = folderInfo();
    m_folderModifiedMs = dir.exists() ? dir.lastModified().toMSecsSinceEpoch() : -1;
    m_folderChanged = dir.exists() && QDateTime::currentMSecsSinceEpoch() - m_folderModifiedMs < 1000;
    if (dir.isDir() && !m_watcher.directories().contains(dir.absoluteFilePath()))
        m_watcher.addPath(dir.absoluteFilePath());
}

void HistoryModel::bringUpToDate()
{
    if (!m_listed) {
        refresh();
        return;
    }
    setOpenProblem(m_problemFile, QString());
    const korvane::PriceBook &book = s_priceBook ? s_priceBook() : korvane::builtInPriceBook();
    if (m_pricedWith != book) {
        m_pricedWith = book;
        for (const Row &row : m_rows)
            row.summary.reset();
        if (!m_rows.empty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), {RoomCountRole, TotalTextRole});
    }
    const QFileInfo dir = folderInfo();
    const qint64 modifiedMs = dir.exists() ? dir.lastModified().toMSecsSinceEpoch() : -1;
    if (!m_folderChanged && modifiedMs == m_folderModifiedMs)
        return;
    watchFolder();
    takeChanges(m_folder.scan());
}

void HistoryModel::takeChanges(const QList<korvane::ListedItem> &items)
{
    QHash<QString, const korvane::ListedItem *> arrived;
    arrived.reserve(items.size());
    for (const korvane::ListedItem &item : items)
        arrived.insert(item.fname, &item);
    // The rows whose file went or changed go; what is left of arrived is then new or changed.
    std::vector<std::size_t> gone;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const korvane::ListedItem &was = m_rows[i].item;
        const auto it = arrived.find(was.fname);
        if (it == arrived.end() || (*it)->modifiedMs != was.modifiedMs || (*it)->isSave != was.isSave || (*it)->name != was.name)
            gone.push_back(i);
        else
            arrived.erase(it);
    }
    // Row by row costs a move of the rows below each; past a few dozen a new list is cheaper.
    if (gone.size() + std::size_t(arrived.size()) > 64) {
        refresh();
        return;
    }
    const int countBefore = count();
    for (auto i = gone.rbegin(); i != gone.rend(); ++i) {
        beginRemoveRows({}, int(*i), int(*i));
        m_saveCount -= m_rows[*i].item.isSave;
        m_rows.erase(m_rows.begin() + std::ptrdiff_t(*i));
        endRemoveRows();
    }
    for (const korvane::ListedItem *item : std::as_const(arrived)) {
        Row row{*item, std::nullopt, std::nullopt};
        const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row,
                                         [this](const Row &x, const Row &y) { return before(x, y); });
        const int i = int(at - m_rows.begin());
        beginInsertRows({}, i, i);
        m_saveCount += item->isSave;
        m_rows.insert(at, std::move(row));
        endInsertRows();
    }
    if (count() != countBefore || !gone.empty() || !arrived.isEmpty())
        emit countChanged();
}

void HistoryModel::refresh()
{
    beginResetModel();
    m_problemFile.clear();
    m_problem.clear();
    m_pricedWith = s_priceBook ? s_priceBook() : korvane::builtInPriceBook();
    watchFolder();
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

FileAction HistoryModel::outcome(const korvane::FileOutcome &done)
{
    // Whatever happened, the folder may have changed under the list (a file that vanished).
    refresh();
    return {ErrorKind(done.kind), done.error};
}

static korvane::Existing existingFor(bool replace) { return replace ? korvane::Existing::Replace : korvane::Existing::Keep; }

FileAction HistoryModel::rename(const QString &fname, const QString &newName, bool replace)
{
    return outcome(m_folder.rename(fname, newName, existingFor(replace)));
}

FileAction HistoryModel::duplicate(const QString &fname, const QString &newName, bool replace)
{
    return outcome(m_folder.duplicate(fname, newName, existingFor(replace)));
}

FileAction HistoryModel::remove(const QString &fname) { return outcome(m_folder.remove(fname)); }
