#include "platform/db/pg/PgEngine.h"

#include <libpq-fe.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/db/pg/PgText.h"
#include "platform/db/sql/BlockHost.h"
#include "platform/db/sql/OracleFormat.h"
#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/Translator.h"

namespace db::pg {

// Where a result column comes from, for the dataset's field.
struct Origin {
    std::string table;  // "SCHEMA.TABLE"
    std::string column;
    bool required = false;
};

struct PgSession {
    PGconn* conn = nullptr;
    std::string name;  // as opened: no password is ever part of it
    SessionData data;
    int engines = 0;
    bool closing = false;  // its owner let it go; the last engine closes it
    bool started = false;  // StartTransaction's transaction is open
    bool open = false;     // a transaction block is open on the server
    bool readOnly = false;
    bool lookOnly = false;
    std::size_t routines = 0;  // the routine functions the server is known to hold (their hash)
    // The session's prepared statements: text and parameter types -> name.
    std::unordered_map<std::string, std::string> prepared;
    int preparedSerial = 0;
    // The session's values as the server holds them (`korva.*` settings); `applied`
    // false: a rollback may have taken them back, send them again.
    bool applied = false;
    std::vector<std::string> sent;
    std::set<std::string> privateTables;                // "KORVA.CLAUSULA_IN"
    std::map<unsigned, std::map<int, Origin>> origins;  // table oid -> column number -> origin
};

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26, kFloat4 = 700,
                   kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184,
                   kNumeric = 1700;

ServerError ErrorOf(const PGresult* r, PGconn* conn) {
    ServerError e;
    auto field = [&](int code) {
        const char* v = r ? PQresultErrorField(r, code) : nullptr;
        return std::string(v ? v : "");
    };
    e.sqlstate = field(PG_DIAG_SQLSTATE);
    e.message = field(PG_DIAG_MESSAGE_PRIMARY);
    e.detail = field(PG_DIAG_MESSAGE_DETAIL);
    e.schema = field(PG_DIAG_SCHEMA_NAME);
    e.table = field(PG_DIAG_TABLE_NAME);
    e.column = field(PG_DIAG_COLUMN_NAME);
    e.constraint = field(PG_DIAG_CONSTRAINT_NAME);
    if (e.message.empty()) e.message = core::Trim(PQerrorMessage(conn));
    if (e.sqlstate.empty() && PQstatus(conn) != CONNECTION_OK) e.sqlstate = "08006";
    return e;
}

bool Failed(const PGresult* r) {
    if (!r) return true;
    auto s = PQresultStatus(r);
    return s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_EMPTY_QUERY;
}

// Plain text on the session (engine statements, never the system's), errors mapped.
Result RunText(PgSession* s, const std::string& text, const std::string& oracle = {}) {
    Result r(PQexec(s->conn, text.c_str()), &PQclear);
    if (Failed(r.get())) throw OraFromServer(ErrorOf(r.get(), s->conn), oracle.empty() ? text : oracle);
    return r;
}

Result RunParams(PgSession* s, const std::string& text, const std::vector<std::string>& values) {
    std::vector<const char*> v;
    for (auto& x : values) v.push_back(x.c_str());
    Result r(PQexecParams(s->conn, text.c_str(), static_cast<int>(v.size()), nullptr, v.data(), nullptr, nullptr, 0),
             &PQclear);
    if (Failed(r.get())) throw OraFromServer(ErrorOf(r.get(), s->conn), text);
    return r;
}

std::string Cell(const PGresult* r, int row, int col) {
    return PQgetisnull(r, row, col) ? std::string() : std::string(PQgetvalue(r, row, col));
}

// The settings file's [PostgreSQL] Password, for a server that asks for one and no
// PGPASSFILE to answer it. Empty when there is none.
std::string SettingsPassword() {
    if (std::getenv("PGPASSFILE")) return {};
    std::string path;
    if (const char* k = std::getenv("KORVA_SETTINGS"); k && *k) path = k;
    else if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) path = std::string(x) + "/korva/settings.ini";
    else if (const char* h = std::getenv("HOME"); h && *h) path = std::string(h) + "/.config/korva/settings.ini";
    if (path.empty()) return {};
    std::ifstream in(path);
    std::string line;
    bool section = false;
    while (std::getline(in, line)) {
        std::string t = core::Trim(line);
        if (!t.empty() && t.front() == '[') {
            section = core::SameText(t, "[PostgreSQL]");
        } else if (section) {
            auto eq = t.find('=');
            if (eq != std::string::npos && core::SameText(core::Trim(t.substr(0, eq)), "Password"))
                return core::Trim(t.substr(eq + 1));
        }
    }
    return {};
}

// libpq's reasons run over lines; an error is one line.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : core::Trim(text)) {
        bool blank = std::isspace(static_cast<unsigned char>(c));
        if (blank && !out.empty() && out.back() == ' ') continue;
        out += blank ? ' ' : c;
    }
    return out;
}

[[noreturn]] void CannotOpen(const std::string& name, const std::string& why) {
    throw Ora(12154, "TNS:could not resolve the connect identifier specified (" + name + ": " + OneLine(why) + ")");
}

// The conninfo libpq takes: a URI as it stands, a "pg:" keyword string without its prefix.
std::string ConnInfo(const std::string& name) {
    if (name.size() >= 3 && core::SameText(name.substr(0, 3), "pg:")) return name.substr(3);
    return name;
}

std::string ValueText(const Value& v) {
    if (v.IsNull()) return {};
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) return NumberText(v.Float());
    if (v.IsText()) return v.Text();
    return {};
}

// A pinned clock (tests, scripted sessions) stands for the server's: SYSDATE reads it.
// The real clock differs from the system's by no more than its rounding to seconds.
std::string PinnedClock(const SessionState& session) {
    double sysdate = session.SysDate();
    if (std::fabs(sysdate - core::SystemNow()) * core::SecsPerDay < 2) return {};
    return TimestampText(sysdate);
}

FieldType TypeOf(unsigned oid, int mod, bool tableColumn, ColumnInfo* info) {
    switch (oid) {
        case kBool: return FieldType::Boolean;
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid: return FieldType::Integer;
        case kFloat4:
        case kFloat8: return FieldType::Float;
        case kNumeric:
            if (mod >= 4) {
                info->precision = ((mod - 4) >> 16) & 0xffff;
                info->scale = (mod - 4) & 0xffff;
                return info->scale == 0 ? FieldType::Integer : FieldType::Float;
            }
            return FieldType::Float;
        case kVarchar:
        case kBpchar:
            if (mod >= 4) info->size = mod - 4;
            return FieldType::String;
        case kText: return tableColumn ? FieldType::Memo : FieldType::String;
        case kDate: return FieldType::Date;
        case kTimestamp:
        case kTimestampTz: return FieldType::DateTime;
        case kBytea: return FieldType::Blob;
        default: return FieldType::String;
    }
}

Value Decode(unsigned oid, const PGresult* r, int row, int col) {
    if (PQgetisnull(r, row, col)) return {};
    const char* v = PQgetvalue(r, row, col);
    switch (oid) {
        case kBool: return Value(std::int64_t{v[0] == 't' ? 1 : 0});
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid: return Value(static_cast<std::int64_t>(std::strtoll(v, nullptr, 10)));
        case kFloat4:
        case kFloat8: return Value(std::strtod(v, nullptr));
        case kNumeric: {
            // Whole numbers of 64 bits stay integers (a key past 2^53 keeps every digit);
            // others are the double nearest their digits, whose 15 digits are the decimal itself.
            if (std::int64_t whole = 0; sql::WholeNumberText(v, whole)) return Value(whole);
            return Value(std::strtod(v, nullptr));
        }
        case kDate:
        case kTimestamp:
        case kTimestampTz: {
            auto d = ParseTimestamp(v);
            if (d) return Value(*d);
            return Value(std::string(v));
        }
        case kBytea: {
            size_t len = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &len);
            Blob b(bytes, bytes + len);
            PQfreemem(bytes);
            return Value(std::move(b));
        }
        default: return Value(std::string(v, static_cast<size_t>(PQgetlength(r, row, col))));
    }
}

