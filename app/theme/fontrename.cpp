#include "theme/fontrename.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace korvane {

namespace {

constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kNameRecordSize = 12;

enum NameId : std::uint16_t {
    kFamily = 1,
    kSubfamily = 2,
    kUniqueId = 3,
    kFullName = 4,
    kPostScriptName = 6,
    kTypographicFamily = 16,
    kTypographicSubfamily = 17,
    kCompatibleFull = 18,
    kWwsFamily = 21,
    kWwsSubfamily = 22,
};

// Names that carry the family; all are rewritten or dropped together, or a matcher could still
// find the file under its old family.
bool namesFamily(std::uint16_t id)
{
    switch (id) {
    case kFamily: case kUniqueId: case kFullName: case kPostScriptName: case kTypographicFamily:
    case kTypographicSubfamily: case kCompatibleFull: case kWwsFamily: case kWwsSubfamily:
        return true;
    default:
        return false;
    }
}

constexpr std::uint16_t kPlatformMac = 1;
constexpr std::uint16_t kPlatformWindows = 3;
constexpr std::uint16_t kWindowsUnicodeBmp = 1;
constexpr std::uint16_t kWindowsEnglishUs = 0x409;

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    std::optional<std::uint16_t> u16(std::size_t at) const
    {
        if (at + 2 > m_bytes.size())
            return std::nullopt;
        return std::uint16_t(byte(at) << 8 | byte(at + 1));
    }
    std::optional<std::uint32_t> u32(std::size_t at) const
    {
        const auto hi = u16(at), lo = u16(at + 2);
        if (!hi || !lo)
            return std::nullopt;
        return std::uint32_t(*hi) << 16 | *lo;
    }
    std::optional<std::string_view> slice(std::size_t at, std::size_t length) const
    {
        if (at > m_bytes.size() || length > m_bytes.size() - at)
            return std::nullopt;
        return m_bytes.substr(at, length);
    }

private:
    unsigned byte(std::size_t at) const { return static_cast<unsigned char>(m_bytes[at]); }
    std::string_view m_bytes;
};

void putU16(std::string &out, std::size_t at, std::uint16_t v)
{
    out[at] = char(v >> 8);
    out[at + 1] = char(v & 0xFF);
}
void putU32(std::string &out, std::size_t at, std::uint32_t v)
{
    putU16(out, at, std::uint16_t(v >> 16));
    putU16(out, at + 2, std::uint16_t(v & 0xFFFF));
}
void appendU16(std::string &out, std::uint16_t v)
{
    out.push_back(char(v >> 8));
    out.push_back(char(v & 0xFF));
}

std::uint32_t checksum(std::string_view bytes)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

struct TableRecord {
    std::uint32_t tag;
    std::uint32_t offset;
    std::uint32_t length;
};

constexpr std::uint32_t tagOf(const char (&s)[5])
{
    return std::uint32_t(s[0]) << 24 | std::uint32_t(s[1]) << 16 | std::uint32_t(s[2]) << 8 | std::uint32_t(s[3]);
}

struct NameRecord {
    std::uint16_t platform, encoding, language, id;
    std::string text;  // encoded as the platform stores it
    auto key() const { return std::tie(platform, encoding, language, id); }
};

struct ParsedFont {
    std::uint32_t version = 0;
    std::vector<TableRecord> tables;
    std::vector<NameRecord> names;
    std::string error;
};

ParsedFont failed(std::string why)
{
    ParsedFont out;
    out.error = std::move(why);
    return out;
}

// The table directory of a single font starts the file; a collection's header says where each
// face's starts, and its tables' offsets count from the start of the file all the same.
std::optional<std::size_t> directoryOf(std::string_view font, std::size_t face)
{
    const Reader r(font);
    const auto tag = r.u32(0);
    if (tag && *tag == tagOf("ttcf")) {
        const auto faces = r.u32(8);
        if (!faces || face >= *faces)
            return std::nullopt;
        const auto at = r.u32(12 + 4 * face);
        return at ? std::optional<std::size_t>(*at) : std::nullopt;
    }
    return face == 0 ? std::optional<std::size_t>(0) : std::nullopt;
}

