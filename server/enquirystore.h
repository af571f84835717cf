#pragma once
// Where the enquiry server keeps the enquiries it receives: an SQLite file on this machine (the
// default) or a PostgreSQL database that several servers share. One row per enquiry, in the
// order they arrived; both backends have the same columns and the same versioned schema.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

enum class EnquiryStatus { New, Answered, Spam };
std::string_view toString(EnquiryStatus status);
[[nodiscard]] std::optional<EnquiryStatus> parseEnquiryStatus(std::string_view text);

struct Enquiry {
    std::int64_t id = 0;        // row id, rising in the order of arrival (with gaps on PostgreSQL)
    std::string receivedUtc;    // "2024-05-01T12:34:56Z"
    std::string email;          // the form field email, decoded
    std::string message;        // the form field message, decoded
    std::string clientAddress;  // the peer's IP address, or the client's behind a trusted proxy
    EnquiryStatus status = EnquiryStatus::New;
};

// What went wrong, as a kind that callers can branch on and a sentence for the person: the
// file or the database and the reason, never a password.
class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Unreachable,           // cannot open the file or connect to the database
        Busy,                  // the SQLite file is locked by another writer
        NotAnEnquiryDatabase,  // no SQLite file, or tables of the same names but other columns
        OtherProgramsTables,   // an SQLite file of another program, refused unless allowed
        NewerSchema,           // written by a newer server
        FileGone,              // the SQLite file was deleted or replaced while the server ran
        NotStored,             // a write was not committed
        NotRead,               // a read failed
    };
    StoreError(Kind kind, const std::string &sentence) : std::runtime_error(sentence), m_kind(kind) {}
    [[nodiscard]] Kind kind() const { return m_kind; }
    // Worth another try on a new connection: a database that restarted, a file that was busy.
    [[nodiscard]] bool mayPass() const
    {
        return m_kind == Kind::Unreachable || m_kind == Kind::Busy || m_kind == Kind::NotStored
               || m_kind == Kind::NotRead;
    }

private:
    Kind m_kind;
};

// The --db text: a path is an SQLite file; a postgresql:// (or postgres://) URI or a libpq
// keyword string ("host=... dbname=...") is PostgreSQL.
struct StoreLocation {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    std::string text;  // as given: may hold a password, so it is never shown

    [[nodiscard]] static StoreLocation parse(std::string text);
    // For messages and logs: the file, or the database and hosts without user or password.
    [[nodiscard]] std::string describe() const;
};

// One connection to the store, used by one thread at a time.
class StoreConnection {
public:
    virtual ~StoreConnection() = default;

    // One transaction for the whole batch, durable before it returns. ids[i] is the new row's
    // id, or 0 where an equal enquiry (same e-mail, message and day) was already stored. Throws
    // StoreError when the batch was not committed; then none of it is stored, and the
    // connection is not used again. A database that has not answered by answerBy is given up
    // on with a StoreError (the batch may still commit there, as an equal enquiry sent again
    // is stored once); SQLite's wait is bounded by its busy timeout instead.
    // Watch: the caller has nothing else to do, so a database's answer is waited for awake
    // for a moment before the thread sleeps (see kAnswerWatch in the backend).
    using Deadline = std::chrono::steady_clock::time_point;
    enum class Wait { Sleep, Watch };
    virtual void addBatch(const std::vector<const Enquiry *> &batch, std::vector<std::int64_t> &ids,
                          Deadline answerBy = Deadline::max(), Wait wait = Wait::Sleep) = 0;
    [[nodiscard]] virtual std::vector<Enquiry> all() = 0;
    // False when there is no enquiry with that id.
    [[nodiscard]] virtual bool mark(std::int64_t id, EnquiryStatus status) = 0;
};

class EnquiryStore {
public:
    enum class Open {
        CreateIfMissing,  // the server: a new database gets the schema, an old one is migrated
        ExistingOnly,     // listing: a missing file is an error, not a new empty database
    };
    // An SQLite file that holds tables of another program is refused, so that the server
    // neither adds its own to it nor switches its journal, unless it is meant to share it.
    enum class OtherTables { Refuse, Allow };

    // Throws StoreError when the store cannot be reached or is not an enquiry database.
    explicit EnquiryStore(const std::string &location, Open open = Open::CreateIfMissing,
                          OtherTables otherTables = OtherTables::Refuse);
    ~EnquiryStore();
    EnquiryStore(const EnquiryStore &) = delete;
    EnquiryStore &operator=(const EnquiryStore &) = delete;

    [[nodiscard]] const StoreLocation &location() const { return m_location; }

    // A connection of its own for a worker thread. Throws StoreError when it cannot be made,
    // or, for SQLite, when the file is no longer the one this store opened.
    [[nodiscard]] std::unique_ptr<StoreConnection> connect() const;

    // Through one shared connection, safe from any thread. Returns the new row id, or 0 when an
    // equal enquiry was stored before; throws StoreError when the row was not written.
    std::int64_t add(const Enquiry &enquiry);
    [[nodiscard]] std::vector<Enquiry> all() const;
    [[nodiscard]] bool mark(std::int64_t id, EnquiryStatus status);

private:
    StoreLocation m_location;
    OtherTables m_otherTables;
    std::uint64_t m_device = 0, m_inode = 0;  // the SQLite file as first opened
    template <typename Work>
    auto withShared(Work work) const;

    mutable std::mutex m_mutex;
    mutable std::unique_ptr<StoreConnection> m_shared;
};

// Within one backend's source file.
struct SqliteOpening {
    bool create = false;             // a missing file becomes a new database
    bool allowOtherTables = false;   // see EnquiryStore::OtherTables
    std::uint64_t device = 0, inode = 0;  // 0: the first opening, which records the file's
};
std::unique_ptr<StoreConnection> openSqlite(const std::string &path, SqliteOpening &opening);
std::unique_ptr<StoreConnection> openPostgres(const StoreLocation &location, bool create);

}  // namespace korvane
