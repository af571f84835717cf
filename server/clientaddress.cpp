/*
 * Turns addresses from sockets and header text into one spelling, then picks the client's address
 * out of a proxy chain. Text is stripped of blanks, brackets and port, parsed to binary by
 * inet_pton and written back by inet_ntop, so equal addresses give equal strings. forwardedHops
 * splits the header lines into hops, and clientAddress normalises those from the right as it walks
 * them. Its comparisons are plain string lookups, so the peer and the trusted set must already be
 * in the normalised spelling.
 */
#include "clientaddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace korvane {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One to five digits; a colon with nothing behind it therefore makes the whole address refused.
bool isPort(std::string_view digits)
{
    return !digits.empty() && digits.size() <= 5
           && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ipv4Text(const in_addr &address)
{
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

std::string ipv6Text(const in6_addr &address)
{
    if (IN6_IS_ADDR_V4MAPPED(&address)) {
        in_addr v4{};
        // The IPv4 address is the last 4 of the 16 bytes, already in network order, so the bytes
        // are copied unchanged. Without this step an IPv4 peer on an IPv6 socket would not match
        // its dotted entry in the trusted set.
        std::copy_n(address.s6_addr + 12, 4, reinterpret_cast<unsigned char *>(&v4.s_addr));
        return ipv4Text(v4);
    }
    char text[INET6_ADDRSTRLEN] = "";
    inet_ntop(AF_INET6, &address, text, sizeof text);
    return text;
}

}  // namespace

std::optional<std::string> normalisedAddress(std::string_view text)
{
    text = trimmed(text);
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view after = text.substr(close + 1);
        if (!after.empty() && !(after.front() == ':' && isPort(after.substr(1))))
            return std::nullopt;
        // For "[::1]:443" close is 4, so the 3 characters "::1" remain.
        text = text.substr(1, close - 1);
    } else if (const std::size_t colon = text.find(':');
               colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
        // One colon: an IPv4 address and its port, as some proxies write it.
        if (!isPort(text.substr(colon + 1)))
            return std::nullopt;
        text = text.substr(0, colon);
    }
    // INET6_ADDRSTRLEN counts the terminating null, so a text of that length is already too long
    // for an address.
    if (text.empty() || text.size() >= INET6_ADDRSTRLEN)
        return std::nullopt;
    // inet_pton needs a null-terminated string, which a view into a longer header is not.
    const std::string copy(text);
    in_addr v4{};
    if (inet_pton(AF_INET, copy.c_str(), &v4) == 1)
        return ipv4Text(v4);
    in6_addr v6{};
    if (inet_pton(AF_INET6, copy.c_str(), &v6) == 1)
        return ipv6Text(v6);
    return std::nullopt;
}

std::string normalisedAddress(const sockaddr *address)
{
    if (!address)
        return {};
    if (address->sa_family == AF_INET)
        return ipv4Text(reinterpret_cast<const sockaddr_in *>(address)->sin_addr);
    if (address->sa_family == AF_INET6)
        return ipv6Text(reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr);
    return {};
}

// The hops are views into the callers' header text and must not outlive it. Empty pieces are kept:
// "a,,b" gives three hops, and an empty line gives one empty hop.
std::vector<std::string_view> forwardedHops(const std::vector<std::string_view> &fieldLines)
{
    std::vector<std::string_view> hops;
    for (std::string_view rest : fieldLines) {
        for (;;) {
            const std::size_t comma = rest.find(',');
            hops.push_back(trimmed(rest.substr(0, comma)));
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    }
    return hops;
}

std::string clientAddress(const std::string &peer, const std::vector<std::string_view> &hops,
                          const std::set<std::string> &trustedProxies)
{
    // From an untrusted peer the hops are not even looked at, since it could have written anything
    // there.
    if (!trustedProxies.count(peer))
        return peer;
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        const auto address = normalisedAddress(*hop);
        if (!address)
            return peer;
        if (!trustedProxies.count(*address))
            return *address;
    }
    // Reached when there are no hops or each one is a trusted proxy.
    return peer;
}

}  // namespace korvane
