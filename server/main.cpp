// korvane-enquiry-server: stands in for the maker's enquiry script while the app is developed.

#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#include <sys/resource.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "clientaddress.h"
#include "enquirylisting.h"
#include "enquiryserver.h"
#include "enquirystore.h"

namespace {

constexpr std::string_view kProgram = "korvane-enquiry-server";
constexpr std::string_view kUsage =
    "Usage: korvane-enquiry-server [--listen ADDRESS:PORT] [--db FILE|URI] [--db-shared] [--reply TEXT]\n"
    "                              [--rate-limit BURST:SECONDS|off] [--trusted-proxy ADDRESS]...\n"
    "                              [--max-connections-per-address N] [--web DIR]\n"
    "       korvane-enquiry-server [--db FILE|URI] [--db-shared] --list | --export csv | --mark ID STATUS\n"
    "\n"
    "Receives the app's enquiries (POST /app.php, fields email and message), stores them in\n"
    "SQLite or PostgreSQL and answers each stored one with TEXT.\n"
    "\n"
    "  --listen ADDRESS:PORT  where to listen (default 127.0.0.1:8080; port 0 picks a free one)\n"
    "  --db FILE|URI          the enquiry database: an SQLite file (default\n"
    "                         korvane-enquiries.sqlite), or PostgreSQL as a postgresql:// URI\n"
    "                         or a libpq keyword string (\"host=db1 dbname=enquiries\")\n"
    "  --db-shared            use an SQLite file that holds tables of another program too\n"
    "                         (refused without it, so that the file is left as it was)\n"
    "  --reply TEXT           the answer to a stored enquiry (default 1, which the app reads\n"
    "                         as success)\n"
    "  --rate-limit BURST:SECONDS  per client address, BURST enquiries at once and then one\n"
    "                         every SECONDS (default 10:6); off turns it off\n"
    "  --trusted-proxy ADDRESS  a proxy whose X-Forwarded-For names the client (repeatable)\n"
    "  --max-connections-per-address N  open connections per client address (default 64)\n"
    "  --web DIR              also serve the built web app in DIR at / (make web builds it\n"
    "                         into build/web)\n"
    "  --list                 print the stored enquiries and exit\n"
    "  --export csv           write the stored enquiries to stdout as CSV and exit (to a\n"
    "                         terminal with its control characters escaped)\n"
    "  --mark ID STATUS       set an enquiry's status (answered, spam or new) and exit\n"
    "  --help                 print this help and exit\n"
    "\n"
    "Each request is logged to stderr without the form's fields. SIGINT or SIGTERM stops it.\n";

// Holds what runs with no arguments at all. Repeating an option replaces its earlier value, except
// --trusted-proxy, which adds to a list.
struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "korvane-enquiries.sqlite";
    korvane::EnquiryStore::OtherTables otherTables = korvane::EnquiryStore::OtherTables::Refuse;
    // Takes the ServerOptions defaults but sets the rate limit from a fresh RateLimit, so limiting
    // is on at 10 enquiries and then one every 6 seconds until --rate-limit says otherwise.
    korvane::ServerOptions server = [] {
        korvane::ServerOptions o;
        o.rateLimit = korvane::RateLimit{};
        return o;
    }();
    bool list = false;
    bool exportCsv = false;
    std::int64_t markId = 0;  // 0: no --mark
    korvane::EnquiryStatus markStatus = korvane::EnquiryStatus::New;
    bool help = false;
    std::string webDir;  // empty: no web app
};

// When error is set, options may be half filled, so main() looks at error before it uses anything
// else.
struct ParsedOptions {
    Options options;
    std::string error;  // set when the command line is refused
};

// "127.0.0.1:8080", "localhost:0", "[::1]:8080".
bool parseListen(std::string_view text, std::string &host, int &port)
{
    std::size_t colon;
    // An IPv6 address has colons of its own, so the brackets mark its end. In "[::1]:8080" the
    // "]:" is at 4, which gives the host "::1" without brackets and the separating colon at 5.
    if (text.starts_with('[')) {
        const std::size_t close = text.find("]:");
        if (close == std::string_view::npos)
            return false;
        host = std::string(text.substr(1, close - 1));
        colon = close + 1;
    } else {
        // The last colon is the separator, so everything before it goes to the host, other colons
        // included.
        colon = text.rfind(':');
        if (colon == std::string_view::npos)
            return false;
        host = std::string(text.substr(0, colon));
    }
    const std::string_view digits = text.substr(colon + 1);
    // Five digits are enough for 65535. An empty host or port is refused here too, so ":8080" and
    // "localhost:" both fail.
    if (host.empty() || digits.empty() || digits.size() > 5)
        return false;
    // from_chars stops quietly at the first character that is no digit, so "80x" is only caught by
    // comparing end. It also accepts a minus sign, hence the test for a negative port. A port out
    // of range has already been written by then, which does no harm because the caller reports an
    // error.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    return error == std::errc() && end == digits.data() + digits.size() && port >= 0 && port <= 65535;
}

