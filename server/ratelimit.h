#pragma once
// A token bucket per client address: a burst of enquiries at once, then one every so often.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace korvane {

struct RateLimit {
    int burst = 10;         // enquiries accepted at once from a fresh address
    double seconds = 6.0;   // then one more every this many seconds
    bool enabled = true;

    static RateLimit off() { return {0, 0, false}; }
    // "BURST:SECONDS" (e.g. "10:6") or "off".
    static std::optional<RateLimit> parse(std::string_view text);
};

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(RateLimit limit) : m_limit(limit) {}

    // Takes a token for address. When there is none, returns false and sets retryAfter to
    // the whole seconds until the next one.
    bool take(const std::string &address, Clock::time_point now, int &retryAfter);

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };
    RateLimit m_limit;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};

}  // namespace korvane
