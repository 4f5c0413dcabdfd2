#pragma once
// The seam between the dataset layer (platform/db) and the engine that runs the
// system's Oracle-dialect SQL (platform/db/sql). Datasets hand Oracle text and
// binds down; the engine hands rows, column names and types, or an EngineError
// carrying the Oracle-style code and text, back up.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/PackedValues.h"
#include "platform/db/Value.h"

namespace db {

class RoutineRegistry;

// A session with a database that one library opened and another adopts: the host
// opens it, the modules it loads work in it (one transaction, one current company).
// Each library carries its own copy of the engine, so what crosses between them is
// plain data: which engine serves the session, and that engine's own handle, which
// nothing but the engine reads.
struct Connection {
    const char* engine = nullptr;  // kEmbeddedEngine, kPostgresEngine; null: no connection
    void* session = nullptr;
};
inline constexpr const char* kEmbeddedEngine = "embedded";
inline constexpr const char* kPostgresEngine = "postgresql";

struct EngineOptions {
    RoutineRegistry* routines = nullptr;  // null: RoutineRegistry::Default()
    int busyTimeoutMs = 5000;
    // Statement texts whose translation is kept; the least recently used goes first.
    size_t translationCacheSize = 1000;
    // An engine that only looks: it leaves the database as it is (no journal switch, no
    // side tables, no session-private tables), so a caller that only reads can tell
    // whether a database is one of ours before anything is written to it.
    bool lookOnly = false;
    // Asked before each statement a PL/SQL block runs: true stops the block as a cancelled
    // call (ORA-01013). A loop of PL/SQL alone (FOR I IN 1 .. 2000000000 LOOP NULL; END
    // LOOP) runs no SQL, so nothing that stops statements inside the engine reaches it.
    std::function<bool()> cancelled;
};

struct ColumnInfo {
    std::string name;  // upper case for unquoted result columns, as Oracle reports them
    FieldType type = FieldType::Unknown;
    int size = 0;       // VARCHAR2(n)
    int precision = 0;  // NUMBER(p,s)
    int scale = 0;
    std::string table{};    // origin "SCHEMA.TABLE" where the column is a plain reference
    std::string column{};   // origin column name
    bool required = false;  // NOT NULL in the table
};

enum class ParamDir { In, Out, InOut };

// One bind of a statement or routine call. Names are upper case without the colon;
// positional binds (":1") are named "1". Out and in-out binds are written back.
struct Bind {
    std::string name;
    FieldType type = FieldType::Unknown;
    ParamDir dir = ParamDir::In;
    Value value;
};
using Binds = std::vector<Bind>;

// A database failure with Oracle's code and text ("ORA-00001: unique constraint
// (KORVA.PK_X) violated"): the error window translates by that text.
class EngineError : public core::Exception {
public:
    EngineError(int oraCode, std::string oraText, std::string sql = {}, int position = -1)
        : core::Exception(oraText), code_(oraCode), sql_(std::move(sql)), position_(position) {}
    int Code() const { return code_; }  // 1 for ORA-00001, 20001 for ORA-20001
    const std::string& Sql() const { return sql_; }
    int Position() const { return position_; }  // offset in the Oracle text, -1 when unknown

private:
    int code_;
    std::string sql_;
    int position_;
};

// The error Oracle would raise: Ora(1403, "no data found") reads
// "ORA-01403: no data found".
inline EngineError Ora(int code, const std::string& text, std::string sql = {}, int position = -1) {
    std::string number = std::to_string(code);
    if (number.size() < 5) number.insert(0, 5 - number.size(), '0');
    return EngineError(code, "ORA-" + number + ": " + text, std::move(sql), position);
}

// Rows of an open query, read forward only; the dataset layer buffers them.
class ResultSet {
public:
    virtual ~ResultSet() = default;
    virtual const std::vector<ColumnInfo>& Columns() const = 0;
    virtual bool Next() = 0;  // false past the last row
    // How many rows are left to take, when the engine knows (it has read them all); -1
    // when it does not. A reader keeping them makes room for that many at once.
    virtual std::int64_t RowsLeft() const { return -1; }
    virtual const Value& Get(int column) const = 0;
    // Moves the next row's values into `out` (false past the last row), for a reader
    // that keeps them: no copy of each value as Next and Get would need.
    virtual bool TakeRow(std::vector<Value>& out) {
        if (!Next()) return false;
        size_t n = Columns().size();
        out.resize(n);
        for (size_t c = 0; c < n; ++c) out[c] = Get(static_cast<int>(c));
        return true;
    }
    // The next row's values packed as PackedValues.h writes them, for a reader that keeps
    // rows packed (a dataset): an engine holding its rows in that form hands them on as
    // they are, with no Value made in between. The bytes stay valid until the next call;
    // false past the last row.
    virtual bool TakePacked(std::string_view& row) {
        if (!TakeRow(scratch_)) return false;
        packed_.clear();
        for (const Value& v : scratch_) packed::Append(packed_, v);
        row = packed_;
        return true;
    }

