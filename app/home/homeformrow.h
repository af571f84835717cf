#pragma once
// One row of a HomeForm seen as properties, for the Room delegate's plength, pwidth and ticked.
//
// A QML property does not notify when it is given the value it already holds, yet giving a
// row's length must always put that number's text into the input (a clear after typing "5"
// into a row whose stored length is 0 must show 0). A C++ setter runs on every write, so the
// write reaches the form each time; the values themselves stay in the form.
//
// The row's two size fields (lengthField, widthField) are watched from here, in C++, so that a
// keystroke runs no script on its way to the form:
// - every change of either text that the form did not give it is the user's edit, committed at
//   once with the row's tick and both texts as they stand (the form's own text coming back is
//   no edit);
// - an undo or redo key goes to the form's history rather than to the field's own, which would
//   take back a letter of that field alone and commit it as a new edit.

#include <QObject>
#include <QPointer>

#include "home/homeform.h"

class HomeFormRow : public QObject {
    Q_OBJECT
    Q_PROPERTY(HomeForm *form READ form WRITE setForm NOTIFY rowChanged FINAL)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY rowChanged FINAL)
    Q_PROPERTY(double length READ length WRITE setLength NOTIFY lengthChanged FINAL)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged FINAL)
    Q_PROPERTY(bool ticked READ ticked WRITE setTicked NOTIFY tickedChanged FINAL)
    Q_PROPERTY(QObject *lengthField READ lengthField WRITE setLengthField NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QObject *widthField READ widthField WRITE setWidthField NOTIFY fieldsChanged FINAL)

public:
    using QObject::QObject;

    HomeForm *form() const { return m_form; }
    void setForm(HomeForm *form);
    int index() const { return m_index; }
    void setIndex(int index);

    double length() const;
    double width() const;
    bool ticked() const;
    void setLength(double v);
    void setWidth(double v);
    void setTicked(bool v);
    QObject *lengthField() const { return m_lengthField; }
    void setLengthField(QObject *field) { watch(m_lengthField, m_lengthWatch, field, "lengthTyped()"); }
    QObject *widthField() const { return m_widthField; }
    void setWidthField(QObject *field) { watch(m_widthField, m_widthWatch, field, "widthTyped()"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void rowChanged();
    void lengthChanged();
    void widthChanged();
    void tickedChanged();
    void fieldsChanged();

private slots:
    void lengthTyped() { typed(m_lengthField, &korvane::RoomRow::lengthText); }
    void widthTyped() { typed(m_widthField, &korvane::RoomRow::widthText); }

private:
    // Each value that the form's change of rows from..to (roles, or every role) may have moved.
    void formChanged(int from, int to, const QList<int> &roles);
    void valuesChanged();
    void watch(QPointer<QObject> &slot, QMetaObject::Connection &watch, QObject *field, const char *typedSlot);
    // A change of field's text, whose stored text is the row's member text.
    void typed(QObject *field, std::string korvane::RoomRow::*text);

    QPointer<HomeForm> m_form;
    int m_index = -1;
    QMetaObject::Connection m_watch;
    QPointer<QObject> m_lengthField;
    QPointer<QObject> m_widthField;
    QMetaObject::Connection m_lengthWatch;
    QMetaObject::Connection m_widthWatch;
};
