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

#include "platform/db/sql/Engine.h"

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

class SessionState {
 public:
  const std::string& User() const { return user_; }
  void SetUser(std::string v) { user_ = std::move(v); }
  std::int64_t Uid() const { return uid_; }
  void SetUid(std::int64_t v) { uid_ = v; }
  // The current company (PKG_KORVA.SET_EMPRESA / GET_EMPRESA); null until set.
  const Value& Company() const { return company_; }
  void SetCompany(Value v) { company_ = std::move(v); }
  bool Replication() const { return replication_; }
  void SetReplication(bool v) { replication_ = v; }
  const NlsSettings& Nls() const { return nls_; }
  NlsSettings& Nls() { return nls_; }
  void SetNls(NlsSettings v) { nls_ = std::move(v); }

  // Any other package state, by name ("PKG_KORVA.NO_INSERT", ...). A missing name reads null.
  const Value& Var(std::string_view name) const;
  void SetVar(std::string_view name, Value v);

  // SYSDATE: the session's own clock when set, else core::Now() (which tests pin).
  double SysDate() const;
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

 private:
  std::string user_ = "KORVA";
  std::int64_t uid_ = 100;
  Value company_;
  bool replication_ = false;
  NlsSettings nls_;
  std::map<std::string, Value, std::less<>> vars_;
  std::function<double()> clock_;
};

enum class RoutineKind { Function, Procedure, TableFunction };

struct RoutineParam {
  std::string name;
  FieldType type = FieldType::Unknown;
  ParamDir dir = ParamDir::In;
  std::optional<Value> defaultValue;  // set: the argument may be left out
};

// What a routine body gets: the connection it runs on, its session, and its
// arguments by position (out and in-out ones are written back to the caller).
struct RoutineCall {
  Engine& engine;
  SessionState& session;
  std::vector<Value>& args;
  Value result;                          // functions
  std::vector<std::vector<Value>> rows;  // table functions, one vector per row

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
