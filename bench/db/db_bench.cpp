#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <time.h>

#include <chrono>

#include "platform/db/Query.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// 100 companies and n employees spread over them: the join the walks read.
void Fill(testing_db::TestDatabase& t, int n) {
    sqlite3* h = static_cast<sqlite3*>(t.Database().HandOver().session);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        h, "INSERT INTO \"KORVA_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (?1, ?2, 'FRIG')",
        -1, &st, nullptr);
    for (int i = 1; i <= 100; ++i) {
        std::string name = "Frigorifico " + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h,
                       "INSERT INTO \"KORVA_RH.FUNCIONARIO\" (CODIGO_FUNCIONARIO, NOME, USUARIO, CODIGO_EMPRESA) "
                       "VALUES (?1, ?2, ?3, ?4)",
                       -1, &st, nullptr);
    for (int i = 1; i <= n; ++i) {
        std::string name = "Funcionario " + std::to_string(i), user = "U" + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, user.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, i % 100 + 1);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// This thread's CPU time: on a build machine shared with other jobs the wall clock
// mostly measures the waits for a core.
double ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

const char* kJoin =
    "SELECT F.CODIGO_FUNCIONARIO, F.NOME, F.USUARIO, E.CODIGO_EMPRESA, E.RAZAO_SOCIAL "
    "FROM KORVA_RH.FUNCIONARIO F, KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = F.CODIGO_EMPRESA "
    "ORDER BY F.CODIGO_FUNCIONARIO";

void BM_FreshFixtureDatabase(benchmark::State& state) {
    { testing_db::TestDatabase warm; }  // the schema is built once per executable
    for (auto _ : state) {
        testing_db::TestDatabase t;
        benchmark::DoNotOptimize(t.Database().HandOver().session);
    }
}
BENCHMARK(BM_FreshFixtureDatabase)->Unit(benchmark::kMillisecond);
// A fixed number of copies, timed by the wall: on a server (KORVA_TEST_DB) the work is the
// server's, which this thread's CPU does not see (read the server's with pg_server_cpu.sh).
BENCHMARK(BM_FreshFixtureDatabase)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same with the copy's first statement, which on a server is where a new session
// compares the routines it knows with the database's.
void BM_FreshFixtureFirstStatement(benchmark::State& state) {
    { testing_db::TestDatabase warm; }
    for (auto _ : state) {
        testing_db::TestDatabase t;
        benchmark::DoNotOptimize(t.Scalar("SELECT 1 FROM DUAL"));
    }
}
BENCHMARK(BM_FreshFixtureFirstStatement)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);

