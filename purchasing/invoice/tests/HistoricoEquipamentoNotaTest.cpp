// The notes about an invoice's assets: only an asset some item cost of the invoice went to is
// found and stored, the search lists those by their description, and a note is added,
// changed and deleted through the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/HistoricoEquipamentoNota.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "purchasing/invoice/tests/BaseNotaAberta.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/Dialogos.h"

namespace {


class HistoricoEquipamentoNota : public ::testing::Test, protected compras_teste::BaseNotaAberta {
protected:
    HistoricoEquipamentoNota() {
        Nota(1);
        Nota(2);
        // Assets 501 (cold-room compressor) and 502 (boiler) were charged on invoice 1, the
        // compressor twice; 503 (forklift) only on invoice 2.
        for (auto [id, codigo, nome] : {std::tuple{901, 501, "COMPRESSOR CAMARA FRIA 2"}, {902, 502, "CALDEIRA A LENHA"},
                                        {903, 503, "EMPILHADEIRA ELETRICA"}})
            t.Insert("KORVA_FIS.BEM", {{"ID_BEM", id}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", codigo}, {"DESCRICAO", nome}});
        int chave = 1;
        for (auto [nota, bem] : {std::pair{1, 901}, {1, 901}, {1, 902}, {2, 903}})
            t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", chave++},
                                                             {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"ID_BEM", bem},
                                                             {"VALOR", 100.0}});
    }
    THistoricoEquipamentoNota& Pagina() { return *d->HistoricoEquipamento; }
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo& Janela() { return *Pagina().Editor; }
};

constexpr const char* kInvalido = "Bem Inválido! Não existe lançamento para o mesmo nesta nota !";

// Leaving the asset edit finds only the invoice's assets; the save refuses any other.
TEST_F(HistoricoEquipamentoNota, OnlyTheInvoicesAssetsAreTaken) {
    Abre();
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo& e = Janela();
    e.MainTable = Pagina().Q_HistoricoEquip;
    e.DS_Historico->SetDataSet(e.MainTable);
    e.MainTable->Append();
    e.Show();
    struct Caso {
        const char* codigo;
        bool acha;
        std::string descricao;
    } casos[] = {{"502", true, "CALDEIRA A LENHA"}, {"503", false, ""}, {"999", false, ""}, {"", false, ""},
                 {"501", true, "COMPRESSOR CAMARA FRIA 2"}};
    for (const Caso& c : casos) {
        e.DBEdit4->SetText(c.codigo);
        if (!c.acha) robot.ExpectMessage(ui::mtInformation, kInvalido);
        e.DBEdit4Exit(nullptr);
        EXPECT_EQ(robot.PendingExpectations(), 0) << c.codigo;
        robot.ForgetExpectations();
        if (c.acha) {
            EXPECT_EQ(e.MainTable->FieldByName("DESCRICAO")->AsString(), c.descricao) << c.codigo;
        }
    }
    EXPECT_EQ(e.MainTable->FieldByName("ID_BEM")->AsInteger(), 901);
    // An asset of another invoice put on the row by hand is refused by the save.
    e.MainTable->FieldByName("ID_BEM")->SetAsInteger(903);
    robot.ExpectMessage(ui::mtInformation, "Bem Inválido! Não existe lançamentos para o mesmo nesta nota !");
    EXPECT_FALSE(Clica([&] { e.MainTable->Post(); }));
    EXPECT_EQ(robot.PendingExpectations(), 0);
    e.MainTable->Cancel();
    e.Hide();
}

// The search lists the invoice's assets once per cost row, filtered by the description.
TEST_F(HistoricoEquipamentoNota, TheSearchListsTheInvoicesAssets) {
    Abre();
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo& e = Janela();
    e.MainTable = Pagina().Q_HistoricoEquip;
    e.DS_Historico->SetDataSet(e.MainTable);
    e.MainTable->Append();
    e.Show();
    std::vector<std::string> oferecidos;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        auto& q = *static_cast<TF_PesquisaGlobal&>(f).Query;
        for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0)->AsString());
        ASSERT_TRUE(q.Locate("Código", db::Value(502)));
        robot.Click(robot.Get(f, "B_OK"));
    });
    e.b_equipamentoClick(nullptr);
    std::sort(oferecidos.begin(), oferecidos.end());
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"501", "501", "502"}));
    EXPECT_EQ(e.MainTable->FieldByName("ID_BEM")->AsInteger(), 902);
    e.MainTable->Cancel();
    e.Hide();
}

// A note added through the page is stored with its text and shown cut for the grid; changed
// and deleted afterwards.
TEST_F(HistoricoEquipamentoNota, ANoteIsAddedChangedAndDeleted) {
    // Invoice 2 has a note of its own, which nothing here may touch.
    t.Insert("KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO", {{"ID_HISTORICO_NOTA_EQUIPAMENTO", 900}, {"ID_BEM", 903},
                                                       {"SEQUENCIAL_NOTA_ENTRADA", 2}, {"OBSERVACOES", "REVISAO"}});
    Abre();
    const std::string texto = "Troca do compressor da camara 2 por queima do motor; garantia de 12 meses.";
    robot.OnModal("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", [&](ui::Form&) {
        TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo& e = Janela();
        e.DBEdit4->SetText("501");
        e.DBEdit4Exit(nullptr);
        e.MainTable->FieldByName("OBSERVACOES")->SetAsString(texto);
        robot.Click(*e.B_Grava);
    });
    Pagina().b_AdicionaHistoricoClick(nullptr);
    EXPECT_EQ(t.Scalar("SELECT OBSERVACOES FROM KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE SEQUENCIAL_NOTA_ENTRADA = 1 "
                       "AND ID_BEM = 901")
                  .Text(),
              texto);
    EXPECT_EQ(Pagina().Q_HistoricoEquip->FieldByName("OBSERVACAO")->AsString(), texto.substr(0, 40));
    robot.OnModal("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", [&](ui::Form&) {
        TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo& e = Janela();
        e.DBEdit4->SetText("502");
        e.DBEdit4Exit(nullptr);
        robot.Click(*e.B_Grava);
    });
    Pagina().view_HistoricoEquipDblClick(nullptr);
    EXPECT_EQ(Numero(t.Scalar("SELECT ID_BEM FROM KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE SEQUENCIAL_NOTA_ENTRADA = 1")),
              902);
    ASSERT_EQ(Pagina().Q_HistoricoEquip->RecordCount(), 1);
    EXPECT_EQ(Pagina().Q_HistoricoEquip->FieldByName("DESCRICAO")->AsString(), "CALDEIRA A LENHA");
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    Pagina().b_ExcluiHistoricoClick(nullptr);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE SEQUENCIAL_NOTA_ENTRADA = 1")),
              0);
    EXPECT_EQ(t.Scalar("SELECT ID_BEM || ' ' || OBSERVACOES FROM KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO").Text(),
              "903 REVISAO");
}

}  // namespace
