// Slow, idle and abusive clients, bounded in number and time, on 127.0.0.0/8 only: the server
// must go on answering everyone else, cut them off by its deadlines and caps, stay small, and
// stop promptly on SIGTERM while they hang on.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "backends.h"
#include "childprocess.h"

using namespace korvane;
using namespace korvane::test;
using namespace std::chrono_literals;

namespace {

// Each test process may hold thousands of sockets, its server's included.
void allowManyDescriptors()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Connections spread over loopback addresses, as many distinct clients, each address kept
// under the per-address cap.
std::vector<int> openConnections(int port, int count, int firstAddress, int perAddress = 50)
{
    std::vector<int> fds;
    for (int i = 0; i < count; ++i) {
        const int n = firstAddress + i / perAddress;
        const std::string from = "127.0." + std::to_string(n / 250 + 1) + "." + std::to_string(n % 250 + 1);
        const int fd = connectFrom(port, from.c_str());
        if (fd >= 0)
            fds.push_back(fd);
    }
    return fds;
}

void closeAll(std::vector<int> &fds)
{
    for (const int fd : fds)
        close(fd);
    fds.clear();
}

// True while the server keeps the connection: nothing to read and no hang-up.
bool stillOpen(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 0;
}

// Sends one byte of a never-ending header to every socket, once a second, until stopped.
class Trickle {
public:
    explicit Trickle(std::vector<int> fds) : m_fds(std::move(fds))
    {
        m_thread = std::thread([this] {
            static const std::string kHead = "POST /app.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
            std::size_t sent = 0;
            while (!m_stop) {
                const char c = sent < kHead.size() ? kHead[sent] : 'a';
                for (const int fd : m_fds)
                    send(fd, &c, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                ++sent;
                for (int i = 0; i < 10 && !m_stop; ++i)
                    std::this_thread::sleep_for(100ms);
            }
        });
    }
    ~Trickle()
    {
        m_stop = true;
        m_thread.join();
        closeAll(m_fds);
    }
    const std::vector<int> &fds() const { return m_fds; }

private:
    std::vector<int> m_fds;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// A post from an address none of the hostile connections use, with the time it took.
std::pair<std::string, double> timedPost(int port, const std::string &message)
{
    const auto start = std::chrono::steady_clock::now();
    const std::string reply = exchangeFrom(port, rawPost(enquiryFormBody("ok@example.com", message),
                                                         "Connection: close\r\n"),
                                           "127.0.0.2", 5000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {reply, seconds};
}

bool answeredOne(const std::string &reply)
{
    return reply.starts_with("HTTP/1.1 200") && reply.ends_with("\r\n\r\n1");
}

TEST(HostileClients, TricklingAndIdleConnectionsDoNotDelayAPost)
{
    allowManyDescriptors();
    TempDir dir;
    ServerInThread server(dir.file("e.sqlite"));
    constexpr int kEach = 1000;
    Trickle trickle(openConnections(server.port(), kEach, 0));
    std::vector<int> idle = openConnections(server.port(), kEach, 100);
    ASSERT_EQ(trickle.fds().size(), std::size_t(kEach));
    ASSERT_EQ(idle.size(), std::size_t(kEach));
    // Long enough for several bytes of every trickle to arrive.
    std::this_thread::sleep_for(2500ms);

    for (int i = 0; i < 3; ++i) {
        const auto [reply, seconds] = timedPost(server.port(), "through the crowd " + std::to_string(i));
        EXPECT_TRUE(answeredOne(reply)) << reply;
        // The issue's bound is one second; twice that here keeps a loaded test machine from
        // failing the case, and still tells a starved server (tens of seconds) from a sound one.
        EXPECT_LT(seconds, 2.0);
        RecordProperty("post_seconds_" + std::to_string(i), std::to_string(seconds));
    }
    // Held, not refused: the crowd was really there while the posts went through.
    EXPECT_EQ(std::count_if(idle.begin(), idle.end(), stillOpen), kEach);
    EXPECT_EQ(std::count_if(trickle.fds().begin(), trickle.fds().end(), stillOpen), kEach);
    closeAll(idle);
    EXPECT_EQ(server.store().all().size(), 3u);
}

TEST(HostileClients, DeadlinesAndCapsCutOffWhoOutstaysThem)
{
    TempDir dir;
    ServerOptions options;
    options.headerDeadline = 300ms;
    options.bodyDeadline = 300ms;
    options.maxConnectionsPerAddress = 4;
    ServerInThread server(dir.file("e.sqlite"), options);

    // Headers that never end, a body that never ends, and a socket that says nothing.
    const int headers = connectFrom(server.port(), "127.0.0.3");
    const std::string head = "POST /app.php HTTP/1.1\r\nHost: x\r\nX-Slow: a";
    send(headers, head.data(), head.size(), MSG_NOSIGNAL);
    const int body = connectFrom(server.port(), "127.0.0.4");
    const std::string partial = rawPost(enquiryFormBody("a@example.com", "never finished"));
    send(body, partial.data(), partial.size() - 5, MSG_NOSIGNAL);
    const int silent = connectFrom(server.port(), "127.0.0.5");
    for (const int fd : {headers, body, silent}) {
        ASSERT_GE(fd, 0);
        // Closed by the server well before this test's own limit of five seconds.
        pollfd p{fd, POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 5000), 1);
        char c;
        EXPECT_LE(recv(fd, &c, 1, 0), 0) << "nothing but the close";
        close(fd);
    }

    // Four from one address are held; the fifth is turned away at once; others are served.
    std::vector<int> held = openConnections(server.port(), 4, 9, 4);
    const int fifth = connectFrom(server.port(), held.empty() ? "127.0.0.1" : "127.0.1.10");
    ASSERT_GE(fifth, 0);
    EXPECT_EQ(readUntilClosed(fifth, 5000), "");
    close(fifth);
    EXPECT_TRUE(answeredOne(timedPost(server.port(), "another address").first));
    closeAll(held);
    EXPECT_EQ(server.store().all().size(), 1u) << "the cut-off body is not stored";
}

struct RawCase {
    const char *name;
    std::string request;
    std::vector<std::string> replies;  // each reply's status and body, in order
    bool statusOnly = false;           // the library's own refusals: their statuses alone
};

void PrintTo(const RawCase &c, std::ostream *os)
{
    *os << c.name;
}

class RawRequests : public testing::TestWithParam<RawCase> {};

// Status lines and bodies of every reply in a byte stream.
std::vector<std::string> repliesIn(const std::string &stream)
{
    std::vector<std::string> out;
    static const std::regex reply(R"(HTTP/1\.1 (\d+) [^\r]*\r\n((?:[^\r]+\r\n)*?)\r\n)");
    auto it = stream.cbegin();
    std::smatch m;
    while (std::regex_search(it, stream.cend(), m, reply)) {
        std::smatch length;
        const std::string headers = m[2];
        std::size_t size = 0;
        if (std::regex_search(headers, length, std::regex(R"(Content-Length: (\d+))")))
            size = std::stoul(length[1]);
        const auto bodyStart = m[0].second;
        const std::size_t available = std::size_t(stream.cend() - bodyStart);
        out.push_back(m[1].str() + " " + std::string(bodyStart, bodyStart + std::min(size, available)));
        it = bodyStart + std::min(size, available);
    }
    return out;
}

TEST_P(RawRequests, GetTheirRepliesAndNoMore)
{
    const auto &c = GetParam();
    TempDir dir;
    ServerInThread server(dir.file("e.sqlite"));
    const std::string stream = exchangeFrom(server.port(), c.request, "127.0.0.1", 3000);
    auto replies = repliesIn(stream);
    if (c.statusOnly) {
        // libmicrohttpd 0.9.75 writes the head of its own 400 twice, the second inside the
        // body; the client still reads the status and the close.
        replies.resize(std::min(replies.size(), c.replies.size()));
        for (auto &reply : replies)
            reply = reply.substr(0, 3);
    }
    EXPECT_EQ(replies, c.replies) << stream;
}

const std::string kFirst = rawPost(enquiryFormBody("a@example.com", "first"));
const std::string kSecond = rawPost(enquiryFormBody("b@example.com", "second"));
const std::string kLast = rawPost(enquiryFormBody("c@example.com", "last"), "Connection: close\r\n");

INSTANTIATE_TEST_SUITE_P(Cases, RawRequests, testing::Values(
    RawCase{"PipelinedPosts", kFirst + kSecond + kLast, {"200 1", "200 1", "200 1"}},
    // A refusal ends the connection; what came after it is not taken for a request.
    RawCase{"PostAfterARefusal", "GET /app.php HTTP/1.1\r\nHost: x\r\n\r\n" + kLast,
            {"405 Method not allowed: enquiries are posted to /app.php.\n"}},
    RawCase{"NegativeLength",
            "POST /app.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: -5\r\n\r\nemail=a%40b.org",
            {"400"}, true},
    RawCase{"TooManyHeaders", [] {
                std::string r = "POST /app.php HTTP/1.1\r\nHost: x\r\n";
                for (int i = 0; i < 101; ++i)
                    r += "X-" + std::to_string(i) + ": v\r\n";
                return r + "Content-Length: 0\r\n\r\n";
            }(),
            {"431 Too many header fields.\n"}}),
    [](const auto &i) { return std::string(i.param.name); });

// The peak resident memory of a process, in bytes.
std::size_t peakResidentBytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

TEST(HostileClients, HeaderFloodIsCutOffAndMemoryStaysSmall)
{
    TempDir dir;
    ServerChild server({"--db", dir.file("e.sqlite")}, dir);
    ASSERT_GT(server.port(), 0) << server.listenLine();
    const int fd = connectFrom(server.port());
    ASSERT_GE(fd, 0);
    std::string block = "POST /app.php HTTP/1.1\r\nHost: x\r\n";
    std::string headers;
    for (int i = 0; i < 1000; ++i)
        headers += "X-Flood: vvvvvvvv\r\n";
    // Two million headers, sent until the server stops taking them.
    std::size_t sent = 0;
    bool cut = send(fd, block.data(), block.size(), MSG_NOSIGNAL) < 0;
    for (int i = 0; i < 2000 && !cut; ++i) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, 5000) != 1)
            break;
        const ssize_t n = send(fd, headers.data(), headers.size(), MSG_NOSIGNAL);
        cut = n < 0;
        sent += n > 0 ? std::size_t(n) : 0;
    }
    const std::string reply = readUntilClosed(fd, 2000);
    close(fd);
    EXPECT_TRUE(cut || reply.starts_with("HTTP/1.1 431")) << "sent " << sent << " bytes: " << reply.substr(0, 80);
    EXPECT_LT(sent, std::size_t(8) << 20) << "the server read far more than one request's headers";
    EXPECT_LT(peakResidentBytes(server.pid()), std::size_t(64) << 20);
    EXPECT_EQ(post(server.port(), "after@example.com", "flood over"), "1");
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

// True once the server has closed the connection: a hang-up or the end of the stream.
bool closedByServer(int fd, int waitMs)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) != 1)
        return false;
    char c;
    return recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
}

