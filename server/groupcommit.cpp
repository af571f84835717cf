#include "groupcommit.h"

namespace korvane {

namespace {

// Large enough that one sync serves a whole burst, small enough that a batch's transaction
// stays well inside the answer deadline.
constexpr std::size_t kMaxBatch = 512;
constexpr auto kWatchInterval = std::chrono::milliseconds(20);
// After a failed connection, so that a store that is down is not hammered in a loop.
constexpr auto kReconnectPause = std::chrono::milliseconds(50);

}  // namespace

GroupCommitter::GroupCommitter(const EnquiryStore &store, int writers, ErrorLog log)
    : m_store(store), m_writerCount(writers < 1 ? 1 : writers), m_log(std::move(log))
{
    // As many connections as writers: SQLite, which takes one writer at a time, has exactly
    // one, shared by its writer and storeNow.
    m_free.resize(std::size_t(m_writerCount));
}

GroupCommitter::~GroupCommitter()
{
    stop();
}

void GroupCommitter::start()
{
    for (int i = 0; i < m_writerCount; ++i)
        m_threads.emplace_back([this] { write(); });
    m_threads.emplace_back([this] { watch(); });
}

std::optional<StoreJob::Outcome> GroupCommitter::storeNow(const Enquiry &enquiry,
                                                         std::chrono::steady_clock::time_point answerBy,
                                                         StoreConnection::Wait wait)
{
    Slot slot;
    {
        const std::lock_guard lock(m_mutex);
        // Only when the store can take it now: with posts queued, it joins their group. Never
        // while failing or before a connection is open, so that a store that is down or slow
        // to reach is waited on by the writers, not here.
        if (m_stopping || m_free.empty() || !m_queue.empty() || m_failing.load() || !m_free.back().connection)
            return std::nullopt;
        slot = std::move(m_free.back());
        m_free.pop_back();
        ++m_busy;
    }
    const std::vector<const Enquiry *> rows{&enquiry};
    const StoreJob::Outcome outcome = writeBatch(slot, rows, answerBy, wait);
    returnSlot(std::move(slot), true);
    return outcome;
}

void GroupCommitter::submit(std::shared_ptr<StoreJob> job)
{
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_stopping) {
            m_queue.push_back(job);
            m_pending.push_back(job);
            job = nullptr;
            // One writer woken per group: the posts that come while it wakes join its batch
            // rather than wake a writer each.
            wake = !m_writerWoken && !m_free.empty();
            m_writerWoken = m_writerWoken || wake;
        }
    }
    if (job)
        job->settle(StoreJob::Outcome::Unavailable);
    else if (wake)
        m_wake.notify_one();
}

void GroupCommitter::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_watchWake.notify_all();
    for (auto &thread : m_threads)
        thread.join();
    m_threads.clear();
    std::deque<std::shared_ptr<StoreJob>> left;
    {
        // storeNow's transactions run on the callers' threads, each bounded by its deadline.
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_busy == 0; });
        left.swap(m_queue);
        m_pending.clear();
    }
    for (const auto &job : left)
        job->settle(StoreJob::Outcome::Unavailable);
}

StoreJob::Outcome GroupCommitter::writeBatch(Slot &slot, const std::vector<const Enquiry *> &rows,
                                             std::chrono::steady_clock::time_point answerBy,
                                             StoreConnection::Wait wait)
{
    const std::uint64_t batchNumber = ++m_batchesStarted;
    thread_local std::vector<std::int64_t> ids;
    const bool connecting = !slot.connection;
    try {
        if (connecting) {
            slot.errorsWhenConnected = m_errors.load();
            slot.connection = m_store.connect();
        }
        slot.connection->addBatch(rows, ids, answerBy, wait);
        reportSuccess(batchNumber, slot.errorsWhenConnected);
        return StoreJob::Outcome::Stored;
    } catch (const StoreError &error) {
        // A connection that failed once is not trusted again: the next batch reconnects.
        slot.connection.reset();
        reportError(error.what(), slot.errorsWhenConnected);
        if (connecting)
            std::this_thread::sleep_for(kReconnectPause);
        return StoreJob::Outcome::Unavailable;
    }
}

