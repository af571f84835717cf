#include "enquiryserver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <linux/tcp.h>  // its tcp_info has the byte counts that glibc's lacks
#include <sys/socket.h>
#include <unistd.h>

#include <microhttpd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <strings.h>
#include <ctime>
#include <thread>
#include <utility>

#include "clientaddress.h"
#include "enquiry.h"
#include "groupcommit.h"
#include "savetext.h"

namespace korvane {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kFormType = "application/x-www-form-urlencoded";
constexpr std::size_t kMaxLoggedPath = 200;
// A refused body is still read and dropped up to this much, so that the client, which is
// still sending it, gets to read the refusal instead of a reset connection.
constexpr std::size_t kMaxDrainedBytes = 1024 * 1024;
// Each connection's buffers, headers included: a request whose headers do not fit is cut
// off by the library with 431, whatever it goes on sending.
constexpr std::size_t kConnectionMemory = 32 * 1024;
// The library's own idle limit, behind the deadlines the watcher keeps.
constexpr unsigned kIdleSeconds = 30;
constexpr auto kWatchInterval = std::chrono::milliseconds(100);
// On stop, replies already decided get this long to go out before the sockets close.
constexpr auto kFlushOnStop = std::chrono::milliseconds(300);
// After accept fails for want of descriptors or memory, so that the loop does not spin.
constexpr auto kAcceptPause = std::chrono::milliseconds(10);
// After a reply on a keep-alive connection alone on its event thread, the thread watches that
// socket this long before it sleeps: a client posting in turn sends its next post within tens
// of microseconds, and a thread that slept takes about as long again to be woken (a virtual
// machine's idle CPU must be kicked awake), once per post. Only a thread with no other
// connection waits so, so no one else's request is held up, and only while no other request is
// under way in the server: with many clients a watching thread per connection would keep CPUs
// busy that the others' requests and the database need, and the next post comes anyway.
constexpr auto kLoneReplyWatch = std::chrono::microseconds(100);

std::string utcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// "Application/X-WWW-Form-Urlencoded; charset=UTF-8" -> "application/x-www-form-urlencoded".
std::string mediaType(std::string_view contentType)
{
    contentType = contentType.substr(0, contentType.find(';'));
    std::string type;
    for (const char c : contentType) {
        if (c != ' ' && c != '\t')
            type += char(std::tolower((unsigned char)c));
    }
    return type;
}

// The request line is the client's text: escaped, so that a log line stays one plain line.
std::string loggable(std::string_view text)
{
    if (text.empty())
        return "-";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text.substr(0, kMaxLoggedPath)) {
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (text.size() > kMaxLoggedPath)
        out += "...";
    return out;
}

// The library hands on any token as a method; a request line that is not one of HTTP's own
// may be a form body sent where the request line belongs, and is neither served nor logged.
bool isRequestLine(std::string_view method, std::string_view version)
{
    static constexpr std::string_view kMethods[] = {"GET",     "HEAD",    "POST",  "PUT", "DELETE",
                                                    "CONNECT", "OPTIONS", "TRACE", "PATCH"};
    return std::find(std::begin(kMethods), std::end(kMethods), method) != std::end(kMethods)
           && (version == "HTTP/1.1" || version == "HTTP/1.0");
}

const std::string *firstField(const std::vector<std::pair<std::string, std::string>> &fields, std::string_view name)
{
    const auto it = std::find_if(fields.begin(), fields.end(), [name](const auto &f) { return f.first == name; });
    return it == fields.end() ? nullptr : &it->second;
}

// The connections this event thread serves: one thread of the pool accepts a connection and
// serves it to its end.
thread_local int t_connections = 0;

// Returns once the socket has something to read (or has ended) or kLoneReplyWatch has passed.
// The event loop then finds the request at once, as the socket's readiness is still unread.
void watchForNextRequest(int socket)
{
    const auto until = Clock::now() + kLoneReplyWatch;
    pollfd ready{socket, POLLIN, 0};
    while (::poll(&ready, 1, 0) == 0 && Clock::now() < until) {
    }
}

}  // namespace

