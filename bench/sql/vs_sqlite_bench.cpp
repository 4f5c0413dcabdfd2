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
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/sql/SqliteEngine.h"

namespace {

// The bulk load's SQLite peak is SQLite's own count of its memory, which the engine turns
// off for the system (a mutex at every allocation): counted again here, with SQLite
// started before any engine is opened (both sides count, both take the mutex).
[[maybe_unused]] const bool kMemoryCounted = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 1);
    return sqlite3_initialize() == SQLITE_OK;
}();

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

// KORVA_BENCH_ONLY names the one side to run (ours, raw, naive; for the script ours,
// prepared, exec), for a count of that side's instructions under callgrind.
bool Skipped(const char* name) {
    const char* only = std::getenv("KORVA_BENCH_ONLY");
    return only && std::strcmp(only, name) != 0;
}

// Ours and raw in turns (the order turns round each iteration), CPU time each, median
// ratio. `raw` is the statement SQLite runs for the same work as ours: when the translator
// rewrites ours (the group placement below), the same rewrite by hand. `naive`, when given,
// is the statement as written, run by raw SQLite as it stands: raw naive / raw rewritten
// is the rewrite's gain, which is the optimiser's and not the engine's.
//   cpu_ratio   ours / raw on the same statement (the engine's own cost)
//   naive_ratio ours / raw SQLite on the statement as written
//   rewrite     raw naive / raw rewritten (what the rewrite alone gives SQLite)
void Paired(benchmark::State& state, const std::string& ours, const std::string& raw, const std::string& naive = {}) {
    Data& d = Shared(static_cast<int>(state.range(0)));
    std::vector<double> ratios, naiveRatios, rewrites, oursNs, rawNs, naiveNs;
    const int sides = naive.empty() ? 2 : 3;
    int first = 0;
    for (auto _ : state) {
        double t[3] = {0, 0, 0};
        for (int turn = 0; turn < sides; ++turn) {
            int side = (first + turn) % sides;
            if (Skipped(side == 0 ? "ours" : side == 1 ? "raw" : "naive")) continue;
            double c0 = ThreadCpuNs();
            std::int64_t sum = side == 0 ? OurRows(*d.ours, ours) : RawRows(d.raw, side == 1 ? raw : naive);
            double c1 = ThreadCpuNs();
            benchmark::DoNotOptimize(sum);
            t[side] = c1 - c0;
        }
        first = (first + 1) % sides;
        oursNs.push_back(t[0]);
        rawNs.push_back(t[1]);
        ratios.push_back(t[0] / t[1]);
        if (sides == 3) {
            naiveNs.push_back(t[2]);
            naiveRatios.push_back(t[0] / t[2]);
            rewrites.push_back(t[2] / t[1]);
        }
    }
    state.counters["ours_ms"] = Median(oursNs) / 1e6;
    state.counters["raw_ms"] = Median(rawNs) / 1e6;
    state.counters["cpu_ratio"] = Median(ratios);
    if (sides == 3) {
        state.counters["naive_ms"] = Median(naiveNs) / 1e6;
        state.counters["naive_ratio"] = Median(naiveRatios);
        state.counters["rewrite"] = Median(rewrites);
    }
}

// A month's sales by product: three tables joined through their keys, grouped. The
// translator sums by the product's key first and joins the product once per key (its
// group placement); kJoinRawRewritten is that same statement written for raw SQLite, the
// parts' sums plain SUMs of REAL where ours carry the exact decimal state across.
const char* kJoinOurs =
    "SELECT PR.NOME, COUNT(*), SUM(I.QUANTIDADE), SUM(I.VALOR) FROM KORVA.ITEM_PEDIDO I, KORVA.PEDIDO P, "
    "KORVA.PRODUTO PR WHERE P.ID = I.ID_PEDIDO AND PR.ID = I.ID_PRODUTO GROUP BY PR.NOME ORDER BY PR.NOME";
const char* kJoinRaw =
    "SELECT PR.NOME, COUNT(*), SUM(I.QUANTIDADE), SUM(I.VALOR) FROM ITEM_PEDIDO I, PEDIDO P, "
    "PRODUTO PR WHERE P.ID = I.ID_PEDIDO AND PR.ID = I.ID_PRODUTO GROUP BY PR.NOME ORDER BY PR.NOME";
