// Enquiries stored per second by the real server on 127.0.0.1, at 1, 16 and 64 clients each
// posting over a keep-alive connection, on SQLite (synced commits) and on a PostgreSQL cluster
// started for the run (fsync on), each beside its floor measured in the same run: a raw loop
// of durable SQLite inserts with the server's own settings, and pgbench running the server's
// insert. Every post counted was answered "1", so it is durable. Then what a good client
// sees while others flood the server: idle sockets past the connection cap, and posts from
// ever new addresses through the rate limiter.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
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
using Clock = std::chrono::steady_clock;

constexpr auto kRun = 3s;

// posts/s by store and client count, for the table of ratios at the end.
std::map<std::pair<std::string, int>, double> g_server, g_floor;

test::PostgresCluster &cluster()
{
    static test::PostgresCluster synced(true);
    return synced;
}

std::string freshDatabase()
{
    static int run = 0;
    // A database per run, so that each starts from an empty table as the SQLite runs do.
    return cluster().createDatabase("bench" + std::to_string(++run));
}

// Reads one reply on a keep-alive connection; its status, or 0 when the connection ended.
int readReply(int fd, std::string &reply)
{
    char buffer[4096];
    reply.clear();
    std::size_t end = std::string::npos;
    while ((end = reply.find("\r\n\r\n")) == std::string::npos || reply.size() < end + 5) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return 0;
        reply.append(buffer, std::size_t(n));
        // A refusal's body is longer than one byte, but it is all there once the head is.
        if (end == std::string::npos && reply.find("\r\n\r\n") != std::string::npos && !reply.starts_with("HTTP/1.1 200"))
            break;
    }
    return std::stoi(reply.substr(9, 3));
}

// One client: posts until told to stop, reading each reply before the next post.
long postUntil(int port, int client, const std::atomic<bool> &stop)
{
    const int fd = test::connectFrom(port);
    if (fd < 0)
        return 0;
    long ones = 0;
    std::string reply;
    for (long i = 0; !stop; ++i) {
        const std::string request =
            test::rawPost(enquiryFormBody("c" + std::to_string(client) + "@example.com", "post " + std::to_string(i)));
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
            break;
        if (readReply(fd, reply) == 0)
            break;
        ones += reply.starts_with("HTTP/1.1 200") && reply.ends_with("\r\n\r\n1");
    }
    close(fd);
    return ones;
}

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

void measure(benchmark::State &state, const std::string &storeName, const std::string &location)
{
    const int clients = int(state.range(0));
    ServerOptions options;
    options.rateLimit = RateLimit::off();
    options.maxConnectionsPerAddress = 1000;
    Serving serving(location, options);
    long total = 0;
    double seconds = 0;
    for (auto _ : state) {
        std::atomic<bool> stop = false;
        std::atomic<long> ones = 0;
        std::vector<std::thread> threads;
        const auto start = Clock::now();
        for (int c = 0; c < clients; ++c)
            threads.emplace_back([&, c] { ones += postUntil(serving.port, c, stop); });
        std::this_thread::sleep_for(kRun);
        stop = true;
        for (auto &t : threads)
            t.join();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        total += ones;
    }
    const double rate = double(total) / seconds;
    state.counters["posts/s"] = rate;
    state.counters["stored"] = double(serving.store.all().size());
    g_server[{storeName, clients}] = rate;
}

void BM_PostsSqlite(benchmark::State &state)
{
    test::TempDir dir;
    measure(state, "SQLite", dir.file("bench.sqlite"));
}

void BM_PostsPostgres(benchmark::State &state)
{
    measure(state, "PostgreSQL", freshDatabase());
}

// The floor for SQLite: one thread inserting the server's row, one synced transaction each,
// into a file with the server's schema, journal and sync settings. SQLite takes one writer
// at a time, so this loop is the floor at every client count.
void BM_FloorSqliteInserts(benchmark::State &state)
{
    test::TempDir dir;
    const std::string path = dir.file("floor.sqlite");
    { EnquiryStore made(path); }
    sqlite3 *db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO enquiries (received_utc, received_day, email, message, client_address)"
                       " VALUES ('2026-01-01T00:00:00Z', '2026-01-01', 'c@example.com', ?, '127.0.0.1')"
                       " ON CONFLICT (email, message, received_day) DO NOTHING",
                       -1, &insert, nullptr);
    long rows = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        while (Clock::now() - start < kRun) {
            const std::string message = "post " + std::to_string(rows);
            sqlite3_bind_text(insert, 1, message.data(), int(message.size()), SQLITE_TRANSIENT);
            rows += sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    const double rate = double(rows) / seconds;
    state.counters["inserts/s"] = rate;
    for (const int clients : {1, 16, 64})
        g_floor[{"SQLite", clients}] = rate;
}

// The floor for PostgreSQL: pgbench with the server's insert, one transaction each, at the
// same number of clients, against the same synced cluster.
void BM_FloorPgbench(benchmark::State &state)
{
    const int clients = int(state.range(0));
    const std::string location = freshDatabase();
    { EnquiryStore made(location); }
    test::TempDir dir;
    const std::string script = dir.file("insert.sql");
    std::ofstream(script) << "\\set n random(1, 1000000000000)\n"
                             "INSERT INTO enquiries (received_utc, received_day, email, message, client_address)"
                             " VALUES ('2026-01-01T00:00:00Z', '2026-01-01', 'c' || :client_id || '@example.com',"
                             " convert_to('post ' || :n, 'UTF8'), '127.0.0.1')"
                             " ON CONFLICT (email, md5(message), received_day) DO NOTHING RETURNING id;\n";
    const std::string dbname = location.substr(location.rfind("dbname=") + 7);
    double tps = 0;
    for (auto _ : state) {
        const std::string out = dir.file("pgbench.txt");
        const std::string command = cluster().binFolder() + "/pgbench -n -M prepared -c " + std::to_string(clients)
                                    + " -j " + std::to_string(std::min(clients, 8)) + " -T "
                                    + std::to_string(std::chrono::seconds(kRun).count()) + " -f " + script + " -h "
                                    + cluster().socketFolder() + " -p " + std::to_string(cluster().port())
                                    + " -U korvane " + dbname + " >" + out + " 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("pgbench failed");
            return;
        }
        std::ifstream in(out);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::smatch match;
        if (std::regex_search(text, match, std::regex(R"(tps = ([0-9.]+))")))
            tps = std::stod(match[1]);
    }
    state.counters["tps"] = tps;
    g_floor[{"PostgreSQL", clients}] = tps;
}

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

BENCHMARK(BM_FloorSqliteInserts)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PostsSqlite)->Arg(1)->Arg(16)->Arg(64)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_FloorPgbench)->Arg(1)->Arg(16)->Arg(64)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PostsPostgres)->Arg(1)->Arg(16)->Arg(64)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_GoodClientPastIdleSockets)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_GoodClientThroughAddressFlood)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_server.empty())
        return 0;
    std::printf("\n%-11s %8s %12s %12s %7s\n", "store", "clients", "server/s", "floor/s", "ratio");
    for (const auto &[key, rate] : g_server) {
        const auto floor = g_floor.find(key);
        const double f = floor == g_floor.end() ? 0 : floor->second;
        std::printf("%-11s %8d %12.0f %12.0f %6.2fx\n", key.first.c_str(), key.second, rate, f, f > 0 ? rate / f : 0);
    }
    return 0;
}
