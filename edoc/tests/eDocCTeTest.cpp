// The trip and CT-e views of the document manager, driven by the robot on the fixture
// database against the loopback fakes of the document-manager server and the insurer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "edoc/cte/Averbacao.h"
#include "edoc/window/U_eDoc.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"
#include "shell/GlobalListas.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/fake_insurer/FakeInsurer.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

// The CT-e key of number n (model 57 of a carrier in MS).
std::string ChaveCTe(int n) {
    std::string numero = std::to_string(n);
    numero = std::string(9 - numero.size(), '0') + numero;
    const std::string chave = "50261211222333000181" + std::string("57") + "001" + numero + "1" + "0000" + numero.substr(5);
    // Its last digit modulo 11, as the authority checks it.
    int soma = 0, peso = 2;
    for (std::size_t i = chave.size(); i-- > 0;) {
        soma += (chave[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return chave + std::to_string(soma % 11 < 2 ? 0 : 11 - soma % 11);
}

// A carrier on CT-e layout 3.00 whose trip 5 carries CT-e 1 (821) and 2 (822) in entry and
// a paper freight bill 3 (823); CT-e 4 of the same trip is still open, CT-e 6 belongs to
// trip 8. CT-e 1 is insured by the carrier with an insurer that endorses by its service.
class ViagemCTe : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_edoc::FakeEdoc fake;
    fake_insurer::FakeInsurer seguradora;
    testing_files::TempDir pasta;
    std::unique_ptr<ui::FileSettings> ajustes;

    void SetUp() override {
        robot.SetNow(core::EncodeDateTime(2026, 12, 14, 10, 0, 0, 0));
        // The installation's settings file of this test alone.
        const char* antes = std::getenv("KORVA_SETTINGS");
        ajustesAntes = antes ? std::optional<std::string>(antes) : std::nullopt;
        ::setenv("KORVA_SETTINGS", (pasta.path / "settings.ini").string().c_str(), 1);
        ajustes = std::make_unique<ui::FileSettings>((pasta.path / "settings.ini").string());
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"RAZAO_SOCIAL", "TRANSPORTES PANTANAL"},
                                       {"CGC", "11.222.333/0001-44"},
                                       {"UF", "MS"},
                                       {"CIDADE", "Campo Grande"},
                                       {"UTILIZA_NFE", 1}});
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"EDOC_HOST", fake.Host()},
                                          {"EDOC_PORTA", fake.Porta()},
                                          {"EDOC_GRUPO", "G"},
                                          {"EDOC_USUARIO", "u"},
                                          {"EDOC_SENHA", "s"},
                                          {"EDOC_DELIMITADOR", "|"},
                                          {"VERSAO_CTE_MODAL", "3.00"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
        CTe(1, 821, "CTe", 5, 1);
        CTe(2, 822, "CTe", 5, 1);
        CTe(3, 823, "CT", 5, 1);
        CTe(4, 824, "CTe", 5, 0);
        CTe(6, 826, "CTe", 8, 1);
        t.Insert("KORVA_FIS.SEGURADORA", {{"ID_SEGURADORA", 3},
                                          {"NOME", "SEGURADORA ESTRADA SA"},
                                          {"UTILIZA_WEB_SERVICE", 1},
                                          {"CODIGO_ATM", "12345678"},
                                          {"USUARIO_WEB_SERVICE", "averba"},
                                          {"SENHA_WEB_SERVICE", "S3nh@ç"}});
        t.Insert("KORVA_FIS.CTE_SEGURO", {{"ID_CTE_SEGURO", 9},
                                          {"ID_CTE", 1},
                                          {"ID_SEGURADORA", 3},
                                          {"RESPONSAVEL_SEGURO", 4},
                                          {"VALOR_CARGA", 412730.55}});
    }
    void TearDown() override {
        if (ajustesAntes) ::setenv("KORVA_SETTINGS", ajustesAntes->c_str(), 1);
        else ::unsetenv("KORVA_SETTINGS");
    }
    std::optional<std::string> ajustesAntes;

    void CTe(int id, int numero, const char* especie, int viagem, int fechado) {
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", id},
                                   {"CODIGO_EMPRESA", 1},
                                   {"SITUACAO", "D"},
                                   {"ESPECIE", especie},
                                   {"FECHADO", fechado},
                                   {"VERSAO_MODAL", "3.00"},
                                   {"TIPO_CTE", 0},
                                   {"SERIE", "1"},
                                   {"CHAVE_ACESSO", ChaveCTe(numero)},
                                   {"NUMERO_DOCUMENTO", numero},
                                   {"TIPO_AMBIENTE", 2},
                                   {"EMITENTE_CNPJ", "11222333000181"},
                                   {"DESTINATARIO_RAZAO_SOCIAL", "FRIGORIFICO SUL LTDA"},
                                   {"VALOR_TOTAL_CARGA", 412730.55},
                                   {"VALOR_PRESTACAO_SERVICO_TOTAL", 3850.17}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO",
                 {{"ID_CTE", id}, {"SEQUENCIAL_NOTA_SAIDA", 700 + id}, {"ID_CTE_VIAGEM", viagem}});
    }

    // The window on the trips (key list 14) or on CT-e (key list 15), the steps run while
    // it is shown.
    void Janela(bool viagem, std::initializer_list<int> ids, const std::function<void(TF_eDoc&)>& passos) {
        for (int id : ids) InsereClausulaIn(viagem ? 14 : 15, Variant(id));
        auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
        f->opcoesAverbacao.arquivoAutoridades = seguradora.ArquivoCertificado();
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            passos(*f);
            j.Close();
        });
        if (viagem) f->gerenciarViagem();
        else f->gerenciarCTe();
        ui::FreeAndNil(F_eDoc);
    }
    // Ticks the row of the CT-e on the grid as the clerk's click does.
    void Marca(TF_eDoc& f, int id_cte) {
        ui::DBGrid* grade = f.TabSheetCTe->TabVisible() ? static_cast<ui::DBGrid*>(f.cxGridCTe)
                                                        : static_cast<ui::DBGrid*>(f.cxGridViagem);
        ui::GridColumn* coluna = f.TabSheetCTe->TabVisible() ? f.colCTeSel : f.colViagemSel;
        db::DataSet* q = grade->DataSet();
        int linha = 0;
        for (q->First(); !q->Eof(); q->Next(), ++linha)
            if (q->FieldByName("ID_CTE")->AsInteger() == id_cte) return robot.ToggleCheck(*grade, linha, coluna);
        FAIL() << "CT-e " << id_cte << " is not listed";
    }
    std::string Campo(const std::string& sql) { return t.Scalar(sql).Text(); }
};

