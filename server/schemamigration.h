#pragma once
// The versioned schema both stores share: a table schema_migrations that records each step
// applied, and one loop that brings a database from the version it records to the latest,
// all in one transaction. Each store says only how it runs a statement and reads a number.

#include <span>
#include <string>

namespace korvane {

class SchemaSession {
public:
    virtual ~SchemaSession() = default;
    // Each throws StoreError with the store's reason.
    virtual void begin() = 0;  // a transaction that keeps other servers' migrations out
    virtual void execute(const std::string &sql) = 0;
    virtual int readNumber(const std::string &sql) = 0;  // the first column of the first row
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
    // The SQL expression for now in UTC, as "2024-05-01T12:34:56Z".
    virtual std::string nowUtcSql() const = 0;
};

// steps[i] moves a database of version i to version i + 1. Throws StoreError, with nothing
// changed, when a step fails or the database was written by a newer server (a version past
// the last step).
void migrateSchema(SchemaSession &session, std::span<const char *const> steps, const std::string &storeName);

}  // namespace korvane
