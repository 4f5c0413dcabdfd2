#include "platform/db/sql/SqliteEngine.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "platform/core/Text.h"
#include "platform/db/sql/FunctionTable.h"
#include "platform/db/sql/MemoryImage.h"
#include "platform/db/sql/OracleFormat.h"
#include "platform/db/sql/SqliteEngineImpl.h"

namespace db {

std::unique_ptr<Engine> OpenSqliteEngine(sqlite3* handle, bool takeOwnership, const EngineOptions& options) {
    return std::make_unique<sql::SqliteEngine>(handle, takeOwnership, options);
}

namespace {

// SQLite counts the memory it holds under a process-wide mutex at every allocation and
// free: some six hundred locks a page of a note layout, and nothing of the system reads
// the count. Set when the library is loaded, before SQLite starts; a program that started
// SQLite before keeps it as it set it (SQLITE_MISUSE, nothing changed).
[[maybe_unused]] const int kMemoryNotCounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

sqlite3* OpenHandle(const std::string& path, bool create) {
    sqlite3* db = nullptr;
    // A handle is used by one thread at a time (each thread opens its own), so it needs no
    // lock of its own: the system's SQLite is built serialized, and taking the handle's
    // mutex in every step and column read was ~8 % of reading a long result.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw Ora(12154, "TNS:could not resolve the connect identifier specified (" + path + ": " + msg + ")");
    }
    return db;
}

}  // namespace

std::unique_ptr<Engine> OpenSqliteEngine(const std::string& path, const EngineOptions& options) {
    return OpenSqliteEngine(OpenHandle(path, true), true, options);
}

sqlite3* OpenSqliteHandle(const std::string& path, bool create) { return OpenHandle(path, create); }

void CloseSqliteHandle(sqlite3* handle) { sqlite3_close_v2(handle); }

}  // namespace db

namespace db::sql {

namespace {

int OraCodeOf(const std::string& msg) {
    if (msg.rfind("ORA-", 0) != 0) return -1;
    return std::atoi(msg.c_str() + 4);
}

// "KORVA_VEN.PEDIDO.CAMPO" → "KORVA_VEN"."PEDIDO"."CAMPO"
std::string OracleQuoted(const std::string& dotted) {
    std::string out = "\"";
    for (char c : dotted) out += c == '.' ? std::string("\".\"") : std::string(1, c);
    return out + "\"";
}

// Skips blanks and comments from `at`.
size_t SkipBlanks(const std::string& s, size_t at) {
    while (at < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s[at]))) ++at;
        else if (s.compare(at, 2, "/*") == 0) {
            auto e = s.find("*/", at + 2);
            at = e == std::string::npos ? s.size() : e + 2;
        } else if (s.compare(at, 2, "--") == 0) {
            auto e = s.find('\n', at);
            at = e == std::string::npos ? s.size() : e + 1;
        } else break;
    }
    return at;
}

// The word (or "quoted name") at `at`, upper case unless quoted; `at` moves past it.
std::string NextName(const std::string& s, size_t& at) {
    at = SkipBlanks(s, at);
    if (at < s.size() && s[at] == '"') {
        auto e = s.find('"', at + 1);
        if (e == std::string::npos) return {};
        std::string name = s.substr(at + 1, e - at - 1);
        at = e + 1;
        return name;
    }
    size_t start = at;
    while (at < s.size() && (std::isalnum(static_cast<unsigned char>(s[at])) || s[at] == '_' || s[at] == '$' ||
                             s[at] == '#' || s[at] == '.'))
        ++at;
    return core::UpperCase(s.substr(start, at - start));
}

// The table a DML statement writes (for error texts): the name after INSERT INTO,
// UPDATE or DELETE FROM, quoted (a folded "SCHEMA.TABLE") or not; for other
// statements the first quoted name.
std::string TargetTable(const std::string& sqliteText) {
    size_t at = 0;
    std::string verb = NextName(sqliteText, at);
    if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE") {
        std::string name = NextName(sqliteText, at);
        if (name == "OR") {  // INSERT OR REPLACE, UPDATE OR IGNORE
            NextName(sqliteText, at);
            name = NextName(sqliteText, at);
        }
        if (name == "INTO" || name == "FROM") name = NextName(sqliteText, at);
        if (!name.empty()) return name;
    }
    auto q = sqliteText.find('"');
    if (q == std::string::npos) return {};
    auto e = sqliteText.find('"', q + 1);
    return sqliteText.substr(q + 1, e - q - 1);
}

bool IsDelete(const std::string& sqliteText) {
    size_t at = 0;
    return NextName(sqliteText, at) == "DELETE";
}

// Materialised rows: the dataset layer buffers anyway, and reading everything at
// once lets the statement be reset before the caller runs the next one. Each row is
// kept packed in the dataset's own form (PackedValues.h) rather than as Values (40 bytes
// each, however small), one row after the other in blocks (no allocation per row). A
// dataset takes the blocks over and keeps its rows where they are (TakeBlocks); for any
// other reader a block is given back once the rows after it are being taken: a long
// result would otherwise hold every value twice over at the moment it is read.
class Rows final : public ResultSet {
public:
    std::vector<ColumnInfo> columns;
    long at = -1;
    const std::vector<ColumnInfo>& Columns() const override { return columns; }
    bool Next() override {
        if (!Advance()) return false;
        Unpack(current_);
        return true;
    }
    const Value& Get(int c) const override {
        if (at < 0 || at >= static_cast<long>(count_)) throw std::out_of_range("Rows::Get");
        return current_.at(static_cast<size_t>(c));
    }
    bool TakeRow(std::vector<Value>& out) override {
        if (!Advance()) return false;
        Unpack(out);
        return true;
    }
    bool TakePacked(std::string_view& row) override {
        if (!Advance()) return false;
        row = row_;
        return true;
    }
    bool TakeBlocks(packed::Blocks& out) override {
        if (at >= 0 || !own_) return false;
        out = std::move(blocks_);
        own_ = false;
        return true;
    }
    size_t Count() const { return count_; }
    std::int64_t RowsLeft() const override {
        return static_cast<std::int64_t>(count_) - std::min<std::int64_t>(at + 1, static_cast<std::int64_t>(count_));
    }

    // What the rows are written into while the statement is stepped.
    packed::Blocks& Out() { return blocks_; }

    // Packs `v`, a value of SQLite's storage class `type`, onto the row being written.
    static void Append(packed::Blocks& out, sqlite3_value* v, int type) {
        switch (type) {
            case SQLITE_INTEGER: packed::AppendInteger(out, sqlite3_value_int64(v)); break;
            case SQLITE_FLOAT: {
                // SQLite's own operators overflow to infinity; NUMBER has none.
                const double d = sqlite3_value_double(v);
                if (!std::isfinite(d)) throw Ora(1426, "numeric overflow");
                packed::AppendFloat(out, d);
                break;
            }
            case SQLITE_TEXT: {
                // The bytes as they are (a text read as a blob is not converted): reading it
                // as text would first copy a value with no terminator, as a column read from
                // its page has none, only to add one. The length first: it makes a UTF-16
                // database's text UTF-8, whose bytes the blob then hands over.
                const int n = sqlite3_value_bytes(v);
                const void* p = n ? sqlite3_value_blob(v) : "";
                packed::AppendBytes(out, packed::kText, p, static_cast<size_t>(n));
                break;
            }
            case SQLITE_BLOB: {
                const void* p = sqlite3_value_blob(v);
                packed::AppendBytes(out, packed::kBlob, p, static_cast<size_t>(sqlite3_value_bytes(v)));
                break;
            }
            default: packed::AppendNull(out);
        }
    }

    // Ends the row written since the last one.
    void EndRow() {
        blocks_.EndRow();
        ++count_;
    }

    // After the last row: where the blocks are, for reading them whoever holds them.
    void Seal() { spans_ = blocks_.Chunks(); }

private:
    // Moves to the next row, giving back the blocks before its own while they are this
    // result's: the rows there are taken and what TakePacked handed out of them has lapsed.
    // A row ends where its values do: the rows are read in the order they were written.
    bool Advance() {
        if (at >= static_cast<long>(count_)) return false;
        if (++at >= static_cast<long>(count_)) {
            if (own_) blocks_.Clear();
            row_ = {};
            return false;
        }
        if (!next_) next_ = spans_[0].data;
        while (next_ == spans_[block_].data + spans_[block_].used) {
            if (own_) blocks_.Release(block_);
            next_ = spans_[++block_].data;
        }
        const std::uint8_t* start = next_;
        for (size_t c = 0; c < columns.size(); ++c) next_ = packed::Skip(next_);
        row_ = std::string_view(reinterpret_cast<const char*>(start), size_t(next_ - start));
        return true;
    }

    // The row at `at` as values, into the values `out` held (a text into the string it held).
    void Unpack(std::vector<Value>& out) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(row_.data());
        out.resize(columns.size());
        for (Value& v : out) {
            packed::ReadInto(p, v);
            p = packed::Skip(p);
        }
    }

    packed::Blocks blocks_;
    bool own_ = true;  // the blocks are still this result's (no TakeBlocks)
    std::vector<packed::Blocks::Chunk> spans_;
    size_t count_ = 0;                      // rows
    size_t block_ = 0;                      // the block of the row at `at`
    const std::uint8_t* next_ = nullptr;    // where the row after it starts
    std::string_view row_;                  // the row at `at`
    std::vector<Value> current_;
};

}  // namespace

SqliteEngine::SqliteEngine(sqlite3* db, bool owned, const EngineOptions& options)
    : db_(db), owned_(owned), options_(options),
      registry_(options.routines ? options.routines : &RoutineRegistry::Default()) {
    host_.engine = this;
    host_.session = &session_;
    host_.sequence = [this](const std::string& name, bool next) { return Sequence(name, next); };
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    cacheSize_ = std::max<size_t>(options.translationCacheSize, 1);
    // "X" must never silently become the string 'X' when X is not a column.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (!FileName().empty() && !options.lookOnly) Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA foreign_keys=ON");
    Exec("PRAGMA case_sensitive_like=ON");
    // Up to 16 MB of pages (SQLite's default is 2 MB): a workbench's whole-history list
    // reads the same index pages again per row, through a system call each when evicted.
    // No more: SQLite's sorter also keeps up to the cache's size of rows in memory before
    // it writes them to a temporary file, and a 64 MB cache made a long sorted list hold
    // both for no measurable speed. A database in memory keeps every page whatever this
    // says (an image's evicted page is read back by a copy), so there the size only sets
    // how much the sorter sorts at once before it merges sorted runs, and a run past the
    // core's share of the CPU cache sorts slower: a GROUP BY of 1M rows took 0.71 s with
    // 16 MB runs, 0.44 s with 2 MB ones (SQLite's own default, kept there).
    Exec(FileName().empty() ? "PRAGMA cache_size=-2000" : "PRAGMA cache_size=-16384");
    JoinConnection();
    try {
        RegisterOracleFunctions(db_, &host_, &registrations_);
        InstallAuthorizer();
        if (!options.lookOnly) {
            CreateSideTables();
            RecreateTempTables();
        }
        SyncRoutines();
    } catch (...) {
        LeaveConnection();
        throw;
    }
}

