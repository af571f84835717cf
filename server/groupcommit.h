#pragma once
// Storing in groups: a post that finds the store idle is written at once on the thread that
// holds it, with no hand-off; the posts that arrive while a transaction is being synced wait
// together and share the next one, so one sync serves many posts. Each post is settled exactly
// once: Stored only after its transaction is durable, Unavailable when the store failed or did
// not finish within the deadline. A queued post never blocks the request side.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "enquirystore.h"

namespace korvane {

class StoreJob {
public:
    enum class Outcome { Stored, Unavailable };
    using Done = std::function<void(Outcome)>;

    StoreJob(Enquiry enquiry, std::chrono::steady_clock::time_point deadline, Done done)
        : m_enquiry(std::move(enquiry)), m_deadline(deadline), m_done(std::move(done))
    {
    }
    const Enquiry &enquiry() const { return m_enquiry; }
    std::chrono::steady_clock::time_point deadline() const { return m_deadline; }
    bool settled() const { return m_settled; }
    // The first call wins and runs the completion; later ones do nothing.
    void settle(Outcome outcome)
    {
        if (!m_settled.exchange(true))
            m_done(outcome);
    }

private:
    Enquiry m_enquiry;
    std::chrono::steady_clock::time_point m_deadline;
    Done m_done;
    std::atomic<bool> m_settled = false;
};

class GroupCommitter {
public:
    // Gets a line when the store starts failing and one when it takes enquiries again.
    using ErrorLog = std::function<void(const std::string &line)>;

    // writers: threads, each with a connection of its own. SQLite takes one writer at a time,
    // so more would only queue on its lock.
    GroupCommitter(const EnquiryStore &store, int writers, ErrorLog log);
    ~GroupCommitter();

    void start();
    // When an open connection is free, no post is queued and the store is not failing, stores
    // the enquiry on the calling thread before it returns the outcome.
    // Otherwise returns nothing, and the post goes to submit(). The wait is at most one sync,
    // bounded by answerBy where the store can bound it; wait says whether the caller has
    // anything else to do meanwhile.
    std::optional<StoreJob::Outcome> storeNow(const Enquiry &enquiry, std::chrono::steady_clock::time_point answerBy,
                                              StoreConnection::Wait wait = StoreConnection::Wait::Sleep);
    void submit(std::shared_ptr<StoreJob> job);
    // Finishes the transactions in hand, those of storeNow among them; what is still queued is
    // settled Unavailable.
    void stop();

private:
    // One of the store's connections, lent to a writer or to storeNow for one transaction.
    struct Slot {
        std::unique_ptr<StoreConnection> connection;  // none until first used, and after a failure
        std::uint64_t errorsWhenConnected = 0;
    };
    // Runs one batch on the slot's connection, connecting first where it has none; reports
    // the outcome to the outage log. Outside the mutex.
    StoreJob::Outcome writeBatch(Slot &slot, const std::vector<const Enquiry *> &rows,
                                 std::chrono::steady_clock::time_point answerBy, StoreConnection::Wait wait);
    // wakeWriter: for a slot that storeNow used, whose thread does not go on to the queue.
    void returnSlot(Slot slot, bool wakeWriter);
    void write();
    void watch();
    void reportError(const std::string &reason, std::uint64_t errorsWhenConnected);
    void reportSuccess(std::uint64_t batchNumber, std::uint64_t errorsWhenConnected);

    const EnquiryStore &m_store;
    int m_writerCount;
    ErrorLog m_log;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_watchWake;
    std::condition_variable m_idle;       // a transaction ended
    std::vector<Slot> m_free;             // connections no transaction holds
    int m_busy = 0;                       // transactions under way
    bool m_writerWoken = false;           // a writer is on its way to take the queue
    std::deque<std::shared_ptr<StoreJob>> m_queue;
    std::deque<std::shared_ptr<StoreJob>> m_pending;  // by deadline, for the watcher
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_failing = false;  // an error was logged and no batch stored since
    // Batches are numbered as they start; a batch that began before the outage was logged
    // says nothing about the store now, so only a later one reports it back.
    std::atomic<std::uint64_t> m_batchesStarted = 0;
    std::atomic<std::uint64_t> m_failedAtBatch = 0;
    // Errors seen so far. A connection opened before the latest one may be one the store is
    // still closing (a database going down ends its sessions one by one), so a batch stored on
    // it ends no outage; only a connection opened since does.
    std::atomic<std::uint64_t> m_errors = 0;
};

}  // namespace korvane