TEST(HostileClients, IdleSocketsPastTheCapMakeRoomOldestFirst)
{
    allowManyDescriptors();
    TempDir dir;
    ServerChild server({"--db", dir.file("e.sqlite"), "--rate-limit", "off"}, dir);
    ASSERT_GT(server.port(), 0) << server.listenLine();
    // 130 addresses with 64 idle sockets each: more than the server's 8,000 connections.
    constexpr int kAddresses = 130, kEach = 64;
    std::vector<int> idle = openConnections(server.port(), kAddresses * kEach, 0, kEach);
    ASSERT_EQ(idle.size(), std::size_t(kAddresses * kEach));
    for (int i = 0; i < 5; ++i) {
        const auto [reply, seconds] = timedPost(server.port(), "past the idle crowd " + std::to_string(i));
        EXPECT_TRUE(answeredOne(reply)) << reply;
        // A post that found no room waited for a deadline to free one (ten seconds), or was
        // not answered at all; the bound leaves a loaded machine room (bench times it).
        EXPECT_LT(seconds, 2.0);
        RecordProperty("post_seconds_" + std::to_string(i), std::to_string(seconds));
    }
    // The latest stay, well inside their ten seconds of header deadline; the longest idle
    // went to make room.
    EXPECT_EQ(std::count_if(idle.end() - 2000, idle.end(), stillOpen), 2000);
    EXPECT_EQ(std::count_if(idle.begin(), idle.begin() + 200, [](int fd) { return closedByServer(fd, 1000); }), 200);
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
    // A sanitizer's shadow memory is no part of the server's own.
    EXPECT_LT(peakResidentBytes(server.pid()), std::size_t(64) << 20);
#endif
    RecordProperty("peak_rss_bytes", std::to_string(peakResidentBytes(server.pid())));
    closeAll(idle);
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

TEST(HostileClients, SigtermDuringATrickleStopsPromptly)
{
    allowManyDescriptors();
    TempDir dir;
    ServerChild server({"--db", dir.file("e.sqlite")}, dir);
    ASSERT_GT(server.port(), 0) << server.listenLine();
    Trickle trickle(openConnections(server.port(), 300, 0));
    std::vector<int> idle = openConnections(server.port(), 300, 50);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(post(server.port(), "a@example.com", "before the stop"), "1");

    kill(server.pid(), SIGTERM);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(server.pid(), &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() - start < 2s)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(ended, server.pid()) << "still running two seconds after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    RecordProperty("stop_seconds",
                   std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()));
    closeAll(idle);
}

}  // namespace
