#include "platform/db/Database.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/core/Text.h"
#include "platform/db/Connect.h"
#include "platform/db/DataSet.h"
#include "platform/db/Routines.h"

namespace db {

namespace {

std::vector<Database*>& Registry() {
    static std::vector<Database*> all;
    return all;
}

}  // namespace

// The connections of one database file in this process. SQLite has one writer per
// file: while a member (the holder) has a transaction open, the others run on the
// holder's handle, so they neither wait for its lock nor deadlock the one thread
// that drives them all, and see what it has not committed yet. Their writes count
// as committed for them; the journal keeps them so that a rollback of the holder
// can write them again.
struct Database::Shared {
    struct Entry {
        Database* who;
        std::string sql;
        Binds binds;
    };
    // A transaction of a member started while another held one.
    struct Nested {
        Database* who;
        std::string savepoint;
        size_t since = 0;            // first entry of `since` that came after the savepoint
        std::vector<Entry> pending;  // its writes, journalled when it commits
        enum { Open, CommittedByHolder, RolledBackByHolder } fate = Open;
    };
    std::string file;
    std::vector<Database*> members;
    Database* holder = nullptr;
    std::vector<Entry> journal;  // members' committed writes inside the holder's transaction
    std::vector<Nested> nested;
    std::vector<Entry> since;  // every write on the holder's handle while a nested one is open
    int savepoints = 0;

    Nested* NestedOf(const Database* d) {
        for (auto& n : nested)
            if (n.who == d) return &n;
        return nullptr;
    }
    // The member's nested transaction, taken out of the list as it ends.
    Nested TakeNested(const Database* d) {
        auto it = std::find_if(nested.begin(), nested.end(), [d](auto& n) { return n.who == d; });
        Nested n = std::move(*it);
        nested.erase(it);
        return n;
    }
    // The holder's handle committed (its own commit, or a COMMIT run inside a block):
    // everything journalled is now durable.
    void Committed() {
        journal.clear();
        since.clear();
        for (auto& n : nested)
            if (n.fate == Nested::Open) n.fate = Nested::CommittedByHolder;
    }
};

namespace {

std::map<std::string, std::weak_ptr<Database::Shared>>& Groups() {
    static std::map<std::string, std::weak_ptr<Database::Shared>> groups;
    return groups;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; }

// Whether the text holds the word outside literals and comments (upper-case word).
bool HasWord(std::string_view sql, std::string_view word) {
    for (size_t i = 0; i < sql.size();) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            size_t e = sql.find(c, i + 1);
            i = e == std::string_view::npos ? sql.size() : e + 1;
        } else if (sql.compare(i, 2, "--") == 0) {
            size_t e = sql.find('\n', i);
            i = e == std::string_view::npos ? sql.size() : e + 1;
        } else if (sql.compare(i, 2, "/*") == 0) {
            size_t e = sql.find("*/", i + 2);
            i = e == std::string_view::npos ? sql.size() : e + 2;
        } else if (IsWordChar(c)) {
            size_t j = i;
            while (j < sql.size() && IsWordChar(sql[j])) ++j;
            if (core::SameText(sql.substr(i, j - i), word)) return true;
            i = j;
        } else {
            ++i;
        }
    }
    return false;
}

}  // namespace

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
    } catch (...) {}
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    for (DataSet* ds : dataSets_) (void)ds;
}

void Database::SetDatabaseName(std::string v) { databaseName_ = std::move(v); }

Database* Database::Find(std::string_view databaseName) {
    if (databaseName.empty()) return nullptr;
    for (Database* d : Registry())
        if (core::SameText(d->databaseName_, databaseName)) return d;
    return nullptr;
}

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
    std::unique_ptr<db::Engine> engine;
    try {
        engine = OpenEngine(path);
    } catch (const EngineError& e) {
        throw EDatabaseError(name_ + ": cannot open " + path + ": " + e.Message());
    }
    try {
        AttachEngine(std::move(engine), true);
    } catch (...) {
        RethrowAsDatabaseError({});
    }
}

