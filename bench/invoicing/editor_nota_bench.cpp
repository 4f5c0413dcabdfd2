// The outgoing-note editor on a note of 200 items (twenty products, a discount, its freight):
// "&Modifica" of the invoiced-note list opens it (header, items, taxes, discounts, titles and
// totals read) and "Gravar" saves the row, the audit line included.
#include <benchmark/benchmark.h>

#include <string>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/robot/Driver.h"

namespace {

// Times a round trip through two windows: a click in the note list opens the modal editor, and a
// robot handler presses save from inside it. Nota seeds one note with the rows it refers to,
// Bancada hands the list its load list and company, and the benchmark drives the click. Their keys
// must agree: load list 1 and company 5 appear in both. Every iteration works on the same note, so
// later ones start from a row already saved.
constexpr int kItens = 200;

void Nota(testing_db::TestDatabase& t) {
    t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "BRASIL"}, {"CODIGO_DDI", "55"}});
    testing_db::Empresa(t, 5, "OUTR", {{"RAZAO_SOCIAL", "DISTRIBUIDORA CINCO"}, {"CODIGO_PAIS", 1058},
                                       {"CGC", "11.444.777/0001-61"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 5}, {"SERIE", "2"}});
    // The name comes from UsuarioAtual() rather than a literal, so the row belongs to whichever
    // user that function reports.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", UsuarioAtual()}, {"ALTERAR_NOTA_SAIDA", 1}});
    t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}, {"FATURAMENTO_MANUAL", 1}, {"ATIVA_LOG_AUDITORIA", 0}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}, {"SERIE_CATEGORIA", "2"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}});
    testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "CASA SETE"}});
    for (int p = 1; p <= 20; ++p)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p}, {"CODIGO_PRODUTO", std::to_string(1000 + p)},
                                       {"DESCRICAO", "PRODUTO " + std::to_string(p)}, {"UNIDADE", "KG"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_EMPRESA", 5}, {"SITUACAO", "F"}});
    testing_db::Pedido(t, 1, {{"NUMERO_PEDIDO", 10001}, {"CODIGO_EMPRESA", 5}, {"SEQUENCIAL_ROMANEIO", 1},
                              {"CODIGO_CLIENTE", 7}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"ID_ESPECIE_COBRANCA", 1},
                              {"SITUACAO", "F"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"NOTA_SAIDA", 4321}, {"CODIGO_EMPRESA", 5},
                                      {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_PEDIDO", 1}, {"CODIGO_CLIENTE", 7},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "G"}, {"SERIE", "2"},
                                      {"ESPECIE", "NF"}, {"FRETE", 150}});
    // Each of the 20 products lands on ten rows. Row 1, for example, takes product 2, quantity and
    // weight 11 and unit price 13.35.
    for (int i = 1; i <= kItens; ++i)
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", i}, {"SEQUENCIAL_NOTA_SAIDA", 1},
                                                  {"SEQUENCIAL_PRODUTO", 1 + i % 20}, {"QUANTIDADE", 10 + i % 7},
                                                  {"PESO", 10 + i % 7}, {"VALOR_UNITARIO", 12.35 + i % 11},
                                                  {"TIPO_UNIDADE_MEDIDA", "U"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", 1},
                                               {"TIPO", "PR"}, {"VALOR", 25}});
}

// Passed to the list as a function, not as a finished value; each call builds a new TBancadaNotas
// and sets just these two fields.
TBancadaNotas Bancada() {
    TBancadaNotas b;
    b.romaneio = 1;
    b.empresa = 5;
    return b;
}

void BM_AbreEGravaNota200Itens(benchmark::State& state) {
    testing_db::TestDatabase t;
    Nota(t);
    robot::Driver robo;
    auto* lista = ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada, TContextoNotaFaturada{Bancada});
    lista->Show();
    int itens = 0;
    for (auto _ : state) {
        // Set before the click because the editor opens during it. The row count is read before
        // B_Grava is pressed, while the editor is still open. The cast relies on the class name
        // given here matching the form's real type.
        robo.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
            auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
            itens = e.grdItens->RowCount();
            robo.Click(*e.B_Grava);
        });
        lista->b_modifica->Click();
    }
    state.counters["itens"] = itens;
    // The robot collects its failures instead of stopping the loop; the first one marks the whole
    // result as an error, so a run whose dialogs went wrong is not reported as a timing.
    if (!robo.Failures().empty()) state.SkipWithError(robo.Failures().front().c_str());
    // lista points to this same window and must not be used after this line.
    ui::FreeAndNil(F_Nota_Faturada);
}

BENCHMARK(BM_AbreEGravaNota200Itens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