    // For a reader that keeps the rows (a dataset): the blocks the engine packed the rows
    // into, taken over before the first TakePacked, after which the bytes TakePacked hands
    // out stay valid for as long as `out` holds them, not only until the next call; the
    // reader keeps its rows where they are, with no copy. False, with nothing taken, when
    // the engine keeps no such blocks (the reader copies each row).
    virtual bool TakeBlocks(packed::Blocks& out) {
        (void)out;
        return false;
    }

private:
    std::vector<Value> scratch_;
    std::string packed_;
};

struct ExecResult {
    std::unique_ptr<ResultSet> rows;  // null for DML, DDL and blocks
    std::int64_t rowsAffected = 0;
};

struct TraceEntry {
    std::string oracleText;
    std::string engineText;  // what actually ran
    Binds binds;
    std::int64_t rows = 0;
    std::chrono::microseconds elapsed{0};
    std::string error;  // empty on success
};

// Per-connection state the stored-routine stand-ins read and write (current
// company, user, replication switch, NLS settings...).
class SessionState;
class Engine;

// What an engine found for one statement text (its translation, its prepared
// statement), held by a caller that runs the same text again and again - a dataset
// re-opened - so that the engine need not find the text again. It lapses when the
// engine drops the translation (DDL, new routines) or closes; the text is then found
// again and `kept` replaced.
class KeptStatement {
public:
    virtual ~KeptStatement() = default;
    const Engine* owner = nullptr;  // the engine that made it
};

// What a connection could read at one moment, as far as its engine can tell: when two
// known stamps of one connection are equal, no table's rows, no schema object, routine,
// sequence or session setting changed in between, by this connection or any other. An
// engine that cannot tell (a server's) answers unknown, and unknown equals nothing.
struct ChangeStamp {
    bool known = false;
    std::array<std::uint64_t, 6> parts{};
};
inline bool Unchanged(const ChangeStamp& before, const ChangeStamp& now) {
    return before.known && now.known && before.parts == now.parts;
}

// One connection's engine. Transactions follow Oracle: outside StartTransaction each
// statement commits on its own; a COMMIT executed inside a block commits what is
// pending and the started transaction carries on; LOCK TABLE holds the write lock to
// the next commit or rollback; DDL commits first.
class Engine {
public:
    virtual ~Engine() = default;

    // Runs one statement or anonymous block; binds are matched by name.
    virtual ExecResult Execute(std::string_view oracleSql, Binds& binds) = 0;
    // Execute for a caller that keeps what the engine found for the text in `kept`
    // (empty at first; the caller empties it when its text changes).
    virtual ExecResult ExecuteKept(std::string_view oracleSql, Binds& binds, std::shared_ptr<KeptStatement>& kept) {
        (void)kept;
        return Execute(oracleSql, binds);
    }
    // Calls a stored routine ("SCHEMA.PKG.ROUTINE") with in/out parameters.
    virtual void CallProcedure(std::string_view name, Binds& params) = 0;

    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;

    // The text a statement becomes on this engine; throws EngineError when it cannot.
    virtual std::string Translate(std::string_view oracleSql) = 0;
    // Translates the statement and compiles it against the schema without running it;
    // throws EngineError when either fails. Blocks are only translated.
    virtual void Check(std::string_view oracleSql) = 0;

    virtual void SetTracer(std::function<void(const TraceEntry&)> tracer) = 0;
    virtual SessionState& Session() = 0;
    // This engine's session, for another library's engine to adopt (the host hands it
    // to the modules it loads); valid while this engine's connection is open.
    virtual Connection HandOver() const = 0;
    // Whether the database holds no object at all (a new one); EngineError when its
    // catalogue cannot be read, which tells a database from any other file.
    virtual bool Empty() = 0;

    // The file the connection works on; empty for an in-memory database.
    virtual std::string FileName() const = 0;
    // Whether the connection may only read its file (permissions, a read-only medium).
    virtual bool ReadOnly() const = 0;
    // A new connection of its own to the same file, with this engine's options.
    virtual std::unique_ptr<Engine> OpenSibling() const = 0;
    // A copy of this database as this connection sees it, under `name` (a file of the
    // embedded engine, ":memory:" for one of its own in memory), replacing whatever the
    // name held, with an engine of this one's options on it.
    virtual std::unique_ptr<Engine> CopyDatabase(const std::string& name) const = 0;
    // Whether the database takes one writer at a time (the embedded engine's file): the
    // dataset layer then runs the statements of this process's other connections to it
    // inside the transaction one of them holds, where they need not wait for it. A
    // server's sessions each work on their own.
    virtual bool OneWriter() const { return true; }
    // The object names (no schema) of this connection's session-private tables.
    virtual std::vector<std::string> PrivateTables() const = 0;

    // Savepoints inside the transaction open on this connection, for another
    // connection's work nested in it. RollbackToSavepoint is false when the
    // savepoint is gone (the transaction ended).
    virtual void Savepoint(const std::string& name) = 0;
    virtual bool RollbackToSavepoint(const std::string& name) = 0;
    virtual void ReleaseSavepoint(const std::string& name) = 0;
    // Called after every commit on the connection, also one a block makes; null removes it.
    virtual void SetCommitHook(std::function<void()> hook) = 0;

    // The connection's stamp now; unknown by default. Taken before a read, it tells a
    // caller holding the rows read whether the same statement would read them again.
    virtual ChangeStamp Stamp() { return {}; }
};

}  // namespace db
