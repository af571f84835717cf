/*
 * Serves a list of plan rectangles to a view and turns each new list into the smallest set of row
 * signals. Rows are matched by position, not by name, so a room dropped from the middle shifts the
 * later ones up as in-place changes.
 */
#include "home/planroomsmodel.h"

int PlanRoomsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rooms.size()); }

QVariant PlanRoomsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rooms.size())
        return {};
    const Room &r = m_rooms[index.row()];
    switch (role) {
    case NameRole: return r.name;
    case AreaTextRole: return r.areaText;
    case PlanXRole: return r.x;
    case PlanYRole: return r.y;
    case PlanWidthRole: return r.w;
    case PlanHeightRole: return r.h;
    default: return {};
    }
}

QHash<int, QByteArray> PlanRoomsModel::roleNames() const
{
    return {{NameRole, "name"},       {AreaTextRole, "areaText"},   {PlanXRole, "planX"},
            {PlanYRole, "planY"},     {PlanWidthRole, "planWidth"}, {PlanHeightRole, "planHeight"}};
}

void PlanRoomsModel::setRooms(QList<Room> rooms)
{
    // Going from 5 rooms to 3 removes rows 3..4 and compares 0..2; going from 3 to 5 compares 0..2
    // and inserts 3..4.
    const qsizetype kept = std::min(m_rooms.size(), rooms.size());
    if (rooms.size() < m_rooms.size()) {
        beginRemoveRows({}, int(kept), int(m_rooms.size() - 1));
        m_rooms.resize(kept);
        endRemoveRows();
    }
    for (qsizetype i = 0; i < kept; ++i) {
        if (m_rooms[i] == rooms[i])
            continue;
        // Unchanged texts limit the signal to the four geometry roles; without a role list it
        // covers every role.
        const bool named = m_rooms[i].name == rooms[i].name && m_rooms[i].areaText == rooms[i].areaText;
        m_rooms[i] = rooms[i];
        const QModelIndex at = index(int(i));
        if (named)
            emit dataChanged(at, at, {PlanXRole, PlanYRole, PlanWidthRole, PlanHeightRole});
        else
            emit dataChanged(at, at);
    }
    if (rooms.size() > m_rooms.size()) {
        beginInsertRows({}, int(kept), int(rooms.size() - 1));
        m_rooms.append(rooms.mid(kept));
        endInsertRows();
    }
}
