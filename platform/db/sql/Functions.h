#pragma once
// The Oracle functions as SQLite functions on one connection, and the engine
// hooks they need (session, sequences, routines).
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/db/sql/Routines.h"

namespace db::sql {

struct FunctionHost {
  Engine* engine = nullptr;
  SessionState* session = nullptr;
  std::int64_t rownum = 0;  // ORA_ROWNUM's counter, reset per statement
  std::map<std::int64_t, std::int64_t> rownumLimits;  // ORA_ROWNUM_LE's counters by id, reset per statement
  std::function<std::int64_t(const std::string&, bool next)> sequence;
};

void RegisterOracleFunctions(sqlite3* db, FunctionHost* host);
// Makes one routine callable from SQL (functions, and table functions as
// table-valued functions). Procedures are not: they run from blocks only.
void RegisterRoutine(sqlite3* db, FunctionHost* host, std::shared_ptr<const Routine> routine);

// Converts a SQLite value to ours and back (blobs, text, numbers, null).
Value FromSqlite(sqlite3_value* v);
void ToSqlite(sqlite3_context* ctx, const Value& v);

}  // namespace db::sql