// Goes through the arguments once, left to right, and stops at the first error, so that is the one
// reported. An option that needs a value fetches it through value(), which may move the loop's
// index on.
ParsedOptions parseOptions(const std::vector<std::string_view> &args)
{
    ParsedOptions parsed;
    Options &o = parsed.options;
    for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inlineValue;
        // Splits "--name=value" at the first equals sign, so a value may contain more of them. A
        // value given as its own argument, such as "host=db1 dbname=enquiries", is fetched by
        // value() and never split.
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Prefers the inline value, else takes the next argument and advances i so that the loop
        // doesn't read it as an option. With neither, it sets the error, which also ends the loop.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < args.size())
                return args[++i];
            parsed.error = std::string(name) + " needs a value";
            return std::nullopt;
        };
        if (name == "--list" || name == "--help" || name == "--db-shared") {
            if (inlineValue)
                parsed.error = std::string(name) + " takes no value";
            if (name == "--db-shared")
                o.otherTables = korvane::EnquiryStore::OtherTables::Allow;
            else
                (name == "--list" ? o.list : o.help) = true;
        } else if (name == "--listen") {
            // An empty v means value() has already set its own message, so this test must not
            // overwrite it. The other options with values follow the same pattern.
            if (const auto v = value(); v && !parseListen(*v, o.host, o.port))
                parsed.error = "--listen wants ADDRESS:PORT with a port from 0 to 65535, not \"" + std::string(*v) + "\"";
        } else if (name == "--db") {
            if (const auto v = value(); v && v->empty())
                parsed.error = "--db needs a file name";
            else if (v)
                o.db = std::string(*v);
        } else if (name == "--reply") {
            if (const auto v = value())
                o.server.reply = std::string(*v);
        } else if (name == "--rate-limit") {
            if (const auto v = value()) {
                // "off" also yields a filled optional, holding a disabled limit. Only text that
                // cannot be parsed comes back empty.
                if (const auto limit = korvane::RateLimit::parse(*v))
                    o.server.rateLimit = *limit;
                else
                    parsed.error = "--rate-limit wants BURST:SECONDS (e.g. 10:6) or off, not \"" + std::string(*v) + "\"";
            }
        } else if (name == "--trusted-proxy") {
            // The address is only checked here. What is stored is the text as it was typed, not
            // the normalised form.
            if (const auto v = value(); v && !korvane::normalisedAddress(*v))
                parsed.error = "--trusted-proxy wants an IP address, not \"" + std::string(*v) + "\"";
            else if (v)
                o.server.trustedProxies.emplace_back(*v);
        } else if (name == "--max-connections-per-address") {
            if (const auto v = value()) {
                int n = 0;
                const auto [end, error] = std::from_chars(v->data(), v->data() + v->size(), n);
                // The comparison with the end refuses trailing text such as "64x", and zero is
                // refused because the smallest limit is 1.
                if (error != std::errc() || end != v->data() + v->size() || n < 1)
                    parsed.error = "--max-connections-per-address wants a whole number from 1";
                else
                    o.server.maxConnectionsPerAddress = n;
            }
        } else if (name == "--web") {
            if (const auto v = value(); v && v->empty())
                parsed.error = "--web needs a folder";
            else if (v)
                o.webDir = std::string(*v);
        } else if (name == "--export") {
            if (const auto v = value(); v && *v != "csv")
                parsed.error = "--export knows only csv, not \"" + std::string(*v) + "\"";
            else if (v)
                o.exportCsv = true;
        } else if (name == "--mark") {
            const auto id = value();
            // The order of the two calls matters, since each may consume an argument: in "--mark 7
            // spam" the first takes 7 and the second spam. The second is skipped if the first
            // failed, which keeps the first message.
            const auto status = parsed.error.empty() ? value() : std::nullopt;
            if (id && status) {
                const auto [end, error] = std::from_chars(id->data(), id->data() + id->size(), o.markId);
                const auto known = korvane::parseEnquiryStatus(*status);
                // Refusing ids below 1 keeps 0 free to mean that no --mark was given, which main()
                // relies on.
                if (error != std::errc() || end != id->data() + id->size() || o.markId < 1)
                    parsed.error = "--mark wants an enquiry's id, not \"" + std::string(*id) + "\"";
                else if (!known)
                    parsed.error = "--mark wants answered, spam or new, not \"" + std::string(*status) + "\"";
                else
                    o.markStatus = *known;
            }
        } else {
            // Quotes the whole argument rather than name, which has lost any "=value" part by now.
            parsed.error = "unknown option \"" + std::string(args[i]) + "\"";
        }
    }
    return parsed;
}

int listEnquiries(const Options &o)
{
    // Listing, exporting and marking all open with ExistingOnly; only serve() passes
    // CreateIfMissing. A StoreError from here is left to main().
    const korvane::EnquiryStore store(o.db, korvane::EnquiryStore::Open::ExistingOnly, o.otherTables);
    korvane::writeListing(std::cout, store.all(), store.location().describe());
    std::cout.flush();
    return 0;
}