SqliteEngine::~SqliteEngine() {
    DropCache();
    FinalizeOwn();
    if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (commitHook_) sqlite3_commit_hook(db_, nullptr, nullptr);
    // A host's handle outlives this engine, and maybe the code it came with: nothing
    // on it may point here any more.
    LeaveConnection();
    if (owned_) sqlite3_close_v2(db_);
}

std::string SqliteEngine::FileName() const {
    // A database put back from an image is in memory, its name no file's.
    const char* file = sqlite3_db_filename(db_, "main");
    return file && !OnImage(db_) ? file : "";
}

std::unique_ptr<Engine> SqliteEngine::OpenSibling() const {
    std::string file = FileName();
    if (file.empty()) throw Ora(12154, "TNS:an in-memory database has no second connection");
    return OpenSqliteEngine(OpenHandle(file, false), true, options_);
}

std::unique_ptr<Engine> SqliteEngine::CopyDatabase(const std::string& name) const {
    sqlite3* copy = OpenHandle(name, true);
    sqlite3_backup* b = sqlite3_backup_init(copy, "main", db_, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(copy);
    if (b && sqlite3_backup_finish(b) != SQLITE_OK && rc == SQLITE_DONE) rc = sqlite3_errcode(copy);
    if (rc != SQLITE_DONE) {
        std::string why = sqlite3_errmsg(copy);
        sqlite3_close(copy);
        throw Ora(12154, "TNS:could not resolve the connect identifier specified (" + name + ": " + why + ")");
    }
    return OpenSqliteEngine(copy, true, options_);
}

bool SqliteEngine::Empty() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM sqlite_schema", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const bool empty = rc == SQLITE_ROW && sqlite3_column_int64(st, 0) == 0;
    std::string why = rc == SQLITE_ROW ? std::string() : sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (!why.empty()) throw Ora(1115, "IO error reading block from file (" + why + ")");
    return empty;
}

std::vector<std::string> SqliteEngine::PrivateTables() const {
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT NAME FROM temp.sqlite_schema WHERE TYPE = 'table'", -1, &st, nullptr) !=
        SQLITE_OK)
        return names;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        auto dot = name.rfind('.');
        names.push_back(dot == std::string::npos ? name : name.substr(dot + 1));
    }
    sqlite3_finalize(st);
    return names;
}

void SqliteEngine::Savepoint(const std::string& name) {
    if (sqlite3_exec(db_, ("SAVEPOINT \"" + name + "\"").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Ora(600, std::string("internal error code, arguments: [") + sqlite3_errmsg(db_) + "]");
}

bool SqliteEngine::RollbackToSavepoint(const std::string& name) {
    std::string sp = "\"" + name + "\"";
    if (sqlite3_exec(db_, ("ROLLBACK TO " + sp).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    NoteChange();
    ReleaseSavepoint(name);
    return true;
}

void SqliteEngine::ReleaseSavepoint(const std::string& name) {
    sqlite3_exec(db_, ("RELEASE \"" + name + "\"").c_str(), nullptr, nullptr, nullptr);
}

void SqliteEngine::SetCommitHook(std::function<void()> hook) {
    commitHook_ = std::move(hook);
    if (!commitHook_) {
        sqlite3_commit_hook(db_, nullptr, nullptr);
        return;
    }
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            static_cast<SqliteEngine*>(self)->commitHook_();
            return 0;  // never turns the commit into a rollback
        },
        this);
}

namespace {

void AdoptConnection(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto** out = static_cast<ConnectionState**>(sqlite3_user_data(ctx));
    *out = static_cast<ConnectionState*>(sqlite3_value_pointer(argv[0], "korva-connection"));
    sqlite3_result_null(ctx);
}

}  // namespace

void SqliteEngine::JoinConnection() {
    // An engine already on the handle hands over the connection's state.
    ConnectionState* found = nullptr;
    sqlite3_create_function_v2(db_, "ORA$ADOPT", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, &found, AdoptConnection, nullptr,
                               nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT \"ORA$ADOPT\"(\"ORA$CONNECTION\"())", -1, &st, nullptr) == SQLITE_OK)
        sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_create_function_v2(db_, "ORA$ADOPT", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Code built from other sources would not agree on the layout: keep apart from it.
    if (found && (found->magic != ConnectionState::kMagic || found->size != sizeof(ConnectionState))) found = nullptr;
    if (!found) {
        static std::atomic<std::uint64_t> serials{0};
        found = new ConnectionState;
        found->serial = ++serials;
    }
    ++found->engines;
    found->members.push_back({this, &SqliteEngine::Reregister});
    host_.connection = found;
    session_.ShareData(&found->session);
}

void SqliteEngine::LeaveConnection() {
    ConnectionState* c = host_.connection;
    if (!c) return;
    host_.connection = nullptr;
    session_.ShareData(nullptr);
    Unregister(db_, registrations_);
    registrations_ = {};
    std::erase_if(c->members, [this](const ConnectionState::Member& m) { return m.engine == this; });
    if (c->running == &host_) c->running = nullptr;
    // The functions were last-opened-wins; whoever stays puts theirs back in the
    // order they opened, so the handle ends as it was before this engine came.
    auto stay = c->members;
    for (auto& m : stay) m.reregister(m.engine);
    // The authorizer is now the last one's that stays; with none, nothing may point at the state.
    if (stay.empty()) sqlite3_set_authorizer(db_, nullptr, nullptr);
    if (--c->engines == 0) delete c;
}

void SqliteEngine::Reregister(void* engine) { static_cast<SqliteEngine*>(engine)->RegisterAll(); }

void SqliteEngine::RegisterAll() {
    // Statements prepared while the other engine's functions and table functions were
    // on the handle may still hold them.
    last_.reset();
    for (auto& [k, c] : cache_) c->FinalizeIdle();
    shapes_.Clear();  // the shapes' statements not held above go with them
    registrations_ = {};
    RegisterOracleFunctions(db_, &host_, &registrations_);
    for (auto& r : registry_->All()) RegisterRoutine(db_, &host_, r, &registrations_);
    InstallAuthorizer();
}

void SqliteEngine::Exec(const std::string& sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        (void)msg;
        throw MapError(rc, sql, StatementKind::Ddl, "");
    }
}

// The engine's own statements of every transaction (BEGIN, COMMIT, its savepoints) kept
// prepared, not read again each time they run.
int SqliteEngine::StepKept(const std::string& sql) {
    sqlite3_stmt*& st = ownKept_[sql];
    int rc = StepOwn(st, sql.c_str());
    if (st) {
        const int reset = sqlite3_reset(st);
        if (rc == SQLITE_ROW) rc = SQLITE_DONE;
        else if (rc != SQLITE_DONE && reset != SQLITE_OK) rc = reset;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqliteEngine::ExecKept(const std::string& sql) {
    int rc = StepKept(sql);
    if (rc != SQLITE_OK) throw MapError(rc == SQLITE_ERROR ? sqlite3_errcode(db_) : rc, sql, StatementKind::Ddl, "");
}

void SqliteEngine::CreateSideTables() {
    Exec(
        "CREATE TABLE IF NOT EXISTS \"ORA$SEQUENCES\"(NAME TEXT PRIMARY KEY, LAST_NUMBER INTEGER NOT NULL, "
        "INCREMENT_BY INTEGER NOT NULL, MAX_VALUE INTEGER, MIN_VALUE INTEGER, CYCLE_FLAG INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS \"ORA$TEMP_TABLES\"(NAME TEXT PRIMARY KEY, DDL TEXT NOT NULL, "
        "DELETE_ON_COMMIT INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS \"ORA$LOCK\"(N INTEGER);"
        "CREATE TABLE IF NOT EXISTS \"ORA$CONSTRAINTS\"(TABLE_NAME TEXT NOT NULL, NAME TEXT NOT NULL, TYPE TEXT NOT "
        "NULL, "
        "COLUMNS TEXT, R_TABLE_NAME TEXT, R_COLUMNS TEXT);"
        // A single-column integer key SQLite keeps as its row key is declared INTEGER there;
        // its declared type is kept here, for everything that reads the column's type.
        "CREATE TABLE IF NOT EXISTS \"ORA$ROW_KEYS\"(TABLE_NAME TEXT NOT NULL, COLUMN_NAME TEXT NOT NULL, "
        "DATA_TYPE TEXT NOT NULL, PRIMARY KEY (TABLE_NAME, COLUMN_NAME));"
        "CREATE TABLE IF NOT EXISTS DUAL(DUMMY VARCHAR2(1));"
        "INSERT INTO DUAL SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL);"
        "INSERT INTO \"ORA$LOCK\" SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM \"ORA$LOCK\");"
        "CREATE VIEW IF NOT EXISTS ALL_TAB_COLUMNS AS "
        "SELECT OWNER, TABLE_NAME, COLUMN_NAME, CASE WHEN INSTR(T, '(') > 0 THEN SUBSTR(T, 1, INSTR(T, '(') - 1) "
        "ELSE T END DATA_TYPE, NULLABLE, COLUMN_ID FROM ("
        "SELECT SUBSTR(M.NAME, 1, INSTR(M.NAME, '.') - 1) OWNER, SUBSTR(M.NAME, INSTR(M.NAME, '.') + 1) TABLE_NAME, "
        "P.NAME COLUMN_NAME, COALESCE(K.DATA_TYPE, P.TYPE) T, CASE WHEN P.\"notnull\" THEN 'N' ELSE 'Y' END "
        "NULLABLE, P.CID + 1 COLUMN_ID "
        "FROM sqlite_schema M JOIN pragma_table_info(M.NAME) P "
        "LEFT JOIN \"ORA$ROW_KEYS\" K ON K.TABLE_NAME = M.NAME AND K.COLUMN_NAME = P.NAME "
        "WHERE M.TYPE IN ('table', 'view') AND INSTR(M.NAME, '.') > 0);"
        "CREATE VIEW IF NOT EXISTS ALL_USERS AS "
        "SELECT DISTINCT SUBSTR(NAME, 1, INSTR(NAME, '.') - 1) USERNAME, 0 USER_ID FROM sqlite_schema "
        "WHERE INSTR(NAME, '.') > 0;"
        // LAST_NUMBER as Oracle shows a sequence without a cache: the number NEXTVAL hands out next.
        "CREATE VIEW IF NOT EXISTS ALL_SEQUENCES AS "
        "SELECT SUBSTR(NAME, 1, INSTR(NAME, '.') - 1) SEQUENCE_OWNER, SUBSTR(NAME, INSTR(NAME, '.') + 1) "
        "SEQUENCE_NAME, MIN_VALUE, MAX_VALUE, INCREMENT_BY, LAST_NUMBER + INCREMENT_BY LAST_NUMBER "
        "FROM \"ORA$SEQUENCES\";");
    // A file made before row keys has the view that reads SQLite's types alone.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE NAME = 'ALL_TAB_COLUMNS' AND SQL LIKE '%ORA$ROW_KEYS%'",
                       -1, &st, nullptr);
    bool rowKeys = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    if (!rowKeys) {
        Exec("DROP VIEW IF EXISTS ALL_TAB_COLUMNS");
        CreateSideTables();
        return;
    }
    // A file made before sequences kept their limits gets the columns, with no limit.
    st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT 1 FROM pragma_table_info('ORA$SEQUENCES') WHERE NAME = 'MAX_VALUE'", -1, &st,
                       nullptr);
    bool limits = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    if (!limits)
        Exec(
            "ALTER TABLE \"ORA$SEQUENCES\" ADD COLUMN MAX_VALUE INTEGER;"
            "ALTER TABLE \"ORA$SEQUENCES\" ADD COLUMN MIN_VALUE INTEGER;"
            "ALTER TABLE \"ORA$SEQUENCES\" ADD COLUMN CYCLE_FLAG INTEGER NOT NULL DEFAULT 0;");
}

void SqliteEngine::RecreateTempTables() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT NAME, DDL, DELETE_ON_COMMIT FROM \"ORA$TEMP_TABLES\"", -1, &st, nullptr);
    std::vector<std::string> ddl;
    onCommitDelete_.clear();
    // A damaged row is the database's fault, not a reason to lose the statement.
    bool damaged = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (!name || !text) {
            damaged = true;
            continue;
        }
        ddl.push_back(text);
        if (sqlite3_column_int(st, 2)) onCommitDelete_.push_back(name);
    }
    sqlite3_finalize(st);
    if (damaged) throw Ora(600, "internal error: a session-private table of ORA$TEMP_TABLES has no name or DDL");
    for (auto& d : ddl) {
        std::string sql = d;
        auto at = sql.find("CREATE TEMP TABLE ");
        if (at == 0) sql.insert(18, "IF NOT EXISTS ");
        Exec(sql);
    }
}