TEST_F(ViagemCTe, EmptyListsAreToldAndNoWindowShows) {
    struct Caso {
        bool viagem;
        int id;
        const char* mensagem;
    } casos[] = {{true, 99, "Nenhum documento eletrônico a ser gerenciado"},
                 {true, 0, "Nenhum documento eletrônico a ser gerenciado"},
                 {false, 4, "Nenhum documento eletrônico (Próprio) a ser gerenciado"}};  // CT-e 4 is open
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        LimpaClausulaIn(14);
        LimpaClausulaIn(15);
        InsereClausulaIn(c.viagem ? 14 : 15, Variant(c.id));
        robot.ExpectMessage(ui::mtWarning, c.mensagem);
        // No modal script: a window shown would fail the robot.
        auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
        if (c.viagem) f->gerenciarViagem();
        else f->gerenciarCTe();
        ui::FreeAndNil(F_eDoc);
    }
}

// The trip view lists the closed CT-e of the chosen trip; each tick rebuilds key list 1
// and the buttons follow the kind of the selection's last CT-e.
TEST_F(ViagemCTe, TripViewTicksIntoTheSelection) {
    Janela(true, {5}, [&](TF_eDoc& f) {
        EXPECT_TRUE(f.TabSheetViagem->TabVisible());
        EXPECT_FALSE(f.TabSheetCTe->TabVisible());
        EXPECT_EQ(f.Q_Viagem->RecordCount(), 3);  // the open CT-e 4 and trip 8's CT-e stay out
        EXPECT_EQ(f.Q_Viagem->FieldByName("VALOR_PRESTACAO_SERVICO_TOTAL")->DisplayText(), "3.850,17");

        struct Passo {
            int marca;
            const char* ids;
            bool envia, imprime;
        } passos[] = {{1, "1", true, true}, {3, "1,3", false, true}, {1, "3", false, true}, {3, "", false, false}};
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.ids);
            Marca(f, p.marca);
            std::string ids;
            for (f.Q_CTeSelecionado->First(); !f.Q_CTeSelecionado->Eof(); f.Q_CTeSelecionado->Next())
                ids += (ids.empty() ? "" : ",") + f.Q_CTeSelecionado->FieldByName("ID_CTE")->AsString();
            EXPECT_EQ(ids, p.ids);
            EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1").Integer(),
                      std::int64_t(p.ids[0] ? (std::string(p.ids).size() + 1) / 2 : 0));
            EXPECT_EQ(f.btnEnvia->Enabled(), p.envia);
            EXPECT_EQ(f.btnExporta->Enabled(), p.envia);
            EXPECT_EQ(f.btnImprime->Enabled(), p.imprime);
            EXPECT_EQ(f.btnPreview->Enabled(), p.imprime);
        }
    });
}

