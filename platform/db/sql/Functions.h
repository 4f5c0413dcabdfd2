#pragma once
// The Oracle functions as SQLite functions on one connection, and the engine
// hooks they need (session, sequences, routines).
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Routines.h"

namespace db::sql {

struct FunctionHost;

// What every engine on one sqlite3 handle shares. The host program and each module
// it loads build their own engine on the host's handle, each from its own copy of
// this code, and Oracle gives them one session between them. The state is found
// through the handle ("ORA$CONNECTION" hands its address to the next engine that
// opens) and freed by whichever engine leaves last.
struct ConnectionState {
    static constexpr std::uint64_t kMagic = 0x4B4F5256412D434Eull;
    std::uint64_t magic = kMagic;
    std::size_t size = sizeof(ConnectionState);  // a copy of other code must agree on the layout
    int engines = 0;
    SessionData session;
    // Which connection this is, and a count of what changes what it reads without SQLite
    // counting it (sequence numbers, DDL, routines, rollbacks): both go into its stamp.
    std::uint64_t serial = 0;
    std::uint64_t changes = 0;
    // The engine whose statement is running: the SQL functions on the handle are the
    // last-opened engine's code, but they count rows, hand out sequence numbers and
    // call back into the engine that runs the statement.
    FunctionHost* running = nullptr;
    struct Member {
        void* engine;
        void (*reregister)(void* engine);  // puts that engine's functions on the handle again
    };
    std::vector<Member> members;  // in the order they opened
    // The engine preparing a statement, asked about each function the statement calls.
    // The handle's authorizer stays on while engines are on it and asks only this:
    // putting an authorizer on a handle expires every statement prepared on it.
    void* preparing = nullptr;
    int (*allowFunction)(void* engine, const char* name) = nullptr;
};

struct FunctionHost {
    Engine* engine = nullptr;
    SessionState* session = nullptr;
    std::int64_t rownum = 0;                            // ORA_ROWNUM's counter, reset per statement
    std::map<std::int64_t, std::int64_t> rownumLimits;  // ORA_ROWNUM_LE's counters by id, reset per statement
    std::function<std::int64_t(const std::string&, bool next)> sequence;
    ConnectionState* connection = nullptr;
    bool plsql = false;  // the running statement comes from a block: texts may be PL/SQL-long
    // ... and is one of its PL/SQL expressions: a text that is no number is ORA-06502 there
    bool procedural = false;

    // The host of the statement running on the connection, else this one.
    FunctionHost& Active() { return connection && connection->running ? *connection->running : *this; }
};

// What one engine put on a handle, so that it can take all of it off again.
struct Registrations {
    std::vector<std::pair<std::string, int>> functions;  // name, argument count
    std::vector<std::string> modules;                    // table functions
};

// Takes the registrations off the handle. SQLite cannot bring back a built-in a
// registration had overridden (SUBSTR, TRIM...): until another engine registers
// its own, those names are unknown on the handle.
void Unregister(sqlite3* db, const Registrations& done);

void RegisterOracleFunctions(sqlite3* db, FunctionHost* host, Registrations* done = nullptr);
// Makes one routine callable from SQL (functions, and table functions as
// table-valued functions). Procedures are not: they run from blocks only.
void RegisterRoutine(sqlite3* db, FunctionHost* host, std::shared_ptr<const Routine> routine,
                     Registrations* done = nullptr);

// Converts a SQLite value to ours and back (blobs, text, numbers, null).
Value FromSqlite(sqlite3_value* v);
void ToSqlite(sqlite3_context* ctx, const Value& v);

}  // namespace db::sql
