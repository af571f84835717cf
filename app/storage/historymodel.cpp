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

HistoryModel::Shown &HistoryModel::shown(const QString &fname) const
{
    if (m_shown.size() >= kShownKept && !m_shown.contains(fname))
        m_shown.clear();
    return m_shown[fname];
}

const std::pair<int, QString> &HistoryModel::summaryOf(const QString &fname) const
{
    Shown &row = shown(fname);
    if (!row.summary) {
        const korvane::HistoryRead file = m_folder.read(fname);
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
    const korvane::ListedRows::Row &item = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return (item.isSave ? m_rows.name(item) : m_rows.fileName(item)).toString();
    case FileNameRole:
        return m_rows.fileName(item).toString();
    case DateTextRole: {
        Shown &row = shown(m_rows.fileName(item).toString());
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
        return item.isSave ? summaryOf(m_rows.fileName(item).toString()).first : -1;
    case TotalTextRole:
        return item.isSave ? summaryOf(m_rows.fileName(item).toString()).second : QString();
    case OpenProblemRole:
        return m_rows.fileName(item) == m_problemFile ? m_problem : QString();
    }
    return {};
}

void HistoryModel::setSortOrder(SortOrder order)
{
    if (order == m_order)
        return;
    m_order = order;
    if (m_listed) {
        beginResetModel();
        m_rows.sort(korvane::ListOrder(order));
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
            if (m_rows.size() > 0)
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
    if (std::optional<korvane::ListedRows> found = m_folder.scanUpTo(kReadInPlaceUpTo)) {
        take(korvane::changesBetween(m_rows, std::move(*found), whole, order(), kChangesRowByRow));
        return;
    }
    m_reading = true;
    emit readingChanged();
    m_reader.start([this, folder = m_folder, rows = m_rows, whole, order = order()]() mutable {
        korvane::ListChanges changes = korvane::changesBetween(rows, folder.scanRows(), whole, order, kChangesRowByRow);
        // Let go of the rows before the model takes the changes, so that it edits them in place.
        rows = {};
        QMetaObject::invokeMethod(this, [this, changes = std::move(changes)]() mutable { landed(std::move(changes)); },
                                  Qt::QueuedConnection);
    });
}

void HistoryModel::landed(korvane::ListChanges changes)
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

void HistoryModel::take(korvane::ListChanges changes)
{
    if (changes.whole) {
        beginResetModel();
        m_problemFile.clear();
        m_problem.clear();
        m_shown.clear();
        m_rows = std::move(changes.rows);
        // The order was chosen again while the folder was being read.
        if (changes.sortedBy != order())
            m_rows.sort(order());
        m_saveCount = m_rows.saveCount();
        m_listed = true;
        endResetModel();
        emit countChanged();
        return;
    }
    for (qsizetype g = 0; g < changes.gone.size(); ++g) {
        const qsizetype i = m_rows.find(changes.gone, g, order());
        if (i < 0)
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_saveCount -= changes.gone.at(g).isSave;
        m_shown.remove(changes.gone.fileName(g).toString());
        m_rows.removeAt(i);
        endRemoveRows();
    }
    for (qsizetype c = 0; c < changes.rows.size(); ++c) {
        const qsizetype i = m_rows.placeFor(changes.rows, c, order());
        beginInsertRows({}, int(i), int(i));
        m_rows.insertAt(i, changes.rows, c);
        m_saveCount += changes.rows.at(c).isSave;
        endInsertRows();
    }
    if (changes.gone.size() > 0 || changes.rows.size() > 0)
        emit countChanged();
}

int HistoryModel::rowOf(const QString &fname) const
{
    if (fname.isEmpty())
        return -1;
    return int(m_rows.indexOf(fname));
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