// Oracle names unquoted columns in upper case; the server in lower case.
std::string ColumnName(const char* name) {
    std::string n(name);
    for (char c : n)
        if (std::isupper(static_cast<unsigned char>(c))) return n;
    return core::UpperCase(n);
}

class Rows final : public ResultSet {
public:
    Rows(Result r, std::vector<ColumnInfo> columns) : r_(std::move(r)), columns_(std::move(columns)) {
        count_ = PQntuples(r_.get());
        for (int c = 0; c < PQnfields(r_.get()); ++c) oids_.push_back(PQftype(r_.get(), c));
    }
    const std::vector<ColumnInfo>& Columns() const override { return columns_; }
    bool Next() override {
        if (++row_ >= count_) return false;
        values_.resize(columns_.size());
        for (size_t c = 0; c < columns_.size(); ++c) values_[c] = Decode(oids_[c], r_.get(), row_, static_cast<int>(c));
        return true;
    }
    const Value& Get(int column) const override { return values_.at(static_cast<size_t>(column)); }

private:
    Result r_;
    std::vector<ColumnInfo> columns_;
    std::vector<unsigned> oids_;
    std::vector<Value> values_;
    int row_ = -1;
    int count_ = 0;
};

// The translator's support schema first (its functions stand before the server's own),
// then the KORVA schemas, then orafce's Oracle spellings.
void SetSearchPath(PgSession* s) {
    Result r =
        RunText(s,
                "SELECT string_agg(quote_ident(nspname), ', ' ORDER BY nspname <> 'korva', nspname) "
                "FROM pg_namespace WHERE nspname LIKE 'korva%' AND nspname NOT IN ('korva_engine', 'korva_ora')");
    std::string korva = Cell(r.get(), 0, 0);
    std::string path = sql::kPostgresSearchPath;
    if (!korva.empty()) path.insert(path.find(',') + 2, korva + ", ");
    RunText(s, "SET search_path = " + path);
}

// What translated text relies on (the translator's support script) and the engine's own
// record of the session-private tables, made by the first engine that opens a database
// and made again when the script changed.
void EnsureEngineObjects(PgSession* s) {
    // The engine's own tables below count too: a database set up before they changed is
    // set up again.
    std::string script = "korva_engine: private_tables, setup, routines\n";
    for (auto& statement : sql::PostgresSupportSql()) script += statement + ";\n";
    std::string version = std::to_string(std::hash<std::string>{}(script));
    Result have = RunText(s, "SELECT to_regclass('korva_engine.setup') IS NOT NULL");
    if (Cell(have.get(), 0, 0) == "t") {
        Result v = RunText(s, "SELECT version FROM korva_engine.setup");
        if (PQntuples(v.get()) == 1 && Cell(v.get(), 0, 0) == version) return;
    }
    RunText(s, "BEGIN");
    try {
        // Two workstations opening a new database at once make these once.
        RunText(s, "SELECT pg_advisory_xact_lock(7302361)");
        for (auto& statement : sql::PostgresSupportSql()) RunText(s, statement);
        RunText(s, "CREATE SCHEMA IF NOT EXISTS korva_engine");
        RunText(s,
                "CREATE TABLE IF NOT EXISTS korva_engine.private_tables (name varchar(200) PRIMARY KEY, ddl text NOT "
                "NULL)");
        RunText(s, "CREATE TABLE IF NOT EXISTS korva_engine.setup (version text NOT NULL)");
        RunText(s, "CREATE TABLE IF NOT EXISTS korva_engine.routines (version text NOT NULL)");
        RunText(s, "DELETE FROM korva_engine.setup");
        RunParams(s, "INSERT INTO korva_engine.setup (version) VALUES ($1)", {version});
        RunText(s, "COMMIT");
    } catch (...) {
        PQclear(PQexec(s->conn, "ROLLBACK"));
        throw;
    }
}

void CreatePrivateTables(PgSession* s, bool create) {
    Result have = RunText(s, "SELECT to_regclass('korva_engine.private_tables') IS NOT NULL");
    if (Cell(have.get(), 0, 0) != "t") return;
    Result r = RunText(s, "SELECT name, ddl FROM korva_engine.private_tables ORDER BY name");
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        s->privateTables.insert(Cell(r.get(), i, 0));
        if (create) RunText(s, Cell(r.get(), i, 1));
    }
}

// A connection to the named database (`database`: another of the same server instead).
PGconn* Connect(const std::string& name, const char* database = nullptr) {
    std::string conninfo = ConnInfo(name);
    char* error = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(conninfo.c_str(), &error);
    if (!parsed) {
        std::string why = error ? core::Trim(error) : "invalid connection name";
        PQfreemem(error);
        CannotOpen(name, why);
    }
    bool password = false;
    for (PQconninfoOption* o = parsed; o->keyword; ++o)
        if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val) password = true;
    PQconninfoFree(parsed);
    // A password in the name would stand on command lines and in traces.
    if (password)
        throw Ora(12154,
                  "TNS:could not resolve the connect identifier specified (the name carries a "
                  "password; it goes in PGPASSFILE or the settings file)");
    std::string secret = SettingsPassword();
    std::vector<const char*> keys{"dbname"}, vals{conninfo.c_str()};
    if (database) keys.push_back("dbname"), vals.push_back(database);
    if (!secret.empty()) keys.push_back("password"), vals.push_back(secret.c_str());
    keys.push_back(nullptr);
    vals.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), vals.data(), 1);
    if (!conn) CannotOpen(name, "out of memory");
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string why = core::Trim(PQerrorMessage(conn));
        PQfinish(conn);
        if (why.find("password authentication failed") != std::string::npos ||
            why.find("no password supplied") != std::string::npos)
            throw Ora(1017, "invalid username/password; logon denied (" + name + ")");
        CannotOpen(name, why);
    }
    // The server's notices ("... does not exist, skipping") are not the user's business.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    return conn;
}

// A new session's settings, the database's set-up and the session's private tables.
void Start(PgSession* s, const EngineOptions& options) {
    RunText(s,
            "SET DateStyle = 'ISO, YMD'; SET IntervalStyle = 'postgres'; SET client_encoding = 'UTF8'; "
            "SET client_min_messages = 'warning'; SET lock_timeout = " +
                std::to_string(options.busyTimeoutMs > 0 ? options.busyTimeoutMs : 0));
    // Oracle orders text by its bytes; a database of another collation would sort the
    // lists and compare the keys otherwise.
    Result collation = RunText(s,
                               "SELECT CASE WHEN datlocprovider = 'i' THEN 'ICU ' || daticulocale ELSE datcollate END "
                               "FROM pg_database WHERE datname = current_database()");
    std::string c = Cell(collation.get(), 0, 0);
    if (c != "C" && c != "POSIX" && c != "C.UTF-8" && c != "C.utf8")
        throw Ora(12154, "TNS:could not resolve the connect identifier specified (" + s->name +
                             ": the database's collation is " + c +
                             "; the system needs C: CREATE DATABASE ... LC_COLLATE 'C' TEMPLATE template0)");
    s->lookOnly = options.lookOnly;
    if (!options.lookOnly) EnsureEngineObjects(s);
    s->privateTables.clear();
    CreatePrivateTables(s, !options.lookOnly);
    SetSearchPath(s);
    Result ro = RunText(s, "SHOW transaction_read_only");
    s->readOnly = Cell(ro.get(), 0, 0) == "on";
}