ParsedFont parse(std::string_view font, std::size_t face = 0)
{
    ParsedFont out;
    const Reader r(font);
    const auto directory = directoryOf(font, face);
    if (!directory)
        return failed("the file has no such face");
    const std::size_t d = *directory;
    const auto version = r.u32(d);
    const auto count = r.u16(d + 4);
    if (!version || !count)
        return failed("too short for a font file");
    if (*version != 0x00010000 && *version != tagOf("OTTO") && *version != tagOf("true"))
        return failed("not a TrueType or OpenType font");
    out.version = *version;
    std::optional<TableRecord> name;
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t at = d + 12 + i * kTableRecordSize;
        const auto tag = r.u32(at), offset = r.u32(at + 8), length = r.u32(at + 12);
        if (!tag || !offset || !length || !r.slice(*offset, *length))
            return failed("table directory runs past the end of the file");
        out.tables.push_back({*tag, *offset, *length});
        if (*tag == tagOf("name"))
            name = out.tables.back();
    }
    if (!name)
        return failed("the font has no name table");

    const Reader n(*r.slice(name->offset, name->length));
    const auto nameCount = n.u16(2), storage = n.u16(4);
    if (!nameCount || !storage)
        return failed("name table is cut short");
    for (std::size_t i = 0; i < *nameCount; ++i) {
        const std::size_t at = 6 + i * kNameRecordSize;
        const auto platform = n.u16(at), encoding = n.u16(at + 2), language = n.u16(at + 4),
                   id = n.u16(at + 6), length = n.u16(at + 8), offset = n.u16(at + 10);
        if (!offset)
            return failed("name table is cut short");
        const auto text = n.slice(std::size_t(*storage) + *offset, *length);
        if (!text)
            return failed("a name runs past the end of the name table");
        // Language-tag records (format 1) point into a list this rewrite does not keep.
        if (*language >= 0x8000)
            continue;
        out.names.push_back({*platform, *encoding, *language, *id, std::string(*text)});
    }
    return out;
}

std::string decodeName(const NameRecord &rec)
{
    if (rec.platform == kPlatformMac)
        return rec.text;
    // UTF-16BE; the names this is used on are ASCII, so anything wider is kept as '?'.
    std::string out;
    for (std::size_t i = 0; i + 1 < rec.text.size(); i += 2) {
        const unsigned hi = static_cast<unsigned char>(rec.text[i]);
        const unsigned lo = static_cast<unsigned char>(rec.text[i + 1]);
        out.push_back(hi == 0 && lo < 0x80 ? char(lo) : '?');
    }
    return out;
}

std::optional<std::string> findName(const std::vector<NameRecord> &names, std::uint16_t id)
{
    const NameRecord *mac = nullptr;
    for (const auto &rec : names) {
        if (rec.id != id)
            continue;
        if (rec.platform == kPlatformWindows && rec.language == kWindowsEnglishUs)
            return decodeName(rec);
        if (rec.platform == kPlatformMac && rec.language == 0 && !mac)
            mac = &rec;
    }
    if (mac)
        return decodeName(*mac);
    return std::nullopt;
}

std::string encodeFor(std::uint16_t platform, std::string_view ascii)
{
    if (platform == kPlatformMac)
        return std::string(ascii);
    std::string out;
    for (char c : ascii) {
        out.push_back('\0');
        out.push_back(c);
    }
    return out;
}

std::string buildNameTable(std::vector<NameRecord> names)
{
    std::sort(names.begin(), names.end(), [](const auto &a, const auto &b) { return a.key() < b.key(); });
    std::string table;
    appendU16(table, 0);
    appendU16(table, std::uint16_t(names.size()));
    appendU16(table, std::uint16_t(6 + names.size() * kNameRecordSize));
    std::string storage;
    for (const auto &rec : names) {
        for (auto v : {rec.platform, rec.encoding, rec.language, rec.id, std::uint16_t(rec.text.size()),
                       std::uint16_t(storage.size())})
            appendU16(table, v);
        storage += rec.text;
    }
    return table + storage;
}

RenamedFont refused(std::string why)
{
    RenamedFont out;
    out.error = std::move(why);
    return out;
}

}  // namespace

std::string fontFamilyName(std::string_view font, std::size_t face)
{
    const auto parsed = parse(font, face);
    return parsed.error.empty() ? findName(parsed.names, kFamily).value_or("") : "";
}

std::vector<std::pair<int, std::string>> fontNames(std::string_view font, std::size_t face)
{
    std::vector<std::pair<int, std::string>> out;
    for (const auto &rec : parse(font, face).names)
        out.emplace_back(rec.id, decodeName(rec));
    return out;
}

