// The workbench's whole-history statement alone: runs one statement of a query file (the
// workbench's U_FaturamentoRomaneios.sql, or another version of it) through the embedded
// engine on a demo database with the whole history's binds (01/01/2000 00:00 to 13/03/2024
// 23:59:59, all four states, company 1), and prints the rows, a hash of every value of every
// row in order and the CPU time of each run. Two versions of the statement that print the
// same hash listed the same rows. Not a test: run by hand.
//
//   historico_sql DEMO.db FILE.sql [STATEMENT [RUNS]]   (STATEMENT: Q_Romaneio)
//   historico_sql DEMO.db FILE.sql STATEMENT plan|code  (SQLite's plan, or program, of its translation)
//   historico_sql DEMO.db FILE.sql STATEMENT steps      (its translation straight through
//       SQLite: rows, the virtual machine's steps and sorts, which a loaded machine does
//       not change as it changes CPU time)
//   historico_sql DEMO.db FILE.sql Q_Romaneio budget    (the steps against the figure kept
//       below for the demo of that many rows, made with --today 13/03/2024: exits 1, loudly,
//       when they grew, and says so when they fell, so the figure is lowered with the change)
#include <sqlite3.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "database/routines/Routines.h"
#include "platform/db/Engine.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

// The text between "-- @NAME" and the next "-- @" line.
std::string Statement(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    std::string line, text;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind("-- @", 0) == 0) {
            inside = line.substr(4) == name;
            continue;
        }
        if (inside) text += line + "\n";
    }
    return text;
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::uint64_t Fnv(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// KORVA_EMPRESA (0: every company) and KORVA_ESTADOS (the four boxes as 0/1, pending,
// ready, invoiced, authorised) change the binds, so other lists can be compared too.
db::Binds HistoricoBinds() {
    using FT = db::FieldType;
    const char* empresa = std::getenv("KORVA_EMPRESA");
    std::string estados = std::getenv("KORVA_ESTADOS") ? std::getenv("KORVA_ESTADOS") : "1111";
    estados.resize(4, '1');
    auto caixa = [&](size_t i) { return db::Value(estados[i] == '1' ? 1 : 0); };
    return {
        {"DATA_INICIAL", FT::DateTime, db::ParamDir::In, db::Value(36526.0)},
        {"DATA_FINAL", FT::DateTime, db::ParamDir::In, db::Value(45364.0 + 86399.0 / 86400.0)},
        {"CODIGO_EMPRESA", FT::Float, db::ParamDir::In, db::Value(empresa ? std::atof(empresa) : 1.0)},
        {"PENDENTES", FT::Integer, db::ParamDir::In, caixa(0)},
        {"APTOS", FT::Integer, db::ParamDir::In, caixa(1)},
        {"FATURADOS", FT::Integer, db::ParamDir::In, caixa(2)},
        {"AURORIZADOS", FT::Integer, db::ParamDir::In, caixa(3)},
    };
}

// The whole history's steps on the demos as korva-demo-db makes them (--today 13/03/2024,
// every company's box as HistoricoBinds gives it), by the rows they list. Steps do not
// move with the machine's load: any growth is the statement's, its indexes' or the
// translator's. Lower a figure when a change takes steps out; never raise one to pass.
struct StepBudget {
    long rows;
    long long steps;
    const char* demo;
};
constexpr StepBudget kBudgets[] = {
    // Re-measured after the load list and its orders gained columns (+24 steps a row), and
    // again after the load list's trip-monitoring columns (+12 a row, the large demo's
    // 14,557,786 before them); the huge demo measured with them, 1,275 steps a row. The
    // folder's closing date (+2 a row) measured on the small and large demos; the huge one's
    // figure is its earlier one plus the same two steps a row. The demo's load-list CT-e
    // waiting for the purchase list (+14 on the small and large demos, measured; the huge one
    // by the same one row). Re-measured on the small and large demos after the demo's titles,
    // notes and documents were made as the system makes them (+29.8 and +28.4 steps a row,
    // where the history reads them; not laid to one change); the huge one by 29 a row. All
    // three measured after NVL of a literal or a column became SQLite's COALESCE in line:
    // +8.6, +8.1 and +7.5 steps a row (where the first argument is NULL the second is loaded
    // in the branch instead of once), each far cheaper than the function call it replaced
    // (the small demo's statement: 37.3 M instructions in SQLite's steps before, 36.7 M after).
    {135, 175913, "small"},
    {11524, 15140638, "large"},
    {58227, 76473720, "huge"},
};

int Budget(const std::string& name, long rows, long long steps) {
    if (name != "Q_Romaneio" || std::getenv("KORVA_EMPRESA") || std::getenv("KORVA_ESTADOS")) {
        std::fprintf(stderr, "budget: only Q_Romaneio with the default binds has figures\n");
        return 2;
    }
    for (const StepBudget& b : kBudgets) {
        if (b.rows != rows) continue;
        if (steps > b.steps) {
            std::fprintf(stderr,
                         "\n*** STEPS GREW on the %s demo: %lld against the %lld kept (+%.2f %%). A change of the\n"
                         "*** statement, its indexes, the translator or the demo's rows added work to the whole\n"
                         "*** history. A change meant to add rows to the demo re-measures the figures here.\n\n",
                         b.demo, steps, b.steps, 100.0 * double(steps - b.steps) / double(b.steps));
            return 1;
        }
        if (steps < b.steps)
            std::printf("budget: %s demo %lld steps, %lld fewer than kept: lower its figure to %lld\n", b.demo, steps,
                        b.steps - steps, steps);
        else std::printf("budget: %s demo at its figure, %lld steps\n", b.demo, steps);
        return 0;
    }
    std::fprintf(stderr, "budget: no figure for a demo listing %ld rows (made with another --today or size?)\n", rows);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "historico_sql DEMO.db FILE.sql [STATEMENT [RUNS|plan]]\n");
        return 2;
    }
    const std::string name = argc > 3 ? argv[3] : "Q_Romaneio";
    const std::string mode = argc > 4 ? argv[4] : "3";
    const std::string sql = Statement(argv[2], name);
    if (sql.empty()) {
        std::fprintf(stderr, "%s: no statement %s\n", argv[2], name.c_str());
        return 2;
    }
    database::RegisterRoutines();
    sqlite3* handle = db::OpenSqliteHandle(argv[1], false);
    auto engine = db::OpenSqliteEngine(handle, false);
    if (mode == "plan" || mode == "code") {
        const std::string text = (mode == "plan" ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + engine->Translate(sql);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, text.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(handle));
            return 1;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (mode == "plan") {
                std::printf("%d %d %s\n", sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
                continue;
            }
            std::printf("%d", sqlite3_column_int(st, 0));
            for (int c = 1; c < sqlite3_column_count(st); ++c) {
                const unsigned char* v = sqlite3_column_text(st, c);
                std::printf(" %s", v ? reinterpret_cast<const char*>(v) : "");
            }
            std::printf("\n");
        }
        sqlite3_finalize(st);
        engine.reset();
        db::CloseSqliteHandle(handle);
        return 0;
    }
    if (mode == "steps" || mode == "budget") {
        const std::string text = engine->Translate(sql);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, text.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(handle));
            return 1;
        }
        // The binds as the engine gives them: dates as day numbers, the company and the
        // four state boxes as numbers, in the order of the statement's first use.
        const db::Binds binds = HistoricoBinds();
        for (int i = 1; i <= sqlite3_bind_parameter_count(st) && i <= int(binds.size()); ++i) {
            const db::Value& v = binds[size_t(i - 1)].value;
            if (v.IsFloat()) sqlite3_bind_double(st, i, v.Float());
            else sqlite3_bind_int64(st, i, v.Integer());
        }
        const double start = CpuSeconds();
        long rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) ++rows;
        const double cpu = CpuSeconds() - start;
        const long long steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0);
        std::printf("%s: %ld rows, %lld steps, %lld sorts, %lld full-scan steps, CPU %.3f s\n", name.c_str(), rows,
                    steps, static_cast<long long>(sqlite3_stmt_status(st, SQLITE_STMTSTATUS_SORT, 0)),
                    static_cast<long long>(sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0)), cpu);
        sqlite3_finalize(st);
        engine.reset();
        db::CloseSqliteHandle(handle);
        return mode == "budget" ? Budget(name, rows, steps) : 0;
    }
    const int runs = std::stoi(mode);
    for (int run = 0; run < runs; ++run) {
        db::Binds binds = HistoricoBinds();
        const double start = CpuSeconds();
        db::ExecResult r = engine->Execute(sql, binds);
        std::uint64_t hash = 14695981039346656037ull;
        // The columns as the dataset takes them: name, type, size and precision.
        for (const db::ColumnInfo& c : r.rows->Columns())
            hash = Fnv(hash, c.name + " " + std::to_string(int(c.type)) + " " + std::to_string(c.size) + " " +
                                 std::to_string(c.precision) + " " + std::to_string(c.scale) + "\n");
        long rows = 0;
        std::string_view row;
        while (r.rows->TakePacked(row)) {
            hash = Fnv(hash, row);
            ++rows;
        }
        r.rows.reset();
        const double cpu = CpuSeconds() - start;
        std::printf("%s: %ld rows, hash %016llx, CPU %.3f s\n", name.c_str(), rows,
                    static_cast<unsigned long long>(hash), cpu);
        std::fflush(stdout);
    }
    engine.reset();
    db::CloseSqliteHandle(handle);
    return 0;
}
