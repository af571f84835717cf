#include "enquiryserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "enquiry.h"
#include "backends.h"
#include "serverfixture.h"

using namespace korvane;
using korvane::test::postForm;

namespace {

ServerOptions replying(std::string reply)
{
    ServerOptions options;
    options.reply = std::move(reply);
    return options;
}

// The real server on a free port of 127.0.0.1, serving from its own thread, over an SQLite
// file in a folder of its own.
class RunningServer : private test::TempDir, public test::ServerInThread {
public:
    explicit RunningServer(std::string reply = "1")
        : ServerInThread(file("enquiries.sqlite"), replying(std::move(reply)))
    {
    }
};

TEST(EnquiryServer, StoresAnEnquiryAndAnswersOne)
{
    RunningServer server;
    const auto reply = postForm(server.port(), enquiryFormBody("ann@example.com", "<b>KITCHEN</b><hr>"));
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "1");
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/plain");

    const auto stored = server.store().all();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].email, "ann@example.com");
    EXPECT_EQ(stored[0].message, "<b>KITCHEN</b><hr>");
    EXPECT_EQ(stored[0].clientAddress, "127.0.0.1");
    EXPECT_TRUE(std::regex_match(stored[0].receivedUtc, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
        << stored[0].receivedUtc;
}

struct FieldCase {
    std::string name;
    std::string body;     // as posted
    std::string email;    // as it must be stored
    std::string message;  // as it must be stored
};

FieldCase encoded(std::string name, std::string email, std::string message)
{
    return {std::move(name), enquiryFormBody(email, message), email, message};
}

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << c.name;
}

class FormFields : public testing::TestWithParam<FieldCase> {};

TEST_P(FormFields, ArriveDecodedAndUnchanged)
{
    const auto &c = GetParam();
    RunningServer server;
    const auto reply = postForm(server.port(), c.body);
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->body, "1") << c.body;
    const auto stored = server.store().all();
    ASSERT_EQ(stored.size(), 1u) << c.body;
    EXPECT_EQ(stored[0].email, c.email) << c.body;
    EXPECT_EQ(stored[0].message, c.message) << c.body;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormFields, testing::Values(
    encoded("Reserved", "a+b=c&d@example.com", "1 + 1 = 2 & 100% <b>done</b>&nbsp;"),
    encoded("Blanks", "ann@example.com", "  two  blanks,\ta tab\r\nand a line end "),
    encoded("NonAscii", "zo\xc3\xab@ex\xc3\xa4mple.org", "Gr\xc3\xbc\xc3\x9f" "e \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8f\xa0"),
    encoded("EmptyMessage", "ann@example.com", ""),
    // Bodies written by hand, so that the server is not only checked against the app's encoder.
    FieldCase{"LowercaseEscapes", "email=a%2bb%40x.org&message=caf%c3%a9", "a+b@x.org", "caf\xc3\xa9"},
    FieldCase{"FieldsInAnyOrder", "message=1+%2B+1&email=ann%40x.org", "ann@x.org", "1 + 1"},
    FieldCase{"MissingMessage", "email=ann@x.org", "ann@x.org", ""},
    FieldCase{"BareMessageName", "message&email=ann@x.org", "ann@x.org", ""},
    FieldCase{"FirstOfRepeatsAndOthersIgnored", "name=Ann&email=first@x.org&email=second@x.org&message=m&message=n",
              "first@x.org", "m"}),
    [](const auto &i) { return i.param.name; });

struct RefusalCase {
    const char *name;
    const char *method;
    const char *path;
    const char *contentType;
    std::string body;
    int status;
    const char *reply;  // the exact body expected, or nullptr when only the status matters
};