void SqliteEngine::SyncRoutines() {
    std::uint64_t v = registry_->Version();
    if (v == registryVersion_) return;
    registryVersion_ = v;
    for (auto& r : registry_->All()) {
        RegisterRoutine(db_, &host_, r, &registrations_);
        registered_.insert(r->name);
    }
    // Name resolution depends on which routines exist.
    DropCache();
}

void SqliteEngine::DropCache() {
    NoteChange();
    for (auto& [k, c] : cache_) {
        c->FinalizeIdle();
        c->dropped = true;
    }
    cache_.clear();
    recent_.clear();
    last_.reset();
    shapes_.Clear();
}

void SqliteEngine::InvalidateCaches() {
    DropCache();
    columns_.clear();
}

bool SqliteEngine::IsRoutine(std::string_view n) const {
    auto r = registry_->Find(n);
    return r && r->kind != RoutineKind::TableFunction;
}
bool SqliteEngine::IsTableFunction(std::string_view n) const {
    auto r = registry_->Find(n);
    return r && r->kind == RoutineKind::TableFunction;
}
FieldType SqliteEngine::RoutineResult(std::string_view n) const {
    auto r = registry_->Find(n);
    return r ? r->result : FieldType::Unknown;
}

const SqliteEngine::TableColumns& SqliteEngine::LoadColumns(std::string_view table) const {
    std::string key(table);
    if (reading_) reading_->push_back(key);
    auto it = columns_.find(key);
    if (it != columns_.end()) return it->second;
    TableColumns cols;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT NAME, TYPE FROM pragma_table_info(?1)", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string name = core::UpperCase(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            cols.types[name] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            cols.order.push_back(name);
        }
    }
    sqlite3_finalize(st);
    // The row key's declared type (a file opened only to look may not have the table yet).
    st = nullptr;
    if (!cols.order.empty() &&
        sqlite3_prepare_v2(db_, "SELECT COLUMN_NAME, DATA_TYPE FROM \"ORA$ROW_KEYS\" WHERE TABLE_NAME = ?1", -1, &st,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string name = core::UpperCase(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            auto c = cols.types.find(name);
            if (c == cols.types.end()) continue;
            c->second = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            cols.rowKey = name;
        }
    }
    sqlite3_finalize(st);
    return columns_.emplace(key, std::move(cols)).first->second;
}

std::string SqliteEngine::ColumnType(std::string_view table, std::string_view column) const {
    const TableColumns& cols = LoadColumns(table);
    auto c = cols.types.find(core::UpperCase(column));
    return c == cols.types.end() ? std::string() : c->second;
}

std::vector<std::string> SqliteEngine::Columns(std::string_view table) const { return LoadColumns(table).order; }

std::string SqliteEngine::RowKey(std::string_view table) const { return LoadColumns(table).rowKey; }

namespace {

// Oracle hands a sequence number out once, whatever becomes of the transaction
// that took it. The sequence row is written in the caller's transaction (SQLite
// has one writer per file, so no other connection could write it meanwhile), and
// the process remembers every number handed out until a commit makes it durable:
// after a rollback the next NEXTVAL continues past the remembered number instead
// of handing it out again. Across processes only committed numbers are known.
struct SequenceMemory {
    std::mutex mutex;
    std::map<std::string, std::int64_t> last;  // database key + '|' + name -> last number handed out
};
SequenceMemory& Sequences() {
    static SequenceMemory memory;
    return memory;
}

std::string DatabaseKey(sqlite3* db) {
    static std::atomic<std::uint64_t> next{0};
    const char* file = sqlite3_db_filename(db, "main");
    if (file && *file && !OnImage(db)) return file;
    return "memory:" + std::to_string(++next);  // a memory database is its connection's own
}

}  // namespace

std::int64_t SqliteEngine::Sequence(const std::string& name, bool next) {
    if (!next) {
        auto it = currval_.find(name);
        if (it == currval_.end()) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db_, "SELECT 1 FROM \"ORA$SEQUENCES\" WHERE NAME = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            bool exists = sqlite3_step(st) == SQLITE_ROW;
            sqlite3_finalize(st);
            if (!exists) throw Ora(2289, "sequence does not exist");
            throw Ora(8002, "sequence " + name + ".CURRVAL is not yet defined in this session");
        }
        return it->second;
    }
    if (databaseKey_.empty()) databaseKey_ = DatabaseKey(db_);
    std::string key = databaseKey_ + "|" + name;
    SequenceMemory& memory = Sequences();
    std::lock_guard lock(memory.mutex);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_,
                       "SELECT LAST_NUMBER, INCREMENT_BY, MAX_VALUE, MIN_VALUE, CYCLE_FLAG FROM \"ORA$SEQUENCES\" "
                       "WHERE NAME = ?1",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(st);
        if (rc == SQLITE_DONE) throw Ora(2289, "sequence does not exist");
        throw MapError(rc, name, StatementKind::Dml, "");
    }
    std::int64_t stored = sqlite3_column_int64(st, 0), increment = sqlite3_column_int64(st, 1);
    std::optional<std::int64_t> maxValue, minValue;
    if (sqlite3_column_type(st, 2) != SQLITE_NULL) maxValue = sqlite3_column_int64(st, 2);
    if (sqlite3_column_type(st, 3) != SQLITE_NULL) minValue = sqlite3_column_int64(st, 3);
    bool cycle = sqlite3_column_int(st, 4) != 0;
    sqlite3_finalize(st);
    std::int64_t base = stored;
    if (auto it = memory.last.find(key); it != memory.last.end())
        base = increment > 0 ? std::max(stored, it->second) : std::min(stored, it->second);
    std::int64_t v = base + increment;
    // Past its limit a sequence starts again from the other end when it cycles, else refuses.
    bool past = increment > 0 ? maxValue && (v > *maxValue || base > *maxValue - increment)
                              : minValue && (v < *minValue || base < *minValue - increment);
    if (past && !cycle)
        throw Ora(8004, "sequence " + name + ".NEXTVAL " +
                            (increment > 0 ? "exceeds MAXVALUE" : "goes below MINVALUE") +
                            " and cannot be instantiated");
    if (past) v = increment > 0 ? minValue.value_or(1) : maxValue.value_or(-1);
    sqlite3_prepare_v2(db_, "UPDATE \"ORA$SEQUENCES\" SET LAST_NUMBER = ?2 WHERE NAME = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, v);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw MapError(rc, name, StatementKind::Dml, "");
    memory.last[key] = v;
    NoteChange();
    pendingSequences_[key] = v;
    currval_[name] = v;
    return v;
}

void SqliteEngine::SettleSequences(bool committed) {
    if (pendingSequences_.empty()) return;
    if (committed) {
        // Numbers the sequence table now holds durably need no remembering. Those
        // whose statement failed (SQLite undid its write) stay remembered.
        SequenceMemory& memory = Sequences();
        std::lock_guard lock(memory.mutex);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT LAST_NUMBER, INCREMENT_BY FROM \"ORA$SEQUENCES\" WHERE NAME = ?1", -1, &st,
                           nullptr);
        for (auto& [key, v] : pendingSequences_) {
            std::string name = key.substr(key.rfind('|') + 1);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                std::int64_t stored = sqlite3_column_int64(st, 0), increment = sqlite3_column_int64(st, 1);
                bool durable = increment > 0 ? stored >= v : stored <= v;
                auto it = memory.last.find(key);
                if (durable && it != memory.last.end() && it->second == v) memory.last.erase(it);
            }
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    pendingSequences_.clear();
}

void SqliteEngine::ForgetSequence(const std::string& name) {
    if (databaseKey_.empty()) databaseKey_ = DatabaseKey(db_);
    std::string key = databaseKey_ + "|" + name;
    SequenceMemory& memory = Sequences();
    std::lock_guard lock(memory.mutex);
    memory.last.erase(key);
    pendingSequences_.erase(key);
    currval_.erase(name);
}

// "KORVA_VEN.PK_PEDIDO": a constraint is named in its table's schema.
std::string SqliteEngine::Qualified(const std::string& table, const std::string& name) const {
    auto dot = table.find('.');
    std::string schema = dot == std::string::npos ? core::UpperCase(session_.User()) : table.substr(0, dot);
    return schema + "." + name;
}

