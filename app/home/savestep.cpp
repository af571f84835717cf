/*
 * Walks a save through naming, an optional question about replacing, and the write. save() either
 * writes at once or parks the name in m_pendingReplace for replace(), and write() ends in Closed
 * on success or back in Naming with the error kept for message().
 */
#include "home/savestep.h"

#include "home/homeform.h"
#include "storage/historyfolder.h"

SaveStep::SaveStep(HomeForm &form) : QObject(&form), m_form(form) {}

void SaveStep::setTypedName(const QString &name)
{
    const bool errorGoes = !m_error.isEmpty();
    m_error.clear();  // a failure was about the name as it stood
    if (name != m_typedName) {
        // Stored before the signals, so a field writing the same name back finds no difference and
        // the exchange ends.
        m_typedName = name;
        emit typedNameChanged();
        emit changed();  // the message checks the new name
    } else if (errorGoes) {
        emit changed();
    }
}

QString SaveStep::message() const
{
    if (!m_error.isEmpty())
        return m_error;
    return naming() ? korvane::HistoryFolder::nameError(m_typedName) : QString();
}

void SaveStep::begin()
{
    m_error.clear();
    if (m_typedName.isEmpty() && !m_form.estimateName().isEmpty())
        setTypedName(m_form.estimateName());
    setState(State::Naming);
    emit changed();
}

void SaveStep::save()
{
    const QString name = m_typedName;
    // A name that nameError() rejects skips the question and goes to write().
    if (name != m_form.estimateName() && korvane::HistoryFolder::nameError(name).isEmpty()
        && korvane::HistoryFolder().exists(name)) {
        m_pendingReplace = name;
        setState(State::AskingToReplace);
        emit replaceAsked();
        return;
    }
    write(name);
}

void SaveStep::replace()
{
    if (m_state == State::AskingToReplace)
        write(m_pendingReplace);
}

void SaveStep::keepOther()
{
    if (m_state == State::AskingToReplace)
        setState(State::Naming);
}

void SaveStep::write(const QString &name)
{
    m_error = m_form.save(name);
    if (!m_error.isEmpty()) {
        setState(State::Naming);
        // setState() is silent when the state was Naming already, so the new error needs its own
        // signal.
        emit changed();
        return;
    }
    setState(State::Closed);
    emit saved();
}

void SaveStep::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit changed();
}
