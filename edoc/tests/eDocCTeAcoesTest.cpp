// The CT-e view's Print, View, Cancel, voiding, export, e-mail and undo of invoicing,
// driven by the robot on the fixture database against the loopback fake of the
// document-manager server.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "edoc/window/U_Inutilizacao_CTe.h"
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDocCancelamento.h"
#include "platform/ui/Application.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalTexto.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

// Drives the CT-e window as a user would and checks the result both in the fixture tables and in
// the requests the fake server received. SetUp lays down five closed CT-e, Situacao moves some
// past entry, Janela opens the window and runs the test's steps inside it, Marca sets the ticks,
// and Pedidos reads back what was sent. Expected messages and dialog handlers are queued before
// the click that raises them, because the click does not return until they are answered. The key
// built here ties together the database row, the fake's document and the exported file name. The
// replies of the voiding service are also checked without any window.
std::string ChaveCTeAcoes(int n) {
    std::string numero = std::to_string(n);
    // Pads the number to nine digits, so 901 becomes "000000901". A number of ten digits or more
    // would wrap the unsigned subtraction, and the string constructor would throw.
    numero = std::string(9 - numero.size(), '0') + numero;
    // The pieces must add up to 44 characters: 24 + 1 + 9 + 1 + 4 + 4 + 1. For 901, substr(5)
    // yields "0901", so keys of different numbers differ in two places.
    return "502612112223330001445700" + std::string("1") + numero + "1" + "0000" + numero.substr(5) + "5";
}

