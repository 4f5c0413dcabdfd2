#include "platform/db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/db/DataSet.h"

#if KORVA_HAVE_SQL
#include "platform/db/sql/SqliteEngine.h"
#endif

namespace db {

namespace {

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::vector<Database*>& Registry() {
  static std::vector<Database*> all;
  return all;
}

Database::EngineOpener& Opener() {
  static Database::EngineOpener opener =
#if KORVA_HAVE_SQL
      [](sqlite3* h, bool own) { return OpenSqliteEngine(h, own); };
#else
      nullptr;
#endif
  return opener;
}

}  // namespace

// What a primary connection shares with its second connections: the statements a
// second connection had to run inside the primary's open transaction, to be run
// again should the primary roll back.
struct Database::Shared {
  struct Pending {
    std::string sql;
    Binds binds;
  };
  Database* primary = nullptr;
  std::vector<Pending> journal;
};

void RethrowAsDatabaseError(const std::string& sql) {
  try {
    throw;
  } catch (const EDatabaseError&) {
    throw;
  } catch (const core::EAbort&) {
    throw;
  } catch (const EngineError& e) {
    throw EDatabaseError(e.Message(), e.Code(), e.Sql().empty() ? sql : e.Sql());
  } catch (const core::Exception& e) {
    throw EDatabaseError(e.Message(), 0, sql);
  }
}

Database::Database() : params_(std::make_unique<core::StringList>()) { Registry().push_back(this); }

Database::~Database() {
  try {
    Close();
  } catch (...) {
  }
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  for (DataSet* ds : dataSets_) (void)ds;
}

void Database::SetDatabaseName(std::string v) { databaseName_ = std::move(v); }

Database* Database::Find(std::string_view databaseName) {
  if (databaseName.empty()) return nullptr;
  for (Database* d : Registry())
    if (SameText(d->databaseName_, databaseName)) return d;
  return nullptr;
}

void Database::SetEngineOpener(EngineOpener opener) { Opener() = std::move(opener); }

std::string Database::ParamValue(std::string_view name) const { return params_->Values(name); }

void Database::SetConnected(bool v) {
  if (v) Open();
  else Close();
}

void Database::Open() {
  if (Connected()) return;
  if (BeforeConnect) BeforeConnect(this);
  std::string path = ParamValue("DATABASE NAME");
  if (path.empty()) path = ParamValue("SERVER NAME");
  if (path.empty()) throw EDatabaseError(name_ + ": no database file in the connection parameters");
  if (!Opener()) throw EDatabaseError(name_ + ": no database engine in this build");
  sqlite3* h = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = h ? sqlite3_errmsg(h) : "out of memory";
    sqlite3_close(h);
    throw EDatabaseError(name_ + ": cannot open " + path + ": " + msg);
  }
  try {
    AttachEngine(Opener()(h, true), true);
  } catch (...) {
    RethrowAsDatabaseError({});
  }
}

void Database::AttachEngine(std::unique_ptr<db::Engine> engine, bool runAfterConnect) {
  Close();
  engine_ = std::move(engine);
  InstallTracer();
  if (!shared_) {
    shared_ = std::make_shared<Shared>();
    shared_->primary = this;
  }
  if (runAfterConnect && AfterConnect) {
    try {
      AfterConnect(this);
    } catch (...) {
      Close();
      throw;
    }
  }
}

void Database::SetHandle(sqlite3* handle) {
  if (!handle) {
    Close();
    return;
  }
  if (!Opener()) throw EDatabaseError(name_ + ": no database engine in this build");
  std::unique_ptr<db::Engine> e;
  try {
    e = Opener()(handle, false);
  } catch (...) {
    RethrowAsDatabaseError({});
  }
  AttachEngine(std::move(e), false);
}

sqlite3* Database::Handle() const { return engine_ ? engine_->Handle() : nullptr; }

void Database::CloseDataSets() {
  std::vector<DataSet*> copy = dataSets_;
  for (DataSet* ds : copy) ds->Close();
}

void Database::Close() {
  if (!engine_) return;
  CloseDataSets();
  if (BeforeDisconnect) BeforeDisconnect(this);
  try {
    if (engine_->InTransaction()) engine_->Rollback();
  } catch (...) {
  }
  engine_.reset();
  if (AfterDisconnect) AfterDisconnect(this);
}

void Database::RegisterDataSet(DataSet* ds) {
  if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}

void Database::UnregisterDataSet(DataSet* ds) {
  dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), ds), dataSets_.end());
}

db::Engine& Database::Engine() const {
  if (!engine_) throw EDatabaseError(name_ + ": database not connected");
  return *engine_;
}

SessionState& Database::Session() const { return Engine().Session(); }

void Database::InstallTracer() {
  if (!engine_) return;
  if (!tracing_ && !onTrace_) {
    engine_->SetTracer(nullptr);
    return;
  }
  engine_->SetTracer([this](const TraceEntry& t) {
    if (tracing_) trace_.push_back(t);
    if (onTrace_) onTrace_(t);
  });
}

void Database::SetOnTrace(TraceEvent t) {
  onTrace_ = std::move(t);
  InstallTracer();
}

void Database::SetTracing(bool on) {
  tracing_ = on;
  InstallTracer();
}

ExecResult Database::Execute(std::string_view oracleSql, Binds& binds) {
  db::Engine& e = Engine();
  try {
    return e.Execute(oracleSql, binds);
  } catch (...) {
    RethrowAsDatabaseError(std::string(oracleSql));
  }
}

void Database::CallProcedure(std::string_view name, Binds& params) {
  db::Engine& e = Engine();
  try {
    e.CallProcedure(name, params);
  } catch (...) {
    RethrowAsDatabaseError(std::string(name));
  }
}

bool Database::InTransaction() const { return engine_ && engine_->InTransaction(); }

void Database::StartTransaction() {
  try {
    Engine().StartTransaction();
  } catch (...) {
    RethrowAsDatabaseError("START TRANSACTION");
  }
}

void Database::Commit() {
  try {
    Engine().Commit();
  } catch (...) {
    RethrowAsDatabaseError("COMMIT");
  }
  if (shared_ && shared_->primary == this) shared_->journal.clear();
}

void Database::Rollback() {
  try {
    Engine().Rollback();
  } catch (...) {
    RethrowAsDatabaseError("ROLLBACK");
  }
  if (shared_ && shared_->primary == this && !shared_->journal.empty()) {
    // The second connection's rows were committed as far as it knew: write them again.
    auto journal = std::move(shared_->journal);
    shared_->journal.clear();
    for (auto& p : journal) Execute(p.sql, p.binds);
  }
}

std::unique_ptr<Database> Database::OpenSecondConnection() {
  throw EDatabaseError(name_ + ": second connection not yet available");
}

}  // namespace db