// The recorded name of the key of `table` of one of `types` over `columns`
// ("A,B", upper case); an Oracle-like system name when the DDL did not say.
std::string SqliteEngine::ConstraintName(const std::string& table, const std::string& types,
                                         const std::string& columns) const {
    sqlite3_stmt* st = nullptr;
    std::string name;
    if (sqlite3_prepare_v2(db_,
                           "SELECT NAME FROM \"ORA$CONSTRAINTS\" WHERE TABLE_NAME = ?1 COLLATE NOCASE "
                           "AND INSTR(?2, TYPE) > 0 AND COLUMNS = ?3 COLLATE NOCASE ORDER BY TYPE",
                           -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, types.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, columns.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    return name.empty() ? "SYS_C0000000" : name;
}

// SQLite does not say which foreign key failed. The statement runs again with
// the keys deferred inside a savepoint, the violation found is read back, and
// everything is undone: a row of the written table without its parent is
// ORA-02291, a row of another table left without its parent is ORA-02292.
EngineError SqliteEngine::ForeignKeyError(sqlite3_stmt* st, const std::string& oracle, const Translation& tr) {
    std::string target = TargetTable(tr.text);
    bool deleting = IsDelete(tr.text);
    std::string childTable;
    int fkid = -1;
    sqlite3_reset(st);
    if (sqlite3_exec(db_, "SAVEPOINT \"ORA$FK\"; PRAGMA defer_foreign_keys = ON", nullptr, nullptr, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {}
        sqlite3_reset(st);
        // The written table first (its own rows missing a parent), then every table.
        for (bool ownRows : {true, false}) {
            if (ownRows && deleting) continue;
            const char* check = ownRows ? "SELECT \"table\", fkid FROM pragma_foreign_key_check(?1)"
                                        : "SELECT \"table\", fkid FROM pragma_foreign_key_check";
            sqlite3_stmt* q = nullptr;
            if (sqlite3_prepare_v2(db_, check, -1, &q, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(q, 1, target.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(q) == SQLITE_ROW) {
                    childTable = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
                    fkid = sqlite3_column_int(q, 1);
                }
            }
            sqlite3_finalize(q);
            if (fkid >= 0) break;
        }
        sqlite3_exec(db_, "PRAGMA defer_foreign_keys = OFF; ROLLBACK TO \"ORA$FK\"; RELEASE \"ORA$FK\"", nullptr,
                     nullptr, nullptr);
    }
    if (fkid < 0) return MapError(SQLITE_CONSTRAINT_FOREIGNKEY, oracle, tr.kind, target);
    std::string columns;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT \"from\" FROM pragma_foreign_key_list(?1) WHERE id = ?2 ORDER BY seq", -1, &q,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(q, 1, childTable.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(q, 2, fkid);
        while (sqlite3_step(q) == SQLITE_ROW)
            columns += (columns.empty() ? "" : ",") +
                       core::UpperCase(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    }
    sqlite3_finalize(q);
    std::string name = Qualified(childTable, ConstraintName(childTable, "R", columns));
    if (deleting || !core::SameText(childTable, target))
        return Ora(2292, "integrity constraint (" + name + ") violated - child record found", oracle);
    return Ora(2291, "integrity constraint (" + name + ") violated - parent key not found", oracle);
}

EngineError SqliteEngine::MapError(int rc, const std::string& oracle, StatementKind kind,
                                   const std::string& target) const {
    std::string msg = sqlite3_errmsg(db_);
    int code = OraCodeOf(msg);
    if (code >= 0) return EngineError(code, msg, oracle);
    auto after = [&](const char* prefix) {
        auto p = msg.find(prefix);
        return p == std::string::npos ? std::string() : msg.substr(p + std::strlen(prefix));
    };
    switch (rc) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY: {
            // "UNIQUE constraint failed: S.T.A, S.T.B" or "...: index 'NAME'"
            std::string cols = after("constraint failed: ");
            std::string table, name;
            if (cols.rfind("index '", 0) == 0) {
                name = cols.substr(7, cols.size() - 8);
                name = name.substr(name.rfind('.') + 1);
                // The twin of a key of several columns that holds its partly NULL keys.
                if (name.size() > 6 && name.compare(name.size() - 6, 6, "$NULOS") == 0) name.resize(name.size() - 6);
                table = target;
            } else {
                std::string list;
                for (size_t at = 0; at < cols.size();) {
                    size_t comma = cols.find(", ", at);
                    std::string one = cols.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                    auto dot = one.rfind('.');
                    table = one.substr(0, dot);
                    list += (list.empty() ? "" : ",") + core::UpperCase(one.substr(dot + 1));
                    at = comma == std::string::npos ? cols.size() : comma + 2;
                }
                name = ConstraintName(table, "PU", list);
            }
            return Ora(1, "unique constraint (" + Qualified(table, name) + ") violated", oracle);
        }
        case SQLITE_CONSTRAINT_NOTNULL: {
            std::string column = OracleQuoted(after("constraint failed: "));
            if (core::UpperCase(oracle).find("UPDATE") != std::string::npos &&
                core::UpperCase(oracle).find("INSERT") == std::string::npos)
                return Ora(1407, "cannot update (" + column + ") to NULL", oracle);
            return Ora(1400, "cannot insert NULL into (" + column + ")", oracle);
        }
        case SQLITE_CONSTRAINT_FOREIGNKEY: {
            bool child = kind == StatementKind::Dml && core::UpperCase(oracle).find("DELETE") != std::string::npos &&
                         core::UpperCase(oracle).find("INSERT") == std::string::npos;
            std::string name = Qualified(target, "SYS_C0000000");
            if (child) return Ora(2292, "integrity constraint (" + name + ") violated - child record found", oracle);
            return Ora(2291, "integrity constraint (" + name + ") violated - parent key not found", oracle);
        }
        case SQLITE_CONSTRAINT_CHECK: {
            std::string name = after("constraint failed: ");
            if (name.rfind("ORA12899$", 0) == 0) {
                auto d = name.find('$', 9);
                std::string col = name.substr(9, d - 9), max = name.substr(d + 1);
                return Ora(12899,
                           "value too large for column " + OracleQuoted(target + "." + col) + " (maximum: " + max + ")",
                           oracle);
            }
            return Ora(2290, "check constraint (" + Qualified(target, core::UpperCase(name)) + ") violated", oracle);
        }
        case SQLITE_BUSY:
        case SQLITE_BUSY_SNAPSHOT:
        case SQLITE_BUSY_TIMEOUT:
        case SQLITE_LOCKED:
            return Ora(54, "resource busy and acquire with NOWAIT specified or timeout expired", oracle);
        default: break;
    }
    if (msg.rfind("no such table: ", 0) == 0 || msg.rfind("no such view", 0) == 0)
        return Ora(942, "table or view does not exist (" + after(": ") + ")", oracle);
    if (auto named = msg.find(" has no column named "); named != std::string::npos)
        return Ora(904, "\"" + core::UpperCase(msg.substr(named + 21)) + "\": invalid identifier", oracle);
    if (msg.rfind("no such column: ", 0) == 0)
        return Ora(904, "\"" + core::UpperCase(after("no such column: ")) + "\": invalid identifier", oracle);
    if (msg.rfind("no such function: ", 0) == 0)
        return Ora(904, "\"" + core::UpperCase(after("no such function: ")) + "\": invalid identifier", oracle);
    if (msg.find("already exists") != std::string::npos)
        return Ora(955, "name is already used by an existing object (" + msg + ")", oracle);
    // What SQLite refuses in a statement's shape, in Oracle's words: "table T has 2
    // columns but 3 values were supplied", "3 values for 2 columns" (a column list)...
    if (msg.find(" values were supplied") != std::string::npos) {
        auto has = msg.find(" has "), but = msg.find(" columns but ");
        if (has != std::string::npos && but != std::string::npos) {
            long columns = std::atol(msg.c_str() + has + 5), values = std::atol(msg.c_str() + but + 13);
            return values > columns ? Ora(913, "too many values", oracle) : Ora(947, "not enough values", oracle);
        }
    }
    if (auto v = msg.find(" values for "); v != std::string::npos && msg.find(" columns") != std::string::npos) {
        long values = std::atol(msg.c_str()), columns = std::atol(msg.c_str() + v + 12);
        return values > columns ? Ora(913, "too many values", oracle) : Ora(947, "not enough values", oracle);
    }
    if (msg.find("sub-select returns ") != std::string::npos) return Ora(913, "too many values", oracle);
    if (msg.find("do not have the same number of result columns") != std::string::npos)
        return Ora(1789, "query block has incorrect number of result columns", oracle);
    if (msg.rfind("ambiguous column name: ", 0) == 0) return Ora(918, "column ambiguously defined", oracle);
    if (msg.rfind("wrong number of arguments to function ", 0) == 0)
        return Ora(909, "invalid number of arguments", oracle);
    if (msg.find("ORDER BY term out of range") != std::string::npos)
        return Ora(1785, "ORDER BY item must be the number of a SELECT-list expression", oracle);
    if (msg.rfind("misuse of aggregate", 0) == 0 || msg.rfind("aggregate functions are not allowed", 0) == 0)
        return Ora(934, "group function is not allowed here", oracle);
    // 'near "X": syntax error': X may be words left over after a whole statement.
    if (msg.rfind("near \"", 0) == 0 && msg.find("\": syntax error") != std::string::npos)
        return SyntaxError(oracle, msg.substr(6, msg.find("\": syntax error") - 6), msg);
    if (msg.find("syntax error") != std::string::npos || msg.find("incomplete input") != std::string::npos)
        return Ora(900, "invalid SQL statement (" + msg + ")", oracle);
    // SQLite's own limits (its parser's stack, expression depth, terms of a compound
    // SELECT, columns, tables of a join, arguments): the statement is too big or too
    // deep for the embedded engine, which is no internal error.
    for (const char* limit : {"parser stack overflow", "Expression tree is too large", "too many terms in compound",
                              "too many columns", "at most 64 tables", "too many arguments on function",
                              "too many FROM clause terms", "too many SQL variables", "string or blob too big",
                              "too many references to"})
        if (msg.find(limit) != std::string::npos)
            return Ora(6550, "statement exceeds a limit of the embedded engine (" + msg + ")", oracle);
    if (rc == SQLITE_TOOBIG) return Ora(6550, "statement exceeds a limit of the embedded engine (" + msg + ")", oracle);
    return Ora(600, "internal error code, arguments: [" + msg + "]", oracle);
}

std::shared_ptr<SqliteEngine::Cached> SqliteEngine::Lookup(std::string_view oracle) {
    SyncRoutines();
    // The same text again (a dataset re-opened, a loop's statement) skips hashing. An entry
    // of a literal INSERT holds its line itself.
    if (last_ && oracle == (last_->bound ? std::string_view(last_->literals.text) : std::string_view(lastText_)))
        return last_;
    // A line of a literal INSERT script: its shape's statement with this line's literals.
    // The entry of the line before, which nobody else holds, takes them in place (no entry,
    // no translation copied, no text filled in per line: the engine's text is filled in only
    // for a trace or Translate). Its literals are overwritten, so it is no longer the last.
    std::shared_ptr<Cached> reuse;
    if (last_ && last_->bound && last_.use_count() == 1 && !last_->dropped) reuse = std::move(last_);
    BoundLiterals& into = reuse ? reuse->literals : boundValues_;
    if (auto bound = shapes_.Bound(oracle, into)) {
        std::shared_ptr<Cached> c;
        if (reuse && reuse->bound == bound) {
            c = std::move(reuse);
        } else {
            c = std::make_shared<Cached>();
            c->owner = this;
            c->tr = bound->base;
            c->keep = false;
            c->bound = std::move(bound);
            c->literals.Swap(into);
        }
        last_ = c;
        return c;
    }
    auto it = cache_.find(oracle);
    if (it == cache_.end()) {
        auto c = std::make_shared<Cached>();
        c->owner = this;
        ShapeCache::Shaped shaped;
        c->tr = shapes_.Translate(
            oracle, [](void* self, std::string_view text) { return static_cast<SqliteEngine*>(self)->SharedTranslate(text); },
            this, &shaped);
        c->keep = !shaped.literals;
        c->bound = std::move(shaped.bound);
        c->literals.Swap(shaped.values);
        // A text of an INSERT shape runs its shape's statement with its own literals: kept
        // by its text, it would only push the cache's other statements out (a script of
        // literal INSERTs evicted one per row). Seen again, it is filled in again.
        if (c->bound) {
            last_ = c;
            return c;
        }
        it = cache_.emplace(std::string(oracle), c).first;
        recent_.push_front(&it->first);
        c->used = recent_.begin();
        // A long session of literal statements must not grow without end.
        if (cache_.size() > cacheSize_) {
            auto victim = cache_.find(std::string_view(*recent_.back()));
            recent_.pop_back();
            // A caller that kept it finds its text again, so a later DDL cannot leave it stale.
            victim->second->dropped = true;
            victim->second->FinalizeIdle();
            cache_.erase(victim);  // a statement still running keeps its entry alive
        }
    } else {
        recent_.splice(recent_.begin(), recent_, it->second->used);
    }
    last_ = it->second;
    lastText_ = it->first;
    return last_;
}

// A translation is made from its text, the routines and the columns of the tables it names,
// and nothing else of the engine. Each test's database, and each engine a module opens on the
// host's connection, starts with its statements' cache empty; translating a window's queries
// again costs many times what SQLite's prepare does. So the process keeps the translations
// made with the default routines, each with the columns it read, for any engine that reads
// the same columns of those tables.
struct SqliteEngine::KeptTranslation {
    std::uint64_t routines = 0;  // the default registry's version it was made with
    Translation tr;
    std::vector<std::pair<std::string, TableColumns>> tables;
};

struct SqliteEngine::KeptTranslations {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const KeptTranslation>> byText;
};

namespace {

// True while the kept translations exist: an engine still translating while its library is
// unloaded or the process ends keeps nothing.
std::atomic<bool> keptAlive{false};

}  // namespace

SqliteEngine::KeptTranslations* SqliteEngine::Kept() {
    // An object of the library, not of the heap: a module's copy goes when the module is
    // unloaded, where a heap one would be left behind with no pointer to it.
    static struct Holder {
        KeptTranslations kept;
        Holder() { keptAlive = true; }
        ~Holder() { keptAlive = false; }
    } holder;
    return keptAlive ? &holder.kept : nullptr;
}

namespace {

// Literal texts of no shape would grow it without end: emptied when full, as a session's
// cache drops its oldest.
constexpr size_t kKeptTexts = 4096;

}  // namespace

Translation SqliteEngine::SharedTranslate(std::string_view oracle) {
    if (registry_ != &RoutineRegistry::Default()) return sql::Translate(oracle, *this);
    KeptTranslations* kept = Kept();
    if (!kept) return sql::Translate(oracle, *this);
    const std::uint64_t routines = registry_->Version();
    std::shared_ptr<const KeptTranslation> found;
    {
        std::lock_guard<std::mutex> lock(kept->mutex);
        auto it = kept->byText.find(std::string(oracle));
        if (it != kept->byText.end()) found = it->second;
    }
    auto same = [&](const KeptTranslation& k) {
        if (k.routines != routines) return false;
        for (auto& [table, read] : k.tables) {
            const TableColumns& here = LoadColumns(table);
            if (here.types != read.types || here.order != read.order || here.rowKey != read.rowKey) return false;
        }
        return true;
    };
    if (found && same(*found)) return found->tr;
    std::vector<std::string> read;
    auto made = std::make_shared<KeptTranslation>();
    reading_ = &read;
    try {
        made->tr = sql::Translate(oracle, *this);
    } catch (...) {
        reading_ = nullptr;
        throw;
    }
    reading_ = nullptr;
    // Routines registered meanwhile may have changed what it resolved to: not kept.
    if (registry_->Version() != routines) return std::move(made->tr);
    made->routines = routines;
    std::sort(read.begin(), read.end());
    read.erase(std::unique(read.begin(), read.end()), read.end());
    for (auto& table : read) made->tables.emplace_back(table, LoadColumns(table));
    std::lock_guard<std::mutex> lock(kept->mutex);
    if (kept->byText.size() >= kKeptTexts) kept->byText.clear();
    kept->byText[std::string(oracle)] = made;
    return made->tr;
}

std::string SqliteEngine::Translate(std::string_view oracleSql) {
    auto c = Lookup(oracleSql);
    if (c->tr.kind == StatementKind::Block) return std::string(oracleSql);
    if (c->bound) return shapes_.FilledText(oracleSql, c->tr.text);
    return c->tr.text;
}

void SqliteEngine::Check(std::string_view oracleSql) {
    auto c = Lookup(oracleSql);
    if (c->tr.kind == StatementKind::Block) return;
    sqlite3_finalize(Prepare(c->tr, oracleSql, nullptr));
}

Translation SqliteEngine::TranslateWith(std::string_view oracle, const TranslateOptions& options) {
    SyncRoutines();
    return sql::Translate(oracle, *this, options);
}

namespace {

// A bind value as Oracle would take it: empty text is NULL; text bound as a date
// or number converts with the session's NLS settings.
// The clock is read only for a date given as text (a per-bind read was ~12 % of an insert).
Value Convert(const Bind& b, const NlsSettings& nls, const SessionState& session) {
    const Value& v = b.value;
    if (v.IsText() && v.Text().empty()) return Value();
    if (v.IsText()) {
        switch (b.type) {
            case FieldType::Date:
            case FieldType::DateTime: return Value(CharToDate(v.Text(), "", nls, session.SysDate()));
            case FieldType::Integer:
            case FieldType::Float:
            case FieldType::Currency: {
                std::int64_t whole = 0;
                if (WholeNumberText(v.Text(), whole)) return Value(whole);
                return Value(CharToNumber(v.Text(), "", nls));
            }
            default: return v;
        }
    }
    return v;
}

// Whether Convert changes the bind's value: empty text, or text bound as a date or number.
bool Converts(const Bind& b) {
    if (!b.value.IsText()) return false;
    if (b.value.Text().empty()) return true;
    switch (b.type) {
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Integer:
        case FieldType::Float:
        case FieldType::Currency: return true;
        default: return false;
    }
}

// A bind's name against a parameter's, as SameText compares them, without its call per
// parameter and bind (~4 % of a bound INSERT): case folding keeps a name's length in
// bytes, and ASCII names fold here; a name with other characters is left to SameText.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) return core::SameText(a, b);
        if (x == y) continue;
        unsigned char lower = x | 0x20;
        if (lower != (y | 0x20) || lower < 'a' || lower > 'z') return false;
    }
    return true;
}

// `lasting`: the value outlives the run (a caller's bind, a literal of the entry), so
// SQLite reads its text in place instead of copying it; every run ends by clearing the
// bindings, so no statement keeps the pointer past it.
void BindValue(sqlite3_stmt* st, int i, const Value& v, bool lasting = false) {
    auto keep = lasting ? SQLITE_STATIC : SQLITE_TRANSIENT;
    if (v.IsNull()) sqlite3_bind_null(st, i);
    else if (v.IsInteger()) sqlite3_bind_int64(st, i, v.Integer());
    else if (v.IsFloat()) sqlite3_bind_double(st, i, v.Float());
    else if (v.IsText()) sqlite3_bind_text(st, i, v.Text().data(), static_cast<int>(v.Text().size()), keep);
    else sqlite3_bind_blob(st, i, v.Bytes().data(), static_cast<int>(v.Bytes().size()), keep);
}

}  // namespace

ExecResult SqliteEngine::Run(const Translation& tr, std::string_view oracle, Binds& binds, const Locals* locals,
                             bool expression) {
    std::shared_ptr<Cached> cached;
    if (!locals) {
        auto it = cache_.find(oracle);
        if (it != cache_.end() && &it->second->tr == &tr) cached = it->second;
    }
    return Run(tr, oracle, binds, locals, cached, expression);
}

// Takes the cached statement when it is idle, else prepares the text again.
sqlite3_stmt* SqliteEngine::Prepare(const Translation& tr, std::string_view oracle, Cached* cached, PlainForm* plain,
                                    bool* reused) {
    sqlite3_stmt** idle = plain ? &plain->idle : cached ? (cached->bound ? &cached->bound->idle : &cached->idle) : nullptr;
    if (reused) *reused = idle && *idle;
    if (idle && *idle) {
        sqlite3_stmt* st = *idle;
        *idle = nullptr;
        return st;
    }
    sqlite3_stmt* st = nullptr;
    int rc = plain                     ? PrepareGuarded(plain->text, &st, cached->bound || cached->keep)
             : cached && cached->bound ? PrepareGuarded(cached->bound->text, &st)
                                       : PrepareGuarded(tr.text, &st, !cached || cached->keep);
    if (rc != SQLITE_OK && !refusedFunction_.empty())
        throw Ora(904, "\"" + refusedFunction_ + "\": invalid identifier", std::string(oracle));
    if (rc != SQLITE_OK) throw MapError(rc, std::string(oracle), tr.kind, TargetTable(tr.text));
    return st;
}

void SqliteEngine::ResolveBinds(const Translation& tr, const Binds& binds, Cached* cached) {
    if (tr.params.empty()) {  // a script's line: nothing to resolve or keep
        resolved_.clear();
        return;
    }
    // A bulk load runs one statement with binds of the same names row after row: the names
    // compared as they are, not each parameter searched for among them.
    const bool memo = cached && &cached->tr == &tr;
    if (memo && cached->bindsResolved && cached->bindNames.size() == binds.size() &&
        cached->bindOf.size() == tr.params.size()) {
        bool same = true;
        for (size_t j = 0; j < binds.size() && same; ++j) same = binds[j].name == cached->bindNames[j];
        if (same) {
            resolved_.resize(tr.params.size());
            for (size_t p = 0; p < tr.params.size(); ++p)
                resolved_[p] = cached->bindOf[p] < 0 ? nullptr : &binds[static_cast<size_t>(cached->bindOf[p])];
            return;
        }
    }
    resolved_.assign(tr.params.size(), nullptr);
    for (size_t p = 0; p < tr.params.size(); ++p) {
        const std::string& name = tr.params[p];
        if (name[0] == '$' || name[0] == '#') continue;
        // The last bind of a name is the one bound.
        for (size_t j = binds.size(); j-- > 0;)
            if (SameName(binds[j].name, name)) {
                resolved_[p] = &binds[j];
                break;
            }
    }
    if (!memo) return;
    cached->bindNames.resize(binds.size());
    for (size_t j = 0; j < binds.size(); ++j) cached->bindNames[j] = binds[j].name;
    cached->bindOf.resize(tr.params.size());
    for (size_t p = 0; p < tr.params.size(); ++p)
        cached->bindOf[p] = resolved_[p] ? static_cast<int>(resolved_[p] - binds.data()) : -1;
    cached->bindsResolved = true;
}

PlainForm* SqliteEngine::PlainFor(const Translation& tr, Cached* cached, const Locals* locals) {
    if (!cached || locals || tr.kind != StatementKind::Dml) return nullptr;
    PlainForm& plain = cached->bound ? cached->bound->plain : cached->plain;
    const BoundLiterals& literals = cached->literals;
    // A line's literal, by its parameter number (-1: the parameter is no literal).
    auto literalOf = [&](int number) -> std::ptrdiff_t {
        if (!cached->bound || number < cached->bound->firstParam) return -1;
        return number - cached->bound->firstParam;
    };
    auto bindOf = [&](int number) -> const Value* {
        if (number < 1 || static_cast<size_t>(number) > tr.params.size()) return nullptr;
        const Bind* b = resolved_[static_cast<size_t>(number - 1)];
        return b ? &b->value : nullptr;
    };
    if (!plain.made) {
        // The first run's values, made once for the statement, not per row.
        std::vector<Value> first(literals.items.size());
        for (size_t k = 0; k < first.size(); ++k) first[k] = literals.ValueOf(k);
        plain.Make(cached->bound ? cached->bound->text : tr.text, [&](int number) -> const Value* {
            std::ptrdiff_t k = literalOf(number);
            if (k < 0) return bindOf(number);
            return static_cast<size_t>(k) < first.size() ? &first[static_cast<size_t>(k)] : nullptr;
        });
    }
    if (plain.text.empty()) return nullptr;
    for (const PlainForm::Param& p : plain.params) {
        std::ptrdiff_t k = literalOf(p.number);
        // A literal is a text (a number's as written, read under CAST) or a whole number.
        if (k >= 0) {
            if (static_cast<size_t>(k) >= literals.items.size()) return nullptr;
            const BoundLiterals::Item& item = literals.items[static_cast<size_t>(k)];
            if (item.kind != BoundShape::kInteger) return nullptr;
            if (p.need == PlainForm::kKey && (item.integer <= -p.limit || item.integer >= p.limit)) return nullptr;
            continue;
        }
        const Value* v = bindOf(p.number);
        if (!v) return nullptr;
        switch (p.need) {
            case PlainForm::kNumber:
                if (v->IsText() || v->IsBlob()) return nullptr;
                break;
            case PlainForm::kWhole:
                if (!v->IsNull() && !v->IsInteger()) return nullptr;
                break;
            case PlainForm::kKey:
                if (!v->IsInteger() || v->Integer() <= -p.limit || v->Integer() >= p.limit) return nullptr;
                break;
        }
    }
    return &plain;
}

// Asked when a statement is prepared, never per row; other statements on the
// handle (the engines' own, a re-prepare) pass.
int SqliteEngine::Authorize(void* connection, int action, const char*, const char* name, const char*,
                            const char*) {
    auto* c = static_cast<ConnectionState*>(connection);
    if (action != SQLITE_FUNCTION || !name || !c->preparing) return SQLITE_OK;
    return c->allowFunction(c->preparing, name);
}

// The handle's last-opened engine keeps its authorizer there (see LeaveConnection).
void SqliteEngine::InstallAuthorizer() {
    if (host_.connection) sqlite3_set_authorizer(db_, Authorize, host_.connection);
}

int SqliteEngine::AllowFunction(void* self, const char* name) {
    auto* e = static_cast<SqliteEngine*>(self);
    std::string upper = core::UpperCase(name);
    // ORA$... are the engine's own (the connection's shared state); LIKE is the operator.
    if (sql::FindSqlFunction(upper) || upper.rfind("ORA$", 0) == 0 || upper == "LIKE" || e->registry_->Find(upper))
        return SQLITE_OK;
    e->refusedFunction_ = upper;
    return SQLITE_DENY;
}

int SqliteEngine::PrepareGuarded(const std::string& text, sqlite3_stmt** st, bool persistent) {
    refusedFunction_.clear();
    ConnectionState* c = host_.connection;
    c->preparing = this;
    c->allowFunction = AllowFunction;
    int rc = sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()),
                                persistent ? SQLITE_PREPARE_PERSISTENT : 0, st, nullptr);
    c->preparing = nullptr;
    return rc;
}


