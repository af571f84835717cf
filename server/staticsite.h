#pragma once
// The built web app, served at / beside the enquiry endpoint (korvane-enquiry-server --web DIR).
//
// The folder is read whole when the server starts: the app is a few hundred kilobytes, so every
// answer comes from memory, a file changed under a running server cannot be sent half old and
// half new, and no request path ever reaches the file system (nothing like "/../" to guard).
// The build writes a gzipped copy beside each file that gains from it ("app.js.gz"); the server
// sends that copy to clients that accept gzip and never compresses anything itself.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane {

// The content types of the files the web build writes; any other file is refused at load.
struct WebContentType {
    std::string_view extension;  // with its dot, as the file name ends
    std::string_view type;       // the Content-Type header
};
inline constexpr WebContentType kWebContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
};

// Where scripts, styles and connections may come from: this origin only, no inline script or
// style, and WebAssembly compiled from the module's bytes ('wasm-unsafe-eval' allows exactly
// that, and no eval of script text).
inline constexpr std::string_view kWebContentSecurityPolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data:; "
    "font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; form-action 'self'; "
    "base-uri 'none'; frame-ancestors 'none'; object-src 'none'";

// A file under this folder has a content hash in its name, so it never changes: clients keep
// it for a year without asking. Everything else (the page, the service worker, the manifest)
// must be asked after on each use, so an update reaches the client.
inline constexpr std::string_view kImmutableFolder = "/assets/";

class StaticSite {
public:
    struct Answer {
        int status = 200;
        std::string_view body;                                     // empty for 304; the library leaves it out for HEAD
        std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Length
    };

    // Reads every file under dir. Throws std::runtime_error naming the file or the folder when
    // one cannot be read, has no known content type, or when there is no index.html.
    explicit StaticSite(const std::filesystem::path &dir);

    std::size_t fileCount() const { return m_files.size(); }

    // The answer to GET or HEAD of path (without its query). acceptEncoding and ifNoneMatch are
    // the request's headers, empty when absent. "/" is "/index.html".
    Answer answer(std::string_view path, std::string_view acceptEncoding,
                  std::string_view ifNoneMatch) const;

private:
    struct File {
        std::string body;
        std::string gzipped;  // empty when the build wrote no .gz beside it
        std::string_view type;
        std::string etag;     // a digest of body, quoted
        bool immutable = false;
    };
    std::map<std::string, File, std::less<>> m_files;  // by request path, "/index.html"
};

// Whether an Accept-Encoding header accepts gzip (a "gzip" or "*" coding whose q is not 0).
bool acceptsGzip(std::string_view acceptEncoding);

}  // namespace korvane
