// What a good client of the server sees while others flood it: idle sockets past the connection
// cap, and posts from ever new addresses through the rate limiter. Then the server's posts/s
// beside their floors (server_throughput.h).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "enquiry.h"
#include "enquiryserver.h"
#include "enquirystore.h"
#include "httpclient.h"
#include "server_throughput.h"
#include "serverfixture.h"

namespace {

using namespace korvane;
using korvane::bench::readReply;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Serving {
    EnquiryStore store;
    EnquiryServer server;
    int port;
    std::thread thread;
    Serving(const std::string &location, ServerOptions options)
        : store(location), server(store, std::move(options), nullptr), port(server.bind("127.0.0.1", 0))
    {
        thread = std::thread([this] { (void)server.run(); });
    }
    ~Serving()
    {
        server.stop();
        thread.join();
    }
};

// Connections from many loopback addresses, each under the per-address cap.
std::vector<int> openIdle(int port, int addresses, int each)
{
    std::vector<int> fds;
    for (int a = 0; a < addresses; ++a) {
        const std::string from = "127.0.1." + std::to_string(a + 1);
        for (int i = 0; i < each; ++i) {
            const int fd = test::connectFrom(port, from.c_str());
            if (fd >= 0)
                fds.push_back(fd);
        }
    }
    return fds;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// A post on a connection of its own from a quiet address: milliseconds to its reply, or a
// negative number when none came.
double goodPost(int port, int i, const std::string &from = "127.0.0.2")
{
    const auto start = Clock::now();
    const std::string reply = test::exchangeFrom(
        port, test::rawPost(enquiryFormBody("good@example.com", "good " + std::to_string(i)), "Connection: close\r\n"),
        from.c_str(), 5000);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return reply.starts_with("HTTP/1.1 200") ? ms : -1;
}

// 130 addresses with 64 idle sockets each, past the 8,000-connection cap.
void BM_GoodClientPastIdleSockets(benchmark::State &state)
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    test::TempDir dir;
    ServerOptions options;
    options.rateLimit = RateLimit::off();
    Serving serving(dir.file("idle.sqlite"), options);
    std::vector<double> times;
    int unanswered = 0;
    for (auto _ : state) {
        std::vector<int> idle = openIdle(serving.port, 130, 64);
        for (int i = 0; i < 50; ++i) {
            const double ms = goodPost(serving.port, i);
            ms < 0 ? ++unanswered : (times.push_back(ms), 0);
        }
        for (const int fd : idle)
            close(fd);
    }
    state.counters["p50_ms"] = percentile(times, 0.5);
    state.counters["max_ms"] = percentile(times, 1.0);
    state.counters["unanswered"] = unanswered;
}

// Posts from 20,000 ever new addresses behind a trusted proxy, as fast as sixteen
// connections send them, while a good client posts from quiet addresses of its own.
void BM_GoodClientThroughAddressFlood(benchmark::State &state)
{
    test::TempDir dir;
    ServerOptions options;
    options.rateLimit = RateLimit{};
    options.trustedProxies = {"127.0.0.1"};
    options.maxConnectionsPerAddress = 1000;
    Serving serving(dir.file("flood.sqlite"), options);
    std::atomic<bool> stop = false;
    std::atomic<long> addresses = 0;
    std::vector<double> times;
    for (auto _ : state) {
        std::vector<std::thread> flood;
        for (int t = 0; t < 16; ++t) {
            flood.emplace_back([&] {
                const int fd = test::connectFrom(serving.port);
                std::string reply;
                while (!stop && fd >= 0) {
                    const long n = addresses++;
                    if (n >= 20000)
                        break;
                    const std::string from = "10." + std::to_string(n >> 16 & 255) + "." + std::to_string(n >> 8 & 255)
                                             + "." + std::to_string(n & 255);
                    const std::string request = test::rawPost(enquiryFormBody("f@example.com", "f" + std::to_string(n)),
                                                              "X-Forwarded-For: " + from + "\r\n");
                    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())
                        || readReply(fd, reply) == 0)
                        break;
                }
                if (fd >= 0)
                    close(fd);
            });
        }
        // From 250 addresses in turn, so that the good client stays within the default limit
        // and every reply it times is a stored post.
        const auto start = Clock::now();
        for (int i = 0; addresses < 20000 && Clock::now() - start < 30s; ++i) {
            times.push_back(goodPost(serving.port, i, "127.0.2." + std::to_string(i % 250 + 1)));
            std::this_thread::sleep_for(5ms);
        }
        stop = true;
        for (auto &t : flood)
            t.join();
    }
    state.counters["addresses"] = double(addresses);
    state.counters["p50_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["unanswered"] = double(std::count(times.begin(), times.end(), -1.0));
}

BENCHMARK(BM_GoodClientPastIdleSockets)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_GoodClientThroughAddressFlood)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    korvane::bench::measureServerThroughput();
    return 0;
}