// A CT-e made from a trip order shows on the trip view only when it was issued under the
// CPF/CNPJ of the trip's issuer (punctuated in the register, digits on the CT-e); one
// linked to the trip directly always shows.
TEST_F(ViagemCTe, TripOrderCTeOfAnotherIssuerStaysOut) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 41}, {"CPF_CNPJ", "11.222.333/0001-81"}});
    t.Insert("KORVA_FIS.CTE_VIAGEM", {{"ID_CTE_VIAGEM", 5}, {"CODIGO_EMPRESA", 1}, {"EMITENTE_ID_ENTIDADE", 41}});
    CTe(7, 827, "CTe", 5, 1);  // from a trip order, issued by the trip's issuer
    CTe(8, 828, "CTe", 5, 1);  // from a trip order, issued by another carrier
    t.Exec("UPDATE KORVA_FIS.CTE SET ID_CTE_VIAGEM_PEDIDO = ID_CTE * 10 WHERE ID_CTE IN (7, 8)");
    t.Exec("UPDATE KORVA_FIS.CTE_VIAGEM_PEDIDO SET ID_CTE_VIAGEM_PEDIDO = ID_CTE * 10 WHERE ID_CTE IN (7, 8)");
    t.Exec("UPDATE KORVA_FIS.CTE SET EMITENTE_CNPJ = '44555666000172' WHERE ID_CTE IN (1, 8)");  // 1: linked directly
    Janela(true, {5}, [&](TF_eDoc& f) {
        std::string ids;
        for (f.Q_Viagem->First(); !f.Q_Viagem->Eof(); f.Q_Viagem->Next())
            ids += (ids.empty() ? "" : ",") + f.Q_Viagem->FieldByName("ID_CTE")->AsString();
        EXPECT_EQ(ids, "3,1,2,7");  // the paper bill "CT" sorts first
    });
}

// "Envia" on the trip view sends the ticked CT-e to the document manager and endorses the
// authorised one at the insurer; "Averbar Seguro" alone endorses again.
TEST_F(ViagemCTe, SendOnTheTripViewEndorsesAtTheInsurer) {
    ajustes->WriteString("CTe", "EnderecoAverbacao", seguradora.Endereco());
    Janela(true, {5}, [&](TF_eDoc& f) {
        Marca(f, 1);
        Marca(f, 2);
        robot.Click(*f.btnEnvia);
        EXPECT_EQ(Campo("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 1"), "A");
        EXPECT_EQ(Campo("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 2"), "A");
        EXPECT_EQ(Campo("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 3"), "D");
        ASSERT_EQ(seguradora.Chamadas().size(), 1u);  // CT-e 2 has no carrier insurance
        EXPECT_NE(seguradora.Chamadas()[0].xmlCTe.find(ChaveCTe(821)), std::string::npos);
        EXPECT_EQ(Campo("SELECT SITUACAO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 9"), "A");
        EXPECT_FALSE(t.Scalar("SELECT NUMERO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 9").IsNull());
        // The list shows what was written, the sent CT-e ticked again.
        ASSERT_TRUE(f.Q_Viagem->Locate("ID_CTE", db::Value(1)));
        EXPECT_EQ(f.Q_Viagem->FieldByName("SITUACAO_AVERBACAO")->AsString(), "Aut");
        EXPECT_EQ(f.Q_Viagem->FieldByName("SEL")->AsString(), "1");

        robot.Click(*f.btnAverbarSeguro);
        EXPECT_EQ(seguradora.Chamadas().size(), 2u);
        EXPECT_NE(f.RichProgresso->Text().find("Iniciando processo de Averbação Seguro CTe..."), std::string::npos);
    });
}

// Without the insurer's address nothing is endorsed and the log says which setting is
// missing; the CT-e view sends all the same.
TEST_F(ViagemCTe, EndorsementWithoutTheEndpointSettingIsRefused) {
    Janela(false, {1, 2}, [&](TF_eDoc& f) {
        EXPECT_TRUE(f.TabSheetCTe->TabVisible());
        EXPECT_EQ(f.Q_CTe->RecordCount(), 2);
        // CT-e in entry come ticked on the CT-e view: CT-e 2 is unticked.
        Marca(f, 2);
        EXPECT_EQ(f.Q_CTeSelecionado->RecordCount(), 1);
        robot.Click(*f.btnEnvia);
        EXPECT_EQ(Campo("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 1"), "A");
        EXPECT_NE(f.RichProgresso->Text().find(edoc::cte::kSemEnderecoAverbacao), std::string::npos);
        EXPECT_TRUE(seguradora.Chamadas().empty());
        EXPECT_TRUE(t.Scalar("SELECT SITUACAO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 9").IsNull());
        EXPECT_EQ(Campo("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 2"), "D");
    });
}

