/*
 * Reads the highest version recorded in the database, then runs and records the steps past it, so
 * that an exception on the way undoes the steps and their records together.
 */
#include "schemamigration.h"

#include "enquirystore.h"

namespace korvane {

void migrateSchema(SchemaSession &session, std::span<const char *const> steps, const std::string &storeName)
{
    // Begun before the version is read, so that two servers starting together don't both run the
    // same step.
    session.begin();
    try {
        session.execute("CREATE TABLE IF NOT EXISTS schema_migrations ("
                        " version INTEGER PRIMARY KEY, applied_utc TEXT NOT NULL)");
        const int version = session.readNumber("SELECT coalesce(max(version), 0) FROM schema_migrations");
        const int latest = int(steps.size());
        if (version > latest)
            throw StoreError(StoreError::Kind::NewerSchema,
                             storeName + " was written by a newer server (schema version " + std::to_string(version) + ")");
        // From version 1 with two steps, only steps[1] runs and 2 is recorded.
        for (int step = version; step < latest; ++step) {
            session.execute(steps[std::size_t(step)]);
            session.execute("INSERT INTO schema_migrations VALUES (" + std::to_string(step + 1) + ", "
                            + session.nowUtcSql() + ")");
        }
        session.commit();
    } catch (...) {
        session.rollback();
        throw;
    }
}

}  // namespace korvane
