// The materials receipt of a purchase invoice of 300 items (with two purchase orders
// delivered, their approvers and buyers) laid out to PDF: its four queries opened and the
// landscape pages made, as the receipt button prints it after the login and printer dialog.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/DateTime.h"
#include "purchasing/prints/U_Relatorio_Recibo_Nota.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// Everything hangs on invoice key 80: the item and delivered-order rows carry it and Abre(80) asks
// for it, so a change to one must reach the others.
void BM_ReciboPdf(benchmark::State& state) {
    testing_db::TestDatabase t;
    // Holds the clock at 10:00 on 13/03/2024, the day after the invoice's entry date, for the
    // whole benchmark, so the run does not depend on the day it is made.
    core::ScopedClock relogio(core::EncodeDateTime(2024, 3, 13, 10, 0, 0, 0));
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 9005}, {"RAZAO_SOCIAL", "SAL E CONDIMENTOS BRASIL S/A"}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 80},
                                        {"CODIGO_EMPRESA", 1},
                                        {"NOTA_ENTRADA", 10035},
                                        {"CODIGO_FORNECEDOR", 9005},
                                        {"DATA_ENTRADA", core::EncodeDate(2024, 3, 12)}});
    for (int i = 1; i <= 300; ++i) {
        // Numbering from 1001 to 1300 keeps the names equally long, and sorting them as text gives
        // the same order as sorting by code.
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", i}, {"NOME", "MATERIAL " + std::to_string(1000 + i)}});
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", i},
                                            {"SEQUENCIAL_NOTA_ENTRADA", 80},
                                            {"CODIGO_MATERIAL", i},
                                            {"UNIDADE_ENTRADA", "KG"},
                                            {"QUANTIDADE_UND", 10.0 + i},
                                            {"QUANTIDADE_CONFERIDA", 10.0 + i}});
    }
    // The two orders take different branches: 7 gets TIPO_ALCADA "E" and buyer DORA, 3 gets "N"
    // and buyer EDU. Both point to SEQUENCIAL_ALCADA 1, which exists in the ordinary and in the
    // special approver table with a different user in each.
    for (int oc : {3, 7}) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                 {{"SEQUENCIAL_NOTA_ENTRADA", 80}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", oc}});
        t.Insert("KORVA_MAT.ORDEM_COMPRA_ALCADA", {{"ANO_ORDEM_COMPRA", 2024},
                                                   {"NUMERO_ORDEM_COMPRA", oc},
                                                   {"TIPO_ALCADA", oc == 7 ? "E" : "N"},
                                                   {"SEQUENCIAL_ALCADA", 1}});
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024},
                                           {"NUMERO_ORDEM_COMPRA", oc},
                                           {"SEQUENCIAL_ITEM_COMPRA", 1},
                                           {"USUARIO", oc == 7 ? "DORA" : "EDU"}});
    }
    t.Insert("KORVA_MAT.USUARIO_ALCADA", {{"SEQUENCIAL_ALCADA", 1}, {"USUARIO", "ANA"}});
    t.Insert("KORVA_MAT.USUARIO_ALCADA_ESPECIAL", {{"SEQUENCIAL_ALCADA", 1}, {"USUARIO", "BETO"}});
    std::size_t bytes = 0;
    int paginas = 0;
    for (auto _ : state) {
        // Made inside the loop, so construction, queries, layout and destruction are all timed,
        // and no iteration reuses the report of the one before.
        TF_Relatorio_Recibo_Nota recibo;
        recibo.Abre(80);
        bytes = recibo.Pdf().size();
        paginas = recibo.Relatorio().PageCount();
    }
    // Both counters hold the last iteration's figures; they are not summed over the iterations.
    state.counters["paginas"] = paginas;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReciboPdf)->Unit(benchmark::kMillisecond);

}  // namespace
