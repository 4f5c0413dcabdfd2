// Which documents the document manager takes: the load list's notes of re-delivered orders,
// the EPEC notes the alert bar counts, the notes "Envia" accepts, and what the undo of a
// CT-e's invoicing frees from the trip view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "edoc/tests/Comum.h"
#include "edoc/window/U_eDoc.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/ui/Robot.h"

namespace {

using edoc_tests::kCredenciais;
using edoc_tests::Opcoes;

class eDocSelecao : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_edoc::FakeEdoc fake{Opcoes()};

    void SetUp() override {
        robot.SetNow(core::EncodeDateTime(2026, 12, 14, 10, 0, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"RAZAO_SOCIAL", "FRIGORIFICO 1"},
                                       {"CGC", "12.345.678/0001-95"},
                                       {"UF", "MS"},
                                       {"CIDADE", "Campo Grande"},
                                       {"UTILIZA_NFE", 1}});
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"EDOC_HOST", fake.Host()},
                                          {"EDOC_PORTA", fake.Porta()},
                                          {"EDOC_GRUPO", kCredenciais.grupo},
                                          {"EDOC_USUARIO", kCredenciais.usuario},
                                          {"EDOC_SENHA", kCredenciais.senha},
                                          {"EDOC_DELIMITADOR", "|"},
                                          {"QTD_DIAS_NOTIFICACAO", 10}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 5}, {"USERNAME", "KORVA"}, {"ID_ENTIDADE", 77}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 9}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}});
    }

    // Note `numero` of company 1 on load list 10, for order `numero` + 1000.
    void Nota(int numero, const std::string& situacao, int reentrega = 0) {
        const int id = 1000 + numero;
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                           {"SITUACAO", situacao},
                                           {"CODIGO_EMPRESA", 1},
                                           {"NUMERO_DOCUMENTO", numero},
                                           {"SERIE", "1"},
                                           {"FORMA_EMISSAO", 1},
                                           {"DATA_SAIDA_ENTRADA", core::EncodeDate(2026, 12, 14)}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", id}, {"NUMERO_PEDIDO", id}, {"REENTREGA", reentrega}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                          {"NOTA_SAIDA", numero},
                                          {"CODIGO_EMPRESA", 1},
                                          {"CODIGO_CLIENTE", 9},
                                          {"SEQUENCIAL_ROMANEIO", 10},
                                          {"SEQUENCIAL_PEDIDO", id},
                                          {"ID_NOTA_FISCAL", id}});
    }

    // Opens the window over load list 10 and runs `passos` while it is shown.
    void Janela(const std::function<void(TF_eDoc&)>& passos) {
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 14}, {"NUMERO", 10}});
        auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            passos(*f);
            j.Close();
        });
        f->gerenciarRomaneio();
        ui::FreeAndNil(F_eDoc);
    }

    static std::string Numeros(TF_eDoc& f) {
        std::string s;
        auto* num = f.cxGridRomaneio->ColumnByField("NUMERO_DOCUMENTO");
        for (int i = 0; i < f.cxGridRomaneio->RowCount(); ++i) s += f.cxGridRomaneio->CellText(i, num) + " ";
        return s;
    }
};

// A re-delivered order's note is listed once the delivery control of that order on this
// load list is finished: not while it is open, not for a control of another load list, not
// for another order's control.
TEST_F(eDocSelecao, ReDeliveredOrdersNeedTheirFinishedDeliveryControl) {
    Nota(501, "D");
    Nota(502, "D", 1);
    Nota(503, "D", 1);
    Nota(504, "D", 1);
    Nota(505, "D", 1);
    struct Controle {
        int id, pedido, romaneio;
        const char* situacao;
    };
    for (const Controle& c : std::vector<Controle>{{1, 1502, 10, "F"}, {2, 1503, 10, "A"}, {3, 1504, 99, "F"}})
        t.Insert("KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", {{"ID_CONTROLE_PEDIDO_ENTREGAS", c.id},
                                                         {"SEQUENCIAL_PEDIDO", c.pedido},
                                                         {"SEQUENCIAL_ROMANEIO_REENTREGA", c.romaneio},
                                                         {"SITUACAO", c.situacao}});
    std::string numeros;
    Janela([&](TF_eDoc& f) { numeros = Numeros(f); });
    EXPECT_EQ(numeros, "501 502 ");
}

