// What a post asks of the database for a purchase item of 500 units under asset control: its
// assets made again (the unit rows to the quantity, the old assets removed, 500 assets with
// their unit rows) and its 48 CIAP instalments, over a table already holding 5,000 assets of
// earlier items, as the blocks of GerarBem and "Gerar Parcelas" call them.
#include <benchmark/benchmark.h>

#include <string>

#include "testing/db/DatabaseFixture.h"

namespace {

void BM_GerarBem500Unidades48Parcelas(benchmark::State& state) {
    testing_db::TestDatabase t;
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_EMPRESA", 1}});
    for (int i = 1; i <= 5000; ++i)
        t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 100000 + i}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", i},
                                   {"SEQUENCIAL_ITEM_ENTRADA", 1000 + i / 10}});
    const std::string item = "77";
    for (auto _ : state) {
        t.Exec("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(" + item + ", 500); END;");
        t.Exec("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(" + item + "); END;");
        t.Exec("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(1, 500, " + item +
               ", 'SERRA DE FITA', NULL, 1, 1, 1, 3000, 2000, 10, 10, 0, NULL, NULL, NULL, NULL, NULL, '5001', 1000, "
               "1, 1.65, 1, 7.6, NULL, 48, 1000); END;");
        t.Exec("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(" + item + ", 48, 1000, 0); END;");
    }
    state.counters["bens"] = static_cast<double>(
        t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = " + item).Integer());
}
BENCHMARK(BM_GerarBem500Unidades48Parcelas)->Unit(benchmark::kMillisecond);

}  // namespace
