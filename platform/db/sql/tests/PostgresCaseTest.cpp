// The SQL case files on PostgreSQL: every record's statement translated for the
// server and run on a throwaway local cluster, its answer compared with the one the
// file gives (the embedded engine's). Rows compare in order when the statement sorts
// them, as a set otherwise. Records whose answer still differs are listed, with why,
// in cases/postgres.known; the test fails on a difference not listed there and on a
// listed record that now agrees, so the list stays true.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/sql/OracleFormat.h"
#include "platform/db/sql/Translator.h"
#include "platform/db/sql/tests/CaseFile.h"
#include "platform/db/sql/tests/PostgresCluster.h"

namespace {

namespace fs = std::filesystem;
using namespace db;

struct Answer {
    bool ok = true;
    std::string error;
    std::vector<std::string> rows;
};

std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12g", v);
    return buf;
}

// A value written the way the embedded engine's case test writes it.
std::string Show(const PGresult* r, int row, int col) {
    std::string v = PQgetvalue(r, row, col);
    // No text is empty in Oracle: what the server makes '' the engine reads as NULL.
    if (PQgetisnull(r, row, col) || v.empty()) return "NULL";
    switch (PQftype(r, col)) {
        case 20: case 21: case 23: return v;                     // whole numbers
        case 1700:  // numeric: a whole one of 64 bits as the engine reads it, an integer
            if (std::int64_t whole = 0; sql::WholeNumberText(v, whole)) return std::to_string(whole);
            return Number(std::strtod(v.c_str(), nullptr));
        case 700: case 701: return Number(std::strtod(v.c_str(), nullptr));  // float
        case 16: return v == "t" ? "1" : "0";
        case 1114: case 1082: {                                   // timestamp, date: days as a number
            int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
            std::sscanf(v.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
            return Number(core::EncodeDateTime(y, mo, d, h, mi, s));
        }
        default: return v;
    }
}

class Session {
public:
    explicit Session(const std::string& conninfo) : c_(PQconnectdb(conninfo.c_str())) {}
    ~Session() { PQfinish(c_); }
    bool Ok() const { return PQstatus(c_) == CONNECTION_OK; }
    std::string Error() const { return PQerrorMessage(c_); }

    Answer Run(const std::string& text, const std::vector<std::string>& params = {},
               const std::vector<bool>& nulls = {}, const std::vector<Oid>& types = {}) {
        std::vector<const char*> values;
        for (size_t i = 0; i < params.size(); ++i) values.push_back(nulls[i] ? nullptr : params[i].c_str());
        PGresult* r = params.empty() && types.empty()
                          ? PQexec(c_, text.c_str())
                          : PQexecParams(c_, text.c_str(), static_cast<int>(params.size()), types.data(),
                                         values.data(), nullptr, nullptr, 0);
        Answer a;
        auto st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            a.ok = false;
            a.error = PQresultErrorMessage(r);
        } else if (st == PGRES_TUPLES_OK) {
            for (int row = 0; row < PQntuples(r); ++row) {
                std::string line;
                for (int col = 0; col < PQnfields(r); ++col) line += (col ? "|" : "") + Show(r, row, col);
                a.rows.push_back(line);
            }
        }
        PQclear(r);
        return a;
    }

    // Oracle keeps a transaction when one statement fails: each runs under a savepoint.
    Answer Statement(const std::string& text, const std::vector<std::string>& params, const std::vector<bool>& nulls,
                     const std::vector<Oid>& types) {
        Run("SAVEPOINT korva_statement");
        Answer a = Run(text, params, nulls, types);
        Run(a.ok ? "RELEASE SAVEPOINT korva_statement" : "ROLLBACK TO SAVEPOINT korva_statement");
        return a;
    }

private:
    PGconn* c_;
};