// A carrier (entity 30, code 730) issuing CT-e 1-5 (numbers 901-905) of trip 5; the test
// sets their situations.
class CTeAcoes : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so requests recorded by the fake in
    // one test are not counted in another.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_edoc::FakeEdoc fake;

    void SetUp() override {
        // The fixed clock gives repeatable results; VoidingDialog expects the two-digit year 26 in
        // its request.
        robot.SetNow(core::EncodeDateTime(2026, 12, 14, 10, 0, 0, 0));
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "MS"}, {"FUSO_HORARIO", "-04:00"}});
        // The CNPJ is punctuated here and bare digits on the CT-e rows; VoidingDialog expects the
        // digits in the cookie and in the request.
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"RAZAO_SOCIAL", "TRANSPORTES PANTANAL"},
                                       {"CGC", "11.222.333/0001-44"},
                                       {"UF", "MS"},
                                       {"CIDADE", "Campo Grande"},
                                       {"UTILIZA_NFE", 1}});
        // Host and port come from the running fake, so they cannot be constants. The "&" in the
        // password lets VoidingDialog prove that it reaches the cookie intact, and the delimiter
        // matches the "|" in the scripted replies.
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"EDOC_HOST", fake.Host()},
                                          {"EDOC_PORTA", fake.Porta()},
                                          {"EDOC_GRUPO", "G"},
                                          {"EDOC_USUARIO", "u"},
                                          {"EDOC_SENHA", "s&1"},
                                          {"EDOC_DELIMITADOR", "|"},
                                          {"VERSAO_CTE_MODAL", "3.00"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
        // Carries the same CNPJ as the company, which makes this entity the default issuer
        // VoidingDialog expects. Id 30 and code 730 differ so that a mix-up of the two shows.
        t.Insert("KORVA_VEN.ENTIDADE",
                 {{"ID_ENTIDADE", 30}, {"CODIGO_ENTIDADE", 730}, {"NOME", "TRANSPORTES PANTANAL"}, {"CPF_CNPJ", "11.222.333/0001-44"}});
        t.Insert("KORVA_VEN.TRANSPORTADORA",
                 {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"ID_ENTIDADE", 30}, {"GERAR_CONHECIMENTO_TRANSPORTE", 1}});
        // Id, document number and invoice are offset from each other: CT-e 2 is number 902 with
        // invoice 702. Messages quote the number while the tests tick by id.
        for (int id = 1; id <= 5; ++id) {
            t.Insert("KORVA_FIS.CTE", {{"ID_CTE", id},
                                       {"CODIGO_EMPRESA", 1},
                                       {"SITUACAO", "D"},
                                       {"ESPECIE", "CTe"},
                                       {"FECHADO", 1},
                                       {"TIPO_CTE", 0},
                                       {"SERIE", "1"},
                                       {"CHAVE_ACESSO", ChaveCTeAcoes(900 + id)},
                                       {"NUMERO_DOCUMENTO", 900 + id},
                                       {"EMITENTE_CNPJ", "11222333000144"},
                                       {"VALOR_PRESTACAO_SERVICO_TOTAL", 3850.17}});
            t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", id}, {"SEQUENCIAL_NOTA_SAIDA", 700 + id}, {"ID_CTE_VIAGEM", 5}});
        }
    }
    // Sets the state in the database and, for "A" and "C", also registers the document with the
    // fake, so that both sides know it. Id 3 gives the key of 903 and protocol 150260000000003.
    // Other states change the row alone.
    void Situacao(int id, const char* s) {
        t.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = '" + std::string(s) + "' WHERE ID_CTE = " + std::to_string(id));
        if (std::string(s) == "A" || std::string(s) == "C") {
            fake_edoc::Documento d;
            d.chave = ChaveCTeAcoes(900 + id);
            d.protocolo = "15026000000000" + std::to_string(id);
            fake.DefineDocumento(d);
        }
    }
    // NULL comes back as an empty string, so this helper cannot tell the two apart; a check that
    // depends on NULL belongs in the SQL, as with the protocol in VoidingDialog.
    std::string Campo(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsNull() ? std::string() : v.Text();
    }
    // The CT-e view over CT-e 1-5, the steps run while it is shown.
    void Janela(const std::function<void(TF_eDoc&)>& passos) {
        // Key list 15 chooses the CT-e to show, so it has to be filled before gerenciarCTe runs.
        for (int id = 1; id <= 5; ++id) InsereClausulaIn(15, Variant(id));
        auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
        // Must be registered before gerenciarCTe, which shows the window and returns once the
        // handler has closed it.
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            passos(*f);
            j.Close();
        });
        f->gerenciarCTe();
        // Destroys the form and clears the global pointer; the reference handed to the steps is
        // dead from here on, so checks after Janela use the database and the fake.
        ui::FreeAndNil(F_eDoc);
    }
    // Ticks exactly these CT-e (the list comes with those in entry ticked).
    void Marca(TF_eDoc& f, std::initializer_list<int> ids) {
        db::DataSet* q = f.cxGridCTe->DataSet();
        // Rows are collected first and ticked afterwards, because ticking acts on the same dataset
        // whose cursor the loop is moving.
        std::vector<int> mudar;
        int linha = 0;
        for (q->First(); !q->Eof(); q->Next(), ++linha) {
            const bool quero = std::find(ids.begin(), ids.end(), int(q->FieldByName("ID_CTE")->AsInteger())) != ids.end();
            // Notes just the rows whose tick differs from the wanted one, since ToggleCheck flips.
            // With CT-e 1 authorised and 2 to 5 arriving ticked, asking for {1, 2} flips 1, 3, 4
            // and 5. An id missing from the list is passed over silently.
            if (quero != (q->FieldByName("SEL")->AsInteger() == 1)) mudar.push_back(linha);
        }
        for (int l : mudar) robot.ToggleCheck(*f.cxGridCTe, l, f.colCTeSel);
    }
    // Returns copies filtered by path, so a result taken while the window is open is not changed
    // by later requests.
    std::vector<fake_edoc::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<fake_edoc::Requisicao> v;
        for (const auto& r : fake.Requisicoes())
            if (r.caminho == caminho) v.push_back(r);
        return v;
    }
};

// Cancel: the selection check, the question, the dialog's justification, then the CT-e
// cancelled at the server and in the database.
TEST_F(CTeAcoes, CancelThroughTheDialog) {
    Situacao(1, "A");
    // This dialog opens from inside the main window's handler, so its own handler has to be in
    // place before Janela starts.
    robot.OnModal("TF_eDocCancelamento", [&](ui::Form& d) {
        auto& c = static_cast<TF_eDocCancelamento&>(d);
        robot.Type(*c.MemoJustificativaCancelamento, "Frete emitido em duplicidade");
        robot.Click(*c.btnOK);
    });
    Janela([&](TF_eDoc& f) {
        Marca(f, {1, 2});
        robot.ExpectMessage(ui::mtWarning, "Não é permitido o cancelamento da(s) CTe(s) 902 pois somente é permitido o "
                                           "cancelamento de CTe Autorizadas! ");
        robot.Click(*f.btnCancela);
        // One ineligible CT-e stops the whole selection: nothing is sent for CT-e 1 either,
        // although it could be cancelled.
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/cancela").empty());
        Marca(f, {1});
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Cancelar esta(s) CTe(s)?", ui::mrYes);
        robot.Click(*f.btnCancela);
    });
    // Two clicks, one request: the refused attempt stayed local.
    const auto pedidos = Pedidos("/ManagerAPIWeb/cte/cancela");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Campo("Justificativa"), "Frete emitido em duplicidade");
    EXPECT_EQ(Campo("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 1"), "C");
    EXPECT_EQ(Campo("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 1"),
              "Frete emitido em duplicidade");
    EXPECT_EQ(Campo("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 2"), "D");
}

