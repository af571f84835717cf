#include "billdocumentjson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace korvane {

namespace {

using nlohmann::ordered_json;

// A number that is no number is null in JSON; its text says "—" as the bill prints it.
ordered_json number(double v) { return std::isfinite(v) ? ordered_json(v) : ordered_json(nullptr); }

ordered_json amount(const BillAmount &a, std::string_view symbol)
{
    return {{"value", number(a.value)},
            {"cents", a.cents ? ordered_json(*a.cents) : ordered_json(nullptr)},
            {"text", billAmountText(a)},
            {"money", billMoneyText(a, symbol)}};
}

ordered_json cents(const std::optional<long long> &c, std::string_view symbol)
{
    if (!c)
        return nullptr;
    return {{"cents", *c}, {"text", billCentsText(*c)}, {"money", billMoneyCentsText(*c, symbol)}};
}

}  // namespace

std::string billDocumentJson(const BillDocument &doc)
{
    ordered_json rooms = ordered_json::array();
    for (const BillRoom &r : doc.rooms)
        rooms.push_back({{"row", r.row},
                         {"name", r.name},
                         {"length", number(r.length)},
                         {"width", number(r.width)},
                         {"area", number(r.area)},
                         {"lengthText", r.lengthText},
                         {"widthText", r.widthText}});
    ordered_json stages = ordered_json::array();
    for (const BillStageSection &s : doc.stages) {
        ordered_json lines = ordered_json::array();
        for (const BillLine &l : s.lines)
            lines.push_back({{"row", l.row},
                             {"item", l.item},
                             {"unit", l.unit},
                             {"quantity", number(l.quantity)},
                             {"quantityText", billQuantityText(l.quantity)},
                             {"unitPrice", number(l.unitPrice)},
                             {"amount", amount(l.amount, doc.symbol)}});
        stages.push_back({{"name", s.name},
                          {"heading", s.heading},
                          {"lines", std::move(lines)},
                          {"rounding", cents(s.rounding, doc.symbol)},
                          {"subtotal", amount(s.subtotal, doc.symbol)},
                          {"labour", amount(s.labour, doc.symbol)},
                          {"total", amount(s.total, doc.symbol)}});
    }
    const ordered_json json = {{"title", kBillTitle},
                               {"estimateName", doc.estimateName},
                               {"madeAt", doc.madeAt},
                               {"priceBookName", doc.priceBookName},
                               {"priceBookDate", doc.priceBookDate},
                               {"pricesText", billPricesText(doc)},
                               {"symbol", doc.symbol},
                               {"labourRate", number(doc.labourRate)},
                               {"makerName", doc.makerName},
                               {"makerWebAddress", doc.makerWebAddress},
                               {"rooms", std::move(rooms)},
                               {"wallLength230", number(doc.wallLength230)},
                               {"wallLength115", number(doc.wallLength115)},
                               {"floorArea", number(doc.floorArea)},
                               {"roofArea", number(doc.roofArea)},
                               {"stages", std::move(stages)},
                               {"subtotal", amount(doc.subtotal, doc.symbol)},
                               {"labour", amount(doc.labour, doc.symbol)},
                               {"grandTotal", amount(doc.grandTotal, doc.symbol)},
                               {"unpricedItems", doc.unpricedItems},
                               {"unpricedNote", billUnpricedNote(doc)}};
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace korvane
