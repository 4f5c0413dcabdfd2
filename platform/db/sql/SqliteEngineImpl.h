#pragma once
// The engine's class, shared by the engine, the routine bridge and the block executor.
#include <sqlite3.h>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/sql/BlockHost.h"
#include "platform/db/sql/Functions.h"
#include "platform/db/sql/ShapeCache.h"
#include "platform/db/sql/SqliteEngine.h"
#include "platform/db/sql/Translator.h"

namespace db::sql {

class SqliteEngine final : public Engine, public BlockHost {
public:
    SqliteEngine(sqlite3* db, bool owned, const EngineOptions& options);
    ~SqliteEngine() override;

    ExecResult Execute(std::string_view oracleSql, Binds& binds) override;
    ExecResult ExecuteKept(std::string_view oracleSql, Binds& binds, std::shared_ptr<KeptStatement>& kept) override;
    void CallProcedure(std::string_view name, Binds& params) override;
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override { return inTransaction_; }
    std::string Translate(std::string_view oracleSql) override;
    void Check(std::string_view oracleSql) override;
    void SetTracer(std::function<void(const TraceEntry&)> tracer) override { tracer_ = std::move(tracer); }
    SessionState& Session() override { return session_; }
    sqlite3* Handle() const { return db_; }
    Connection HandOver() const override { return {kEmbeddedEngine, db_}; }
    bool Empty() override;
    bool ReadOnly() const override { return sqlite3_db_readonly(db_, "main") == 1; }
    std::string FileName() const override;
    std::unique_ptr<Engine> OpenSibling() const override;
    std::unique_ptr<Engine> CopyDatabase(const std::string& name) const override;
    std::vector<std::string> PrivateTables() const override;
    void Savepoint(const std::string& name) override;
    bool RollbackToSavepoint(const std::string& name) override;
    void ReleaseSavepoint(const std::string& name) override;
    void SetCommitHook(std::function<void()> hook) override;
    ChangeStamp Stamp() override;

    // Catalog
    bool IsRoutine(std::string_view upperName) const override;
    bool IsTableFunction(std::string_view upperName) const override;
    FieldType RoutineResult(std::string_view upperName) const override;
    std::string ColumnType(std::string_view table, std::string_view column) const override;
    std::vector<std::string> Columns(std::string_view table) const override;
    std::string RowKey(std::string_view table) const override;
    std::shared_ptr<const Routine> Declaration(std::string_view upperName) const override {
        return registry_->Find(upperName);
    }

