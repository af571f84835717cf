#pragma once
// The rooms the plan of the house draws, one row per rectangle, for the plan's repeater. Each
// recalculation hands it the new rooms, and it changes only the rows whose figures moved: a
// keystroke that resizes one room redraws that room's rectangle rather than making every
// rectangle again.

#include <QAbstractListModel>
#include <QList>
#include <QString>

class PlanRoomsModel : public QAbstractListModel {
    Q_OBJECT

public:
    // A rectangle of the plan: its name, its area as shown, and its place and size as fractions
    // of the plan's width.
    struct Room {
        QString name;
        QString areaText;
        double x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Room &) const = default;
    };
    enum Role { NameRole = Qt::UserRole + 1, AreaTextRole, PlanXRole, PlanYRole, PlanWidthRole, PlanHeightRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The plan's rooms now: rows in both lists change in place where they differ, and the rows
    // past the shorter list are added or taken away at the end.
    void setRooms(QList<Room> rooms);

private:
    QList<Room> m_rooms;
};