// Print: the server prints the authorised CT-e, the one in entry is told by number; the
// view shows the DACTE conference of the CT-e in entry that has a driver.
TEST_F(CTeAcoes, PrintAndPreview) {
    Situacao(1, "A");
    // The driver row is what gives CT-e 2 a conference to preview.
    t.Insert("KORVA_FIS.CTE_MOTORISTA", {{"ID_CTE_MOTORISTA", 1}, {"ID_CTE", 2}, {"NOME", "JOAO"}});
    int previews = 0;
    robot.OnModal("TF_Preview", [&](ui::Form& p) {
        ++previews;
        p.Close();
    });
    Janela([&](TF_eDoc& f) {
        Marca(f, {1, 2});
        robot.ExpectMessage(ui::mtWarning,
                            "Os Documentos 902 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                            "Denegados!\rOS outros Documentos Selecionados foram impressos!");
        robot.Click(*f.btnImprime);
        // Unlike cancelling, printing leaves out the ineligible CT-e and goes on with the rest.
        // Counting here, before the preview click, separates this request from the preview's.
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/imprime").size(), 1u);
        robot.Click(*f.btnPreview);
    });
    EXPECT_EQ(previews, 1);
    const auto pdf = Pedidos("/ManagerAPIWeb/cte/imprime");
    // The second request belongs to the preview and is told apart by url=1. The size is asserted
    // first because the next line indexes the list.
    ASSERT_EQ(pdf.size(), 2u);
    EXPECT_EQ(pdf[1].Parametro("url"), "1");
    // Key list 5 must hold the id of the previewed CT-e, 2, and not its number 902.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = 2"), db::Value(1));
}

// Voiding: the checks, then a granted range stored with its protocol under the company's
// own carrier, the request naming the carrier in its cookie and carrying every field.
TEST_F(CTeAcoes, VoidingDialog) {
    t.Exec("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
    // Each case spoils one field and leaves the others valid, so its message can come from that
    // check alone. The last reason has 14 characters, one short of the 15 accepted further down.
    struct Caso {
        const char *serie, *inicial, *final_, *motivo, *mensagem;
    } casos[] = {
        {"1", "", "5", "Numeracao pulada na emissao", "O Campo faixa inicial deve ser preenchido!"},
        {"1", "5", "", "Numeracao pulada na emissao", "O Campo faixa final deve ser preenchido!"},
        {"", "5", "6", "Numeracao pulada na emissao", "O Campo Série deve ser preenchido!"},
        {"1", "6", "5", "Numeracao pulada na emissao",
         "O campo faixa inicial não pode ser maior que o campo faixa final!"},
        {"1", "5", "5", "Numeracao pula", "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"},
    };
    robot.OnModal("TF_Inutilizacao_CTe", [&](ui::Form& j) {
        auto& d = static_cast<TF_Inutilizacao_CTe&>(j);
        EXPECT_EQ(d.EmitentePadrao(), 30);
        EXPECT_EQ(d.edtEmitente->Text(), "730");
        EXPECT_EQ(d.lblNomeEmitente->Caption(), "TRANSPORTES PANTANAL");
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensagem);
            d.edtSerie->SetText(c.serie);
            d.edtFaixaInicial->SetText(c.inicial);
            d.edtFaixaFinal->SetText(c.final_);
            d.memoMotivo->SetText(c.motivo);
            // The question is queued before the error because the dialog asks first and checks the
            // fields after the answer.
            robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Inutilizar essa faixa de numeração?", ui::mrYes);
            robot.ExpectMessage(c.mensagem);
            robot.Click(*d.B_Grava);
        }
        // One number, a reason of exactly 15 characters holding "&".
        d.edtSerie->SetText("1");
        d.edtFaixaInicial->SetText("907");
        d.edtFaixaFinal->SetText("907");
        d.memoMotivo->SetText("Pulada & perdid");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Inutilizar essa faixa de numeração?", ui::mrYes);
        robot.ExpectMessageContaining("Inutilização de número homologado");
        robot.Click(*d.B_Grava);
        // A single row proves that the five refused attempts above stored nothing.
        EXPECT_EQ(d.grdInutilizadas->RowCount(), 1);
        EXPECT_EQ(d.edtFaixaInicial->Text(), "");
        EXPECT_EQ(d.memoMotivo->Text(), "");
        // A refused reply stores nothing and keeps what was typed.
        fake.Roteiro("/ManagerAPIWeb/cte/inutiliza", "0|539|Rejeição: faixa já inutilizada,x,Faixa já inutilizada");
        d.edtSerie->SetText("1");
        d.edtFaixaInicial->SetText("908");
        d.edtFaixaFinal->SetText("909");
        d.memoMotivo->SetText("Numeração pulada na emissão");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Inutilizar essa faixa de numeração?", ui::mrYes);
        // The user sees the text after the last comma of the scripted reply, not the whole line.
        robot.ExpectMessageContaining("Faixa já inutilizada");
        robot.Click(*d.B_Grava);
        // A granted range clears the fields, whereas a refused one leaves them for correction.
        EXPECT_EQ(d.edtFaixaInicial->Text(), "908");
        j.Close();
    });
    Janela([&](TF_eDoc& f) { robot.Click(*f.btnInutiliza); });
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_INUTILIZACAO"), db::Value(1));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_INUTILIZACAO WHERE NUMERO_INICIAL = 907 AND "
                       "NUMERO_FINAL = 907 AND ID_ENTIDADE_EMIT = 30 AND CODIGO_EMPRESA = 1 AND NUMERO_PROTOCOLO IS "
                       "NOT NULL AND MOTIVO = 'Pulada & perdid'"),
              db::Value(1));
    const auto pedidos = Pedidos("/ManagerAPIWeb/cte/inutiliza");
    // The five local refusals sent nothing; the granted and the refused range make two requests.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].cookie.at("cnpj"), "11222333000144");
    EXPECT_EQ(pedidos[0].cookie.at("senha"), "s&1");
    EXPECT_EQ(pedidos[0].Campo("Justificativa"), "Pulada & perdid");
    EXPECT_EQ(pedidos[0].Campo("CTIni"), "907");
    EXPECT_EQ(pedidos[0].Campo("Ano"), "26");
    // Compares the whole field, fixing the order of the entries, the CRLF after each one including
    // the last, and the unescaped "&".
    EXPECT_EQ(pedidos[0].Campo("arquivo"),
              "Ano=26\r\ncnpj=11222333000144\r\nSerie=1\r\nCTIni=907\r\nCTFin=907\r\nJustificativa=Pulada & perdid\r\n");
}

