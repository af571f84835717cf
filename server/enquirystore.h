#pragma once
// Where the enquiry server keeps the enquiries it receives: an SQLite file on this machine (the
// default) or a PostgreSQL database that several servers share. One row per enquiry, in the
// order they arrived; both backends have the same columns and the same versioned schema.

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
std::optional<EnquiryStatus> parseEnquiryStatus(std::string_view text);

struct Enquiry {
    std::int64_t id = 0;        // row id, rising in the order of arrival (with gaps on PostgreSQL)
    std::string receivedUtc;    // "2024-05-01T12:34:56Z"
    std::string email;          // the form field email, decoded
    std::string message;        // the form field message, decoded
    std::string clientAddress;  // the peer's IP address, or the client's behind a trusted proxy
    EnquiryStatus status = EnquiryStatus::New;
};

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The --db text: a path is an SQLite file; a postgresql:// (or postgres://) URI or a libpq
// keyword string ("host=... dbname=...") is PostgreSQL.
struct StoreLocation {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    std::string text;  // as given: may hold a password, so it is never shown

    static StoreLocation parse(std::string text);
    // For messages and logs: the file, or the database and hosts without user or password.
    std::string describe() const;
};

// One connection to the store, used by one thread at a time.
class StoreConnection {
public:
    virtual ~StoreConnection() = default;

    // One transaction for the whole batch, durable before it returns. ids[i] is the new row's
    // id, or 0 where an equal enquiry (same e-mail, message and day) was already stored. Throws
    // StoreError when the batch was not committed; then none of it is stored.
    virtual void addBatch(const std::vector<const Enquiry *> &batch, std::vector<std::int64_t> &ids) = 0;
    virtual std::vector<Enquiry> all() = 0;
    // False when there is no enquiry with that id.
    virtual bool mark(std::int64_t id, EnquiryStatus status) = 0;
};

class EnquiryStore {
public:
    enum class Open {
        CreateIfMissing,  // the server: a new database gets the schema, an old one is migrated
        ExistingOnly,     // listing: a missing file is an error, not a new empty database
    };

    // Throws StoreError when the store cannot be reached or is not an enquiry database.
    explicit EnquiryStore(const std::string &location, Open open = Open::CreateIfMissing);
    ~EnquiryStore();
    EnquiryStore(const EnquiryStore &) = delete;
    EnquiryStore &operator=(const EnquiryStore &) = delete;

    const StoreLocation &location() const { return m_location; }

    // A connection of its own for a worker thread. Throws StoreError when it cannot be made,
    // or, for SQLite, when the file is no longer the one this store opened.
    std::unique_ptr<StoreConnection> connect() const;

    // Through one shared connection, safe from any thread. Returns the new row id, or 0 when an
    // equal enquiry was stored before; throws StoreError when the row was not written.
    std::int64_t add(const Enquiry &enquiry);
    std::vector<Enquiry> all() const;
    bool mark(std::int64_t id, EnquiryStatus status);

private:
    StoreLocation m_location;
    std::uint64_t m_device = 0, m_inode = 0;  // the SQLite file as first opened
    template <typename Work>
    auto withShared(Work work) const;

    mutable std::mutex m_mutex;
    mutable std::unique_ptr<StoreConnection> m_shared;
};

// Within one backend's source file.
std::unique_ptr<StoreConnection> openSqlite(const std::string &path, bool create, std::uint64_t *device,
                                            std::uint64_t *inode);
std::unique_ptr<StoreConnection> openPostgres(const StoreLocation &location, bool create);

}  // namespace korvane
