// The token bucket per client address, on its own and in front of the real server.

#include <gtest/gtest.h>

#include "backends.h"
#include "clientaddress.h"
#include "enquiry.h"
#include "ratelimit.h"

using namespace korvane;
using namespace korvane::test;

namespace {

// These tests go from the parts to the whole: the text of the limit option, the token bucket, the
// spelling of addresses and the choice of a client among forwarded hops, then all of them together
// in a running server. The bucket tests hand in their own time points, all counted from one start,
// so hours pass without a wait. The server tests talk over loopback from several 127.x addresses
// and use a period of 60 seconds, so that no token comes back while a test runs. Two helpers cut
// the status, the body and the retry time out of the raw reply text.
struct ParseCase {
    const char *text;
    bool valid;
    int burst;
    double seconds;
};

TEST(RateLimitOption, ReadsBurstAndSecondsOrOff)
{
    // Burst and seconds are compared only for a limit that is switched on, so the zeros in the
    // "off" row and in the refused rows are fillers.
    const ParseCase cases[] = {
        {"10:6", true, 10, 6},  {"1:0.5", true, 1, 0.5}, {"off", true, 0, 0},  {"0:6", false, 0, 0},
        {"10:0", false, 0, 0},  {"10", false, 0, 0},     {"10:", false, 0, 0}, {":6", false, 0, 0},
        {"-1:6", false, 0, 0},  {"10:6x", false, 0, 0},  {"10:inf", false, 0, 0}, {"OFF", false, 0, 0},
    };
    for (const auto &c : cases) {
        const auto limit = RateLimit::parse(c.text);
        ASSERT_EQ(limit.has_value(), c.valid) << c.text;
        if (!limit)
            continue;
        // The view makes this a comparison of text; two plain char pointers would be compared by
        // address.
        EXPECT_EQ(limit->enabled, std::string_view(c.text) != "off") << c.text;
        if (limit->enabled) {
            EXPECT_EQ(limit->burst, c.burst) << c.text;
            EXPECT_DOUBLE_EQ(limit->seconds, c.seconds) << c.text;
        }
    }
}

TEST(RateLimiter, BurstThenOneTokenPerPeriod)
{
    // Three tokens at most, and one more every 6 seconds.
    RateLimiter limiter(RateLimit{3, 6.0, true});
    const auto t0 = RateLimiter::Clock::now();
    int retry = 0;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.take("192.0.2.1", t0, retry)) << i;
    // The fourth take at the same instant finds the bucket empty, and a whole token is 6 seconds
    // away.
    EXPECT_FALSE(limiter.take("192.0.2.1", t0, retry));
    EXPECT_EQ(retry, 6);
    EXPECT_TRUE(limiter.take("192.0.2.2", t0, retry)) << "each address has its own bucket";
    // After 4 of the 6 seconds there is still no whole token, so 2 seconds remain. The refusal
    // must cost nothing: the take at 6 seconds succeeds only if the refill kept running from t0.
    EXPECT_FALSE(limiter.take("192.0.2.1", t0 + std::chrono::seconds(4), retry));
    EXPECT_EQ(retry, 2);
    EXPECT_TRUE(limiter.take("192.0.2.1", t0 + std::chrono::seconds(6), retry));
    EXPECT_FALSE(limiter.take("192.0.2.1", t0 + std::chrono::seconds(6), retry));
    // A long pause refills the burst, and no more than the burst.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.take("192.0.2.1", t0 + std::chrono::hours(1), retry)) << i;
    // An hour is worth 600 tokens at this rate, yet the bucket holds three, so the fourth take
    // fails.
    EXPECT_FALSE(limiter.take("192.0.2.1", t0 + std::chrono::hours(1), retry));
}

TEST(RateLimiter, TwentyThousandAddressesKeepABoundedTableDroppedByAge)
{
    using std::chrono::milliseconds;
    constexpr std::size_t kBound = 5000;
    // With two tokens at one per second, an emptied bucket is full again after 2 seconds. From
    // then on it says no more than a missing one would, which is why it can be dropped.
    RateLimiter limiter(RateLimit{2, 1.0, true}, kBound);
    const auto t0 = RateLimiter::Clock::now();
    int retry = 0;
    // Both tokens of the good client go at once, so that a forgotten bucket would show: it would
    // come back full and let the client through.
    EXPECT_TRUE(limiter.take("192.0.2.1", t0, retry));
    EXPECT_TRUE(limiter.take("192.0.2.1", t0, retry));
    // A flood of fresh addresses, with the good client among them now and then.
    for (int i = 0; i < 20000; ++i) {
        const std::string address = "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "."
                                    + std::to_string(i % 256);
        // The clock moves 1 ms for each 100 addresses. At the good client's last try, i = 19000,
        // only 190 ms have passed, or 0.19 of a token, so a refusal is right throughout.
        EXPECT_TRUE(limiter.take(address, t0 + milliseconds(i / 100), retry)) << address;
        if (i % 1000 == 0) {
            EXPECT_FALSE(limiter.take("192.0.2.1", t0 + milliseconds(i / 100), retry))
                << "the good client's bucket is still the one it emptied, after " << i << " others";
        }
    }
    EXPECT_EQ(limiter.size(), kBound) << "the table is bounded however many addresses come";
    // Past the burst's refill time every bucket is full again: the next request drops them all.
    EXPECT_TRUE(limiter.take("192.0.2.9", t0 + milliseconds(200) + std::chrono::seconds(2), retry));
    // The last bucket of the flood was used at 199 ms and is full by 2199 ms; this request comes
    // at 2200 ms, so its own bucket is the only one left.
    EXPECT_EQ(limiter.size(), 1u);
}

