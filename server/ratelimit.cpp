#include "ratelimit.h"

#include <charconv>
#include <cmath>

namespace korvane {

namespace {

// Past this many addresses, buckets that have filled up again are dropped: a full bucket is
// the same as none, and a flood of addresses must not grow the map for ever.
constexpr std::size_t kPruneAbove = 10000;

}  // namespace

std::optional<RateLimit> RateLimit::parse(std::string_view text)
{
    if (text == "off")
        return off();
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    RateLimit limit;
    const std::string_view burst = text.substr(0, colon), seconds = text.substr(colon + 1);
    const auto b = std::from_chars(burst.data(), burst.data() + burst.size(), limit.burst);
    const auto s = std::from_chars(seconds.data(), seconds.data() + seconds.size(), limit.seconds);
    if (b.ec != std::errc() || b.ptr != burst.data() + burst.size() || s.ec != std::errc()
        || s.ptr != seconds.data() + seconds.size() || limit.burst < 1 || !(limit.seconds > 0)
        || !std::isfinite(limit.seconds))
        return std::nullopt;
    return limit;
}

bool RateLimiter::take(const std::string &address, Clock::time_point now, int &retryAfter)
{
    if (!m_limit.enabled)
        return true;
    const std::lock_guard lock(m_mutex);
    const auto refill = [&](Bucket &b) {
        const double elapsed = std::chrono::duration<double>(now - b.updated).count();
        b.tokens = std::min<double>(m_limit.burst, b.tokens + std::max(0.0, elapsed) / m_limit.seconds);
        b.updated = now;
    };
    if (m_buckets.size() > kPruneAbove) {
        for (auto it = m_buckets.begin(); it != m_buckets.end();) {
            refill(it->second);
            it = it->second.tokens >= m_limit.burst ? m_buckets.erase(it) : std::next(it);
        }
    }
    auto [it, fresh] = m_buckets.try_emplace(address, Bucket{double(m_limit.burst), now});
    Bucket &bucket = it->second;
    if (!fresh)
        refill(bucket);
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return true;
    }
    retryAfter = std::max(1, int(std::ceil((1.0 - bucket.tokens) * m_limit.seconds)));
    return false;
}

}  // namespace korvane
