#pragma once
// The connection component ("Database1", alias "Data_Base"): a name that queries find
// it by, the connection parameters as name=value lines, transactions, and the engine
// that runs the system's Oracle-dialect SQL. It adopts a host's open connection
// (db::Connection, whatever its engine) or opens one of its own from its parameters.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/db/Engine.h"
#include "platform/db/Errors.h"

namespace db {

class DataSet;

class Database {
public:
    using NotifyEvent = std::function<void(Database* sender)>;
    using TraceEvent = std::function<void(const TraceEntry& entry)>;

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Component name ("Database1") and the alias queries name ("Data_Base").
    const std::string& Name() const { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string v);
    // The database registered under an alias (case-insensitive), or null.
    static Database* Find(std::string_view databaseName);

    // "DATABASE NAME=/path/file.db" (or "SERVER NAME="; db/Connect.h says which names
    // pick which engine) names the database a connection of its own opens; other lines are read by the system ("DEFAULT COMPANY", "LANGUAGE").
    core::StringList& Params() { return *params_; }
    bool LoginPrompt() const { return false; }
    void SetLoginPrompt(bool) {}

    bool Connected() const { return engine_ != nullptr; }
    void SetConnected(bool v);
    // Opens a connection of its own from Params; AfterConnect runs.
    void Open();
    // Closes the datasets on this connection, then the connection (a pending
    // transaction is rolled back, as a lost session would be).
    void Close();
    // Works in a host's open connection without owning it; AfterConnect does not run.
    // Null releases the adopted one and leaves the host's connection open.
    void Adopt(const Connection* connection);
    // The connection this one works in, for a module to adopt; empty when not connected.
    Connection HandOver() const;
    // Works on any engine (tests give a fake one). The database owns the engine.
    void AttachEngine(std::unique_ptr<db::Engine> engine, bool runAfterConnect = false);

    // Transactions, Oracle-style: outside StartTransaction every statement commits by itself.
    bool InTransaction() const;
    void StartTransaction();
    void Commit();
    void Rollback();

    NotifyEvent BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

    // Runs one statement; engine failures become EDatabaseError with the Oracle text.
    ExecResult Execute(std::string_view oracleSql, Binds& binds);
    // The same for a caller that runs one text again and again (a query re-opened): the
    // engine's statement for it is kept in `kept`, which the caller empties when its
    // text changes, so a re-run does not find the text again.
    ExecResult Execute(std::string_view oracleSql, Binds& binds, std::shared_ptr<KeptStatement>& kept);
    void CallProcedure(std::string_view name, Binds& params);
    db::Engine& Engine() const;
    SessionState& Session() const;
    // The stamp of what a statement run now would read (Engine::Stamp); unknown while
    // another connection's transaction runs this one's statements.
    ChangeStamp Stamp();

    // Every statement's trace (Oracle text, engine text, binds, rows, time) goes here.
    void SetOnTrace(TraceEvent t);
    // Keeps the trace in memory for tests and diagnosis.
    void SetTracing(bool on);
    bool Tracing() const { return tracing_; }
    const std::vector<TraceEntry>& Trace() const { return trace_; }
    void ClearTrace() { trace_.clear(); }

    // A second connection to the same database file with the same parameters and
    // session (user, company), whose committed writes do not depend on this
    // connection's open transaction. Every connection to one file in this process
    // (opened here, by itself or adopted) belongs to the same group: while one of them
    // holds an open transaction, the others run their statements on its handle and
    // their writes are kept in a journal, so that a rollback of the holder writes them
    // again. An in-memory database has no second connection.
    std::unique_ptr<Database> OpenSecondConnection();

    // Datasets on this connection.
    int DataSetCount() const { return static_cast<int>(dataSets_.size()); }
    DataSet* DataSets(int i) const { return dataSets_.at(static_cast<size_t>(i)); }
    void CloseDataSets();
    void RegisterDataSet(DataSet* ds);
    void UnregisterDataSet(DataSet* ds);

    struct Shared;  // the connections of one database file in this process

private:
    ExecResult Run(std::string_view oracleSql, Binds& binds, std::shared_ptr<KeptStatement>* kept);
    ExecResult RunOwn(std::string_view oracleSql, Binds& binds, std::shared_ptr<KeptStatement>* kept);
    ExecResult RunOnHolder(Database& holder, std::string_view oracleSql, Binds& binds,
                           std::shared_ptr<KeptStatement>* kept);
    bool UsesPrivateTable(std::string_view oracleSql) const;
    void JoinGroup();
    void LeaveGroup();
    void EndHolding(bool committed);
    void InstallTracer();
    std::string ParamValue(std::string_view name) const;

    std::string name_ = "Database1";
    std::string databaseName_;
    std::unique_ptr<core::StringList> params_;
    std::unique_ptr<db::Engine> engine_;
    TraceEvent onTrace_;
    bool tracing_ = false;
    std::vector<TraceEntry> trace_;
    std::vector<DataSet*> dataSets_;
    std::shared_ptr<Shared> shared_;
    // A transaction started while another connection of the group held one: a
    // savepoint on that connection's handle.
    bool nested_ = false;
};

// Converts an engine error (or any core exception) into EDatabaseError.
[[noreturn]] void RethrowAsDatabaseError(const std::string& sql);

}  // namespace db
