/*
 * Times text helpers on one accented line, the check of a fixed 44-digit code and a database
 * lookup by key. Each loop passes its result to DoNotOptimize, so the compiler cannot drop the
 * call as unused.
 */
#include <benchmark/benchmark.h>

#include "shell/GlobalDigitos.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "testing/db/DatabaseFixture.h"

namespace {

const std::string kLinha = "FRIGORÍFICO SÃO JOÃO LTDA - Açougue Nº 3 ";

void BM_RemoveAcentos(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RemoveAcentos(kLinha));
}
BENCHMARK(BM_RemoveAcentos);

void BM_AlinhaEsquerda(benchmark::State& state) {
    // The line has 41 characters, so a width of 60 is longer than the text.
    for (auto _ : state) benchmark::DoNotOptimize(AlinhaEsquerda(kLinha, 60));
}
BENCHMARK(BM_AlinhaEsquerda);

void BM_CodificaURL(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CodificaURL(kLinha));
}
BENCHMARK(BM_CodificaURL);

void BM_ValidaCodigoBarras(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ValidaCodigoBarras("00197123400000100000000001234567800000123417"));
}
BENCHMARK(BM_ValidaCodigoBarras);

void BM_BuscaValor(benchmark::State& state) {
    testing_db::TestDatabase t;
    for (int i = 1; i <= 1000; ++i)
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", i}, {"NOME", "Cliente " + std::to_string(i)}});
    int key = 0;
    // IDs run 1 to 1000 and then start again at 1, so each lookup names an existing row.
    for (auto _ : state)
        benchmark::DoNotOptimize(BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", 1 + (key++ % 1000)));
}
BENCHMARK(BM_BuscaValor);

}  // namespace
