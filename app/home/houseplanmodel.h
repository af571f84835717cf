#pragma once
// The picture of the house for the estimator tab: the engine's plan of the ticked rooms, with
// each room's place and size as fractions of the plan's width, so the view only scales them.
// It follows every recalculation of its Main's estimate, so the picture changes as sizes are typed.

#include "main.h"  // a Q_PROPERTY type must be complete for moc
#include "records/recordlist.h"

#include <QObject>
#include <QPointer>
#include <QString>

// A drawn room: its name and area, and its place and size over the plan's width (placeX and
// spanX along the plan's width, placeY and spanY down its depth).
struct PlanRoom {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString areaText MEMBER areaText FINAL)
    Q_PROPERTY(double placeX MEMBER placeX FINAL)
    Q_PROPERTY(double placeY MEMBER placeY FINAL)
    Q_PROPERTY(double spanX MEMBER spanX FINAL)
    Q_PROPERTY(double spanY MEMBER spanY FINAL)
public:
    QString name, areaText;
    double placeX = 0, placeY = 0, spanX = 0, spanY = 0;
};

class HousePlanModel : public QObject {
    Q_OBJECT
    // The application whose estimate is drawn; without one the plan stays empty.
    Q_PROPERTY(Main *main READ main WRITE setMain NOTIFY mainChanged FINAL)
    // The drawn rooms (PlanRoom).
    Q_PROPERTY(RecordList *rooms READ rooms CONSTANT FINAL)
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
    RecordList *rooms() const { return m_rooms; }
    double aspect() const { return m_aspect; }
    QString summary() const { return m_summary; }
    QString unsizedRooms() const { return m_unsized; }

signals:
    void mainChanged();
    void planChanged();

private:
    void update();

    QPointer<Main> m_main;
    Records<PlanRoom> *m_rooms;
    double m_aspect = 0;
    QString m_summary;
    QString m_unsized;
};