// Opening and walking the join through db::Query, against the same statement (as the
// engine translates it) prepared and stepped with the C API; both read every column.
void BM_WalkJoinQueryVsCApi(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    testing_db::TestDatabase t;
    Fill(t, rows);
    std::string translated = t.Database().Engine().Translate(kJoin);
    sqlite3* h = static_cast<sqlite3*>(t.Database().HandOver().session);
    double queryNs = 0, rawNs = 0, queryCpuNs = 0, rawCpuNs = 0;
    for (auto _ : state) {
        double c0 = ThreadCpuNs();
        auto t0 = std::chrono::steady_clock::now();
        {
            db::Query q(&t.Database());
            q.SQL().Add(kJoin);
            q.Open();
            std::int64_t sum = 0;
            int n = q.FieldCount();
            for (q.First(); !q.Eof(); q.Next())
                for (int i = 0; i < n; ++i) {
                    const db::Value& v = q.FieldValue(i);
                    sum += v.IsInteger() ? v.Integer() : static_cast<std::int64_t>(v.IsText() ? v.Text().size() : 0);
                }
            benchmark::DoNotOptimize(sum);
        }
        auto t1 = std::chrono::steady_clock::now();
        double c1 = ThreadCpuNs();
        {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, translated.c_str(), -1, &st, nullptr);
            std::int64_t sum = 0;
            int n = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < n; ++i) {
                    if (sqlite3_column_type(st, i) == SQLITE_INTEGER) sum += sqlite3_column_int64(st, i);
                    else
                        sum += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                           static_cast<size_t>(sqlite3_column_bytes(st, i)))
                                   .size();
                }
            sqlite3_finalize(st);
            benchmark::DoNotOptimize(sum);
        }
        auto t2 = std::chrono::steady_clock::now();
        double c2 = ThreadCpuNs();
        queryCpuNs += c1 - c0;
        rawCpuNs += c2 - c1;
        queryNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        rawNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    double it = static_cast<double>(state.iterations());
    state.counters["query_ms"] = queryNs / it / 1e6;
    state.counters["capi_ms"] = rawNs / it / 1e6;
    state.counters["ratio"] = queryNs / rawNs;
    state.counters["cpu_ratio"] = queryCpuNs / rawCpuNs;
}
BENCHMARK(BM_WalkJoinQueryVsCApi)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same walk through db::Query alone, the rows written through the engine: it runs on
// whichever engine the fixture gives (KORVA_TEST_DB names a PostgreSQL one), so the two
// engines' figures come from one benchmark (--benchmark_filter=BM_WalkJoinQuery$).
void BM_WalkJoinQuery(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    testing_db::TestDatabase t;
    db::Engine& e = t.Database().Engine();
    e.StartTransaction();
    for (int i = 1; i <= 100; ++i) {
        db::Binds b{{"C", db::FieldType::Integer, db::ParamDir::In, db::Value(i)},
                    {"N", db::FieldType::String, db::ParamDir::In, db::Value("Frigorifico " + std::to_string(i))}};
        e.Execute("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (:C, :N, 'FRIG')",
                  b);
    }
    for (int i = 1; i <= rows; ++i) {
        db::Binds b{{"C", db::FieldType::Integer, db::ParamDir::In, db::Value(i)},
                    {"N", db::FieldType::String, db::ParamDir::In, db::Value("Funcionario " + std::to_string(i))},
                    {"U", db::FieldType::String, db::ParamDir::In, db::Value("U" + std::to_string(i))},
                    {"E", db::FieldType::Integer, db::ParamDir::In, db::Value(i % 100 + 1)}};
        e.Execute("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USUARIO, CODIGO_EMPRESA) "
                  "VALUES (:C, :N, :U, :E)",
                  b);
    }
    e.Commit();
    for (auto _ : state) {
        db::Query q(&t.Database());
        q.SQL().Add(kJoin);
        q.Open();
        std::int64_t sum = 0;
        int n = q.FieldCount();
        for (q.First(); !q.Eof(); q.Next())
            for (int i = 0; i < n; ++i) {
                const db::Value& v = q.FieldValue(i);
                sum += v.IsInteger() ? v.Integer() : static_cast<std::int64_t>(v.IsText() ? v.Text().size() : 0);
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkJoinQuery)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Two queries re-opened in turn, as windows refresh theirs: an indexed SELECT each, with
// a parameter; the engine's statement is kept by each query, so no text is found again.
void BM_ReopenTwoQueriesInTurn(benchmark::State& state) {
    testing_db::TestDatabase t;
    Fill(t, 10000);
    db::Query a(&t.Database()), b(&t.Database());
    a.SQL().Add("SELECT NOME FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :C");
    b.SQL().Add("SELECT USUARIO, CODIGO_EMPRESA FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :C");
    int key = 0;
    for (auto _ : state)
        for (db::Query* q : {&a, &b}) {
            q->Close();
            q->ParamByName("C")->SetAsInteger(++key % 10000 + 1);
            q->Open();
            benchmark::DoNotOptimize(q->Fields(0)->AsString());
        }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ReopenTwoQueriesInTurn);

// A cached-updates query with an update object: n modified rows applied and committed
// in one transaction.
void BM_ApplyCachedUpdates(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    testing_db::TestDatabase t;
    Fill(t, rows);
    db::UpdateSQL upd;
    upd.ModifySQL().Add("UPDATE KORVA_RH.FUNCIONARIO SET NOME = :NOME, USUARIO = :USUARIO");
    upd.ModifySQL().Add(" WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Query q(&t.Database());
        q.SetCachedUpdates(true);
        q.SetUpdateObject(&upd);
        q.SQL().Add("SELECT CODIGO_FUNCIONARIO, NOME, USUARIO FROM KORVA_RH.FUNCIONARIO");
        q.Open();
        ++round;
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName("NOME")->SetAsString("Nome " + std::to_string(round));
            q.Post();
        }
        state.ResumeTiming();
        t.Database().StartTransaction();
        q.ApplyUpdates();
        t.Database().Commit();
        q.CommitUpdates();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ApplyCachedUpdates)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
