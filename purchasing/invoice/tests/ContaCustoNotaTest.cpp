// The header's account and cost object on the "Contábil" page: what leaving each edit shows
// or refuses in both charts, nothing done while the header is not edited, and under the
// unified chart the account's one cost object filled in and locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/ContaCustoNota.h"
#include "purchasing/invoice/DistribuicaoFinanceira.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/Dialogos.h"

namespace {

class ContaCustoNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    ContaCustoNota() {
        Nota(1, {{"VALOR_TOTAL", 1000.0}});
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 1}, {"DESCRICAO", "DESPESAS"}, {"TIPO", "D"}});
        for (auto [codigo, nome, ativo, financeiro] :
             {std::tuple{3100, "DESPESAS COM FRETES", 1, 1}, {3200, "EMBALAGENS ANTIGAS", 0, 1},
              {3300, "PROVISAO CONTABIL", 1, 0}, {3400, "MATERIAL DE LIMPEZA", 1, 1}})
            t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", codigo}, {"DESCRICAO", nome}, {"CODIGO_GRUPO_EMPENHO", 1},
                                           {"ATIVO", ativo}, {"TIPO_EMPENHO_FINANCEIRO", financeiro}});
        for (auto [codigo, nome, ativo] : {std::tuple{7, "ABATE", 1}, {8, "DESOSSA", 1}, {10, "PARADO", 0}})
            t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", codigo}, {"DESCRICAO", nome}, {"ATIVO", ativo}});
        // Account 3100 asks for a cost object and has only 7; 3400 asks for none.
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 31}, {"CONTA", 3100}, {"CODIGO_EMPRESA", 1},
                                              {"POSSUI_CENTRO_CUSTO", 1}, {"DESCRICAO", "DESPESAS COM FRETES"}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 34}, {"CONTA", 3400}, {"CODIGO_EMPRESA", 1},
                                              {"POSSUI_CENTRO_CUSTO", 0}, {"DESCRICAO", "MATERIAL DE LIMPEZA"}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 31}, {"CODIGO_OBJETO_CUSTO", 7}});
    }
    ~ContaCustoNota() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }

    void Abre() {
        l = Lista();
        d = l->Detalhe();
        ASSERT_TRUE(l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
        d->FormShow(d);
    }
    TContaCustoNota& Pagina() { return *d->ContaCusto; }
    db::Field* Campo(const char* nome) { return l->Q_Nota_Entrada->FieldByName(nome); }
    // Leaves the edit with the code typed, expecting the warning `recusa` ("" none).
    void Sai(bool conta, const db::Value& codigo, const std::string& recusa = {}) {
        Campo(conta ? "CODIGO_EMPENHO" : "CODIGO_OBJETO_CUSTO")->SetAsVariant(codigo);
        if (!recusa.empty()) robot.ExpectMessage(ui::mtWarning, recusa);
        const bool passou = Clica([&] {
            if (conta) Pagina().DBEdit23Exit(nullptr);
            else Pagina().DBEdit24Exit(nullptr);
        });
        EXPECT_EQ(passou, recusa.empty()) << recusa;
        EXPECT_EQ(robot.PendingExpectations(), 0) << recusa;
        robot.ForgetExpectations();
    }
};

TEST_F(ContaCustoNota, LeavingTheAccountAndCostObjectEditsInBothCharts) {
    Abre();
    l->Q_Nota_Entrada->Edit();
    struct Caso {
        int unificado;
        bool conta;
        db::Value codigo;
        std::string recusa, descricao;
    } casos[] = {
        {0, true, db::Value(3100), "", "DESPESAS COM FRETES"},
        {0, true, db::Value(9999), "", ""},  // unknown: passes with no description
        {0, true, db::Value(3200), "Empenho Desativado!!", "EMBALAGENS ANTIGAS"},
        {0, true, db::Value(3300), "Empenho não ativado para Financeiro!!", "PROVISAO CONTABIL"},
        {1, true, db::Value(3200), "Conta Contábil Desativada!!", "EMBALAGENS ANTIGAS"},
        {1, true, db::Value(3300), "Conta Contábil não ativada para Financeiro!!", "PROVISAO CONTABIL"},
        {0, true, db::Value(), "", ""},  // empty: the description only
        {0, false, db::Value(7), "", "ABATE"},
        {0, false, db::Value(99), "Objeto de Custo não esta Ativo!!", ""},
        {0, false, db::Value(10), "Objeto de Custo não esta Ativo!!", "PARADO"},
        {0, false, db::Value(), "", ""},
    };
    for (const Caso& c : casos) {
        d->plano_contas_unificado = c.unificado;
        Sai(c.conta, c.codigo, c.recusa);
        EXPECT_EQ((c.conta ? Pagina().lblDescricaoEmpenho : Pagina().lblDescricaoObjeto)->Caption(), c.descricao)
            << c.recusa;
    }
    l->Q_Nota_Entrada->Cancel();

    // Browsing, the exits change nothing, not even the descriptions.
    Pagina().lblDescricaoEmpenho->SetCaption("ANTES");
    EXPECT_TRUE(Clica([&] { Pagina().DBEdit23Exit(nullptr); }));
    EXPECT_EQ(Pagina().lblDescricaoEmpenho->Caption(), "ANTES");
}

