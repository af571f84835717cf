/*
 * Loads a web folder into a map keyed by request path, then answers requests from that map alone.
 * The constructor does all the file reading, typing and hashing, pairs each gzipped copy with its
 * plain file, and throws if the folder is not fit to serve. After that nothing changes the map:
 * answer() is const, looks up one entry, and uses the header parsers here to choose between 404,
 * 304, gzipped and plain. Answer bodies are views into the map or into literals, so the StaticSite
 * must outlive the answers it gives.
 */
#include "staticsite.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace korvane {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    // tolower is undefined for negative values, hence the unsigned char parameter for bytes above
    // 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Calls each(item) for each comma-separated item of a header, blanks trimmed.
template <typename Each>
void forEachItem(std::string_view header, Each each)
{
    while (!header.empty()) {
        const std::size_t comma = header.find(',');
        each(trimmed(header.substr(0, comma)));
        // The last item has no comma, so the rest becomes empty and ends the loop. "gzip, br"
        // gives "gzip", then "br"; "a,,b" also gives an empty item between them.
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    }
}

std::string readWhole(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Catches a file that did not open. An empty file sets the fail bit on bytes, not on in, so it
    // passes and yields an empty string.
    if (!in.good() && !in.eof())
        throw std::runtime_error("cannot read " + file.string());
    return std::move(bytes).str();
}

// FNV-1a over the bytes: an ETag only has to change when the file does.
std::string etagOf(std::string_view bytes)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

// An empty result means an unknown extension. Matching is case-sensitive, and the view returned
// points at static storage, so File can keep it.
std::string_view contentTypeOf(const std::string &name)
{
    for (const auto &known : kWebContentTypes)
        if (name.ends_with(known.extension))
            return known.type;
    return {};
}

bool etagMatches(std::string_view ifNoneMatch, const std::string &etag)
{
    bool match = false;
    forEachItem(ifNoneMatch, [&](std::string_view tag) {
        // If-None-Match compares weakly: W/"ab" matches "ab".
        if (tag.starts_with("W/"))
            tag.remove_prefix(2);
        match = match || tag == "*" || tag == etag;
    });
    return match;
}

}  // namespace

bool acceptsGzip(std::string_view acceptEncoding)
{
    bool accepted = false;
    forEachItem(acceptEncoding, [&](std::string_view item) {
        const std::size_t semicolon = item.find(';');
        const std::string coding = lowered(trimmed(item.substr(0, semicolon)));
        if (coding != "gzip" && coding != "*")
            return;
        bool refused = false;
        if (semicolon != std::string_view::npos) {
            const std::string parameter = lowered(trimmed(item.substr(semicolon + 1)));
            if (parameter.starts_with("q=")) {
                const std::string_view q = trimmed(std::string_view(parameter).substr(2));
                // Zero can be written "0", "0.0" or "0.000", so a q made only of zeros and points
                // refuses. "0.5" has another digit and accepts.
                refused = !q.empty() && std::all_of(q.begin(), q.end(), [](char c) { return c == '0' || c == '.'; });
            }
        }
        accepted = accepted || !refused;
    });
    return accepted;
}

StaticSite::StaticSite(const std::filesystem::path &dir)
{
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error))
        throw std::runtime_error(dir.string() + " is not a folder");
    // Directory order is unspecified, so a .gz may turn up before its plain file. The copies wait
    // here until every plain file is in m_files.
    std::map<std::string, std::string> gzipped;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        // generic_string uses forward slashes on every platform, so keys match URL paths:
        // assets/app.js under dir becomes "/assets/app.js".
        std::string path = "/" + entry.path().lexically_relative(dir).generic_string();
        if (path.ends_with(".gz")) {
            path.resize(path.size() - 3);
            gzipped[path] = readWhole(entry.path());
            continue;
        }
        const std::string_view type = contentTypeOf(path);
        if (type.empty())
            throw std::runtime_error(entry.path().string() + " has no content type the web app uses");
        File file;
        file.body = readWhole(entry.path());
        file.type = type;
        file.etag = etagOf(file.body);
        // Must read path before the next line moves it away.
        file.immutable = path.starts_with(kImmutableFolder);
        m_files.emplace(std::move(path), std::move(file));
    }
    for (auto &[path, bytes] : gzipped) {
        const auto found = m_files.find(path);
        if (found == m_files.end())
            throw std::runtime_error(path.substr(1) + ".gz in " + dir.string() + " has no file beside it");
        found->second.gzipped = std::move(bytes);
    }
    if (!m_files.count("/index.html"))
        throw std::runtime_error(dir.string() + " has no index.html: build the web app first (make web)");
}

StaticSite::Answer StaticSite::answer(std::string_view path, std::string_view acceptEncoding,
                                      std::string_view ifNoneMatch) const
{
    Answer answer;
    const auto common = [&] {
        answer.headers.emplace_back("Content-Security-Policy", kWebContentSecurityPolicy);
        answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
        answer.headers.emplace_back("Referrer-Policy", "no-referrer");
    };
    // The map's std::less<> allows lookup by string_view without building a string. The match is
    // exact, so a folder path gets 404.
    const auto found = m_files.find(path == "/" ? std::string_view("/index.html") : path);
    if (found == m_files.end()) {
        answer.status = 404;
        answer.body = "Not found.\n";
        answer.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
        answer.headers.emplace_back("Cache-Control", "no-cache");
        common();
        return answer;
    }
    const File &file = found->second;
    answer.headers.emplace_back("Content-Type", std::string(file.type));
    answer.headers.emplace_back("Cache-Control",
                                file.immutable ? "public, max-age=31536000, immutable" : "no-cache");
    answer.headers.emplace_back("ETag", file.etag);
    // Sent even when this client gets the plain body, so a shared cache keeps the two forms apart.
    if (!file.gzipped.empty())
        answer.headers.emplace_back("Vary", "Accept-Encoding");
    common();
    // Comes after the shared headers, so a 304 still carries ETag, Cache-Control and Vary, but
    // before Content-Encoding, as it has no body.
    if (!ifNoneMatch.empty() && etagMatches(ifNoneMatch, file.etag)) {
        answer.status = 304;
        return answer;
    }
    const bool gzip = !file.gzipped.empty() && acceptsGzip(acceptEncoding);
    if (gzip)
        answer.headers.emplace_back("Content-Encoding", "gzip");
    answer.body = gzip ? std::string_view(file.gzipped) : std::string_view(file.body);
    return answer;
}

}  // namespace korvane