using sql::StatementKind;

class PgEngine final : public Engine, public sql::BlockHost {
public:
    PgEngine(PgSession* s, bool owned, const EngineOptions& options)
        : s_(s), owned_(owned), options_(options),
          registry_(options.routines ? options.routines : &RoutineRegistry::Default()) {
        session_.ShareData(&s_->data);
        ++s_->engines;
    }
    ~PgEngine() override {
        --s_->engines;
        if (owned_ || s_->closing) ClosePgSession(s_);
    }

    ExecResult Execute(std::string_view oracleSql, Binds& binds) override {
        std::string oracle(oracleSql);
        std::shared_ptr<const sql::Translation> tr = Translated(oracle);
        switch (tr->kind) {
            case StatementKind::Commit:
                if (s_->open) EndTransaction(true, s_->started);
                Trace({oracle, "COMMIT", binds, 0, {}, {}});
                return {};
            case StatementKind::Rollback:
                if (s_->open) EndTransaction(false, s_->started);
                Trace({oracle, "ROLLBACK", binds, 0, {}, {}});
                return {};
            case StatementKind::Session: SessionSettings(*tr, oracle); return {};
            case StatementKind::NoOp: {
                // SET ROLE ... IDENTIFIED BY carries a password: never into the trace.
                auto at = core::UpperCase(oracle).find("IDENTIFIED");
                Trace(
                    {at == std::string::npos ? oracle : oracle.substr(0, at) + "IDENTIFIED BY ***", "", {}, 0, {}, {}});
                return {};
            }
            case StatementKind::Block:
                // A block that only calls stand-ins runs call by call without asking the
                // server for its arguments; any other goes to the block executor.
                try {
                    return RunCallBlock(oracle, binds);
                } catch (const NotCalls&) {
                    return sql::RunBlock(*this, oracle, binds);
                }
            case StatementKind::Ddl:
            case StatementKind::Sequence:
            case StatementKind::TempTable: return RunDdl(*tr, oracle);
            case StatementKind::LockTable: {
                // Outside a transaction the lock is taken and let go at once, as the
                // statement commits on its own.
                OpenUnits();
                if (s_->open) return RunStatement(*tr, oracle, binds);
                Begin();
                try {
                    RunStatement(*tr, oracle, binds);
                } catch (...) {
                    EndTransaction(false, false);
                    throw;
                }
                EndTransaction(true, false);
                return {};
            }
            default: return RunStatement(*tr, oracle, binds);
        }
    }

    // The translator's catalogue: the registered routines, and the server's tables.
    bool IsRoutine(std::string_view upperName) const override {
        auto r = registry_->Find(upperName);
        return r && r->kind != RoutineKind::TableFunction;
    }
    bool IsTableFunction(std::string_view upperName) const override {
        auto r = registry_->Find(upperName);
        return r && r->kind == RoutineKind::TableFunction;
    }
    FieldType RoutineResult(std::string_view upperName) const override {
        auto r = registry_->Find(upperName);
        return r ? r->result : FieldType::Unknown;
    }
    std::shared_ptr<const Routine> Declaration(std::string_view upperName) const override {
        return registry_->Find(upperName);
    }
    std::string ColumnType(std::string_view table, std::string_view column) const override {
        const TableColumns& c = LoadColumns(table);
        auto it = c.types.find(core::UpperCase(column));
        return it == c.types.end() ? std::string() : it->second;
    }
    std::vector<std::string> Columns(std::string_view table) const override { return LoadColumns(table).order; }

    void CallProcedure(std::string_view name, Binds& params) override {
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
        Value result = Invoke(*r, args, params);
        if (r->kind == RoutineKind::Function)
            for (auto& p : params)
                if (p.dir == ParamDir::Out && (core::SameText(p.name, "RESULT") || p.name.empty())) p.value = result;
        for (size_t i = 0; i < r->params.size(); ++i) {
            if (r->params[i].dir == ParamDir::In) continue;
            for (auto& x : params)
                if (core::SameText(x.name, r->params[i].name)) x.value = args[i];
        }
    }

    void StartTransaction() override {
        if (s_->started) throw Ora(1453, "SET TRANSACTION must be first statement of transaction");
        if (!s_->open) Begin();
        s_->started = true;
    }
    void Commit() override {
        if (s_->open) EndTransaction(true, false);
        s_->started = false;
    }
    void Rollback() override {
        if (s_->open) EndTransaction(false, false);
        s_->started = false;
    }
    bool InTransaction() const override { return s_->started; }

    std::string Translate(std::string_view oracleSql) override {
        return LocalTables(Translated(std::string(oracleSql))->text, s_->privateTables);
    }
    void Check(std::string_view oracleSql) override {
        std::string oracle(oracleSql);
        auto tr = Translated(oracle);
        if (tr->kind != StatementKind::Query && tr->kind != StatementKind::Dml) return;
        std::string text = LocalTables(tr->text, s_->privateTables);
        // A refused text must not abort the transaction it was checked in.
        if (s_->open) RunText(s_, "SAVEPOINT korva_check");
        Result r(PQprepare(s_->conn, "", text.c_str(), 0, nullptr), &PQclear);
        if (Failed(r.get())) {
            EngineError e = OraFromServer(ErrorOf(r.get(), s_->conn), oracle);
            if (s_->open) UndoTo("korva_check");
            throw e;
        }
        if (s_->open) RunText(s_, "RELEASE SAVEPOINT korva_check");
    }

    void SetTracer(std::function<void(const TraceEntry&)> tracer) override { tracer_ = std::move(tracer); }
    SessionState& Session() override { return session_; }
    Connection HandOver() const override { return {kPostgresEngine, s_}; }

    bool Empty() override {
        Result r = RunText(s_,
                           "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                           "WHERE c.relkind IN ('r', 'v', 'S', 'm', 'p') "
                           "AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'korva_engine', 'korva_ora') "
                           "AND n.nspname NOT LIKE 'pg\\_%' "
                           "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = c.oid AND d.deptype = 'e')");
        return Cell(r.get(), 0, 0) == "0";
    }
    std::string FileName() const override { return s_->name; }
    bool OneWriter() const override { return false; }
    bool ReadOnly() const override { return s_->readOnly; }
    std::unique_ptr<Engine> OpenSibling() const override { return OpenPgEngine(s_->name, options_); }
    // The copy is a database of the same server made from this one as its template (what
    // is committed; `name` names it, replacing what it held). The server copies only a
    // database nobody is connected to, so this session lets go of it for the while and
    // starts again after (its settings, its private tables empty).
    std::unique_ptr<Engine> CopyDatabase(const std::string& name) const override {
        if (s_->open) throw Ora(3001, "unimplemented feature: a copy of the database inside a transaction");
        std::string target;
        char* error = nullptr;
        PQconninfoOption* parsed = PQconninfoParse(ConnInfo(name).c_str(), &error);
        PQfreemem(error);
        for (PQconninfoOption* o = parsed; o && o->keyword; ++o)
            if (std::strcmp(o->keyword, "dbname") == 0 && o->val) target = o->val;
        PQconninfoFree(parsed);
        std::string source = PQdb(s_->conn);
        if (target.empty() || target == source)
            throw Ora(12154, "TNS:could not resolve the connect identifier specified (" + name +
                                 ": a copy needs a database name of its own)");
        PGconn* admin = Connect(s_->name, "postgres");
        auto quoted = [&](const std::string& id) {
            char* q = PQescapeIdentifier(admin, id.c_str(), id.size());
            std::string out = q ? q : "";
            PQfreemem(q);
            return out;
        };
        PQfinish(s_->conn);
        s_->conn = nullptr;
        std::string failure;
        for (const std::string& sql : {"DROP DATABASE IF EXISTS " + quoted(target) + " WITH (FORCE)",
                                       "CREATE DATABASE " + quoted(target) + " TEMPLATE " + quoted(source) +
                                           // The copy's files copied whole: a schema of a
                                           // few thousand empty relations is copied block by
                                           // block and logged otherwise, a third dearer.
                                           " STRATEGY FILE_COPY"}) {
            Result r(PQexec(admin, sql.c_str()), &PQclear);
            if (Failed(r.get())) {
                failure = OneLine(PQresultErrorMessage(r.get()));
                break;
            }
        }
        PQfinish(admin);
        s_->conn = Connect(s_->name);
        s_->applied = false;
        s_->prepared.clear();
        s_->origins.clear();
        s_->routines = 0;
        Start(s_, options_);
        if (!failure.empty())
            throw Ora(12154, "TNS:could not resolve the connect identifier specified (" + name + ": " + failure + ")");
        return OpenPgEngine(name, options_);
    }
    std::vector<std::string> PrivateTables() const override {
        std::vector<std::string> out;
        for (auto& t : s_->privateTables) out.push_back(t.substr(t.rfind('.') + 1));
        return out;
    }

