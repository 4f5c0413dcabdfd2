#pragma once
// Databases in this process's memory that can be put back to an image of their bytes
// under the same handle (the test fixture's, one fresh database a test).
//
// SQLite reads a database's schema once per connection, and again after any backup or
// deserialize into it (a backup changes the schema's version on purpose). Putting the
// bytes back under the connection instead is what another process writing the file
// does: the connection sees the change counter moved and drops its pages, and keeps the
// schema it read while the schema's version is the one it read it at. For a schema of
// hundreds of tables that reading is most of what a fresh copy costs.
//
// A handle on such a database has no second connection (each open makes a database of
// its own, as ":memory:" does), and its journal is kept in memory.
#include <string>

struct sqlite3;

namespace db {

// A handle on a new, empty database of this kind. Raises EngineError (ORA-12154) when
// SQLite cannot open it.
sqlite3* OpenImageHandle();

// Whether the handle's main database is of this kind (the engine treats it as in memory).
bool OnImage(sqlite3* handle);

// The main database's bytes as committed; empty when the handle is not of this kind.
std::string TakeImage(sqlite3* handle);

// Puts the main database back to `image` and empties the temporary one (its tables,
// views and triggers dropped), when nothing is open on the handle: no statement, no
// transaction, no engine. False, with the main database as it was, otherwise.
bool PutBackImage(sqlite3* handle, const std::string& image);

}  // namespace db