const char* kJoinRawRewritten =
    "SELECT PR.NOME, SUM(Q.A1), SUM(Q.A2), SUM(Q.A3) FROM (SELECT I.ID_PRODUTO AS K, COUNT(*) AS A1, "
    "SUM(I.QUANTIDADE) AS A2, SUM(I.VALOR) AS A3 FROM ITEM_PEDIDO I, PEDIDO P WHERE P.ID = I.ID_PEDIDO "
    "GROUP BY I.ID_PRODUTO) Q, PRODUTO PR WHERE PR.ID = Q.K GROUP BY PR.NOME ORDER BY PR.NOME";

void BM_JoinGroupBy(benchmark::State& state) {
    if (std::getenv("KORVA_BENCH_SHOW")) std::fprintf(stderr, "%s\n", Shared(static_cast<int>(state.range(0))).ours->Translate(kJoinOurs).c_str());
    Paired(state, kJoinOurs, kJoinRawRewritten, kJoinRaw);
}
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
// data load or an upgrade script sends. Ours turns the script into one prepared INSERT
// per shape with the literals bound (the shape cache), so the same work in raw SQLite is
// one prepared INSERT with bound values, stepped and reset per row (`cpu_ratio`); raw
// SQLite compiling each text afresh (`sqlite3_exec` per statement) is `exec_ratio`.
void BM_LiteralScript(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> ours, raw;
    std::vector<std::string> descricao;
    std::vector<double> valor;
    for (int i = 0; i < n; ++i) {
        std::string id = std::to_string(i + 1), v = std::to_string(i % 997) + "." + std::to_string(10 + i % 90);
        ours.push_back("INSERT INTO KORVA.LOG_CARGA (ID, DESCRICAO, VALOR) VALUES (" + id + ", 'linha " + id + "', " +
                       v + ")");
        raw.push_back("INSERT INTO LOG_CARGA (ID, DESCRICAO, VALOR) VALUES (" + id + ", 'linha " + id + "', " + v + ")");
        descricao.push_back("linha " + id);
        valor.push_back(std::strtod(v.c_str(), nullptr));
    }
    std::vector<double> ratios, execRatios, oursNs, preparedNs, execNs;
    int first = 0;
    for (auto _ : state) {
        // Fresh tables each time, so the same texts are new to the engine again.
        auto e = OpenSqliteEngine(":memory:");
        Binds none;
        e->Execute("CREATE TABLE KORVA.LOG_CARGA (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60), VALOR NUMBER(15,2))",
                   none);
        sqlite3 *h = nullptr, *p = nullptr;
        OpenRaw(&h);
        OpenRaw(&p);
        Raw(h, "CREATE TABLE LOG_CARGA (ID INTEGER PRIMARY KEY, DESCRICAO TEXT, VALOR REAL)");
        Raw(p, "CREATE TABLE LOG_CARGA (ID INTEGER PRIMARY KEY, DESCRICAO TEXT, VALOR REAL)");
        double t[3] = {0, 0, 0};
        for (int turn = 0; turn < 3; ++turn) {
            int side = (first + turn) % 3;
            if (Skipped(side == 0 ? "ours" : side == 1 ? "prepared" : "exec")) continue;
            double c0 = ThreadCpuNs();
            if (side == 0) {
                e->StartTransaction();
                for (auto& s : ours) e->Execute(s, none);
                e->Commit();
            } else if (side == 1) {
                Raw(p, "BEGIN");
                sqlite3_stmt* ins = nullptr;
                sqlite3_prepare_v2(p, "INSERT INTO LOG_CARGA (ID, DESCRICAO, VALOR) VALUES (?, ?, ?)", -1, &ins,
                                   nullptr);
                for (int i = 0; i < n; ++i) {
                    sqlite3_bind_int64(ins, 1, i + 1);
                    sqlite3_bind_text(ins, 2, descricao[i].data(), static_cast<int>(descricao[i].size()),
                                      SQLITE_STATIC);
                    sqlite3_bind_double(ins, 3, valor[i]);
                    if (sqlite3_step(ins) != SQLITE_DONE) std::abort();
                    sqlite3_reset(ins);
                }
                sqlite3_finalize(ins);
                Raw(p, "COMMIT");
            } else {
                Raw(h, "BEGIN");
                for (auto& s : raw) Raw(h, s);
                Raw(h, "COMMIT");
            }
            double c1 = ThreadCpuNs();
            t[side] = c1 - c0;
        }
        sqlite3_close(h);
        sqlite3_close(p);
        first = (first + 1) % 3;
        oursNs.push_back(t[0]);
        preparedNs.push_back(t[1]);
        execNs.push_back(t[2]);
        ratios.push_back(t[0] / t[1]);
        execRatios.push_back(t[0] / t[2]);
    }
    state.counters["ours_ms"] = Median(oursNs) / 1e6;
    state.counters["prepared_ms"] = Median(preparedNs) / 1e6;
    state.counters["exec_ms"] = Median(execNs) / 1e6;
    state.counters["cpu_ratio"] = Median(ratios);
    state.counters["exec_ratio"] = Median(execRatios);
}
BENCHMARK(BM_LiteralScript)->Arg(20000)->Iterations(7)->Unit(benchmark::kMillisecond);