// The alert counts the company's notes of model 55 sent in EPEC and still processing: not
// an NFC-e (model 65) in EPEC, not a note in another form, not another company's note.
TEST_F(eDocSelecao, TheEpecAlertCountsTheCompanysModel55NotesOnly) {
    Nota(501, "D");
    t.Exec("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
    struct Pendente {
        int id, empresa, forma;
        const char* modelo;
    };
    for (const Pendente& p : std::vector<Pendente>{
             {1, 1, 4, "55"}, {2, 1, 4, "55"}, {3, 1, 4, "65"}, {4, 1, 5, "55"}, {5, 2, 4, "55"}})
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", p.id},
                  {"SITUACAO", "P"},
                  {"CODIGO_EMPRESA", p.empresa},
                  {"NUMERO_DOCUMENTO", 800 + p.id},
                  {"SERIE", "1"},
                  {"FORMA_EMISSAO", p.forma},
                  {"CHAVE_ACESSO", std::string("50261212345678000195") + p.modelo + "00100000080" + std::to_string(p.id) +
                                       std::to_string(p.forma) + "00000080" + std::to_string(p.id)}});
    std::string legenda;
    bool visivel = false;
    Janela([&](TF_eDoc& f) {
        legenda = f.lblTextoDocumentosPendentes->Caption();
        visivel = f.pnlAlerta->Visible();
    });
    EXPECT_EQ(legenda, "Documentos em Contingência não Autorizados: 2 (Transmitir)");
    EXPECT_TRUE(visivel);
}

// "Envia" over a selection holding an authorised note refuses the whole selection: the
// note in typing is not sent either, and nothing reaches the server.
TEST_F(eDocSelecao, EnviaTakesOnlyNotesInTyping) {
    Nota(501, "D");
    Nota(502, "A");
    Janela([&](TF_eDoc& f) {
        db::DataSet* q = f.cxGridRomaneio->DataSet();
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("SEL")->SetAsInteger(1);
            q->Post();
        }
        fake.LimpaRequisicoes();
        robot.ExpectMessage(ui::mtWarning,
                            "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso "
                            "tenha NFe em Processamento.");
        robot.Click(*f.btnEnvia);
    });
    for (const auto& r : fake.Requisicoes()) EXPECT_NE(r.caminho, "/ManagerAPIWeb/nfe/envia");
    EXPECT_EQ(t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1501"), db::Value("D"));
    EXPECT_EQ(t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1502"), db::Value("A"));
}

// CT-e 1 (in entry) of a carrier carries note 701 of load list 10 on trip 5 and note 799 on
// trip 6.
class DesfazerCTe : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_edoc::FakeEdoc fake;

    void SetUp() override {
        robot.SetNow(core::EncodeDateTime(2026, 12, 14, 10, 0, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "TRANSPORTES PANTANAL"},
                                       {"CGC", "11.222.333/0001-44"}, {"UF", "MS"}, {"CIDADE", "Campo Grande"},
                                       {"UTILIZA_NFE", 1}});
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"EDOC_HOST", fake.Host()}, {"EDOC_PORTA", fake.Porta()},
                                          {"EDOC_GRUPO", "G"}, {"EDOC_USUARIO", "u"}, {"EDOC_SENHA", "s"},
                                          {"EDOC_DELIMITADOR", "|"}, {"VERSAO_CTE_MODAL", "3.00"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()},
                                          {"CTE_PERMITIR_FATURAR", 1}});
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 1}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "D"}, {"ESPECIE", "CTe"},
                                   {"FECHADO", 1}, {"VERSAO_MODAL", "3.00"}, {"TIPO_CTE", 0}, {"SERIE", "1"},
                                   {"CHAVE_ACESSO", "50261211222333000144570010000008211000008215"},
                                   {"NUMERO_DOCUMENTO", 821}, {"TIPO_AMBIENTE", 2}, {"EMITENTE_CNPJ", "11222333000144"},
                                   {"VALOR_PRESTACAO_SERVICO_TOTAL", 3850.17}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 1}, {"SEQUENCIAL_NOTA_SAIDA", 701}, {"ID_CTE_VIAGEM", 5}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 1}, {"SEQUENCIAL_NOTA_SAIDA", 799}, {"ID_CTE_VIAGEM", 6}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 701}, {"SITUACAO", "A"}, {"CODIGO_EMPRESA", 1},
                                           {"NUMERO_DOCUMENTO", 701}, {"SERIE", "1"}, {"TIPO_DOCUMENTO", 1},
                                           {"SEQUENCIAL_NOTA", 701}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 701}, {"NOTA_SAIDA", 701}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", 10}, {"SEQUENCIAL_PEDIDO", 701},
                                          {"ID_NOTA_FISCAL", 701}});
    }

    // Ticks CT-e 1 alone on the trip grid and undoes its invoicing.
    void Desfaz(TF_eDoc& f) {
        db::DataSet* q = f.cxGridViagem->DataSet();
        ASSERT_TRUE(q && q->Active());
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("SEL")->SetAsInteger(q->FieldByName("ID_CTE")->AsInteger() == 1 ? 1 : 0);
            q->Post();
        }
        q->First();
        robot.ExpectMessage(ui::mtConfirmation, "Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", ui::mrYes);
        robot.ExpectMessage("Processamento Concluído!");
        robot.Click(*f.btnDesfazerFaturamentoCTe);
    }
};

