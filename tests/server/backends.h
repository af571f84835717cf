#pragma once
// What the behaviour tests run on: each backend in turn, and the real server serving from a
// thread of the test over a store of that backend.

#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "enquiryserver.h"
#include "enquirystore.h"
#include "pgcluster.h"
#include "serverfixture.h"

namespace korvane::test {

enum class Backend { Sqlite, Postgres };

inline std::ostream &operator<<(std::ostream &os, Backend b)
{
    return os << (b == Backend::Sqlite ? "Sqlite" : "Postgres");
}

// One cluster per test process, made when a case first needs it; each case then gets a
// database of its own in it.
inline PostgresCluster &sharedCluster()
{
    static PostgresCluster cluster;
    return cluster;
}

// A new, empty store of the backend: an SQLite file in dir, or a new PostgreSQL database.
inline std::string freshLocation(Backend backend, const TempDir &dir)
{
    static int count = 0;
    const std::string name = "case" + std::to_string(++count);
    if (backend == Backend::Sqlite)
        return dir.file(name + ".sqlite");
    return sharedCluster().createDatabase(name);
}

class ServerInThread {
public:
    ServerInThread(const std::string &location, ServerOptions options = {})
        : m_store(location)
        , m_server(m_store, std::move(options), [this](const std::string &line) {
            const std::lock_guard lock(m_logMutex);
            m_log.push_back(line);
        })
    {
        m_port = m_server.bind("127.0.0.1", 0);
        if (m_port <= 0)
            throw std::runtime_error("the test server cannot bind");
        // One that cannot serve fails its test at the first post.
        m_thread = std::thread([this] { (void)m_server.run(); });
    }
    ~ServerInThread() { stop(); }

    void stop()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    int port() const { return m_port; }
    EnquiryStore &store() { return m_store; }
    std::vector<std::string> log()
    {
        const std::lock_guard lock(m_logMutex);
        return m_log;
    }

private:
    EnquiryStore m_store;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
    EnquiryServer m_server;
    int m_port = -1;
    std::thread m_thread;
};

}  // namespace korvane::test
