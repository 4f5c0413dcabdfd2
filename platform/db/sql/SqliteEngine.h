#pragma once
// The embedded engine: the system's Oracle SQL on SQLite.
//
// One engine per connection. On open it sets WAL (file databases), a busy timeout,
// foreign keys, case-sensitive LIKE, registers the Oracle functions and every
// routine of the registry, creates its side tables (sequences, DUAL, dictionary
// views) when missing, and recreates the global temporary tables as this
// connection's TEMP tables.
//
// Sibling connections (another engine on the same file): readers never block
// (WAL). A writer waits up to busyTimeoutMs for the file's single write lock, then
// fails with ORA-00054 ("resource busy"); the statement has no effect and an open
// transaction stays open. SQLite has one write lock per file, so while one
// connection holds a transaction (StartTransaction takes the write lock at once)
// every other connection's writes and StartTransaction wait for its commit or rollback.
#include <memory>
#include <string>

#include "platform/db/Engine.h"
#include "platform/db/Routines.h"

struct sqlite3;

namespace db {

// Wraps an open handle; with takeOwnership the engine closes it when destroyed.
std::unique_ptr<Engine> OpenSqliteEngine(sqlite3* handle, bool takeOwnership, const EngineOptions& options = {});
// Opens (creating when missing) a database file, or ":memory:".
std::unique_ptr<Engine> OpenSqliteEngine(const std::string& path, const EngineOptions& options = {});

// A file's bare handle, read-write, for a host that hands it to plug-ins and opens
// engines on it; nothing is written to the file (`create` makes a missing one). A file
// that cannot be opened raises EngineError (ORA-12154) with the reason.
sqlite3* OpenSqliteHandle(const std::string& path, bool create);
// Closes such a handle once the statements of engines gone from it are finished.
void CloseSqliteHandle(sqlite3* handle);

}  // namespace db
