// The selection buttons of the invoicing tab over 20,000 load lists of today, each with one
// order of one item, on a fixture database: "Selecionar Todos" (0), "Inverter Seleção" from
// the marks as read (1) and "Desmarcar Todos" (2). Before timing, each button is checked to
// reach every row the grid shows, once (the test of the same inversion on seven rows is
// Romaneios.SelectionButtonsReachEveryRowInTheGridsOrder).
#include <benchmark/benchmark.h>

#include <string>

#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

namespace {

const int kRomaneios = 20000;
const core::TDateTime kAgora = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);

void Romaneios(testing_db::TestDatabase& t) {
    t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "BRASIL"}});
    testing_db::Empresa(t, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"CODIGO_PAIS", 1058}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"PESQUISA_AUTOMATICA_ROMANEIO", 0}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}});
    t.Database().Session().SetCompany(db::Value(1));
    t.Database().StartTransaction();
    for (int seq = 1; seq <= kRomaneios; ++seq) {
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", seq},
                                        {"CODIGO_EMPRESA", 1},
                                        {"DATA", kAgora - 0.1},
                                        {"SITUACAO", "A"},
                                        {"PLACA_VEICULO", "ABC1D23"},
                                        {"UF_PLACA", "MS"},
                                        {"NUMERO_LACRE", "L1"},
                                        {"CODIGO_MODALIDADE_FRETE", 0}});
        testing_db::Pedido(t, seq,
                           {{"NUMERO_PEDIDO", 1000 + seq}, {"SEQUENCIAL_ROMANEIO", seq}, {"REENTREGA", 0},
                            {"ID_ESPECIE_COBRANCA", 1}, {"EXPEDIDO", 1}},
                           {{{"SEQUENCIAL_ITEM_PEDIDO", seq}, {"QUANTIDADE_FATURAR", 10}, {"QUANTIDADE_EXPEDIDO", 10},
                             {"EXPEDIDO", 1}}});
    }
    t.Database().Commit();
}

// How many rows of the grid are marked.
int Marcadas(TF_Faturamento& f) {
    auto* g = f.cxGrid1DBTableView1;
    int total = 0;
    for (int i = 0; i < g->RowCount(); ++i) total += g->CellText(i, f.cxRomaneio) == "1";
    return total;
}

void BM_SelecaoVinteMil(benchmark::State& state) {
    testing_db::TestDatabase t;
    Romaneios(t);
    core::ScopedClock relogio(kAgora);
    auto* f = ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
    f->Show();
    for (ui::CheckBox* c : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) c->SetChecked(true);
    f->B_Localiza->Click();
    const int caso = int(state.range(0));
    ui::SpeedButton* botao = caso == 0   ? f->b_SelecionarTodos
                             : caso == 1 ? f->b_InverterSelecao
                                         : f->romaneios.b_DesmarcarTodos;
    // Every row once: all marked after "Selecionar Todos" and after inverting none, none after
    // "Desmarcar Todos".
    if (f->cxGrid1DBTableView1->RowCount() != kRomaneios) state.SkipWithError("the grid does not list every load list");
    botao->Click();
    if (Marcadas(*f) != (caso == 2 ? 0 : kRomaneios)) state.SkipWithError("the button missed rows");
    for (auto _ : state) {
        state.PauseTiming();
        f->B_Localiza->Click();
        f->cxGrid1DBTableView1->RowCount();  // the grid's order, as the host's grid takes it
        if (caso == 2) f->b_SelecionarTodos->Click();
        state.ResumeTiming();
        botao->Click();
    }
    state.counters["por_linha"] = benchmark::Counter(double(kRomaneios) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ui::FreeAndNil(F_Faturamento);
}
BENCHMARK(BM_SelecaoVinteMil)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
