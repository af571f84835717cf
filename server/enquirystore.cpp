#include "enquirystore.h"

#include <sqlite3.h>

namespace korvane {

namespace {

constexpr const char *kSchema =
    "CREATE TABLE IF NOT EXISTS enquiries ("
    " id INTEGER PRIMARY KEY,"
    " received_utc TEXT NOT NULL,"
    " email TEXT NOT NULL,"
    " message TEXT NOT NULL,"
    " client_address TEXT NOT NULL)";
constexpr const char *kInsert =
    "INSERT INTO enquiries (received_utc, email, message, client_address) VALUES (?, ?, ?, ?)";
constexpr const char *kSelectAll =
    "SELECT id, received_utc, email, message, client_address FROM enquiries ORDER BY id";

// A listing run beside a running server waits for its write to finish rather than failing.
constexpr int kBusyTimeoutMs = 5000;

std::string columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = static_cast<const char *>(sqlite3_column_blob(statement, column));
    // The length, not a terminating NUL: a message may carry a NUL byte of its own.
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

struct Statement {
    sqlite3_stmt *handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

}  // namespace

EnquiryStore::EnquiryStore(const std::string &path, Open open)
    : m_path(path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX
                      | (open == Open::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError("cannot open " + path + ": " + reason);
    }
    // Thrown from the constructor, so the destructor will not close the connection.
    const auto refuse = [this](const std::string &what) {
        const std::string reason = sqlite3_errmsg(m_db);
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
        throw StoreError(what + ": " + reason);
    };
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
    if (open == Open::CreateIfMissing) {
        // WAL lets a listing read while the server writes; each enquiry is its own
        // transaction, synced before the reply goes out.
        if (sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK
            || sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
            refuse("cannot use " + path);
        if (sqlite3_prepare_v2(m_db, kInsert, -1, &m_insert, nullptr) != SQLITE_OK)
            refuse(path + " is not an enquiry database");
    }
}

EnquiryStore::~EnquiryStore()
{
    sqlite3_finalize(m_insert);
    sqlite3_close(m_db);
}

std::int64_t EnquiryStore::add(const Enquiry &enquiry)
{
    const std::lock_guard lock(m_mutex);
    if (m_insert == nullptr)
        throw StoreError(m_path + " was opened for reading only");
    const auto bind = [this](int index, const std::string &text) {
        return sqlite3_bind_text(m_insert, index, text.data(), int(text.size()), SQLITE_STATIC) == SQLITE_OK;
    };
    const bool bound = bind(1, enquiry.receivedUtc) && bind(2, enquiry.email) && bind(3, enquiry.message)
                       && bind(4, enquiry.clientAddress);
    const int result = bound ? sqlite3_step(m_insert) : SQLITE_ERROR;
    const std::string reason = sqlite3_errmsg(m_db);
    sqlite3_reset(m_insert);
    sqlite3_clear_bindings(m_insert);
    if (result != SQLITE_DONE)
        throw StoreError("cannot store an enquiry in " + m_path + ": " + reason);
    return sqlite3_last_insert_rowid(m_db);
}

std::vector<Enquiry> EnquiryStore::all() const
{
    const std::lock_guard lock(m_mutex);
    Statement select;
    if (sqlite3_prepare_v2(m_db, kSelectAll, -1, &select.handle, nullptr) != SQLITE_OK)
        throw StoreError(m_path + " is not an enquiry database: " + sqlite3_errmsg(m_db));
    std::vector<Enquiry> rows;
    int result;
    while ((result = sqlite3_step(select.handle)) == SQLITE_ROW) {
        rows.push_back({sqlite3_column_int64(select.handle, 0), columnText(select.handle, 1),
                        columnText(select.handle, 2), columnText(select.handle, 3), columnText(select.handle, 4)});
    }
    if (result != SQLITE_DONE)
        throw StoreError("cannot read " + m_path + ": " + sqlite3_errmsg(m_db));
    return rows;
}

}  // namespace korvane