// Binds the statement's parameters: block locals ("$NAME"), the declared type of a
// bind ("#NAME", for ORA_BIND_TEXT) and the caller's binds, converted as Oracle would.
void SqliteEngine::BindParams(sqlite3_stmt* st, const Translation& tr, std::string_view oracle, const Binds& binds,
                              const Locals* locals) {
    for (size_t p = 0; p < tr.params.size(); ++p) {
        const std::string& name = tr.params[p];
        int at = static_cast<int>(p + 1);
        if (name[0] == '$') {
            auto it = locals ? locals->find(name.substr(1)) : Locals::const_iterator{};
            if (!locals || it == locals->end())
                throw Ora(6550, "identifier '" + name.substr(1) + "' must be declared", std::string(oracle));
            Value v = it->second;
            if (v.IsText() && v.Text().empty()) v = Value();
            BindValue(st, at, v);
            continue;
        }
        const Bind* b = nullptr;
        if (name[0] == '#') {
            for (auto& x : binds)
                if (SameName(x.name, std::string_view(name).substr(1))) b = &x;
            sqlite3_bind_int(st, at, static_cast<int>(b ? b->type : FieldType::Unknown));
            continue;
        }
        b = resolved_[p];
        if (!b) throw Ora(1008, "not all variables bound (:" + name + ")", std::string(oracle));
        // A value Convert would give back as it is is bound without a copy of it.
        if (Converts(*b)) BindValue(st, at, Convert(*b, session_.Nls(), session_));
        // Outside a block nothing writes the caller's binds while the statement runs.
        else BindValue(st, at, b->value, locals == nullptr);
    }
}

