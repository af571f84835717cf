/*
 * Runs the real server and a bare database writer side by side and prints how close the first
 * comes to the second. A Side function performs one run and returns a Run, built by runOf from an
 * operation count, a wall-clock time and two Usage readings. measureServerThroughput pairs the two
 * Runs of a round, files them in a Cell by store and client count, and reduces the cells to
 * medians once the rounds are over. PostgreSQL runs share one cluster but get a database each,
 * while SQLite runs get a temporary folder each. CPU and context switches are read per thread for
 * the server, for the calling thread in the SQLite loop, and for child processes around pgbench.
 */
#include "server_throughput.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "enquiry.h"
#include "enquiryserver.h"
#include "enquirystore.h"
#include "httpclient.h"
#include "pgcluster.h"
#include "serverfixture.h"

namespace korvane::bench {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The largest count must stay below maxConnectionsPerAddress in serverRun, since the clients of a
// run share one address.
constexpr int kClientCounts[] = {1, 16, 64};
// Before the count starts: the writers' connections are opened on their first batches, as
// pgbench's are before its count starts.
constexpr auto kWarmUp = 300ms;
// The least server rate that counts as met, as a share of its floor: against a floor of 1,000/s
// the server needs 800/s.
constexpr double kGoal = 0.8;

// Unset, non-numeric, zero and negative values all give the fallback, so a fallback of 0 can stand
// for "not set", as it does for the client count.
int setting(const char *name, int fallback)
{
    const char *text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// One run of one side: its rate and what each operation cost the side's own threads.
struct Run {
    double rate = 0;      // posts, transactions or inserts per second
    double waits = 0;     // voluntary context switches per operation: the thread slept
    double preempted = 0; // involuntary ones: the machine's load took the CPU away
    double cpuUs = 0;     // CPU microseconds per operation
};

// Running totals since a thread or process began, so a single reading says little; the difference
// of two is what a run cost.
struct Usage {
    double cpuSeconds = 0;
    double waits = 0, preempted = 0;
};

// User and system time are added together. For example, 1 s 250,000 µs of user time and 0 s
// 500,000 µs of system time give 1.75 s.
Usage usageOf(const rusage &u)
{
    return {double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6,
            double(u.ru_nvcsw), double(u.ru_nivcsw)};
}

// Turns totals into a rate and per-operation costs: 1,000 operations in 2 s that used 0.05 s of
// CPU give 500/s and 50 µs each.
Run runOf(double operations, double seconds, const Usage &before, const Usage &after)
{
    // A run that did nothing yields all zeros, which keeps the divisions below from producing
    // infinities or NaN.
    if (operations <= 0)
        return {};
    return {operations / seconds, (after.waits - before.waits) / operations,
            (after.preempted - before.preempted) / operations, (after.cpuSeconds - before.cpuSeconds) * 1e6 / operations};
}

// The threads of this process but those excluded (the clients and the main thread), by id.
std::map<pid_t, Usage> threadUsage(const std::set<pid_t> &excluded)
{
    std::map<pid_t, Usage> out;
    // Linux keeps one folder per live thread here, named by its thread id.
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
        const pid_t tid = std::atoi(task.path().filename().c_str());
        if (excluded.count(tid))
            continue;
        Usage u;
        // The first number in schedstat is the thread's time on the CPU in nanoseconds; if it
        // cannot be read, the CPU time stays 0.
        std::ifstream schedstat(task.path() / "schedstat");
        double runNs = 0;
        if (schedstat >> runNs)
            u.cpuSeconds = runNs / 1e9;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            // A line without a colon makes find return npos, and npos + 1 wraps to 0, so the
            // number is then read from the line's start. The two lines used below do have a colon.
            const double value = std::atof(line.c_str() + line.find(':') + 1);
            if (line.starts_with("voluntary_ctxt_switches:"))
                u.waits += value;
            else if (line.starts_with("nonvoluntary_ctxt_switches:"))
                u.preempted += value;
        }
        out[tid] = u;
    }
    return out;
}

// Summed over the threads present at both readings: the server's live from start to stop.
Usage change(const std::map<pid_t, Usage> &before, const std::map<pid_t, Usage> &after)
{
    Usage sum;
    for (const auto &[tid, a] : after) {
        // A thread that started after the first reading has no starting point to subtract, and one
        // that ended before the second is not in the loop at all.
        const auto b = before.find(tid);
        if (b == before.end())
            continue;
        sum.cpuSeconds += a.cpuSeconds - b->second.cpuSeconds;
        sum.waits += a.waits - b->second.waits;
        sum.preempted += a.preempted - b->second.preempted;
    }
    return sum;
}