// Export: a CT-e in entry refuses; the folder dialog cancelled does nothing and leaves the
// buttons on; a folder chosen gets each CT-e's XML under its key. E-mail: the paying
// party's billing addresses.
TEST_F(CTeAcoes, ExportAndEmail) {
    testing_files::TempDir pasta;
    Situacao(1, "A");
    Situacao(3, "C");
    // With payer role 3 the recipient, entity 40, is the paying party, so the mail has to go to
    // that entity's address.
    t.Exec("UPDATE KORVA_FIS.CTE SET TOMADOR_PAPEL = 3, DESTINATARIO_ID_ENTIDADE = 40, "
           "DESTINATARIO_RAZAO_SOCIAL = 'ATACADAO NOVA ERA' WHERE ID_CTE = 1");
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 40}, {"NOME", "ATACADAO NOVA ERA"}});
    t.Insert("KORVA_VEN.ENTIDADE_EMAIL",
             {{"ID_ENTIDADE_EMAIL", 1}, {"ID_ENTIDADE", 40}, {"EMAIL", "nfe@novaera.com.br"}, {"TIPO_MAIL", "FA"}});
    Janela([&](TF_eDoc& f) {
        Marca(f, {1, 2});
        robot.ExpectMessage(ui::mtWarning, "A(s) CTe(s) 902 selecionada(s) não podem ser exportadas! Somente é "
                                           "permitido exportar XML de CTes Autorizadas ou Canceladas! ");
        robot.Click(*f.btnExporta);
        Marca(f, {1, 3});
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Exportar o XML?", ui::mrYes);
        // An empty optional stands for a cancelled folder dialog.
        robot.ExpectFolder(std::nullopt);
        robot.Click(*f.btnExporta);
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/xml").empty());
        EXPECT_TRUE(f.btnExporta->Enabled());
        // The ticks survive the cancelled attempt, so the same selection is exported without
        // marking again.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Exportar o XML?", ui::mrYes);
        robot.ExpectFolder(pasta.path.string());
        robot.Click(*f.btnExporta);
        // Narrowed to one CT-e so that exactly one mail request is expected.
        Marca(f, {1});
        robot.ExpectMessage(ui::mtConfirmation, "Deseja reenviar o email da CTe?", ui::mrYes);
        robot.Click(*f.btnReenvia);
    });
    EXPECT_TRUE(std::filesystem::exists(pasta.path / (ChaveCTeAcoes(901) + ".xml")));
    EXPECT_TRUE(std::filesystem::exists(pasta.path / (ChaveCTeAcoes(903) + ".xml")));
    const auto emails = Pedidos("/ManagerAPIWeb/cte/email");
    ASSERT_EQ(emails.size(), 1u);
    EXPECT_EQ(emails[0].Campo("EmailDestinatario"), "nfe@novaera.com.br");
    EXPECT_EQ(emails[0].Campo("ChaveNota"), ChaveCTeAcoes(901));
}

