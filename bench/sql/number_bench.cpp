// Amounts on 100,000 rows: inserting into NUMBER(p,s) columns (store-time rounding
// and the precision check), SUM of a NUMBER(15,2) column, and ROUND / TO_CHAR
// of every row. Uses the engine's API only, so the same file measures any
// version of the engine.
#include <benchmark/benchmark.h>

#include "platform/db/sql/SqliteEngine.h"

namespace {

using namespace db;

constexpr int kRows = 100000;

std::unique_ptr<Engine> Empty() {
    auto e = OpenSqliteEngine(":memory:");
    Binds none;
    e->Execute("CREATE TABLE KORVA_FIN.PARCELA (ID NUMBER(10), VALOR NUMBER(15,2), PESO NUMBER(15,3), NOTA NUMBER)",
               none);
    return e;
}

// Every value needs rounding (x.xx5 into NUMBER(15,2), noisy products), or, clean,
// every value is already what its column holds (amounts the program rounded).
void Fill(Engine& e, bool clean = false) {
    e.StartTransaction();
    for (int i = 0; i < kRows; ++i) {
        Binds b{{"I", FieldType::Integer, ParamDir::In, Value(std::int64_t{i})},
                {"V", FieldType::Float, ParamDir::In, Value(clean ? i / 100.0 : (10.0 * i + 5) / 1000)},
                {"P", FieldType::Float, ParamDir::In, Value(clean ? i / 1000.0 : i * 0.0015)}};
        e.Execute(clean ? "INSERT INTO KORVA_FIN.PARCELA (ID, VALOR, PESO, NOTA) VALUES (:I, :V, :P, :V)"
                        : "INSERT INTO KORVA_FIN.PARCELA (ID, VALOR, PESO, NOTA) VALUES (:I, :V, :P, :V * 3)",
                  b);
    }
    e.Commit();
}

void Insert100k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = Empty();
        state.ResumeTiming();
        Fill(*e);
    }
}
BENCHMARK(Insert100k)->Unit(benchmark::kMillisecond);

void Insert100kClean(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = Empty();
        state.ResumeTiming();
        Fill(*e, true);
    }
}
BENCHMARK(Insert100kClean)->Unit(benchmark::kMillisecond);

double Scalar(Engine& e, const char* sql) {
    Binds none;
    auto r = e.Execute(sql, none);
    r.rows->Next();
    const Value& v = r.rows->Get(0);
    return v.IsInteger() ? static_cast<double>(v.Integer()) : v.IsFloat() ? v.Float() : 0;
}

void Sum100k(benchmark::State& state) {
    auto e = Empty();
    Fill(*e);
    for (auto _ : state) benchmark::DoNotOptimize(Scalar(*e, "SELECT SUM(VALOR) FROM KORVA_FIN.PARCELA"));
}
BENCHMARK(Sum100k)->Unit(benchmark::kMillisecond);

void CountOnly100k(benchmark::State& state) {  // the scan without the sum, for scale
    auto e = Empty();
    Fill(*e);
    for (auto _ : state) benchmark::DoNotOptimize(Scalar(*e, "SELECT COUNT(VALOR) FROM KORVA_FIN.PARCELA"));
}
BENCHMARK(CountOnly100k)->Unit(benchmark::kMillisecond);

void Round100k(benchmark::State& state) {
    auto e = Empty();
    Fill(*e);
    for (auto _ : state)
        benchmark::DoNotOptimize(Scalar(*e, "SELECT MAX(ROUND(VALOR * 1.1, 2)) FROM KORVA_FIN.PARCELA"));
}
BENCHMARK(Round100k)->Unit(benchmark::kMillisecond);

void ToChar100k(benchmark::State& state) {
    auto e = Empty();
    Fill(*e);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Scalar(*e, "SELECT COUNT(TO_CHAR(VALOR * 1.1, 'FM999G999G990D00')) FROM KORVA_FIN.PARCELA"));
}
BENCHMARK(ToChar100k)->Unit(benchmark::kMillisecond);

}  // namespace
