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
    m_reader.setMaxThreadCount(1);
}

// A read under way posts its result to this model: it must be done before the model goes.
HistoryModel::~HistoryModel() { m_reader.waitForDone(); }

int HistoryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QHash<int, QByteArray> HistoryModel::roleNames() const
{
    return {{FileNameRole, "fileName"}, {NameRole, "name"},           {DateTextRole, "dateText"},
            {ModifiedRole, "modified"}, {IsSaveRole, "isSave"},       {SectionRole, "section"},
            {RoomCountRole, "roomCount"}, {TotalTextRole, "totalText"}, {OpenProblemRole, "openProblem"}};
}

namespace {
HistoryModel::PriceBookSource s_priceBook;
const korvane::PriceBook &bookInUse() { return s_priceBook ? s_priceBook() : korvane::builtInPriceBook(); }
// Rows a view has shown keep their texts; past this many (a long scroll), they start again.
constexpr qsizetype kShownKept = 2048;
// Row by row costs a move of the rows below each; past a few dozen a new list is cheaper.
constexpr qsizetype kChangesRowByRow = 64;
}  // namespace

void HistoryModel::setPriceBookSource(PriceBookSource source) { s_priceBook = std::move(source); }

HistoryModel::Shown &HistoryModel::shown(const Item &item) const
{
    if (m_shown.size() >= kShownKept && !m_shown.contains(item.fname))
        m_shown.clear();
    return m_shown[item.fname];
}

