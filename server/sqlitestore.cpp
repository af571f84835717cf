// The SQLite backend: one file on this machine, the zero-setup default.

#include <sys/stat.h>

#include <sqlite3.h>

#include "enquirystore.h"
#include "schemamigration.h"

namespace korvane {

namespace {

// Each step moves a database of the step before to the next version; the first is the table
// the earliest servers wrote, so their files are taken over as they are.
constexpr const char *kMigrations[] = {
    "CREATE TABLE IF NOT EXISTS enquiries ("
    " id INTEGER PRIMARY KEY,"
    " received_utc TEXT NOT NULL,"
    " email TEXT NOT NULL,"
    " message TEXT NOT NULL,"
    " client_address TEXT NOT NULL)",
    // A resent enquiry (same e-mail address, message and day) is stored once. Equal rows
    // stored before this step keep their own day key, so that no stored enquiry is dropped.
    "ALTER TABLE enquiries ADD COLUMN status TEXT NOT NULL DEFAULT 'new'"
    " CHECK (status IN ('new', 'answered', 'spam'));"
    "ALTER TABLE enquiries ADD COLUMN received_day TEXT NOT NULL DEFAULT '';"
    "UPDATE enquiries SET received_day = substr(received_utc, 1, 10)"
    " || CASE WHEN id IN (SELECT min(id) FROM enquiries GROUP BY email, message, substr(received_utc, 1, 10))"
    " THEN '' ELSE '#' || id END;"
    "CREATE UNIQUE INDEX enquiries_once_a_day ON enquiries (email, message, received_day)",
};

constexpr const char *kInsert =
    "INSERT INTO enquiries (received_utc, received_day, email, message, client_address) VALUES (?, ?, ?, ?, ?)"
    " ON CONFLICT (email, message, received_day) DO NOTHING";
constexpr const char *kSelectAll =
    "SELECT id, received_utc, email, message, client_address, status FROM enquiries ORDER BY id";
constexpr const char *kMark = "UPDATE enquiries SET status = ? WHERE id = ?";

// A listing or a mark beside a running server waits for its write rather than failing; the
// server's own writers wait less, since a post must be answered within a second.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kWriterBusyTimeoutMs = 400;

std::string columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = static_cast<const char *>(sqlite3_column_blob(statement, column));
    // The length, not a terminating NUL: a message may carry a NUL byte of its own.
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

struct Statement {
    sqlite3_stmt *handle = nullptr;
    Statement() = default;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

using Kind = StoreError::Kind;

// The tables this server makes; SQLite's own begin with "sqlite_".
constexpr const char *kOtherTables =
    "SELECT name FROM sqlite_master WHERE type = 'table'"
    " AND name NOT IN ('enquiries', 'schema_migrations') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
    " ORDER BY name";

class SqliteConnection : public StoreConnection, private SchemaSession {
public:
    SqliteConnection(const std::string &path, SqliteOpening &opening)
        : m_path(path)
    {
        const bool reconnecting = opening.device != 0;
        // Reconnecting: the file must still be the one first opened (see checkSameFile).
        if (reconnecting) {
            m_device = opening.device;
            m_inode = opening.inode;
            checkSameFile();
        }
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (opening.create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
            const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw StoreError(Kind::Unreachable, "cannot open " + path + ": " + reason);
        }
        try {
            sqlite3_busy_timeout(m_db, reconnecting ? kWriterBusyTimeoutMs : kBusyTimeoutMs);
            sqlite3_extended_result_codes(m_db, 1);
            struct stat file {};
            if (::stat(path.c_str(), &file) != 0)
                throw StoreError(Kind::FileGone, "cannot open " + path + ": it is gone");
            if (reconnecting && (std::uint64_t(file.st_dev) != m_device || std::uint64_t(file.st_ino) != m_inode))
                throw StoreError(Kind::FileGone, path + " was replaced while the server ran");
            opening.device = m_device = file.st_dev;
            opening.inode = m_inode = file.st_ino;
            // Before anything is written to it: the journal switch below is a write too.
            if (!opening.allowOtherTables)
                refuseOtherProgramsTables();
            // WAL lets a listing read while the server writes; every commit is synced before
            // its posts are answered.
            exec("PRAGMA journal_mode=WAL", "cannot use " + path, Kind::NotAnEnquiryDatabase);
            exec("PRAGMA synchronous=FULL", "cannot use " + path, Kind::NotAnEnquiryDatabase);
            migrateSchema(*this, kMigrations, m_path);
            if (sqlite3_prepare_v2(m_db, kInsert, -1, &m_insert, nullptr) != SQLITE_OK
                || sqlite3_prepare_v2(m_db, "BEGIN IMMEDIATE", -1, &m_begin, nullptr) != SQLITE_OK
                || sqlite3_prepare_v2(m_db, "COMMIT", -1, &m_commit, nullptr) != SQLITE_OK)
                fail(path + " is not an enquiry database", Kind::NotAnEnquiryDatabase);
        } catch (...) {
            sqlite3_finalize(m_commit);
            sqlite3_finalize(m_begin);
            sqlite3_finalize(m_insert);
            sqlite3_close(m_db);
            throw;
        }
    }
    ~SqliteConnection() override
    {
        sqlite3_finalize(m_commit);
        sqlite3_finalize(m_begin);
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }

