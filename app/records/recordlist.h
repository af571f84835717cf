#pragma once
// RecordList: rows of one Q_GADGET record type as a list model for QML, each of the record's
// properties a role of the same name. A delegate declares the roles it reads as typed required
// properties, so the screens bind typed values rather than the members of a map.
//
// RecordList is what QML sees; a C++ owner keeps a Records<Row>, and replaces its rows whole or
// adds one at the end.

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>

#include <utility>
#include <vector>

class RecordList : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    virtual int count() const = 0;

signals:
    void countChanged();

protected:
    // rowType: the record's meta-object, whose properties are the roles.
    RecordList(const QMetaObject &rowType, QObject *parent);
    // The record of row i, for its meta-object to read from.
    virtual const void *rowAt(int i) const = 0;
    // Around a change of every row: the views reset, and hear of the count if it moved.
    void beginReplace() { m_countBefore = count(), beginResetModel(); }
    void endReplace();

private:
    const QMetaObject &m_rowType;
    int m_countBefore = 0;
};

template <typename Row>
class Records final : public RecordList {
public:
    explicit Records(QObject *parent = nullptr) : RecordList(Row::staticMetaObject, parent) {}

    void replace(std::vector<Row> rows)
    {
        beginReplace();
        m_rows = std::move(rows);
        endReplace();
    }
    void append(Row row)
    {
        beginInsertRows({}, count(), count());
        m_rows.push_back(std::move(row));
        endInsertRows();
        emit countChanged();
    }
    const std::vector<Row> &rows() const { return m_rows; }
    int count() const override { return int(m_rows.size()); }

private:
    const void *rowAt(int i) const override { return &m_rows[std::size_t(i)]; }

    std::vector<Row> m_rows;
};
