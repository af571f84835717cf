// The browser module's whole surface: the web app calls the engine through these bindings only,
// so every figure and text it shows is the engine's own, byte for byte the native one.
#include "billcsv.h"
#include "billdocument.h"
#include "billdocumentjson.h"
#include "catalogue.h"
#include "compare.h"
#include "comparejson.h"
#include "estimate.h"
#include "explain.h"
#include "export.h"
#include "pricebook.h"
#include "reports.h"
#include "roomform.h"
#include "savetext.h"
#include "settings.h"
#include "sizenote.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <cstdint>
#include <cstring>
#include <ctime>

namespace korvane {

namespace {

using emscripten::val;

val textOrError(std::string text, std::string error)
{
    val v = val::object();
    v.set("text", std::move(text));
    v.set("error", std::move(error));
    return v;
}

const char *kindName(SizeNoteKind kind)
{
    switch (kind) {
    case SizeNoteKind::Error: return "error";
    case SizeNoteKind::Check: return "check";
    case SizeNoteKind::Unticked: return "unticked";
    case SizeNoteKind::Fine: break;
    }
    return "fine";
}

val noteValue(const SizeNote &note)
{
    val v = val::object();
    v.set("kind", std::string(kindName(note.kind)));
    v.set("text", note.text);
    return v;
}

std::tm localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// One estimate with its eighteen room rows, as the home screen holds them.
class BrowserEstimate {
public:
    BrowserEstimate() { m_estimate.init(); }

    // Room k (0 for the first of kRooms): its box and both texts as they now stand; the whole
    // estimate is worked out again. False for a k that is no room.
    bool edit(int k, bool ticked, std::string_view length, std::string_view width)
    {
        if (!RoomForm::isRow(k))
            return false;
        m_form.edit(m_estimate, std::size_t(k), ticked, length, width);
        return true;
    }

    void clear()
    {
        m_estimate.reset();
        m_form.clear();
    }

    // The grand total's text as the estimate keeps it; null before the first edit.
    const std::string *total() const
    {
        const auto &valx = m_estimate.valx();
        return valx ? &*valx : nullptr;
    }
    std::string billText(int second) const
    {
        return korvane::billText(m_estimate.sheet(), second < 0 ? 0 : second % 60, m_webAddress, m_estimate.priceBook());
    }
    std::string stageCostsText() const { return stageTotalsText(m_estimate.sheet(), m_webAddress, m_estimate.priceBook()); }
    std::string enquiryText() const { return enquiryMessage(m_estimate.sheet()); }
    std::string cells() const { return cellListing(m_estimate); }
    std::string takeoff() const { return takeoffCsv(m_estimate.sheet()); }

    std::string webAddress() const { return m_webAddress; }
    void setWebAddress(const std::string &address) { m_webAddress = address; }

    std::string billDocumentJson(const std::string &estimateName) const
    {
        return korvane::billDocumentJson(billDocument(estimateName));
    }

    // As `boq --format csv --output -` prints it.
    std::string billCsv(const std::string &estimateName) const
    {
        return korvane::billCsv(billDocument(estimateName));
    }

    // As `explain WHAT --format json`; the error as `explain` gives it otherwise.
    val explainJson(const std::string &what) const
    {
        const auto target = findExplainTarget(what);
        if (!target)
            return textOrError("", "nothing to explain by \"" + what + "\"");
        const Explainer explainer(m_estimate);
        Explanation e = explainer.row(target->row);
        if (target->cell) {
            const auto figure = explainer.figure(*target->cell);
            if (!figure)
                return textOrError("", "no rule computes " + what + ": it holds a constant 0");
            e.stages = {*figure};
        }
        return textOrError(explanationJson(e), "");
    }

    val saveText() const
    {
        SaveTextResult saved = m_form.saveText();
        return textOrError(std::move(saved.text), std::move(saved.error));
    }

    // A save text into the rows, then the estimate of the loaded house; "" or why it was refused
    // (then nothing changed).
    std::string load(const std::string &text)
    {
        const LoadResult loaded = readSaveText(text);
        if (!loaded)
            return loaded.error;
        m_form.apply(loaded);
        m_form.recalculate(m_estimate);
        return {};
    }

    // Every room row as it stands: [{row, name, ticked, length, width, lengthText, widthText}].
    val rooms() const
    {
        val list = val::array();
        for (std::size_t k = 0; k < kRoomCount; ++k) {
            const RoomRow &r = m_form.row(k);
            val v = val::object();
            v.set("row", RoomForm::worksheetRow(k));
            v.set("name", std::string(kRooms[k].name));
            v.set("ticked", r.ticked);
            v.set("length", r.length);
            v.set("width", r.width);
            v.set("lengthText", r.lengthText);
            v.set("widthText", r.widthText);
            list.call<void>("push", v);
        }
        return list;
    }

    // A price book as JSON or CSV (told apart by the content); "" or why it was refused.
    std::string setPriceBook(const std::string &text)
    {
        const PriceBookResult read = readPriceBook(text);
        if (!read)
            return read.error;
        m_estimate.setPriceBook(read.book);
        return {};
    }
    void resetPriceBook() { m_estimate.setPriceBook(builtInPriceBook()); }
    std::string priceBookJson() const { return korvane::priceBookJson(m_estimate.priceBook()); }
    std::string priceBookCsv() const { return korvane::priceBookCsv(m_estimate.priceBook()); }

