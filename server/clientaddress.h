#pragma once
// Who a client is: its address in one spelling, so that one client is counted and limited
// once however its address was written, and the client behind a chain of trusted proxies.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sockaddr;

namespace korvane {

// The one spelling of an IP address: IPv4 dotted, IPv6 as inet_ntop writes it (lower case,
// zeros compressed), and an IPv4-mapped IPv6 address (::ffff:10.7.7.7, ::FFFF:a07:707,
// 0:0:0:0:0:ffff:10.7.7.7) as the IPv4 address it maps. Blanks around it, brackets around
// an IPv6 address and a port behind either ("[::1]:443", "10.7.7.7:80") are dropped.
// Nothing when the text is no address ("unknown", a host name, an empty hop).
[[nodiscard]] std::optional<std::string> normalisedAddress(std::string_view text);

// A socket's peer, in the same spelling; empty for a family that is not IP.
[[nodiscard]] std::string normalisedAddress(const sockaddr *address);

// The X-Forwarded-For field lines of a request in the order they came, read as the one list
// they make when joined with commas.
[[nodiscard]] std::vector<std::string_view> forwardedHops(const std::vector<std::string_view> &fieldLines);

// The client of a request that came from peer: the peer itself unless it is a trusted proxy;
// otherwise the rightmost hop that is not one, since every hop to its right was written by a
// proxy of ours and everything to its left by the client. A hop that is no address, reached
// before any such client, leaves the request as the proxy's own.
[[nodiscard]] std::string clientAddress(const std::string &peer, const std::vector<std::string_view> &hops,
                          const std::set<std::string> &trustedProxies);

}  // namespace korvane
