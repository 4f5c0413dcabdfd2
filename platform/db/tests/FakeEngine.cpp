/*
 * Passes SQL unchanged to a SQLite connection and presents the results and errors through the
 * db::Engine interface, with Oracle-style error codes. Execute prepares the text and binds values
 * by name, then either runs the statement to its end or hands it to a Rows object that steps it as
 * the caller reads. Both share the raw connection, so a result set must be destroyed before an
 * engine that owns its connection: sqlite3_close refuses while a statement is unfinalized.
 */
#include "platform/db/tests/FakeEngine.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <string>

namespace dbtest {

namespace {

// Works from SQLite's metadata alone, before any row is read. An expression has neither a declared
// type nor a source table, so its type, table and column keep their defaults.
db::ColumnInfo Describe(sqlite3_stmt* st, int i) {
  db::ColumnInfo c;
  c.name = sqlite3_column_name(st, i);
  for (char& ch : c.name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const char* decl = sqlite3_column_decltype(st, i);
  std::string d = decl ? decl : "";
  for (char& ch : d) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (d.rfind("DATE", 0) == 0) c.type = db::FieldType::DateTime;
  else if (d.rfind("VARCHAR", 0) == 0 || d.rfind("CHAR", 0) == 0) {
    c.type = db::FieldType::String;
    auto p = d.find('(');
    // stoi stops at the first character that isn't a digit: VARCHAR2(40) leaves "40)" and gives
    // 40.
    if (p != std::string::npos) c.size = std::stoi(d.substr(p + 1));
  } else if (d.rfind("NUMBER", 0) == 0) {
    auto comma = d.find(',');
    // Integer needs a precision and no decimals: NUMBER(9) and NUMBER(10,0) are Integer, while
    // NUMBER(12,3) and a bare NUMBER are Float.
    c.type = d.find('(') != std::string::npos && (comma == std::string::npos || std::stoi(d.substr(comma + 1)) == 0)
                 ? db::FieldType::Integer : db::FieldType::Float;
  } else if (d == "INTEGER") c.type = db::FieldType::Integer;
  else if (d == "BLOB") c.type = db::FieldType::Blob;
  else if (d == "CLOB") c.type = db::FieldType::Memo;
  if (const char* t = sqlite3_column_table_name(st, i)) {
    c.table = t;
    for (char& ch : c.table) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    c.column = sqlite3_column_origin_name(st, i);
    for (char& ch : c.column) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return c;
}

// Reads the connection's last error, so it must run before another SQLite call replaces it. A
// duplicate key becomes code 1 and the text starts "ORA-00001"; a NULL in a NOT NULL column gives
// "ORA-01400", and other failures "ORA-00900".
[[noreturn]] void Fail(sqlite3* h, std::string_view sql) {
  int rc = sqlite3_extended_errcode(h);
  int code = rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY ? 1
             : rc == SQLITE_CONSTRAINT_NOTNULL ? 1400 : 900;
  char buf[16];
  std::snprintf(buf, sizeof buf, "ORA-%05d", code);
  throw db::EngineError(code, std::string(buf) + ": " + sqlite3_errmsg(h), std::string(sql));
}

// Owns the statement and holds one row at a time. The reference from Get points into that buffer,
// so its value changes with the following Next.
class Rows : public db::ResultSet {
 public:
  Rows(sqlite3* h, sqlite3_stmt* st) : h_(h), st_(st) {
    int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) cols_.push_back(Describe(st, i));
    values_.resize(static_cast<size_t>(n));
  }
  ~Rows() override { sqlite3_finalize(st_); }
  const std::vector<db::ColumnInfo>& Columns() const override { return cols_; }
  bool Next() override {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_DONE) return false;
    // An error while stepping surfaces here rather than in Execute, with empty SQL because the
    // text isn't kept.
    if (rc != SQLITE_ROW) Fail(h_, "");
    for (int i = 0; i < static_cast<int>(cols_.size()); ++i) {
      auto& v = values_[static_cast<size_t>(i)];
      // Goes by how each value is stored, not by the declared type, so a DATE column holding text
      // yields text. Values are copied because SQLite's pointers end with the next step.
      switch (sqlite3_column_type(st_, i)) {
        case SQLITE_INTEGER: v = db::Value(static_cast<std::int64_t>(sqlite3_column_int64(st_, i))); break;
        case SQLITE_FLOAT: v = db::Value(sqlite3_column_double(st_, i)); break;
        case SQLITE_TEXT: v = db::Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)))); break;
        case SQLITE_BLOB: {
          auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st_, i));
          v = db::Value(db::Blob(p, p + sqlite3_column_bytes(st_, i)));
          break;
        }
        default: v = db::Value();
      }
    }
    return true;
  }
  const db::Value& Get(int column) const override { return values_[static_cast<size_t>(column)]; }

 private:
  sqlite3* h_;
  sqlite3_stmt* st_;
  std::vector<db::ColumnInfo> cols_;
  std::vector<db::Value> values_;
};