    // The sync is a system call that sleeps on the disk: there is no answer to watch for.
    void addBatch(const std::vector<const Enquiry *> &batch, std::vector<std::int64_t> &ids, Deadline, Wait) override
    {
        checkSameFile();
        ids.assign(batch.size(), 0);
        // Prepared once, as the insert is: a post's own work is then the rows and the sync.
        if (!run(m_begin))
            fail("cannot store enquiries in " + m_path, Kind::NotStored);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const Enquiry &e = *batch[i];
            const std::string day = e.receivedUtc.substr(0, 10);
            const auto bind = [this](int index, const std::string &text) {
                return sqlite3_bind_text(m_insert, index, text.data(), int(text.size()), SQLITE_STATIC) == SQLITE_OK;
            };
            const bool bound = bind(1, e.receivedUtc) && bind(2, day) && bind(3, e.email) && bind(4, e.message)
                               && bind(5, e.clientAddress);
            const int result = bound ? sqlite3_step(m_insert) : SQLITE_ERROR;
            if (result != SQLITE_DONE) {
                const std::string reason = sqlite3_errmsg(m_db);
                sqlite3_reset(m_insert);
                sqlite3_clear_bindings(m_insert);
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw StoreError(Kind::NotStored, "cannot store enquiries in " + m_path + ": " + reason);
            }
            ids[i] = sqlite3_changes(m_db) == 1 ? sqlite3_last_insert_rowid(m_db) : 0;
            sqlite3_reset(m_insert);
            sqlite3_clear_bindings(m_insert);
        }
        if (!run(m_commit)) {
            const std::string reason = sqlite3_errmsg(m_db);
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw StoreError(Kind::NotStored, "cannot store enquiries in " + m_path + ": " + reason);
        }
    }

    std::vector<Enquiry> all() override
    {
        Statement select;
        if (sqlite3_prepare_v2(m_db, kSelectAll, -1, &select.handle, nullptr) != SQLITE_OK)
            fail(m_path + " is not an enquiry database", Kind::NotAnEnquiryDatabase);
        std::vector<Enquiry> rows;
        int result;
        while ((result = sqlite3_step(select.handle)) == SQLITE_ROW) {
            rows.push_back({sqlite3_column_int64(select.handle, 0), columnText(select.handle, 1),
                            columnText(select.handle, 2), columnText(select.handle, 3), columnText(select.handle, 4),
                            parseEnquiryStatus(columnText(select.handle, 5)).value_or(EnquiryStatus::New)});
        }
        if (result != SQLITE_DONE)
            fail("cannot read " + m_path, Kind::NotRead);
        return rows;
    }