struct EnquiryServer::Connection {
    enum class Phase { Headers, Body, Waiting, Replying };
    int socket = -1;
    std::string address;
    // Written by an event thread, read by the deadline watcher.
    std::atomic<Phase> phase = Phase::Headers;
    std::atomic<Clock::rep> since = Clock::now().time_since_epoch().count();
    std::atomic<bool> cutOff = false;  // by the deadline watcher or to make room
    int requests = 0;     // request lines seen, on the connection's event thread
    // Its place among the idle connections (no request begun), oldest first; under the
    // server's connections mutex.
    bool idle = false;
    std::list<Connection *>::iterator idlePlace;

    void enter(Phase next)
    {
        since = Clock::now().time_since_epoch().count();
        phase = next;
    }
};

struct EnquiryServer::Request {
    std::string method, path, client;
    bool wellFormed = false;
    bool isForm = true;
    int refusal = 0;      // a status decided before the body was read
    std::string refusalText;
    int retryAfter = 0;
    std::string body;
    std::size_t received = 0;
    int status = 0;       // the reply's, once queued
    Connection *connection = nullptr;
    std::shared_ptr<StoreJob> job;
    std::atomic<int> outcome = -1;  // StoreJob::Outcome once settled
    bool started = false;           // the handler has seen the headers
    bool countedWaiting = false;    // in the server's m_waitingForStore until completed
};

struct EnquiryServer::Committer {
    GroupCommitter committer;
    Committer(const EnquiryStore &store, int writers, GroupCommitter::ErrorLog log)
        : committer(store, writers, std::move(log))
    {
    }
};

// The library's callbacks, with the server as their closure.
struct Callbacks {
    static MHD_Result reply(EnquiryServer::Request &request, MHD_Connection *connection, int status,
                            const std::string &text)
    {
        MHD_Response *response =
            MHD_create_response_from_buffer(text.size(), const_cast<char *>(text.data()), MHD_RESPMEM_MUST_COPY);
        if (!response)
            return MHD_NO;
        MHD_add_response_header(response, "Content-Type", "text/plain");
        if (status == 405)
            MHD_add_response_header(response, "Allow", "POST");
        if (status == 429 || status == 503) {
            const std::string seconds = std::to_string(request.retryAfter > 0 ? request.retryAfter : 1);
            MHD_add_response_header(response, "Retry-After", seconds.c_str());
        }
        // Refused before its body was read: the rest of the body must not be taken for the
        // next request, so the connection ends with the reply.
        if (request.refusal != 0 || status >= 500)
            MHD_add_response_header(response, "Connection", "close");
        const MHD_Result queued = MHD_queue_response(connection, unsigned(status), response);
        MHD_destroy_response(response);
        if (queued == MHD_YES) {
            request.status = status;
            if (request.connection)
                request.connection->enter(EnquiryServer::Connection::Phase::Replying);
        }
        return queued;
    }

    // The answer to a post the store has settled.
    static MHD_Result replyStored(EnquiryServer &server, EnquiryServer::Request &request, MHD_Connection *connection,
                                  StoreJob::Outcome outcome)
    {
        if (outcome == StoreJob::Outcome::Stored)
            return reply(request, connection, 200, server.m_options.reply);
        request.retryAfter = 1;
        return reply(request, connection, 503, "The enquiry could not be stored; try again later.\n");
    }

