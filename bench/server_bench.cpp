// Enquiries stored per second by the real server on 127.0.0.1, at 1, 16 and 64 clients each
// posting over a keep-alive connection, on SQLite (synced commits) and on a PostgreSQL cluster
// started for the run (fsync on). Every post counted was answered "1", so it is durable.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
#include "pgcluster.h"
#include "serverfixture.h"

namespace {

using namespace korvane;
using namespace std::chrono_literals;

constexpr auto kRun = 3s;

// One client: posts until told to stop, reading each reply before the next post.
long postUntil(int port, int client, const std::atomic<bool> &stop)
{
    const int fd = test::connectFrom(port);
    if (fd < 0)
        return 0;
    long ones = 0;
    std::string buffer(4096, '\0');
    for (long i = 0; !stop; ++i) {
        const std::string request =
            test::rawPost(enquiryFormBody("c" + std::to_string(client) + "@example.com", "post " + std::to_string(i)));
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
            break;
        std::string reply;
        std::size_t end = std::string::npos;
        while ((end = reply.find("\r\n\r\n")) == std::string::npos || reply.size() < end + 5) {
            const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
            if (n <= 0) {
                close(fd);
                return ones;
            }
            reply.append(buffer.data(), std::size_t(n));
        }
        ones += reply.starts_with("HTTP/1.1 200") && reply[end + 4] == '1';
    }
    close(fd);
    return ones;
}

void measure(benchmark::State &state, const std::string &location)
{
    const int clients = int(state.range(0));
    EnquiryStore store(location);
    ServerOptions options;
    options.rateLimit = RateLimit::off();
    options.maxConnectionsPerAddress = 1000;
    EnquiryServer server(store, options, nullptr);
    const int port = server.bind("127.0.0.1", 0);
    std::thread serving([&] { server.run(); });
    long total = 0;
    double seconds = 0;
    for (auto _ : state) {
        std::atomic<bool> stop = false;
        std::atomic<long> ones = 0;
        std::vector<std::thread> threads;
        const auto start = std::chrono::steady_clock::now();
        for (int c = 0; c < clients; ++c)
            threads.emplace_back([&, c] { ones += postUntil(port, c, stop); });
        std::this_thread::sleep_for(kRun);
        stop = true;
        for (auto &t : threads)
            t.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += ones;
    }
    server.stop();
    serving.join();
    state.counters["posts/s"] = double(total) / seconds;
    state.counters["stored"] = double(store.all().size());
}

void BM_PostsSqlite(benchmark::State &state)
{
    test::TempDir dir;
    measure(state, dir.file("bench.sqlite"));
}

void BM_PostsPostgres(benchmark::State &state)
{
    static test::PostgresCluster cluster(true);
    static int run = 0;
    // A database per run, so that each starts from an empty table as the SQLite runs do.
    const std::string name = "bench" + std::to_string(++run);
    measure(state, cluster.createDatabase(name));
}

BENCHMARK(BM_PostsSqlite)->Arg(1)->Arg(16)->Arg(64)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PostsPostgres)->Arg(1)->Arg(16)->Arg(64)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
