#include "enquiryserver.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

#include "enquiry.h"
#include "savetext.h"

namespace korvane {

namespace {

constexpr std::string_view kFormType = "application/x-www-form-urlencoded";
constexpr std::size_t kMaxLoggedPath = 200;
// A refused body is still read and dropped up to this much, so that the client, which is
// still sending it, gets to read the refusal instead of a reset connection.
constexpr std::size_t kMaxDrainedBytes = 1024 * 1024;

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

void refuse(httplib::Response &response, int status, std::string_view text)
{
    response.status = status;
    response.set_content(std::string(text), "text/plain");
}

// httplib fills in the method of a request line it could not parse, which may be any bytes
// the client sent, a form body among them; only a well-formed request line is logged.
bool isRequestLine(const httplib::Request &request)
{
    static constexpr std::string_view kMethods[] = {"GET",     "HEAD",    "POST",  "PUT", "DELETE",
                                                    "CONNECT", "OPTIONS", "TRACE", "PATCH"};
    return std::find(std::begin(kMethods), std::end(kMethods), request.method) != std::end(kMethods)
           && (request.version == "HTTP/1.1" || request.version == "HTTP/1.0");
}

const std::string *firstField(const std::vector<std::pair<std::string, std::string>> &fields, std::string_view name)
{
    const auto it = std::find_if(fields.begin(), fields.end(), [name](const auto &f) { return f.first == name; });
    return it == fields.end() ? nullptr : &it->second;
}

}  // namespace

bool isPlausibleEmail(std::string_view address)
{
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos)
        return false;
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return false;
    const std::string_view domain = address.substr(at + 1);
    const std::size_t dot = domain.find('.');
    return dot != std::string_view::npos && dot > 0 && domain.back() != '.';
}

EnquiryServer::EnquiryServer(EnquiryStore &store, std::string reply, LogSink log)
    : m_store(store)
    , m_reply(std::move(reply))
    , m_log(std::move(log))
{
    using httplib::Request, httplib::Response;
    // Every request but POST /app.php is answered here, before httplib matches a route, so
    // that no path pattern has to match arbitrary client text. Its body is left unread; the
    // connection ends with the reply (see the keep-alive count below).
    m_http.set_pre_routing_handler([](const Request &request, Response &response) {
        if (request.path != kEnquiryPath) {
            refuse(response, 404, "Not found: enquiries are posted to /app.php.\n");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (request.method != "POST") {
            refuse(response, 405, "Method not allowed: enquiries are posted to /app.php.\n");
            response.set_header("Allow", "POST");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    m_http.Post(R"(/app\.php)", [this](const Request &request, Response &response,
                                       const httplib::ContentReader &readBody) {
        handlePost(request, response, readBody);
    });
    // httplib's own refusals (a broken request line, a header too long) come without a body.
    m_http.set_error_handler(httplib::Server::HandlerWithResponse([](const Request &, Response &response) {
        if (!response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        response.set_content("The request was refused (HTTP " + std::to_string(response.status) + ").\n",
                             "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    }));
    m_http.set_exception_handler([](const Request &, Response &response, std::exception_ptr) {
        refuse(response, 500, "The enquiry could not be handled.\n");
    });
    m_http.set_logger([this](const Request &request, const Response &response) { writeLog(request, response); });
    // httplib's default also sets SO_REUSEPORT, which would let a second server take the
    // same port and share its clients; only the quick restart of SO_REUSEADDR is wanted.
    m_http.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A body longer than this is refused from its Content-Length alone.
    m_http.set_payload_max_length(kMaxFormBytes);
    // One request per connection: a refused request may leave part of its body unread, and
    // the rest must not be taken for the next request. A development server can afford it.
    m_http.set_keep_alive_max_count(1);
}

void EnquiryServer::handlePost(const httplib::Request &request, httplib::Response &response,
                               const httplib::ContentReader &readBody)
{
    // The form is read here rather than by httplib, which would cap a URL-encoded body at
    // 8 KiB of its own and parse it with rules of its own.
    const std::string type = mediaType(request.get_header_value("Content-Type"));
    const bool isForm = type.empty() || type == kFormType;
    std::string body;
    std::size_t received = 0;
    bool read = true;
    // httplib hands out a multipart body only part by part, so it is left unread.
    if (isForm || !request.is_multipart_form_data()) {
        // Counted here as well: a chunked body has no length to refuse it by in advance.
        read = readBody([&](const char *data, std::size_t size) {
            received += size;
            if (isForm && received <= kMaxFormBytes)
                body.append(data, size);
            return received <= kMaxDrainedBytes;
        });
    }
    if (!isForm) {
        refuse(response, 415, "Unsupported form: the body must be application/x-www-form-urlencoded.\n");
        return;
    }
    if (received > kMaxFormBytes || response.status == 413) {
        refuse(response, 413, "The form is larger than 64 KiB.\n");
        return;
    }
    if (!read) {
        refuse(response, 400, "The form could not be read to its end.\n");
        return;
    }

    std::vector<std::pair<std::string, std::string>> fields;
    if (!formUrlDecode(body, fields)) {
        refuse(response, 400, "Malformed form: a percent escape is not two hex digits.\n");
        return;
    }
    for (const auto &[name, value] : fields) {
        if (!isValidUtf8(name) || !isValidUtf8(value)) {
            refuse(response, 400, "Malformed form: a field is not UTF-8 text.\n");
            return;
        }
    }
    const std::string *email = firstField(fields, "email");
    const std::string *message = firstField(fields, "message");
    if (!email || !isPlausibleEmail(*email)) {
        response.set_content("0", "text/plain");
        return;
    }
    try {
        m_store.add({0, utcNow(), *email, message ? *message : std::string(), request.remote_addr});
    } catch (const StoreError &error) {
        // The store's messages name the file and SQLite's reason, never a field's value.
        if (m_log) {
            const std::lock_guard lock(m_logMutex);
            m_log(utcNow() + " error: " + error.what());
        }
        refuse(response, 500, "The enquiry could not be stored.\n");
        return;
    }
    response.set_content(m_reply, "text/plain");
}

void EnquiryServer::writeLog(const httplib::Request &request, const httplib::Response &response)
{
    if (!m_log)
        return;
    const bool wellFormed = isRequestLine(request);
    const std::string line = utcNow() + ' ' + (wellFormed ? request.method : "-") + ' '
                             + (wellFormed ? loggable(request.path) : "-") + ' ' + std::to_string(response.status)
                             + ' ' + loggable(request.remote_addr);
    const std::lock_guard lock(m_logMutex);
    m_log(line);
}

int EnquiryServer::bind(const std::string &host, int port)
{
    const int bound = port == 0 ? m_http.bind_to_any_port(host) : (m_http.bind_to_port(host, port) ? port : -1);
    m_bound = bound >= 0 && m_http.widenBacklog();
    return m_bound ? bound : -1;
}

bool EnquiryServer::run()
{
    if (!m_bound)
        return false;
    m_running = true;
    bool served = true;
    if (!m_stopRequested)
        served = m_http.listen_after_bind();
    m_running = false;
    return served;
}

void EnquiryServer::stop()
{
    if (m_stopRequested.exchange(true))
        return;
    // httplib ignores stop() until its loop has begun, and run() may be just before it.
    while (m_running && !m_http.is_running())
        std::this_thread::yield();
    m_http.stop();
}

}  // namespace korvane