    static MHD_Result serveWeb(const StaticSite &site, EnquiryServer::Request &request, MHD_Connection *connection)
    {
        const auto header = [&](const char *name) {
            const char *value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
            return std::string_view(value ? value : "");
        };
        const StaticSite::Answer answer = site.answer(request.path, header("Accept-Encoding"), header("If-None-Match"));
        // The site outlives the daemon, so its bytes are handed over without a copy.
        MHD_Response *response = MHD_create_response_from_buffer(
            answer.body.size(), const_cast<char *>(answer.body.data()), MHD_RESPMEM_PERSISTENT);
        if (!response)
            return MHD_NO;
        for (const auto &[name, value] : answer.headers)
            MHD_add_response_header(response, name.c_str(), value.c_str());
        const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.status), response);
        MHD_destroy_response(response);
        if (queued == MHD_YES) {
            request.status = answer.status;
            if (request.connection)
                request.connection->enter(EnquiryServer::Connection::Phase::Replying);
        }
        return queued;
    }

    static std::string clientOf(EnquiryServer &server, MHD_Connection *connection, const std::string &peer)
    {
        if (!server.m_trusted.count(peer))
            return peer;
        // Every X-Forwarded-For line, in the order they came: a client may send a line of its
        // own before the one its proxy appends to, and only the list as a whole says which
        // hops a proxy of ours wrote.
        std::vector<std::string_view> lines;
        MHD_get_connection_values(
            connection, MHD_HEADER_KIND,
            [](void *cls, MHD_ValueKind, const char *key, const char *value) {
                if (key && value && strcasecmp(key, "X-Forwarded-For") == 0)
                    static_cast<std::vector<std::string_view> *>(cls)->emplace_back(value);
                return MHD_YES;
            },
            &lines);
        return clientAddress(peer, forwardedHops(lines), server.m_trusted);
    }

    static MHD_Result firstCall(EnquiryServer &server, MHD_Connection *connection, EnquiryServer::Request &request,
                                const char *method, const char *url, const char *version)
    {
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        request.connection = info ? static_cast<EnquiryServer::Connection *>(info->socket_context) : nullptr;
        if (request.connection)
            request.connection->enter(EnquiryServer::Connection::Phase::Body);
        request.method = method;
        // The library has cut the query off the path.
        request.path = url;
        request.wellFormed = isRequestLine(method, version);
        const MHD_ConnectionInfo *peer = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        const std::string peerAddress = peer ? normalisedAddress(peer->client_addr) : std::string();
        request.client = request.wellFormed ? clientOf(server, connection, peerAddress) : std::string();

        const auto refuse = [&](int status, std::string text) {
            request.refusal = status;
            request.refusalText = std::move(text);
        };
        const int headerCount = MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr);
        if (!request.wellFormed) {
            refuse(400, "The request was refused (HTTP 400).\n");
        } else if (std::size_t(headerCount) > server.m_options.maxHeaderCount) {
            refuse(431, "Too many header fields.\n");
        } else if (request.path != kEnquiryPath && server.m_options.web
                   && (request.method == "GET" || request.method == "HEAD")) {
            return serveWeb(*server.m_options.web, request, connection);
        } else if (request.path != kEnquiryPath) {
            refuse(404, "Not found: enquiries are posted to /app.php.\n");
        } else if (request.method != "POST") {
            refuse(405, "Method not allowed: enquiries are posted to /app.php.\n");
        } else {
            const char *type = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Type");
            const std::string media = mediaType(type ? type : "");
            request.isForm = media.empty() || media == kFormType;
            const char *length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
            const unsigned long long declared = length ? std::strtoull(length, nullptr, 10) : 0;
            if (!request.isForm)
                refuse(415, "Unsupported form: the body must be application/x-www-form-urlencoded.\n");
            else if (declared > kMaxFormBytes)
                refuse(413, "The form is larger than 64 KiB.\n");
            else if (!server.m_limiter.take(request.client, Clock::now(), request.retryAfter))
                refuse(429, "Too many enquiries from this address; try again later.\n");
            // Far too long to be worth reading and dropping: refused at once.
            if (declared > kMaxDrainedBytes)
                return reply(request, connection, 413, "The form is larger than 64 KiB.\n");
        }
        return MHD_YES;
    }

    static MHD_Result access(void *cls, MHD_Connection *connection, const char *url, const char *method,
                             const char *version, const char *uploadData, size_t *uploadSize, void **context)
    {
        auto &server = *static_cast<EnquiryServer *>(cls);
        auto *request = static_cast<EnquiryServer::Request *>(*context);
        if (!request) {
            request = new EnquiryServer::Request;
            *context = request;
        }
        if (!request->started) {
            request->started = true;
            return firstCall(server, connection, *request, method, url, version);
        }
        if (request->job) {
            // Resumed: the store has settled the post.
            const int outcome = request->outcome;
            request->job = nullptr;
            return replyStored(server, *request, connection, StoreJob::Outcome(outcome));
        }
        if (*uploadSize != 0) {
            request->received += *uploadSize;
            if (request->refusal == 0 && request->received <= kMaxFormBytes)
                request->body.append(uploadData, *uploadSize);
            *uploadSize = 0;
            // Past what is worth reading and dropping: the connection ends without a reply.
            return request->received <= kMaxDrainedBytes ? MHD_YES : MHD_NO;
        }
        if (request->status != 0)
            return MHD_YES;
        if (request->refusal != 0)
            return reply(*request, connection, request->refusal, request->refusalText);
        // Counted here as well: a chunked body has no length to refuse it by in advance.
        if (request->received > kMaxFormBytes)
            return reply(*request, connection, 413, "The form is larger than 64 KiB.\n");

        std::vector<std::pair<std::string, std::string>> fields;
        if (!formUrlDecode(request->body, fields))
            return reply(*request, connection, 400, "Malformed form: a percent escape is not two hex digits.\n");
        for (const auto &[name, value] : fields) {
            if (!isValidUtf8(name) || !isValidUtf8(value))
                return reply(*request, connection, 400, "Malformed form: a field is not UTF-8 text.\n");
        }
        const std::string *email = firstField(fields, "email");
        const std::string *message = firstField(fields, "message");
        if (!email || !isPlausibleEmail(*email))
            return reply(*request, connection, 200, "0");

        if (request->connection)
            request->connection->enter(EnquiryServer::Connection::Phase::Waiting);
        // Counted until its reply has gone out, which a stopping server waits for.
        ++server.m_waitingForStore;
        request->countedWaiting = true;
        Enquiry enquiry{0, utcNow(), *email, message ? *message : std::string(), request->client, EnquiryStatus::New};
        const Clock::time_point answerBy = Clock::now() + server.m_options.storeDeadline;
        // Alone on its event thread, the post is stored there and answered at once: the wait
        // blocks no other connection, and there is no thread to hand it to and back. With
        // others on the thread, it joins the writers' next group, as they may be sending. Alone
        // in the whole server, it waits for the database's answer awake, as the reply watch
        // waits for the next request.
        if (t_connections == 1) {
            const auto wait =
                server.m_requestsUnderWay == 1 ? StoreConnection::Wait::Watch : StoreConnection::Wait::Sleep;
            if (const auto outcome = server.m_committer->committer.storeNow(enquiry, answerBy, wait))
                return replyStored(server, *request, connection, *outcome);
        }
        // Suspended before the job is handed on, so that its resumption cannot come first.
        MHD_suspend_connection(connection);
        request->job = std::make_shared<StoreJob>(
            std::move(enquiry), answerBy, [request, connection](StoreJob::Outcome outcome) {
                request->outcome = int(outcome);
                MHD_resume_connection(connection);
            });
        server.m_committer->committer.submit(request->job);
        return MHD_YES;
    }

    // Made as soon as the request line is in, so that a request the library refuses by itself
    // (a broken request line, headers past the memory limit) still gets its log line.
    static void *begin(void *cls, const char *, MHD_Connection *connection)
    {
        auto &server = *static_cast<EnquiryServer *>(cls);
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (info && info->socket_context) {
            auto *c = static_cast<EnquiryServer::Connection *>(info->socket_context);
            c->requests++;
            const std::lock_guard lock(server.m_connectionsMutex);
            server.leaveIdle(*c);
        }
        ++server.m_requestsUnderWay;
        return new EnquiryServer::Request;
    }

    static void completed(void *cls, MHD_Connection *connection, void **context, MHD_RequestTerminationCode code)
    {
        auto &server = *static_cast<EnquiryServer *>(cls);
        auto *request = static_cast<EnquiryServer::Request *>(*context);
        if (!request)
            return;
        *context = nullptr;
        const bool others = --server.m_requestsUnderWay > 0;
        if (!request->started) {
            const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_HTTP_STATUS);
            request->status = info ? int(info->http_status) : 0;
        }
        if (request->connection) {
            request->connection->enter(EnquiryServer::Connection::Phase::Headers);
            const std::lock_guard lock(server.m_connectionsMutex);
            server.becomeIdle(*request->connection);
        }
        if (request->status != 0 && server.m_log) {
            const bool wellFormed = request->wellFormed;
            server.log(utcNow() + ' ' + (wellFormed ? request->method : "-") + ' '
                       + (wellFormed ? loggable(request->path) : "-") + ' ' + std::to_string(request->status) + ' '
                       + (wellFormed ? loggable(request->client) : "-"));
        }
        if (request->countedWaiting)
            --server.m_waitingForStore;
        // A reply that keeps its connection open: not a refusal, nor an error, which close it.
        const bool keptOpen = code == MHD_REQUEST_TERMINATED_COMPLETED_OK && request->refusal == 0
                              && request->status > 0 && request->status < 500;
        const int socket = request->connection ? request->connection->socket : -1;
        delete request;
        if (keptOpen && socket >= 0 && t_connections == 1 && !others)
            watchForNextRequest(socket);
    }

    static void notify(void *cls, MHD_Connection *connection, void **socketContext, MHD_ConnectionNotificationCode code)
    {
        auto &server = *static_cast<EnquiryServer *>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto *c = new EnquiryServer::Connection;
            const MHD_ConnectionInfo *fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            const MHD_ConnectionInfo *peer = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            c->socket = fd ? fd->connect_fd : -1;
            c->address = peer ? normalisedAddress(peer->client_addr) : std::string();
            const std::lock_guard lock(server.m_connectionsMutex);
            server.m_connections.insert(c);
            --server.m_starting;  // counted for its address when it was accepted
            server.becomeIdle(*c);
            *socketContext = c;
            ++t_connections;
        } else if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            auto *c = static_cast<EnquiryServer::Connection *>(*socketContext);
            if (!c)
                return;
            // A request line the library cannot parse is refused with 400 before any callback
            // sees it; bytes having gone both ways on a connection without a request tell it.
            tcp_info tcp{};
            socklen_t size = sizeof tcp;
            if (c->requests == 0 && !c->cutOff
                && getsockopt(c->socket, IPPROTO_TCP, TCP_INFO, &tcp, &size) == 0 && tcp.tcpi_bytes_received > 0
                && tcp.tcpi_bytes_acked > 1)
                server.log(utcNow() + " - - 400 -");

            {
                // The library closes the socket only after this returns, so the watcher never
                // shuts down a descriptor that already belongs to another connection.
                const std::lock_guard lock(server.m_connectionsMutex);
                server.m_connections.erase(c);
                server.leaveIdle(*c);
                if (c->cutOff)
                    --server.m_closing;
                server.forgetAddress(c->address);
            }
            server.m_roomFreed.notify_one();
            delete c;
            *socketContext = nullptr;
            --t_connections;
        }
    }
};

