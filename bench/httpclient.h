#pragma once
// The benchmarks' side of a keep-alive connection to the server.

#include <sys/socket.h>

#include <string>

namespace korvane::bench {

// Reads one reply on a keep-alive connection; its status, or 0 when the connection ended.
inline int readReply(int fd, std::string &reply)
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

}  // namespace korvane::bench