// Heap bytes in use (SQLite's pages and caches included: it allocates with malloc).
double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// A load of amounts that need rounding: 10,000 products, 200,000 orders and 1,000,000
// items, each row one INSERT with bound values in one transaction. Ours writes NUMBER(15,2)
// and NUMBER(15,3) columns, which round the value as Oracle's NUMBER does when it is
// stored; raw SQLite does the same work with one prepared INSERT per table whose amounts
// go through ROUND(?, 2) / ROUND(?, 3) into REAL columns. `mem_ratio`: the heap the loaded
// database holds afterwards, ours / raw (each measured with the other closed);
// `peak_ratio`: SQLite's own high-water mark over the load, ours / raw. Arg 100,000 (20,000
// orders, 1,000 products) keeps a run under callgrind short.
void BM_BulkLoadRounding(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0)), orders = items / 5, products = items / 100;
    auto preco = [](std::int64_t i) { return (5 + i % 90) + ((i * 37) % 1000) / 1000.0 + 0.0005; };
    auto quantidade = [](std::int64_t i) { return (1000 + (i * 131) % 50000) / 1000.0 * 1.0001; };
    auto valor = [](std::int64_t i) { return (100 + (i * 977) % 900000) / 100.0 * 1.07; };
    std::vector<double> ratios, memRatios, peakRatios, oursNs, rawNs;
    int first = 0;
    for (auto _ : state) {
        double t[2] = {0, 0}, mem[2] = {0, 0}, peak[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
            int side = (first + turn) % 2;
            if (Skipped(side == 0 ? "ours" : "raw")) continue;
            double m0 = HeapInUse();
            const double s0 = static_cast<double>(sqlite3_memory_used());
            sqlite3_memory_highwater(1);
            std::unique_ptr<Engine> e;
            sqlite3* h = nullptr;
            double c0 = ThreadCpuNs();
            if (side == 0) {
                e = OpenSqliteEngine(":memory:");
                Binds none;
                e->Execute("CREATE TABLE KORVA.PRODUTO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60) NOT NULL, "
                           "PRECO NUMBER(15,2) NOT NULL)",
                           none);
                e->Execute("CREATE TABLE KORVA.PEDIDO (ID NUMBER(10) PRIMARY KEY, CLIENTE NUMBER(10) NOT NULL, "
                           "FRETE NUMBER(15,2) NOT NULL)",
                           none);
                e->Execute("CREATE TABLE KORVA.ITEM_PEDIDO (ID NUMBER(10) PRIMARY KEY, ID_PEDIDO NUMBER(10) NOT NULL, "
                           "ID_PRODUTO NUMBER(10) NOT NULL, QUANTIDADE NUMBER(15,3) NOT NULL, VALOR NUMBER(15,2) NOT NULL)",
                           none);
                e->StartTransaction();
                for (std::int64_t i = 1; i <= products; ++i) {
                    Binds b{{"I", FieldType::Integer, ParamDir::In, Value(i)},
                            {"N", FieldType::String, ParamDir::In, Value("PRODUTO " + std::to_string(i))},
                            {"P", FieldType::Float, ParamDir::In, Value(preco(i))}};
                    e->Execute("INSERT INTO KORVA.PRODUTO (ID, NOME, PRECO) VALUES (:I, :N, :P)", b);
                }
                for (std::int64_t i = 1; i <= orders; ++i) {
                    Binds b{{"I", FieldType::Integer, ParamDir::In, Value(i)},
                            {"C", FieldType::Integer, ParamDir::In, Value(1 + i % 500)},
                            {"F", FieldType::Float, ParamDir::In, Value(valor(i) / 10)}};
                    e->Execute("INSERT INTO KORVA.PEDIDO (ID, CLIENTE, FRETE) VALUES (:I, :C, :F)", b);
                }
                for (std::int64_t i = 1; i <= items; ++i) {
                    Binds b{{"I", FieldType::Integer, ParamDir::In, Value(i)},
                            {"P", FieldType::Integer, ParamDir::In, Value(1 + (i - 1) / 5)},
                            {"R", FieldType::Integer, ParamDir::In, Value(1 + (i * 7919) % products)},
                            {"Q", FieldType::Float, ParamDir::In, Value(quantidade(i))},
                            {"V", FieldType::Float, ParamDir::In, Value(valor(i))}};
                    e->Execute("INSERT INTO KORVA.ITEM_PEDIDO (ID, ID_PEDIDO, ID_PRODUTO, QUANTIDADE, VALOR) "
                               "VALUES (:I, :P, :R, :Q, :V)",
                               b);
                }
                e->Commit();
            } else {
                OpenRaw(&h);
                Raw(h, "CREATE TABLE PRODUTO (ID INTEGER PRIMARY KEY, NOME TEXT NOT NULL, PRECO REAL NOT NULL)");
                Raw(h, "CREATE TABLE PEDIDO (ID INTEGER PRIMARY KEY, CLIENTE INTEGER NOT NULL, FRETE REAL NOT NULL)");
                Raw(h, "CREATE TABLE ITEM_PEDIDO (ID INTEGER PRIMARY KEY, ID_PEDIDO INTEGER NOT NULL, "
                       "ID_PRODUTO INTEGER NOT NULL, QUANTIDADE REAL NOT NULL, VALOR REAL NOT NULL)");
                Raw(h, "BEGIN");
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(h, "INSERT INTO PRODUTO (ID, NOME, PRECO) VALUES (?, ?, ROUND(?, 2))", -1, &st,
                                   nullptr);
                for (std::int64_t i = 1; i <= products; ++i) {
                    std::string nome = "PRODUTO " + std::to_string(i);
                    sqlite3_bind_int64(st, 1, i);
                    sqlite3_bind_text(st, 2, nome.data(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_double(st, 3, preco(i));
                    if (sqlite3_step(st) != SQLITE_DONE) std::abort();
                    sqlite3_reset(st);
                }
                sqlite3_finalize(st);
                sqlite3_prepare_v2(h, "INSERT INTO PEDIDO (ID, CLIENTE, FRETE) VALUES (?, ?, ROUND(?, 2))", -1, &st,
                                   nullptr);
                for (std::int64_t i = 1; i <= orders; ++i) {
                    sqlite3_bind_int64(st, 1, i);
                    sqlite3_bind_int64(st, 2, 1 + i % 500);
                    sqlite3_bind_double(st, 3, valor(i) / 10);
                    if (sqlite3_step(st) != SQLITE_DONE) std::abort();
                    sqlite3_reset(st);
                }
                sqlite3_finalize(st);
                sqlite3_prepare_v2(h,
                                   "INSERT INTO ITEM_PEDIDO (ID, ID_PEDIDO, ID_PRODUTO, QUANTIDADE, VALOR) "
                                   "VALUES (?, ?, ?, ROUND(?, 3), ROUND(?, 2))",
                                   -1, &st, nullptr);
                for (std::int64_t i = 1; i <= items; ++i) {
                    sqlite3_bind_int64(st, 1, i);
                    sqlite3_bind_int64(st, 2, 1 + (i - 1) / 5);
                    sqlite3_bind_int64(st, 3, 1 + (i * 7919) % products);
                    sqlite3_bind_double(st, 4, quantidade(i));
                    sqlite3_bind_double(st, 5, valor(i));
                    if (sqlite3_step(st) != SQLITE_DONE) std::abort();
                    sqlite3_reset(st);
                }
                sqlite3_finalize(st);
                Raw(h, "COMMIT");
            }
            double c1 = ThreadCpuNs();
            t[side] = c1 - c0;
            mem[side] = HeapInUse() - m0;
            peak[side] = static_cast<double>(sqlite3_memory_highwater(0)) - s0;
            e.reset();
            sqlite3_close(h);
        }
        first = (first + 1) % 2;
        oursNs.push_back(t[0]);
        rawNs.push_back(t[1]);
        ratios.push_back(t[0] / t[1]);
        memRatios.push_back(mem[0] / mem[1]);
        peakRatios.push_back(peak[0] / peak[1]);
        state.counters["ours_mb"] = mem[0] / 1e6;
        state.counters["raw_mb"] = mem[1] / 1e6;
        state.counters["ours_peak_mb"] = peak[0] / 1e6;
        state.counters["raw_peak_mb"] = peak[1] / 1e6;
    }
    state.counters["ours_ms"] = Median(oursNs) / 1e6;
    state.counters["raw_ms"] = Median(rawNs) / 1e6;
    state.counters["cpu_ratio"] = Median(ratios);
    state.counters["mem_ratio"] = Median(memRatios);
    state.counters["peak_ratio"] = Median(peakRatios);
}
BENCHMARK(BM_BulkLoadRounding)->Arg(1000000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
