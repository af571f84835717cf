/*
 * Writes a Comparison as one JSON object, giving raw numbers beside the texts that compare.cpp
 * words for them. The helpers write through the JsonWriter they are handed, so calls must follow
 * the order of the output: a key first, then its value, and each opened object or array closed
 * before the next sibling.
 */
#include "comparejson.h"

#include "jsonwriter.h"

namespace korvane {

namespace {

// A number that is no number is null (JsonWriter::number).

void size(JsonWriter &w, const RoomSize &s)
{
    w.beginObject();
    w.key("ticked").boolean(s.ticked);
    // Length and width are written even for a room that is not ticked; only its text turns into
    // "-".
    w.key("length").number(s.length);
    w.key("width").number(s.width);
    w.key("text").text(sizeText(s));
    w.endObject();
}

// A pair's figures, the members of an object that the caller opened.
void figureMembers(JsonWriter &w, const Pair &p)
{
    w.key("a").number(p.a);
    w.key("b").number(p.b);
    // This is the raw B minus A, which can disagree with differenceText: 10.004 against 10.006
    // gives about 0.002 here and "+$ 0.01" there.
    w.key("difference").number(p.difference());
}

void figures(JsonWriter &w, const Pair &p)
{
    w.beginObject();
    figureMembers(w, p);
    w.endObject();
}

void money(JsonWriter &w, const Pair &p, std::string_view symbol)
{
    w.beginObject();
    figureMembers(w, p);
    w.key("aText").text(shownMoney(p.a, symbol));
    w.key("bText").text(shownMoney(p.b, symbol));
    w.key("differenceText").text(signedMoney(p, symbol));
    w.key("percentText").text(percentText(p));
    w.endObject();
}

}  // namespace

std::string comparisonJson(const Comparison &c)
{
    JsonWriter w;
    w.beginObject();
    w.key("symbol").text(c.symbol);
    w.key("roomCountA").integer(c.roomCountA());
    w.key("roomCountB").integer(c.roomCountB());
    w.key("rooms").beginArray();
    // All rooms are written, including those in neither house, so a reader has to check ticked
    // itself.
    for (const RoomComparison &r : c.rooms) {
        w.beginObject();
        w.key("row").integer(r.row);
        w.key("name").text(r.name);
        size(w.key("a"), r.a);
        size(w.key("b"), r.b);
        w.key("differs").boolean(r.differs());
        w.endObject();
    }
    w.endArray();
    w.key("dimensions").beginArray();
    for (const DimensionComparison &d : c.dimensions) {
        w.beginObject();
        w.key("row").integer(d.row);
        w.key("label").text(d.label);
        // Opened by hand rather than through money(), because dimensions are worded as plain
        // numbers without symbol or per cent.
        w.key("value").beginObject();
        figureMembers(w, d.value);
        w.key("aText").text(shortNumber(d.value.a));
        w.key("bText").text(shortNumber(d.value.b));
        w.key("differenceText").text(signedNumber(d.value.difference()));
        w.endObject();
        w.endObject();
    }
    w.endArray();
    w.key("stages").beginArray();
    for (const StageComparison &s : c.stages) {
        w.beginObject();
        w.key("name").text(s.name);
        money(w.key("total"), s.total, c.symbol);
        w.endObject();
    }
    w.endArray();
    money(w.key("grandTotal"), c.grandTotal, c.symbol);
    w.key("items").beginArray();
    // Keeps the order compare() set, largest cost difference first, with no limit on the number.
    for (const ItemComparison &i : c.items) {
        w.beginObject();
        w.key("row").integer(i.row);
        w.key("name").text(i.name);
        w.key("unit").text(i.unit);
        figures(w.key("quantity"), i.quantity);
        money(w.key("cost"), i.cost, c.symbol);
        w.endObject();
    }
    w.endArray();
    w.endObject();
    return w.json();
}

}  // namespace korvane