class FakeEngine : public db::Engine {
 public:
  FakeEngine(sqlite3* h, bool own) : h_(h), own_(own) {}
  ~FakeEngine() override {
    if (own_) sqlite3_close(h_);
  }
  db::ExecResult Execute(std::string_view sql, db::Binds& binds) override {
    auto t0 = std::chrono::steady_clock::now();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h_, sql.data(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) Fail(h_, sql);
    for (auto& b : binds) {
      int idx = sqlite3_bind_parameter_index(st, (":" + b.name).c_str());
      // A bind the statement doesn't mention is skipped. The reverse raises no error either:
      // SQLite treats a placeholder left unbound as NULL.
      if (idx == 0) continue;
      const db::Value& v = b.value;
      if (v.IsNull()) sqlite3_bind_null(st, idx);
      else if (v.IsInteger()) sqlite3_bind_int64(st, idx, v.Integer());
      else if (v.IsFloat()) sqlite3_bind_double(st, idx, v.Float());
      else if (v.IsText()) sqlite3_bind_text(st, idx, v.Text().c_str(), -1, SQLITE_TRANSIENT);
      else sqlite3_bind_blob(st, idx, v.Bytes().data(), static_cast<int>(v.Bytes().size()), SQLITE_TRANSIENT);
    }
    db::ExecResult r;
    // A statement with result columns isn't stepped yet, so the time traced below leaves out the
    // fetching of its rows.
    if (sqlite3_column_count(st) > 0) {
      r.rows = std::make_unique<Rows>(h_, st);
    } else {
      int rc = sqlite3_step(st);
      // Finalized before the check so that a throw can't leak the statement; the connection still
      // holds the step's error for Fail.
      sqlite3_finalize(st);
      if (rc != SQLITE_DONE) Fail(h_, sql);
      r.rowsAffected = sqlite3_changes(h_);
    }
    if (tracer_) {
      // The text appears twice because nothing is translated. A failed statement has already
      // thrown and never reaches the tracer.
      db::TraceEntry e{std::string(sql), std::string(sql), binds, r.rowsAffected,
                       std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0), {}};
      tracer_(e);
    }
    return r;
  }
  void CallProcedure(std::string_view name, db::Binds&) override {
    throw db::EngineError(6550, "ORA-06550: " + std::string(name) + " must be declared");
  }
  void StartTransaction() override {
    if (inTx_) throw db::EngineError(0, "A transaction is already active");
    Exec("BEGIN");
    inTx_ = true;
  }
  void Commit() override {
    // SQLite rejects COMMIT when no transaction is open, and one may already have been ended by
    // SQL run through Execute. If the COMMIT itself fails, Fail throws and inTx_ stays set.
    if (sqlite3_get_autocommit(h_) == 0) Exec("COMMIT");
    inTx_ = false;
  }
  void Rollback() override {
    if (sqlite3_get_autocommit(h_) == 0) Exec("ROLLBACK");
    inTx_ = false;
  }
  bool InTransaction() const override { return inTx_; }
  // Compiles without running, so a syntax error or an unknown table throws here.
  std::string Translate(std::string_view sql) override {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h_, sql.data(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) Fail(h_, sql);
    sqlite3_finalize(st);
    return std::string(sql);
  }
  void SetTracer(std::function<void(const db::TraceEntry&)> t) override { tracer_ = std::move(t); }
  db::SessionState& Session() override { std::abort(); }
  sqlite3* Handle() const override { return h_; }

 private:
  void Exec(const char* sql) {
    if (sqlite3_exec(h_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(h_, sql);
  }
  sqlite3* h_;
  bool own_;
  bool inTx_ = false;
  std::function<void(const db::TraceEntry&)> tracer_;
};

}  // namespace

// With null it opens a private in-memory database that the engine closes. A handle passed in stays
// the caller's to close, after the engine is gone.
std::unique_ptr<db::Engine> MakeFakeEngine(sqlite3* handle) {
  bool own = handle == nullptr;
  if (!handle) sqlite3_open(":memory:", &handle);
  return std::make_unique<FakeEngine>(handle, own);
}

}  // namespace dbtest
