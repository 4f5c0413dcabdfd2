#pragma once
// The PostgreSQL engine: the system's Oracle SQL on a PostgreSQL 15 server through libpq,
// for installations whose workstations share one database.
//
// A database is named "postgresql://user@host/db?host=/socket/dir" or
// "pg:host=/socket/dir dbname=korva" (libpq's keyword string). A password is never part
// of the name (a name that carries one is refused): libpq reads it from PGPASSFILE, or
// the settings file's [PostgreSQL] Password gives it, and no trace shows it.
//
// Each connection starts its session the same way: ISO dates, the lock time-out
// (EngineOptions::busyTimeoutMs; a row or table lock held longer elsewhere is ORA-00054),
// a search path over the translator's support schema, the KORVA schemas and orafce's
// `oracle` schema, and this session's own copy of every session-private table. The
// session's user, company, NLS settings and a pinned test clock travel to the server as
// settings (`korva.*`), sent again whenever they changed or a rollback may have undone
// them. Statements are the translator's (sql::TranslateForPostgres); of anonymous blocks
// only those that call routine stand-ins run (the rest are ORA-06550 until blocks have a
// PostgreSQL form).
#include <memory>
#include <string>

#include "platform/db/Engine.h"

namespace db::pg {

// A session on the server that engines (the host's and each loaded module's) share:
// the connection, the transaction, the session's values.
struct PgSession;

// Opens a session (options: the lock time-out; lookOnly writes nothing); EngineError
// ORA-12154 (unreachable, unknown database, a password in the name) or ORA-01017
// (credentials refused) with the reason when it cannot.
PgSession* OpenPgSession(const std::string& name, const EngineOptions& options = {});
// Closes a session, at once or when the last engine on it goes.
void ClosePgSession(PgSession* session);

// An engine with a session of its own.
std::unique_ptr<Engine> OpenPgEngine(const std::string& name, const EngineOptions& options = {});
// An engine in a session opened elsewhere; it never closes it.
std::unique_ptr<Engine> AdoptPgSession(PgSession* session, const EngineOptions& options = {});

}  // namespace db::pg