// Built on the first call, so a run limited to SQLite starts no PostgreSQL cluster, and later
// calls share the same one.
test::PostgresCluster &cluster()
{
    // Synced, as in production: the floor and the server wait for the same disk.
    static test::PostgresCluster synced(true);
    return synced;
}

// Returns the location that EnquiryStore opens; pgbenchFloor also cuts the database's name out of
// it.
std::string freshDatabase()
{
    static int made = 0;
    // A database per run, so that each side starts from an empty table.
    return cluster().createDatabase("throughput" + std::to_string(++made));
}

// The floor for SQLite: one thread inserting the server's row, one synced transaction each,
// into a file with the server's schema, journal and sync settings. SQLite takes one writer at
// a time, so this loop is the floor at every client count.
Run sqliteFloor(std::chrono::duration<double> length)
{
    test::TempDir dir;
    // The store is opened and closed once for its tables alone, before the raw handle below opens
    // the same file.
    const std::string path = dir.file("floor.sqlite");
    { EnquiryStore made(path); }
    sqlite3 *db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The synchronous setting belongs to a connection and is not kept in the file, so this handle
    // has to set it for itself.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO enquiries (received_utc, received_day, email, message, client_address)"
                       " VALUES ('2026-01-01T00:00:00Z', '2026-01-01', 'c@example.com', ?, '127.0.0.1')"
                       " ON CONFLICT (email, message, received_day) DO NOTHING",
                       -1, &insert, nullptr);
    rusage before{}, after{};
    // Counts the calling thread alone, which is the one doing the inserts, so other threads of the
    // process do not add to the cost.
    getrusage(RUSAGE_THREAD, &before);
    long rows = 0;
    const auto start = Clock::now();
    while (Clock::now() - start < length) {
        // The number moves on with each stored row, so the messages differ and the ON CONFLICT
        // clause does not turn an insert into a no-op.
        const std::string message = "post " + std::to_string(rows);
        sqlite3_bind_text(insert, 1, message.data(), int(message.size()), SQLITE_TRANSIENT);
        // With no BEGIN around it, each step is a transaction of its own and commits before it
        // returns. A failed step adds nothing to the count.
        rows += sqlite3_step(insert) == SQLITE_DONE;
        // A stepped statement must be reset before a new value can be bound to it.
        sqlite3_reset(insert);
    }
    // The measured time is used rather than the requested length, because the last insert may run
    // past the limit and its row is counted.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    getrusage(RUSAGE_THREAD, &after);
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return runOf(double(rows), seconds, usageOf(before), usageOf(after));
}

// The floor for PostgreSQL: pgbench with the server's insert, one transaction each, at the
// same number of clients, against the same synced cluster. Its own CPU and switches are
// pgbench's, the database's backends left out as they are for the server.
Run pgbenchFloor(int clients, std::chrono::duration<double> length)
{
    const std::string location = freshDatabase();
    { EnquiryStore made(location); }
    test::TempDir dir;
    const std::string script = dir.file("insert.sql");
    // The unnamed stream is destroyed at the end of this statement, which flushes the script to
    // disk before pgbench reads it. The wide random range makes repeats rare; a repeat would count
    // as a transaction yet store no row.
    std::ofstream(script) << "\\set n random(1, 1000000000000)\n"
                             "INSERT INTO enquiries (received_utc, received_day, email, message, client_address)"
                             " VALUES ('2026-01-01T00:00:00Z', '2026-01-01', 'c' || :client_id || '@example.com',"
                             " convert_to('post ' || :n, 'UTF8'), '127.0.0.1')"
                             " ON CONFLICT (email, md5(message), received_day) DO NOTHING RETURNING id;\n";
    // Takes everything after the last "dbname=", 7 characters long, so the name has to end the
    // location: "dbname=throughput3" gives "throughput3".
    const std::string dbname = location.substr(location.rfind("dbname=") + 7);
    const std::string out = dir.file("pgbench.txt");
    // -n skips the vacuum of pgbench's own tables, which this database does not have. At most 8
    // threads share the clients, so 64 clients run 8 to a thread. -T takes whole seconds, so the
    // length is rounded and kept at 1 or more. Errors go into the same file as the results, to be
    // printed on failure.
    const std::string command =
        cluster().binFolder() + "/pgbench -n -M prepared -c " + std::to_string(clients) + " -j "
        + std::to_string(std::min(clients, 8)) + " -T " + std::to_string(std::max(1, int(length.count() + 0.5)))
        + " -f " + script + " -h " + cluster().socketFolder() + " -p " + std::to_string(cluster().port())
        + " -U korvane " + dbname + " >" + out + " 2>&1";
    rusage before{}, after{};
    // Children are counted once they have been waited for, and std::system waits for the shell
    // that ran pgbench. Subtracting this reading removes what earlier children used.
    getrusage(RUSAGE_CHILDREN, &before);
    const int status = std::system(command.c_str());
    getrusage(RUSAGE_CHILDREN, &after);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::smatch tps, done;
    // A failed command or unreadable output gives an all-zero Run, which record then turns into a
    // ratio of 0 instead of ending the benchmark.
    if (status != 0 || !std::regex_search(text, tps, std::regex(R"(tps = ([0-9.]+))"))
        || !std::regex_search(text, done, std::regex(R"(actually processed: ([0-9]+))"))) {
        std::fprintf(stderr, "pgbench failed: %s\n", text.c_str());
        return {};
    }
    // The 1 second here is only a filler: the per-operation costs do not use it, and the rate it
    // gives is replaced by pgbench's own figure on the next line.
    Run run = runOf(std::stod(done[1]), 1, usageOf(before), usageOf(after));
    run.rate = std::stod(tps[1]);
    return run;
}

