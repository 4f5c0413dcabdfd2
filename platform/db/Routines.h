#pragma once
// Stored-routine stand-ins and the per-connection session state they read.
//
// The reference database's packages are C++ functions registered here, one call
// per routine, under their Oracle names ("KORVA.PKG_KORVA.GET_EMPRESA"). The engine
// makes every registered function callable from SQL (with or without parentheses
// when it takes no arguments), every procedure callable from blocks and from
// Engine::CallProcedure, and every table function usable as TABLE(pkg.f(...)).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Engine.h"

namespace db {

// What TO_CHAR, TO_DATE and TO_NUMBER use when a mask leaves them to the session
// (KORVA.SET_NLS_PARAMETERS sets these Brazilian values, and so do we by default).
struct NlsSettings {
    std::string dateFormat = "DD/MM/YYYY";
    char decimalSeparator = ',';
    char groupSeparator = '.';
    std::string dateLanguage = "PORTUGUESE";
    std::string timeZone = "-03:00";
};

// The values of one Oracle session. Every engine on one connection (the host's and
// each loaded module's, each with its own copy of this code) reads and writes the
// same SessionData, kept with the connection, so that what one sets the others see.
struct SessionData {
    std::string user = "KORVA";
    std::int64_t uid = 100;
    Value company;
    bool replication = false;
    NlsSettings nls;
    std::map<std::string, Value, std::less<>> vars;
};

class SessionState {
public:
    SessionState();
    ~SessionState();
    // A copy holds the values on its own; assigning copies the values into the
    // connection's session (a second connection takes the first one's user, company...).
    SessionState(const SessionState& other);
    SessionState& operator=(const SessionState& other);

    const std::string& User() const { return data_->user; }
    void SetUser(std::string v) { data_->user = std::move(v); }
    std::int64_t Uid() const { return data_->uid; }
    void SetUid(std::int64_t v) { data_->uid = v; }
    // The current company (PKG_KORVA.SET_EMPRESA / GET_EMPRESA); null until set.
    const Value& Company() const { return data_->company; }
    void SetCompany(Value v) { data_->company = std::move(v); }
    bool Replication() const { return data_->replication; }
    void SetReplication(bool v) { data_->replication = v; }
    const NlsSettings& Nls() const { return data_->nls; }
    NlsSettings& Nls() { return data_->nls; }
    void SetNls(NlsSettings v) { data_->nls = std::move(v); }

    // Any other package state, by name ("PKG_KORVA.NO_INSERT", ...). A missing name reads null.
    const Value& Var(std::string_view name) const;
    void SetVar(std::string_view name, Value v);

    // SYSDATE: the session's own clock when set, else core::Now() (which tests pin).
    double SysDate() const;
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Where the values live: the connection's shared data (the engine points it there
    // on open), or this object's own when null.
    void ShareData(SessionData* shared) { data_ = shared ? shared : own_.get(); }

private:
    std::unique_ptr<SessionData> own_;
    SessionData* data_;
    std::function<double()> clock_;
};

enum class RoutineKind { Function, Procedure, TableFunction };

struct RoutineParam {
    std::string name;
    FieldType type = FieldType::Unknown;
    ParamDir dir = ParamDir::In;
    std::optional<Value> defaultValue{};  // set: the argument may be left out
};

// What a routine body gets: the connection it runs on, its session, and its
// arguments by position (out and in-out ones are written back to the caller).
struct RoutineCall {
    Engine& engine;
    SessionState& session;
    std::vector<Value>& args;
    Value result;                          // functions
    std::vector<std::vector<Value>> rows;  // table functions, one vector per row
    // Where a body written as one query may keep what `engine` found for its text
    // (Engine::ExecuteKept), kept with the routine's registration on the connection; null
    // when the caller keeps nothing.
    std::shared_ptr<KeptStatement>* kept;

    const Value& Arg(size_t i) const;
    // Raises the Oracle error the way RAISE_APPLICATION_ERROR does (code -20000..-20999 or 20xxx).
    [[noreturn]] void Raise(int code, const std::string& text) const;
};

struct Routine {
    std::string name;  // "SCHEMA.PACKAGE.ROUTINE" or "SCHEMA.FUNCTION", any case
    RoutineKind kind = RoutineKind::Function;
    std::vector<RoutineParam> params;
    FieldType result = FieldType::Unknown;  // functions
    std::vector<ColumnInfo> columns;        // table functions: the row's columns
    std::function<void(RoutineCall&)> body;
    // A function written as one Oracle query, its parameters as binds (:P_NAME): its
    // value is the first column of the first row (NULL for none); a table function's rows
    // are the query's, column by column. The body runs it on
    // the embedded engine; a PostgreSQL database holds it as a SQL function made from
    // the same text (sql::PostgresFunctionSql), so the two engines share one source.
    std::string query = {};
};

// Raised by routine bodies and by RAISE_APPLICATION_ERROR: "ORA-20001: text".
[[noreturn]] void RaiseApplicationError(int code, const std::string& text);

class RoutineRegistry {
public:
    // The process-wide registry engines use when none is given at open.
    static RoutineRegistry& Default();

    // Adds or replaces a routine. Names are matched case-insensitively.
    void Register(Routine routine);
    // Null when there is no such routine.
    std::shared_ptr<const Routine> Find(std::string_view name) const;
    std::vector<std::shared_ptr<const Routine>> All() const;
    // Grows with every registration, so engines notice routines added after they opened.
    std::uint64_t Version() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Routine>, std::less<>> routines_;
    std::atomic<std::uint64_t> version_{0};
};

}  // namespace db
