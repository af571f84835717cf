/*
 * Holds a folder listing as small rows that point into one shared string of file names, and
 * compares two such listings. Sorting, inserting and removing move only the rows; the text only
 * grows at its end, so the offsets already given out stay right. The two binary searches rely on
 * the rows having been sorted with the same order that is passed to them. A fresh read is turned
 * into row changes by matching file names through a hash, or into a whole new list when too much
 * differs.
 */
#include "storage/listedrows.h"

#include <QHash>

#include <algorithm>

namespace korvane {

// What two rows are compared by. The views point into the owning list's text, so a key must not
// outlive a change to that text.
struct ListedRows::Key {
    QStringView fileName, name;
    qint64 modifiedMs;
    bool isSave;
};

ListedRows::ListedRows(const QList<ListedItem> &items)
{
    m_rows.reserve(items.size());
    for (const ListedItem &item : items)
        append(item.fname, item.name.size(), item.modifiedMs, item.isSave);
}

void ListedRows::append(QStringView fileName, qsizetype nameLength, qint64 modifiedMs, bool isSave)
{
    // The offset is the text's length before the name is added, so this comes before the append
    // below. With KORVANE-A-HISTORY.txt (21 characters) as the first row, at is 0 and the next
    // row's at is 21.
    m_rows.append({modifiedMs, quint32(m_names.size()), quint16(fileName.size()), quint16(nameLength), isSave});
    m_names.append(fileName);
}

void ListedRows::append(const ListedRows &rows)
{
    // Taken before the texts are joined: with 21 characters already here, an incoming row at 0
    // moves to 21.
    const quint32 offset = quint32(m_names.size());
    m_names.append(rows.m_names);
    m_rows.reserve(m_rows.size() + rows.size());
    for (Row row : rows.m_rows) {
        row.at += offset;
        m_rows.append(row);
    }
}

QList<ListedItem> ListedRows::items() const
{
    QList<ListedItem> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(item(i));
    return out;
}

ListedItem ListedRows::item(qsizetype i) const
{
    const Row &row = m_rows.at(i);
    return {fileName(row).toString(), name(row).toString(), row.modifiedMs, row.isSave};
}

int ListedRows::saveCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row &row) { return row.isSave; }));
}

qsizetype ListedRows::indexOf(QStringView fileName) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (this->fileName(i) == fileName)
            return i;
    return -1;
}

ListedRows::Key ListedRows::key(qsizetype i) const
{
    const Row &row = m_rows.at(i);
    return {fileName(row), row.isSave ? name(row) : QStringView(), row.modifiedMs, row.isSave};
}

// A strict order in which two different file names never tie: names that differ only in case fall
// back to the exact file name. The binary searches need this to land on one definite row.
bool ListedRows::before(ListOrder order, const Key &x, const Key &y)
{
    // Saves first, in the chosen order; the other files after them by file name, whatever the order.
    if (x.isSave != y.isSave)
        return x.isSave;
    if (!x.isSave)
        return x.fileName < y.fileName;
    const auto byName = [&] {
        const int c = x.name.compare(y.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x.fileName < y.fileName;
    };
    switch (order) {
    case ListOrder::NewestFirst:
        return x.modifiedMs != y.modifiedMs ? x.modifiedMs > y.modifiedMs : byName();
    case ListOrder::OldestFirst:
        return x.modifiedMs != y.modifiedMs ? x.modifiedMs < y.modifiedMs : byName();
    case ListOrder::ByName:
        break;
    }
    return byName();
}

void ListedRows::sort(ListOrder order)
{
    // The keys view the names' text, which stays put while std::sort swaps rows.
    const auto keyOf = [this](const Row &row) {
        return Key{fileName(row), row.isSave ? name(row) : QStringView(), row.modifiedMs, row.isSave};
    };
    std::sort(m_rows.begin(), m_rows.end(), [&](const Row &x, const Row &y) { return before(order, keyOf(x), keyOf(y)); });
}

qsizetype ListedRows::find(const ListedRows &rows, qsizetype i, ListOrder order) const
{
    const Key wanted = rows.key(i);
    // The first row not before the one wanted: that row itself, if it is there.
    qsizetype low = 0, high = size();
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (before(order, key(mid), wanted))
            low = mid + 1;
        else
            high = mid;
    }
    // ByName does not compare times, so a file changed since can land on the same row; the time
    // tells it from the one wanted. When every row comes before it, low equals size() and must not
    // be read.
    return low < size() && fileName(low) == wanted.fileName && at(low).modifiedMs == wanted.modifiedMs ? low : -1;
}

// Finds the first row that the coming one belongs before. Under NewestFirst, with times 50, 30, 10
// and a coming 20, the middle row 30 moves low to 2, row 10 moves high to 2, and the place is 2.
qsizetype ListedRows::placeFor(const ListedRows &rows, qsizetype i, ListOrder order) const
{
    const Key coming = rows.key(i);
    qsizetype low = 0, high = size();
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (before(order, coming, key(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void ListedRows::insertAt(qsizetype place, const ListedRows &rows, qsizetype i)
{
    Row row = rows.at(i);
    // The copied offset counts in the other list's text. The name goes at the end of this one,
    // wherever the row itself is placed.
    row.at = quint32(m_names.size());
    m_names.append(rows.fileName(i));
    m_rows.insert(place, row);
}

ListChanges changesBetween(const ListedRows &rows, ListedRows found, bool whole, ListOrder order, qsizetype rowByRowUpTo)
{
    ListChanges changes;
    changes.sortedBy = order;
    if (!whole) {
        // The keys are views into found's text, so found must stay unchanged while this hash is in
        // use.
        QHash<QStringView, qsizetype> arrived;
        arrived.reserve(found.size());
        for (qsizetype i = 0; i < found.size(); ++i)
            arrived.insert(found.fileName(i), i);
        // The rows whose file went or changed go; what is left of arrived is then new or changed.
        for (qsizetype i = 0; i < rows.size() && changes.gone.size() <= rowByRowUpTo; ++i) {
            const ListedRows::Row &was = rows.at(i);
            const auto it = arrived.constFind(rows.fileName(was));
            const ListedRows::Row *now = it == arrived.cend() ? nullptr : &found.at(*it);
            if (!now || now->modifiedMs != was.modifiedMs || now->isSave != was.isSave
                || (was.isSave && found.name(*now) != rows.name(was)))
                changes.gone.append(rows.fileName(was), was.nameLength, was.modifiedMs, was.isSave);
            else
                arrived.erase(it);
        }
        // A changed file counts twice, once as gone and once as arrived: with a limit of 2, one
        // changed file still goes row by row, while two make 4 and give a whole list. If the loop
        // stopped early, gone alone is over the limit, so a half-checked arrived is never used.
        if (changes.gone.size() + arrived.size() <= rowByRowUpTo) {
            for (const qsizetype i : std::as_const(arrived)) {
                const ListedRows::Row &row = found.at(i);
                changes.rows.append(found.fileName(row), row.nameLength, row.modifiedMs, row.isSave);
            }
            // In the list's order, so that the rows come in the same way whatever the hash's order.
            changes.rows.sort(order);
            return changes;
        }
        changes.gone = {};
    }
    changes.whole = true;
    changes.rows = std::move(found);
    changes.rows.sort(order);
    return changes;
}

}  // namespace korvane