void GroupCommitter::returnSlot(Slot slot, bool wakeWriter)
{
    bool queued = false, stopping = false;
    {
        const std::lock_guard lock(m_mutex);
        // Open connections at the back, where storeNow looks.
        if (slot.connection)
            m_free.push_back(std::move(slot));
        else
            m_free.insert(m_free.begin(), std::move(slot));
        --m_busy;
        queued = wakeWriter && !m_queue.empty();
        m_writerWoken = m_writerWoken || queued;
        stopping = m_stopping;
    }
    // Only a thread with something to do is woken: a post stored at once wakes nobody.
    if (stopping)
        m_idle.notify_all();
    // A post may have been queued while every connection was out.
    if (queued)
        m_wake.notify_one();
}

void GroupCommitter::write()
{
    std::vector<std::shared_ptr<StoreJob>> batch;
    std::vector<const Enquiry *> rows;
    for (;;) {
        batch.clear();
        Slot slot;
        bool more = false;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || (!m_queue.empty() && !m_free.empty()); });
            if (m_stopping)
                return;
            while (!m_queue.empty() && batch.size() < kMaxBatch) {
                // Already answered 503 by the watcher: storing it now would store an enquiry
                // that the phone was told had failed.
                if (!m_queue.front()->settled())
                    batch.push_back(std::move(m_queue.front()));
                m_queue.pop_front();
            }
            if (batch.empty()) {
                m_writerWoken = false;
                continue;
            }
            slot = std::move(m_free.back());
            m_free.pop_back();
            ++m_busy;
            // Past one batch's size, the rest goes to the next writer at once.
            more = !m_queue.empty() && !m_free.empty();
            m_writerWoken = more;
        }
        if (more)
            m_wake.notify_one();
        rows.clear();
        for (const auto &job : batch)
            rows.push_back(&job->enquiry());
        // The writers wait on the store for as long as it takes; the watcher answers their
        // posts at the deadline.
        const StoreJob::Outcome outcome =
            writeBatch(slot, rows, std::chrono::steady_clock::time_point::max(), StoreConnection::Wait::Sleep);
        for (const auto &job : batch)
            job->settle(outcome);
        // This writer takes what was queued meanwhile itself, as it waits again.
        returnSlot(std::move(slot), false);
    }
}

void GroupCommitter::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_watchWake.wait_for(lock, kWatchInterval);
        const auto now = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<StoreJob>> late;
        while (!m_pending.empty() && (m_pending.front()->settled() || m_pending.front()->deadline() <= now)) {
            if (!m_pending.front()->settled())
                late.push_back(m_pending.front());
            m_pending.pop_front();
        }
        lock.unlock();
        for (const auto &job : late)
            job->settle(StoreJob::Outcome::Unavailable);
        lock.lock();
    }
}

void GroupCommitter::reportError(const std::string &reason, std::uint64_t errorsWhenConnected)
{
    // One line per outage: while the store is down every writer fails every batch, each
    // with a reason worded its own way.
    // A connection opened before the latest error is one that outage may have ended (an idle
    // one finds out at its next batch, after the store is back): its failure says nothing
    // new. Counted, it would keep every connection opened since from reporting the store back
    // for as long as they last; its own next batch reconnects, and a failure then is news.
    if (errorsWhenConnected < m_errors.load())
        return;
    // Raised before the flag, so that no batch begun before this error can end the outage.
    m_failedAtBatch = m_batchesStarted.load();
    m_errors.fetch_add(1);
    if (m_failing.exchange(true))
        return;
    if (m_log)
        m_log("error: " + reason);
}

void GroupCommitter::reportSuccess(std::uint64_t batchNumber, std::uint64_t errorsWhenConnected)
{
    // While the store goes down, a writer whose batch was already on its way, or whose session
    // the store has not yet closed, may still see a batch stored after another writer's error:
    // that is no recovery.
    if (!m_failing.load() || batchNumber <= m_failedAtBatch.load() || errorsWhenConnected < m_errors.load())
        return;
    if (m_failing.exchange(false) && m_log)
        m_log(m_store.location().describe() + " takes enquiries again");
}

}  // namespace korvane
