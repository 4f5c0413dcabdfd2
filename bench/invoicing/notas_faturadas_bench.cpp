// The invoiced-note list of a load list of 500 notes (each note its order, two items and a
// title, the customers and carriers of a real load): the window opened on the load list, and
// the list read again as every action of the window does (`Ativa_Query`).
#include <benchmark/benchmark.h>

#include <string>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

namespace {

constexpr int kNotas = 500;

// Stores one invoiced load list whose order, note and title share the same number n, which makes
// any row easy to trace: note 7 belongs to order 7 and is paid by title 7.
void Romaneio(testing_db::TestDatabase& t) {
    t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "BRASIL"}, {"CODIGO_DDI", "55"}});
    testing_db::Empresa(t, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"CODIGO_PAIS", 1058}, {"CGC", "11.444.777/0001-61"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
    // The employee row takes the current user's name, so ALTERAR_NOTA_SAIDA is set for whoever
    // runs the benchmark.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", UsuarioAtual()}, {"ALTERAR_NOTA_SAIDA", 1}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}, {"SERIE_CATEGORIA", "1"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}});
    // Every third customer is in SP, which gives 20 there and 40 in MS.
    for (int c = 1; c <= 60; ++c) testing_db::Cliente(t, c, c % 3 ? "MS" : "SP", {{"RAZAO_SOCIAL", "CLIENTE " + std::to_string(c)}});
    for (int r = 1; r <= 4; ++r)
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", r}, {"RAZAO_SOCIAL", "TRANSPORTES " + std::to_string(r)}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "F"}});
    for (int n = 1; n <= kNotas; ++n) {
        // Spreads the notes over customers 1 to 60: note 1 goes to customer 2, note 60 to customer
        // 1. The 60 here must not exceed the number of customers inserted above.
        const int cliente = 1 + n % 60;
        testing_db::Pedido(t, n, {{"NUMERO_PEDIDO", 10000 + n}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 1},
                                  {"CODIGO_CLIENTE", cliente}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                  {"ID_ESPECIE_COBRANCA", 1}, {"SITUACAO", "F"}});
        // Every fiftieth note has situation "C", ten in all, and the other 490 have "I". Carriers
        // rotate through 1 to 4.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", 1000 + n}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_PEDIDO", n}, {"CODIGO_CLIENTE", cliente},
                                          {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SEQUENCIAL_TRANSPORTADORA", 1 + n % 4},
                                          {"SITUACAO", n % 50 ? "I" : "C"}, {"ORIGEM", "A"}, {"SERIE", "1"},
                                          {"VALOR_TOTAL", 1500 + n * 7.31}});
        // Item keys are n*2 and n*2+1, so note 1 has 2 and 3, note 2 has 4 and 5, and none
        // collide. A third item per note would break this.
        for (int i = 0; i < 2; ++i)
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", n * 2 + i}, {"SEQUENCIAL_NOTA_SAIDA", n},
                                                      {"PESO", 80.125 + i}, {"QUANTIDADE", 80.125 + i}});
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", n}, {"VALOR", 1500 + n * 7.31}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", n}, {"SEQUENCIAL_NOTA_SAIDA", n}, {"SEQUENCIAL_PEDIDO", n}});
    }
}

// Gives the window its load list and company without a workbench; both values must match the keys
// stored by Romaneio.
TBancadaNotas Bancada() {
    TBancadaNotas b;
    b.romaneio = 1;
    b.empresa = 1;
    return b;
}

void BM_AbreLista(benchmark::State& state) {
    // The database is local, so each call of the benchmark function fills a new one, outside the
    // timed loop.
    testing_db::TestDatabase t;
    Romaneio(t);
    int linhas = 0;
    for (auto _ : state) {
        // Creating, showing and freeing the window are all timed.
        auto* f = ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada, TContextoNotaFaturada{Bancada});
        f->Show();
        linhas = f->Q_Nota_Fiscal->RecordCount();
        ui::FreeAndNil(F_Nota_Faturada);
    }
    state.counters["notas"] = linhas;
}

void BM_ReleLista(benchmark::State& state) {
    testing_db::TestDatabase t;
    Romaneio(t);
    // Opened once before the loop, so only the rereading is timed.
    auto* f = ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada, TContextoNotaFaturada{Bancada});
    f->Show();
    int linhas = 0;
    for (auto _ : state) {
        f->Ativa_Query(1);
        linhas = f->Q_Nota_Fiscal->RecordCount();
    }
    state.counters["notas"] = linhas;
    // Freed while the database t still exists.
    ui::FreeAndNil(F_Nota_Faturada);
}

BENCHMARK(BM_AbreLista)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReleLista)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