// What a result column is: its declared type, else the translator's type of the
// expression, else the first value's; where it comes from and whether it is required.
ColumnInfo SqliteEngine::DescribeColumn(sqlite3_stmt* st, int c, const Translation& tr, bool& typedByValue) const {
    ColumnInfo ci;
    ci.name = sqlite3_column_name(st, c);
    const char* decl = sqlite3_column_decltype(st, c);
    if (decl) ci.type = DeclaredType(decl, &ci);
    if (ci.type == FieldType::Unknown && c < static_cast<int>(tr.columnTypes.size())) ci.type = tr.columnTypes[c];
    typedByValue = ci.type == FieldType::Unknown;
    if (const char* t = sqlite3_column_table_name(st, c)) {
        ci.table = t;
        ci.column = sqlite3_column_origin_name(st, c);
        // A row key is INTEGER to SQLite; its declared type is the catalogue's.
        if (decl && core::SameText(decl, "INTEGER") && core::SameText(ci.column, LoadColumns(ci.table).rowKey)) {
            ci.type = DeclaredType(ColumnType(ci.table, ci.column), &ci);
            typedByValue = false;
        }
        int notNull = 0, pk = 0, autoinc = 0;
        sqlite3_table_column_metadata(db_, nullptr, t, ci.column.c_str(), nullptr, nullptr, &notNull, &pk, &autoinc);
        ci.required = notNull != 0;
    }
    return ci;
}

// Reads every row at once, so the statement is free again before the caller runs the next.
std::unique_ptr<ResultSet> SqliteEngine::ReadRows(sqlite3_stmt* st, const Translation& tr, std::string_view oracle,
                                                  std::int64_t& count, Cached* described, bool reused) {
    auto rows = std::make_unique<Rows>();
    int n = sqlite3_column_count(st);
    // The kind of each column's first value that is not null, for the columns nothing else types.
    std::vector<FieldType> first(static_cast<size_t>(n), FieldType::Unknown);
    // Whether a column held a fraction in any row: a number column typed whole by its first
    // value or by an integer literal (DECODE(SUM(P), 0, 0, SUM(P))) must not cut 40.4 to 40.
    std::vector<char> fraction(static_cast<size_t>(n), 0);
    int rc;
    packed::Blocks& out = rows->Out();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            // The column's value once, then read as it is: each sqlite3_column_* call goes
            // through the statement's checks again. The value is unprotected, which on a
            // handle opened without its mutex (SQLITE_OPEN_NOMUTEX) is the same as protected.
            sqlite3_value* v = sqlite3_column_value(st, c);
            const int type = sqlite3_value_type(v);
            Rows::Append(out, v, type);
            if (type == SQLITE_FLOAT) {
                const double d = sqlite3_value_double(v);
                if (d != std::trunc(d)) fraction[static_cast<size_t>(c)] = 1;
            }
            FieldType& f = first[static_cast<size_t>(c)];
            if (f != FieldType::Unknown) continue;
            switch (type) {
                case SQLITE_INTEGER: f = FieldType::Integer; break;
                case SQLITE_FLOAT: f = FieldType::Float; break;
                case SQLITE_TEXT: f = FieldType::String; break;
                case SQLITE_BLOB: f = FieldType::Blob; break;
                default: break;
            }
        }
        rows->EndRow();
    }
    rows->Seal();
    if (rc != SQLITE_DONE) throw MapError(rc, std::string(oracle), tr.kind, TargetTable(tr.text));
    // Counted after the steps: a statement SQLite prepared again in them (the schema
    // changed) is described again.
    const int prepares = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (described && !(reused && described->describedFor == st && described->describedPrepares == prepares &&
                       described->described.size() == static_cast<size_t>(n))) {
        described->described.clear();
        described->typedByValue.clear();
        for (int c = 0; c < n; ++c) {
            bool byValue = false;
            described->described.push_back(DescribeColumn(st, c, tr, byValue));
            described->typedByValue.push_back(byValue ? 1 : 0);
        }
        described->describedFor = st;
        described->describedPrepares = prepares;
    }
    rows->columns.reserve(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        bool byValue = false;
        if (described) {
            rows->columns.push_back(described->described[static_cast<size_t>(c)]);
            byValue = described->typedByValue[static_cast<size_t>(c)] != 0;
        } else {
            rows->columns.push_back(DescribeColumn(st, c, tr, byValue));
        }
        ColumnInfo& ci = rows->columns.back();
        if (byValue) {
            const FieldType f = first[static_cast<size_t>(c)];
            ci.type = f == FieldType::Unknown ? FieldType::String : f;
        }
        if (ci.type == FieldType::Integer && fraction[static_cast<size_t>(c)] && ci.table.empty()) ci.type = FieldType::Float;
    }
    count = static_cast<std::int64_t>(rows->Count());
    return rows;
}

std::int64_t SqliteEngine::RunToEnd(sqlite3_stmt* st, const Translation& tr, std::string_view oracle) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    if (rc == SQLITE_CONSTRAINT_FOREIGNKEY) throw ForeignKeyError(st, std::string(oracle), tr);
    if (rc != SQLITE_DONE) throw MapError(rc, std::string(oracle), tr.kind, TargetTable(tr.text));
    return sqlite3_changes64(db_);
}

