#pragma once
// The items of the saves folder as a long list holds them: each row a few numbers into one text
// of all the file names, so that a hundred thousand rows take a few megabytes, not tens; and the
// rows in the list's order, with what a read of the folder changed in them.

#include <QList>
#include <QString>
#include <QStringView>

namespace korvane {

// One item of the saves folder as a listing finds it, cheap enough to hold ten thousand of.
struct ListedItem {
    QString fname;        // the file name; for a name that is not UTF-8, a lossy reading of it
    QString name;         // for a save, the name it was saved under; else empty
    qint64 modifiedMs;    // last modification, milliseconds since the epoch (UTC)
    bool isSave;          // a regular file named as a save is named: it can be loaded
};

enum class ListOrder { NewestFirst, OldestFirst, ByName };

class ListedRows
{
public:
    struct Row {
        qint64 modifiedMs;   // as ListedItem's
        quint32 at;          // where its file name starts in the names' text
        quint16 length;      // the file name's length (a file name is at most 255 bytes)
        quint16 nameLength;  // a save's name, which follows the file name's prefix
        bool isSave;
    };

    ListedRows() = default;
    // The items in the order given.
    explicit ListedRows(const QList<ListedItem> &items);

    // An item at the end: its file name, and for a save the length of its name, which follows
    // the file name's prefix.
    void append(QStringView fileName, qsizetype nameLength, qint64 modifiedMs, bool isSave);
    void append(const ListedRows &rows);
    QList<ListedItem> items() const;

    qsizetype size() const { return m_rows.size(); }
    const Row &at(qsizetype i) const { return m_rows.at(i); }
    QStringView fileName(qsizetype i) const { return fileName(m_rows.at(i)); }
    QStringView fileName(const Row &row) const { return QStringView(m_names).mid(row.at, row.length); }
    // A save's name; empty for another item.
    QStringView name(const Row &row) const { return fileName(row).mid(kNameFrom, row.nameLength); }
    ListedItem item(qsizetype i) const;
    int saveCount() const;
    // The row of a file name, or -1; a look at every row.
    qsizetype indexOf(QStringView fileName) const;

    // The list's order: saves first, in the order chosen, then the other files by file name.
    void sort(ListOrder order);
    // Where, in this list sorted in order, row i of rows stands (the same file, as it was then);
    // -1 if it is not there.
    qsizetype find(const ListedRows &rows, qsizetype i, ListOrder order) const;
    // Where row i of rows goes in this list sorted in order: after every row not after it.
    qsizetype placeFor(const ListedRows &rows, qsizetype i, ListOrder order) const;
    // Takes row i of rows in at place.
    void insertAt(qsizetype place, const ListedRows &rows, qsizetype i);
    void removeAt(qsizetype i) { m_rows.removeAt(i); }

private:
    // "KORVANE-": a save's name starts after it.
    static constexpr qsizetype kNameFrom = 8;
    struct Key;
    Key key(qsizetype i) const;
    static bool before(ListOrder order, const Key &x, const Key &y);

    QString m_names;  // every row's file name, one after another; a row that goes leaves its text
    QList<Row> m_rows;
};

// What a read of the folder found, against the rows it started from: every item anew, sorted
// (the first read, or when too many changed for row by row), or the items that went or changed
// and, sorted, those that came or changed.
struct ListChanges {
    bool whole = false;
    ListOrder sortedBy = ListOrder::NewestFirst;
    ListedRows rows;  // every item when whole; else those that came or changed
    ListedRows gone;  // when not whole
};
ListChanges changesBetween(const ListedRows &rows, ListedRows found, bool whole, ListOrder order,
                           qsizetype rowByRowUpTo);

}  // namespace korvane

Q_DECLARE_TYPEINFO(korvane::ListedRows::Row, Q_PRIMITIVE_TYPE);
