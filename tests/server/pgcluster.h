#pragma once
// A throwaway PostgreSQL cluster for one test process: made with Debian's postgresql package
// in a temporary folder, run as the postgres user (initdb refuses root) and reached over a
// Unix socket in that folder, so that tests running side by side never share a port.

#include <glob.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace korvane::test {

class PostgresCluster {
public:
    // synced: commits reach the disk, as in production; tests go without, for speed.
    explicit PostgresCluster(bool synced = false)
        : m_synced(synced)
    {
        makeFolder();
        run(asPostgres(m_bin + "/initdb -D " + m_dir + "/data -U korvane --auth=trust --no-sync -E UTF8") + " >"
            + m_dir + "/initdb.log 2>&1");
        start();
    }

    // A streaming standby of this cluster, in a folder and on a port of its own. From then on
    // this cluster's commits wait for the standby to have them.
    std::unique_ptr<PostgresCluster> makeStandby()
    {
        std::unique_ptr<PostgresCluster> standby(new PostgresCluster(Standby{}));
        standby->m_port = m_port + 1;
        run(asPostgres(m_bin + "/pg_basebackup -h " + m_dir + " -p " + std::to_string(m_port) + " -U korvane -D "
                       + standby->m_dir + "/data -R -X stream -c fast")
            + " >/dev/null 2>&1");
        standby->start();
        // Set after the copy, so that the standby, once promoted, does not wait for a standby
        // of its own; reloaded rather than restarted, which would hold the standby off for its
        // retry interval.
        run(m_bin + "/psql -q -h " + m_dir + " -p " + std::to_string(m_port) + " -U korvane -d postgres"
            + " -c \"ALTER SYSTEM SET synchronous_standby_names = '*'\" -c \"SELECT pg_reload_conf()\" >/dev/null");
        return standby;
    }
    void promote() { run(asPostgres(m_bin + "/pg_ctl -D " + m_dir + "/data -w promote") + " >/dev/null"); }

private:
    struct Standby {};
    explicit PostgresCluster(Standby) { makeFolder(); }
    void makeFolder()
    {
        glob_t found{};
        if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found) != 0 || found.gl_pathc == 0)
            throw std::runtime_error("PostgreSQL is not installed (scripts/deps.sh installs it)");
        m_bin = std::filesystem::path(found.gl_pathv[found.gl_pathc - 1]).parent_path().string();
        globfree(&found);
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-pg-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_dir = pattern;
        m_port = 50000 + 2 * int(getpid() % 5000);
        run("chown postgres " + m_dir);
    }

public:
    ~PostgresCluster()
    {
        std::system((asPostgres(m_bin + "/pg_ctl -D " + m_dir + "/data -m immediate -w stop") + " >/dev/null 2>&1")
                        .c_str());
        std::filesystem::remove_all(m_dir);
    }
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;

    void start()
    {
        run(asPostgres(m_bin + "/pg_ctl -D " + m_dir + "/data -l " + m_dir + "/log -w -o \"-c listen_addresses='' -k "
                       + m_dir + " -p " + std::to_string(m_port) + (m_synced ? "" : " -c fsync=off") + "\" start")
            + " >/dev/null");
    }
    // fast: the server ends its sessions, as an operator's restart does.
    void stop() { run(asPostgres(m_bin + "/pg_ctl -D " + m_dir + "/data -m fast -w stop") + " >/dev/null"); }

    // libpq's keyword form and its URI form of the same database.
    std::string keywords(const std::string &dbname = "postgres") const
    {
        return "host=" + m_dir + " port=" + std::to_string(m_port) + " user=korvane dbname=" + dbname;
    }
    std::string uri(const std::string &dbname = "postgres") const
    {
        std::string host;
        for (const char c : m_dir) {
            if (c == '/')
                host += "%2F";
            else
                host += c;
        }
        return "postgresql://korvane@/" + dbname + "?host=" + host + "&port=" + std::to_string(m_port);
    }
    // A fresh empty database for one case.
    std::string createDatabase(const std::string &name)
    {
        run(m_bin + "/createdb -h " + m_dir + " -p " + std::to_string(m_port) + " -U korvane " + name);
        return keywords(name);
    }
    const std::string &socketFolder() const { return m_dir; }
    // The folder of PostgreSQL's programs (pgbench for the benchmarks).
    const std::string &binFolder() const { return m_bin; }
    int port() const { return m_port; }

private:
    static std::string asPostgres(const std::string &command) { return "runuser -u postgres -- " + command; }
    static void run(const std::string &command)
    {
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("failed: " + command);
    }

    bool m_synced = false;
    std::string m_bin;
    std::string m_dir;
    int m_port = 0;
};

}  // namespace korvane::test
