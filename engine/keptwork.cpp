#include "keptwork.h"

#include "numtext.h"
#include "savetext.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace korvane {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFormatVersion = 1;

// What a clear leaves in an input.
const std::string kClearedText = plainDecimalText(0);

bool isBlank(const std::string &text) { return text.empty() || text == kClearedText; }

double savable(double v) { return std::isfinite(v) && v >= 0 ? v : 0; }

// The save text as this file writes it: exactly 54 fields, each size a plain number and each
// box "true" or "false". readSaveText takes far less (a short or garbled save still loads as
// far as it goes); a kept file is only ever written whole, so anything else is damage.
bool isWholeSaveText(std::string_view text)
{
    std::size_t field = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dash = text.find('-', start);
        const std::string_view f = text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
        if (field % 3 == 2) {
            if (f != "true" && f != "false")
                return false;
        } else if (f.empty() || !std::isfinite(textToNumber(f))) {
            return false;
        }
        ++field;
        if (dash == std::string_view::npos)
            break;
        start = dash + 1;
    }
    return field == kSaveFieldCount;
}

KeptWorkRead refused(std::string why) { return {{}, "it is not kept work (" + std::move(why) + ")"}; }

}  // namespace

bool isEmptyForm(const RoomRows &rows)
{
    for (const RoomRow &row : rows)
        if (row.ticked || !isBlank(row.lengthText) || !isBlank(row.widthText))
            return false;
    return true;
}

std::string keptWorkText(const KeptWork &work)
{
    RoomRows savableRows = work.rows;
    for (RoomRow &row : savableRows) {
        row.length = savable(row.length);
        row.width = savable(row.width);
    }
    Json typed = Json::array();
    for (const RoomRow &row : work.rows)
        typed.push_back(Json::array({row.lengthText, row.widthText}));
    const Json kept = {
        {"keptWork", kFormatVersion},
        {"rows", buildSaveText(savableRows).text},
        {"typed", std::move(typed)},
        {"name", work.estimateName},
        {"unsaved", work.unsaved},
    };
    // A text typed with a broken character is kept as the replacement character rather than
    // refused: the rest of the work matters more than one unreadable byte.
    return kept.dump(1, ' ', false, Json::error_handler_t::replace) + '\n';
}

KeptWorkRead readKeptWork(std::string_view bytes)
{
    if (bytes.size() > kMaxKeptWorkBytes)
        return refused("it is too large");
    Json j;
    try {
        j = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    } catch (const Json::exception &) {
        // Without exceptions the parser still throws for a number too large for a double.
        return refused("not valid JSON");
    }
    if (j.is_discarded() || !j.is_object())
        return refused("not valid JSON");
    const auto field = [&j](const char *key, Json::value_t type) -> const Json * {
        const auto it = j.find(key);
        return it != j.end() && it->type() == type ? &*it : nullptr;
    };
    const Json *version = field("keptWork", Json::value_t::number_unsigned);
    if (!version || *version != kFormatVersion)
        return refused("no known version");
    const Json *rows = field("rows", Json::value_t::string);
    const Json *typed = field("typed", Json::value_t::array);
    const Json *name = field("name", Json::value_t::string);
    const Json *unsaved = field("unsaved", Json::value_t::boolean);
    if (!rows || !typed || !name || !unsaved)
        return refused("a field is missing");
    const std::string &saveText = rows->get_ref<const std::string &>();
    if (!isWholeSaveText(saveText))
        return refused("the rows are damaged");
    if (typed->size() != kRoomCount)
        return refused("the typed sizes are damaged");
    for (const Json &pair : *typed)
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            return refused("the typed sizes are damaged");

    const LoadResult loaded = readSaveText(saveText);
    KeptWorkRead read;
    for (std::size_t k = 0; k < kRoomCount; ++k) {
        RoomRow &row = read.work.rows[k];
        row.ticked = *loaded.rows[k].ticked;
        row.lengthText = (*typed)[k][0].get<std::string>();
        row.widthText = (*typed)[k][1].get<std::string>();
        row.length = row.ticked ? textToNumber(row.lengthText) : *loaded.rows[k].length;
        row.width = row.ticked ? textToNumber(row.widthText) : *loaded.rows[k].width;
    }
    read.work.estimateName = name->get<std::string>();
    read.work.unsaved = unsaved->get<bool>();
    return read;
}

}  // namespace korvane