// The real server on 127.0.0.1, its clients each posting over a keep-alive connection and
// reading each reply before the next post. Only posts answered "1" count: each is durable.
Run serverRun(const std::string &location, int clients, std::chrono::duration<double> length)
{
    // The clients all post from one address as fast as they can, so the rate limit and a low
    // per-address cap would be measured instead of the storing.
    ServerOptions options;
    options.rateLimit = RateLimit::off();
    options.maxConnectionsPerAddress = 1000;
    EnquiryStore store(location);
    EnquiryServer server(store, options, nullptr);
    // Port 0 lets the system choose a free port. Binding comes before the clients start, as they
    // need the number to connect.
    const int port = server.bind("127.0.0.1", 0);
    std::thread serving([&] { (void)server.run(); });

    std::mutex mutex;
    // Ids of the threads whose cost is not the server's, starting with this one; the mutex guards
    // it while the clients add theirs.
    std::set<pid_t> notServer{gettid()};
    std::atomic<bool> counting = false, stop = false;
    std::atomic<long> ones = 0;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            {
                const std::lock_guard lock(mutex);
                // A thread can learn its kernel id only from inside itself, so each client
                // registers before it connects.
                notServer.insert(gettid());
            }
            const int fd = test::connectFrom(port);
            std::string reply;
            for (long i = 0; fd >= 0 && !stop; ++i) {
                // The client's number in the email and the counter in the message keep the posts
                // distinct, so none is a duplicate of another.
                const std::string request = test::rawPost(
                    enquiryFormBody("c" + std::to_string(c) + "@example.com", "post " + std::to_string(i)));
                if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())
                    || readReply(fd, reply) == 0)
                    break;
                // The body must be exactly "1", directly after the blank line that ends the head;
                // a 200 with another body is not counted.
                if (counting && reply.starts_with("HTTP/1.1 200") && reply.ends_with("\r\n\r\n1"))
                    ++ones;
            }
            if (fd >= 0)
                close(fd);
        });
    }
    // The pause also gives the clients time to put their ids into notServer before it is copied.
    std::this_thread::sleep_for(kWarmUp);
    std::set<pid_t> excluded;
    {
        const std::lock_guard lock(mutex);
        excluded = notServer;
    }
    // The usage readings enclose the counted window, so a little work from just outside it is
    // included in the cost per post.
    const auto before = threadUsage(excluded);
    const auto start = Clock::now();
    counting = true;
    std::this_thread::sleep_for(length);
    counting = false;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto after = threadUsage(excluded);
    // Clients look at stop between posts, so each finishes the one in hand. The server is stopped
    // after they are joined, so that it is still there to answer those last posts.
    stop = true;
    for (auto &t : threads)
        t.join();
    server.stop();
    serving.join();
    // change has already subtracted the two readings, so an empty Usage serves as the starting
    // point.
    return runOf(double(ones), seconds, {}, change(before, after));
}

// The results of one store at one client count. The three lists grow together, so the same index
// in each means the same round.
struct Cell {
    std::vector<Run> server, floor;
    std::vector<double> ratios;
};

// Sorts its own copy. An even count gives the lower of the two middle values, not their mean: of 5
// values the third, of 4 the second.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

// Takes the median of one field by itself, so the figures in a printed row may come from different
// rounds.
double medianOf(const std::vector<Run> &runs, double Run::*field)
{
    std::vector<double> values;
    for (const Run &r : runs)
        values.push_back(r.*field);
    return median(values);
}

