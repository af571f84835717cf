/*
 * Turns the text that names a store into an SQLite or PostgreSQL location, opens the matching
 * backend, and runs single operations on one shared connection. The constructor opens that
 * connection at once, so an unusable location fails there. add, all and mark go through
 * withShared, which holds a mutex for the whole operation and replaces a failed connection.
 * connect instead hands out separate connections that bypass this mutex.
 */
#include "enquirystore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include <libpq-fe.h>

namespace korvane {

std::string_view toString(EnquiryStatus status)
{
    switch (status) {
    case EnquiryStatus::New: return "new";
    case EnquiryStatus::Answered: return "answered";
    case EnquiryStatus::Spam: return "spam";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "new";
}

std::optional<EnquiryStatus> parseEnquiryStatus(std::string_view text)
{
    // Matching is exact and case-sensitive: "Spam" gives nullopt. A new status must be added to
    // this list as well as to toString, or its text is not parsed.
    for (const auto status : {EnquiryStatus::New, EnquiryStatus::Answered, EnquiryStatus::Spam}) {
        if (text == toString(status))
            return status;
    }
    return std::nullopt;
}

namespace {

// "host=db1 dbname=x", " user = ann ": a keyword, blanks, then "=".
bool looksLikeKeywordString(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace((unsigned char)text[i]))
        ++i;
    const std::size_t start = i;
    while (i < text.size() && (std::isalnum((unsigned char)text[i]) || text[i] == '_'))
        ++i;
    if (i == start)
        return false;
    while (i < text.size() && std::isspace((unsigned char)text[i]))
        ++i;
    // "dbname=x" stops at the "=" and counts as a keyword string, and so does a bare file name
    // such as "a=b.db". "./a=b.db" has no keyword before its first character and stays a path.
    return i < text.size() && text[i] == '=';
}

}  // namespace

StoreLocation StoreLocation::parse(std::string text)
{
    const bool uri = text.starts_with("postgresql://") || text.starts_with("postgres://");
    const Kind kind = uri || looksLikeKeywordString(text) ? Kind::Postgres : Kind::Sqlite;
    return {kind, std::move(text)};
}

std::string StoreLocation::describe() const
{
    if (kind == Kind::Sqlite)
        return text;
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(text.c_str(), &error);
    if (!options) {
        // The parser's message may quote parts of the string, so it is freed unread and a fixed
        // sentence is returned.
        PQfreemem(error);
        return "a PostgreSQL database (its connection string cannot be read)";
    }
    std::string dbname, host, port;
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        // Options that the string leaves unset have a null value, which must not be assigned to a
        // std::string.
        if (!o->val)
            continue;
        const std::string_view keyword = o->keyword;
        if (keyword == "dbname")
            dbname = o->val;
        else if (keyword == "host" || (keyword == "hostaddr" && host.empty()))
            host = o->val;
        else if (keyword == "port")
            port = o->val;
    }
    PQconninfoFree(options);
    std::string out = "PostgreSQL database " + (dbname.empty() ? std::string("(default)") : dbname);
    if (!host.empty())
        out += " on " + host;
    if (!port.empty())
        out += " port " + port;
    return out;
}

EnquiryStore::EnquiryStore(const std::string &location, Open open, OtherTables otherTables)
    : m_location(StoreLocation::parse(location)), m_otherTables(otherTables)
{
    if (m_location.kind == StoreLocation::Kind::Sqlite) {
        SqliteOpening opening{open == Open::CreateIfMissing, otherTables == OtherTables::Allow};
        m_shared = openSqlite(m_location.text, opening);
        // openSqlite records the file's identity in opening; connect passes it back so that a
        // replaced file is noticed.
        m_device = opening.device;
        m_inode = opening.inode;
    } else
        m_shared = openPostgres(m_location, true);
}

EnquiryStore::~EnquiryStore() = default;

std::unique_ptr<StoreConnection> EnquiryStore::connect() const
{
    if (m_location.kind == StoreLocation::Kind::Postgres)
        return openPostgres(m_location, false);
    // Never created anew: a file deleted under a running server must stay an error rather
    // than turn into a new empty database that nobody reads.
    SqliteOpening opening{false, m_otherTables == OtherTables::Allow, m_device, m_inode};
    return openSqlite(m_location.text, opening);
}

// The work may run twice, so it must be harmless to repeat.
template <typename Work>
auto EnquiryStore::withShared(Work work) const
{
    const std::lock_guard lock(m_mutex);
    try {
        if (!m_shared)
            m_shared = connect();
        return work(*m_shared);
    } catch (const StoreError &error) {
        // Once more on a new connection: a database server restarted since the last call has
        // ended the old one. Adding twice is safe, as an equal enquiry is stored once.
        m_shared.reset();
        if (!error.mayPass())
            throw;
        m_shared = connect();
        return work(*m_shared);
    }
}

std::int64_t EnquiryStore::add(const Enquiry &enquiry)
{
    return withShared([&](StoreConnection &c) {
        std::vector<std::int64_t> ids;
        c.addBatch({&enquiry}, ids);
        return ids.at(0);
    });
}

std::vector<Enquiry> EnquiryStore::all() const
{
    return withShared([](StoreConnection &c) { return c.all(); });
}

bool EnquiryStore::mark(std::int64_t id, EnquiryStatus status)
{
    return withShared([&](StoreConnection &c) { return c.mark(id, status); });
}

}  // namespace korvane
