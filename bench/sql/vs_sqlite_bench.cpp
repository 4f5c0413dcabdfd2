// The engine against raw SQLite on the same data: each iteration runs the Oracle
// statement through the engine and the plain SQLite statement a SQLite user would
// write (INTEGER PRIMARY KEY, REAL amounts, ROUND/printf/strftime) in turns, on this
// thread's CPU clock, and reports the median of the per-iteration ratios
// (`cpu_ratio` = ours / raw). The tables and queries are the ones
// bench/sql/pg_peer.sh loads into PostgreSQL, so the three can be compared.
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/sql/SqliteEngine.h"

namespace {

using namespace db;

double ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// The raw side's handle takes no per-handle lock, as the engine's own handles do not: a
// SQLite user with one connection per thread opens it so too.
void OpenRaw(sqlite3** h) {
    sqlite3_open_v2(":memory:", h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
}

void Raw(sqlite3* h, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), err ? err : "?");
        sqlite3_free(err);
        std::abort();
    }
}

// Every row read and every value touched, as a caller would.
std::int64_t RawRows(sqlite3* h, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(h));
        std::abort();
    }
    std::int64_t sum = 0;
    int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(st, i) == SQLITE_TEXT) sum += sqlite3_column_bytes(st, i);
            else sum += sqlite3_column_int64(st, i);
        }
    sqlite3_finalize(st);
    return sum;
}

std::int64_t OurRows(Engine& e, const std::string& sql) {
    Binds none;
    auto r = e.Execute(sql, none);
    std::int64_t sum = 0;
    if (!r.rows) return 0;
    int n = static_cast<int>(r.rows->Columns().size());
    while (r.rows->Next())
        for (int i = 0; i < n; ++i) {
            const Value& v = r.rows->Get(i);
            if (v.IsText()) sum += static_cast<std::int64_t>(v.Text().size());
            else if (v.IsInteger()) sum += v.Integer();
            else if (v.IsFloat()) sum += static_cast<std::int64_t>(v.Float());
        }
    return sum;
}

// Products (1,000), orders (rows/10) and order items (rows): what a day's
// listing joins and groups.
struct Data {
    std::unique_ptr<Engine> ours;
    sqlite3* raw = nullptr;
    int rows = 0;
    ~Data() { sqlite3_close(raw); }
};

