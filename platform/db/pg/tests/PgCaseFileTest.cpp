// The SQL case files on the PostgreSQL engine: each file on a database of its own of a
// throwaway cluster, its records run through the engine as CaseFileTest runs them on the
// embedded one (blocks in the block executor, the case routines' stand-ins, the clock
// pinned to 15/03/2024 10:30), each answer compared with the file's. Rows compare in
// order when the statement sorts them, as a set otherwise; an error by its code. What
// still differs is listed with why in cases.known; the test fails on a difference not
// listed there and on a listed record that agrees, so the list stays true.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/pg/PgEngine.h"
#include "platform/db/pg/tests/PgCluster.h"
#include "platform/db/sql/tests/CaseFile.h"
#include "platform/db/sql/tests/CaseRoutines.h"

namespace {

namespace fs = std::filesystem;

std::string Show(const db::Value& v) {
    if (v.IsNull()) return "NULL";
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.12g", v.Float());
        return buf;
    }
    if (v.IsText()) return v.Text();
    return "<blob>";
}

struct Answer {
    std::string error;  // empty when it ran
    std::vector<std::string> rows;
};

// The record as CaseFileTest runs it.
Answer RunRecord(db::Engine& e, const sqltest::Record& r) {
    Answer a;
    db::Binds binds = r.binds;
    try {
        if (r.kind.rfind("call", 0) == 0) {
            e.CallProcedure(r.sql, binds);
            for (auto& b : binds) a.rows.push_back(":" + b.name + "=" + Show(b.value));
            return a;
        }
        auto res = e.Execute(r.sql, binds);
        if (res.rows && r.kind == "query names") {
            std::string head;
            for (size_t c = 0; c < res.rows->Columns().size(); ++c)
                head += (c ? "|" : "") + res.rows->Columns()[c].name;
            a.rows.push_back(head);
        }
        if (res.rows)
            while (res.rows->Next()) {
                std::string row;
                for (size_t c = 0; c < res.rows->Columns().size(); ++c)
                    row += (c ? "|" : "") + Show(res.rows->Get(static_cast<int>(c)));
                a.rows.push_back(row);
            }
        for (auto& b : binds)
            if (b.dir != db::ParamDir::In) a.rows.push_back(":" + b.name + "=" + Show(b.value));
    } catch (const db::EngineError& x) {
        a.error = x.what();
        if (a.error.empty()) a.error = "an error without a message";
    }
    return a;
}

bool Sorted(const std::string& sql) { return core::UpperCase(sql).find("ORDER BY") != std::string::npos; }

// Why the answer differs from the file's; empty when it agrees.
std::string Difference(const sqltest::Record& r, Answer a) {
    std::string kind = r.kind.rfind("call ", 0) == 0 ? r.kind.substr(5) : r.kind;
    if (kind.rfind("error ", 0) == 0) {
        std::string code = kind.substr(6);
        if (a.error.empty()) return "expected " + code + ", the server ran it";
        if (a.error.compare(0, code.size(), code) != 0) return "expected " + code + ", got " + a.error;
        return "";
    }
    if (!a.error.empty()) return a.error;
    if (kind != "query" && kind != "query names" && kind != "call") return "";
    std::vector<std::string> expected = r.expected;
    size_t head = kind == "query names" ? 1 : 0;
    if (!Sorted(r.sql) && kind != "call") {
        std::sort(expected.begin() + static_cast<long>(std::min(head, expected.size())), expected.end());
        std::sort(a.rows.begin() + static_cast<long>(std::min(head, a.rows.size())), a.rows.end());
    }
    if (a.rows == expected) return "";
    std::string why = "rows differ\n  expected:";
    for (auto& l : expected) why += "\n    " + l;
    why += "\n  server:";
    for (auto& l : a.rows) why += "\n    " + l;
    return why;
}

// "file:line" → why, from cases.known.
std::map<std::string, std::string> Known() {
    std::map<std::string, std::string> known;
    std::ifstream in(KORVA_PG_CASES_KNOWN);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto space = line.find(' ');
        known[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return known;
}

TEST(PgCaseFiles, AgreeWithTheEmbeddedEngine) {
    pgtest::Cluster cluster(KORVA_PG_SCRIPT);
    if (!cluster.Skip().empty()) GTEST_SKIP() << cluster.Skip();
    ASSERT_TRUE(cluster.Failure().empty()) << cluster.Failure();
    db::RoutineRegistry routines;
    sqltest::RegisterCaseRoutines(routines);
    auto known = Known();
    // KORVA_PG_DIFFERENCES=file writes this run's differences in the list's format.
    std::ostringstream differences;
    db::EngineOptions look;
    look.lookOnly = true;
    auto admin = db::pg::OpenPgEngine(cluster.Database("postgres"), look);
    for (auto& name : sqltest::CaseNames()) {
        SCOPED_TRACE(name);
        std::string db = "cases_" + name.substr(0, name.find('.'));
        db::Binds none;
        admin->Execute("CREATE DATABASE " + db, none);
        db::EngineOptions options;
        options.routines = &routines;
        auto e = db::pg::OpenPgEngine(cluster.Database(db), options);
        e->Session().SetClock([] { return core::EncodeDateTime(2024, 3, 15, 10, 30, 0); });
        for (auto& r : sqltest::Parse(fs::path(KORVA_SQL_CASES_DIR) / name)) {
            // What the embedded engine reports of itself: its translation, its column types.
            if (r.kind == "translate" || r.kind == "query types") continue;
            std::string where = name + ":" + std::to_string(r.line);
            std::string why = Difference(r, RunRecord(*e, r));
            bool listed = known.count(where) > 0;
            if (!why.empty()) differences << where << ' ' << why.substr(0, why.find('\n')) << '\n';
            if (!why.empty() && !listed) ADD_FAILURE() << where << "\n" << r.sql << "\n" << why;
            if (why.empty() && listed) ADD_FAILURE() << where << " agrees now: drop it from cases.known";
        }
    }
    if (const char* out = std::getenv("KORVA_PG_DIFFERENCES")) std::ofstream(out) << differences.str();
}

}  // namespace