TEST_F(ContaCustoNota, UnderTheUnifiedChartTheAccountRulesTheHeaderCostObject) {
    Abre();
    d->plano_contas_unificado = 1;
    l->Q_Nota_Entrada->Edit();
    Sai(true, db::Value(3100));
    EXPECT_EQ(Campo("CODIGO_OBJETO_CUSTO")->AsInteger(), 7);
    EXPECT_FALSE(Pagina().b_objeto_custo->Enabled());
    EXPECT_TRUE(Pagina().DBEdit24->ReadOnly());
    Sai(true, db::Value(3400));
    EXPECT_TRUE(Campo("CODIGO_OBJETO_CUSTO")->IsNull());
    EXPECT_FALSE(Pagina().b_objeto_custo->Enabled());
    // F3 on the disabled button opens no search.
    ui::Word f3 = ui::VK_F3;
    Pagina().DBEdit24KeyDown(nullptr, f3, {});
    l->Q_Nota_Entrada->Cancel();
}

// The searches list what may be chosen: every active commitment enabled for finance, or under
// the unified chart only the leaf accounts of the company or of the company it is a branch
// of; the active cost objects, narrowed to the account's when it has several.
TEST_F(ContaCustoNota, SearchesOfferOnlyWhatMayBeChosen) {
    dialogs::CriaPesquisasGlobais(ui::Application);
    // Company 1 is a branch of company 2; 3000 is the parent of 3100.
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 1}});
    for (auto [codigo, nome] : {std::pair{3000, "DESPESAS OPERACIONAIS"}, {3500, "FRETES DA MATRIZ"}, {3600, "FRETES DE OUTRA"}})
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", codigo}, {"DESCRICAO", nome}, {"CODIGO_GRUPO_EMPENHO", 1},
                                       {"ATIVO", 1}, {"TIPO_EMPENHO_FINANCEIRO", 1}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 30}, {"CONTA", 3000}, {"CODIGO_EMPRESA", 1}});
    t.Exec("UPDATE KORVA_FIS.CONTA_CONTABIL SET CONTA_SUPERIOR = 30 WHERE CODIGO_CONTA_CONTABIL = 31");
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 35}, {"CONTA", 3500}, {"CODIGO_EMPRESA", 2},
                                          {"POSSUI_CENTRO_CUSTO", 1}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 36}, {"CONTA", 3600}, {"CODIGO_EMPRESA", 3}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 9}, {"DESCRICAO", "EXPEDICAO"}, {"ATIVO", 1}});
    // Company 2 is itself a branch of 3; 3200 (inactive) and 3300 (not financial) have accounts.
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_FILIAL", 2}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 32}, {"CONTA", 3200}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 33}, {"CONTA", 3300}, {"CODIGO_EMPRESA", 1}});
    // 3500 takes 7, 8 and the inactive 10; 9 belongs to 3400.
    for (auto [conta, o] : {std::pair{35, 7}, {35, 8}, {35, 10}, {34, 9}})
        t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", conta}, {"CODIGO_OBJETO_CUSTO", o}});
    Abre();
    l->Q_Nota_Entrada->Edit();
    std::vector<std::string> oferecidos;
    auto lista = [&] {
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal&>(f).Query;
            oferecidos.clear();
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(1)->AsString());
            std::sort(oferecidos.begin(), oferecidos.end());
            robot.Click(robot.Get(f, "B_Cancela"));
        });
    };
    using L = std::vector<std::string>;
    lista();
    Pagina().b_empenhoClick(nullptr);
    EXPECT_EQ(oferecidos, (L{"3000", "3100", "3400", "3500", "3600"}));
    d->plano_contas_unificado = 1;
    lista();
    Pagina().b_empenhoClick(nullptr);
    EXPECT_EQ(oferecidos, (L{"3100", "3400", "3500"}));
    // 3100 has one object: not narrowed; 3500 has two.
    Campo("CODIGO_EMPENHO")->SetAsInteger(3100);
    lista();
    Pagina().b_objeto_custoClick(nullptr);
    EXPECT_EQ(oferecidos, (L{"7", "8", "9"}));
    Campo("CODIGO_EMPENHO")->SetAsInteger(3500);
    lista();
    Pagina().b_objeto_custoClick(nullptr);
    EXPECT_EQ(oferecidos, (L{"7", "8"}));
    l->Q_Nota_Entrada->Cancel();
    dialogs::LiberaPesquisasGlobais();
}

}  // namespace
