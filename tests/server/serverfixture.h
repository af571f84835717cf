#pragma once
// What the server tests share: a private folder for databases and a form post over HTTP.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <httplib.h>

namespace korvane::test {

inline constexpr const char *kFormType = "application/x-www-form-urlencoded";

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-server-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::string file(const std::string &name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// A raw TCP connection to 127.0.0.1:port from the loopback address from, so that tests can
// stand for several clients (all of 127.0.0.0/8 is this machine). -1 when it cannot connect.
inline int connectFrom(int port, const char *from = "127.0.0.1")
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0
        || connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    return fd;
}

// Everything the peer sends until it closes, or until timeoutMs pass without a byte.
inline std::string readUntilClosed(int fd, int timeoutMs)
{
    std::string reply;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        reply.append(buffer, std::size_t(n));
    }
    return reply;
}

// Sends bytes from the loopback address from and returns what came back.
inline std::string exchangeFrom(int port, const std::string &bytes, const char *from = "127.0.0.1",
                                int timeoutMs = 5000)
{
    const int fd = connectFrom(port, from);
    if (fd < 0)
        return "no connection";
    std::string reply;
    if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size()))
        reply = readUntilClosed(fd, timeoutMs);
    close(fd);
    return reply;
}

inline std::string rawPost(const std::string &body, const std::string &extraHeaders = "")
{
    return "POST /app.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           + extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

inline httplib::Result postForm(int port, const std::string &body, const std::string &path = "/app.php")
{
    httplib::Client client("127.0.0.1", port);
    return client.Post(path.c_str(), body, kFormType);
}

}  // namespace korvane::test