EnquiryServer::EnquiryServer(EnquiryStore &store, std::string reply, LogSink log)
    : EnquiryServer(store, [&reply] {
        ServerOptions options;
        options.reply = std::move(reply);
        return options;
    }(), std::move(log))
{
}

EnquiryServer::EnquiryServer(EnquiryStore &store, ServerOptions options, LogSink log)
    : m_store(store)
    , m_options(std::move(options))
    , m_log(std::move(log))
    , m_limiter(m_options.rateLimit)
{
    for (const std::string &proxy : m_options.trustedProxies)
        m_trusted.insert(normalisedAddress(proxy).value_or(proxy));
}

EnquiryServer::~EnquiryServer()
{
    stop();
    if (m_listenSocket >= 0 && m_daemons.empty())
        ::close(m_listenSocket);
}

void EnquiryServer::log(const std::string &line)
{
    if (!m_log)
        return;
    const std::lock_guard lock(m_logMutex);
    m_log(line);
}

int EnquiryServer::bind(const std::string &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0)
        return -1;
    for (addrinfo *a = found; a && m_listenSocket < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        // The quick restart of SO_REUSEADDR, and never SO_REUSEPORT, which would let a second
        // server take the same port and share its clients.
        const int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (a->ai_family == AF_INET6)
            setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            m_listenSocket = fd;
        } else {
            ::close(fd);
        }
    }
    freeaddrinfo(found);
    if (m_listenSocket < 0)
        return -1;
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    getsockname(m_listenSocket, reinterpret_cast<sockaddr *>(&bound), &size);
    return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port)
                                       : ntohs(reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
}

