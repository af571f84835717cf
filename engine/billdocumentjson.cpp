#include "billdocumentjson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace korvane {

namespace {

using nlohmann::ordered_json;

// A number that is no number is null in JSON; its text says "—" as the bill prints it.
ordered_json number(double v) { return std::isfinite(v) ? ordered_json(v) : ordered_json(nullptr); }

ordered_json figure(const BillFigure &f, int decimals)
{
    return f ? ordered_json(figureValue(*f, decimals)) : ordered_json(nullptr);
}

// Money: its value, its whole cents, and its texts as the bill prints them.
ordered_json amount(const BillFigure &cents, std::string_view symbol)
{
    return {{"value", figure(cents, kMoneyDecimals)},
            {"cents", figure(cents, 0)},
            {"text", billCentsText(cents)},
            {"money", billMoneyText(cents, symbol)}};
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
                             {"quantity", figure(l.quantity, kQuantityDecimals)},
                             {"quantityText", billQuantityText(l.quantity)},
                             {"unitPrice", figure(l.rate, kMaxRateDecimals)},
                             {"unitPriceText", billRateText(l.rate, doc.rateDecimals)},
                             {"amount", amount(l.amount, doc.symbol)}});
        // A stage's lines add up to its subtotal exactly; the one rounding is the whole bill's.
        stages.push_back({{"name", s.name},
                          {"heading", s.heading},
                          {"lines", std::move(lines)},
                          {"rounding", nullptr},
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
                               {"currency", doc.currency},
                               {"labourRate", number(doc.labourRate)},
                               {"rateDecimals", doc.rateDecimals},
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
                               {"rounding", doc.rounding ? amount(doc.rounding, doc.symbol) : ordered_json(nullptr)},
                               {"grandTotal", amount(doc.grandTotal, doc.symbol)},
                               {"unpricedItems", doc.unpricedItems},
                               {"unpricedNote", billUnpricedNote(doc)}};
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace korvane