    void Savepoint(const std::string& name) override {
        OpenUnits();
        if (!s_->open) throw Ora(1086, "savepoint '" + name + "' never established in this session or is invalid");
        RunText(s_, "SAVEPOINT " + Ident(name));
    }
    bool RollbackToSavepoint(const std::string& name) override {
        if (!s_->open) return false;
        Result r(PQexec(s_->conn, ("ROLLBACK TO SAVEPOINT " + Ident(name)).c_str()), &PQclear);
        if (Failed(r.get())) return false;
        s_->applied = false;
        return true;
    }
    void ReleaseSavepoint(const std::string& name) override {
        if (s_->open) RunText(s_, "RELEASE SAVEPOINT " + Ident(name));
    }
    void SetCommitHook(std::function<void()> hook) override { commitHook_ = std::move(hook); }

    // The block executor's host: its statements come here translated for the server.
    Engine& BlockEngine() override { return *this; }
    bool BlockCancelled() override { return options_.cancelled && options_.cancelled(); }
    sql::Target BlockTarget() const override { return sql::Target::Postgres; }
    ExecResult Run(const sql::Translation& tr, std::string_view oracle, Binds& binds, const sql::Locals* locals,
                   bool expression) override {
        std::string text(oracle);
        if (tr.kind != StatementKind::Query && tr.kind != StatementKind::Dml)
            throw Ora(6550, "PLS-00103: statement not allowed in a block on the PostgreSQL engine", text);
        try {
            return RunStatement(tr, text, binds, locals);
        } catch (const EngineError& e) {
            // A PL/SQL expression's failed conversion is VALUE_ERROR.
            if (expression && e.Code() == 1722)
                throw Ora(6502, "PL/SQL: numeric or value error: character to number conversion error", text);
            throw;
        }
    }
    void LockTables(const std::vector<std::string>& tables, std::string_view oracle) override {
        Binds none;
        for (auto& table : tables) Execute("LOCK TABLE " + table + " IN EXCLUSIVE MODE", none);
        (void)oracle;
    }
    std::shared_ptr<const Routine> FindRoutine(std::string_view name) const override { return registry_->Find(name); }
    void Trace(const TraceEntry& e) const override {
        if (tracer_) tracer_(e);
    }
    void BlockBegin() override {
        blocks_.push_back(std::make_unique<Unit>());
        units_.push_back(blocks_.back().get());
    }
    void BlockEnd(bool failed) override {
        std::unique_ptr<Unit> unit = std::move(blocks_.back());
        blocks_.pop_back();
        units_.pop_back();
        CloseUnit(*unit, failed);
    }
    void BlockCommit() override {
        if (s_->open) EndTransaction(true, s_->started);
    }
    void BlockRollback() override {
        if (s_->open) EndTransaction(false, s_->started);
    }

private:
    struct NotCalls {};

    // Runs a routine stand-in's body as one unit: all its writes or none (a savepoint,
    // or a transaction of its own outside one); its result for a function. The unit
    // opens with the body's first statement: a body that only reads the session (the
    // company, a right) costs no trip to the server.
    struct Unit {
        bool opened = false, own = false;
    };
    Value Invoke(const Routine& r, std::vector<Value>& args, const Binds& shown) {
        TraceEntry trace{"CALL " + r.name, "", shown, 0, {}, {}};
        Unit unit;
        units_.push_back(&unit);
        RoutineCall call{*this, session_, args, {}, {}, nullptr};
        try {
            r.body(call);
        } catch (const core::Exception& e) {
            units_.pop_back();
            CloseUnit(unit, true);
            trace.error = e.what();
            Trace(trace);
            throw;
        }
        units_.pop_back();
        CloseUnit(unit, false);
        Trace(trace);
        return call.result;
    }
    // A unit that opened ends: kept or undone. One a COMMIT or ROLLBACK inside it ended
    // is closed already.
    void CloseUnit(Unit& unit, bool failed) {
        if (!unit.opened || !s_->open) return;
        if (unit.own) EndTransaction(!failed, false);
        else if (failed) UndoTo("korva_call");
        else RunText(s_, "RELEASE SAVEPOINT korva_call");
    }
    // Before a statement of a body goes to the server: the units around it not open yet.
    void OpenUnits() {
        for (Unit* u : units_) {
            if (u->opened) continue;
            u->opened = true;
            u->own = !s_->open;
            if (u->own) Begin();
            else RunText(s_, "SAVEPOINT korva_call");
        }
    }

