// Translation throughput, the cached path against a simple indexed SELECT, and a
// (+) join against the same join written with ANSI syntax.
#include <benchmark/benchmark.h>

#include "platform/db/sql/SqliteEngine.h"
#include "platform/db/sql/Translator.h"

namespace {

using namespace db;

const char* kCorpus[] = {
    "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT FROM DUAL",
    "SELECT R.SEQUENCIAL_ROMANEIO, TRUNC(R.DATA) FROM KORVA_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = "
    "DECODE(:CODIGO_EMPRESA,0,R.CODIGO_EMPRESA,:CODIGO_EMPRESA) ORDER BY 1",
    "SELECT PEDIDO.SEQUENCIAL_PEDIDO, (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' "
    "ELSE TRANSPORTADORA.RAZAO_SOCIAL END) FROM KORVA_VEN.PEDIDO, KORVA_VEN.TRANSPORTADORA WHERE "
    "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = PEDIDO.SEQUENCIAL_TRANSPORTADORA",
    "UPDATE korva_nfe.nota_fiscal t SET t.situacao = 'A' WHERE t.sequencial_nota = :seq",
    "DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave",
    "SELECT '('||to_char(codigo_empresa,'09')||') '||razao_social FROM KORVA.EMPRESA WHERE ROWNUM = 1",
};

struct NoCatalog : sql::Catalog {
    bool IsRoutine(std::string_view n) const override { return n == "KORVA.PKG_KORVA.GET_NO_INSERT"; }
    bool IsTableFunction(std::string_view) const override { return false; }
    FieldType RoutineResult(std::string_view) const override { return FieldType::Unknown; }
    std::string ColumnType(std::string_view, std::string_view) const override { return {}; }
};

void TranslateUncached(benchmark::State& state) {
    NoCatalog catalog;
    for (auto _ : state)
        for (const char* s : kCorpus) benchmark::DoNotOptimize(sql::Translate(s, catalog));
    state.SetItemsProcessed(state.iterations() * std::size(kCorpus));
}
BENCHMARK(TranslateUncached);

std::unique_ptr<Engine> Filled() {
    auto e = OpenSqliteEngine(":memory:");
    Binds none;
    e->Execute(
        "CREATE TABLE KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10) PRIMARY KEY, SEQUENCIAL_TRANSPORTADORA "
        "NUMBER(10), VALOR NUMBER(15,2))",
        none);
    e->Execute(
        "CREATE TABLE KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA NUMBER(10) PRIMARY KEY, RAZAO_SOCIAL "
        "VARCHAR2(40))",
        none);
    e->StartTransaction();
    for (int i = 1; i <= 20000; ++i) {
        Binds b{{"I", FieldType::Integer, ParamDir::In, Value(i)},
                {"T", FieldType::Integer, ParamDir::In, i % 3 ? Value(i % 500) : Value()}};
        e->Execute("INSERT INTO KORVA_VEN.PEDIDO VALUES (:I, :T, :I * 1.5)", b);
        if (i <= 500) e->Execute("INSERT INTO KORVA_VEN.TRANSPORTADORA VALUES (:I, 'T' || :I)", b);
    }
    e->Commit();
    return e;
}

// A text the engine has not seen (a literal in it, as a session of literal statements
// sends): translated against the real tables, then cached.
void FirstTranslation(benchmark::State& state) {
    auto e = Filled();
    std::int64_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            e->Translate("SELECT VALOR FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(++n)));
}
BENCHMARK(FirstTranslation);

// A text whose shape is new as well (its alias differs, not only its literal): the
// shape's bookkeeping on a text that shares nothing with the ones before.
void FirstShape(benchmark::State& state) {
    auto e = Filled();
    std::int64_t n = 0;
    for (auto _ : state) {
        std::string k = std::to_string(++n);
        benchmark::DoNotOptimize(
            e->Translate("SELECT VALOR AS V" + k + " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1" + k));
    }
}
BENCHMARK(FirstShape);

void CachedTranslate(benchmark::State& state) {
    auto e = Filled();
    const char* sql = "SELECT VALOR FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :I";
    for (auto _ : state) benchmark::DoNotOptimize(e->Translate(sql));
}
BENCHMARK(CachedTranslate);

void IndexedSelect(benchmark::State& state) {
    auto e = Filled();
    Binds b{{"I", FieldType::Integer, ParamDir::In, Value(777)}};
    for (auto _ : state)
        benchmark::DoNotOptimize(e->Execute("SELECT VALOR FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :I", b));
}
BENCHMARK(IndexedSelect);

// Two statements alternating, as windows re-open their queries: the cached path
// finds each text by hashing it (the last text looked up is never the one asked for),
// while a caller that keeps the engine's statement (db::Query) skips finding it.
const char* kAlternating[] = {
    "SELECT VALOR FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :I",
    "SELECT SEQUENCIAL_TRANSPORTADORA, VALOR FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :I",
};

void AlternatingLookups(benchmark::State& state) {
    auto e = Filled();
    for (auto _ : state)
        for (const char* sql : kAlternating) benchmark::DoNotOptimize(e->Translate(sql));
    state.SetItemsProcessed(state.iterations() * std::size(kAlternating));
}
BENCHMARK(AlternatingLookups);

void AlternatingSelectsByText(benchmark::State& state) {
    auto e = Filled();
    Binds b{{"I", FieldType::Integer, ParamDir::In, Value(777)}};
    for (auto _ : state)
        for (const char* sql : kAlternating) benchmark::DoNotOptimize(e->Execute(sql, b));
    state.SetItemsProcessed(state.iterations() * std::size(kAlternating));
}
BENCHMARK(AlternatingSelectsByText);

void AlternatingSelectsKept(benchmark::State& state) {
    auto e = Filled();
    Binds b{{"I", FieldType::Integer, ParamDir::In, Value(777)}};
    std::shared_ptr<KeptStatement> kept[std::size(kAlternating)];
    for (auto _ : state)
        for (size_t i = 0; i < std::size(kAlternating); ++i)
            benchmark::DoNotOptimize(e->ExecuteKept(kAlternating[i], b, kept[i]));
    state.SetItemsProcessed(state.iterations() * std::size(kAlternating));
}
BENCHMARK(AlternatingSelectsKept);

// Finding the statement alone: two COMMITs outside a transaction (nothing to do) whose
// texts are as long as the SELECTs above, found by text or kept.
const char* kFindOnly[] = {
    "COMMIT /* the length of the first SELECT of the pair above, to be hashed */",
    "COMMIT /* the length of the second SELECT of the pair above, which is a little longer */",
};

void FindByText(benchmark::State& state) {
    auto e = Filled();
    Binds none;
    for (auto _ : state)
        for (const char* sql : kFindOnly) benchmark::DoNotOptimize(e->Execute(sql, none));
    state.SetItemsProcessed(state.iterations() * std::size(kFindOnly));
}
BENCHMARK(FindByText);

void FindKept(benchmark::State& state) {
    auto e = Filled();
    Binds none;
    std::shared_ptr<KeptStatement> kept[std::size(kFindOnly)];
    for (auto _ : state)
        for (size_t i = 0; i < std::size(kFindOnly); ++i)
            benchmark::DoNotOptimize(e->ExecuteKept(kFindOnly[i], none, kept[i]));
    state.SetItemsProcessed(state.iterations() * std::size(kFindOnly));
}
BENCHMARK(FindKept);

void JoinPlus(benchmark::State& state) {
    auto e = Filled();
    Binds none;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            e->Execute("SELECT P.SEQUENCIAL_PEDIDO, T.RAZAO_SOCIAL FROM KORVA_VEN.PEDIDO P, KORVA_VEN.TRANSPORTADORA T "
                       "WHERE T.SEQUENCIAL_TRANSPORTADORA (+) = P.SEQUENCIAL_TRANSPORTADORA",
                       none));
}
BENCHMARK(JoinPlus)->Unit(benchmark::kMillisecond);

void JoinAnsi(benchmark::State& state) {
    auto e = Filled();
    Binds none;
    for (auto _ : state)
        benchmark::DoNotOptimize(e->Execute(
            "SELECT P.SEQUENCIAL_PEDIDO, T.RAZAO_SOCIAL FROM KORVA_VEN.PEDIDO P LEFT JOIN KORVA_VEN.TRANSPORTADORA T "
            "ON T.SEQUENCIAL_TRANSPORTADORA = P.SEQUENCIAL_TRANSPORTADORA",
            none));
}
BENCHMARK(JoinAnsi)->Unit(benchmark::kMillisecond);

}  // namespace