void Database::AttachEngine(std::unique_ptr<db::Engine> engine, bool runAfterConnect) {
    Close();
    engine_ = std::move(engine);
    InstallTracer();
    JoinGroup();
    if (runAfterConnect && AfterConnect) {
        try {
            AfterConnect(this);
        } catch (...) {
            Close();
            throw;
        }
    }
}

void Database::Adopt(const Connection* connection) {
    if (!connection) {
        Close();
        return;
    }
    std::unique_ptr<db::Engine> e;
    try {
        e = AdoptConnection(*connection);
    } catch (...) {
        RethrowAsDatabaseError({});
    }
    AttachEngine(std::move(e), false);
}

Connection Database::HandOver() const { return engine_ ? engine_->HandOver() : Connection{}; }

void Database::CloseDataSets() {
    std::vector<DataSet*> copy = dataSets_;
    for (DataSet* ds : copy) ds->Close();
}

void Database::Close() {
    if (!engine_) return;
    CloseDataSets();
    if (BeforeDisconnect) BeforeDisconnect(this);
    // A pending transaction is rolled back, as a lost session's would be; the
    // journalled writes of the other connections are written again.
    try {
        if (InTransaction()) Rollback();
    } catch (...) {}
    LeaveGroup();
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

ChangeStamp Database::Stamp() {
    if (!engine_) return {};
    Shared* g = shared_.get();
    if (g && g->holder && g->holder != this) return {};
    return engine_->Stamp();
}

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

namespace {

ExecResult RunOn(db::Engine& e, std::string_view oracleSql, Binds& binds, std::shared_ptr<KeptStatement>* kept) {
    return kept ? e.ExecuteKept(oracleSql, binds, *kept) : e.Execute(oracleSql, binds);
}

}  // namespace

ExecResult Database::RunOwn(std::string_view oracleSql, Binds& binds, std::shared_ptr<KeptStatement>* kept) {
    db::Engine& e = Engine();
    try {
        return RunOn(e, oracleSql, binds, kept);
    } catch (...) {
        RethrowAsDatabaseError(std::string(oracleSql));
    }
}

ExecResult Database::Execute(std::string_view oracleSql, Binds& binds) { return Run(oracleSql, binds, nullptr); }

ExecResult Database::Execute(std::string_view oracleSql, Binds& binds, std::shared_ptr<KeptStatement>& kept) {
    return Run(oracleSql, binds, &kept);
}

ExecResult Database::Run(std::string_view oracleSql, Binds& binds, std::shared_ptr<KeptStatement>* kept) {
    Engine();
    Shared* g = shared_.get();
    Database* holder = g ? g->holder : nullptr;
    if (!holder || holder == this) {
        Binds asGiven;
        bool record = holder == this && !g->nested.empty();
        if (record) asGiven = binds;
        ExecResult r = RunOwn(oracleSql, binds, kept);
        if (record && !r.rows && g->holder == this && !g->nested.empty())
            g->since.push_back({this, std::string(oracleSql), std::move(asGiven)});
        return r;
    }
    // Session-private tables are this connection's own: they never go to the holder.
    if (UsesPrivateTable(oracleSql)) return RunOwn(oracleSql, binds, kept);
    return RunOnHolder(*holder, oracleSql, binds, kept);
}

ExecResult Database::RunOnHolder(Database& holder, std::string_view oracleSql, Binds& binds,
                                 std::shared_ptr<KeptStatement>* kept) {
    Shared& g = *shared_;
    Shared::Nested* mine = g.NestedOf(this);
    // A COMMIT or ROLLBACK inside a block would end the holder's transaction, which
    // is not ours to end: refuse rather than commit someone else's pending work.
    if ((HasWord(oracleSql, "COMMIT") || HasWord(oracleSql, "ROLLBACK")) && HasWord(oracleSql, "BEGIN"))
        throw EDatabaseError(name_ + ": a block that commits or rolls back cannot run while " + holder.Name() +
                                 " holds an open transaction on the same database",
                             0, std::string(oracleSql));
    Binds asGiven = binds;
    db::Engine& e = holder.Engine();
    // The holder's engine runs it; the trace is ours.
    if (tracing_ || onTrace_)
        e.SetTracer([this](const TraceEntry& t) {
            if (tracing_) trace_.push_back(t);
            if (onTrace_) onTrace_(t);
        });
    else e.SetTracer(nullptr);
    struct Restore {
        Database& h;
        ~Restore() { h.InstallTracer(); }
    } restore{holder};
    ExecResult r;
    try {
        r = RunOn(e, oracleSql, binds, kept);
    } catch (...) {
        RethrowAsDatabaseError(std::string(oracleSql));
    }
    if (r.rows) return r;
    Shared::Entry entry{this, std::string(oracleSql), std::move(asGiven)};
    if (!g.nested.empty()) g.since.push_back(entry);
    if (mine) mine->pending.push_back(std::move(entry));
    else g.journal.push_back(std::move(entry));
    return r;
}

bool Database::UsesPrivateTable(std::string_view oracleSql) const {
    if (!engine_) return false;
    for (const auto& name : engine_->PrivateTables())
        if (HasWord(oracleSql, name)) return true;
    return false;
}

void Database::CallProcedure(std::string_view name, Binds& params) {
    db::Engine& e = Engine();
    try {
        e.CallProcedure(name, params);
    } catch (...) {
        RethrowAsDatabaseError(std::string(name));
    }
}

bool Database::InTransaction() const { return nested_ || (engine_ && engine_->InTransaction()); }

void Database::StartTransaction() {
    Engine();
    Shared* g = shared_.get();
    if (g && g->holder && g->holder != this) {
        if (nested_) throw EDatabaseError("Transaction already active", 0, "START TRANSACTION");
        Shared::Nested n{this, "KORVA$NESTED" + std::to_string(++g->savepoints), g->since.size(), {}};
        try {
            g->holder->Engine().Savepoint(n.savepoint);
        } catch (...) {
            RethrowAsDatabaseError("START TRANSACTION");
        }
        g->nested.push_back(std::move(n));
        nested_ = true;
        return;
    }
    try {
        Engine().StartTransaction();
    } catch (...) {
        RethrowAsDatabaseError("START TRANSACTION");
    }
    if (g) {
        g->holder = this;
        engine_->SetCommitHook([g] { g->Committed(); });
    }
}

void Database::Commit() {
    Shared* g = shared_.get();
    if (nested_) {
        nested_ = false;
        Shared::Nested n = g->TakeNested(this);
        if (g->nested.empty()) g->since.clear();
        if (n.fate == Shared::Nested::RolledBackByHolder)
            throw EDatabaseError("ORA-02091: transaction rolled back", 2091, "COMMIT");
        if (n.fate == Shared::Nested::Open) {
            g->holder->Engine().ReleaseSavepoint(n.savepoint);
            for (auto& e : n.pending) g->journal.push_back(std::move(e));
        }
        return;
    }
    try {
        Engine().Commit();
    } catch (...) {
        RethrowAsDatabaseError("COMMIT");
    }
    if (g && g->holder == this) EndHolding(true);
}

void Database::Rollback() {
    Shared* g = shared_.get();
    if (nested_) {
        nested_ = false;
        Shared::Nested n = g->TakeNested(this);
        if (n.fate == Shared::Nested::CommittedByHolder)
            throw EDatabaseError(
                name_ + ": cannot roll back, the work was committed with " + g->holder->Name() + "'s transaction", 0,
                "ROLLBACK");
        if (n.fate == Shared::Nested::RolledBackByHolder) return;
        // Undo back to our savepoint, then write again what the others did since.
        if (!g->holder->Engine().RollbackToSavepoint(n.savepoint))
            throw EDatabaseError(name_ + ": cannot roll back, the work was committed on the same database", 0,
                                 "ROLLBACK");
        std::vector<Shared::Entry> again(g->since.begin() + static_cast<long>(n.since), g->since.end());
        g->since.resize(n.since);
        // Entries of the others are journalled already; running them again must not add them twice.
        for (auto& e : again) {
            if (e.who == this) continue;
            Binds b = e.binds;
            db::Engine& eng = g->holder->Engine();
            try {
                eng.Execute(e.sql, b);
            } catch (...) {
                RethrowAsDatabaseError(e.sql);
            }
            if (!g->nested.empty()) g->since.push_back(e);
        }
        if (g->nested.empty()) g->since.clear();
        return;
    }
    try {
        Engine().Rollback();
    } catch (...) {
        RethrowAsDatabaseError("ROLLBACK");
    }
    if (g && g->holder == this) EndHolding(false);
}

// The holder's transaction ended. After a rollback the others' journalled writes,
// committed as far as they knew, are written again, each on its own connection.
void Database::EndHolding(bool committed) {
    Shared& g = *shared_;
    if (engine_) engine_->SetCommitHook(nullptr);
    g.holder = nullptr;
    g.since.clear();
    // A transaction started on the holder's handle ended with it: its own Commit or
    // Rollback says so when the outcome is not the one it asks for.
    for (auto& n : g.nested)
        if (n.fate == Shared::Nested::Open)
            n.fate = committed ? Shared::Nested::CommittedByHolder : Shared::Nested::RolledBackByHolder;
    std::vector<Shared::Entry> journal = std::move(g.journal);
    g.journal.clear();
    if (committed) return;
    std::string failed;
    for (auto& e : journal) {
        Binds b = e.binds;
        try {
            e.who->Execute(e.sql, b);
        } catch (const core::Exception& ex) {
            if (failed.empty()) failed = ex.Message();
        }
    }
    if (!failed.empty())
        throw EDatabaseError("A write of another connection could not be written again after the rollback: " + failed);
}

void Database::JoinGroup() {
    LeaveGroup();
    std::string file = engine_ ? engine_->FileName() : std::string();
    if (file.empty()) return;           // in memory: nobody else can open it
    if (!engine_->OneWriter()) return;  // a server: each connection works on its own
    auto& groups = Groups();
    std::shared_ptr<Shared> g = groups[file].lock();
    if (!g) {
        g = std::make_shared<Shared>();
        g->file = file;
        groups[file] = g;
    }
    g->members.push_back(this);
    shared_ = std::move(g);
}

void Database::LeaveGroup() {
    if (!shared_) return;
    Shared& g = *shared_;
    if (g.holder == this) {
        if (engine_) engine_->SetCommitHook(nullptr);
        g.holder = nullptr;
    }
    g.members.erase(std::remove(g.members.begin(), g.members.end(), this), g.members.end());
    g.journal.erase(std::remove_if(g.journal.begin(), g.journal.end(), [this](auto& e) { return e.who == this; }),
                    g.journal.end());
    if (g.members.empty()) Groups().erase(g.file);
    shared_.reset();
}

std::unique_ptr<Database> Database::OpenSecondConnection() {
    if (!engine_) throw EDatabaseError(name_ + ": database not connected");
    std::string file = engine_->FileName();
    if (file.empty()) throw EDatabaseError(name_ + ": an in-memory database has no second connection");
    auto second = std::make_unique<Database>();
    second->SetName(name_ + "_2");
    second->Params().SetText(params_->Text());
    std::unique_ptr<db::Engine> engine;
    try {
        engine = engine_->OpenSibling();
    } catch (const EngineError& e) {
        throw EDatabaseError(name_ + ": cannot open " + file + ": " + e.Message());
    }
    try {
        second->AttachEngine(std::move(engine), false);
    } catch (...) {
        RethrowAsDatabaseError({});
    }
    // Same credentials, same session: user, company, settings.
    second->Session() = Session();
    return second;
}

}  // namespace db
