#pragma once
// The picture of the house for the estimator tab: the engine's plan of the ticked rooms, with
// each room's place and size as fractions of the plan's width, so the view only scales them.
// It follows every recalculation of its Main's estimate, so the picture changes as sizes are typed, in the same frame
// as the total though after it.

#include "home/planroomsmodel.h"
#include "main.h"  // a Q_PROPERTY type must be complete for moc

#include <QObject>
#include <QPointer>
#include <QString>

class HousePlanModel : public QObject {
    Q_OBJECT
    // The application whose estimate is drawn; without one the plan stays empty.
    Q_PROPERTY(Main *main READ main WRITE setMain NOTIFY mainChanged FINAL)
    // One row per drawn room (see PlanRoomsModel), changed in place as the plan changes.
    Q_PROPERTY(PlanRoomsModel *rooms READ rooms CONSTANT FINAL)
    // The plan's depth over its width; 0 while no room is drawn.
    Q_PROPERTY(double aspect READ aspect NOTIFY planChanged FINAL)
    // "14 m × 9.5 m, 98.5 m² of rooms": the whole plan in a line; empty while no room is drawn.
    Q_PROPERTY(QString summary READ summary NOTIFY planChanged FINAL)
    // The ticked rooms not drawn for want of a size, by name, joined by ", "; empty when none.
    Q_PROPERTY(QString unsizedRooms READ unsizedRooms NOTIFY planChanged FINAL)

public:
    explicit HousePlanModel(QObject *parent = nullptr);

    Main *main() const { return m_main; }
    void setMain(Main *main);
    PlanRoomsModel *rooms() { return &m_rooms; }
    double aspect() const { return m_aspect; }
    QString summary() const { return m_summary; }
    QString unsizedRooms() const { return m_unsized; }

signals:
    void mainChanged();
    void planChanged();

private:
    void update();
    void updateSoon();

    QPointer<Main> m_main;
    PlanRoomsModel m_rooms;
    double m_aspect = 0;
    QString m_summary;
    QString m_unsized;
    bool m_updatePending = false;
};
