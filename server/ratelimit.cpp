#include "ratelimit.h"

#include <charconv>
#include <cmath>

namespace korvane {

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

void RateLimiter::dropOld(Clock::time_point now)
{
    // The front is the bucket used longest ago: once it has filled up again, so has every
    // bucket used before it, and none of them needs keeping. Each bucket is dropped once, so
    // this costs a constant amount per request however many addresses there are.
    const auto refilledAfter = std::chrono::duration<double>(m_limit.burst * m_limit.seconds);
    while (!m_order.empty()) {
        const Bucket &oldest = m_order.front();
        const bool full = now - oldest.updated >= refilledAfter;
        if (!full && m_buckets.size() <= m_capacity)
            break;
        m_buckets.erase(oldest.address);
        m_order.pop_front();
    }
}

bool RateLimiter::take(const std::string &address, Clock::time_point now, int &retryAfter)
{
    if (!m_limit.enabled)
        return true;
    const std::lock_guard lock(m_mutex);
    Order::iterator bucket;
    if (const auto found = m_buckets.find(address); found != m_buckets.end()) {
        bucket = found->second;
        const double elapsed = std::chrono::duration<double>(now - bucket->updated).count();
        bucket->tokens = std::min<double>(m_limit.burst, bucket->tokens + std::max(0.0, elapsed) / m_limit.seconds);
        // To the back: the most recently used.
        m_order.splice(m_order.end(), m_order, bucket);
    } else {
        m_order.push_back({address, double(m_limit.burst), now});
        bucket = std::prev(m_order.end());
        m_buckets.emplace(bucket->address, bucket);
    }
    if (now > bucket->updated)
        bucket->updated = now;
    const bool granted = bucket->tokens >= 1.0;
    if (granted)
        bucket->tokens -= 1.0;
    else
        retryAfter = std::max(1, int(std::ceil((1.0 - bucket->tokens) * m_limit.seconds)));
    dropOld(now);
    return granted;
}

std::size_t RateLimiter::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_buckets.size();
}

}  // namespace korvane