const std::pair<int, QString> &HistoryModel::summaryOf(const Item &item) const
{
    Shown &row = shown(item);
    if (!row.summary) {
        const korvane::HistoryRead file = m_folder.read(item.fname);
        const korvane::LoadResult loaded =
            file ? korvane::readSaveText(std::string_view(file.bytes.constData(), std::size_t(file.bytes.size())))
                 : korvane::LoadResult{{}, file.error.toStdString()};
        if (!loaded) {
            row.summary.emplace(-1, QStringLiteral("Cannot be read"));
        } else {
            // Today's prices, not those of the day it was saved: the save holds only the rooms.
            const korvane::Estimate house = korvane::estimateOfSave(loaded, bookInUse());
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
    const Item &item = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return item.isSave ? item.name : item.fname;
    case FileNameRole:
        return item.fname;
    case DateTextRole: {
        Shown &row = shown(item);
        if (!row.dateText)
            // The locale's short date and time, on one line of a phone's row.
            row.dateText = QLocale().toString(QDateTime::fromMSecsSinceEpoch(item.modifiedMs).toLocalTime(), QLocale::ShortFormat);
        return *row.dateText;
    }
    case ModifiedRole:
        return QDateTime::fromMSecsSinceEpoch(item.modifiedMs);
    case IsSaveRole:
        return item.isSave;
    case SectionRole:
        return item.isSave ? QString() : kOtherFiles;
    case RoomCountRole:
        return item.isSave ? summaryOf(item).first : -1;
    case TotalTextRole:
        return item.isSave ? summaryOf(item).second : QString();
    case OpenProblemRole:
        return item.fname == m_problemFile ? m_problem : QString();
    }
    return {};
}

bool HistoryModel::before(SortOrder order, const Item &x, const Item &y)
{
    // Saves first, in the chosen order; the other files after them by file name, whatever the order.
    if (x.isSave != y.isSave)
        return x.isSave;
    if (!x.isSave)
        return x.fname < y.fname;
    const auto byName = [](const Item &a, const Item &b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.fname < b.fname;
    };
    switch (order) {
    case NewestFirst:
        return x.modifiedMs != y.modifiedMs ? x.modifiedMs > y.modifiedMs : byName(x, y);
    case OldestFirst:
        return x.modifiedMs != y.modifiedMs ? x.modifiedMs < y.modifiedMs : byName(x, y);
    case ByName:
        break;
    }
    return byName(x, y);
}

void HistoryModel::sortRows()
{
    std::sort(m_rows.begin(), m_rows.end(), [this](const Item &x, const Item &y) { return before(m_order, x, y); });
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
    if (reason.isEmpty() && m_problemFile.isEmpty())
        return;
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
    // The watch is set before the time is read and the folder listed, so any change after this
    // moment shows in it; changes before it are in the read.
    const QFileInfo dir = folderInfo();
    if (!m_watch.watching() && dir.isDir())
        m_watch.watch(dir.absoluteFilePath());
    m_watch.takeChanged();
    m_folderModifiedMs = dir.exists() ? dir.lastModified().toMSecsSinceEpoch() : -1;
    // Without a watch only the time tells, and a change in the same tick as the read could keep
    // it: a folder changed within the last second is then read again at the next look.
    m_folderChanged = !m_watch.watching() && dir.exists() && QDateTime::currentMSecsSinceEpoch() - m_folderModifiedMs < 1000;
}

bool HistoryModel::folderChanged()
{
    if (m_watch.takeChanged() || m_folderChanged)
        return true;
    const QFileInfo dir = folderInfo();
    return (dir.exists() ? dir.lastModified().toMSecsSinceEpoch() : -1) != m_folderModifiedMs;
}

void HistoryModel::bringUpToDate() { update(false); }

void HistoryModel::refresh() { update(true); }

void HistoryModel::update(bool readAnyway)
{
    if (m_listed) {
        setOpenProblem(m_problemFile, QString());
        const korvane::PriceBook &book = bookInUse();
        if (m_pricedWith != book) {
            m_pricedWith = book;
            for (Shown &row : m_shown)
                row.summary.reset();
            if (!m_rows.empty())
                emit dataChanged(index(0), index(int(m_rows.size()) - 1), {RoomCountRole, TotalTextRole});
        }
    }
    if (m_reading) {
        // The read under way may have passed the change by; another follows it.
        m_readAgain = m_readAgain || readAnyway;
        return;
    }
    if (m_listed && !readAnyway && !folderChanged())
        return;
    read();
}

void HistoryModel::read()
{
    watchFolder();
    const bool whole = !m_listed;
    if (!m_listed)
        m_pricedWith = bookInUse();
    if (std::optional<QList<Item>> found = m_folder.scanUpTo(kReadInPlaceUpTo)) {
        take(changesBetween(m_rows, std::move(*found), whole, m_order));
        return;
    }
    m_reading = true;
    emit readingChanged();
    m_reader.start([this, folder = m_folder, rows = m_rows, whole, order = m_order]() mutable {
        Changes changes = changesBetween(rows, folder.scan(), whole, order);
        // Let go of the rows before the model takes the changes, so that it edits them in place.
        rows = {};
        QMetaObject::invokeMethod(this, [this, changes = std::move(changes)]() mutable { landed(std::move(changes)); },
                                  Qt::QueuedConnection);
    });
}

void HistoryModel::landed(Changes changes)
{
    m_reading = false;
    take(std::move(changes));
    emit readingChanged();
    // What changed while the folder was being read may have been passed by.
    if (m_readAgain || folderChanged()) {
        m_readAgain = false;
        read();
    }
}

HistoryModel::Changes HistoryModel::changesBetween(const QList<Item> &rows, QList<Item> found, bool whole, SortOrder order)
{
    Changes changes;
    changes.sortedBy = order;
    if (!whole) {
        QHash<QString, const Item *> arrived;
        arrived.reserve(found.size());
        for (const Item &item : std::as_const(found))
            arrived.insert(item.fname, &item);
        // The rows whose file went or changed go; what is left of arrived is then new or changed.
        for (const Item &was : rows) {
            const auto it = arrived.constFind(was.fname);
            if (it == arrived.cend() || (*it)->modifiedMs != was.modifiedMs || (*it)->isSave != was.isSave || (*it)->name != was.name)
                changes.gone.append(was);
            else
                arrived.erase(it);
            if (changes.gone.size() > kChangesRowByRow)
                break;
        }
        if (changes.gone.size() + arrived.size() <= kChangesRowByRow) {
            for (const Item *item : std::as_const(arrived))
                changes.arrived.append(*item);
            // In the list's order, so that the rows come in the same way whatever the hash's order.
            std::sort(changes.arrived.begin(), changes.arrived.end(), [order](const Item &x, const Item &y) { return before(order, x, y); });
            return changes;
        }
        changes.gone.clear();
    }
    changes.whole = true;
    changes.items = std::move(found);
    std::sort(changes.items.begin(), changes.items.end(), [order](const Item &x, const Item &y) { return before(order, x, y); });
    return changes;
}

void HistoryModel::take(Changes changes)
{
    const auto inOrder = [this](const Item &x, const Item &y) { return before(m_order, x, y); };
    if (changes.whole) {
        beginResetModel();
        m_problemFile.clear();
        m_problem.clear();
        m_shown.clear();
        m_rows = std::move(changes.items);
        // The order was chosen again while the folder was being read.
        if (changes.sortedBy != m_order)
            sortRows();
        m_saveCount = int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Item &item) { return item.isSave; }));
        m_listed = true;
        endResetModel();
        emit countChanged();
        return;
    }
    for (const Item &item : std::as_const(changes.gone)) {
        const auto at = std::lower_bound(m_rows.cbegin(), m_rows.cend(), item, inOrder);
        if (at == m_rows.cend() || at->fname != item.fname)
            continue;
        const int i = int(at - m_rows.cbegin());
        beginRemoveRows({}, i, i);
        m_saveCount -= item.isSave;
        m_shown.remove(item.fname);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    for (Item &item : changes.arrived) {
        const int i = int(std::upper_bound(m_rows.cbegin(), m_rows.cend(), item, inOrder) - m_rows.cbegin());
        beginInsertRows({}, i, i);
        m_saveCount += item.isSave;
        m_rows.insert(i, std::move(item));
        endInsertRows();
    }
    if (!changes.gone.isEmpty() || !changes.arrived.isEmpty())
        emit countChanged();
}

int HistoryModel::rowOf(const QString &fname) const
{
    if (fname.isEmpty())
        return -1;
    const auto it = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const Item &r) { return r.fname == fname; });
    return it == m_rows.cend() ? -1 : int(it - m_rows.cbegin());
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