struct AddressCase {
    const char *text;
    const char *normalised;  // nullptr: no address
};

TEST(ClientAddress, OneSpellingForEachAddress)
{
    // An IPv4 address written inside IPv6 comes out as plain IPv4: a07:707 is the bytes 0a 07 07
    // 07, so 10.7.7.7. Ports, brackets and outer blanks go, while a leading zero, a port in
    // letters or an unclosed bracket makes the text no address.
    const AddressCase cases[] = {
        {"10.7.7.7", "10.7.7.7"},
        {"::ffff:10.7.7.7", "10.7.7.7"},
        {"::FFFF:a07:707", "10.7.7.7"},
        {"0:0:0:0:0:ffff:0a07:0707", "10.7.7.7"},
        {"[::ffff:10.7.7.7]:443", "10.7.7.7"},
        {" 10.7.7.7:8080 ", "10.7.7.7"},
        {"2001:DB8:0:0:0:0:0:1", "2001:db8::1"},
        {"[2001:db8::1]", "2001:db8::1"},
        {"::1", "::1"},
        {"unknown", nullptr},
        {"", nullptr},
        {"10.7.7", nullptr},
        {"010.7.7.7", nullptr},
        {"[::1", nullptr},
        {"[::1]x", nullptr},
        {"10.7.7.7:http", nullptr},
        {"example.com", nullptr},
    };
    for (const auto &c : cases) {
        const auto address = normalisedAddress(std::string_view(c.text));
        ASSERT_EQ(address.has_value(), c.normalised != nullptr) << '"' << c.text << '"';
        if (address)
            EXPECT_EQ(*address, c.normalised) << c.text;
    }
}

TEST(ClientAddress, TheRightmostHopThatIsNoTrustedProxyOfAllLines)
{
    const std::set<std::string> trusted = {"127.0.0.9", "192.0.2.50"};
    // Runs the two steps as one: the header lines become a list of hops, and the client is picked
    // from it with the peer and the trusted set.
    const auto client = [&](const std::string &peer, std::vector<std::string_view> lines) {
        return clientAddress(peer, forwardedHops(lines), trusted);
    };
    EXPECT_EQ(client("127.0.0.9", {"203.0.113.1", "198.51.100.7"}), "198.51.100.7");
    EXPECT_EQ(client("127.0.0.9", {"203.0.113.1, 198.51.100.7", "192.0.2.50"}), "198.51.100.7");
    EXPECT_EQ(client("127.0.0.9", {"::ffff:198.51.100.7"}), "198.51.100.7");
    // Rubbish to the left of the answer does no harm, but in the next case it stands rightmost,
    // and the peer is taken instead of a hop further left.
    EXPECT_EQ(client("127.0.0.9", {"garbage, 198.51.100.7"}), "198.51.100.7");
    EXPECT_EQ(client("127.0.0.9", {"198.51.100.7, unknown"}), "127.0.0.9") << "a proxy's hop that is no address";
    EXPECT_EQ(client("127.0.0.9", {}), "127.0.0.9");
    EXPECT_EQ(client("127.0.0.3", {"198.51.100.7"}), "127.0.0.3") << "not from a proxy: ignored";
}

// Nine characters, "HTTP/1.1 ", stand before the status code, so a stored enquiry reads "200 1".
// The reply must have at least those nine: on an empty one substr throws.
std::string statusAndBody(const std::string &reply)
{
    const std::size_t end = reply.find("\r\n\r\n");
    return reply.substr(9, 3) + " " + (end == std::string::npos ? "" : reply.substr(end + 4));
}

// The value starts 13 characters on, after the name, colon and blank, and runs to the end of its
// line. A reply without the header gives an empty string.
std::string retryAfter(const std::string &reply)
{
    const std::size_t at = reply.find("Retry-After: ");
    return at == std::string::npos ? "" : reply.substr(at + 13, reply.find("\r\n", at) - at - 13);
}