int exportEnquiries(const Options &o)
{
    const korvane::EnquiryStore store(o.db, korvane::EnquiryStore::Open::ExistingOnly, o.otherTables);
    // isatty gives 1 only for a terminal, so the last argument is true there and false when stdout
    // goes to a file or a pipe.
    korvane::writeCsv(std::cout, store.all(), isatty(STDOUT_FILENO) == 1);
    std::cout.flush();
    return 0;
}

int markEnquiry(const Options &o, std::int64_t id, korvane::EnquiryStatus status)
{
    korvane::EnquiryStore store(o.db, korvane::EnquiryStore::Open::ExistingOnly, o.otherTables);
    // An unknown id is an ordinary false result, not an exception, but it still ends with status 1
    // so that a script can tell.
    if (!store.mark(id, status)) {
        std::cerr << kProgram << ": there is no enquiry " << id << " in " << store.location().describe() << '\n';
        return 1;
    }
    std::cout << "Enquiry " << id << " marked " << korvane::toString(status) << ".\n";
    return 0;
}

// Runs the server until it is stopped and returns the exit status. The options come by value
// because the loaded web app is added to them before the server is built.
int serve(Options options)
{
    // Done before the store is opened, so a bad folder ends the program without touching the
    // database. The exception is caught here because main() catches only StoreError.
    if (!options.webDir.empty()) {
        try {
            options.server.web = std::make_shared<const korvane::StaticSite>(options.webDir);
        } catch (const std::exception &error) {
            std::cerr << kProgram << ": --web: " << error.what() << '\n';
            return 1;
        }
    }
    // Declared before the server, which is given this store, so that it is destroyed after it.
    korvane::EnquiryStore store(options.db, korvane::EnquiryStore::Open::CreateIfMissing, options.otherTables);
    korvane::EnquiryServer server(store, options.server, [](const std::string &line) {
        std::cerr << line << std::endl;
    });
    std::cerr << kProgram << ": storing in " << store.location().describe() << std::endl;

    // Blocked before any thread starts, so that only the waiter below ever receives them and
    // the server stops from an ordinary thread rather than from inside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the mask of the one that creates it, so the threads started from here
    // on have both signals blocked as well. sigwait() also needs them blocked before it is called.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-reply must not end the process.
    signal(SIGPIPE, SIG_IGN);
    // Idle client sockets cost no thread, only a descriptor each: take all the system allows.
    rlimit files{};
    // A process may raise its soft limit up to the hard one without privileges. If either call
    // fails, the server simply runs with the limit it had.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // The result is the port to announce, which matters when 0 was asked for, and is negative on
    // failure. The error message therefore prints options.port instead.
    const int port = server.bind(options.host, options.port);
    // parseListen() took the brackets off an IPv6 address and a URL needs them back: "::1" becomes
    // "[::1]".
    const std::string address = options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    if (port < 0) {
        std::cerr << kProgram << ": cannot listen on " << address << ':' << options.port
                  << ": the address is in use or not one of this machine's\n";
        // Returning is simple here because the waiter thread doesn't exist yet; destroying a
        // std::thread that was not joined would end the process.
        return 1;
    }
    // std::endl flushes at once, so a program reading this through a pipe learns the port while
    // run() is still blocking.
    std::cout << "Listening on http://" << address << ':' << port << korvane::kEnquiryPath << std::endl;
    if (options.server.web)
        std::cout << "The web app is at http://" << address << ':' << port << '/' << std::endl;

    std::atomic<bool> signalled = false;
    // signalled is set before stop(), because stop() lets run() return and the main thread then
    // reads the flag at once.
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        signalled = true;
        server.stop();
    });
    const bool served = server.run();
    // If run() ended by itself, the waiter is still in sigwait() and join() would hang. A SIGTERM
    // sent to that thread alone wakes it.
    if (!signalled)
        pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::cerr << kProgram << ": stopped\n";
    return served ? 0 : 1;
}

}  // namespace

// Exit status 2 means a refused command line, 1 a failure while working and 0 success.
int main(int argc, char **argv)
{
    const ParsedOptions parsed = parseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    // Errors come before --help, so a command line with both prints the error and not the help.
    if (!parsed.error.empty()) {
        std::cerr << kProgram << ": " << parsed.error << "\nTry '" << kProgram << " --help'.\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << kUsage;
        return 0;
    }
    try {
        const Options &o = parsed.options;
        // Only one action runs. With several given, --list wins over --export and --export over
        // --mark; with none, the server starts.
        if (o.list)
            return listEnquiries(o);
        if (o.exportCsv)
            return exportEnquiries(o);
        if (o.markId > 0)
            return markEnquiry(o, o.markId, o.markStatus);
        return serve(o);
    } catch (const korvane::StoreError &error) {
        // The store's messages name the file or the database, never a password.
        std::cerr << kProgram << ": " << error.what() << '\n';
        return 1;
    }
}
