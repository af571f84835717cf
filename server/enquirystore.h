#pragma once
// Where the development server keeps the enquiries it receives: one SQLite file, one row per
// enquiry, in the order they arrived.

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace korvane {

struct Enquiry {
    std::int64_t id = 0;        // row id, rising in the order of arrival
    std::string receivedUtc;    // "2024-05-01T12:34:56Z"
    std::string email;          // the form field email, decoded
    std::string message;        // the form field message, decoded
    std::string clientAddress;  // the peer's IP address
};

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EnquiryStore {
public:
    enum class Open {
        CreateIfMissing,  // the server: a new file gets the table
        ExistingOnly,     // listing: a missing file is an error, not a new empty database
    };

    // Throws StoreError when the file cannot be opened or is not an enquiry database.
    explicit EnquiryStore(const std::string &path, Open open = Open::CreateIfMissing);
    ~EnquiryStore();
    EnquiryStore(const EnquiryStore &) = delete;
    EnquiryStore &operator=(const EnquiryStore &) = delete;

    // Safe from any thread. Returns the new row id; throws StoreError when the row was not
    // written (then nothing of it is stored).
    std::int64_t add(const Enquiry &enquiry);
    std::vector<Enquiry> all() const;

private:
    std::string m_path;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    // One connection serves every request thread; SQLite connections are not to be shared
    // between threads without a lock of our own.
    mutable std::mutex m_mutex;
};

}  // namespace korvane