TEST(RateLimitedServer, RefusesABurstPastTheBucketAndServesOthers)
{
    // Declared before the server, so the folder with the database is removed only after the server
    // is gone.
    TempDir dir;
    ServerOptions options;
    options.rateLimit = RateLimit{3, 60.0, true};
    ServerInThread server(dir.file("e.sqlite"), options);
    // Asks the server to close the connection, because exchangeFrom reads until the peer closes
    // and would otherwise sit out its timeout.
    const auto postFrom = [&](const char *from, int i, const std::string &headers = "") {
        return exchangeFrom(server.port(),
                            rawPost(enquiryFormBody("a@example.com", "m" + std::to_string(i)),
                                    headers + "Connection: close\r\n"),
                            from);
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(statusAndBody(postFrom("127.0.0.1", i)), "200 1") << i;
    const std::string refused = postFrom("127.0.0.1", 3);
    EXPECT_EQ(refused.substr(9, 3), "429") << refused;
    // A little of the minute has already gone by, so the wait is given in whole seconds.
    EXPECT_EQ(retryAfter(refused), "60");
    EXPECT_EQ(statusAndBody(postFrom("127.0.0.2", 4)), "200 1") << "another address";
    // The header is the client's own text unless it comes from a trusted proxy.
    EXPECT_EQ(postFrom("127.0.0.1", 5, "X-Forwarded-For: 198.51.100.7\r\n").substr(9, 3), "429");
    EXPECT_EQ(server.store().all().size(), 4u);
}

TEST(RateLimitedServer, TrustsForwardedForOnlyFromItsProxies)
{
    TempDir dir;
    ServerOptions options;
    options.rateLimit = RateLimit{2, 60.0, true};
    options.trustedProxies = {"127.0.0.9"};
    ServerInThread server(dir.file("e.sqlite"), options);
    int n = 0;
    const auto postFrom = [&](const char *from, const std::string &forwarded) {
        return statusAndBody(exchangeFrom(
            server.port(),
            rawPost(enquiryFormBody("a@example.com", "m" + std::to_string(n++)),
                    (forwarded.empty() ? "" : "X-Forwarded-For: " + forwarded + "\r\n") + "Connection: close\r\n"),
            from));
    };
    // Behind the proxy, each client has its own bucket; the proxy itself has none.
    EXPECT_EQ(postFrom("127.0.0.9", "198.51.100.7"), "200 1");
    EXPECT_EQ(postFrom("127.0.0.9", "198.51.100.7"), "200 1");
    EXPECT_EQ(postFrom("127.0.0.9", "198.51.100.7").substr(0, 3), "429");
    // A client that writes its own header in front gets the address the proxy saw.
    EXPECT_EQ(postFrom("127.0.0.9", "203.0.113.1, 198.51.100.7").substr(0, 3), "429");
    // A client not seen before has a full bucket, although the same proxy has just had two
    // refusals.
    EXPECT_EQ(postFrom("127.0.0.9", "198.51.100.8"), "200 1");
    // Not from the proxy: the header is ignored.
    EXPECT_EQ(postFrom("127.0.0.3", "198.51.100.9"), "200 1");

    const auto stored = server.store().all();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].clientAddress, "198.51.100.7");
    EXPECT_EQ(stored[2].clientAddress, "198.51.100.8");
    EXPECT_EQ(stored[3].clientAddress, "127.0.0.3");
}

TEST(RateLimitedServer, ReadsEveryForwardedForLineAndCountsOneAddressOnce)
{
    TempDir dir;
    ServerOptions options;
    options.rateLimit = RateLimit{2, 60.0, true};
    options.trustedProxies = {"::ffff:127.0.0.9"};  // the same proxy as 127.0.0.9
    ServerInThread server(dir.file("e.sqlite"), options);
    int n = 0;
    const auto postThroughProxy = [&](const std::string &headers) {
        return statusAndBody(exchangeFrom(
            server.port(),
            rawPost(enquiryFormBody("a@example.com", "m" + std::to_string(n++)), headers + "Connection: close\r\n"),
            "127.0.0.9"));
    };
    // The client's own line first, then the line the proxy appended: the client is the
    // address the proxy saw, twice over, so its third post is refused.
    const std::string twoLines = "X-Forwarded-For: 203.0.113.1\r\nx-forwarded-for: 198.51.100.7\r\n";
    EXPECT_EQ(postThroughProxy(twoLines), "200 1");
    // The mapped spelling draws on the same bucket as the plain one, which leaves nothing for the
    // third post. The lower-case header name in twoLines must count as well.
    EXPECT_EQ(postThroughProxy("X-Forwarded-For: 203.0.113.2\r\nX-Forwarded-For: ::ffff:198.51.100.7\r\n"), "200 1");
    EXPECT_EQ(postThroughProxy(twoLines).substr(0, 3), "429");
    // One address in four spellings is one client.
    EXPECT_EQ(postThroughProxy("X-Forwarded-For: 10.7.7.7\r\n"), "200 1");
    EXPECT_EQ(postThroughProxy("X-Forwarded-For: ::ffff:10.7.7.7\r\n"), "200 1");
    EXPECT_EQ(postThroughProxy("X-Forwarded-For: ::FFFF:a07:707\r\n").substr(0, 3), "429");
    EXPECT_EQ(postThroughProxy("X-Forwarded-For: 0:0:0:0:0:ffff:0a07:0707\r\n").substr(0, 3), "429");

    const auto stored = server.store().all();
    // Two rows for each of the two clients, all in the plain IPv4 spelling.
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].clientAddress, "198.51.100.7");
    EXPECT_EQ(stored[1].clientAddress, "198.51.100.7");
    EXPECT_EQ(stored[2].clientAddress, "10.7.7.7");
    EXPECT_EQ(stored[3].clientAddress, "10.7.7.7");
}

}  // namespace
