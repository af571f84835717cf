#pragma once
// The HTTP side of the development enquiry server: POST /app.php with the form the app sends
// (fields email and message), stored and answered as the maker's script answers it.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include <httplib.h>

#include "enquirystore.h"

namespace korvane {

inline constexpr std::string_view kEnquiryPath = "/app.php";
inline constexpr std::size_t kMaxFormBytes = 64 * 1024;

// One "@" with something before it, a dot inside the part after it, and no blanks or
// control characters. Deliberately loose: it keeps out typing slips, not odd real addresses.
bool isPlausibleEmail(std::string_view address);

class EnquiryServer {
    // httplib's Server with room for a burst of connections.
    class HttpServer : public httplib::Server {
    public:
        // The library listens with a queue of 5 connections; a burst of posts overflows it and
        // the kernel resets the connections it has no room for. A second listen() on the bound
        // socket only widens the queue.
        bool widenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }
    };

public:
    // Gets one line per request: time, method, path, status and client address. Never the
    // form's fields: the address and the message are the user's personal data.
    using LogSink = std::function<void(const std::string &line)>;

    // reply is the body that answers a stored enquiry; the app reads "1" as success.
    EnquiryServer(EnquiryStore &store, std::string reply, LogSink log);

    // Port 0 picks a free port. Returns the bound port, or -1 when the address cannot be used.
    int bind(const std::string &host, int port);
    // Serves on the bound port until stop(); returns false when it could not serve.
    bool run();
    // From any thread, before, during or after run().
    void stop();

private:
    void handlePost(const httplib::Request &request, httplib::Response &response,
                    const httplib::ContentReader &readBody);
    void writeLog(const httplib::Request &request, const httplib::Response &response);

    HttpServer m_http;
    EnquiryStore &m_store;
    std::string m_reply;
    LogSink m_log;
    std::mutex m_logMutex;
    bool m_bound = false;
    std::atomic<bool> m_running = false;
    std::atomic<bool> m_stopRequested = false;
};

}  // namespace korvane