// The case files' catalogue on the server: routines are not stood in there; a column's
// type is the server's, written as Oracle declares it, so the translator types by the schema.
class ServerCatalog : public sql::Catalog {
public:
    explicit ServerCatalog(Session& s) : s_(s) {}
    bool IsRoutine(std::string_view) const override { return false; }
    bool IsTableFunction(std::string_view) const override { return false; }
    FieldType RoutineResult(std::string_view) const override { return FieldType::Unknown; }
    std::string ColumnType(std::string_view table, std::string_view column) const override {
        std::string key = core::UpperCase(table);
        auto it = tables_.find(key);
        if (it == tables_.end()) {
            std::map<std::string, std::string> columns;
            Answer a = s_.Run("SELECT upper(a.attname) || '|' || format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                              "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped",
                              {key}, {false}, {25});
            for (auto& row : a.rows) {
                auto bar = row.find('|');
                std::string type = row.substr(bar + 1);
                auto sized = [&](const char* pg, const char* oracle) {
                    return type.rfind(pg, 0) == 0 ? oracle + type.substr(std::strlen(pg)) : std::string();
                };
                std::string oracle = sized("character varying", "VARCHAR2");
                if (oracle.empty()) oracle = sized("numeric", "NUMBER");
                if (oracle.empty() && type.rfind("timestamp", 0) == 0) oracle = "DATE";
                if (oracle.empty() && (type == "integer" || type == "bigint")) oracle = "INTEGER";
                if (oracle.empty() && type == "text") oracle = "CLOB";
                columns[row.substr(0, bar)] = oracle;
            }
            it = tables_.emplace(key, std::move(columns)).first;
        }
        auto c = it->second.find(core::UpperCase(column));
        return c == it->second.end() ? std::string() : c->second;
    }
    void Forget() { tables_.clear(); }

private:
    Session& s_;
    mutable std::map<std::string, std::map<std::string, std::string>> tables_;
};

// A bind's value as text the server reads: numbers with a point, dates as written
// (the session reads day/month/year).
std::string BindText(const Bind& b) {
    const Value& v = b.value;
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v.Float());
        return buf;
    }
    return v.IsText() ? v.Text() : std::string();
}

bool Sorted(const std::string& sql) { return core::UpperCase(sql).find("ORDER BY") != std::string::npos; }

