#pragma once
// A token bucket per client address: a burst of enquiries at once, then one every so often.
//
// The buckets are kept in the order they were last used, so that the cost of a request does
// not grow with the number of addresses: the oldest buckets are dropped from the front once
// they have filled up again (a full bucket is the same as none), and once more addresses are
// held than the bound, whatever their state. A flood of fresh addresses thus costs a bounded
// table and a constant time per request, under the lock as outside it.

#include <chrono>
#include <cstddef>
#include <list>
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
    // Addresses held at most; about 100 bytes each.
    static constexpr std::size_t kDefaultCapacity = 100000;

    explicit RateLimiter(RateLimit limit, std::size_t capacity = kDefaultCapacity)
        : m_limit(limit), m_capacity(capacity < 1 ? 1 : capacity)
    {
    }

    // Takes a token for address. When there is none, returns false and sets retryAfter to
    // the whole seconds until the next one.
    [[nodiscard]] bool take(const std::string &address, Clock::time_point now, int &retryAfter);

    // The addresses held now.
    [[nodiscard]] std::size_t size() const;

private:
    struct Bucket {
        std::string address;
        double tokens;
        Clock::time_point updated;
    };
    using Order = std::list<Bucket>;  // least recently used first

    void dropOld(Clock::time_point now);

    RateLimit m_limit;
    std::size_t m_capacity;
    mutable std::mutex m_mutex;
    Order m_order;
    std::unordered_map<std::string_view, Order::iterator> m_buckets;  // keys point into m_order
};

}  // namespace korvane
