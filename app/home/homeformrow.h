#pragma once
// One row of a HomeForm seen as properties, for the Room delegate's plength, pwidth and ticked.
//
// A QML property does not notify when it is given the value it already holds, yet giving a
// row's length must always put that number's text into the input (a clear after typing "5"
// into a row whose stored length is 0 must show 0). A C++ setter runs on every write, so the
// write reaches the form each time; the values themselves stay in the form.
//
// The row's two size fields hand it their keys (lengthField, widthField): an undo or redo key
// goes to the form's history rather than to the field's own, which would take back a letter of
// that field alone and commit it as a new edit. It is read in C++, before the field sees the
// key, so the other keystrokes run no script on their way.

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
    void setLengthField(QObject *field) { takeKeysOf(m_lengthField, field); }
    QObject *widthField() const { return m_widthField; }
    void setWidthField(QObject *field) { takeKeysOf(m_widthField, field); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void rowChanged();
    void lengthChanged();
    void widthChanged();
    void tickedChanged();
    void fieldsChanged();

private:
    // Each value that the form's change of rows from..to (roles, or every role) may have moved.
    void formChanged(int from, int to, const QList<int> &roles);
    void valuesChanged();
    void takeKeysOf(QPointer<QObject> &slot, QObject *field);

    QPointer<HomeForm> m_form;
    int m_index = -1;
    QMetaObject::Connection m_watch;
    QPointer<QObject> m_lengthField;
    QPointer<QObject> m_widthField;
};