namespace {

// Columns whose type is a bind's, known only now: the bind itself, or a date minus it
// (a number of days when the bind is a date, else a date).
void TypeBindColumns(Rows& rows, const Translation& tr, const Binds& binds) {
    for (size_t c = 0; c < tr.columnBinds.size() && c < rows.columns.size(); ++c) {
        const std::string& rule = tr.columnBinds[c];
        if (rule.empty()) continue;
        const Bind* b = nullptr;
        for (auto& x : binds)
            if (core::SameText(x.name, std::string_view(rule).substr(1))) b = &x;
        if (!b) continue;
        bool date = b->type == FieldType::Date || b->type == FieldType::DateTime;
        if (rule[0] == '-') rows.columns[c].type = date ? FieldType::Float : FieldType::DateTime;
        else if (b->type != FieldType::Unknown) rows.columns[c].type = b->type;
    }
}

// While one statement of an engine runs: its own ROWNUM counters (a routine running
// a statement meanwhile gets fresh ones and hands these back), its depth, and the
// functions on the handle - maybe another engine's code - working for this engine.
class StatementScope {
public:
    StatementScope(FunctionHost& host, int& depth)
        : host_(host), rownum_(host.rownum), depth_(depth),
          runningBefore_(host.connection ? host.connection->running : nullptr) {
        host_.rownum = 0;
        // Nearly every statement has none: an empty map is not moved (a row of a script each).
        if (!host_.rownumLimits.empty()) limits_.swap(host_.rownumLimits);
        ++depth_;
        if (host_.connection) host_.connection->running = &host_;
    }
    ~StatementScope() {
        if (host_.connection) host_.connection->running = runningBefore_;
        --depth_;
        host_.rownum = rownum_;
        if (!limits_.empty() || !host_.rownumLimits.empty()) host_.rownumLimits.swap(limits_);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    FunctionHost& host_;
    std::int64_t rownum_;
    std::map<std::int64_t, std::int64_t> limits_;
    int& depth_;
    FunctionHost* runningBefore_;
};

}  // namespace

ExecResult SqliteEngine::Run(const Translation& tr, std::string_view oracle, Binds& binds, const Locals* locals,
                             const std::shared_ptr<Cached>& cached, bool expression) {
    // The trace copies text and binds and reads the clock: only when someone listens (the
    // clock alone was ~3 % of a bound INSERT).
    TraceEntry trace;
    std::chrono::steady_clock::time_point started;
    if (tracer_) {
        started = std::chrono::steady_clock::now();
        trace = TraceEntry{std::string(oracle), cached && cached->bound ? shapes_.FilledText(oracle, tr.text) : tr.text,
                           binds, 0, {}, {}};
    }
    auto finishTrace = [&] {
        if (!tracer_) return;
        trace.elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
        Trace(trace);
    };
    ExecResult result;
    try {
        ResolveBinds(tr, binds, cached.get());
        PlainForm* plain = PlainFor(tr, cached.get(), locals);
        bool reused = false;
        sqlite3_stmt* st = Prepare(tr, oracle, cached.get(), plain, &reused);
        // The statement goes back to the cache entry (or is finalized) however this ends.
        struct Release {
            sqlite3_stmt* st;
            Cached* cached;  // the caller holds it past this
            PlainForm* plain;
            ~Release() {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
                if (plain && !plain->idle && !cached->dropped && (cached->bound || cached->keep)) plain->idle = st;
                else if (plain) sqlite3_finalize(st);
                else if (cached && cached->bound && !cached->bound->idle && !cached->dropped) cached->bound->idle = st;
                else if (cached && !cached->bound && cached->keep && !cached->idle && !cached->dropped) cached->idle = st;
                else sqlite3_finalize(st);
                // A text with literals is kept prepared once it runs again.
                if (cached) cached->keep = true;
            }
        } release{st, cached.get(), plain};
        BindParams(st, tr, oracle, binds, locals);
        if (cached && cached->bound) {
            // In place: the entry, which this run holds, keeps the line's text until the run ends.
            const BoundLiterals& literals = cached->literals;
            int at = cached->bound->firstParam;
            for (const BoundLiterals::Item& item : literals.items) {
                if (item.kind == BoundShape::kInteger) {
                    sqlite3_bind_int64(st, at++, item.integer);
                } else if (item.read) {
                    sqlite3_bind_double(st, at++, item.real);
                } else {
                    std::string_view text = literals.Span(item);
                    sqlite3_bind_text(st, at++, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                }
            }
        }
        StatementScope scope(host_, depth_);
        // A block's statements build texts as PL/SQL does (longer ones than SQL).
        struct PlsqlScope {
            bool& flag;
            bool before;
            ~PlsqlScope() { flag = before; }
        } plsql{host_.plsql, host_.plsql}, procedural{host_.procedural, host_.procedural};
        host_.plsql = locals != nullptr;
        host_.procedural = expression;
        if (tr.kind == StatementKind::Query) {
            // The entry keeps the columns' description of its own statement only.
            Cached* described = cached && &cached->tr == &tr && !cached->bound ? cached.get() : nullptr;
            result.rows = ReadRows(st, tr, oracle, trace.rows, described, reused);
            TypeBindColumns(static_cast<Rows&>(*result.rows), tr, binds);
        } else {
            result.rowsAffected = RunToEnd(st, tr, oracle);
            trace.rows = result.rowsAffected;
        }
    } catch (const EngineError& e) {
        trace.error = e.what();
        finishTrace();
        throw;
    }
    finishTrace();
    return result;
}

void SqliteEngine::RunDdl(const Translation& tr, std::string_view oracle) {
    // Oracle DDL commits the open transaction first.
    bool resume = inTransaction_ && depth_ == 0;
    if (resume) {
        Exec("COMMIT");
        SettleSequences(true);
        ClearOnCommitTables();
    }
    struct Resume {
        SqliteEngine* e;
        bool on;
        ~Resume() {
            if (on) e->ResumeTransaction();
        }
    } again{this, resume};
    TraceEntry trace{std::string(oracle), tr.text, {}, 0, {}, {}};
    try {
        switch (tr.kind) {
            case StatementKind::Sequence:
                ForgetSequence(tr.sequence);
                if (tr.drop) {
                    sqlite3_stmt* st = nullptr;
                    sqlite3_prepare_v2(db_, "DELETE FROM \"ORA$SEQUENCES\" WHERE NAME = ?1", -1, &st, nullptr);
                    sqlite3_bind_text(st, 1, tr.sequence.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_step(st);
                    sqlite3_finalize(st);
                    if (sqlite3_changes(db_) == 0) throw Ora(2289, "sequence does not exist");
                } else {
                    sqlite3_stmt* st = nullptr;
                    sqlite3_prepare_v2(db_,
                                       "INSERT INTO \"ORA$SEQUENCES\" (NAME, LAST_NUMBER, INCREMENT_BY, MAX_VALUE, "
                                       "MIN_VALUE, CYCLE_FLAG) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                                       -1, &st, nullptr);
                    sqlite3_bind_text(st, 1, tr.sequence.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int64(st, 2, tr.start - tr.increment);
                    sqlite3_bind_int64(st, 3, tr.increment);
                    if (tr.maxValue) sqlite3_bind_int64(st, 4, *tr.maxValue);
                    if (tr.minValue) sqlite3_bind_int64(st, 5, *tr.minValue);
                    sqlite3_bind_int(st, 6, tr.cycle ? 1 : 0);
                    int rc = sqlite3_step(st);
                    sqlite3_finalize(st);
                    if (rc != SQLITE_DONE) throw Ora(955, "name is already used by an existing object");
                }
                break;
            case StatementKind::TempTable: {
                bool preserve = core::UpperCase(oracle).find("PRESERVE") != std::string::npos;
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(db_, "INSERT INTO \"ORA$TEMP_TABLES\" VALUES (?1, ?2, ?3)", -1, &st, nullptr);
                sqlite3_bind_text(st, 1, tr.tables[0].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, tr.text.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(st, 3, preserve ? 0 : 1);
                int rc = sqlite3_step(st);
                sqlite3_finalize(st);
                if (rc != SQLITE_DONE) throw Ora(955, "name is already used by an existing object");
                Exec(tr.text);
                for (auto& a : tr.after) Exec(a);
                if (!preserve) onCommitDelete_.push_back(tr.tables[0]);
                break;
            }
            default:
                Exec(tr.text);
                for (auto& a : tr.after) Exec(a);
        }
    } catch (const EngineError& e) {
        trace.error = e.what();
        Trace(trace);
        InvalidateCaches();
        throw EngineError(e.Code(), e.what(), std::string(oracle));
    }
    Trace(trace);
    InvalidateCaches();
}

void SqliteEngine::ClearOnCommitTables() {
    for (auto& t : onCommitDelete_) {
        // Most commits find the table empty: read, not written (its DELETE would begin and
        // commit a transaction of the session's temporary tables for nothing). A probe
        // that fails leaves the DELETE to say why.
        const std::string probe = "SELECT 1 FROM temp.\"" + t + "\" LIMIT 1";
        sqlite3_stmt*& st = ownKept_[probe];
        const int rc = StepOwn(st, probe.c_str());
        if (st) sqlite3_reset(st);
        if (rc == SQLITE_DONE) continue;
        StepKept("DELETE FROM temp.\"" + t + "\"");
    }
}

// The run of a kept statement of the engine's own: prepared on first use, reset after.
int SqliteEngine::StepOwn(sqlite3_stmt*& st, const char* text) {
    if (!st && sqlite3_prepare_v3(db_, text, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
        return SQLITE_ERROR;
    }
    return sqlite3_step(st);
}

// A table found once is not looked for again while the schema's cookie stays: reading the
// catalogue scans every object of the schema, for each LOCK TABLE a numbering run makes.
bool SqliteEngine::TableExists(const std::string& table) {
    std::int64_t version = -1;
    if (StepOwn(ownSchemaVersion_, "PRAGMA schema_version") == SQLITE_ROW)
        version = sqlite3_column_int64(ownSchemaVersion_, 0);
    if (ownSchemaVersion_) sqlite3_reset(ownSchemaVersion_);
    if (version < 0 || version != tablesFoundVersion_) {
        tablesFound_.clear();
        tablesFoundVersion_ = version;
    }
    if (version >= 0 && tablesFound_.count(table)) return true;
    bool exists = false;
    if (!ownTableExists_)
        sqlite3_prepare_v3(db_, "SELECT 1 FROM sqlite_schema WHERE NAME = ?1 AND TYPE = 'table'", -1,
                           SQLITE_PREPARE_PERSISTENT, &ownTableExists_, nullptr);
    if (ownTableExists_) {
        sqlite3_bind_text(ownTableExists_, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        exists = sqlite3_step(ownTableExists_) == SQLITE_ROW;
        sqlite3_reset(ownTableExists_);
        sqlite3_clear_bindings(ownTableExists_);
    }
    if (exists && version >= 0) tablesFound_.insert(table);
    return exists;
}

void SqliteEngine::FinalizeOwn() {
    for (sqlite3_stmt** st : {&ownSchemaVersion_, &ownTableExists_, &ownLockWrite_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    for (auto& [text, st] : ownKept_) sqlite3_finalize(st);
    ownKept_.clear();
    tablesFound_.clear();
    tablesFoundVersion_ = -1;
}

void SqliteEngine::LockTables(const std::vector<std::string>& tables, std::string_view oracle) {
    for (auto& t : tables)
        if (!TableExists(t)) throw Ora(942, "table or view does not exist (" + t + ")", std::string(oracle));
    // SQLite's lock is the file's write lock: taking it now holds it to the end of
    // the transaction (outside one, the statement commits at once, as autocommit did).
    if (sqlite3_get_autocommit(db_)) return;
    int rc = StepOwn(ownLockWrite_, "UPDATE \"ORA$LOCK\" SET N = N");
    if (ownLockWrite_) sqlite3_reset(ownLockWrite_);
    if (rc != SQLITE_DONE)
        throw MapError(rc == SQLITE_ERROR ? sqlite3_errcode(db_) : rc, std::string(oracle), StatementKind::LockTable,
                       "");
}

void SqliteEngine::CommitInBlock() {
    if (sqlite3_get_autocommit(db_)) return;
    Exec("COMMIT");
    SettleSequences(true);
    ClearOnCommitTables();
    if (inTransaction_) ResumeTransaction();
}

// A block is undone as one through a savepoint; outside a transaction the savepoint
// is the transaction.
void SqliteEngine::BlockBegin() {
    if (blocks_++ == 0) {
        blockOutside_ = sqlite3_get_autocommit(db_) != 0;
        blockBegan_ = blockEnded_ = false;
    }
    ExecKept("SAVEPOINT \"ORA$BLOCK\"");
}

// SQLite cannot turn a reading transaction into a writing one while another connection
// holds the write lock (nor once another committed): it refuses at once instead of
// waiting, where Oracle's block would wait for the row. A block begun outside a
// transaction that has written nothing yet is undone whole and run again with the
// lock taken first, which waits for it like any write.
bool SqliteEngine::RefusedWhileOnlyReading(const EngineError& e) const {
    return e.Code() == 54 && sqlite3_txn_state(db_, "main") == SQLITE_TXN_READ;
}

bool SqliteEngine::BlockRunsAgainWithLock(const EngineError& e) {
    return blocks_ == 1 && blockOutside_ && !blockEnded_ && RefusedWhileOnlyReading(e);
}

void SqliteEngine::BlockBeginWriting() {
    ++blocks_;
    blockOutside_ = blockBegan_ = true;
    blockEnded_ = false;
    BeginWriting();
    ExecKept("SAVEPOINT \"ORA$BLOCK\"");
}

void SqliteEngine::BlockEnd(bool failed) {
    bool outermost = --blocks_ == 0;
    if (sqlite3_get_autocommit(db_)) return;
    if (failed) sqlite3_exec(db_, "ROLLBACK TO \"ORA$BLOCK\"", nullptr, nullptr, nullptr);
    StepKept("RELEASE \"ORA$BLOCK\"");
    if (outermost && blockBegan_ && !sqlite3_get_autocommit(db_)) {
        if (failed) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            NoteChange();
        } else {
            ExecKept("COMMIT");
        }
        SettleSequences(!failed);
        if (!failed) ClearOnCommitTables();
    }
}

void SqliteEngine::BlockCommit() {
    blockEnded_ = true;
    CommitInBlock();
    if (blockBegan_ && !inTransaction_) BeginWriting();
    ExecKept("SAVEPOINT \"ORA$BLOCK\"");
}

void SqliteEngine::BlockRollback() {
    blockEnded_ = true;
    RollbackInBlock();
    if (blockBegan_ && !inTransaction_ && sqlite3_get_autocommit(db_)) BeginWriting();
}

void SqliteEngine::RollbackInBlock() {
    if (sqlite3_get_autocommit(db_)) return;
    Exec("ROLLBACK");
    NoteChange();
    if (inTransaction_) ResumeTransaction();
}

// The started transaction carries on after a COMMIT or ROLLBACK inside a block (or
// DDL's commit): it takes the write lock again, or, when another connection got it
// meanwhile and keeps it past the busy time-out, carries on as a reading transaction
// whose first write may then fail with ORA-00054.
void SqliteEngine::ResumeTransaction() {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
}

ExecResult SqliteEngine::Execute(std::string_view oracleSql, Binds& binds) {
    ExecResult r = ExecuteStatement(oracleSql, binds, nullptr);
    // Outside a transaction the statement has committed on its own.
    if (depth_ == 0 && !pendingSequences_.empty() && sqlite3_get_autocommit(db_)) SettleSequences(true);
    return r;
}

// A dataset re-opened with the same text runs its statement without the text being
// hashed or compared again.
ExecResult SqliteEngine::ExecuteKept(std::string_view oracleSql, Binds& binds, std::shared_ptr<KeptStatement>& kept) {
    SyncRoutines();  // new routines drop every entry, kept ones too
    std::shared_ptr<Cached> c;
    if (kept && kept->owner == this && !static_cast<Cached*>(kept.get())->dropped)
        c = std::static_pointer_cast<Cached>(kept);
    ExecResult r = ExecuteStatement(oracleSql, binds, c);
    if (!c) {
        auto it = cache_.find(oracleSql);
        if (it != cache_.end()) kept = it->second;
    }
    if (depth_ == 0 && !pendingSequences_.empty() && sqlite3_get_autocommit(db_)) SettleSequences(true);
    return r;
}

ExecResult SqliteEngine::ExecuteStatement(std::string_view oracleSql, Binds& binds, std::shared_ptr<Cached> c) {
    if (!c) {
        try {
            c = Lookup(oracleSql);
        } catch (const EngineError& e) {
            Trace(TraceEntry{std::string(oracleSql), {}, binds, 0, {}, e.what()});
            throw;
        }
    }
    const Translation& tr = c->tr;
    switch (tr.kind) {
        case StatementKind::Query:
        case StatementKind::Dml: return Run(tr, oracleSql, binds, nullptr, c);
        case StatementKind::Ddl:
        case StatementKind::Sequence:
        case StatementKind::TempTable: RunDdl(tr, oracleSql); return {};
        case StatementKind::Block: return RunBlock(*this, oracleSql, binds);
        case StatementKind::LockTable:
            LockTables(tr.tables, oracleSql);
            Trace(TraceEntry{std::string(oracleSql), "", binds, 0, {}, {}});
            return {};
        case StatementKind::Commit: CommitInBlock(); return {};
        case StatementKind::Rollback: RollbackInBlock(); return {};
        case StatementKind::Session:
            ApplySessionSettings(tr.settings, oracleSql);
            Trace(TraceEntry{std::string(oracleSql), "", binds, 0, {}, {}});
            return {};
        case StatementKind::NoOp: {
            // SET ROLE ... IDENTIFIED BY carries a password: never into the trace.
            std::string text(oracleSql);
            auto at = core::UpperCase(text).find("IDENTIFIED");
            if (at != std::string::npos) text = text.substr(0, at) + "IDENTIFIED BY ***";
            Trace(TraceEntry{text, "", binds, 0, {}, {}});
            return {};
        }
    }
    return {};
}

// The NLS settings the conversions read; what the embedded engine has no use for
// (sort orders, territories) is accepted and ignored, as a session would keep it.
void SqliteEngine::ApplySessionSettings(const std::vector<std::pair<std::string, std::string>>& settings,
                                        std::string_view oracle) {
    NlsSettings& nls = session_.Nls();
    for (auto& [name, value] : settings) {
        if (name == "NLS_DATE_FORMAT") {
            nls.dateFormat = value;
        } else if (name == "NLS_NUMERIC_CHARACTERS") {
            if (value.size() != 2 || value[0] == value[1])
                throw Ora(12705, "Cannot access NLS data files or invalid environment specified", std::string(oracle));
            nls.decimalSeparator = value[0];
            nls.groupSeparator = value[1];
        } else if (name == "NLS_DATE_LANGUAGE") {
            nls.dateLanguage = core::UpperCase(value);
        } else if (name == "TIME_ZONE") {
            nls.timeZone = value;
        }
    }
}

// SQLite cannot turn a transaction that has read into a writing one while another
// connection holds the write lock, nor after another connection committed (its
// snapshot is stale): it fails at once, without the busy wait. A transaction that
// takes the write lock when it begins waits for it like any write outside one, reads
// what is committed at that moment, and its first write can no longer fail that way.
// Readers on other connections are never blocked (WAL).
void SqliteEngine::BeginWriting() { ExecKept("BEGIN IMMEDIATE"); }

void SqliteEngine::StartTransaction() {
    if (inTransaction_) throw EngineError(0, "Transaction already active");
    // A write left pending by an open statement outside a transaction cannot exist
    // here: every statement outside one has already committed.
    BeginWriting();
    inTransaction_ = true;
}

void SqliteEngine::Commit() {
    if (!sqlite3_get_autocommit(db_)) {
        ExecKept("COMMIT");
        SettleSequences(true);
        ClearOnCommitTables();
    }
    inTransaction_ = false;
}

void SqliteEngine::Rollback() {
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    NoteChange();
    SettleSequences(false);
    inTransaction_ = false;
}

void SqliteEngine::CallProcedure(std::string_view name, Binds& params) {
    SyncRoutines();
    auto r = registry_->Find(name);
    if (!r) throw Ora(6550, "identifier '" + core::UpperCase(name) + "' must be declared");
    std::vector<Value> args;
    for (size_t i = 0; i < r->params.size(); ++i) {
        const RoutineParam& p = r->params[i];
        const Bind* b = nullptr;
        for (auto& x : params)
            if (core::SameText(x.name, p.name)) b = &x;
        if (!b && i < params.size() && params[i].name.empty()) b = &params[i];
        if (b) args.push_back(b->value.IsText() && b->value.Text().empty() ? Value() : b->value);
        else if (p.defaultValue) args.push_back(*p.defaultValue);
        else if (p.dir == ParamDir::Out) args.emplace_back();
        else throw Ora(6550, "PLS-00306: wrong number or types of arguments in call to '" + r->name + "'");
    }
    TraceEntry trace{"CALL " + r->name, "", params, 0, {}, {}};
    // Outside a transaction the call is one of its own; one that has only read when it
    // finds the write lock taken runs again holding the lock (see BlockRunsAgainWithLock).
    const bool outside = sqlite3_get_autocommit(db_) != 0 && blocks_ == 0;
    const std::vector<Value> given = args;
    for (bool again = false;; again = true) {
        if (again) {
            args = given;
            BeginWriting();
        }
        Exec("SAVEPOINT \"ORA$CALL\"");
        try {
            RoutineCall call{*this, session_, args, {}, {}, nullptr};
            r->body(call);
            if (r->kind == RoutineKind::Function)
                for (auto& p : params)
                    if (p.dir == ParamDir::Out && (core::SameText(p.name, "RESULT") || p.name.empty()))
                        p.value = call.result;
        } catch (const EngineError& e) {
            bool retry = !again && outside && RefusedWhileOnlyReading(e);
            if (!sqlite3_get_autocommit(db_)) {
                sqlite3_exec(db_, "ROLLBACK TO \"ORA$CALL\"", nullptr, nullptr, nullptr);
                sqlite3_exec(db_, "RELEASE \"ORA$CALL\"", nullptr, nullptr, nullptr);
                if (again && !sqlite3_get_autocommit(db_)) {
                    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                    NoteChange();
                    SettleSequences(false);
                }
            }
            if (retry) continue;
            trace.error = e.what();
            Trace(trace);
            throw;
        }
        break;
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "RELEASE \"ORA$CALL\"", nullptr, nullptr, nullptr);
    if (outside && !sqlite3_get_autocommit(db_)) {
        Exec("COMMIT");
        SettleSequences(true);
        ClearOnCommitTables();
    }
    for (size_t i = 0; i < r->params.size(); ++i) {
        if (r->params[i].dir == ParamDir::In) continue;
        for (auto& x : params)
            if (core::SameText(x.name, r->params[i].name)) x.value = args[i];
    }
    Trace(trace);
}

}  // namespace db::sql