    // A block of calls to the routine stand-ins, with binds, literals or NULL for
    // arguments (by position or by name), and COMMIT, ROLLBACK or NULL between them: the
    // blocks that only hand work to the stand-ins (the session's company, the invoicing
    // packages) run here, call by call. Any other block is refused.
    ExecResult RunCallBlock(const std::string& oracle, Binds& binds) {
        auto refuse = [] { throw NotCalls{}; };
        sql::Tokens t = sql::Tokenize(oracle);
        size_t i = 0;
        if (!t[i].IsWord("BEGIN")) refuse();
        ++i;
        struct Argument {
            std::string name;  // by name: the parameter's
            Value value;
            std::string bind;  // the caller's bind it came from
        };
        struct Step {
            std::shared_ptr<const Routine> routine;  // null: COMMIT, ROLLBACK or NULL
            std::string word;
            std::vector<Argument> args;
        };
        std::vector<Step> steps;
        auto bindValue = [&](const std::string& name) -> const Bind& {
            for (auto& b : binds)
                if (core::SameText(b.name, name)) return b;
            throw Ora(1008, "not all variables bound", oracle);
        };
        while (!t[i].IsWord("END")) {
            if (t[i].Is(sql::Tok::End)) refuse();
            Step step;
            if ((t[i].IsWord("COMMIT") || t[i].IsWord("ROLLBACK") || t[i].IsWord("NULL")) && t[i + 1].IsOp(";")) {
                step.word = core::UpperCase(t[i].text);
                i += 2;
                steps.push_back(std::move(step));
                continue;
            }
            if (!t[i].Is(sql::Tok::Word)) refuse();
            std::string name = core::UpperCase(t[i++].text);
            while (t[i].IsOp(".") && t[i + 1].Is(sql::Tok::Word)) {
                name += "." + core::UpperCase(t[i + 1].text);
                i += 2;
            }
            step.routine = registry_->Find(name);
            if (!step.routine || step.routine->kind != RoutineKind::Procedure) refuse();
            if (t[i].IsOp("(")) {
                ++i;
                while (!t[i].IsOp(")")) {
                    Argument a;
                    if (t[i].Is(sql::Tok::Word) && t[i + 1].IsOp("=>")) {
                        a.name = core::UpperCase(t[i].text);
                        i += 2;
                    }
                    bool minus = t[i].IsOp("-");
                    if (minus) ++i;
                    const sql::Token& k = t[i++];
                    if (k.Is(sql::Tok::Bind)) {
                        a.bind = k.text;
                        a.value = bindValue(k.text).value;
                        if (a.value.IsText() && a.value.Text().empty()) a.value = Value();
                    } else if (k.Is(sql::Tok::Number)) {
                        std::string n = (minus ? "-" : "") + k.text;
                        if (n.find_first_of(".eE") == std::string::npos) a.value = Value(std::int64_t{std::stoll(n)});
                        else a.value = Value(std::strtod(n.c_str(), nullptr));
                    } else if (k.Is(sql::Tok::String)) {
                        if (!k.text.empty()) a.value = Value(k.text);
                    } else if (!k.IsWord("NULL")) {
                        refuse();
                    }
                    step.args.push_back(std::move(a));
                    if (t[i].IsOp(",")) ++i;
                    else if (!t[i].IsOp(")")) refuse();
                }
                ++i;
            }
            if (!t[i].IsOp(";")) refuse();
            ++i;
            steps.push_back(std::move(step));
        }
        ++i;
        if (t[i].IsOp(";")) ++i;
        if (!t[i].Is(sql::Tok::End)) refuse();
        // Every call's arguments are settled before the first one runs.
        struct Ready {
            std::vector<Value> args;
            std::vector<const Argument*> from;
        };
        std::vector<Ready> ready(steps.size());
        for (size_t n = 0; n < steps.size(); ++n) {
            if (!steps[n].routine) continue;
            const Routine& r = *steps[n].routine;
            Ready& x = ready[n];
            x.args.resize(r.params.size());
            x.from.assign(r.params.size(), nullptr);
            size_t position = 0;
            for (auto& a : steps[n].args) {
                size_t at = position++;
                if (!a.name.empty()) {
                    at = r.params.size();
                    for (size_t p = 0; p < r.params.size(); ++p)
                        if (core::SameText(r.params[p].name, a.name)) at = p;
                }
                if (at >= r.params.size() || x.from[at])
                    throw Ora(6550, "PLS-00306: wrong number or types of arguments in call to '" + r.name + "'",
                              oracle);
                x.from[at] = &a;
                x.args[at] = a.value;
            }
            for (size_t p = 0; p < r.params.size(); ++p) {
                if (x.from[p]) continue;
                if (!r.params[p].defaultValue)
                    throw Ora(6550, "PLS-00306: wrong number or types of arguments in call to '" + r.name + "'",
                              oracle);
                x.args[p] = *r.params[p].defaultValue;
            }
        }
        for (size_t n = 0; n < steps.size(); ++n) {
            const Step& step = steps[n];
            if (!step.routine) {
                if (step.word == "COMMIT" && s_->open) EndTransaction(true, s_->started);
                if (step.word == "ROLLBACK" && s_->open) EndTransaction(false, s_->started);
                continue;
            }
            const Routine& r = *step.routine;
            Ready& x = ready[n];
            Invoke(r, x.args, binds);
            for (size_t p = 0; p < r.params.size(); ++p)
                if (r.params[p].dir != ParamDir::In && x.from[p] && !x.from[p]->bind.empty())
                    for (auto& b : binds)
                        if (core::SameText(b.name, x.from[p]->bind)) b.value = x.args[p];
        }
        return {};
    }

    std::string Ident(const std::string& name) const {
        char* q = PQescapeIdentifier(s_->conn, name.c_str(), name.size());
        std::string out = q ? q : "\"\"";
        PQfreemem(q);
        return out;
    }

