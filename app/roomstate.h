#pragma once
// The stored length and width of one room row.
//
// A QML property does not notify when it is given the value it already holds, yet giving a
// row's length must always put that number's text into the input (a clear after typing "5"
// into a row whose stored length is 0 must show 0). So the values live here, where every
// write says so.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <limits>

class RoomState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double length READ length WRITE setLength NOTIFY lengthChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)

public:
    using QObject::QObject;

    double length() const { return m_length; }
    double width() const { return m_width; }
    // A write from code: stores the number and asks for its text in the input, every time.
    void setLength(double v);
    void setWidth(double v);

    // What a commit stored; the inputs keep the text the user typed.
    Q_INVOKABLE void store(double length, double width);

signals:
    void lengthChanged();
    void widthChanged();
    // The input is to show this text; the row puts it there without committing.
    void lengthTextSet(const QString &text);
    void widthTextSet(const QString &text);

private:
    static bool same(double a, double b) { return a == b || (a != a && b != b); }
    // A write from code: the value, its notification if it moved, and its text for the input.
    void give(double &stored, double v, void (RoomState::*changed)(), void (RoomState::*textSet)(const QString &));

    double m_length = std::numeric_limits<double>::quiet_NaN();
    double m_width = std::numeric_limits<double>::quiet_NaN();
};
