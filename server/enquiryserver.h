#pragma once
// The HTTP side of the enquiry server: POST /app.php with the form the app sends (fields email
// and message), stored and answered as the maker's script answers it.
//
// Connections are served by a few event-loop threads (libmicrohttpd in epoll mode), never by a
// thread held per socket, so slow or idle clients cost a little memory each and nothing more.
// Every request has deadlines for its headers and its body, and each client address a cap on
// its connections. A post alone in the server is stored on its event thread and answered at
// once; under load, storing runs on threads of its own (see groupcommit.h): a post waits for
// its group's sync with its connection suspended. Either way it is answered 503 when the store
// cannot take it within a second.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "enquirystore.h"
#include "ratelimit.h"
#include "staticsite.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace korvane {

inline constexpr std::string_view kEnquiryPath = "/app.php";
inline constexpr std::size_t kMaxFormBytes = 64 * 1024;
// Transactions in flight on PostgreSQL: while one batch waits for its sync, the posts that
// arrive go out in the next on another connection rather than wait a whole sync for a
// writer, and the database syncs the commits of all of them together.
inline constexpr int kPostgresWriters = 16;
// SQLite has one writer; its posts still need a few event loops to be parsed while it syncs.
inline constexpr int kSqliteEventThreads = 4;

struct ServerOptions {
    std::string reply = "1";                        // the body that answers a stored enquiry
    RateLimit rateLimit = RateLimit::off();         // per client address
    std::vector<std::string> trustedProxies;        // peers whose X-Forwarded-For is believed
    int maxConnectionsPerAddress = 64;              // trusted proxies are not capped
    int maxConnections = 8000;                      // over all addresses
    int eventThreads = 0;                           // event loops: 0, kSqliteEventThreads or one per writer
    int storeWriters = 0;                           // 0: one for SQLite, kPostgresWriters for PostgreSQL
    std::size_t maxHeaderCount = 100;               // a request with more is refused with 431
    std::chrono::milliseconds headerDeadline{10000};  // from connect, or from the last reply
    std::chrono::milliseconds bodyDeadline{10000};    // from the end of the headers
    std::chrono::milliseconds storeDeadline{1000};    // then 503
    std::shared_ptr<const StaticSite> web;          // the web app served at /, or none
};

class EnquiryServer {
public:
    // Gets one line per request: time, method, path, status and client address. Never the
    // form's fields: the address and the message are the user's personal data.
    using LogSink = std::function<void(const std::string &line)>;

    // reply is the body that answers a stored enquiry; the app reads "1" as success.
    EnquiryServer(EnquiryStore &store, std::string reply, LogSink log);
    EnquiryServer(EnquiryStore &store, ServerOptions options, LogSink log);
    ~EnquiryServer();
    EnquiryServer(const EnquiryServer &) = delete;
    EnquiryServer &operator=(const EnquiryServer &) = delete;

    // Port 0 picks a free port. Returns the bound port, or -1 when the address cannot be used.
    [[nodiscard]] int bind(const std::string &host, int port);
    // Serves on the bound port until stop(); returns false when it could not serve.
    [[nodiscard]] bool run();
    // From any thread, before, during or after run().
    void stop();

    struct Connection;  // one client socket, as the deadline watcher sees it
    struct Request;     // one request's state between the library's calls

private:
    friend struct Callbacks;

    void log(const std::string &line);
    // Takes new connections off the listening socket until it is shut down, and hands each to
    // the event threads.
    void acceptConnections();
    void watchDeadlines();
    // Under m_connectionsMutex.
    void closeConnection(Connection &c);
    void becomeIdle(Connection &c);
    void leaveIdle(Connection &c);
    // False when a newcomer would be past the cap even so.
    bool makeRoom();
    // For a connection just accepted: false when its address has its fill of connections, or
    // the server stops while it waits for room under the cap; otherwise counts it.
    bool admit(const std::string &address);
    void forgetAddress(const std::string &address);

    EnquiryStore &m_store;
    ServerOptions m_options;
    LogSink m_log;
    std::mutex m_logMutex;
    RateLimiter m_limiter;
    std::set<std::string> m_trusted;

    int m_listenSocket = -1;
    // One per event thread, each given connections in turn (see acceptConnections).
    std::vector<MHD_Daemon *> m_daemons;
    std::size_t m_nextDaemon = 0;  // on the accepting thread

    std::mutex m_connectionsMutex;
    std::set<Connection *> m_connections;
    std::list<Connection *> m_idle;   // no request begun, the longest idle first
    std::size_t m_closing = 0;        // cut off, not yet closed by the library
    std::size_t m_starting = 0;       // accepted and handed over, not yet seen by its event thread
    std::condition_variable m_roomFreed;  // a connection closed
    std::atomic<bool> m_accepting = true;
    std::map<std::string, int> m_perAddress;

    std::mutex m_stateMutex;
    std::condition_variable m_stateChanged;
    bool m_stopRequested = false;
    std::atomic<int> m_waitingForStore = 0;
    // From a request's first line to its end: a thread waits awake (see enquiryserver.cpp) only
    // while no other request is under way, as others may need the CPU it would keep busy.
    std::atomic<int> m_requestsUnderWay = 0;

    struct Committer;
    std::unique_ptr<Committer> m_committer;
};

}  // namespace korvane
