/*
 * Tells a line's text once it has stopped changing. The target's notify signal and a new form both
 * lead to restart, which runs the timer from zero, and its timeout leads to end, which works out
 * the told text. Nothing starts the timer before componentComplete, which tells the first text at
 * once.
 */
#include "accessibility/typingpause.h"

#include <QMetaProperty>

TypingPause::TypingPause(QObject *parent) : QObject(parent)
{
    // A single-shot timer is already inactive when its timeout arrives, so settling reads false
    // inside end.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TypingPause::end);
}

void TypingPause::setTarget(QObject *target)
{
    if (target == m_target)
        return;
    disconnect(m_watch);
    m_target = target;
    if (target) {
        const QMetaObject *type = target->metaObject();
        const QMetaProperty text = type->property(type->indexOfProperty("text"));
        if (text.hasNotifySignal())
            m_watch = connect(target, text.notifySignal(), this, metaObject()->method(metaObject()->indexOfSlot("restart()")));
    }
    emit targetChanged();
    if (m_complete)
        restart();
}

void TypingPause::setInterval(int ms)
{
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    emit intervalChanged();
}

void TypingPause::setForm(const QString &form)
{
    if (form == m_form)
        return;
    m_form = form;
    emit formChanged();
    if (m_complete)
        restart();
}

void TypingPause::componentComplete()
{
    m_complete = true;
    tell();
}

void TypingPause::restart()
{
    // Only the first change of a burst announces settling; later ones just lengthen the wait.
    const bool was = m_timer.isActive();
    m_timer.start();
    if (!was)
        emit settlingChanged();
}

void TypingPause::tell()
{
    const QString text = m_target ? m_target->property("text").toString() : QString();
    const QString told = m_form.arg(text);
    if (told == m_told)
        return;
    m_told = told;
    emit toldChanged();
}

void TypingPause::end()
{
    // Told first, so that whoever waits for settling to fall finds the new name.
    tell();
    emit settlingChanged();
}
