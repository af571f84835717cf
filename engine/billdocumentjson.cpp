/*
 * Serialises a finished bill into one JSON object in a single pass, working out no sums of its
 * own. The helpers in the unnamed namespace write the figures, and billDocumentJson walks the
 * document's heading, rooms, stages and totals in order. One writer is passed through them all, so
 * the order of calls is the layout of the output: a key comes straight before its value, and every
 * begin needs its end. An absent figure stays in place as null, with its text beside it.
 */
#include "billdocumentjson.h"

#include "jsonwriter.h"

namespace korvane {

namespace {

// A number that is no number is null in JSON (JsonWriter::number); its text says "—" as the
// bill prints it.

// JSON numbers are doubles to the programs that read them: whole units beyond 2^53 would come
// back as other units, so those are null and only the exact text carries them.
void wholeUnits(JsonWriter &w, const BillFigure &f)
{
    // The bound also keeps the cast to long long below from cutting off high bits of the 128-bit
    // units.
    constexpr BillUnits exact = BillUnits(1) << 53;
    if (!f || *f > exact || *f < -exact)
        w.null();
    else
        w.integer(static_cast<long long>(*f));
}

void value(JsonWriter &w, const BillFigure &f, int decimals)
{
    // The decimals must be the scale the figure is held in: 1500 with 3 decimals is written as
    // 1.5.
    if (f)
        w.number(figureValue(*f, decimals));
    else
        w.null();
}

// Money as the bill prints it: the cents, the figure, and the text with and without the symbol;
// the members of an object that the caller opened.
void moneyMembers(JsonWriter &w, const BillFigure &cents, std::string_view symbol)
{
    // For 123450 cents and the symbol "$": value 1234.5, cents 123450, text "1234.50", money "$
    // 1234.50".
    value(w.key("value"), cents, kMoneyDecimals);
    wholeUnits(w.key("cents"), cents);
    w.key("text").text(billCentsText(cents));
    w.key("money").text(billMoneyText(cents, symbol));
}

// Callers pass w.key(...) as the writer, so the key is written before the object opens here.
void money(JsonWriter &w, const BillFigure &cents, std::string_view symbol)
{
    w.beginObject();
    moneyMembers(w, cents, symbol);
    w.endObject();
}

// The parameter is auto because a stage gives its totals as an array of three and the document as
// a vector.
void totalLines(JsonWriter &w, const auto &lines, std::string_view symbol)
{
    w.beginArray();
    for (const BillTotalLine &t : lines) {
        w.beginObject();
        moneyMembers(w, t.cents, symbol);
        w.key("label").text(billTotalLabel(t.kind));
        w.key("recordLabel").text(billTotalRecordLabel(t.kind));
        w.endObject();
    }
    w.endArray();
}

}  // namespace

std::string billDocumentJson(const BillDocument &doc)
{
    JsonWriter w;
    w.beginObject();
    w.key("title").text(kBillTitle);
    w.key("estimateName").text(doc.estimateName);
    w.key("madeAt").text(doc.madeAt);
    w.key("priceBookName").text(doc.priceBookName);
    w.key("priceBookDate").text(doc.priceBookDate);
    w.key("pricesText").text(billPricesText(doc));
    w.key("symbol").text(doc.symbol);
    w.key("currency").text(doc.currency);
    w.key("labourRate").number(doc.labourRate);
    w.key("rateDecimals").integer(doc.rateDecimals);
    w.key("makerName").text(doc.makerName);
    w.key("makerWebAddress").text(doc.makerWebAddress);
    w.key("columnHeads").beginArray();
    // The first head is "Stage", yet the lines below have no such member: the stage is the section
    // that holds them.
    for (std::string_view head : kBillColumnHeads)
        w.text(head);
    w.endArray();
    w.key("rooms").beginArray();
    for (const BillRoom &r : doc.rooms) {
        w.beginObject();
        w.key("row").integer(r.row);
        w.key("name").text(r.name);
        w.key("length").number(r.length);
        w.key("width").number(r.width);
        w.key("area").number(r.area);
        w.key("lengthText").text(r.lengthText);
        w.key("widthText").text(r.widthText);
        w.endObject();
    }
    w.endArray();
    w.key("wallLength230").number(doc.wallLength230);
    w.key("wallLength115").number(doc.wallLength115);
    w.key("floorArea").number(doc.floorArea);
    w.key("roofArea").number(doc.roofArea);
    w.key("stages").beginArray();
    for (const BillStageSection &s : doc.stages) {
        w.beginObject();
        w.key("name").text(s.name);
        w.key("heading").text(s.heading);
        w.key("lines").beginArray();
        for (const BillLine &l : s.lines) {
            w.beginObject();
            w.key("row").integer(l.row);
            w.key("item").text(l.item);
            w.key("unit").text(l.unit);
            value(w.key("quantity"), l.quantity, kQuantityDecimals);
            w.key("quantityText").text(billQuantityText(l.quantity));
            // The number is scaled by the four decimals a rate is held in, the text by the book's
            // own: 12020 gives 1.202 and, with 3 decimals, "1.202".
            value(w.key("unitPrice"), l.rate, kMaxRateDecimals);
            w.key("rateText").text(billRateText(l.rate, doc.rateDecimals));
            money(w.key("amount"), l.amount, doc.symbol);
            w.endObject();
        }
        w.endArray();
        money(w.key("subtotal"), s.subtotal, doc.symbol);
        money(w.key("labour"), s.labour, doc.symbol);
        money(w.key("total"), s.total, doc.symbol);
        totalLines(w.key("totals"), s.totals(), doc.symbol);
        w.endObject();
    }
    w.endArray();
    money(w.key("subtotal"), doc.subtotal, doc.symbol);
    money(w.key("labour"), doc.labour, doc.symbol);
    // A null in place of the whole object means that no rounding line applies; a figure that is no
    // number is still an object, with null members.
    if (doc.rounding)
        money(w.key("rounding"), doc.rounding, doc.symbol);
    else
        w.key("rounding").null();
    money(w.key("grandTotal"), doc.grandTotal, doc.symbol);
    totalLines(w.key("totals"), doc.totals(), doc.symbol);
    w.key("unpricedItems").integer(doc.unpricedItems);
    w.key("unpricedNote").text(billUnpricedNote(doc));
    w.endObject();
    return w.json();
}

}  // namespace korvane