RenamedFont renameFontFamily(std::string_view font, std::string_view family)
{
    if (family.empty() || !std::all_of(family.begin(), family.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return refused("a family name must be printable ASCII");
    auto parsed = parse(font);
    if (!parsed.error.empty())
        return refused(parsed.error);

    const std::string style = findName(parsed.names, kSubfamily).value_or("Regular");
    std::string postScript;
    for (char c : std::string(family) + "-" + style)
        if (c != ' ')
            postScript.push_back(c);
    const std::string full = style == "Regular" ? std::string(family) : std::string(family) + " " + style;

    std::vector<NameRecord> names;
    std::vector<std::array<std::uint16_t, 3>> locales;  // platform, encoding, language
    for (auto &rec : parsed.names) {
        if (!namesFamily(rec.id)) {
            names.push_back(std::move(rec));
            continue;
        }
        if (rec.id == kFamily)
            locales.push_back({rec.platform, rec.encoding, rec.language});
    }
    if (locales.empty())
        locales.push_back({kPlatformWindows, kWindowsUnicodeBmp, kWindowsEnglishUs});
    for (const auto &[platform, encoding, language] : locales) {
        for (const auto &[id, text] : {std::pair<std::uint16_t, std::string_view>{kFamily, family},
                                       {kUniqueId, postScript}, {kFullName, full},
                                       {kPostScriptName, postScript}})
            names.push_back({platform, encoding, language, id, encodeFor(platform, text)});
    }
    const std::string nameTable = buildNameTable(std::move(names));

    // Lay the tables out again in their old order, each on a four-byte boundary.
    const std::size_t count = parsed.tables.size();
    std::string out(font.substr(0, 12));
    out.resize(12 + count * kTableRecordSize);
    std::size_t headAt = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto &t = parsed.tables[i];
        const std::string_view data =
                t.tag == tagOf("name") ? std::string_view(nameTable) : font.substr(t.offset, t.length);
        const std::size_t at = out.size();
        out.append(data);
        out.resize((out.size() + 3) & ~std::size_t(3), '\0');
        if (t.tag == tagOf("head") && data.size() >= 12) {
            headAt = at;
            putU32(out, headAt + 8, 0);  // the whole-file adjustment is summed as zero
        }
        const std::size_t rec = 12 + i * kTableRecordSize;
        putU32(out, rec, t.tag);
        putU32(out, rec + 4, checksum(std::string_view(out).substr(at, data.size())));
        putU32(out, rec + 8, std::uint32_t(at));
        putU32(out, rec + 12, std::uint32_t(data.size()));
    }
    if (headAt)
        putU32(out, headAt + 8, 0xB1B0AFBAu - checksum(out));
    RenamedFont done;
    done.data = std::move(out);
    return done;
}

RenamedFont fontCollection(std::string_view font, const std::vector<std::string_view> &families)
{
    if (families.empty())
        return refused("a collection needs at least one family");
    // Each face is the font renamed; all but the first keep only their name table.
    std::vector<ParsedFont> faces;
    std::vector<std::string> renamed;
    for (std::string_view family : families) {
        auto one = renameFontFamily(font, family);
        if (!one)
            return refused(one.error);
        renamed.push_back(std::move(one.data));
        faces.push_back(parse(renamed.back()));
    }
    const std::size_t count = faces.front().tables.size();
    const std::size_t directorySize = 12 + count * kTableRecordSize;
    std::string out = "ttcf";
    out.resize(12 + 4 * faces.size() + directorySize * faces.size(), '\0');
    putU32(out, 4, 0x00010000);
    putU32(out, 8, std::uint32_t(faces.size()));
    const auto append = [&out](std::string_view data) {
        const std::size_t at = out.size();
        out.append(data);
        out.resize((out.size() + 3) & ~std::size_t(3), '\0');
        return at;
    };
    std::vector<std::size_t> shared(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto &t = faces.front().tables[i];
        if (t.tag != tagOf("name"))
            shared[i] = append(std::string_view(renamed.front()).substr(t.offset, t.length));
    }
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const std::size_t directory = 12 + 4 * faces.size() + f * directorySize;
        putU32(out, 12 + 4 * f, std::uint32_t(directory));
        std::copy_n(renamed[f].begin(), 12, out.begin() + std::ptrdiff_t(directory));
        for (std::size_t i = 0; i < count; ++i) {
            const auto &t = faces[f].tables[i];
            const std::string_view data = std::string_view(renamed[f]).substr(t.offset, t.length);
            const std::size_t at = t.tag == tagOf("name") ? append(data) : shared[i];
            const std::size_t rec = directory + 12 + i * kTableRecordSize;
            putU32(out, rec, t.tag);
            putU32(out, rec + 4, checksum(data));
            putU32(out, rec + 8, std::uint32_t(at));
            putU32(out, rec + 12, std::uint32_t(data.size()));
        }
    }
    RenamedFont done;
    done.data = std::move(out);
    return done;
}

}  // namespace korvane
