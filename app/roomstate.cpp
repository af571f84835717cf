/*
 * Keeps a room's two sizes with two ways to write them: the setters go through give, which sends
 * the number's text to the input each time, while store leaves the input's text alone.
 */
#include "roomstate.h"

#include "numtext.h"

void RoomState::setLength(double v) { give(m_length, v, &RoomState::lengthChanged, &RoomState::lengthTextSet); }

void RoomState::setWidth(double v) { give(m_width, v, &RoomState::widthChanged, &RoomState::widthTextSet); }

void RoomState::give(double &stored, double v, void (RoomState::*changed)(), void (RoomState::*textSet)(const QString &))
{
    // NaN counts as equal to NaN here; a plain comparison would report a move whenever an unset
    // size was given NaN again.
    const bool moved = !same(v, stored);
    stored = v;
    if (moved)
        emit(this->*changed)();
    emit(this->*textSet)(QString::fromStdString(korvane::plainDecimalText(v)));
}

void RoomState::store(double length, double width)
{
    // Both comparisons and both writes come before the signals, so a lengthChanged handler already
    // reads the new width.
    const bool lengthMoved = !same(length, m_length);
    const bool widthMoved = !same(width, m_width);
    m_length = length;
    m_width = width;
    if (lengthMoved)
        emit lengthChanged();
    if (widthMoved)
        emit widthChanged();
}