    void Begin() {
        RunText(s_, "BEGIN");
        s_->open = true;
    }
    // Ends the server's transaction; `again`: the started transaction carries on.
    void EndTransaction(bool commit, bool again) {
        s_->open = false;
        // The units inside it (their savepoints, their transaction) end with it.
        for (Unit* u : units_) u->opened = false;
        if (commit) {
            Result r(PQexec(s_->conn, "COMMIT"), &PQclear);
            if (Failed(r.get())) {
                s_->started = false;
                s_->applied = false;
                throw OraFromServer(ErrorOf(r.get(), s_->conn), "COMMIT");
            }
        } else {
            PQclear(PQexec(s_->conn, "ROLLBACK"));
            // What the rolled-back transaction set of the session went with it.
            s_->applied = false;
        }
        if (commit && commitHook_) commitHook_();
        if (again) Begin();
    }
    void UndoTo(const char* savepoint) {
        std::string name(savepoint);
        PQclear(PQexec(s_->conn, ("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name).c_str()));
    }

    // Sends the session's user, company, NLS settings and pinned clock when the server's
    // copy differs (or a rollback may have taken it back).
    void SyncSettings() {
        const NlsSettings& nls = session_.Nls();
        std::vector<std::string> now{session_.User(),      ValueText(session_.Company()),
                                     nls.dateFormat,       std::string{nls.decimalSeparator, nls.groupSeparator},
                                     nls.dateLanguage,     nls.timeZone,
                                     PinnedClock(session_)};
        if (s_->applied && now == s_->sent) return;
        RunParams(s_,
                  "SELECT set_config('korva.user', $1, false), set_config('korva.company', $2, false), "
                  "set_config('korva.nls_date_format', $3, false), "
                  "set_config('korva.nls_numeric_characters', $4, false), "
                  "set_config('korva.nls_date_language', $5, false), set_config('korva.time_zone', $6, false), "
                  "set_config('korva.clock', $7, false)",
                  now);
        s_->sent = std::move(now);
        s_->applied = true;
    }

    // ALTER SESSION SET NAME = 'value' ...: what the conversions read; the rest (sort
    // orders, territories) is accepted and ignored, as a session would keep it.
    void SessionSettings(const sql::Translation& tr, const std::string& oracle) {
        NlsSettings& nls = session_.Nls();
        for (const auto& [name, value] : tr.settings) {
            std::string n = core::UpperCase(name);
            if (n == "NLS_DATE_FORMAT") nls.dateFormat = value;
            else if (n == "NLS_NUMERIC_CHARACTERS" && value.size() >= 2) {
                nls.decimalSeparator = value[0];
                nls.groupSeparator = value[1];
            } else if (n == "NLS_DATE_LANGUAGE") nls.dateLanguage = core::UpperCase(value);
            else if (n == "TIME_ZONE") nls.timeZone = value;
        }
        Trace({oracle, "", {}, 0, {}, {}});
    }

    ExecResult RunDdl(const sql::Translation& tr, const std::string& oracle) {
        // Oracle's DDL commits the open transaction first.
        bool resume = s_->open;
        if (resume) EndTransaction(true, false);
        TraceEntry trace{oracle, tr.text, {}, 0, {}, {}};
        try {
            DdlObject d = ObjectOf(oracle);
            if (!d.schema.empty()) RunText(s_, "CREATE SCHEMA IF NOT EXISTS " + d.schema);
            if (d.privateTable) {
                // Kept for every session to come, and made for this one now.
                std::string mine = LocalTables(tr.text, {d.object});
                trace.engineText = mine;
                RunParams(s_,
                          "INSERT INTO korva_engine.private_tables (name, ddl) VALUES ($1, $2) "
                          "ON CONFLICT (name) DO UPDATE SET ddl = excluded.ddl",
                          {d.object, mine});
                RunText(s_, mine, oracle);
                s_->privateTables.insert(d.object);
            } else {
                RunText(s_, LocalTables(tr.text, s_->privateTables), oracle);
            }
            if (!d.schema.empty()) SetSearchPath(s_);
        } catch (const EngineError& e) {
            DropCaches();
            trace.error = e.what();
            Trace(trace);
            if (resume) Begin();
            throw;
        }
        DropCaches();
        Trace(trace);
        if (resume) Begin();
        return {};
    }

    // The statement's text for the server, kept while the schema and the routines stay.
    std::shared_ptr<const sql::Translation> Translated(const std::string& oracle) {
        if (registryVersion_ != registry_->Version()) {
            translations_.clear();
            if (ServerRoutines()) registryVersion_ = registry_->Version();
        }
        auto it = translations_.find(oracle);
        if (it != translations_.end()) return it->second;
        auto tr = SharedTranslation(oracle);
        if (translations_.size() >= std::max<size_t>(options_.translationCacheSize, 1)) translations_.clear();
        translations_.emplace(oracle, tr);
        return tr;
    }

    // The routines written as one query become functions of the server (one source for
    // both engines), made again when they changed; the first session that finds them
    // changed makes them, outside a transaction (false: not now, try again later).
    bool ServerRoutines() {
        if (s_->lookOnly) return true;
        if (s_->open) return false;
        std::shared_ptr<const RoutineTexts> texts = WrittenRoutines();
        for (auto& refused : texts->refused) Trace(refused);
        const std::vector<std::string>& made = texts->made;
        std::size_t hash = texts->hash;
        if (hash == s_->routines) return true;
        std::string version = std::to_string(hash);
        Result have = RunText(s_, "SELECT version FROM korva_engine.routines");
        if (PQntuples(have.get()) != 1 || Cell(have.get(), 0, 0) != version) {
            Begin();
            try {
                RunText(s_, "SELECT pg_advisory_xact_lock(7302362)");
                // The tables they read may come later (a new database's schema).
                RunText(s_, "SET LOCAL check_function_bodies = off");
                for (auto& text : made) RunText(s_, text);
                RunText(s_, "DELETE FROM korva_engine.routines");
                RunParams(s_, "INSERT INTO korva_engine.routines (version) VALUES ($1)", {version});
            } catch (...) {
                EndTransaction(false, false);
                throw;
            }
            EndTransaction(true, false);
        }
        s_->routines = hash;
        return true;
    }

    struct TableColumns {
        std::map<std::string, std::string> types;  // upper-case name -> declared type
        std::vector<std::string> order;
    };
    // Gathers the tables LoadColumns reads while it lives.
    struct Reading {
        std::set<std::string>*& to;
        Reading(std::set<std::string>*& into, std::set<std::string>& read) : to(into) { to = &read; }
        ~Reading() { to = nullptr; }
    };
    // The routines' function texts as the translator writes them for this database, with
    // the tables they read as they were then. Writing them translates every routine, most
    // of a new session's first statement; the process keeps the last ones written for the
    // default registry, and another session takes them while that registry is the same and
    // each of those tables has the same columns in its database (one query) — the texts
    // depend on nothing else.
    struct RoutineTexts {
        std::uint64_t version = 0;                 // the registry's, before its routines were read
        std::map<std::string, TableColumns> read;  // upper-case table -> its columns then
        std::vector<std::string> made;
        std::vector<TraceEntry> refused;  // the routines the translator cannot take
        std::size_t hash = 0;             // of every text, as korva_engine.routines keeps it
    };
    std::shared_ptr<const RoutineTexts> WrittenRoutines() {
        static std::mutex mutex;
        static std::shared_ptr<const RoutineTexts> kept;
        bool shared = registry_ == &RoutineRegistry::Default();
        std::uint64_t version = registry_->Version();
        if (shared) {
            std::shared_ptr<const RoutineTexts> last;
            {
                std::lock_guard<std::mutex> lock(mutex);
                last = kept;
            }
            if (last && last->version == version && SameColumns(last->read)) return last;
        }
        auto texts = std::make_shared<RoutineTexts>();
        texts->version = version;
        std::set<std::string> read;
        Reading reading(reading_, read);
        std::string all;
        for (auto& r : registry_->All()) {
            std::string text;
            try {
                text = sql::PostgresFunctionSql(*r, *this);
            } catch (const EngineError& e) {
                // One the translator cannot take stays out; calling it says so.
                texts->refused.push_back({"CREATE FUNCTION " + r->name, "", {}, 0, {}, e.what()});
                continue;
            }
            if (text.empty()) continue;
            all += text + ";\n";
            texts->made.push_back(std::move(text));
        }
        reading_ = nullptr;
        for (auto& table : read) texts->read.emplace(table, columns_.at(table));
        texts->hash = std::hash<std::string>{}(all);
        if (shared) {
            std::lock_guard<std::mutex> lock(mutex);
            kept = texts;
        }
        return texts;
    }
    // Whether each table has here the columns given, read in one query; those read are
    // kept as LoadColumns would keep them.
    bool SameColumns(const std::map<std::string, TableColumns>& tables) {
        if (tables.empty()) return true;
        std::string keys, relations;
        for (auto& [key, columns] : tables) {
            if (key.find('\n') != std::string::npos) return false;
            keys += (keys.empty() ? "" : "\n") + key;
            relations += (relations.empty() ? "" : "\n") + Relation(key);
        }
        Result r = RunParams(s_,
                             "SELECT t.k, a.attname, format_type(a.atttypid, a.atttypmod) "
                             "FROM unnest(string_to_array($1, E'\\n'), string_to_array($2, E'\\n')) "
                             "WITH ORDINALITY AS t(k, rel, n) "
                             "JOIN pg_attribute a ON a.attrelid = to_regclass(t.rel) AND a.attnum > 0 "
                             "AND NOT a.attisdropped ORDER BY t.n, a.attnum",
                             {keys, relations});
        std::map<std::string, TableColumns> here;
        for (auto& [key, columns] : tables) here[key];
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            TableColumns& c = here[Cell(r.get(), i, 0)];
            std::string name = core::UpperCase(Cell(r.get(), i, 1));
            c.types[name] = OracleType(Cell(r.get(), i, 2));
            c.order.push_back(name);
        }
        for (auto& [key, columns] : tables) {
            const TableColumns& c = here[key];
            if (c.order != columns.order || c.types != columns.types) return false;
        }
        for (auto& [key, columns] : here) columns_.emplace(key, std::move(columns));
        return true;
    }

    // A translation is made from its text, the routines and the columns of the tables it
    // names, nothing else of the session: each test's copy, and each session a process
    // opens, would otherwise translate the same windows' statements again, most of a
    // test's client time. The process keeps those made with the default registry, each
    // with the columns it read, for any session whose database has the same columns.
    struct KeptTranslation {
        std::uint64_t version = 0;  // the registry's, before the translation
        std::shared_ptr<const sql::Translation> tr;
        std::map<std::string, TableColumns> read;  // upper-case table -> its columns then
    };
    // An object of the library, not of the heap: a module's copy goes when the module is
    // unloaded, where a heap one would be left behind with no pointer to it. Null once the
    // library is going away: an engine translating then keeps nothing.
    static std::unordered_map<std::string, std::shared_ptr<const KeptTranslation>>* Kept() {
        static std::atomic<bool> alive{false};
        static struct Holder {
            std::unordered_map<std::string, std::shared_ptr<const KeptTranslation>> kept;
            std::atomic<bool>& alive;
            explicit Holder(std::atomic<bool>& a) : alive(a) { alive = true; }
            ~Holder() { alive = false; }
        } holder(alive);
        return alive ? &holder.kept : nullptr;
    }
    std::shared_ptr<const sql::Translation> SharedTranslation(const std::string& oracle) {
        if (registry_ != &RoutineRegistry::Default())
            return std::make_shared<const sql::Translation>(sql::TranslateForPostgres(oracle, *this));
        static std::mutex mutex;
        // Literal texts of no shape would grow it without end: emptied when full.
        std::unordered_map<std::string, std::shared_ptr<const KeptTranslation>>* kept = Kept();
        if (!kept) return std::make_shared<const sql::Translation>(sql::TranslateForPostgres(oracle, *this));
        constexpr std::size_t kKeptTexts = 4096;
        const std::uint64_t version = registry_->Version();
        std::shared_ptr<const KeptTranslation> found;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = kept->find(oracle);
            if (it != kept->end()) found = it->second;
        }
        if (found && found->version == version && Unchanged(found->read)) return found->tr;
        std::set<std::string> read;
        Reading reading(reading_, read);
        auto tr = std::make_shared<const sql::Translation>(sql::TranslateForPostgres(oracle, *this));
        reading_ = nullptr;
        // Routines registered meanwhile may have changed what it resolved to: not kept.
        if (registry_->Version() != version) return tr;
        auto made = std::make_shared<KeptTranslation>();
        made->version = version;
        made->tr = tr;
        for (auto& table : read) made->read.emplace(table, columns_.at(table));
        std::lock_guard<std::mutex> lock(mutex);
        if (kept->size() >= kKeptTexts) kept->clear();
        (*kept)[oracle] = std::move(made);
        return tr;
    }
    // Whether each table has the columns given: those this session read already compared
    // as read, the others in one query.
    bool Unchanged(const std::map<std::string, TableColumns>& tables) {
        std::map<std::string, TableColumns> unread;
        for (auto& [key, columns] : tables) {
            auto it = columns_.find(key);
            if (it == columns_.end()) unread.emplace(key, columns);
            else if (it->second.order != columns.order || it->second.types != columns.types) return false;
        }
        return SameColumns(unread);
    }

    void DropCaches() {
        // A plan the server kept may give other columns now.
        if (!s_->prepared.empty() && !s_->open) {
            PQclear(PQexec(s_->conn, "DEALLOCATE ALL"));
            s_->prepared.clear();
        }
        translations_.clear();
        columns_.clear();
        s_->origins.clear();
    }

    // The table's relation on the server: a session-private table is the session's own.
    std::string Relation(const std::string& key) const {
        return s_->privateTables.count(key) ? "pg_temp." + key.substr(key.rfind('.') + 1) : key;
    }
    const TableColumns& LoadColumns(std::string_view table) const {
        std::string key = core::UpperCase(table);
        if (reading_) reading_->insert(key);
        auto it = columns_.find(key);
        if (it != columns_.end()) return it->second;
        TableColumns c;
        std::string relation = Relation(key);
        Result r = RunParams(s_,
                             "SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                             "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
                             "ORDER BY a.attnum",
                             {relation});
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            std::string name = core::UpperCase(Cell(r.get(), i, 0));
            c.types[name] = OracleType(Cell(r.get(), i, 1));
            c.order.push_back(name);
        }
        return columns_.emplace(key, std::move(c)).first->second;
    }

