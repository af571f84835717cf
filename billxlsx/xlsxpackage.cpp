/*
 * Replaces the Application name in a spreadsheet's zip package by rebuilding the archive in
 * memory. The end record leads to the central directory, the directory to the docProps/app.xml
 * entry, and that entry's text is unpacked, edited and put back uncompressed. The other entries
 * are copied byte for byte, so their compressed data is never decoded. Since the new text changes
 * lengths, local offsets, directory size and directory offset are all written afresh. The file is
 * replaced only in the last step, so an earlier return leaves it untouched.
 */
#include "xlsxpackage.h"

#include "atomicfile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace korvane {

namespace {

constexpr std::string_view kAppEntry = "docProps/app.xml";
constexpr std::uint32_t kLocalSignature = 0x04034b50, kCentralSignature = 0x02014b50, kEndSignature = 0x06054b50;
// Lengths of the fixed parts only; names, extra fields and comments follow them and are counted
// separately.
constexpr std::size_t kLocalHeader = 30, kCentralHeader = 46, kEndRecord = 22;

// Zip numbers are little-endian: bytes 34 12 read as 0x1234. The cast through uint8_t keeps a byte
// above 0x7F from being sign-extended. Callers must make sure the offset lies inside the buffer.
std::uint32_t read16(const std::string &b, std::size_t at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
std::uint32_t read32(const std::string &b, std::size_t at) { return read16(b, at) | read16(b, at + 2) << 16; }
void put16(std::string &b, std::size_t at, std::uint32_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
void put32(std::string &b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

struct Entry {
    std::size_t central;  // offset of its central directory record
    std::size_t local;    // offset of its local header
    std::string name;
};

// Unpacks a raw deflate stream. The negative window size tells zlib that there is no zlib header,
// as is the case inside a zip. A stream that ends early, or holds more or less than size bytes,
// gives nothing.
std::optional<std::string> inflated(std::string_view data, std::size_t size)
{
    std::string out(size, '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return r == Z_STREAM_END && z.total_out == size ? std::optional<std::string>(out) : std::nullopt;
}

std::string xmlEscaped(std::string_view text)
{
    std::string s;
    for (char c : text)
        s += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return s;
}

}  // namespace

std::string setPackageApplication(const std::string &path, std::string_view application)
{
    const std::string bad = "the spreadsheet package could not be read back";
    std::string zip;
    {
        // The inner block closes the stream before the same path is written at the end.
        std::ifstream in(path, std::ios::binary);
        zip.assign(std::istreambuf_iterator<char>(in), {});
        if (!in && !in.eof())
            return bad;
    }
    if (zip.size() < kEndRecord)
        return bad;
    // A comment may follow the end record, so the search starts at the last possible place and
    // steps back: in a 1000-byte file it starts at 978.
    std::size_t end = zip.size() - kEndRecord;
    while (end > 0 && read32(zip, end) != kEndSignature)
        --end;
    if (read32(zip, end) != kEndSignature)
        return bad;
    const std::size_t count = read16(zip, end + 10), directory = read32(zip, end + 16);
    std::vector<Entry> entries;
    for (std::size_t at = directory, k = 0; k < count; ++k) {
        // The fixed part must lie before the end record, which keeps the reads below inside the
        // buffer.
        if (at + kCentralHeader > end || read32(zip, at) != kCentralSignature)
            return bad;
        const std::size_t nameLength = read16(zip, at + 28), extra = read16(zip, at + 30), comment = read16(zip, at + 32);
        entries.push_back({at, read32(zip, at + 42), zip.substr(at + kCentralHeader, nameLength)});
        at += kCentralHeader + nameLength + extra + comment;
    }
    const auto app = std::find_if(entries.begin(), entries.end(), [](const Entry &e) { return e.name == kAppEntry; });
    if (app == entries.end())
        return bad;

    // The entry's data, and its new text.
    const std::size_t c = app->central, local = app->local;
    // Sizes come from the directory, because a local header may leave them zero when a data
    // descriptor follows the data.
    const std::uint32_t method = read16(zip, c + 10), packed = read32(zip, c + 20), size = read32(zip, c + 24);
    // The local header's own name and extra lengths count here, as its extra field can differ from
    // the directory's. With the header at 1000, a 16-byte name and no extra, data starts at 1046.
    const std::size_t data = local + kLocalHeader + read16(zip, local + 26) + read16(zip, local + 28);
    // All ones in a size field means that the real size is in a zip64 field, which is not read
    // here.
    if (data + packed > directory || packed == 0xFFFFFFFF || size == 0xFFFFFFFF)
        return bad;
    const std::string_view raw(zip.data() + data, packed);
    const std::optional<std::string> xml = method == 0 ? std::optional<std::string>(std::string(raw))
                                           : method == 8 ? inflated(raw, size)
                                                         : std::nullopt;
    if (!xml)
        return bad;
    const std::size_t open = xml->find("<Application>"), close = xml->find("</Application>");
    if (open == std::string::npos || close < open)
        return bad;
    // 13 is the length of the opening tag, so the text is kept up to and including it, and again
    // from the closing tag on.
    const std::string text = xml->substr(0, open + 13) + xmlEscaped(application) + xml->substr(close);
    const std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef *>(text.data()), uInt(text.size())));

    // Entries in file order, the one rewritten stored whole without a data descriptor.
    std::vector<std::size_t> starts;
    for (const Entry &e : entries)
        starts.push_back(e.local);
    std::sort(starts.begin(), starts.end());
    std::string out;
    std::string centrals;
    for (const Entry &e : entries) {
        // An entry reaches to the next local header, or to the directory for the last one, so a
        // trailing data descriptor is copied along. With starts 0, 400 and 900, the entry at 400
        // is 500 bytes long.
        const std::size_t next = [&] {
            const auto it = std::upper_bound(starts.begin(), starts.end(), e.local);
            return it == starts.end() ? directory : *it;
        }();
        std::string record = zip.substr(e.central, kCentralHeader + read16(zip, e.central + 28) + read16(zip, e.central + 30)
                                                       + read16(zip, e.central + 32));
        // Must be set before the entry is appended, while the output's length is still the entry's
        // new offset.
        put32(record, 42, std::uint32_t(out.size()));
        if (&e == &*app) {
            std::string header = zip.substr(local, kLocalHeader);
            // Clearing the flags drops the data descriptor bit, since the CRC and sizes now stand
            // in the header itself. Method 0 means stored, so both sizes are the text's length.
            put16(header, 6, 0);
            put16(header, 8, 0);
            put32(header, 14, crc);
            put32(header, 18, std::uint32_t(text.size()));
            put32(header, 22, std::uint32_t(text.size()));
            put16(header, 26, std::uint32_t(e.name.size()));
            put16(header, 28, 0);
            out += header + e.name + text;
            // The directory record must agree with the local header on flags, method, CRC and
            // sizes.
            put16(record, 8, 0);
            put16(record, 10, 0);
            put32(record, 16, crc);
            put32(record, 20, std::uint32_t(text.size()));
            put32(record, 24, std::uint32_t(text.size()));
        } else {
            if (read32(zip, e.local) != kLocalSignature || next < e.local)
                return bad;
            out += zip.substr(e.local, next - e.local);
        }
        centrals += record;
    }
    std::string tail = zip.substr(end, kEndRecord);
    // The entry count stays as it was; only the directory's size and position change.
    put32(tail, 12, std::uint32_t(centrals.size()));
    put32(tail, 16, std::uint32_t(out.size()));
    out += centrals + tail;
    const FileWriteResult written = writeFileAtomically(path, out);
    return written ? std::string() : written.error;
}

}  // namespace korvane
