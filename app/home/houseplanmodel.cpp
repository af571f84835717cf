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

HousePlanModel::HousePlanModel(QObject *parent) : QObject(parent)
{
    if (Main *main = Main::instance())
        connect(main, &Main::recalculated, this, &HousePlanModel::update);
    update();
}

void HousePlanModel::update()
{
    Main *main = Main::instance();
    if (!main)
        return;
    const korvane::HousePlan plan = korvane::planHouse(main->estimate().sheet());
    const korvane::NumberForm form = localNumberForm();
    QVariantList rooms;
    for (const korvane::PlanRect &r : plan.rooms) {
        rooms.append(QVariantMap{
            {QStringLiteral("name"), QString::fromStdString(r.name).simplified()},
            {QStringLiteral("areaText"), fromUtf8(korvane::areaText(r.area, form))},
            {QStringLiteral("x"), r.x / plan.width},
            {QStringLiteral("y"), r.y / plan.width},
            {QStringLiteral("w"), r.length / plan.width},
            {QStringLiteral("h"), r.width / plan.width},
        });
    }
    QStringList unsized;
    for (int row : plan.unsized)
        unsized << roomName(row);
    m_rooms = rooms;
    m_aspect = plan.rooms.empty() ? 0 : plan.depth / plan.width;
    m_summary = fromUtf8(korvane::planSummaryText(plan, form));
    m_unsized = unsized.join(QStringLiteral(", "));
    emit planChanged();
}
