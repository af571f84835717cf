#include "roomstate.h"

#include "numtext.h"

void RoomState::setLength(double v)
{
    const bool changed = !same(v, m_length);
    m_length = v;
    if (changed)
        emit lengthChanged();
    emit lengthTextSet(QString::fromStdString(korvane::plainDecimalText(v)));
}

void RoomState::setWidth(double v)
{
    const bool changed = !same(v, m_width);
    m_width = v;
    if (changed)
        emit widthChanged();
    emit widthTextSet(QString::fromStdString(korvane::plainDecimalText(v)));
}

void RoomState::store(double length, double width)
{
    const bool lengthMoved = !same(length, m_length);
    const bool widthMoved = !same(width, m_width);
    m_length = length;
    m_width = width;
    if (lengthMoved)
        emit lengthChanged();
    if (widthMoved)
        emit widthChanged();
}