// From the trip view the package gets the trip of the current row: what the CT-e carried on
// another trip stays tied to it.
TEST_F(DesfazerCTe, FromTheTripViewOnlyThatTripIsFreed) {
    InsereClausulaIn(14, Variant(5));
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_EQ(f->LblDanfeDacte->Caption(), "DACTE");
        Desfaz(*f);
        j.Close();
    });
    f->gerenciarViagem();
    ui::FreeAndNil(F_eDoc);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE = 1"), db::Value(0));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 1 AND ID_CTE_VIAGEM = 6"),
              db::Value(1));
}

// From a load list whose notes the CT-e carries, the trip tab undoes the CT-e without a trip:
// the package frees every trip of it, the other load list's note as well.
TEST_F(DesfazerCTe, FromALoadListTheCTeIsFreedFromEveryTrip) {
    InsereClausulaIn(14, Variant(10));
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        ASSERT_TRUE(f->TabSheetViagem->TabVisible());
        robot.SelectPage(*f->PageControl1, *f->TabSheetViagem);
        Desfaz(*f);
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 1"), db::Value(0));
}

// The undo reads the ticks of the list shown: with the trip's CT-e ticked but the load
// list's tab in front nothing is undone, and the clerk is not told it was.
TEST_F(DesfazerCTe, NothingTickedInTheListShownIsNoSuccess) {
    InsereClausulaIn(14, Variant(10));
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        robot.SelectPage(*f->PageControl1, *f->TabSheetViagem);
        db::DataSet* q = f->cxGridViagem->DataSet();
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("SEL")->SetAsInteger(1);
            q->Post();
        }
        robot.SelectPage(*f->PageControl1, *f->TabSheetRomaneio);
        f->btnDesfazerFaturamentoCTe->SetVisible(true);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", ui::mrYes);
        robot.ExpectMessage(ui::mtWarning, "Selecione um CTe para prosseguir!");
        robot.Click(*f->btnDesfazerFaturamentoCTe);
        EXPECT_TRUE(f->btnEnvia->Enabled());
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 1"), db::Value(2));
}

// Beside a load list, the print label names the paper of the tab brought to front; the
// closed MDF-e of the load list gives the window its manifest tab.
TEST_F(DesfazerCTe, ThePrintLabelFollowsTheTabShown) {
    t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", 21}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 10},
                                {"SITUACAO", "A"}, {"NUMERO_MDFE", 79}, {"SITUACAO_FECHAMENTO", "F"},
                                {"EMITENTE_CNPJ", "11222333000144"}});
    InsereClausulaIn(14, Variant(10));
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        ASSERT_TRUE(f->TabSheetViagem->TabVisible());
        ASSERT_TRUE(f->TabSheetMDFe->TabVisible());
        EXPECT_EQ(f->LblDanfeDacte->Caption(), "DANFE");
        const std::pair<ui::TabSheet*, const char*> abas[] = {{f->TabSheetViagem, "DACTE"},
                                                              {f->TabSheetMDFe, "DAMDFE"},
                                                              {f->TabSheetRomaneio, "DANFE"},
                                                              {f->TabSheetMDFe, "DAMDFE"},
                                                              {f->TabSheetViagem, "DACTE"}};
        for (const auto& [aba, legenda] : abas) {
            SCOPED_TRACE(legenda);
            robot.SelectPage(*f->PageControl1, *aba);
            EXPECT_EQ(f->PageControl1->ActivePage(), aba);
            EXPECT_EQ(f->LblDanfeDacte->Caption(), legenda);
            EXPECT_TRUE(f->LblDanfeDacte->Visible());
        }
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

}  // namespace
