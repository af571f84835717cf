/*
 * Binds one row of a HomeForm to notifying properties and carries two text fields' input back to
 * it. The numbers and the tick are read from and written to the form on each call, with no copy
 * kept here. The form's dataChanged returns through formChanged() as one signal per value, while a
 * field's text change goes through typed() into HomeForm::edit().
 */
#include "home/homeformrow.h"

#include <QKeyEvent>
#include <QMetaProperty>

#include <cmath>

void HomeFormRow::setForm(HomeForm *form)
{
    if (form == m_form)
        return;
    // Dropped before the new form is taken, or the old form's changes would still be announced as
    // this row's.
    disconnect(m_watch);
    m_form = form;
    if (form)
        m_watch = connect(form, &QAbstractItemModel::dataChanged, this,
                          [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                              formChanged(from.row(), to.row(), roles);
                          });
    emit rowChanged();
    emit valuesChanged();
}

void HomeFormRow::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    emit rowChanged();
    emit valuesChanged();
}

void HomeFormRow::formChanged(int from, int to, const QList<int> &roles)
{
    // Both ends are inclusive: for row 3, a change of 0..3 goes on and one of 4..7 stops here.
    if (m_index < from || to < m_index)
        return;
    // An empty role list is Qt's way of saying that every role may have changed.
    const auto moved = [&roles](HomeForm::Role role) { return roles.isEmpty() || roles.contains(role); };
    if (moved(HomeForm::LengthRole))
        emit lengthChanged();
    if (moved(HomeForm::WidthRole))
        emit widthChanged();
    if (moved(HomeForm::TickedRole))
        emit tickedChanged();
}

void HomeFormRow::valuesChanged()
{
    emit lengthChanged();
    emit widthChanged();
    emit tickedChanged();
}

double HomeFormRow::length() const { return m_form ? m_form->length(m_index) : std::nan(""); }
double HomeFormRow::width() const { return m_form ? m_form->width(m_index) : std::nan(""); }
bool HomeFormRow::ticked() const { return m_form && m_form->ticked(m_index); }

void HomeFormRow::setLength(double v)
{
    if (m_form)
        m_form->setLength(m_index, v);
}

void HomeFormRow::setWidth(double v)
{
    if (m_form)
        m_form->setWidth(m_index, v);
}

void HomeFormRow::setTicked(bool v)
{
    if (m_form)
        m_form->setTicked(m_index, v);
}

void HomeFormRow::watch(QPointer<QObject> &slot, QMetaObject::Connection &watch, QObject *field, const char *typedSlot)
{
    if (field == slot)
        return;
    // The filter comes off while slot still points to the old field.
    if (slot)
        slot->removeEventFilter(this);
    disconnect(watch);
    slot = field;
    if (field) {
        field->installEventFilter(this);
        const QMetaProperty text = field->metaObject()->property(field->metaObject()->indexOfProperty("text"));
        // indexOfSlot() matches the signature as text, so typedSlot must be spelt in normalized
        // form, as in "lengthTyped()".
        if (text.hasNotifySignal())
            watch = connect(field, text.notifySignal(), this, metaObject()->method(metaObject()->indexOfSlot(typedSlot)));
    }
    emit fieldsChanged();
}

void HomeFormRow::typed(QObject *field, std::string korvane::RoomRow::*text)
{
    // edit() takes both texts, so nothing is committed until both fields are set.
    if (!m_form || !korvane::RoomForm::isRow(m_index) || !m_lengthField || !m_widthField)
        return;
    const korvane::RoomRow &row = m_form->form().row(std::size_t(m_index));
    const QString now = field->property("text").toString();
    // Text equal to the stored one ends here, which keeps the form's own update from coming back
    // as an edit.
    if (now == QString::fromStdString(row.*text))
        return;
    const QString length = field == m_lengthField ? now : m_lengthField->property("text").toString();
    const QString width = field == m_widthField ? now : m_widthField->property("text").toString();
    m_form->edit(m_index, row.ticked, length, width);
}

bool HomeFormRow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_form && (watched == m_lengthField || watched == m_widthField)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // True stops the key here; false lets the field handle it.
        return m_form->historyKey(key->key(), int(key->modifiers()));
    }
    return QObject::eventFilter(watched, event);
}
