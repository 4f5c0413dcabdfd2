#include "platform/db/Connect.h"

#include <cstring>

#include "platform/core/Text.h"
#include "platform/db/sql/SqliteEngine.h"

namespace db {

namespace {

[[noreturn]] void NotInThisBuild(const std::string& name) {
    throw Ora(12154, "TNS:could not resolve the connect identifier specified (" + name +
                         ": PostgreSQL is not available in this build)");
}

bool Embedded(const Connection& c) { return c.engine && std::strcmp(c.engine, kEmbeddedEngine) == 0; }

}  // namespace

EngineKind EngineFor(std::string_view name) {
    for (std::string_view prefix : {"postgresql://", "postgres://", "pg:"})
        if (name.size() >= prefix.size() && core::SameText(name.substr(0, prefix.size()), prefix))
            return EngineKind::PostgreSQL;
    return EngineKind::Embedded;
}

std::unique_ptr<Engine> OpenEngine(const std::string& name, const EngineOptions& options) {
    if (EngineFor(name) != EngineKind::Embedded) NotInThisBuild(name);
    return OpenSqliteEngine(name, options);
}

OwnedConnection::~OwnedConnection() {
    if (Embedded(c_)) CloseSqliteHandle(static_cast<sqlite3*>(c_.session));
}

std::unique_ptr<OwnedConnection> OpenConnection(const std::string& name, bool create) {
    if (EngineFor(name) != EngineKind::Embedded) NotInThisBuild(name);
    return std::make_unique<OwnedConnection>(Connection{kEmbeddedEngine, OpenSqliteHandle(name, create)});
}

std::unique_ptr<Engine> AdoptConnection(const Connection& c, const EngineOptions& options) {
    if (!c.session) throw Ora(1012, "not logged on");
    if (!Embedded(c))
        throw Ora(12154, std::string("TNS:could not resolve the connect identifier specified (a connection of the ") +
                             (c.engine ? c.engine : "unnamed") + " engine, which this build does not have)");
    return OpenSqliteEngine(static_cast<sqlite3*>(c.session), false, options);
}

}  // namespace db