// Calls the static reply functions directly, without fixture or window. An accepted reply reads
// protocol|102|message; a refused one throws with the text after its last comma. Status 102 is not
// enough when the text announces a rejection (third case), and a 102 inside the text does not
// count as the status (last case).
TEST(InutilizacaoCTe, RepliesOfTheVoidingService) {
    struct Caso {
        std::string resposta;
        bool aceita;
        std::string protocolo, mensagem;
    } casos[] = {
        {"135260000000001|102|Inutilizacao de numero homologado", true, "135260000000001",
         "Inutilizacao de numero homologado"},
        {"1|539|Rejeição: faixa,a,b", false, "", "b"},
        {"1|102|REJEICAO: faixa,a,c", false, "", "c"},
        {"1|563|Faixa invalida,a,d", false, "", "d"},
        {"ERRO|EspdManException|102 falhou,a,e", false, "", "e"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        if (c.aceita) {
            EXPECT_NO_THROW(TF_Inutilizacao_CTe::validaRetorno(c.resposta));
            EXPECT_EQ(TF_Inutilizacao_CTe::lerRetorno(c.resposta), std::make_pair(c.protocolo, c.mensagem));
        } else {
            try {
                TF_Inutilizacao_CTe::validaRetorno(c.resposta);
                // Reached when a reply that should be refused does not throw; the failure is not
                // fatal, so the remaining cases still run.
                ADD_FAILURE() << "accepted";
            } catch (const std::exception& e) {
                EXPECT_EQ(std::string(e.what()), c.mensagem);
            }
        }
    }
}

// Undo of invoicing: the user's right first; a CT-e not in entry refuses before the
// question and nothing is undone; then the ticked CT-e go with their trip's invoices.
TEST_F(CTeAcoes, UndoOfInvoicing) {
    Situacao(4, "A");
    Janela([&](TF_eDoc& f) {
        Marca(f, {1, 2, 4});
        robot.ExpectMessageContaining("não tem Permissão para Manifestar um CTe");
        robot.Click(*f.btnDesfazerFaturamentoCTe);
        // Added while the window is open, so the next click passes only if the right is read again
        // at that moment. The user name is the database login, which the test cannot know
        // beforehand.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", Campo("SELECT USER FROM DUAL")},
                                          {"CTE_PERMITIR_FATURAR", 1}});
        robot.ExpectMessage("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!");
        robot.Click(*f.btnDesfazerFaturamentoCTe);
        // CT-e 1 and 2 were eligible but stay, because authorised CT-e 4 was ticked with them.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE"), db::Value(5));
        Marca(f, {1, 2});
        robot.ExpectMessage(ui::mtConfirmation, "Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", ui::mrYes);
        robot.ExpectMessage("Processamento Concluído!");
        robot.Click(*f.btnDesfazerFaturamentoCTe);
    });
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE IN (1, 2)"), db::Value(0));
    // The links to the trip must go along with the CT-e; the total of 3 below shows that CT-e 3, 4
    // and 5 were left alone.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE IN (1, 2)"), db::Value(0));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE"), db::Value(3));
}

}  // namespace