// "file:line" → why, from cases/postgres.known.
std::map<std::string, std::string> Known() {
    std::map<std::string, std::string> known;
    std::ifstream in(fs::path(KORVA_SQL_CASES_DIR) / "postgres.known");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto space = line.find(' ');
        known[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return known;
}

// What the record's statement answers on the server, or why it could not run.
Answer RunRecord(Session& s, ServerCatalog& catalog, const sqltest::Record& r) {
    sql::TranslateOptions options;
    options.target = sql::Target::Postgres;
    sql::Translation t;
    try {
        t = sql::Translate(r.sql, catalog, options);
    } catch (const EngineError& e) {
        return Answer{false, std::string("translation: ") + e.what(), {}};
    }
    switch (t.kind) {
        case sql::StatementKind::Commit: return s.Run("COMMIT; BEGIN");
        case sql::StatementKind::Rollback: return s.Run("ROLLBACK; BEGIN");
        case sql::StatementKind::NoOp: return Answer{};
        case sql::StatementKind::Block: return Answer{false, "blocks run in the block executor", {}};
        case sql::StatementKind::Session: {
            for (auto& [name, value] : t.settings) {
                std::string guc = name == "NLS_DATE_FORMAT"           ? "korva.nls_date_format"
                                  : name == "NLS_NUMERIC_CHARACTERS" ? "korva.nls_numeric_characters"
                                                                      : "korva." + core::LowerCase(name);
                s.Run("SELECT set_config('" + guc + "', $1, false)", {value}, {false}, {25});
            }
            return Answer{};
        }
        default: break;
    }
    std::vector<std::string> params;
    std::vector<bool> nulls;
    std::vector<Oid> types;  // a bind's declared type: text, numeric or timestamp
    for (auto& name : t.params) {
        const Bind* b = nullptr;
        for (auto& x : r.binds)
            if (core::SameText(x.name, name)) b = &x;
        params.push_back(b ? BindText(*b) : std::string());
        nulls.push_back(!b || b->value.IsNull() || (b->value.IsText() && b->value.Text().empty()));
        FieldType type = b ? b->type : FieldType::String;
        // Text binds are left for the server to type by where they stand, as Oracle converts them.
        types.push_back(type == FieldType::Float ? 1700 : type == FieldType::DateTime ? 1114 : 0);
    }
    Answer a = s.Statement(t.text, params, nulls, types);
    if (t.kind == sql::StatementKind::Ddl || t.kind == sql::StatementKind::TempTable) catalog.Forget();
    // Oracle's DDL commits.
    if (a.ok && (t.kind == sql::StatementKind::Ddl || t.kind == sql::StatementKind::Sequence ||
                 t.kind == sql::StatementKind::TempTable))
        s.Run("COMMIT; BEGIN");
    if (!a.ok) a.error += "\n  as: " + t.text;
    return a;
}

// Why the record's answer differs from the file's; empty when it agrees.
std::string Difference(const sqltest::Record& r, Answer a) {
    if (r.kind.rfind("error", 0) == 0) {
        if (a.ok) return "expected " + r.kind + ", the server ran it";
        // A support function raises Oracle's own error: its code must be the one expected.
        auto at = a.error.find("ERROR:  ORA-");
        std::string code = r.kind.substr(6, 9);
        if (at != std::string::npos && a.error.compare(at + 8, code.size(), code) != 0)
            return "expected " + r.kind + ", the server raised " + a.error.substr(at + 8, 9);
        return "";
    }
    if (!a.ok) return a.error;
    if (r.kind != "query") return "";
    std::vector<std::string> expected = r.expected;
    if (!Sorted(r.sql)) {
        std::sort(expected.begin(), expected.end());
        std::sort(a.rows.begin(), a.rows.end());
    }
    if (a.rows == expected) return "";
    std::string why = "rows differ\n  expected:";
    for (auto& l : expected) why += "\n    " + l;
    why += "\n  server:";
    for (auto& l : a.rows) why += "\n    " + l;
    return why;
}

// Every file on a database of its own, in one cluster.
TEST(PostgresCaseFiles, AgreeWithTheEmbeddedEngine) {
    sqltest::PostgresCluster cluster(KORVA_PG_WORK_DIR, "cases");
    std::string skipWhy;
    if (!cluster.Start(skipWhy)) GTEST_SKIP() << "PostgreSQL case files skipped: " << skipWhy;
    auto known = Known();
    // KORVA_PG_DIFFERENCES=file writes this run's differences in the list's format.
    std::ostringstream differences;
    for (auto& name : sqltest::CaseNames()) {
        SCOPED_TRACE(name);
        std::string db = "cases_" + name.substr(0, name.find('.'));
        {
            Session admin(cluster.Conninfo("postgres"));
            ASSERT_TRUE(admin.Ok()) << admin.Error();
            ASSERT_TRUE(admin.Run("CREATE DATABASE " + db).ok);
        }
        Session s(cluster.Conninfo(db));
        ASSERT_TRUE(s.Ok()) << s.Error();
        for (auto& statement : sql::PostgresSupportSql()) {
            Answer a = s.Run(statement);
            ASSERT_TRUE(a.ok) << statement << "\n" << a.error;
        }
        s.Run(std::string("SET search_path = ") + sql::kPostgresSearchPath);
        s.Run("SET DateStyle = 'ISO, DMY'");
        s.Run("SELECT set_config('korva.clock', '2024-03-15 10:30:00', false)");
        s.Run("BEGIN");
        ServerCatalog catalog(s);
        for (auto& r : sqltest::Parse(fs::path(KORVA_SQL_CASES_DIR) / name)) {
            // What the embedded engine reports of itself: its translation, its column
            // types, its routine stand-ins.
            if (r.kind == "translate" || r.kind == "query types" || r.kind == "query names" ||
                r.kind.rfind("call", 0) == 0)
                continue;
            std::string where = name + ":" + std::to_string(r.line);
            std::string why = Difference(r, RunRecord(s, catalog, r));
            bool listed = known.count(where) > 0;
            if (!why.empty()) differences << where << ' ' << why.substr(0, why.find('\n')) << '\n';
            if (!why.empty() && !listed) ADD_FAILURE() << where << "\n" << r.sql << "\n" << why;
            if (why.empty() && listed) ADD_FAILURE() << where << " agrees now: drop it from postgres.known";
        }
    }
    if (const char* out = std::getenv("KORVA_PG_DIFFERENCES")) std::ofstream(out) << differences.str();
}

}  // namespace