    ExecResult RunStatement(const sql::Translation& tr, const std::string& oracle, Binds& binds,
                            const sql::Locals* locals = nullptr) {
        auto started = std::chrono::steady_clock::now();
        OpenUnits();
        SyncSettings();
        struct {
            std::string text;
            const std::vector<std::string>& params;
        } m{LocalTables(tr.text, s_->privateTables), tr.params};
        Binds computed;
        // The block's locals the statement reads ("$NAME", "$REG.COL"), typed as declared.
        if (locals)
            for (auto& p : tr.params) {
                if (p.empty() || p[0] != '$') continue;
                auto it = locals->find(p.substr(1));
                auto type = tr.localTypes.find(p);
                computed.push_back(Bind{p, type == tr.localTypes.end() ? FieldType::Unknown : type->second,
                                        ParamDir::In, it == locals->end() ? Value() : it->second});
            }
        for (Bind& b : ClientCalls(tr, oracle, binds, locals)) computed.push_back(std::move(b));
        std::vector<std::string> texts(m.params.size());
        std::vector<const char*> values(m.params.size());
        std::vector<int> lengths(m.params.size()), formats(m.params.size());
        std::vector<unsigned> types(m.params.size());
        for (size_t i = 0; i < m.params.size(); ++i) {
            const Bind* b = nullptr;
            for (auto& x : binds)
                if (core::SameText(x.name, m.params[i])) b = &x;
            for (auto& x : computed)
                if (x.name == m.params[i]) b = &x;
            if (!b) throw Ora(1008, "not all variables bound", oracle);
            const Value& v = b->value;
            bool date = b->type == FieldType::Date || b->type == FieldType::DateTime;
            bool number =
                b->type == FieldType::Integer || b->type == FieldType::Float || b->type == FieldType::Currency;
            if (v.IsNull() || (v.IsText() && v.Text().empty())) {
                // Oracle's '' is NULL.
                types[i] = date ? kTimestamp : number ? kNumeric : 0;
                values[i] = nullptr;
                continue;
            }
            if (v.IsBlob()) {
                types[i] = kBytea;
                formats[i] = 1;
                values[i] = reinterpret_cast<const char*>(v.Bytes().data());
                lengths[i] = static_cast<int>(v.Bytes().size());
                continue;
            }
            if (v.IsNumber() && date) {
                texts[i] = TimestampText(v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float());
                types[i] = kTimestamp;
            } else if (v.IsText() && date) {
                // A date bound as text reads by the session's date format, as Oracle's would.
                texts[i] = TimestampText(sql::CharToDate(v.Text(), "", session_.Nls(), session_.SysDate()));
                types[i] = kTimestamp;
            } else if (v.IsInteger()) {
                texts[i] = std::to_string(v.Integer());
                types[i] = kInt8;
            } else if (v.IsFloat()) {
                if (!std::isfinite(v.Float())) throw Ora(1426, "numeric overflow", oracle);
                texts[i] = NumberText(v.Float());
                types[i] = kNumeric;
            } else {
                texts[i] = v.Text();
                types[i] = 0;
            }
            values[i] = texts[i].c_str();
            lengths[i] = static_cast<int>(texts[i].size());
        }
        TraceEntry trace{oracle, m.text, binds, 0, {}, {}};
        bool savepoint = s_->open;
        Result r = Send(m.text, savepoint, values, types, lengths, formats);
        if (Failed(r.get())) {
            EngineError e = OraFromServer(ErrorOf(r.get(), s_->conn), oracle);
            // One failed statement leaves the transaction as it was before it.
            if (savepoint) UndoTo("korva_stmt");
            trace.error = e.what();
            trace.elapsed = Elapsed(started);
            Trace(trace);
            throw e;
        }
        ExecResult out;
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && tr.kind == StatementKind::Query) {
            auto columns = Describe(r.get());
            trace.rows = PQntuples(r.get());
            out.rows = std::make_unique<Rows>(std::move(r), std::move(columns));
        } else {
            const char* n = PQcmdTuples(r.get());
            out.rowsAffected = n && *n ? std::strtoll(n, nullptr, 10) : 0;
            trace.rows = out.rowsAffected;
        }
        trace.elapsed = Elapsed(started);
        Trace(trace);
        return out;
    }

    // The values of the routine stand-ins the statement calls with constant arguments
    // (the server cannot run their C++ bodies): each runs once, before the statement,
    // as CallProcedure runs it; the binds that carry them.
    Binds ClientCalls(const sql::Translation& tr, const std::string& oracle, const Binds& binds,
                      const sql::Locals* locals) {
        Binds out;
        for (const auto& call : tr.calls) {
            auto r = registry_->Find(call.routine);
            if (!r) throw Ora(904, "\"" + call.routine + "\": invalid identifier", oracle);
            if (call.args.size() > r->params.size())
                throw Ora(6553, "PLS-00306: wrong number or types of arguments in call to '" + r->name + "'", oracle);
            std::vector<Value> args;
            for (size_t i = 0; i < r->params.size(); ++i) {
                if (i >= call.args.size()) {
                    if (!r->params[i].defaultValue)
                        throw Ora(6553, "PLS-00306: wrong number or types of arguments in call to '" + r->name + "'",
                                  oracle);
                    args.push_back(*r->params[i].defaultValue);
                    continue;
                }
                const auto& a = call.args[i];
                Value v = a.value;
                if (!a.bind.empty()) {
                    const Bind* b = nullptr;
                    if (a.bind[0] == '$') {  // a block's local
                        auto it = locals ? locals->find(a.bind.substr(1)) : sql::Locals::const_iterator{};
                        if (locals && it != locals->end()) v = it->second;
                    } else {
                        for (auto& x : binds)
                            if (core::SameText(x.name, a.bind)) b = &x;
                        if (!b) throw Ora(1008, "not all variables bound", oracle);
                        v = b->value;
                    }
                }
                if (v.IsText() && v.Text().empty()) v = Value();
                args.push_back(std::move(v));
            }
            out.push_back(Bind{call.param, r->result, ParamDir::In, Invoke(*r, args, binds)});
        }
        return out;
    }

    // The statement in one trip to the server (libpq's pipeline): inside a transaction
    // under a savepoint released after it; prepared the first time the session sends its
    // text with these parameter types, then only executed. Its result, or the first
    // failure (a savepoint then still to be rolled back to).
    Result Send(const std::string& text, bool savepoint, const std::vector<const char*>& values,
                const std::vector<unsigned>& types, const std::vector<int>& lengths, const std::vector<int>& formats) {
        PGconn* c = s_->conn;
        std::string key = text;
        for (unsigned t : types) key += "\x1f" + std::to_string(t);
        auto known = s_->prepared.find(key);
        std::string name =
            known != s_->prepared.end() ? known->second : "korva_" + std::to_string(++s_->preparedSerial);
        bool prepare = known == s_->prepared.end();
        auto plain = [&](const char* sql) {
            return PQsendQueryParams(c, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
        };
        int n = static_cast<int>(values.size());
        bool sent =
            PQenterPipelineMode(c) && (!savepoint || plain("SAVEPOINT korva_stmt")) &&
            (!prepare || PQsendPrepare(c, name.c_str(), text.c_str(), n, reinterpret_cast<const Oid*>(types.data()))) &&
            PQsendQueryPrepared(c, name.c_str(), n, values.data(), lengths.data(), formats.data(), 0) &&
            (!savepoint || plain("RELEASE SAVEPOINT korva_stmt")) && PQpipelineSync(c);
        // Each step's results end with a null; the sync point ends the trip.
        std::vector<Result> results;
        for (int guard = 0; sent && guard < 16; ++guard) {
            PGresult* one = PQgetResult(c);
            if (!one) continue;
            if (PQresultStatus(one) == PGRES_PIPELINE_SYNC) {
                PQclear(one);
                break;
            }
            results.emplace_back(one, &PQclear);
        }
        if (!PQexitPipelineMode(c)) {
            while (PGresult* left = PQgetResult(c)) PQclear(left);
            PQexitPipelineMode(c);
        }
        size_t steps = (savepoint ? 2 : 0) + (prepare ? 1 : 0) + 1;
        for (auto& one : results)
            if (Failed(one.get()) && PQresultStatus(one.get()) != PGRES_PIPELINE_ABORTED) return std::move(one);
        if (!sent || results.size() != steps) return Result(nullptr, &PQclear);
        if (prepare) s_->prepared.emplace(std::move(key), name);
        return std::move(results[(savepoint ? 1 : 0) + (prepare ? 1 : 0)]);
    }

    static std::chrono::microseconds Elapsed(std::chrono::steady_clock::time_point since) {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - since);
    }

    std::vector<ColumnInfo> Describe(const PGresult* r) {
        std::vector<ColumnInfo> columns;
        for (int c = 0; c < PQnfields(r); ++c) {
            ColumnInfo info;
            info.name = ColumnName(PQfname(r, c));
            unsigned table = PQftable(r, c);
            int number = PQftablecol(r, c);
            if (table != 0 && number > 0) {
                const Origin* o = OriginOf(table, number);
                if (o) {
                    info.table = o->table;
                    info.column = o->column;
                    info.required = o->required;
                }
            }
            info.type = TypeOf(PQftype(r, c), PQfmod(r, c), !info.table.empty(), &info);
            columns.push_back(std::move(info));
        }
        return columns;
    }

    const Origin* OriginOf(unsigned table, int number) {
        auto it = s_->origins.find(table);
        if (it == s_->origins.end()) {
            Result r = RunParams(s_,
                                 "SELECT a.attnum, a.attname, a.attnotnull, n.nspname, c.relname "
                                 "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                 "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                 "WHERE a.attrelid = $1 AND a.attnum > 0 AND NOT a.attisdropped",
                                 {std::to_string(table)});
            std::map<int, Origin> columns;
            for (int i = 0; i < PQntuples(r.get()); ++i) {
                std::string schema = core::UpperCase(Cell(r.get(), i, 3));
                std::string name = core::UpperCase(Cell(r.get(), i, 4));
                if (schema.rfind("PG_TEMP", 0) == 0) {
                    // A session-private table reads as the table the schema declared.
                    for (auto& t : s_->privateTables)
                        if (t.substr(t.rfind('.') + 1) == name) schema = t.substr(0, t.rfind('.'));
                }
                columns[std::atoi(PQgetvalue(r.get(), i, 0))] =
                    Origin{schema + "." + name, ColumnName(PQgetvalue(r.get(), i, 1)), Cell(r.get(), i, 2) == "t"};
            }
            it = s_->origins.emplace(table, std::move(columns)).first;
        }
        auto c = it->second.find(number);
        return c == it->second.end() ? nullptr : &c->second;
    }

    PgSession* s_;
    bool owned_;
    EngineOptions options_;
    RoutineRegistry* registry_;
    SessionState session_;
    std::function<void(const TraceEntry&)> tracer_;
    std::vector<Unit*> units_;  // the routine bodies and blocks running, innermost last
    std::vector<std::unique_ptr<Unit>> blocks_;
    std::function<void()> commitHook_;
    std::uint64_t registryVersion_ = ~0ull;
    std::unordered_map<std::string, std::shared_ptr<const sql::Translation>> translations_;
    mutable std::unordered_map<std::string, TableColumns> columns_;
    mutable std::set<std::string>* reading_ = nullptr;  // the tables the routines' texts read
};

}  // namespace

PgSession* OpenPgSession(const std::string& name, const EngineOptions& options) {
    auto* s = new PgSession;
    s->name = name;
    try {
        s->conn = Connect(name);
        Start(s, options);
    } catch (...) {
        ClosePgSession(s);
        throw;
    }
    return s;
}

void ClosePgSession(PgSession* s) {
    if (!s) return;
    s->closing = true;
    if (s->engines > 0) return;
    PQfinish(s->conn);
    delete s;
}

std::unique_ptr<Engine> OpenPgEngine(const std::string& name, const EngineOptions& options) {
    PgSession* s = OpenPgSession(name, options);
    return std::make_unique<PgEngine>(s, true, options);
}

std::unique_ptr<Engine> AdoptPgSession(PgSession* s, const EngineOptions& options) {
    if (!s || !s->conn) throw Ora(1012, "not logged on");
    return std::make_unique<PgEngine>(s, false, options);
}

}  // namespace db::pg
