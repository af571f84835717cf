#include "home/houseplanmodel.h"

#include "catalogue.h"
#include "displaytext.h"
#include "houseplan.h"
#include "main.h"
#include "theme/numberform.h"

#include <cmath>

#include <QStringList>

namespace {

QString fromUtf8(const std::string &s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QString roomName(int row)
{
    for (const korvane::RoomName &r : korvane::kRooms)
        if (r.row == row)
            return QString::fromUtf8(r.name.data(), qsizetype(r.name.size())).simplified();
    return {};
}

}  // namespace

HousePlanModel::HousePlanModel(QObject *parent) : QObject(parent), m_rooms(this) {}

void HousePlanModel::setMain(Main *main)
{
    if (m_main == main)
        return;
    if (m_main)
        disconnect(m_main, nullptr, this, nullptr);
    m_main = main;
    if (m_main)
        connect(m_main, &Main::recalculated, this, &HousePlanModel::updateSoon);
    emit mainChanged();
    update();
}

void HousePlanModel::updateSoon()
{
    // After the keystroke's own work and before the frame that shows it: the new total is on
    // screen without waiting for the drawing, and a run of recalculations in one turn of the
    // event loop (a load, a paste) draws the plan once.
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_updatePending = false;
            update();
        },
        Qt::QueuedConnection);
}

void HousePlanModel::update()
{
    if (!m_main)
        return;
    const korvane::HousePlan plan = korvane::planHouse(m_main->estimate().sheet());
    const korvane::NumberForm form = localNumberForm();
    QList<PlanRoomsModel::Room> rooms;
    for (const korvane::PlanRect &r : plan.rooms) {
        rooms.append({QString::fromStdString(r.name).simplified(), fromUtf8(korvane::areaText(r.area, form)),
                      r.x / plan.width, r.y / plan.width, r.length / plan.width, r.width / plan.width});
    }
    QStringList unsized;
    for (int row : plan.unsized)
        unsized << roomName(row);
    m_rooms.setRooms(std::move(rooms));
    m_aspect = plan.rooms.empty() ? 0 : plan.depth / plan.width;
    m_summary = fromUtf8(korvane::planSummaryText(plan, form));
    m_unsized = unsized.join(QStringLiteral(", "));
    emit planChanged();
}