// On the load-list window the trip tab carries the load list's CT-e: switching to it
// brings the CT-e modes and "Averbar Seguro", and "Envia" there sends CT-e, not notes;
// back on the load list the NF-e modes return.
TEST_F(ViagemCTe, TabSwitchOnTheLoadListWindow) {
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}});
    for (int id : {701, 702}) {
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                           {"SITUACAO", "A"},
                                           {"CODIGO_EMPRESA", 1},
                                           {"NUMERO_DOCUMENTO", id},
                                           {"SERIE", "1"},
                                           {"TIPO_DOCUMENTO", 1},
                                           {"SEQUENCIAL_NOTA", id}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                          {"NOTA_SAIDA", id},
                                          {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", 10},
                                          {"SEQUENCIAL_PEDIDO", id},
                                          {"ID_NOTA_FISCAL", id}});
    }
    InsereClausulaIn(14, Variant(10));
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_TRUE(f->TabSheetViagem->TabVisible());
        EXPECT_FALSE(f->btnAverbarSeguro->Visible());
        EXPECT_TRUE(f->btnDesfazer->Visible());
        robot.SelectPage(*f->PageControl1, *f->TabSheetViagem);
        EXPECT_TRUE(f->btnAverbarSeguro->Visible());
        EXPECT_FALSE(f->btnComprovantes->Visible());
        // One undo on the trip tab, the CT-e's, saying so.
        EXPECT_FALSE(f->btnDesfazer->Visible());
        EXPECT_TRUE(f->btnDesfazerFaturamentoCTe->Visible());
        EXPECT_EQ(f->btnDesfazerFaturamentoCTe->Caption(), "Desfazer Faturamento CTe");
        EXPECT_EQ(f->comboModo->Items().Strings(2), "SVC-RS");
        EXPECT_EQ(f->Q_Viagem->RecordCount(), 4);  // the load list's trip: open CT-e too
        Marca(*f, 2);
        robot.Click(*f->btnEnvia);
        EXPECT_EQ(Campo("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 2"), "A");
        EXPECT_EQ(Campo("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 701"), "A");
        robot.SelectPage(*f->PageControl1, *f->TabSheetRomaneio);
        EXPECT_FALSE(f->btnAverbarSeguro->Visible());
        EXPECT_TRUE(f->btnDesfazer->Visible());
        EXPECT_FALSE(f->btnDesfazerFaturamentoCTe->Visible());
        EXPECT_EQ(f->comboModo->Items().Strings(2), "SVC-RS");  // the NF-e list: the company's SVC (MS)
        EXPECT_EQ(f->comboModo->Items().Strings(3), "EPEC");
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

// "Observações" on the trip view: refused without a tick or with a CT-e past entry; else
// the remarks of the first ticked CT-e, saved on every ticked one once confirmed.
TEST_F(ViagemCTe, TripRemarksOnlyInEntry) {
    t.Exec("UPDATE KORVA_FIS.CTE SET OBSERVACOES_GERAIS = 'Carga refrigerada' WHERE ID_CTE = 1");
    t.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3");
    struct Caso {
        std::vector<int> marca;
        const char* aviso;  // empty: the dialog opens
    } casos[] = {{{}, "Selecione um conhecimento para prosseguir!"},
                 {{1, 3}, "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"},
                 {{1, 2}, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso);
        std::string lido;
        if (*c.aviso) {
            robot.ExpectMessage(ui::mtWarning, c.aviso);
        } else {
            robot.OnModal("TF_eDocObservacao", [&](ui::Form& d) {
                lido = robot.Get<ui::Control>(d, "DBMemo1").Text();
                robot.Replace(robot.Get<ui::Control>(d, "DBMemo1"), "Descarga na doca 3");
                robot.ExpectMessage(ui::mtWarning,
                                    "Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em "
                                    "todas CTe´s selecionadas.\rCofirma a operação?",
                                    ui::mrYes);
                robot.Click(robot.Get<ui::Control>(d, "B_Grava"));
            });
        }
        LimpaClausulaIn(14);
        Janela(true, {5}, [&](TF_eDoc& f) {
            EXPECT_TRUE(f.btnObservacaoViagem->Visible());
            for (int id : c.marca) Marca(f, id);
            robot.Click(*f.btnObservacaoViagem);
        });
        if (!*c.aviso) {
            EXPECT_EQ(lido, "Carga refrigerada");
            EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE OBSERVACOES_GERAIS = 'Descarga na doca 3'")
                          .Integer(),
                      2);
        }
    }
    EXPECT_TRUE(t.Scalar("SELECT OBSERVACOES_GERAIS FROM KORVA_FIS.CTE WHERE ID_CTE = 3").IsNull());
}

}  // namespace