    // For the block executor: runs an already translated statement with binds and locals;
    // `expression`: a PL/SQL expression, whose failed number conversion is VALUE_ERROR.
    ExecResult Run(const Translation& tr, std::string_view oracle, Binds& binds, const Locals* locals,
                   bool expression = false) override;
    Engine& BlockEngine() override { return *this; }
    bool BlockCancelled() override { return options_.cancelled && options_.cancelled(); }
    void BlockBegin() override;
    void BlockEnd(bool failed) override;
    void BlockCommit() override;
    void BlockRollback() override;
    bool BlockRunsAgainWithLock(const EngineError& e) override;
    void BlockBeginWriting() override;
    // Whether a unit begun outside any transaction, which has only read so far, was
    // refused the write lock: run again holding the lock from its start, it waits.
    bool RefusedWhileOnlyReading(const EngineError& e) const;
    Translation TranslateWith(std::string_view oracle, const TranslateOptions& options);
    // A COMMIT inside a block: commits what is pending; a started transaction carries on.
    void CommitInBlock();
    void RollbackInBlock();
    void BeginWriting();
    void ResumeTransaction();
    void LockTables(const std::vector<std::string>& tables, std::string_view oracle) override;
    std::shared_ptr<const Routine> FindRoutine(std::string_view name) const override { return registry_->Find(name); }
    void Exec(const std::string& sql);  // plain SQLite text, errors mapped
    EngineError MapError(int rc, const std::string& oracle, StatementKind kind, const std::string& target) const;
    EngineError ForeignKeyError(sqlite3_stmt* st, const std::string& oracle, const Translation& tr);
    std::string ConstraintName(const std::string& table, const std::string& types, const std::string& columns) const;
    std::string Qualified(const std::string& table, const std::string& name) const;
    void Trace(const TraceEntry& e) const override {
        if (tracer_) tracer_(e);
    }

private:
    struct Cached final : KeptStatement {
        Translation tr;
        sqlite3_stmt* idle = nullptr;
        // Out of the cache: a caller that kept it must find its text again, and a
        // statement that ran from it is finalized, not kept.
        bool dropped = false;
        // Its statement stays prepared after a run. A text with literals (a script's
        // line) is prepared for one run, as SQLite's own one-off statements are, until
        // it runs a second time.
        bool keep = true;
        // An INSERT of literals runs its shape's statement with them as parameters.
        std::shared_ptr<BoundShape> bound;
        BoundLiterals literals;
        std::list<const std::string*>::iterator used;  // its place in recent_
        // An entry dropped from the cache while its statement ran still owns it.
        PlainForm plain;  // its text without the conversions a run's values do not need
        // The binds' names of the last run and the bind each parameter took (-1: none): a
        // run with binds of the same names, in the same order, takes the same ones.
        std::vector<std::string> bindNames;
        std::vector<int> bindOf;
        bool bindsResolved = false;
        // The columns of a query's statement as its last run described them (name, declared
        // type, origin, NOT NULL), for the next run that takes the same statement back from
        // idle while SQLite has not prepared it again; a column `typedByValue` takes its type
        // from each run's rows.
        std::vector<ColumnInfo> described;
        std::vector<char> typedByValue;
        sqlite3_stmt* describedFor = nullptr;
        int describedPrepares = -1;
        ~Cached() override {
            if (idle) sqlite3_finalize(idle);
            plain.Finalize();
        }
        // The statements kept idle, its shape's included.
        void FinalizeIdle() {
            if (idle) sqlite3_finalize(idle), idle = nullptr;
            plain.Finalize();
            if (bound) {
                if (bound->idle) sqlite3_finalize(bound->idle), bound->idle = nullptr;
                bound->plain.Finalize();
            }
        }
    };
    // Empties the statement cache; entries callers kept lapse.
    void DropCache();
    std::shared_ptr<Cached> Lookup(std::string_view oracle);
    // The translation of `oracle` for this engine's catalogue, taken from the process's
    // translations of the same text when the default routines are the same and every
    // table it read has the same columns here (SqliteEngine.cpp), else made and kept there.
    Translation SharedTranslate(std::string_view oracle);
    struct KeptTranslation;
    struct KeptTranslations;
    static KeptTranslations* Kept();  // null once the library is going away
    // Run's steps: the statement, its binds, then its rows or its changes.
    // `cached` is the caller's, held until Run returns (no copy: a script's line would
    // count it up and down three more times).
    ExecResult Run(const Translation& tr, std::string_view oracle, Binds& binds, const Locals* locals,
                   const std::shared_ptr<Cached>& cached, bool expression = false);
    // `reused`: the statement is one kept idle from an earlier run, not prepared now.
    sqlite3_stmt* Prepare(const Translation& tr, std::string_view oracle, Cached* cached, PlainForm* plain = nullptr,
                          bool* reused = nullptr);
    // The entry's plain form when this run's values need none of the calls it leaves out.
    PlainForm* PlainFor(const Translation& tr, Cached* cached, const Locals* locals);
    // Each parameter's bind (nullptr: a block's local, a type, or none) into resolved_, read
    // by PlainFor and BindParams before the statement steps (a routine run by the step may
    // resolve its own statements' binds over it).
    void ResolveBinds(const Translation& tr, const Binds& binds, Cached* cached = nullptr);
    std::vector<const Bind*> resolved_;
    // The statement's text prepared with only the function table's
    // functions and the registered routines callable: SQLite's other built-ins
    // (FTS3_TOKENIZER, RANDOMBLOB, PRINTF...) are ORA-00904, also inside a view.
    int PrepareGuarded(const std::string& text, sqlite3_stmt** st, bool persistent = true);
    static int Authorize(void* connection, int action, const char*, const char* name, const char*, const char*);
    static int AllowFunction(void* self, const char* name);
    void InstallAuthorizer();
    std::string refusedFunction_;
    void BindParams(sqlite3_stmt* st, const Translation& tr, std::string_view oracle, const Binds& binds,
                    const Locals* locals);
    // `described`: the entry whose statement `st` is (`reused`: kept idle since its last run),
    // which keeps its columns' description; null for none.
    std::unique_ptr<ResultSet> ReadRows(sqlite3_stmt* st, const Translation& tr, std::string_view oracle,
                                        std::int64_t& count, Cached* described = nullptr, bool reused = false);
    // What the statement says of a column; `typedByValue` when nothing does but its values.
    ColumnInfo DescribeColumn(sqlite3_stmt* st, int c, const Translation& tr, bool& typedByValue) const;
    std::int64_t RunToEnd(sqlite3_stmt* st, const Translation& tr, std::string_view oracle);
    ExecResult ExecuteStatement(std::string_view oracleSql, Binds& binds, std::shared_ptr<Cached> c);
    void ApplySessionSettings(const std::vector<std::pair<std::string, std::string>>& settings,
                              std::string_view oracle);
    void SyncRoutines();
    // Joins the connection's shared state (or starts it), and leaves it taking every
    // registration of this engine off the handle; the engines that stay register
    // theirs again.
    void JoinConnection();
    void LeaveConnection();
    void RegisterAll();
    static void Reregister(void* engine);
    void CreateSideTables();
    void RecreateTempTables();
    void RunDdl(const Translation& tr, std::string_view oracle);
    void InvalidateCaches();
    std::int64_t Sequence(const std::string& name, bool next);
    // Numbers handed out since the last commit become durable (true) or stay
    // remembered only by the process (false: a rollback or a failed statement).
    void SettleSequences(bool committed);
    void ForgetSequence(const std::string& name);
    void ClearOnCommitTables();
    // Something changed what statements read that SQLite's change counts miss.
    void NoteChange() {
        if (host_.connection) ++host_.connection->changes;
    }