bool EnquiryServer::run()
{
    if (m_listenSocket < 0)
        return false;
    {
        const std::lock_guard lock(m_stateMutex);
        if (m_stopRequested)
            return true;
    }
    const bool sqlite = m_store.location().kind == StoreLocation::Kind::Sqlite;
    const int writers = m_options.storeWriters > 0 ? m_options.storeWriters : (sqlite ? 1 : kPostgresWriters);
    // As many event threads as transactions the store can have under way, so that posts from
    // that many clients can each be alone on a thread and stored there without a hand-off.
    const int eventThreads =
        m_options.eventThreads > 0 ? m_options.eventThreads : std::max(kSqliteEventThreads, writers);
    m_committer = std::make_unique<Committer>(m_store, writers, [this](const std::string &line) {
        // The store's messages name the file or the database and the reason, never a field's
        // value nor a password.
        log(utcNow() + ' ' + line);
    });
    m_committer->committer.start();

    // An event loop per thread, and the server accepts connections itself to deal them out in
    // turn (acceptConnections): a pool of the library's threads, each taking what it could off
    // a shared listening socket, left clients bunched on a few of them (16 connections on 6 of
    // 16 threads), so that few posts were alone on a thread and could be stored without a
    // hand-off. Each loop may hold every connection; acceptConnections keeps the caps over
    // them all.
    const unsigned flags =
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_NO_LISTEN_SOCKET;
    for (int i = 0; i < eventThreads; ++i) {
        MHD_Daemon *daemon = MHD_start_daemon(
            flags, 0, nullptr, nullptr, &Callbacks::access, this,
            MHD_OPTION_CONNECTION_LIMIT, unsigned(m_options.maxConnections),
            MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
            MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
            MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::begin, this,
            MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::completed, this,
            MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::notify, this,
            MHD_OPTION_END);
        if (!daemon) {
            for (MHD_Daemon *started : m_daemons)
                MHD_stop_daemon(started);
            m_daemons.clear();
            m_committer->committer.stop();
            return false;
        }
        m_daemons.push_back(daemon);
    }
    std::thread watcher([this] { watchDeadlines(); });
    std::thread acceptor([this] { acceptConnections(); });

    std::unique_lock lock(m_stateMutex);
    m_stateChanged.wait(lock, [this] { return m_stopRequested; });
    lock.unlock();
    watcher.join();

    // No new connections; the posts waiting for the store are answered (503 for those it has
    // not taken yet), and their replies get a moment to go out.
    m_accepting = false;
    ::shutdown(m_listenSocket, SHUT_RDWR);
    m_roomFreed.notify_all();
    acceptor.join();
    m_committer->committer.stop();
    const auto flushBy = Clock::now() + kFlushOnStop;
    while (m_waitingForStore > 0 && Clock::now() < flushBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (MHD_Daemon *daemon : m_daemons)
        MHD_stop_daemon(daemon);
    m_daemons.clear();
    ::close(m_listenSocket);
    m_listenSocket = -1;
    m_committer.reset();
    return true;
}

void EnquiryServer::stop()
{
    {
        const std::lock_guard lock(m_stateMutex);
        m_stopRequested = true;
    }
    m_stateChanged.notify_all();
}

void EnquiryServer::acceptConnections()
{
    for (;;) {
        sockaddr_storage peer{};
        socklen_t size = sizeof peer;
        const int fd = ::accept4(m_listenSocket, reinterpret_cast<sockaddr *>(&peer), &size, SOCK_CLOEXEC);
        if (fd >= 0) {
            const std::string address = normalisedAddress(reinterpret_cast<const sockaddr *>(&peer));
            if (!admit(address)) {
                ::close(fd);
                continue;
            }
            // The library takes the socket in any case, closing it when it cannot serve it.
            MHD_Daemon *daemon = m_daemons[m_nextDaemon++ % m_daemons.size()];
            if (MHD_add_connection(daemon, fd, reinterpret_cast<const sockaddr *>(&peer), size) != MHD_YES) {
                const std::lock_guard lock(m_connectionsMutex);
                --m_starting;
                forgetAddress(address);
            }
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN)
            continue;
        {
            const std::lock_guard lock(m_stateMutex);
            if (m_stopRequested)
                return;  // the listening socket was shut down
        }
        // Out of descriptors or memory: the waiting connections stay queued until some close.
        std::this_thread::sleep_for(kAcceptPause);
    }
}

void EnquiryServer::watchDeadlines()
{
    std::unique_lock state(m_stateMutex);
    while (!m_stateChanged.wait_for(state, kWatchInterval, [this] { return m_stopRequested; })) {
        state.unlock();
        const auto now = Clock::now();
        {
            const std::lock_guard lock(m_connectionsMutex);
            for (Connection *c : m_connections) {
                using Phase = Connection::Phase;
                // A phase read just before an event thread moves it on only shifts a cut-off by
                // one round of this loop.
                const Phase phase = c->phase;
                const auto limit = phase == Phase::Headers ? m_options.headerDeadline : m_options.bodyDeadline;
                const Clock::time_point since{Clock::duration(c->since.load())};
                if (phase == Phase::Waiting || c->cutOff || now - since < limit)
                    continue;
                closeConnection(*c);
            }
        }
        state.lock();
    }
}

void EnquiryServer::closeConnection(Connection &c)
{
    // The library sees the end of the stream and closes the connection itself.
    ::shutdown(c.socket, SHUT_RDWR);
    c.cutOff = true;
    ++m_closing;
    leaveIdle(c);
}

void EnquiryServer::becomeIdle(Connection &c)
{
    if (c.idle || c.cutOff)
        return;
    c.idlePlace = m_idle.insert(m_idle.end(), &c);
    c.idle = true;
}

void EnquiryServer::leaveIdle(Connection &c)
{
    if (!c.idle)
        return;
    m_idle.erase(c.idlePlace);
    c.idle = false;
}

bool EnquiryServer::admit(const std::string &address)
{
    std::unique_lock lock(m_connectionsMutex);
    if (!m_trusted.count(address)) {
        const auto it = m_perAddress.find(address);
        if (it != m_perAddress.end() && it->second >= m_options.maxConnectionsPerAddress)
            return false;
    }
    // At the cap with no idle connection to cut off, the newcomer waits, as it would in the
    // listening socket's queue, until one closes.
    while (!makeRoom()) {
        if (!m_accepting)
            return false;
        m_roomFreed.wait_for(lock, kWatchInterval);
    }
    ++m_perAddress[address];
    ++m_starting;
    return true;
}

void EnquiryServer::forgetAddress(const std::string &address)
{
    if (--m_perAddress[address] <= 0)
        m_perAddress.erase(address);
}

bool EnquiryServer::makeRoom()
{
    // Kept below the cap by a margin, since a connection cut off here closes a moment later
    // on its event thread, while the new one is already coming in. Only idle connections go,
    // the longest idle first: a request under way is never dropped for a newcomer, and a
    // newcomer is never turned away for a socket that only sits there.
    const std::size_t cap = std::size_t(std::max(1, m_options.maxConnections));
    const std::size_t margin = std::max<std::size_t>(16, cap / 50);
    const std::size_t roomAt = cap > margin ? cap - margin : 1;
    const std::size_t held = m_connections.size() + m_starting;
    std::size_t open = held - std::min(held, m_closing);
    while (open >= roomAt && !m_idle.empty()) {
        closeConnection(*m_idle.front());
        --open;
    }
    // Cut-off connections count until they close, as their descriptors are still open.
    return held < cap;
}

}  // namespace korvane
