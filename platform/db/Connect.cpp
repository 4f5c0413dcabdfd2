/*
 * Chooses the database engine from the form of a name, or from the tag of a connection that is
 * already open, and passes the call on to it. EngineFor decides for names and Is decides for
 * connections. A build without PostgreSQL raises ORA-12154 for either kind when it would need that
 * engine.
 */
#include "platform/db/Connect.h"

#include <cstring>

#include "platform/core/Text.h"
#include "platform/db/sql/SqliteEngine.h"
#ifdef KORVA_WITH_PG
#include "platform/db/pg/PgEngine.h"
#endif

namespace db {

namespace {

#ifndef KORVA_WITH_PG
[[noreturn]] void NotInThisBuild(const std::string& name) {
    throw Ora(12154, "TNS:could not resolve the connect identifier specified (" + name +
                         ": PostgreSQL is not available in this build)");
}
#endif

// The tag tells which type the session pointer may be cast to. It is compared by its characters,
// so a copy of the constant at another address still matches, and a null tag matches no engine.
bool Is(const Connection& c, const char* engine) { return c.engine && std::strcmp(c.engine, engine) == 0; }

}  // namespace

EngineKind EngineFor(std::string_view name) {
    // The length is tested first so that the slice has the full size of the prefix. Case is
    // ignored, so "PG:dbname=x" goes to PostgreSQL, while a name without one of the three prefixes
    // is taken as a file.
    for (std::string_view prefix : {"postgresql://", "postgres://", "pg:"})
        if (name.size() >= prefix.size() && core::SameText(name.substr(0, prefix.size()), prefix))
            return EngineKind::PostgreSQL;
    return EngineKind::Embedded;
}

std::unique_ptr<Engine> OpenEngine(const std::string& name, const EngineOptions& options) {
    if (EngineFor(name) != EngineKind::Embedded) {
#ifdef KORVA_WITH_PG
        return pg::OpenPgEngine(name, options);
#else
        NotInThisBuild(name);
#endif
    }
    return OpenSqliteEngine(name, options);
}

// The tag picks the matching close function, because each engine releases its own type of session.
OwnedConnection::~OwnedConnection() {
    if (Is(c_, kEmbeddedEngine)) CloseSqliteHandle(static_cast<sqlite3*>(c_.session));
#ifdef KORVA_WITH_PG
    if (Is(c_, kPostgresEngine)) pg::ClosePgSession(static_cast<pg::PgSession*>(c_.session));
#endif
}

std::unique_ptr<OwnedConnection> OpenConnection(const std::string& name, bool create) {
    if (EngineFor(name) != EngineKind::Embedded) {
#ifdef KORVA_WITH_PG
        // A server's database exists or not; nothing here makes one.
        return std::make_unique<OwnedConnection>(Connection{kPostgresEngine, pg::OpenPgSession(name)});
#else
        NotInThisBuild(name);
#endif
    }
    return std::make_unique<OwnedConnection>(Connection{kEmbeddedEngine, OpenSqliteHandle(name, create)});
}

std::unique_ptr<Engine> AdoptConnection(const Connection& c, const EngineOptions& options) {
    // Checked before the tag, so a connection without a session reports that it is not logged on,
    // whatever its engine.
    if (!c.session) throw Ora(1012, "not logged on");
    if (Is(c, kEmbeddedEngine)) return OpenSqliteEngine(static_cast<sqlite3*>(c.session), false, options);
#ifdef KORVA_WITH_PG
    if (Is(c, kPostgresEngine)) return pg::AdoptPgSession(static_cast<pg::PgSession*>(c.session), options);
#endif
    throw Ora(12154, std::string("TNS:could not resolve the connect identifier specified (a connection of the ") +
                         (c.engine ? c.engine : "unnamed") + " engine, which this build does not have)");
}

}  // namespace db