const std::string kGoodForm = "email=ann%40x.org&message=hello";

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, GiveTheirStatusAndKeepWhatIsStored)
{
    const auto &c = GetParam();
    RunningServer server;
    ASSERT_EQ(postForm(server.port(), enquiryFormBody("kept@example.com", "kept"))->body, "1");

    httplib::Client client("127.0.0.1", server.port());
    httplib::Request request;
    request.method = c.method;
    request.path = c.path;
    request.body = c.body;
    if (*c.contentType)
        request.set_header("Content-Type", c.contentType);
    const auto reply = client.send(request);
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, c.status);
    if (c.reply)
        EXPECT_EQ(reply->body, c.reply);
    if (c.status == 405)
        EXPECT_EQ(reply->get_header_value("Allow"), "POST");

    const auto stored = server.store().all();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].email, "kept@example.com");
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusals, testing::Values(
    RefusalCase{"Get", "GET", "/app.php", "", "", 405, nullptr},
    RefusalCase{"Head", "HEAD", "/app.php", "", "", 405, ""},
    RefusalCase{"Put", "PUT", "/app.php", test::kFormType, kGoodForm, 405, nullptr},
    RefusalCase{"Delete", "DELETE", "/app.php", "", "", 405, nullptr},
    RefusalCase{"Options", "OPTIONS", "/app.php", "", "", 405, nullptr},
    RefusalCase{"Trace", "TRACE", "/app.php", "", "", 405, nullptr},
    RefusalCase{"GetRoot", "GET", "/", "", "", 404, nullptr},
    RefusalCase{"PostElsewhere", "POST", "/enquiry.php", test::kFormType, kGoodForm, 404, nullptr},
    RefusalCase{"PostBelow", "POST", "/app.php/x", test::kFormType, kGoodForm, 404, nullptr},
    RefusalCase{"PostOtherCase", "POST", "/APP.PHP", test::kFormType, kGoodForm, 404, nullptr},
    RefusalCase{"PostLookalike", "POST", "/app_php", test::kFormType, kGoodForm, 404, nullptr},
    RefusalCase{"BadEscape", "POST", "/app.php", test::kFormType, "email=%zz&message=m", 400, nullptr},
    RefusalCase{"CutEscape", "POST", "/app.php", test::kFormType, "email=ann%40x.org&message=%4", 400, nullptr},
    RefusalCase{"NotUtf8", "POST", "/app.php", test::kFormType, "email=ann%40x.org&message=%FF%FE", 400, nullptr},
    RefusalCase{"OverlongUtf8", "POST", "/app.php", test::kFormType, "email=ann%40x.org&message=%C0%AF", 400, nullptr},
    RefusalCase{"NotUtf8Name", "POST", "/app.php", test::kFormType, "%FF=1&email=ann%40x.org", 400, nullptr},
    RefusalCase{"Json", "POST", "/app.php", "application/json", R"({"email":"ann@x.org"})", 415, nullptr},
    RefusalCase{"Multipart", "POST", "/app.php", "multipart/form-data; boundary=b",
                "--b\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\nann@x.org\r\n--b--\r\n", 415, nullptr},
    RefusalCase{"EmptyBody", "POST", "/app.php", test::kFormType, "", 200, "0"},
    RefusalCase{"NoEmail", "POST", "/app.php", test::kFormType, "message=hello", 200, "0"},
    RefusalCase{"EmptyEmail", "POST", "/app.php", test::kFormType, "email=&message=hello", 200, "0"},
    RefusalCase{"NoAt", "POST", "/app.php", test::kFormType, "email=ann.x.org", 200, "0"},
    RefusalCase{"NothingBeforeAt", "POST", "/app.php", test::kFormType, "email=%40x.org", 200, "0"},
    RefusalCase{"TwoAts", "POST", "/app.php", test::kFormType, "email=a%40b%40x.org", 200, "0"},
    RefusalCase{"NoDotInDomain", "POST", "/app.php", test::kFormType, "email=ann%40localhost", 200, "0"},
    RefusalCase{"DomainStartsWithDot", "POST", "/app.php", test::kFormType, "email=ann%40.org", 200, "0"},
    RefusalCase{"DomainEndsWithDot", "POST", "/app.php", test::kFormType, "email=ann%40x.org.", 200, "0"},
    RefusalCase{"Blank", "POST", "/app.php", test::kFormType, "email=ann+smith%40x.org", 200, "0"},
    RefusalCase{"LineEnd", "POST", "/app.php", test::kFormType, "email=ann%40x.org%0A", 200, "0"}),
    [](const auto &i) { return std::string(i.param.name); });

struct LimitCase {
    const char *name;
    bool chunked;      // sent without a length, so only the server's own count can stop it
    std::size_t size;  // bytes of the whole body
    int status;        // 0: refused, by a 413 or by hanging up while the client still sends
};

void PrintTo(const LimitCase &c, std::ostream *os)
{
    *os << c.name;
}

class BodyLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(BodyLimit, IsSixtyFourKibibytes)
{
    const auto &c = GetParam();
    RunningServer server;
    const std::string head = enquiryFormBody("ann@example.com", "");
    const std::string body = head + std::string(c.size - head.size(), 'm');
    httplib::Client client("127.0.0.1", server.port());
    const auto reply = c.chunked
        ? client.Post("/app.php",
                      [&body](std::size_t offset, httplib::DataSink &sink) {
                          // Small pieces, so that the limit falls inside a chunk.
                          if (offset < body.size())
                              sink.write(body.data() + offset, std::min<std::size_t>(1000, body.size() - offset));
                          else
                              sink.done();
                          return true;
                      },
                      test::kFormType)
        : client.Post("/app.php", body, test::kFormType);
    if (c.status == 0) {
        if (reply)
            EXPECT_EQ(reply->status, 413);
        EXPECT_TRUE(server.store().all().empty());
        EXPECT_EQ(postForm(server.port(), head)->body, "1") << "the server serves on";
        return;
    }
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, c.status);
    const auto stored = server.store().all();
    if (c.status == 200) {
        EXPECT_EQ(reply->body, "1");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].message.size(), c.size - head.size());
    } else {
        EXPECT_TRUE(stored.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyLimit, testing::Values(
    LimitCase{"AtLimit", false, kMaxFormBytes, 200},
    LimitCase{"OverLimit", false, kMaxFormBytes + 1, 413},
    LimitCase{"ChunkedAtLimit", true, kMaxFormBytes, 200},
    LimitCase{"ChunkedOverLimit", true, kMaxFormBytes + 1, 413},
    // Past what the server reads and drops before it hangs up.
    LimitCase{"ChunkedFarOverLimit", true, 3 * 1024 * 1024, 0}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(EnquiryServer, StoresEveryPostOfAConcurrentBurst)
{
    constexpr int kPosts = 50;
    RunningServer server;
    std::vector<std::string> replies(kPosts);
    std::vector<std::thread> senders;
    for (int i = 0; i < kPosts; ++i) {
        senders.emplace_back([&, i] {
            const auto reply = postForm(server.port(), enquiryFormBody("user" + std::to_string(i) + "@example.com",
                                                                       "message " + std::to_string(i)));
            replies[i] = reply ? reply->body : "no reply: " + httplib::to_string(reply.error());
        });
    }
    for (auto &sender : senders)
        sender.join();
    for (int i = 0; i < kPosts; ++i)
        EXPECT_EQ(replies[i], "1") << "post " << i;

    std::set<std::pair<std::string, std::string>> stored;
    for (const auto &e : server.store().all())
        stored.emplace(e.email, e.message);
    ASSERT_EQ(stored.size(), std::size_t(kPosts));
    for (int i = 0; i < kPosts; ++i)
        EXPECT_TRUE(stored.count({"user" + std::to_string(i) + "@example.com", "message " + std::to_string(i)})) << i;
}

// Sends raw bytes as a request and returns what came back.
std::string exchangeRaw(int port, const std::string &bytes)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size())) {
        char buffer[4096];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, std::size_t(n));
    }
    close(fd);
    return reply;
}

TEST(EnquiryServer, LogsEachRequestWithoutTheFormFields)
{
    RunningServer server;
    ASSERT_EQ(postForm(server.port(), enquiryFormBody("secret.person@example.com", "private words"))->body, "1");
    // The fields in the query rather than the body: still an enquiry without an address.
    ASSERT_EQ(postForm(server.port(), "", "/app.php?email=secret.person%40example.com&message=private")->body, "0");
    ASSERT_EQ(postForm(server.port(), "x=1", "/elsewhere")->status, 404);
    // A client that sends its form where the request line belongs.
    EXPECT_NE(exchangeRaw(server.port(), "email=secret.person%40example.com&message=private HTTP/1.1\r\n\r\n")
                  .find(" 400 "),
              std::string::npos);

    server.stop();
    const auto log = server.log();
    ASSERT_EQ(log.size(), 4u);
    // Lines come from the request threads, so in no fixed order.
    const auto count = [&log](const std::string &rest) {
        const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ )" + rest);
        return std::count_if(log.begin(), log.end(), [&](const std::string &l) { return std::regex_match(l, line); });
    };
    EXPECT_EQ(count(R"(POST /app\.php 200 127\.0\.0\.1)"), 2);
    EXPECT_EQ(count(R"(POST /elsewhere 404 127\.0\.0\.1)"), 1);
    // httplib learns the peer only from a request it could parse.
    EXPECT_EQ(count(R"(- - 400 -)"), 1);
    for (const auto &line : log) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("private"), std::string::npos) << line;
    }
}

TEST(EnquiryServer, StopBeforeRunIsNotLost)
{
    test::TempDir dir;
    EnquiryStore store(dir.file("enquiries.sqlite"));
    EnquiryServer server(store, "1", nullptr);
    ASSERT_GT(server.bind("127.0.0.1", 0), 0);
    server.stop();
    // Would serve for ever if the early stop had been dropped.
    EXPECT_TRUE(server.run());
}

TEST(EnquiryServer, RefusesAnAddressItCannotListenOn)
{
    RunningServer first;
    test::TempDir dir;
    EnquiryStore store(dir.file("enquiries.sqlite"));
    EnquiryServer second(store, "1", nullptr);
    EXPECT_EQ(second.bind("127.0.0.1", first.port()), -1);
    EXPECT_FALSE(second.run());
}

TEST(EnquiryStore, RefusesAFileThatIsNotItsDatabaseAndLeavesItAlone)
{
    test::TempDir dir;
    const std::string path = dir.file("notes.txt");
    const std::string text(4096, 'n');
    {
        std::FILE *file = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    EXPECT_THROW(EnquiryStore{path}, StoreError);
    EXPECT_THROW(EnquiryStore(path, EnquiryStore::Open::ExistingOnly).all(), StoreError);
    std::FILE *file = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(file);
    std::string after(8192, '\0');
    after.resize(std::fread(after.data(), 1, after.size(), file));
    std::fclose(file);
    EXPECT_EQ(after, text);

    EXPECT_THROW(EnquiryStore(dir.file("missing.sqlite"), EnquiryStore::Open::ExistingOnly), StoreError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.sqlite")));
}

}  // namespace
