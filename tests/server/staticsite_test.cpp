// The web app served beside the enquiry endpoint: bytes, types, compression and caching as a
// browser sees them over a real socket.
#include "staticsite.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "backends.h"
#include "enquiry.h"
#include "enquiryserver.h"
#include "serverfixture.h"

using namespace korvane;

namespace {

// A small web folder is written to a temporary place, served by the real server and fetched over
// loopback, and the checks read the raw reply text. WebFolder writes the files, and WebServer
// starts a server on top of it, so the files stand before the site is loaded from them. The table
// of cases fixes type, caching, encoding and body for each target; the later tests cover known
// copies, HEAD, the enquiry endpoint beside the site, and folders that must be refused.
void write(const std::filesystem::path &file, const std::string &bytes)
{
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed by the end of this statement and the
    // bytes can be read at once.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A built app in a folder of its own: a shell, one hashed script with its gzipped copy, a picture.
class WebFolder : public test::TempDir {
public:
    // The .gz file holds other text than the script, so a body shows which of the two copies was
    // sent.
    WebFolder()
    {
        write(path() / "web/index.html", "<!doctype html><title>Korvane</title>");
        write(path() / "web/sw.js", "self.x = 1;");
        write(path() / "web/assets/app-0123abcd.js", "console.log('the app');");
        write(path() / "web/assets/app-0123abcd.js.gz", "\x1f\x8b gzipped bytes");
        write(path() / "web/assets/icon-99.svg", "<svg/>");
    }
    std::filesystem::path web() const { return path() / "web"; }
};

// The order of the bases matters: WebFolder is built first, so its files exist when the server
// loads them, and destroyed last, after the server.
class WebServer : public WebFolder, public test::ServerInThread {
public:
    // The database lies beside the web folder, not in it, so the target "/../enquiries.sqlite"
    // names a real file that must not be served.
    WebServer() : ServerInThread(file("enquiries.sqlite"), withWeb(web())) {}
    // Static because it runs while the bases are still being built.
    static ServerOptions withWeb(const std::filesystem::path &dir)
    {
        ServerOptions options;
        options.web = std::make_shared<const StaticSite>(dir);
        return options;
    }
    // Each line in headers must bring its own line end; the blank line that closes the head is
    // added here.
    std::string get(const std::string &target, const std::string &headers = "", const std::string &method = "GET")
    {
        return test::exchangeFrom(port(), method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                              + headers + "\r\n");
    }
};

std::string bodyOf(const std::string &reply)
{
    const std::size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

// Matches a whole line, and keeps the last header's line end so that this one can match too.
// Without an end of head, npos + 2 wraps to 1, a single character is searched and the answer is
// false.
bool hasHeader(const std::string &reply, const std::string &line)
{
    const std::string head = reply.substr(0, reply.find("\r\n\r\n") + 2);
    return head.find("\r\n" + line + "\r\n") != std::string::npos;
}

// Skips the line end before the name and the colon and blank after it, which are the 4. A missing
// header and an empty value both give an empty string.
std::string headerValue(const std::string &reply, const std::string &name)
{
    const std::size_t at = reply.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + name.size() + 4;
    return reply.substr(from, reply.find("\r\n", from) - from);
}

struct FileCase {
    const char *target, *headers;
    const char *status, *type, *cache, *body;
    bool gzipped;
};

class WebFiles : public testing::TestWithParam<FileCase> {};

TEST_P(WebFiles, ComeWithTheirTypeCachingAndEncoding)
{
    const FileCase c = GetParam();
    WebServer server;
    const std::string reply = server.get(c.target, c.headers);
    EXPECT_TRUE(reply.starts_with(std::string("HTTP/1.1 ") + c.status)) << reply;
    EXPECT_EQ(headerValue(reply, "Content-Type"), c.type) << reply;
    EXPECT_EQ(headerValue(reply, "Cache-Control"), c.cache) << reply;
    EXPECT_EQ(bodyOf(reply), c.body);
    EXPECT_EQ(hasHeader(reply, "Content-Encoding: gzip"), c.gzipped) << reply;
    // Checked for the 404 replies as well, since they run through the same test.
    EXPECT_EQ(headerValue(reply, "Content-Security-Policy"), kWebContentSecurityPolicy);
    EXPECT_TRUE(hasHeader(reply, "X-Content-Type-Options: nosniff"));
}

// FileCase keeps only a pointer, so this string must be made before the cases and outlive them.
const std::string kGzipped = "\x1f\x8b gzipped bytes";

// Names under assets may be kept for a year, 365 times 86400 seconds; the page and sw.js must be
// asked for again. The gzipped copy goes only to a client that takes gzip, which q=0 denies, and
// cannot be fetched under its own name. The page has no such copy and comes plain even when gzip
// is accepted.
INSTANTIATE_TEST_SUITE_P(Cases, WebFiles, testing::Values(
    FileCase{"/", "", "200", "text/html; charset=utf-8", "no-cache", "<!doctype html><title>Korvane</title>", false},
    FileCase{"/index.html?v=2", "Accept-Encoding: gzip\r\n", "200", "text/html; charset=utf-8", "no-cache",
             "<!doctype html><title>Korvane</title>", false},
    FileCase{"/sw.js", "", "200", "text/javascript; charset=utf-8", "no-cache", "self.x = 1;", false},
    FileCase{"/assets/app-0123abcd.js", "Accept-Encoding: br, gzip, deflate\r\n", "200", "text/javascript; charset=utf-8",
             "public, max-age=31536000, immutable", kGzipped.c_str(), true},
    FileCase{"/assets/app-0123abcd.js", "", "200", "text/javascript; charset=utf-8",
             "public, max-age=31536000, immutable", "console.log('the app');", false},
    FileCase{"/assets/app-0123abcd.js", "Accept-Encoding: gzip;q=0, identity\r\n", "200",
             "text/javascript; charset=utf-8", "public, max-age=31536000, immutable", "console.log('the app');", false},
    FileCase{"/assets/icon-99.svg", "", "200", "image/svg+xml", "public, max-age=31536000, immutable", "<svg/>", false},
    FileCase{"/assets/missing.js", "", "404", "text/plain; charset=utf-8", "no-cache", "Not found.\n", false},
    FileCase{"/../enquiries.sqlite", "", "404", "text/plain; charset=utf-8", "no-cache", "Not found.\n", false},
    FileCase{"/assets/app-0123abcd.js.gz", "", "404", "text/plain; charset=utf-8", "no-cache", "Not found.\n", false}));

TEST(WebServing, AnswersAKnownCopyWith304AndHeadWithoutABody)
{
    WebServer server;
    const std::string first = server.get("/");
    const std::string etag = headerValue(first, "ETag");
    ASSERT_FALSE(etag.empty()) << first;
    // The tag goes back exactly as it came, quotes included.
    const std::string again = server.get("/", "If-None-Match: " + etag + "\r\n");
    EXPECT_TRUE(again.starts_with("HTTP/1.1 304")) << again;
    EXPECT_EQ(bodyOf(again), "");
    const std::string other = server.get("/", "If-None-Match: \"0000000000000000\"\r\n");
    EXPECT_TRUE(other.starts_with("HTTP/1.1 200")) << other;

    const std::string head = server.get("/", "", "HEAD");
    EXPECT_TRUE(head.starts_with("HTTP/1.1 200")) << head;
    // The page is 37 bytes long; HEAD gives the length that GET would send, without the bytes.
    EXPECT_EQ(headerValue(head, "Content-Length"), "37");
    EXPECT_EQ(bodyOf(head), "");
}

TEST(WebServing, LeavesTheEnquiryEndpointAsItWas)
{
    WebServer server;
    const auto stored = test::postForm(server.port(), enquiryFormBody("ann@example.com", "KITCHEN"));
    // The result must hold a response before the lines below reach into it.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body, "1");
    EXPECT_EQ(server.store().all().size(), 1u);
    EXPECT_TRUE(server.get("/app.php").starts_with("HTTP/1.1 405")) << server.get("/app.php");
    // A post is taken at the endpoint's path only, even though GET on "/" finds the page.
    EXPECT_TRUE(test::postForm(server.port(), "email=a%40b.example", "/")->status == 404);
}

TEST(WebServing, RefusesAFolderItCannotServe)
{
    // Each folder starts out whole and gets one flaw, so the throw can come from that alone: no
    // index page, a file type without a known content type, then a gzipped copy with no plain file
    // beside it.
    WebFolder folder;
    std::filesystem::remove(folder.web() / "index.html");
    EXPECT_THROW(StaticSite{folder.web()}, std::runtime_error);

    WebFolder unknown;
    write(unknown.web() / "notes.docx", "?");
    EXPECT_THROW(StaticSite{unknown.web()}, std::runtime_error);

    WebFolder orphan;
    write(orphan.web() / "gone.css.gz", "?");
    EXPECT_THROW(StaticSite{orphan.web()}, std::runtime_error);

    EXPECT_THROW(StaticSite{orphan.path() / "no-such-folder"}, std::runtime_error);
}

}  // namespace