    sqlite3* db_;
    bool owned_;
    EngineOptions options_;
    std::function<void()> commitHook_;
    RoutineRegistry* registry_;
    std::uint64_t registryVersion_ = ~0ull;
    std::set<std::string> registered_;
    Registrations registrations_;
    SessionState session_;
    FunctionHost host_;
    std::function<void(const TraceEntry&)> tracer_;
    bool inTransaction_ = false;
    int depth_ = 0;  // > 0 while a statement of ours is running (routines calling back)
    // The outermost block begun outside a transaction: whether it began one of its own
    // holding the write lock (BEGIN IMMEDIATE), and whether a COMMIT or ROLLBACK inside it
    // already ended part of it (then it may not run again).
    int blocks_ = 0;
    bool blockOutside_ = false;
    bool blockBegan_ = false;
    bool blockEnded_ = false;
    // Looked up by the caller's text without copying it.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<Cached>, TextHash, std::equal_to<>> cache_;
    std::list<const std::string*> recent_;  // cache_'s keys, most recently used first
    size_t cacheSize_ = 1000;
    ShapeCache shapes_;             // texts that differ only in their literals share a translation
    std::shared_ptr<Cached> last_;  // the entry Lookup found last, and its text
    std::string lastText_;
    BoundLiterals boundValues_;  // a literal INSERT's literals, handed to its entry
    struct TableColumns {
        std::map<std::string, std::string> types;  // upper-case name -> declared type
        std::vector<std::string> order;
        std::string rowKey;  // the column SQLite stores as the row key, under its declared type
    };
    const TableColumns& LoadColumns(std::string_view table) const;
    mutable std::unordered_map<std::string, TableColumns> columns_;
    // While SharedTranslate translates: the tables whose columns the translation read.
    mutable std::vector<std::string>* reading_ = nullptr;
    std::map<std::string, std::int64_t> currval_;
    std::string databaseKey_;
    std::map<std::string, std::int64_t> pendingSequences_;
    std::vector<std::string> onCommitDelete_;
    // The engine's own statements (LOCK TABLE's), kept prepared for the connection.
    int StepOwn(sqlite3_stmt*& st, const char* text);
    // One statement of the engine's own kept by its text: SQLITE_OK, or the error.
    int StepKept(const std::string& sql);
    void ExecKept(const std::string& sql);
    std::unordered_map<std::string, sqlite3_stmt*> ownKept_;
    bool TableExists(const std::string& table);
    void FinalizeOwn();
    sqlite3_stmt* ownSchemaVersion_ = nullptr;
    sqlite3_stmt* ownTableExists_ = nullptr;
    sqlite3_stmt* ownLockWrite_ = nullptr;
    std::set<std::string> tablesFound_;  // under the schema cookie tablesFoundVersion_
    std::int64_t tablesFoundVersion_ = -1;
};


}  // namespace db::sql