Data& Shared(int rows) {
    static std::map<int, std::unique_ptr<Data>> made;
    auto& d = made[rows];
    if (d) return *d;
    d = std::make_unique<Data>();
    d->rows = rows;
    d->ours = OpenSqliteEngine(":memory:");
    Engine& e = *d->ours;
    Binds none;
    e.Execute("CREATE TABLE KORVA.PRODUTO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60) NOT NULL, "
              "PRECO NUMBER(15,2) NOT NULL)",
              none);
    e.Execute("CREATE TABLE KORVA.PEDIDO (ID NUMBER(10) PRIMARY KEY, CLIENTE NUMBER(10) NOT NULL, "
              "DATA_PEDIDO DATE NOT NULL)",
              none);
    e.Execute("CREATE TABLE KORVA.ITEM_PEDIDO (ID NUMBER(10) PRIMARY KEY, ID_PEDIDO NUMBER(10) NOT NULL, "
              "ID_PRODUTO NUMBER(10) NOT NULL, QUANTIDADE NUMBER(15,3) NOT NULL, VALOR NUMBER(15,2) NOT NULL)",
              none);
    OpenRaw(&d->raw);
    Raw(d->raw, "CREATE TABLE PRODUTO (ID INTEGER PRIMARY KEY, NOME TEXT NOT NULL, PRECO REAL NOT NULL)");
    Raw(d->raw, "CREATE TABLE PEDIDO (ID INTEGER PRIMARY KEY, CLIENTE INTEGER NOT NULL, DATA_PEDIDO TEXT NOT NULL)");
    Raw(d->raw, "CREATE TABLE ITEM_PEDIDO (ID INTEGER PRIMARY KEY, ID_PEDIDO INTEGER NOT NULL, "
                "ID_PRODUTO INTEGER NOT NULL, QUANTIDADE REAL NOT NULL, VALOR REAL NOT NULL)");
    e.StartTransaction();
    Raw(d->raw, "BEGIN");
    for (int i = 1; i <= 1000; ++i) {
        char nome[40], preco[32];
        std::snprintf(nome, sizeof nome, "PRODUTO %04d", i);
        std::snprintf(preco, sizeof preco, "%d.%02d", 5 + i % 90, (i * 37) % 100);
        Binds b{{"I", FieldType::Integer, ParamDir::In, Value(std::int64_t{i})},
                {"N", FieldType::String, ParamDir::In, Value(std::string(nome))},
                {"P", FieldType::Integer, ParamDir::In, Value(std::int64_t{(5 + i % 90) * 100 + (i * 37) % 100})}};
        e.Execute("INSERT INTO KORVA.PRODUTO (ID, NOME, PRECO) VALUES (:I, :N, :P / 100)", b);
        Raw(d->raw, "INSERT INTO PRODUTO VALUES (" + std::to_string(i) + ", '" + nome + "', " + preco + ")");
    }
    const int orders = std::max(1, rows / 10);
    for (int i = 1; i <= orders; ++i) {
        int day = i % 365;
        char date[64];
        std::tm tm{};
        tm.tm_year = 123;
        tm.tm_mday = 1 + day;
        tm.tm_hour = 8 + i % 10;
        tm.tm_min = i % 60;
        std::mktime(&tm);
        std::snprintf(date, sizeof date, "%04d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min);
        Binds b{{"I", FieldType::Integer, ParamDir::In, Value(std::int64_t{i})},
                {"C", FieldType::Integer, ParamDir::In, Value(std::int64_t{1 + i % 500})},
                {"D", FieldType::String, ParamDir::In, Value(std::string(date))}};
        e.Execute("INSERT INTO KORVA.PEDIDO (ID, CLIENTE, DATA_PEDIDO) VALUES (:I, :C, TO_DATE(:D, 'YYYYMMDDHH24MI'))",
                  b);
        char iso[64];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d %02d:%02d:00", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min);
        Raw(d->raw, "INSERT INTO PEDIDO VALUES (" + std::to_string(i) + ", " + std::to_string(1 + i % 500) + ", '" +
                        iso + "')");
    }
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(d->raw, "INSERT INTO ITEM_PEDIDO VALUES (?, ?, ?, ?, ?)", -1, &ins, nullptr);
    for (int i = 1; i <= rows; ++i) {
        std::int64_t pedido = 1 + (i - 1) / 10, produto = 1 + (std::int64_t{i} * 7919) % 1000;
        std::int64_t qMilli = 1000 + (std::int64_t{i} * 131) % 50000, vCents = 100 + (std::int64_t{i} * 977) % 900000;
        Binds b{{"I", FieldType::Integer, ParamDir::In, Value(std::int64_t{i})},
                {"P", FieldType::Integer, ParamDir::In, Value(pedido)},
                {"R", FieldType::Integer, ParamDir::In, Value(produto)},
                {"Q", FieldType::Integer, ParamDir::In, Value(qMilli)},
                {"V", FieldType::Integer, ParamDir::In, Value(vCents)}};
        e.Execute("INSERT INTO KORVA.ITEM_PEDIDO (ID, ID_PEDIDO, ID_PRODUTO, QUANTIDADE, VALOR) "
                  "VALUES (:I, :P, :R, :Q / 1000, :V / 100)",
                  b);
        sqlite3_bind_int64(ins, 1, i);
        sqlite3_bind_int64(ins, 2, pedido);
        sqlite3_bind_int64(ins, 3, produto);
        sqlite3_bind_double(ins, 4, static_cast<double>(qMilli) / 1000);
        sqlite3_bind_double(ins, 5, static_cast<double>(vCents) / 100);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    e.Commit();
    Raw(d->raw, "COMMIT");
    e.Execute("CREATE INDEX KORVA.IX_ITEM_PEDIDO_PEDIDO ON KORVA.ITEM_PEDIDO (ID_PEDIDO)", none);
    Raw(d->raw, "CREATE INDEX IX_ITEM_PEDIDO_PEDIDO ON ITEM_PEDIDO (ID_PEDIDO)");
    return *d;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Ours and raw in turns (the first alternates), CPU time each, median ratio.
void Paired(benchmark::State& state, const std::string& ours, const std::string& raw) {
    Data& d = Shared(static_cast<int>(state.range(0)));
    std::vector<double> ratios, oursNs, rawNs;
    bool oursFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        for (int turn = 0; turn < 2; ++turn) {
            bool runOurs = (turn == 0) == oursFirst;
            double c0 = ThreadCpuNs();
            std::int64_t sum = runOurs ? OurRows(*d.ours, ours) : RawRows(d.raw, raw);
            double c1 = ThreadCpuNs();
            benchmark::DoNotOptimize(sum);
            (runOurs ? a : b) = c1 - c0;
        }
        oursFirst = !oursFirst;
        oursNs.push_back(a);
        rawNs.push_back(b);
        ratios.push_back(a / b);
    }
    state.counters["ours_ms"] = Median(oursNs) / 1e6;
    state.counters["raw_ms"] = Median(rawNs) / 1e6;
    state.counters["cpu_ratio"] = Median(ratios);
}

// A month's sales by product: three tables joined through their keys, grouped.
const char* kJoinOurs =
    "SELECT PR.NOME, COUNT(*), SUM(I.QUANTIDADE), SUM(I.VALOR) FROM KORVA.ITEM_PEDIDO I, KORVA.PEDIDO P, "
    "KORVA.PRODUTO PR WHERE P.ID = I.ID_PEDIDO AND PR.ID = I.ID_PRODUTO GROUP BY PR.NOME ORDER BY PR.NOME";
const char* kJoinRaw =
    "SELECT PR.NOME, COUNT(*), SUM(I.QUANTIDADE), SUM(I.VALOR) FROM ITEM_PEDIDO I, PEDIDO P, "
    "PRODUTO PR WHERE P.ID = I.ID_PEDIDO AND PR.ID = I.ID_PRODUTO GROUP BY PR.NOME ORDER BY PR.NOME";

void BM_JoinGroupBy(benchmark::State& state) { Paired(state, kJoinOurs, kJoinRaw); }
BENCHMARK(BM_JoinGroupBy)->Arg(1000000)->Iterations(7)->Unit(benchmark::kMillisecond);

// Every row's amount rounded and formatted for a listing.
void BM_RoundToChar(benchmark::State& state) {
    Paired(state,
           "SELECT ROUND(VALOR * 1.1, 2), TO_CHAR(VALOR, 'FM999G999G990D00') FROM KORVA.ITEM_PEDIDO",
           "SELECT ROUND(VALOR * 1.1, 2), printf('%.2f', VALOR) FROM ITEM_PEDIDO");
}
BENCHMARK(BM_RoundToChar)->Arg(1000000)->Iterations(7)->Unit(benchmark::kMillisecond);

// Every order's date as a listing shows it.
void BM_DateToChar(benchmark::State& state) {
    Paired(state, "SELECT TO_CHAR(DATA_PEDIDO, 'DD/MM/YYYY HH24:MI') FROM KORVA.PEDIDO",
           "SELECT strftime('%d/%m/%Y %H:%M', DATA_PEDIDO) FROM PEDIDO");
}
BENCHMARK(BM_DateToChar)->Arg(1000000)->Iterations(7)->Unit(benchmark::kMillisecond);

// A script of 20,000 statements written with literals, each text different: what a
// data load or an upgrade script sends.
void BM_LiteralScript(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> ours, raw;
    for (int i = 0; i < n; ++i) {
        std::string id = std::to_string(i + 1), v = std::to_string(i % 997) + "." + std::to_string(10 + i % 90);
        ours.push_back("INSERT INTO KORVA.LOG_CARGA (ID, DESCRICAO, VALOR) VALUES (" + id + ", 'linha " + id + "', " +
                       v + ")");
        raw.push_back("INSERT INTO LOG_CARGA (ID, DESCRICAO, VALOR) VALUES (" + id + ", 'linha " + id + "', " + v + ")");
    }
    std::vector<double> ratios, oursNs, rawNs;
    bool oursFirst = true;
    for (auto _ : state) {
        // Fresh tables each time, so the same texts are new to the engine again.
        auto e = OpenSqliteEngine(":memory:");
        Binds none;
        e->Execute("CREATE TABLE KORVA.LOG_CARGA (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60), VALOR NUMBER(15,2))",
                   none);
        sqlite3* h = nullptr;
        OpenRaw(&h);
        Raw(h, "CREATE TABLE LOG_CARGA (ID INTEGER PRIMARY KEY, DESCRICAO TEXT, VALOR REAL)");
        double a = 0, b = 0;
        for (int turn = 0; turn < 2; ++turn) {
            bool runOurs = (turn == 0) == oursFirst;
            double c0 = ThreadCpuNs();
            if (runOurs) {
                e->StartTransaction();
                for (auto& s : ours) e->Execute(s, none);
                e->Commit();
            } else {
                Raw(h, "BEGIN");
                for (auto& s : raw) Raw(h, s);
                Raw(h, "COMMIT");
            }
            double c1 = ThreadCpuNs();
            (runOurs ? a : b) = c1 - c0;
        }
        sqlite3_close(h);
        oursFirst = !oursFirst;
        oursNs.push_back(a);
        rawNs.push_back(b);
        ratios.push_back(a / b);
    }
    state.counters["ours_ms"] = Median(oursNs) / 1e6;
    state.counters["raw_ms"] = Median(rawNs) / 1e6;
    state.counters["cpu_ratio"] = Median(ratios);
}
BENCHMARK(BM_LiteralScript)->Arg(20000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
