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

HousePlanModel::HousePlanModel(QObject *parent) : QObject(parent), m_rooms(new Records<PlanRoom>(this)) {}

void HousePlanModel::setMain(Main *main)
{
    if (m_main == main)
        return;
    if (m_main)
        disconnect(m_main, nullptr, this, nullptr);
    m_main = main;
    if (m_main)
        connect(m_main, &Main::recalculated, this, &HousePlanModel::update);
    emit mainChanged();
    update();
}

void HousePlanModel::update()
{
    if (!m_main)
        return;
    const korvane::HousePlan plan = korvane::planHouse(m_main->estimate().sheet());
    const korvane::NumberForm form = localNumberForm();
    std::vector<PlanRoom> rooms;
    double floorArea = 0;
    for (const korvane::PlanRect &r : plan.rooms) {
        floorArea += r.area;
        rooms.push_back({QString::fromStdString(r.name).simplified(), fromUtf8(korvane::areaText(r.area, form)), r.x / plan.width,
                         r.y / plan.width, r.length / plan.width, r.width / plan.width});
    }
    QStringList unsized;
    for (int row : plan.unsized)
        unsized << roomName(row);
    m_rooms->replace(std::move(rooms));
    m_aspect = plan.rooms.empty() ? 0 : plan.depth / plan.width;
    m_summary = plan.rooms.empty() ? QString()
                                   : tr("%1 m \u00d7 %2 m, %3 m\u00b2 of rooms")
                                         .arg(fromUtf8(korvane::displayQuantity(std::round(plan.width * 10) / 10, form)),
                                              fromUtf8(korvane::displayQuantity(std::round(plan.depth * 10) / 10, form)),
                                              fromUtf8(korvane::displayQuantity(std::round(floorArea * 10) / 10, form)));
    m_unsized = unsized.join(QStringLiteral(", "));
    emit planChanged();
}
