#include "comparejson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace korvane {

namespace {

using nlohmann::ordered_json;

ordered_json number(double v) { return std::isfinite(v) ? ordered_json(v) : ordered_json(nullptr); }

ordered_json size(const RoomSize &s)
{
    return {{"ticked", s.ticked}, {"length", number(s.length)}, {"width", number(s.width)}, {"text", sizeText(s)}};
}

ordered_json figures(const Pair &p) { return {{"a", number(p.a)}, {"b", number(p.b)}, {"difference", number(p.difference())}}; }

ordered_json money(const Pair &p, std::string_view symbol)
{
    ordered_json j = figures(p);
    j["aText"] = shownMoney(p.a, symbol);
    j["bText"] = shownMoney(p.b, symbol);
    j["differenceText"] = signedMoney(p, symbol);
    j["percentText"] = percentText(p);
    return j;
}

}  // namespace

std::string comparisonJson(const Comparison &c)
{
    ordered_json rooms = ordered_json::array();
    for (const RoomComparison &r : c.rooms)
        rooms.push_back({{"row", r.row}, {"name", r.name}, {"a", size(r.a)}, {"b", size(r.b)}, {"differs", r.differs()}});
    ordered_json dimensions = ordered_json::array();
    for (const DimensionComparison &d : c.dimensions) {
        ordered_json j = figures(d.value);
        j["aText"] = shortNumber(d.value.a);
        j["bText"] = shortNumber(d.value.b);
        j["differenceText"] = signedNumber(d.value.difference());
        dimensions.push_back({{"row", d.row}, {"label", d.label}, {"value", std::move(j)}});
    }
    ordered_json stages = ordered_json::array();
    for (const StageComparison &s : c.stages)
        stages.push_back({{"name", s.name}, {"total", money(s.total, c.symbol)}});
    ordered_json items = ordered_json::array();
    for (const ItemComparison &i : c.items)
        items.push_back({{"row", i.row},
                         {"name", i.name},
                         {"unit", i.unit},
                         {"quantity", figures(i.quantity)},
                         {"cost", money(i.cost, c.symbol)}});
    const ordered_json json = {{"symbol", c.symbol},
                               {"roomCountA", c.roomCountA()},
                               {"roomCountB", c.roomCountB()},
                               {"rooms", std::move(rooms)},
                               {"dimensions", std::move(dimensions)},
                               {"stages", std::move(stages)},
                               {"grandTotal", money(c.grandTotal, c.symbol)},
                               {"items", std::move(items)}};
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace korvane
