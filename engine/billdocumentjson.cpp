#include "billdocumentjson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace korvane {

namespace {

using nlohmann::ordered_json;

// A number that is no number is null in JSON; its text says "—" as the bill prints it.
ordered_json number(double v) { return std::isfinite(v) ? ordered_json(v) : ordered_json(nullptr); }

// JSON numbers are doubles to the programs that read them: whole units beyond 2^53 would come
// back as other units, so those are null and only the exact text carries them.
ordered_json wholeUnits(const BillFigure &f)
{
    constexpr BillUnits exact = BillUnits(1) << 53;
    if (!f || *f > exact || *f < -exact)
        return nullptr;
    return ordered_json(static_cast<long long>(*f));
}

ordered_json value(const BillFigure &f, int decimals) { return f ? number(figureValue(*f, decimals)) : ordered_json(nullptr); }

// Money as the bill prints it: the cents, the figure, and the text with and without the symbol.
ordered_json money(const BillFigure &cents, std::string_view symbol)
{
    return {{"value", value(cents, kMoneyDecimals)},
            {"cents", wholeUnits(cents)},
            {"text", billCentsText(cents)},
            {"money", billMoneyText(cents, symbol)}};
}

ordered_json totalLines(const auto &lines, std::string_view symbol)
{
    ordered_json out = ordered_json::array();
    for (const BillTotalLine &t : lines) {
        ordered_json line = money(t.cents, symbol);
        line["label"] = billTotalLabel(t.kind);
        line["recordLabel"] = billTotalRecordLabel(t.kind);
        out.push_back(std::move(line));
    }
    return out;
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
                             {"quantity", value(l.quantity, kQuantityDecimals)},
                             {"quantityText", billQuantityText(l.quantity)},
                             {"unitPrice", value(l.rate, kMaxRateDecimals)},
                             {"rateText", billRateText(l.rate, doc.rateDecimals)},
                             {"amount", money(l.amount, doc.symbol)}});
        stages.push_back({{"name", s.name},
                          {"heading", s.heading},
                          {"lines", std::move(lines)},
                          {"subtotal", money(s.subtotal, doc.symbol)},
                          {"labour", money(s.labour, doc.symbol)},
                          {"total", money(s.total, doc.symbol)},
                          {"totals", totalLines(s.totals(), doc.symbol)}});
    }
    ordered_json heads = ordered_json::array();
    for (std::string_view head : kBillColumnHeads)
        heads.push_back(head);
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
                               {"columnHeads", std::move(heads)},
                               {"rooms", std::move(rooms)},
                               {"wallLength230", number(doc.wallLength230)},
                               {"wallLength115", number(doc.wallLength115)},
                               {"floorArea", number(doc.floorArea)},
                               {"roofArea", number(doc.roofArea)},
                               {"stages", std::move(stages)},
                               {"subtotal", money(doc.subtotal, doc.symbol)},
                               {"labour", money(doc.labour, doc.symbol)},
                               {"rounding", doc.rounding ? money(doc.rounding, doc.symbol) : ordered_json(nullptr)},
                               {"grandTotal", money(doc.grandTotal, doc.symbol)},
                               {"totals", totalLines(doc.totals(), doc.symbol)},
                               {"unpricedItems", doc.unpricedItems},
                               {"unpricedNote", billUnpricedNote(doc)}};
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace korvane