    // Two save texts side by side, priced with this estimate's book; the comparison as JSON.
    val compareJson(const std::string &a, const std::string &b) const
    {
        const LoadResult la = readSaveText(a), lb = readSaveText(b);
        if (!la)
            return textOrError("", "A: " + la.error);
        if (!lb)
            return textOrError("", "B: " + lb.error);
        const Estimate ea = estimateOfSave(la, m_estimate.priceBook());
        const Estimate eb = estimateOfSave(lb, m_estimate.priceBook());
        Comparison c = compare(ea.sheet(), eb.sheet());
        c.symbol = m_estimate.priceBook().symbol;
        return textOrError(comparisonJson(c), "");
    }

private:
    BillDocument billDocument(const std::string &estimateName) const
    {
        return buildBillDocument(
            {m_estimate.sheet(), m_form.rows(), estimateName, localNow(), m_estimate.priceBook(), m_webAddress});
    }

    Estimate m_estimate;
    RoomForm m_form;
    std::string m_webAddress = Settings{}.makerWebAddress;
};

val sizeNoteOf(const std::string &typed, bool ticked) { return noteValue(sizeNote(typed, ticked)); }
val roomNoteOf(bool ticked, const std::string &length, const std::string &width)
{
    return noteValue(roomNote(ticked, length, width));
}

std::string saveTextProblemOf(const std::string &text) { return saveTextProblem(text); }

val roomList()
{
    val list = val::array();
    for (std::size_t k = 0; k < kRoomCount; ++k) {
        val v = val::object();
        v.set("row", RoomForm::worksheetRow(k));
        v.set("name", std::string(kRooms[k].name));
        list.call<void>("push", v);
    }
    return list;
}

// The texts of one keystroke's edit, written here by keystroke.js: grown when a text needs more,
// so that typing allocates nothing.
std::string g_typed;
// Where korvaneTotalText leaves the total's address, for keystroke.js to read from memory rather
// than ask for in a second call.
const char *g_totalAt = nullptr;

// Four bytes at a time: a total is about ten.
bool isAscii(const char *text, std::size_t bytes)
{
    std::uint32_t high = 0;
    std::size_t i = 0;
    for (; i + 4 <= bytes; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, text + i, sizeof word);
        high |= word;
    }
    for (; i < bytes; ++i)
        high |= static_cast<unsigned char>(text[i]);
    return (high & 0x80808080u) == 0;
}

}  // namespace

}  // namespace korvane

// One keystroke's two calls, edit and totalText, as plain exports that keystroke.js calls in place
// of the bound methods: embind's call without generated code (see CMakeLists.txt) costs several
// times the recalculation itself, and so do its copies of each text into a std::string and out.
extern "C" {

// Room for bytes of typed text; its address stays until a later call asks for more.
EMSCRIPTEN_KEEPALIVE char *korvaneTypedBuffer(int bytes)
{
    if (bytes > int(korvane::g_typed.size()))
        korvane::g_typed.resize(std::size_t(bytes));
    return korvane::g_typed.data();
}

// edit(k, ticked, length, width) with the two texts one after the other in the typed buffer.
EMSCRIPTEN_KEEPALIVE bool korvaneEdit(korvane::BrowserEstimate *e, int k, bool ticked, int lengthBytes, int widthBytes)
{
    const char *typed = korvane::g_typed.data();
    return e->edit(k, ticked, std::string_view(typed, std::size_t(lengthBytes)),
                   std::string_view(typed + lengthBytes, std::size_t(widthBytes)));
}

// The address of the total's address, which korvaneTotalText fills.
EMSCRIPTEN_KEEPALIVE const char **korvaneTotalAt() { return &korvane::g_totalAt; }

// The total text's byte count when it is ASCII (every total of a book with an ASCII symbol), -2
// when it is not (keystroke.js then decodes it as UTF-8), -1 when there is no total yet; its
// address, NUL-terminated, is left at korvaneTotalAt().
EMSCRIPTEN_KEEPALIVE int korvaneTotalText(const korvane::BrowserEstimate *e)
{
    const std::string *total = e->total();
    korvane::g_totalAt = total ? total->c_str() : nullptr;
    if (!total)
        return -1;
    return korvane::isAscii(total->data(), total->size()) ? int(total->size()) : -2;
}

}  // extern "C"

EMSCRIPTEN_BINDINGS(korvane_engine)
{
    using korvane::BrowserEstimate;
    emscripten::class_<BrowserEstimate>("Estimate")
        .constructor<>()
        // edit and totalText: keystroke.js.
        .function("clear", &BrowserEstimate::clear)
        .function("billText", &BrowserEstimate::billText)
        .function("stageCostsText", &BrowserEstimate::stageCostsText)
        .function("enquiryText", &BrowserEstimate::enquiryText)
        .function("cells", &BrowserEstimate::cells)
        .function("takeoff", &BrowserEstimate::takeoff)
        .function("webAddress", &BrowserEstimate::webAddress)
        .function("setWebAddress", &BrowserEstimate::setWebAddress)
        .function("billDocumentJson", &BrowserEstimate::billDocumentJson)
        .function("billCsv", &BrowserEstimate::billCsv)
        .function("explainJson", &BrowserEstimate::explainJson)
        .function("saveText", &BrowserEstimate::saveText)
        .function("load", &BrowserEstimate::load)
        .function("rooms", &BrowserEstimate::rooms)
        .function("setPriceBook", &BrowserEstimate::setPriceBook)
        .function("resetPriceBook", &BrowserEstimate::resetPriceBook)
        .function("priceBookJson", &BrowserEstimate::priceBookJson)
        .function("priceBookCsv", &BrowserEstimate::priceBookCsv)
        .function("compareJson", &BrowserEstimate::compareJson);
    emscripten::function("sizeNote", &korvane::sizeNoteOf);
    emscripten::function("roomNote", &korvane::roomNoteOf);
    emscripten::function("roomList", &korvane::roomList);
    emscripten::function("saveTextProblem", &korvane::saveTextProblemOf);
    emscripten::constant("maxSaveTextBytes", double(korvane::kMaxSaveTextBytes));
}
