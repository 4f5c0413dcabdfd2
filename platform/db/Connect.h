#pragma once
// Opening a database by its name, whatever engine serves it: the one place above the
// engine that picks one. A path (or ":memory:") is a file of the embedded engine;
// "postgresql://…", "postgres://…" or "pg:…" (a keyword string) names a PostgreSQL
// database (platform/db/pg; a build without libpq says it cannot open one).
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/Engine.h"

namespace db {

enum class EngineKind { Embedded, PostgreSQL };
EngineKind EngineFor(std::string_view databaseName);

// An engine with a connection of its own to the named database (a missing file is
// created; a server's database must exist); EngineError (ORA-12154) with the reason
// when it cannot be opened.
std::unique_ptr<Engine> OpenEngine(const std::string& databaseName, const EngineOptions& options = {});

// A session a host opens and owns, to open engines on and to hand to the modules it
// loads. Opening it writes nothing to the database (`create` makes a missing file);
// it closes when it goes, once the engines on it are gone.
class OwnedConnection {
public:
    explicit OwnedConnection(Connection c) : c_(c) {}
    ~OwnedConnection();
    OwnedConnection(const OwnedConnection&) = delete;
    OwnedConnection& operator=(const OwnedConnection&) = delete;
    const Connection& Get() const { return c_; }

private:
    Connection c_;
};
std::unique_ptr<OwnedConnection> OpenConnection(const std::string& databaseName, bool create);

// An engine of this library on a connection opened elsewhere (the host's): it works in
// that session (its transaction, its current company) and never closes it.
std::unique_ptr<Engine> AdoptConnection(const Connection& connection, const EngineOptions& options = {});

}  // namespace db