    bool mark(std::int64_t id, EnquiryStatus status) override
    {
        checkSameFile();
        Statement update;
        const std::string_view text = toString(status);
        if (sqlite3_prepare_v2(m_db, kMark, -1, &update.handle, nullptr) != SQLITE_OK
            || sqlite3_bind_text(update.handle, 1, text.data(), int(text.size()), SQLITE_STATIC) != SQLITE_OK
            || sqlite3_bind_int64(update.handle, 2, id) != SQLITE_OK || sqlite3_step(update.handle) != SQLITE_DONE)
            fail("cannot mark an enquiry in " + m_path, Kind::NotStored);
        return sqlite3_changes(m_db) == 1;
    }

private:
    [[noreturn]] void fail(const std::string &what, Kind kind)
    {
        // A file that is no database at all says so whatever was asked of it.
        const int code = sqlite3_errcode(m_db) & 0xFF;
        if (code == SQLITE_NOTADB)
            kind = Kind::NotAnEnquiryDatabase;
        else if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            kind = Kind::Busy;
        throw StoreError(kind, what + ": " + sqlite3_errmsg(m_db));
    }
    // One step of a prepared statement that returns no rows, reset for its next use. A failed
    // one keeps its error for fail() to read; its connection is not used again.
    bool run(sqlite3_stmt *statement)
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            return false;
        sqlite3_reset(statement);
        return true;
    }
    void exec(const char *sql, const std::string &what, Kind kind)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(what, kind);
    }

    // SQLite goes on writing to a deleted file through its open descriptor, so a file that
    // was removed or swapped would take posts that nobody ever reads.
    void checkSameFile() const
    {
        struct stat file {};
        if (::stat(m_path.c_str(), &file) != 0)
            throw StoreError(Kind::FileGone, m_path + " was deleted while the server ran");
        if (std::uint64_t(file.st_dev) != m_device || std::uint64_t(file.st_ino) != m_inode)
            throw StoreError(Kind::FileGone, m_path + " was replaced while the server ran");
    }

    void refuseOtherProgramsTables()
    {
        Statement select;
        if (sqlite3_prepare_v2(m_db, kOtherTables, -1, &select.handle, nullptr) != SQLITE_OK)
            fail("cannot use " + m_path, Kind::NotAnEnquiryDatabase);
        std::string names;
        int count = 0, result;
        while ((result = sqlite3_step(select.handle)) == SQLITE_ROW) {
            if (++count <= 3)
                names += (names.empty() ? "" : ", ") + columnText(select.handle, 0);
        }
        if (result != SQLITE_DONE)
            fail("cannot use " + m_path, Kind::NotAnEnquiryDatabase);
        if (count > 0)
            throw StoreError(Kind::OtherProgramsTables,
                             m_path + " holds tables of another program (" + names + (count > 3 ? ", ..." : "")
                                 + "); the server leaves it alone unless started with --db-shared");
    }

    // The schema's steps, as the one migration loop runs them.
    void begin() override { exec("BEGIN IMMEDIATE", "cannot use " + m_path, Kind::NotAnEnquiryDatabase); }
    void execute(const std::string &sql) override
    {
        exec(sql.c_str(), "cannot use " + m_path, Kind::NotAnEnquiryDatabase);
    }
    int readNumber(const std::string &sql) override
    {
        Statement query;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &query.handle, nullptr) != SQLITE_OK
            || sqlite3_step(query.handle) != SQLITE_ROW)
            fail("cannot use " + m_path, Kind::NotAnEnquiryDatabase);
        return sqlite3_column_int(query.handle, 0);
    }
    void commit() override { exec("COMMIT", "cannot use " + m_path, Kind::NotAnEnquiryDatabase); }
    void rollback() noexcept override { sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr); }
    std::string nowUtcSql() const override { return "strftime('%Y-%m-%dT%H:%M:%SZ', 'now')"; }

    std::string m_path;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_begin = nullptr, *m_commit = nullptr;
    std::uint64_t m_device = 0, m_inode = 0;
};

}  // namespace

std::unique_ptr<StoreConnection> openSqlite(const std::string &path, SqliteOpening &opening)
{
    return std::make_unique<SqliteConnection>(path, opening);
}

}  // namespace korvane