// Microseconds per round trip of a post-sized message over loopback TCP, to an echo that sleeps
// until each message comes or, with echoAwake, polls for it without sleeping. At 1 client a post
// makes one such trip more than its floor's operation, whatever the server does.
double loopbackRoundTripUs(bool echoAwake)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port was left at 0, so getsockname is needed to learn which one the system chose. Any
    // failure gives 0 in place of a time.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), size) != 0 || listen(listener, 1) != 0
        || getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
        if (listener >= 0)
            close(listener);
        return 0;
    }
    std::thread echo([listener, echoAwake] {
        const int fd = accept(listener, nullptr, nullptr);
        char buffer[512];
        for (ssize_t n; fd >= 0;) {
            // With MSG_DONTWAIT an empty socket fails with EAGAIN and the loop asks again at once,
            // keeping the thread awake; with 0 the call sleeps until data comes.
            while ((n = recv(fd, buffer, sizeof buffer, echoAwake ? MSG_DONTWAIT : 0)) < 0 && errno == EAGAIN) {
            }
            if (n <= 0 || send(fd, buffer, std::size_t(n), MSG_NOSIGNAL) != n)
                break;
        }
        if (fd >= 0)
            close(fd);
    });
    const int fd = test::connectFrom(ntohs(address.sin_port));
    constexpr int kTrips = 3000;
    char message[150] = {};
    int trips = 0;
    const auto start = Clock::now();
    while (fd >= 0 && trips < kTrips && send(fd, message, sizeof message, MSG_NOSIGNAL) == ssize_t(sizeof message)) {
        std::size_t got = 0;
        // TCP may hand the echo back in pieces, so the trip ends when all 150 bytes have returned.
        for (ssize_t n; got < sizeof message && (n = recv(fd, message, sizeof message - got, 0)) > 0;)
            got += std::size_t(n);
        if (got < sizeof message)
            break;
        ++trips;
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (fd >= 0) {
        // Shutting the connection makes the echo's recv return 0, which ends its loop and lets the
        // join below finish.
        shutdown(fd, SHUT_RDWR);
        close(fd);
    }
    echo.join();
    close(listener);
    // Divides by the trips completed, which may be fewer than kTrips if the connection broke
    // early.
    return trips > 0 ? us / trips : 0;
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace

void measureServerThroughput()
{
    const int rounds = setting("KORVANE_BENCH_ROUNDS", 5);
    const std::chrono::duration<double> length(setting("KORVANE_BENCH_SECONDS", 2));
    // A count that is not in kClientCounts matches nothing, so no run takes place. The store's
    // name is compared exactly, capitals included.
    const int onlyClients = setting("KORVANE_BENCH_CLIENTS", 0);
    const char *onlyStore = std::getenv("KORVANE_BENCH_STORE");
    using Side = std::function<Run(int clients, std::chrono::duration<double> length)>;
    struct StoreSides {
        std::string name;
        Side server, floor;
    };
    const StoreSides stores[] = {
        {"SQLite",
         [](int clients, std::chrono::duration<double> length) {
             // The folder has to outlive the run, as the server's database file lies in it.
             test::TempDir dir;
             return serverRun(dir.file("server.sqlite"), clients, length);
         },
         [](int, std::chrono::duration<double> length) { return sqliteFloor(length); }},
        {"PostgreSQL",
         [](int clients, std::chrono::duration<double> length) { return serverRun(freshDatabase(), clients, length); },
         pgbenchFloor},
    };
    const std::string loadBefore = loadAverage();
    const unsigned cpus = std::thread::hardware_concurrency();
    // Sorted by store name and then by client count, so the final table lists PostgreSQL before
    // SQLite, whatever order the runs took.
    std::map<std::pair<std::string, int>, Cell> cells;
    const auto record = [&](const std::string &store, int clients, const Run &server, const Run &floor) {
        Cell &cell = cells[{store, clients}];
        cell.server.push_back(server);
        cell.floor.push_back(floor);
        // A floor that failed has a rate of 0 and is recorded as a ratio of 0, which pulls the
        // median down rather than dropping the round.
        cell.ratios.push_back(floor.rate > 0 ? server.rate / floor.rate : 0);
    };

    std::printf("\nServer posts/s beside their floors, %d rounds of %.0f s runs in turn (load average %s, %u CPUs)\n",
                rounds, length.count(), loadBefore.c_str(), cpus);
    std::printf("%-6s %-11s %7s %11s %11s %7s\n", "round", "store", "clients", "server/s", "floor/s", "ratio");
    for (int round = 1; round <= rounds; ++round) {
        // The side that runs first alternates, so that neither always follows the other's
        // leftovers (dirty pages, a warm cache).
        const bool serverFirst = round % 2 == 0;
        for (const int clients : kClientCounts) {
            if (onlyClients > 0 && clients != onlyClients)
                continue;
            // Both sides of a store run back to back, so that a burst of load falls on both.
            for (const StoreSides &store : stores) {
                if (onlyStore && store.name != onlyStore)
                    continue;
                Run server, floor;
                if (serverFirst) {
                    server = store.server(clients, length);
                    floor = store.floor(clients, length);
                } else {
                    floor = store.floor(clients, length);
                    server = store.server(clients, length);
                }
                record(store.name, clients, server, floor);
                std::printf("%-6d %-11s %7d %11.0f %11.0f %6.2fx\n", round, store.name.c_str(), clients, server.rate,
                            floor.rate, floor.rate > 0 ? server.rate / floor.rate : 0);
            }
        }
    }

    // Read before the loopback trips, so it reflects the runs and not the polling echo.
    const std::string loadAfter = loadAverage();
    std::vector<double> asleep, awake;
    // The two kinds take turns, so that a passing load does not fall on one of them alone.
    for (int i = 0; i < 3; ++i) {
        asleep.push_back(loopbackRoundTripUs(false));
        awake.push_back(loopbackRoundTripUs(true));
    }
    std::printf("\nServer posts/s against the floor measured in the same run: medians of %d rounds; the ratio is the "
                "median of the rounds' ratios (goal: at least %.2fx)\n",
                rounds, kGoal);
    std::printf("The floor is a raw loop of synced SQLite inserts, or pgbench with the server's insert at the same "
                "number of clients.\n");
    std::printf("Per operation, server / floor: the times a thread slept (waits: hand-offs and I/O) and was "
                "preempted, and CPU time, of the server's own threads per post, of pgbench or the insert loop per "
                "operation of the floor (the database's processes are left out on both sides).\n");
    std::printf("| %-10s | %7s | %9s | %9s | %6s | %-9s | %-7s | %-11s | %-11s | %-10s |\n", "store", "clients",
                "server/s", "floor/s", "ratio", "ratios", "goal", "waits/op", "preempt/op", "CPU µs/op");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    bool met = true;
    for (const auto &[key, cell] : cells) {
        // Shown cut, not rounded, to two places, so that 0.797 does not read as a met 0.80.
        const double ratio = std::floor(median(cell.ratios) * 100) / 100;
        // A cell comes into being when record adds its first ratio, so the list is not empty and
        // both iterators can be read.
        const auto [low, high] = std::minmax_element(cell.ratios.begin(), cell.ratios.end());
        // One row below the goal makes the closing line say "no", however the others did.
        met = met && ratio >= kGoal;
        // Formats one field's medians as "server / floor"; the format must hold exactly two places
        // for doubles.
        const auto pair = [&](double Run::*field, const char *format) {
            char text[48];
            std::snprintf(text, sizeof text, format, medianOf(cell.server, field), medianOf(cell.floor, field));
            return std::string(text);
        };
        char range[32];
        std::snprintf(range, sizeof range, "%.2f-%.2f", *low, *high);
        std::printf("| %-10s | %7d | %9.0f | %9.0f | %5.2fx | %-9s | %-7s | %-11s | %-11s | %-10s |\n",
                    key.first.c_str(), key.second, medianOf(cell.server, &Run::rate), medianOf(cell.floor, &Run::rate),
                    ratio, range, ratio >= kGoal ? "met" : "not met", pair(&Run::waits, "%.2f / %.2f").c_str(),
                    pair(&Run::preempted, "%.2f / %.2f").c_str(), pair(&Run::cpuUs, "%.0f / %.0f").c_str());
    }
    std::printf("One loopback round trip of a post's size, which a post makes and its floor does not: %.0f µs with "
                "the answering end asleep until the message comes, %.0f µs with it awake (medians of 3 x 3,000)\n",
                median(asleep), median(awake));
    // atof stops at the first space, so the one-minute average is compared: on 8 CPUs the remark
    // appears above 4.0.
    std::printf("Load average before %s, after %s, on %u CPUs%s\n", loadBefore.c_str(), loadAfter.c_str(), cpus,
                std::atof(loadAfter.c_str()) > cpus / 2.0
                    ? ": the machine was loaded, so the wall-clock ratios are less sure than the counts"
                    : "");
    std::printf("Every ratio at least %.2fx: %s\n", kGoal, met ? "yes" : "no");
}

}  // namespace korvane::bench
