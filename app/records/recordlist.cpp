/*
 * Serves a gadget's properties as list roles: role Qt::UserRole + i reads property i of the record
 * that rowAt points to.
 */
#include "records/recordlist.h"

#include <QMetaProperty>

RecordList::RecordList(const QMetaObject &rowType, QObject *parent) : QAbstractListModel(parent), m_rowType(rowType) {}

QVariant RecordList::data(const QModelIndex &index, int role) const
{
    const int property = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || property < 0 ||
        property >= m_rowType.propertyCount())
        return {};
    return m_rowType.property(property).readOnGadget(rowAt(index.row()));
}

QHash<int, QByteArray> RecordList::roleNames() const
{
    QHash<int, QByteArray> roles;
    for (int i = 0; i < m_rowType.propertyCount(); ++i)
        roles.insert(Qt::UserRole + i, m_rowType.property(i).name());
    return roles;
}

void RecordList::endReplace()
{
    // The reset ends before countChanged goes out, so its handlers find the new rows; five rows
    // replaced by five others emit no countChanged.
    endResetModel();
    if (count() != m_countBefore)
        emit countChanged();
}
