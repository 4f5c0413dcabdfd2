// The document manager on the fixture database against the loopback fake of the
// document-manager server: the entry methods, the selection, the certificate warning,
// companies without NF-e, an unreachable server, the billing-date control and the
// printer preference.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "edoc/tests/Comum.h"
#include "edoc/window/U_eDoc.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/ui/Robot.h"

namespace {

using edoc_tests::kCredenciais;
using edoc_tests::Opcoes;

// A port nobody listens on: bound and closed again.
int PortaLivre() {
    // The address below is zero-filled, so its port is 0 and bind lets the system pick a free one.
    // getsockname then reads that port back, and closing the socket leaves the number with no
    // listener, so a connection to it is refused at once instead of waiting for a timeout.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // getsockname reads this length as the room available and writes the real size back, so it
    // must hold the size of the structure before the call.
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    // The port sits in the structure in network byte order. Without ntohs a little-endian machine
    // would hand the company's parameters a different port from the one just released.
    return ntohs(a.sin_port);
}

class eDoc : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // The fake is built with the fixture, before SetUp runs, because Empresa writes its host and
    // port into the company's parameters.
    fake_edoc::FakeEdoc fake{Opcoes()};

    void SetUp() override {
        // The dates of the tests are laid around this moment. Romaneio gives its notes 14/12/2026
        // as their day of leaving, which is also the open day in BillingDateControl, and the
        // technical-note test needs 04/01/2027 to be still ahead. Moving the clock means moving
        // those dates too.
        robot.SetNow(core::EncodeDateTime(2026, 12, 14, 10, 0, 0, 0));
        // Company 1 works with NF-e and company 2 does not. Tests that create a load list for
        // company 2 get the window without the server group.
        Empresa(1, 1);
        Empresa(2, 0);
        // PrinterPreferenceRows expects its row under this entity, 77, so the user's preference is
        // found through this employee record.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 5}, {"USERNAME", "KORVA"}, {"ID_ENTIDADE", 77}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 9}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"}});
        // Neither manifest has SITUACAO_FECHAMENTO, so both count as not closed. That is why load
        // list 10 shows no manifest tab in the first test although manifest 7 is filed under it.
        // They also carry no company; tests that need one set it with an UPDATE over the whole
        // table.
        t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", 7}, {"SEQUENCIAL_ROMANEIO", 10}, {"SITUACAO", "A"}});
        t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", 8}, {"SEQUENCIAL_ROMANEIO", 11}, {"SITUACAO", "D"}});
    }

    // Adds the company and its NF-e parameters as a pair. Both companies point at the same fake
    // server, so the test of the company without NF-e can prove by an empty request list that the
    // server was left alone, rather than by a missing address.
    void Empresa(int codigo, int utilizaNfe) {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", codigo},
                                       {"RAZAO_SOCIAL", "FRIGORIFICO " + std::to_string(codigo)},
                                       {"CGC", "12.345.678/0001-95"},
                                       {"UF", "MS"},
                                       {"CIDADE", "Campo Grande"},
                                       {"UTILIZA_NFE", utilizaNfe}});
        // Two values here are read by later tests. The notice period of 10 days is the boundary in
        // CertificateDaysLeft, where 10 days left is silent and 9 warns. The printer list has
        // stray blanks and an empty piece between two semicolons on purpose: the combo must show
        // three trimmed names.
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", codigo},
                                          {"EDOC_HOST", fake.Host()},
                                          {"EDOC_PORTA", fake.Porta()},
                                          {"EDOC_GRUPO", kCredenciais.grupo},
                                          {"EDOC_USUARIO", kCredenciais.usuario},
                                          {"EDOC_SENHA", kCredenciais.senha},
                                          {"EDOC_DELIMITADOR", "|"},
                                          {"QTD_DIAS_NOTIFICACAO", 10},
                                          {"IMPRESSORAS_EDOC", "Padrão eDoc; Expedição ;;Faturamento"}});
    }

    // A load list with notes numbered from `numero`, in the given situations.
    void Romaneio(int romaneio, int empresa, const std::string& situacoes, int numero) {
        // The load list's own row is written even when `situacoes` is empty, which is how a test
        // makes a master load list without notes.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", romaneio}, {"CODIGO_EMPRESA", empresa}});
        // One note per letter, in order: "DA" from 501 gives note 501 in typing and note 502
        // authorised.
        for (char s : situacoes) {
            // The id joins load list and number: list 10 with number 501 gives 1501, and list 10
            // with number 1 gives 1001. The tests write these ids out by hand, so the formula
            // cannot change alone. Two lists must not meet either: list 10 at 601 and list 11 at
            // 501 would both give 1601.
            int id = romaneio * 100 + numero;
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                               {"SITUACAO", std::string(1, s)},
                                               {"CODIGO_EMPRESA", empresa},
                                               {"NUMERO_DOCUMENTO", numero},
                                               {"SERIE", "1"},
                                               {"FORMA_EMISSAO", 1},
                                               {"DATA_SAIDA_ENTRADA", core::EncodeDate(2026, 12, 14)}});
            // The outgoing note takes the same id as its NF-e, so one number serves for both
            // tables. No order is set here; tests about orders, cards or titles fill
            // SEQUENCIAL_PEDIDO afterwards with an UPDATE.
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                              {"NOTA_SAIDA", numero},
                                              {"CODIGO_EMPRESA", empresa},
                                              {"CODIGO_CLIENTE", 9},
                                              {"SEQUENCIAL_ROMANEIO", romaneio},
                                              {"ID_NOTA_FISCAL", id}});
            ++numero;
        }
    }
    // Hands one number over through the shared key table. CHAVE tells whose list it is: in these
    // tests 14 holds load lists, 16 manifests, 1 the ids of the selected notes and 9 outgoing
    // notes. Several calls with the same key build a list of several entries.
    void Chave(int chave, int numero) { t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", chave}, {"NUMERO", numero}}); }
    // A note to send whole, as the tax authority checks it: the issuer's registration,
    // address and town, the recipient's document and address, an item with its product,
    // NCM, operation and taxes, and the totals of that item.
    void Completa(int id) {
        // The company's part of the data goes to company 1 whatever the note, so calling this for
        // several notes just writes the same values again. The note must already exist, since its
        // own data are also set by UPDATE and an id not found would change nothing without an
        // error.
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET INSCRICAO_ESTADUAL = '28.123.456-7', ENDERECO = 'RODOVIA BR 163', "
               "NUMERO = 'KM 5', CEP = '79000-100', TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1");
        t.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_XML = '4.00', VERSAO_PROCEDIMENTO = 'KORVA 2.0', "
               "BAIRRO = 'DISTRITO INDUSTRIAL', CODIGO_MUNICIPIO = 5002704, CODIGO_REGIME_TRIBUTARIO = 3 "
               "WHERE CODIGO_EMPRESA = 1");
        // The totals must agree with the item inserted below: 40 KG at 25 make 1000, which is the
        // item's total, the products' total and the note's total. The card test relies on the same
        // figure, authorising exactly 1000.
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_EMISSAO = TO_DATE('14/12/2026 08:00', 'DD/MM/YYYY HH24:MI'), "
               "NOME_DEST = 'MERCADO BOM PRECO LTDA', CPF_CNPJ_DEST = '98.765.432/0001-98', IE_DEST = '28.765.432-1', "
               "INDICADOR_IE_DEST = 1, ENDERECO_DEST = 'RUA DAS CARNES', NUMERO_DEST = '10', BAIRRO_DEST = 'CENTRO', "
               "CODIGO_MUNICIPIO_DEST = 5002704, CIDADE_DEST = 'CAMPO GRANDE', CEP_DEST = '79002-000', UF_DEST = 'MS', "
               "VALOR_PRODUTOS = 1000, VALOR_TOTAL = 1000 WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        // The item reuses the note's id as its own key, so this can be called once per note; a
        // second call for the same note would insert the same item id again.
        t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", id},
                                         {"ID_NOTA_FISCAL", id},
                                         {"NUMERO_ITEM", 1},
                                         {"CODIGO_PRODUTO", "1105"},
                                         {"DESCRICAO", "PICANHA BOVINA RESFRIADA"},
                                         {"NCM", "02013000"},
                                         {"CFOP", 5101},
                                         {"MODALIDADE_BASE_ICMS", 3},
                                         {"BASE_ICMS", 0},
                                         {"CST_PIS", "01"},
                                         {"CST_COFINS", "01"},
                                         {"QUANTIDADE", 40},
                                         {"UNIDADE_MEDIDA", "KG"},
                                         {"VALOR_UNITARIO", 25},
                                         {"VALOR_TOTAL", 1000},
                                         {"TAG_ICMS", "000"}});
    }
    // Counts what is left under one key, so a test can show that its own list was emptied and
    // another caller's was not.
    db::Value NaChave(int chave) {
        return t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(chave));
    }
    // The ticks of the load-list grid, in grid order ("1" or "0" each).
    static std::string Marcas(TF_eDoc& f) {
        // The ticks are read from the grid's cells and not from the dataset, so they are what the
        // clerk sees. The result has one character per row: "100" means three rows with the first
        // ticked.
        std::string s;
        for (int i = 0; i < f.cxGridRomaneio->RowCount(); ++i) s += f.cxGridRomaneio->CellText(i, f.colRomaneioSel);
        return s;
    }
    // The form is handed to F_eDoc, and the returned pointer is a second name for it. Tests
    // release it with ui::FreeAndNil(F_eDoc), after which `f` must not be touched; results needed
    // later are copied into local strings first.
    TF_eDoc* Abre() { return ui::CreateForm<TF_eDoc>(nullptr, F_eDoc); }
};

// Four notes on three load lists, of which only lists 10 and 12 are handed over. Note 503 on list
// 11 must stay out, and the cancelled 504 must come in: being listed depends on the load list,
// being ticked depends on the situation.
TEST_F(eDoc, ListsTheNotesOfTheHandedLoadListsTicksThoseStillToSendAndEmptiesTheKeyList) {
    Romaneio(10, 1, "DA", 501);
    Romaneio(11, 1, "P", 503);
    Romaneio(12, 1, "C", 504);
    Chave(14, 10);
    Chave(14, 12);
    Chave(16, 7);  // another caller's list stays
    auto* f = Abre();
    std::string numeros, marcas;
    // The script captures the test's variables by reference and fills them while the window is up.
    // It ends with Close because gerenciarRomaneio waits for the window, and the checks after that
    // call read what was copied here.
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_EQ(j.Caption(), "Gerenciador e-Doc");
        EXPECT_TRUE(f->TabSheetRomaneio->TabVisible());
        EXPECT_FALSE(f->TabSheetMDFe->TabVisible());
        EXPECT_FALSE(f->TabSheetNFe->TabVisible());
        EXPECT_TRUE(f->Panel4->Visible());
        EXPECT_TRUE(f->Panel1->Visible());
        auto* num = f->cxGridRomaneio->ColumnByField("NUMERO_DOCUMENTO");
        for (int i = 0; i < f->cxGridRomaneio->RowCount(); ++i) numeros += f->cxGridRomaneio->CellText(i, num) + " ";
        marcas = Marcas(*f);
        j.Close();
    });
    f->gerenciarRomaneio();
    EXPECT_EQ(numeros, "501 502 504 ");
    EXPECT_EQ(marcas, "100");  // typed ticked; authorised and cancelled not
    EXPECT_EQ(NaChave(14), db::Value(0));
    // The entry under key 16 survives, so the window clears its own key and not the whole table.
    EXPECT_EQ(NaChave(16), db::Value(1));
    ui::FreeAndNil(F_eDoc);
}

// The load-list grid shows the note's total in reais and its gross weight to the gram,
// and the window starts on the list's first load list.
TEST_F(eDoc, LoadListGridFormatsAndTheFirstLoadListIsSelected) {
    // List 12 is created before list 10 and the keys are handed as 10, 12, so the order of
    // insertion cannot be taken for the order of the grid. The test does not state which list is
    // first; it compares the window's selection with the first row of its query.
    Romaneio(12, 1, "D", 601);
    Romaneio(10, 1, "D", 501);
    // Both values have fewer decimals than their format, so the padding shows as well as the
    // separators: 12345.6 must read 12.345,60 and 1234.5 must read 1.234,500.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 12345.6, PESO_BRUTO = 1234.5");
    Chave(14, 10);
    Chave(14, 12);
    auto* f = Abre();
    std::string total, peso, primeiro;
    // Starts at a value no load list has, so the comparison at the end fails if the script never
    // ran.
    std::int64_t selecionado = -1;
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        f->Q_Romaneio->First();
        total = f->Q_Romaneio->FieldByName("VALOR_TOTAL")->DisplayText();
        peso = f->Q_Romaneio->FieldByName("PESO_BRUTO")->DisplayText();
        primeiro = f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsString();
        selecionado = f->romaneioSelecionado();
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
    EXPECT_EQ(total, "12.345,60");
    EXPECT_EQ(peso, "1.234,500");
    EXPECT_EQ(std::to_string(selecionado), primeiro);
}

TEST_F(eDoc, TheKeyListIsEmptiedAlsoWhenTheWindowFailsOrHasNothing) {
    Romaneio(10, 1, "D", 501);
    auto* f = Abre();
    Chave(14, 10);
    // The exception is thrown while the window is shown and must come out of gerenciarRomaneio
    // unchanged. The key list has to be emptied on that path too, otherwise load list 10 would be
    // added to whatever the next caller hands over.
    robot.OnModal("TF_eDoc", [](ui::Form&) { throw std::runtime_error("falhou"); });
    EXPECT_THROW(f->gerenciarRomaneio(), std::runtime_error);
    EXPECT_EQ(NaChave(14), db::Value(0));
    // A load list without notes: no window, no message, the key list emptied too.
    Chave(14, 99);
    // The same form is used again after the failure. List 99 has no notes, and the count of shown
    // forms stays at 1, the one from the failed opening.
    f->gerenciarRomaneio();
    EXPECT_TRUE(robot.FormsShown().size() == 1);
    EXPECT_EQ(NaChave(14), db::Value(0));
    ui::FreeAndNil(F_eDoc);
}

TEST_F(eDoc, ManifestsOfKeyListSixteen) {
    auto* f = Abre();
    // Nothing handed, ids that are no manifest, or a manifest not closed yet: the message
    // instead of the window (the closed ones are listed by eDocMDFeTest, with a server).
    for (int id : {0, 99, 8}) {
        SCOPED_TRACE(id);
        // Zero stands for handing nothing over, so the first round runs on an empty key list. 99
        // names no manifest, and 8 is a manifest of the fixture that is not closed.
        if (id) Chave(16, id);
        robot.ExpectMessage(ui::mtInformation, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
        f->gerenciarMDFe();
    }
    EXPECT_FALSE(f->TabSheetMDFe->TabVisible() && f->Visible());
    ui::FreeAndNil(F_eDoc);
}

// Select all on 51 notes asks to take only the first 50: Yes ticks exactly the first 50
// rows in grid order, No ticks them all; none and invert work on the rows shown.
TEST_F(eDoc, SelectAllOnFiftyOneNotes) {
    // 51 is one more than the limit, the smallest list that brings up the question. The notes are
    // authorised because such notes come unticked when the window opens, so every tick seen below
    // was made by the buttons.
    Romaneio(10, 1, std::string(51, 'A'), 1);
    struct Caso {
        int resposta;
        std::string esperado;
    } casos[] = {{ui::mrYes, std::string(50, '1') + "0"}, {ui::mrNo, std::string(51, '1')}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        // The key list and the form are made anew for each answer, because the opening before has
        // emptied key 14.
        Chave(14, 10);
        auto* f = Abre();
        std::string marcadas, desmarcadas, invertidas;
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            // The question comes up while the button is being clicked, so its answer must be
            // queued before the click.
            robot.ExpectMessage(ui::mtConfirmation, "Deseja selecionar apenas as 50 primeiras NFe´s ?", c.resposta);
            robot.Click(*f->b_SelecionarTodos);
            marcadas = Marcas(*f);
            // Inverting comes before clearing, while there is still a mixed pattern to invert.
            // After the answer Yes the grid goes from fifty ones and a zero to fifty zeros and a
            // one.
            robot.Click(*f->b_InverterSelecao);
            invertidas = Marcas(*f);
            robot.Click(*f->b_DesmarcarTodos);
            desmarcadas = Marcas(*f);
            j.Close();
        });
        f->gerenciarRomaneio();
        EXPECT_EQ(marcadas, c.esperado);
        // The expected inverse is worked out from the expected selection and not from what the
        // grid showed, so an error in the first step does not hide in the second.
        std::string inverso = c.esperado;
        for (char& ch : inverso) ch = ch == '1' ? '0' : '1';
        EXPECT_EQ(invertidas, inverso);
        EXPECT_EQ(desmarcadas, std::string(51, '0'));
        ui::FreeAndNil(F_eDoc);
    }
}

// The certificate that expires in exactly N days (the company's notice period) says
// nothing; one day less, the day itself and the day after warn, the date in red.
TEST_F(eDoc, CertificateDaysLeft) {
    Romaneio(10, 1, "D", 501);
    // The day count is relative to the fixture's notice period of 10. With the clock at 14/12/2026
    // the four cases are certificates that end on 24/12, 23/12, 14/12 and 13/12.
    struct Caso {
        int dias;
        std::string aviso;
    } casos[] = {{10, ""},
                 {9, "Faltam 9 Dia(s) para vencer o Certificado Digital!"},
                 {0, "O Certificado Digital Vence Hoje!"},
                 {-1, "O Certificado Digital expirou!"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dias);
        // The time 23:59:59 is part of the server's text and must not add to the count: the case
        // of 0 days is still "today" although the certificate runs until the end of the day. The
        // label is expected to show this text unchanged.
        const std::string data =
            core::FormatDateTime("dd/mm/yyyy", core::TDateTime(core::Date() + c.dias)) + " 23:59:59";
        // The date is given to the fake before the window opens, since the window reads it while
        // opening.
        fake.DefineVencimentoCertificado(data);
        Chave(14, 10);
        auto* f = Abre();
        std::string aviso, dataMostrada;
        ui::TColor cor{};
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            aviso = f->lblInfoCertificado->Caption();
            dataMostrada = f->lblInfoDataCertificado->Caption();
            cor = f->lblInfoDataCertificado->Font().Color;
            EXPECT_TRUE(f->pnlVerificaCertificado->Visible());
            j.Close();
        });
        f->gerenciarRomaneio();
        EXPECT_EQ(aviso, c.aviso);
        EXPECT_EQ(dataMostrada, data);
        // One check covers both directions: red when a warning is expected, and not red when the
        // text is empty.
        EXPECT_EQ(cor == ui::clRed, !c.aviso.empty());
        ui::FreeAndNil(F_eDoc);
    }
    // No date known to the server.
    fake.DefineVencimentoCertificado("");
    Chave(14, 10);
    auto* f = Abre();
    // This time the window is only dismissed. The label can still be read afterwards because the
    // form lives on until FreeAndNil, even though it is no longer shown.
    robot.OnModalResult("TF_eDoc", ui::mrCancel);
    f->gerenciarRomaneio();
    EXPECT_EQ(f->lblInfoCertificado->Caption(), "Data de Validade do Certificado não encontrada!");
    ui::FreeAndNil(F_eDoc);
}

// On show the window asks the server's mode and the service status, which fill the
// manager group.
TEST_F(eDoc, ShowsTheServiceStatusOfTheServer) {
    Romaneio(10, 1, "D", 501);
    fake.DefineAmbiente("Homologação");
    Chave(14, 10);
    auto* f = Abre();
    std::string ambiente;
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        ambiente = f->lblAmbiente->Caption();
        EXPECT_EQ(f->comboModo->ItemIndex(), 0);
        EXPECT_FALSE(f->pnlStatusComunicacaoManager->Visible());
        EXPECT_TRUE(f->btnEnvia->Enabled());
        j.Close();
    });
    f->gerenciarRomaneio();
    EXPECT_EQ(ambiente, "Homologação");
    std::vector<std::string> caminhos;
    // Each request must carry the session cookie the fake accepts, and the paths are kept in the
    // order in which they arrived.
    for (const auto& r : fake.Requisicoes()) {
        EXPECT_TRUE(r.cookieValido) << r.caminho;
        caminhos.push_back(r.caminho);
    }
    // The exact list is compared, not just its members: opening costs two requests for the mode
    // and one for the status. Another request added to the opening, or a changed order, shows up
    // here.
    EXPECT_EQ(caminhos, (std::vector<std::string>{"/ManagerAPIWeb/nfe/modo", "/ManagerAPIWeb/nfe/modo",
                                                  "/ManagerAPIWeb/nfe/status"}));
    ui::FreeAndNil(F_eDoc);
}

// A company without NF-e gets the print-only panel and never reaches the server.
TEST_F(eDoc, ACompanyWithoutNFeGetsThePrintPanelOnly) {
    // The note is already authorised, so there is something to print although this company sends
    // nothing.
    Romaneio(20, 2, "A", 801);
    Chave(14, 20);
    auto* f = Abre();
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_FALSE(f->Panel1->Visible());
        EXPECT_FALSE(f->pnlVerificaCertificado->Visible());
        EXPECT_TRUE(f->Pnl_Impressao->Visible());
        EXPECT_FALSE(f->btnCancelaFormulario->Enabled());
        // The window shrinks by the height of the panel it hides, so the expected height is worked
        // out from Panel1 itself and follows a change in that panel's size.
        EXPECT_EQ(j.Height(), 607 - f->Panel1->Height());
        // The print panel's switch: "Formulário" only on the load-list tab; after a failure
        // the documents and receipts stay at hand.
        struct Caso {
            // The first two fields are the arguments of the call, the other three what must
            // follow. The third row is the one after a failure: nothing is enabled except the
            // documents and the receipt, so the clerk can still print what already exists.
            bool habilitar, casoException, integral, formulario, documentos;
        };
        for (const Caso& c : std::vector<Caso>{{true, false, true, true, true},
                                               {false, false, false, false, false},
                                               {false, true, false, false, true}}) {
            SCOPED_TRACE(std::to_string(c.habilitar) + std::to_string(c.casoException));
            f->habilitaControlesImpressao(c.habilitar, c.casoException);
            EXPECT_EQ(f->btnCancelaIntegral->Enabled(), c.integral);
            EXPECT_EQ(f->btnCancelaFormulario->Enabled(), c.formulario);
            EXPECT_EQ(f->btnDocumentosImpressao->Enabled(), c.documentos);
            EXPECT_EQ(f->btnComprovante->Enabled(), c.documentos);
        }
        j.Close();
    });
    f->gerenciarRomaneio();
    // Checked after the window has closed, so requests made while opening, while switching the
    // print panel or while closing would all be caught.
    EXPECT_TRUE(fake.Requisicoes().empty());
    ui::FreeAndNil(F_eDoc);
}

// A server nobody answers: the window opens with the communication panel, the action
// buttons off, and send, resolve and cancel refuse as a process without control.
TEST_F(eDoc, AnUnreachableServerLeavesTheWindowWithoutControl) {
    // The port is replaced before the window opens, because the connection is set up from these
    // parameters during the opening. The host stays that of the fake, so only the missing listener
    // makes the difference.
    t.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = " + std::to_string(PortaLivre()));
    Romaneio(10, 1, "D", 501);
    Chave(14, 10);
    auto* f = Abre();
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_TRUE(f->SemControle());
        EXPECT_TRUE(f->pnlStatusComunicacaoManager->Visible());
        EXPECT_NE(f->MemoMensagemFalhaComunicacao->Text().find(
                      "Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo."),
                  std::string::npos);
        EXPECT_FALSE(f->btnEnvia->Enabled());
        EXPECT_FALSE(f->GroupBoxEdoc->Visible());
        // The guard holds also when the button is reached by other means.
        const struct {
            ui::Button* botao;
            const char* evento;
        } casos[] = {{f->btnEnvia, "Não poder ser efetuado o Envio do Documento Fiscal"},
                     {f->btnResolve, "Não poder ser efetuado o Evento de Resolver"},
                     {f->btnCancela, "Não poder ser efetuado o Cancelamento do Documento Fiscal"}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.evento);
            robot.ExpectMessage(ui::mtWarning, std::string("Atenção! \"") + c.evento + "\"! Processo sem Controle.");
            // Click is called on the button itself and not through the robot, because the action
            // buttons are off in this state. Each handler must repeat the check for itself and
            // name its own action in the refusal.
            c.botao->Click();
        }
        j.Close();
    });
    // Queued outside the script because the message comes from the opening and not from something
    // the script does. The certificate cannot be read when the server does not answer.
    robot.ExpectMessageContaining("Não foi possível localizar o certificado digital.");
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

// The send check: at most 50 notes, only notes in typing, a contingency reason when not
// in normal mode; resolve takes any number of notes in processing.
TEST_F(eDoc, SendAndResolveChecks) {
    // List 10 has 51 notes in typing, and list 11 adds one in processing and one authorised, 53
    // rows in all. The mixture lets one selection break more than one rule at a time.
    Romaneio(10, 1, std::string(51, 'D'), 1);
    Romaneio(11, 1, "PA", 100);
    Chave(14, 10);
    Chave(14, 11);
    auto* f = Abre();
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        robot.ExpectMessage(ui::mtConfirmation, "Deseja selecionar apenas as 50 primeiras NFe´s ?", ui::mrNo);
        robot.Click(*f->b_SelecionarTodos);
        // The checks read the selection query and not the ticks, so selecionarNFe must run after
        // each change of the ticks to carry them over.
        f->selecionarNFe();
        robot.ExpectMessage(ui::mtWarning, "Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
        // The 53 notes break two rules of sending, the number and the situation, and the number is
        // the one reported. For resolving, the same selection is refused because of the situation
        // alone, as that action has no upper limit.
        EXPECT_FALSE(f->validarSelecaoEnvio("E"));
        robot.ExpectMessage(ui::mtWarning,
                            "Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar caso "
                            "tenha NFe em Digitação.");
        EXPECT_FALSE(f->validarSelecaoEnvio("R"));

        robot.ExpectMessage(ui::mtConfirmation, "Deseja selecionar apenas as 50 primeiras NFe´s ?", ui::mrYes);
        robot.Click(*f->b_SelecionarTodos);
        f->selecionarNFe();
        // Exactly at the limit, and accepted on the next line. That works because the first 50
        // rows are all notes of list 10 in typing, ahead of the two notes of list 11.
        EXPECT_EQ(f->Q_NFeSelecionada->RecordCount(), 50);
        EXPECT_TRUE(f->validarSelecaoEnvio("E"));
        // The selection is unchanged and was just accepted, so the refusal comes from the mode
        // alone. No reason was chosen, and outside normal mode that is enough to stop the send.
        f->comboModo->SetItemIndex(1);
        robot.ExpectMessage(ui::mtWarning, "Atenção! Informe o motivo da Contingência para prosseguir! ");
        EXPECT_FALSE(f->validarSelecaoEnvio("E"));
        // Back to normal mode before the last case; otherwise the missing reason could be what
        // refuses the empty selection.
        f->comboModo->SetItemIndex(0);

        robot.Click(*f->b_DesmarcarTodos);
        f->selecionarNFe();
        robot.ExpectMessage(ui::mtWarning, "Atenção! Selecione uma nota para prosseguir! ");
        EXPECT_FALSE(f->validarSelecaoEnvio("E"));
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

// The billing-date control: the day open and the note leaving that day passes; any
// other day, a closed day or a day never opened stops with its message.
TEST_F(eDoc, BillingDateControl) {
    // Three days with different situations: the 14th is open (A), the 13th closed (F) and the 12th
    // has a row that is not open yet (P). The 11th has no row at all and must give the same
    // message as the 12th.
    t.Insert("KORVA_FIS.CONTROLE_DATA_FATURAMENTO", {{"ID_CONTROLE_DATA_FATURAMENTO", 1},
                                                     {"CODIGO_EMPRESA", 1},
                                                     {"DATA_FATURAMENTO", core::EncodeDate(2026, 12, 14)},
                                                     {"SITUACAO", "A"}});
    t.Insert("KORVA_FIS.CONTROLE_DATA_FATURAMENTO", {{"ID_CONTROLE_DATA_FATURAMENTO", 2},
                                                     {"CODIGO_EMPRESA", 1},
                                                     {"DATA_FATURAMENTO", core::EncodeDate(2026, 12, 13)},
                                                     {"SITUACAO", "F"}});
    t.Insert("KORVA_FIS.CONTROLE_DATA_FATURAMENTO", {{"ID_CONTROLE_DATA_FATURAMENTO", 3},
                                                     {"CODIGO_EMPRESA", 1},
                                                     {"DATA_FATURAMENTO", core::EncodeDate(2026, 12, 12)},
                                                     {"SITUACAO", "P"}});
    // In the second and third case the billing day is open, so what is reported is the difference
    // of dates: leaving later than the billing date and leaving earlier have separate messages.
    // The last three use equal dates, so only the situation of the day can refuse them.
    const struct {
        const char* faturamento;
        const char* saida;
        std::string mensagem;
    } casos[] = {
        {"14/12/2026", "14/12/2026", ""},
        {"14/12/2026", "15/12/2026", "A Data Movimento 15/12/2026 maior que a Data do Faturamento 14/12/2026"},
        {"14/12/2026", "13/12/2026",
         "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
         "principal! (Data Saída Nota: 13/12/2026 Data de Faturamento: 14/12/2026)"},
        {"13/12/2026", "13/12/2026", "Operação não permitida! A Data de Faturamento escolhida está Fechada! "},
        {"12/12/2026", "12/12/2026", "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
        {"11/12/2026", "11/12/2026", "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.faturamento) + " " + c.saida);
        if (c.mensagem.empty()) {
            // The check is a static method, so this test creates no form. A refusal is shown as an
            // error message and then thrown as EAbort, which is why the other branch expects both.
            EXPECT_NO_THROW(TF_eDoc::ControleDataFaturamento(c.faturamento, c.saida, 1));
        } else {
            robot.ExpectMessage(ui::mtError, c.mensagem);
            EXPECT_THROW(TF_eDoc::ControleDataFaturamento(c.faturamento, c.saida, 1), core::EAbort);
        }
    }
}

// The workbench's billing date reaches every normal-emission note of the load list
// before a send; without the control nothing is checked.
TEST_F(eDoc, TheSendChecksTheBillingDateOfTheLoadList) {
    Romaneio(10, 1, "D", 501);
    // The controlled round goes first. It is refused before anything is sent, so the note is still
    // in typing and ticked again when the second round opens.
    for (int controle : {1, 0}) {
        SCOPED_TRACE(controle);
        Chave(14, 10);
        auto* f = Abre();
        // The three fields are what the caller passes to the window, and they are set before it
        // opens. No day was opened in this test, so with the control on the date 14/12/2026 must
        // be refused even though the note leaves on that same day.
        f->vParametroDataFaturamento = controle;
        f->vDataFaturamento = "14/12/2026";
        f->vCodigoEmpresa = 1;
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            if (controle == 1)
                robot.ExpectMessage(ui::mtError,
                                    "Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
            // With the control off no date message is queued, so the same click gets past the
            // check that stopped it in the first round.
            robot.Click(*f->btnEnvia);
            // Back on after the refusal.
            EXPECT_TRUE(f->btnEnvia->Enabled());
            j.Close();
        });
        f->gerenciarRomaneio();
        ui::FreeAndNil(F_eDoc);
    }
}

// The printer preference, one row per user entity, written when the window closes.
TEST_F(eDoc, PrinterPreferenceRows) {
    Romaneio(10, 1, "D", 501);
    // One call is one full opening, from handing over the load list to freeing the form. The
    // preference is written on closing, so the row can only be checked after this returns, and the
    // next call shows what is read back.
    auto abre = [&](const std::function<void(TF_eDoc&)>& script) {
        Chave(14, 10);
        auto* f = Abre();
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            script(*f);
            j.Close();
        });
        f->gerenciarRomaneio();
        ui::FreeAndNil(F_eDoc);
    };
    // Sums the row up as flag, printer, entity and number of rows, as in "1/Faturamento/77/1". The
    // last part is the count over the whole table, so a second row written instead of an update
    // would show as 2. NVL puts a dash where no printer is stored.
    auto linha = [&] {
        return t.Scalar(
            "SELECT UTILIZA_IMPRESSAO_EDOC || '/' || NVL(IMPRESSORA, '-') || '/' || ID_ENTIDADE || '/' || "
            "COUNT(*) OVER () FROM KORVA.USUARIO_PREFERENCIAS");
    };
    // No row yet: box unchecked, combo hidden; closing writes the row with 0.
    abre([](TF_eDoc& f) {
        EXPECT_FALSE(f.CheckUtilizaImpressaoEdoc->Checked());
        EXPECT_FALSE(f.ComboBoxImpressoras->Visible());
    });
    EXPECT_EQ(linha(), db::Value("0/-/77/1"));
    // Ticking fills the combo with the trimmed names in list order; the third is chosen.
    abre([&](TF_eDoc& f) {
        robot.Click(*f.CheckUtilizaImpressaoEdoc);
        EXPECT_TRUE(f.ComboBoxImpressoras->Visible());
        EXPECT_EQ(f.ComboBoxImpressoras->Items().Text(), "Padrão eDoc\r\nExpedição\r\nFaturamento\r\n");
        EXPECT_EQ(f.ComboBoxImpressoras->ItemIndex(), 0);
        // The first entry stands for the server's own choice, so being selected is not the same as
        // naming a printer: the chosen name is empty until another entry is taken.
        EXPECT_EQ(f.ImpressoraEdocEscolhida(), "");  // the server's default printer
        robot.Select(*f.ComboBoxImpressoras, "Faturamento");
        EXPECT_EQ(f.ImpressoraEdocEscolhida(), "Faturamento");
    });
    EXPECT_EQ(linha(), db::Value("1/Faturamento/77/1"));
    // Read back on the next opening.
    abre([](TF_eDoc& f) {
        EXPECT_TRUE(f.CheckUtilizaImpressaoEdoc->Checked());
        // Index 2 is the third name of the list, the one picked in the opening before.
        EXPECT_EQ(f.ComboBoxImpressoras->ItemIndex(), 2);
    });
    // A stored printer no longer in the list selects the first entry.
    t.Exec("UPDATE KORVA.USUARIO_PREFERENCIAS SET IMPRESSORA = 'Antiga'");
    // The stored name matches nothing in the company's list, and the combo falls back to index 0
    // instead of staying without a choice.
    abre([&](TF_eDoc& f) {
        EXPECT_EQ(f.ComboBoxImpressoras->ItemIndex(), 0);
        // Unticking clears the printer when the window closes.
        robot.Click(*f.CheckUtilizaImpressaoEdoc);
        EXPECT_FALSE(f.ComboBoxImpressoras->Visible());
    });
    // Both the flag and the printer are reset, and the row itself stays: still one row, now as it
    // was after the first opening.
    EXPECT_EQ(linha(), db::Value("0/-/77/1"));
}

// One note: its view, the cancellation group of a cancelled note, and the record the
// caller reads back; an unknown note gives the message and an empty record.
TEST_F(eDoc, OneNote) {
    // The helper gives this note the id 1501, the number asked for below. It is asked for by id,
    // so no key list is filled.
    Romaneio(10, 1, "C", 501);
    auto* f = Abre();
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_TRUE(f->TabSheetNFe->TabVisible());
        EXPECT_FALSE(f->TabSheetRomaneio->TabVisible());
        EXPECT_FALSE(f->Panel4->Visible());
        EXPECT_TRUE(f->GroupCancelamento->Visible());
        EXPECT_EQ(f->queryDaAbaAtual(), f->Q_NFe);
        j.Close();
    });
    // The call returns after the window has closed, and the record carries the note's id, its
    // situation letter and the text for that letter.
    TNFe nfe = f->gerenciarNFe(1501);
    EXPECT_EQ(nfe.id_nota, 1501);
    EXPECT_EQ(nfe.situacao, "C");
    EXPECT_EQ(nfe.descricao_situacao, "Cancelada");
    robot.ExpectMessage(ui::mtWarning, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    // No window script is registered for this id, so the message must come instead of the window.
    // The caller tells the failure by id 0.
    nfe = f->gerenciarNFe(4242);
    EXPECT_EQ(nfe.id_nota, 0);
    ui::FreeAndNil(F_eDoc);
}

// The company's contingency reasons are told apart by ";", blank pieces left out, and
// none is chosen for the clerk.
TEST_F(eDoc, ContingencyReasonsOfTheCompany) {
    Romaneio(10, 1, "D", 501);
    // The text has a blank piece in the middle and a semicolon at the end. Split without care it
    // would give four entries; two are expected.
    t.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = "
           "'SEFAZ FORA DO AR; ;FALHA NA INTERNET DA FILIAL;' WHERE CODIGO_EMPRESA = 1");
    auto* f = Abre();
    std::vector<std::string> motivos;
    // Both variables start with values different from the expected -1 and empty text. If the
    // script never ran, the checks after the window would fail instead of passing by chance.
    int escolhido = 0;
    std::string motivo = "?";
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        for (int i = 0; i < f->ComboBoxMotivoContingencia->Items().Count(); ++i)
            motivos.push_back(f->ComboBoxMotivoContingencia->Items()[i]);
        escolhido = f->ComboBoxMotivoContingencia->ItemIndex();
        motivo = f->motivoContingencia();
        j.Close();
    });
    f->gerenciarNFe(1501);
    EXPECT_EQ(motivos, (std::vector<std::string>{"SEFAZ FORA DO AR", "FALHA NA INTERNET DA FILIAL"}));
    EXPECT_EQ(escolhido, -1);
    EXPECT_EQ(motivo, "");
    ui::FreeAndNil(F_eDoc);
}

// The running log: bold in colour, plain in black.
TEST_F(eDoc, RunningLog) {
    auto* f = Abre();
    f->exibirLog("Enviando lote");
    f->exibirLog("Falhou", ui::clRed);
    const auto& linhas = f->RichProgresso->LogLines();
    // ASSERT and not EXPECT, because the next lines index into the list and must not run when it
    // is shorter.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].style, ui::FontStyles(0));
    EXPECT_EQ(linhas[1].style, ui::FontStyles(ui::fsBold));
    EXPECT_EQ(linhas[1].color, ui::clRed);
    ui::FreeAndNil(F_eDoc);
}

// Cattle purchase: the collection-guide check asks the company's setting first.
TEST_F(eDoc, CollectionGuides) {
    // The guide is there from the start, so the first answer, false, comes from the missing
    // company setting and not from a missing guide. Order 31 later shows the opposite case:
    // setting on, no guide.
    t.Insert("KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS",
             {{"ID_ORDEM_COMPRA_GUIA_REC_ICMS", 1}, {"ID_ORDEM_COMPRA_GADO", 30}, {"NUMERO_GUIA", "G-1"}});
    auto* f = Abre();
    EXPECT_FALSE(f->possuiGuiaRecolhimento(30, 1));  // no setting: not asked for
    t.Insert("KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO", {{"CODIGO_EMPRESA", 1}, {"INFORMAR_GUIA_RECOLHIMENTO", 1}});
    EXPECT_TRUE(f->possuiGuiaRecolhimento(30, 1));
    EXPECT_FALSE(f->possuiGuiaRecolhimento(31, 1));
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// Undoing an invoice gives back to the other outgoing notes' control row what they left
// of the bought quantity; nothing when they took it all or the note used no ICMS-ST.
TEST_F(eDoc, IcmsStUnitsGivenBack) {
    // The bought quantity, 100, is shared by three outgoing notes with one control row each. The
    // arithmetic of the test is this 100 less what the other notes used.
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 1},
                                        {"SEQUENCIAL_NOTA_ENTRADA", 500},
                                        {"CODIGO_MATERIAL", 7},
                                        {"QUANTIDADE", 100}});
    // Each control row starts with nothing available, so a figure above zero later on was written
    // by the call under test.
    auto controle = [&](int id, int saida, double usadas) {
        t.Insert("KORVA_VEN.CONTROLE_ICMSST_RETIDO", {{"ID_CONTROLE_ICMSST_RETIDO", id},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", 500},
                                                      {"CODIGO_MATERIAL", 7},
                                                      {"SEQUENCIAL_NOTA_SAIDA", saida},
                                                      {"UNIDADES_UTILIZADAS", usadas},
                                                      {"UNIDADES_DISPONIVEIS", 0}});
    };
    controle(1, 10, 30);
    controle(2, 11, 45.5);
    controle(3, 12, 20);
    // Puts the three available quantities into one text, in the order of the row ids, so one
    // comparison also shows that the other rows were left alone. The database writes the decimal
    // with a comma, hence "34,5".
    auto disponiveis = [&] {
        std::string s;
        for (int id : {1, 2, 3})
            s += (s.empty() ? "" : " ") +
                 t.Scalar(
                      "SELECT TO_CHAR(UNIDADES_DISPONIVEIS) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO "
                      "WHERE ID_CONTROLE_ICMSST_RETIDO = " +
                      std::to_string(id))
                     .Text();
        return db::Value(s);
    };
    auto* f = Abre();
    f->DevolverUnidadesIcmsStRetido("99");  // a note without control rows
    EXPECT_EQ(disponiveis(), db::Value("0 0 0"));
    // The row of note 10 itself is left out of the sum: the 30 it used are free again. 100 less
    // 45.5 and 20 leaves 34.5, and the amount goes whole onto row 2, not split between rows 2 and
    // 3.
    f->DevolverUnidadesIcmsStRetido("10");  // 100 - 45.5 - 20 left, on the first other row
    EXPECT_EQ(disponiveis(), db::Value("0 34,5 0"));
    // The others took all that was bought and more: nothing is written.
    t.Exec("UPDATE KORVA_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_UTILIZADAS = 60, UNIDADES_DISPONIVEIS = 5");
    // Now the two others used 60 each, 120 against 100 bought, which leaves less than nothing. The
    // 5 set just before must stand in all three rows, proving that neither zero nor a negative
    // amount was written.
    f->DevolverUnidadesIcmsStRetido("10");
    EXPECT_EQ(disponiveis(), db::Value("5 5 5"));
    // The undo deletes the note's own rows.
    EXPECT_EQ(f->ExcluirControleIcmsStRetido(10), 0);
    // Of the three rows only that of note 10 is gone; the rows of notes 11 and 12 stay.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO"), db::Value(2));
    ui::FreeAndNil(F_eDoc);
}

// The e-mail lines of a note's TX2: recipients and carrier, either alone, or none.
TEST_F(eDoc, EmailLinesOfTheTx2) {
    // The four notes get the ids 1001 to 1004, one for each combination of recipient and carrier.
    Romaneio(10, 1, "AAAA", 1);
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 40}, {"NOME", "MERCADO"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 41}, {"NOME", "TRANSPORTADORA"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 3}, {"ID_ENTIDADE", 41}});
    int id = 0;
    // Entity 40 has two billing addresses and one of type CO, which must not appear in any
    // expected line. Entity 41 is the carrier, reached through its row in TRANSPORTADORA.
    for (auto [entidade, email, tipo] :
         {std::tuple{40, "compras@mercado.com.br", "FA"}, std::tuple{40, "fiscal@mercado.com.br", "FA"},
          std::tuple{40, "diretoria@mercado.com.br", "CO"}, std::tuple{41, "frota@transp.com.br", "FA"}})
        t.Insert("KORVA_VEN.ENTIDADE_EMAIL",
                 {{"ID_ENTIDADE_EMAIL", ++id}, {"ID_ENTIDADE", entidade}, {"EMAIL", email}, {"TIPO_MAIL", tipo}});
    // Note 1001: recipient and carrier; 1002: recipient only; 1003: carrier only; 1004: none.
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 40 WHERE ID_NOTA_FISCAL IN (1001, 1002)");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 3 WHERE ID_NOTA_FISCAL IN (1001, 1003)");
    const std::string texto = "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica \r\nAnexaPDF=1\r\n";
    // A carrier beside a recipient goes into EmailCCo, but alone it takes the place of the
    // recipient in EmailDestinatario, as note 1003 shows. The addresses are joined by a comma for
    // the NF-e and by a semicolon for the NFS-e.
    const struct {
        int nota;
        std::string nfe, nfse;
    } casos[] = {
        {1001,
         "EmailDestinatario=compras@mercado.com.br,fiscal@mercado.com.br\r\nEmailCCo=frota@transp.com.br\r\n"
         "Assunto=NOTA FISCAL ELETRÔNICA : 1\r\n" +
             texto,
         "EmailDestinatario=compras@mercado.com.br;fiscal@mercado.com.br\r\nEmailCCo=frota@transp.com.br\r\n"
         "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 1\r\n"
         "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica \r\n"},
        {1002,
         "EmailDestinatario=compras@mercado.com.br,fiscal@mercado.com.br\r\nAssunto=NOTA FISCAL ELETRÔNICA : 2\r\n" +
             texto,
         ""},
        {1003, "EmailDestinatario=frota@transp.com.br\r\nAssunto=NOTA FISCAL ELETRÔNICA : 3\r\n" + texto, ""},
        {1004, "", ""},
    };
    auto* f = Abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        // Only the id is filled in, so the addresses and the note number in the subject are looked
        // up from the database. The lines are added to the record's own NFe text, which starts
        // empty.
        TNFe nfe;
        nfe.id_nota = c.nota;
        f->adicionarEmailNFe(nfe);
        EXPECT_EQ(nfe.NFe->Text(), c.nfe);
        // An empty expectation skips the NFS-e for that note; it does not claim that the NFS-e
        // would have no lines.
        if (c.nfse.empty()) continue;
        TNFe nfse;
        nfse.id_nota = c.nota;
        f->adicionarEmailNFSe(nfse);
        EXPECT_EQ(nfse.NFe->Text(), c.nfse);
    }
    ui::FreeAndNil(F_eDoc);
}

// Exporting XML and resending e-mail take authorised and cancelled notes only.
TEST_F(eDoc, ExportAndEmailChecksListTheOtherNotes) {
    // Notes 1 to 4 are authorised, in typing, cancelled and in processing. Numbers 2 and 4 are
    // therefore the ones the messages must list, joined by a comma.
    Romaneio(10, 1, "ADCP", 1);
    for (int id : {1001, 1002, 1003, 1004}) Chave(1, id);
    auto* f = Abre();
    f->Q_NFeSelecionada->Open();
    robot.ExpectMessage(ui::mtWarning,
                        "A(s) nota(s) 2,4 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML "
                        "de notas fiscais Autorizadas ou Canceladas! ");
    EXPECT_THROW(f->verificaSelecaoExportaXml(*f->Q_NFeSelecionada), core::EAbort);
    // The check walks forward from the current row and the one before has moved it, so the query
    // must return to the start for the second check to see both notes.
    f->Q_NFeSelecionada->First();
    robot.ExpectMessage(ui::mtWarning,
                        "Para a(s) nota(s) 2,4 selecionada(s) não é permitido envio de email! Somente é permitido "
                        "enviar e-mail de notas fiscais Autorizadas ou Canceladas! ");
    EXPECT_THROW(f->verificaSelecaoReenviarEmail(*f->Q_NFeSelecionada), core::EAbort);
    // From the current row on: the last two notes, one in processing.
    f->Q_NFeSelecionada->First();
    f->Q_NFeSelecionada->Next();
    // Two steps lead to note 3, which is cancelled and allowed. Note 2 now lies behind the current
    // row, so the message names note 4 alone.
    f->Q_NFeSelecionada->Next();
    robot.ExpectMessageContaining("A(s) nota(s) 4 selecionada(s)");
    EXPECT_THROW(f->verificaSelecaoExportaXml(*f->Q_NFeSelecionada), core::EAbort);
    t.Exec("DELETE FROM KORVA.CLAUSULA_IN");
    // Deleting the keys does not change rows already read. The query has to be closed and opened
    // again for the selection to be empty.
    f->Q_NFeSelecionada->Close();
    f->Q_NFeSelecionada->Open();
    robot.ExpectMessage(ui::mtWarning, "Atenção! Selecione uma nota para prosseguir! ");
    EXPECT_THROW(f->verificaSelecaoExportaXml(*f->Q_NFeSelecionada), core::EAbort);
    ui::FreeAndNil(F_eDoc);
}

// The coupon's authorised XML goes without its character-data wrapper, the reply whole,
// on that coupon only.
TEST_F(eDoc, CouponXmlAndReply) {
    // Two coupons, so that a write without the right condition would reach the other one. Counting
    // XML_SEFAZ at the end gives 1 because COUNT over a column passes over nulls.
    for (int id : {1, 2}) t.Insert("KORVA_PDV.CUPOM", {{"ID_CUPOM", id}, {"CODIGO_EMPRESA", 1}});
    auto* f = Abre();
    f->GravarXMLRetornoSefaz("<![CDATA[<nfeProc><NFe/></nfeProc>]]>", "100|Autorizado o uso da NF-e", 2);
    EXPECT_EQ(t.Scalar("SELECT XML_SEFAZ || ' ' || RETORNO_SEFAZ FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 2"),
              db::Value("<nfeProc><NFe/></nfeProc> 100|Autorizado o uso da NF-e"));
    EXPECT_EQ(t.Scalar("SELECT COUNT(XML_SEFAZ) FROM KORVA_PDV.CUPOM"), db::Value(1));
    ui::FreeAndNil(F_eDoc);
}

// A natural-person issuer uses the series 920 to 969 only.
TEST_F(eDoc, NaturalPersonSeries) {
    // The limits are tried from both sides: 919 and 970 refused, 920 and 969 accepted. Series 1
    // passes for an issuer that is not a natural person, so the range binds only when the flag is
    // true.
    for (auto [serie, pf, aceita] :
         {std::tuple{919, true, false}, std::tuple{920, true, true}, std::tuple{969, true, true},
          std::tuple{970, true, false}, std::tuple{1, false, true}}) {
        SCOPED_TRACE(serie);
        if (aceita) EXPECT_NO_THROW(TF_eDoc::ValidarSeriePessoaFisica(serie, pf));
        else EXPECT_THROW(TF_eDoc::ValidarSeriePessoaFisica(serie, pf), core::Exception);
    }
}

}  // namespace

namespace {

// The DANFE prints the taxable unit when an item of the selected notes is taxed in
// another unit, and always at the installation that asked for it.
TEST_F(eDoc, TaxableUnitOfTheDanfe) {
    Romaneio(10, 1, "AA", 1);
    // The first note's item is sold and taxed in the same unit, the second's is not. That makes
    // one selection that needs the taxable unit and one that does not.
    t.Insert("KORVA_NFE.ITEM_NOTA",
             {{"ID_ITEM_NOTA", 1}, {"ID_NOTA_FISCAL", 1001}, {"UNIDADE_MEDIDA", "CX"}, {"UNIDADE_TRIBUTAVEL", "CX"}});
    t.Insert("KORVA_NFE.ITEM_NOTA",
             {{"ID_ITEM_NOTA", 2}, {"ID_NOTA_FISCAL", 1002}, {"UNIDADE_MEDIDA", "CX"}, {"UNIDADE_TRIBUTAVEL", "KG"}});
    auto* f = Abre();
    // No window is shown in this test, so the connection that the opening would have set up is
    // configured by hand. The lambda must open the parameter query for company 1 first and then
    // pass it on by reference.
    f->Manager().configurarConexaoManager(edoc::parametrosDoDataSet([&] {
        f->Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
        f->Q_Parametros->Open();
        return std::ref(*f->Q_Parametros);
    }()));
    // The third case repeats the note of the first, whose units agree, and changes only the
    // installation. The flag must turn to 1 because of that alone.
    const struct {
        int nota;
        const char* instalacao;
        const char* flag;
    } casos[] = {{1001, "", "0"}, {1002, "", "1"}, {1001, "Ordane", "1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.nota) + c.instalacao);
        // The selection and the installation's marker are cleared for each case, or the note and
        // setting of one case would decide the next.
        t.Exec("DELETE FROM KORVA.CLAUSULA_IN");
        t.Exec("DELETE FROM KORVA.PARAMETERS");
        if (*c.instalacao) t.Insert("KORVA.PARAMETERS", {{"NAME", c.instalacao}});
        Chave(1, c.nota);
        // Earlier requests are forgotten so that exactly one is counted: the switch is sent as a
        // single call to the mode address, carrying the flag as a parameter.
        fake.LimpaRequisicoes();
        f->DefinirImpressaoUnidadeTributada();
        auto rs = fake.Requisicoes();
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].caminho, "/ManagerAPIWeb/nfe/modo");
        EXPECT_EQ(rs[0].Parametro("ImprimirUnidadeTributada"), c.flag);
    }
    ui::FreeAndNil(F_eDoc);
}

// From when a technical note applies to an MDF-e: its company's row before the general
// one, in the environment shown; an MDF-e that does not exist gives 01/01/2021.
TEST_F(eDoc, TechnicalNoteValidityOfAnMdfe) {
    // The fixture leaves the manifests without a company, and the choice between a company's row
    // and a general one needs it.
    t.Exec("UPDATE KORVA_FIS.MDFE SET CODIGO_EMPRESA = 1");
    // An empty `empresa` makes a general row, valid where the company has none of its own.
    // `ambiente` is P for production or H for homologation.
    auto nota = [&](int id, db::Value empresa, const char* ambiente, core::TDateTime data) {
        t.Insert("KORVA_PDV.NOTA_TECNICA", {{"ID_NOTA_TECNICA", id},
                                            {"CODIGO", "2021.001"},
                                            {"CODIGO_EMPRESA", empresa},
                                            {"MODELO_DOCUMENTO", "58"},
                                            {"VERSAO", 1.01},
                                            {"AMBIENTE", ambiente},
                                            {"DATA_VIGENCIA", data}});
    };
    nota(1, db::Value(), "P", core::EncodeDate(2021, 6, 1));
    nota(2, db::Value(1), "P", core::EncodeDate(2027, 1, 4));
    nota(3, db::Value(), "H", core::EncodeDate(2021, 3, 1));
    auto* f = Abre();
    // Manifest 99 does not exist. The default date lies in the past, yet the question on the next
    // line is answered with no: a missing manifest is never in force.
    EXPECT_EQ(f->DataVigenciaNotaTecnicaMDFe("2021.001", 1.01, 99), core::TDateTime(core::EncodeDate(2021, 1, 1)));
    EXPECT_FALSE(f->NotaTecnica2021001VigenteMDFe(99));
    // Production: the company's own date, not yet reached.
    EXPECT_EQ(f->DataVigenciaNotaTecnicaMDFe("2021.001", 1.01, 7), core::TDateTime(core::EncodeDate(2027, 1, 4)));
    // The company's own date, 04/01/2027, is still ahead of the clock and holds although the
    // general row of June 2021 has long passed. A company can thus start later than the rest.
    EXPECT_FALSE(f->NotaTecnica2021001VigenteMDFe(7));
    // Homologation shown: the general row of that environment, in force.
    f->lblAmbiente->SetCaption("Homologação");
    // The environment is taken from the label in the window, and with the label empty production
    // was used. Company 1 has no H row, so the general one of 01/03/2021 applies.
    EXPECT_TRUE(f->NotaTecnica2021001VigenteMDFe(7));
    // Another company: the general production row.
    t.Exec("UPDATE KORVA_FIS.MDFE SET CODIGO_EMPRESA = 2");
    // The label is cleared to get back to production. Row 2 belongs to company 1 and must not
    // serve company 2, which falls back to the general row 1.
    f->lblAmbiente->SetCaption("");
    EXPECT_EQ(f->DataVigenciaNotaTecnicaMDFe("2021.001", 1.01, 7), core::TDateTime(core::EncodeDate(2021, 6, 1)));
    // The point of sale's connection reads the same.
    EXPECT_EQ(TF_eDoc::DataVigenciaNotaTecnicaFD(t.Database(), "2021.001", "58", "P", 1.01, 1),
              core::TDateTime(core::EncodeDate(2027, 1, 4)));
    // With the static form an unknown technical note gives the zero date and not 01/01/2021, so a
    // caller can tell "not found" from a real date.
    EXPECT_EQ(TF_eDoc::DataVigenciaNotaTecnicaFD(t.Database(), "2099.001", "58", "P", 1.01, 1), core::TDateTime(0));
    ui::FreeAndNil(F_eDoc);
}

// The slaughter of a cattle purchase is closed when one of its settlements' lots was
// counted by a closed assessment that is not being assessed again.
TEST_F(eDoc, SlaughterClosureOfACattlePurchase) {
    // The way from order to closure runs over four tables: order 30 has settlement 1, which has
    // lot 5, which was counted by assessment 8. Order 31 has no settlement, so the chain breaks at
    // its first link.
    t.Insert("KORVA_PEC.ACERTO", {{"ID_ACERTO", 1}, {"ID_ORDEM_COMPRA_GADO", 30}});
    t.Insert("KORVA_PEC.LOTE_ABATE", {{"ID_LOTE_ABATE", 5}, {"DATA_ABATE", core::EncodeDate(2026, 12, 10)}});
    t.Insert("KORVA_PEC.ACERTO_LOTE", {{"ID_ACERTO_LOTE", 1}, {"ID_ACERTO", 1}, {"ID_LOTE_ABATE", 5}});
    t.Insert("KORVA_PCP.SIGSIF_APURACAO_ABATE",
             {{"ID_SIGSIF_APURACAO_ABATE", 8}, {"DATA_ABATE", core::EncodeDate(2026, 12, 10)}, {"SITUACAO", "F"}});
    t.Insert("KORVA_PCP.SIGSIF_APURACAO_ABATE_LOTE",
             {{"ID_SIGSIF_APURACAO_ABATE_LOTE", 1}, {"ID_SIGSIF_APURACAO_ABATE", 8}, {"ID_LOTE_ABATE", 5}});
    auto* f = Abre();
    // The assessment already has situation F, but that alone is not enough: without a closing date
    // the answer stays no. The last step shows the opposite, a closing date with situation A, and
    // that is no as well.
    EXPECT_FALSE(f->FechamentoAbateApurado(30));  // not closed yet
    t.Exec("UPDATE KORVA_PCP.SIGSIF_APURACAO_ABATE SET FECHAMENTO_DATA = SYSDATE");
    EXPECT_TRUE(f->FechamentoAbateApurado(30));
    EXPECT_FALSE(f->FechamentoAbateApurado(31));
    t.Exec("UPDATE KORVA_PCP.SIGSIF_APURACAO_ABATE SET SITUACAO = 'A'");
    EXPECT_FALSE(f->FechamentoAbateApurado(30));
    ui::FreeAndNil(F_eDoc);
}

// The periodic EPEC control: off never runs; on without an interval warns and stays off.
TEST_F(eDoc, EpecControlTimer) {
    Romaneio(10, 1, "D", 501);
    Chave(14, 10);
    auto* f = Abre();
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        f->HabilitarControleContingenciaEPEC(true);
        EXPECT_FALSE(f->TimerStandBy->Enabled());
        t.Exec("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 0");
        // The open query still holds the old parameters. Closing it makes the next call read the
        // values just written; without it the timer would be judged by the earlier setting.
        f->Q_Parametros->Close();
        robot.ExpectMessage(ui::mtWarning,
                            "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por "
                            "favor Verique!");
        // Without an interval the warning is followed by EAbort, so the caller's work stops and
        // the timer stays off.
        EXPECT_THROW(f->HabilitarControleContingenciaEPEC(true), core::EAbort);
        EXPECT_FALSE(f->TimerStandBy->Enabled());
        t.Exec("UPDATE KORVA_NFE.PARAMETROS SET CONTROLE_EPEC_INTERVALO = 5");
        f->Q_Parametros->Close();
        f->HabilitarControleContingenciaEPEC(true);
        EXPECT_TRUE(f->TimerStandBy->Enabled());
        // The interval is configured in minutes and the timer counts milliseconds: 5 x 60 x 1000 =
        // 300000.
        EXPECT_EQ(f->TimerStandBy->Interval(), 300000);
        f->HabilitarControleContingenciaEPEC(false);
        EXPECT_FALSE(f->TimerStandBy->Enabled());
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// The recipient's cancellation XML: the reply without its 9-character marker, cut after
// the closing tag; a reply without that tag, or an exception reply, gives nothing.
TEST_F(eDoc, RecipientsCancellationXml) {
    Romaneio(10, 1, "C", 1);
    auto* f = Abre();
    f->Manager().configurarConexaoManager(edoc::parametrosDoDataSet([&] {
        f->Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
        f->Q_Parametros->Open();
        return std::ref(*f->Q_Parametros);
    }()));
    // The first reply has the nine characters of "<![CDATA[" in front and extra text after the
    // closing tag, and both must go. The second starts the same way but never closes the element.
    // The third is the server's way of saying that the note was not found.
    const struct {
        std::string resposta, xml;
    } casos[] = {
        {"<![CDATA[<procCancNFe><x/></procCancNFe>]]>|", "<procCancNFe><x/></procCancNFe>"},
        {"<![CDATA[<procCancNFe><x/>", ""},
        {"0|EspdManNFeHandleNotFoundException|Nota não encontrada", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        // The reply is scripted before the call, so the method reads exactly this text. The filter
        // it sent is checked once after the loop, on the last request.
        fake.Roteiro("/ManagerAPIWeb/nfe/consulta", c.resposta);
        EXPECT_EQ(f->buscarXmlCancelamentoDestinatario("50261212345678000195550010000000011000000017"), c.xml);
    }
    EXPECT_EQ(fake.Requisicoes().back().Parametro("Filtro"), "chave=50261212345678000195550010000000011000000017");
    ui::FreeAndNil(F_eDoc);
}

// After a send the note's number, series and key reach the list shown and the selection;
// a note no longer in the database leaves both as they were.
TEST_F(eDoc, NumberingAfterSending) {
    Romaneio(10, 1, "DD", 1);
    Chave(14, 10);
    auto* f = Abre();
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        // Note 1002 is put into the selection directly, as if it had been ticked and sent.
        Chave(1, 1002);
        f->Q_NFeSelecionada->Open();
        // The row is changed behind the two open datasets. Both still show number 2 and no key, so
        // the new values can only get there through the call that follows.
        t.Exec(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 77, SERIE = '2', CHAVE_ACESSO = 'K77' "
            "WHERE ID_NOTA_FISCAL = 1002");
        f->AtualizarNumeracaoNota(*f->Q_NFeSelecionada);
        EXPECT_EQ(f->Q_NFeSelecionada->FieldByName("CHAVE_ACESSO")->AsString(), "K77");
        // The grid's query is moved to the note first, because its fields are those of the current
        // row. ASSERT keeps the reads from running on some other row.
        ASSERT_TRUE(f->Q_Romaneio->Locate("ID_NOTA_FISCAL", db::Value(1002)));
        EXPECT_EQ(f->Q_Romaneio->FieldByName("NUMERO_DOCUMENTO")->AsString() + "/" +
                      f->Q_Romaneio->FieldByName("SERIE")->AsString() + "/" +
                      f->Q_Romaneio->FieldByName("CHAVE_ACESSO")->AsString(),
                  "77/2/K77");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 1002");
        t.Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1002");
        // With note 1002 deleted, this gives the remaining note the key K1. If the refresh took
        // values from a row that is not its own, K1 would appear in the selection instead of K77.
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = 'K1'");
        f->AtualizarNumeracaoNota(*f->Q_NFeSelecionada);
        EXPECT_EQ(f->Q_NFeSelecionada->FieldByName("CHAVE_ACESSO")->AsString(), "K77");
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

// A company with the EPEC control on and no interval still opens its window.
TEST_F(eDoc, TheWindowOpensWithAnEpecControlWithoutInterval) {
    t.Exec("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 0");
    Romaneio(10, 1, "D", 1);
    Chave(14, 10);
    auto* f = Abre();
    // The checks in the script only count if it runs, so this flag, set inside it, proves that the
    // window really came up. EpecControlTimer shows the same warning ending in EAbort when the
    // control is switched on by hand; here it must not stop the opening.
    bool aberta = false;
    robot.ExpectMessageContaining("Intervalo para o Controle de Contingência EPEC não configurado");
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        aberta = true;
        EXPECT_FALSE(f->TimerStandBy->Enabled());
        j.Close();
    });
    f->gerenciarRomaneio();
    EXPECT_TRUE(aberta);
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// GERAR_NFE: an invoice without NF-e gets one in typing with its data; asked again it
// keeps the row, and regenerating rewrites the invoice's data but not the server's.
TEST_F(eDoc, NFeGeneratedFromItsInvoice) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 40}, {"NOME", "MERCADO"}});
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ID_ENTIDADE = 40");
    // An NF-e with id 70 already exists, which makes 71 the id expected for the generated one and
    // the total at the end 2.
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 70}, {"SITUACAO", "A"}});
    // The invoice has no ID_NOTA_FISCAL yet, which is the condition for a new NF-e to be made.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 5},
                                      {"NOTA_SAIDA", 812},
                                      {"SERIE", "2"},
                                      {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 9},
                                      {"VALOR_TOTAL", 1234.56},
                                      {"DATA_SAIDA", core::EncodeDateTime(2026, 12, 14, 8, 30, 0, 0)},
                                      {"DATA_EMISSAO", core::EncodeDate(2026, 12, 14)}});
    // The last argument is the switch for regenerating: 0 keeps an NF-e that exists, 1 writes the
    // invoice's data over it.
    auto gera = [&](int regerar) {
        t.Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(5, 'F', " + std::to_string(regerar) + "); END;");
    };
    // Reads the NF-e through the invoice's ID_NOTA_FISCAL and not by a fixed id, so a result also
    // proves that the procedure tied the two together.
    auto nfe = [&] {
        return t.Scalar(
            "SELECT F.ID_NOTA_FISCAL || ' ' || F.SITUACAO || ' ' || F.NUMERO_DOCUMENTO || ' ' || F.SERIE || ' ' || "
            "TO_CHAR(F.VALOR_TOTAL) || ' ' || F.NOME_DEST || ' ' || F.ID_ENTIDADE_DEST || ' ' || F.ORIGEM || ' ' || "
            "TO_CHAR(F.DATA_SAIDA_ENTRADA, 'DD/MM HH24:MI') || ' ' || NVL(F.CHAVE_ACESSO, '-') "
            "FROM KORVA_NFE.NOTA_FISCAL F, KORVA_MAT.NOTA_SAIDA N "
            "WHERE N.SEQUENCIAL_NOTA_SAIDA = 5 AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL");
    };
    gera(0);
    EXPECT_EQ(nfe(), db::Value("71 D 812 2 1234,56 MERCADO BOM PRECO LTDA 40 F 14/12 08:30 -"));
    // Stands in for what happens after a send: the note is in processing, has a key and carries a
    // number that differs from the invoice's.
    t.Exec(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO = 'K1', NUMERO_DOCUMENTO = 1 "
        "WHERE ID_NOTA_FISCAL = 71");
    gera(0);
    // Number 1 is still there, so the second call did not touch the row. With 1 as the argument
    // the number goes back to the invoice's 812, while situation P and key K1 stay as they were.
    EXPECT_EQ(nfe(), db::Value("71 P 1 2 1234,56 MERCADO BOM PRECO LTDA 40 F 14/12 08:30 K1"));
    gera(1);
    EXPECT_EQ(nfe(), db::Value("71 P 812 2 1234,56 MERCADO BOM PRECO LTDA 40 F 14/12 08:30 K1"));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL"), db::Value(2));
}

}  // namespace

namespace {

// Lookups other operations make: the fiscal model of a note ("55" without one) and of a
// coupon, a return bulletin of the note's order, a traceable item of a load list.
TEST_F(eDoc, Lookups) {
    Romaneio(10, 1, "AA", 1);
    // The model of a note and that of a coupon are looked up in tables of the same name under
    // different schemas, so each needs its own row. Note 1001 is left without a model and gives
    // the default 55; an unknown coupon gives an empty text.
    t.Insert("KORVA_FIS.MODELO_DOCUMENTO_EFD", {{"ID_MODELO_DOCUMENTO_EFD", 3}, {"CODIGO", "65"}});
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_MODELO_DOCUMENTO_EFD = 3 WHERE ID_NOTA_FISCAL = 1002");
    t.Insert("KORVA_PDV.MODELO_DOCUMENTO_EFD", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"CODIGO", "65"}});
    t.Insert("KORVA_PDV.CUPOM", {{"ID_CUPOM", 4}, {"ID_MODELO_DOCUMENTO_EFD", 1}});
    // The order number is made equal to the note's id, so the bulletin for order 1002 concerns
    // note 1002 and not note 1001.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = ID_NOTA_FISCAL");
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 1}, {"SEQUENCIAL_PEDIDO", 1002}});
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM",
             {{"ID_BOLETIM_OCORRENCIA_DEV_ITEM", 1}, {"ID_BOLETIM_OCORRENCIA_DEV", 1}, {"SEQUENCIAL_PEDIDO", 1002}});
    auto* f = Abre();
    EXPECT_EQ(f->modeloDocumentoNota(1001), "55");
    EXPECT_EQ(f->modeloDocumentoNota(1002), "65");
    EXPECT_EQ(TF_eDoc::modeloDocumentoCupom(t.Database(), 4), "65");
    EXPECT_EQ(TF_eDoc::modeloDocumentoCupom(t.Database(), 5), "");
    EXPECT_FALSE(f->VerificaBO(1001));
    EXPECT_TRUE(f->VerificaBO(1002));

    // Load list 10's order 1001: an item from an entry whose material has an EFD type.
    t.Insert("KORVA_FIS.TIPO_ITEM_EFD", {{"ID_TIPO_ITEM_EFD", 4}, {"DESCRICAO", "Produto acabado"}});
    // The links run from the order's item over its entry account and product to this material and
    // its EFD type. All of them are in place before the first question, so what is missing then is
    // just the lot.
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 6}, {"ID_TIPO_ITEM_EFD", 4}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 8}, {"CODIGO_MATERIAL", 6}});
    t.Insert("KORVA_VEN.CONTA_CORRENTE_PRODUTO", {{"SEQUENCIAL_CONTA_CORRENTE", 2}, {"SEQUENCIAL_PRODUTO", 8}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1001}, {"SEQUENCIAL_ROMANEIO", 10}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO",
             {{"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 1001}, {"SEQ_CONTA_CORRENTE_ENTRADA", 2}});
    EXPECT_FALSE(f->RomaneioComItemRastreavel(10));  // no lot yet
    t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE",
             {{"ID_ITEM_PEDIDO_LOTE", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PRODUTO", 8}});
    EXPECT_TRUE(f->RomaneioComItemRastreavel(10));
    // The lot is still there; removing the type from the material is enough to turn the answer
    // back. Both conditions have to hold at once.
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET ID_TIPO_ITEM_EFD = NULL");
    EXPECT_FALSE(f->RomaneioComItemRastreavel(10));
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// A cattle purchase order: the entry notes of its settlements, those of an open settlement
// only once authorised, cancelled or denied; the id column hidden; select all and none.
TEST_F(eDoc, CattlePurchaseOrder) {
    t.Insert("KORVA_PEC.ACERTO", {{"ID_ACERTO", 1}, {"ID_ORDEM_COMPRA_GADO", 30}, {"ENCERRADO", 1}});
    t.Insert("KORVA_PEC.ACERTO", {{"ID_ACERTO", 2}, {"ID_ORDEM_COMPRA_GADO", 30}, {"ENCERRADO", 0}});
    // Settlement 1 is closed and lists its notes in any situation. Settlement 2 is open, so note 3
    // in typing stays out and the cancelled note 4 comes in. Note 5 is of a type, X, that is not
    // listed even under the closed settlement.
    const struct {
        int id, acerto;
        const char *tipo, *situacao;
    } notas[] = {{1, 1, "F", "D"}, {2, 1, "P", "A"}, {3, 2, "F", "D"}, {4, 2, "F", "C"}, {5, 1, "X", "D"}};
    for (const auto& n : notas) {
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", n.id},
                                           {"SITUACAO", n.situacao},
                                           {"CODIGO_EMPRESA", 1},
                                           {"NUMERO_DOCUMENTO", 900 + n.id},
                                           {"ORIGEM", "FE"},
                                           {"SEQUENCIAL_NOTA", 50 + n.id},
                                           {"TIPO_DOCUMENTO", 0}});
        t.Insert("KORVA_PEC.ACERTO_NOTA_FISCAL", {{"ID_ACERTO_NOTA_FISCAL", n.id},
                                                  {"ID_ACERTO", n.acerto},
                                                  {"SEQUENCIAL_NOTA_ENTRADA", 50 + n.id},
                                                  {"TIPO", n.tipo}});
    }
    auto* f = Abre();
    std::string numeros, marcadas, todas, nenhuma;
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_TRUE(f->TabSheetOrdemCompra->TabVisible());
        EXPECT_FALSE(f->colOrdemCompraId->Visible());
        EXPECT_TRUE(f->Panel4->Visible());
        EXPECT_FALSE(f->btnExportaRomaneioExcel->Visible());
        auto* g = f->cxGridOrdemCompra;
        // Reads one column of the grid as text. It is used for the numbers and then three times
        // for the ticks, so the results line up row by row.
        auto linhas = [&](ui::GridColumn* c) {
            std::string s;
            for (int i = 0; i < g->RowCount(); ++i) s += g->CellText(i, c) + " ";
            return s;
        };
        numeros = linhas(g->ColumnByField("NUMERO_DOCUMENTO"));
        marcadas = linhas(f->colOrdemCompraSel);
        robot.Click(*f->b_SelecionarTodos);
        todas = linhas(f->colOrdemCompraSel);
        robot.Click(*f->b_DesmarcarTodos);
        nenhuma = linhas(f->colOrdemCompraSel);
        j.Close();
    });
    f->gerenciarOrdemCompra(30);
    EXPECT_EQ(numeros, "901 902 904 ");
    // As with load lists, only the note in typing, 901, comes ticked; the authorised and the
    // cancelled one do not.
    EXPECT_EQ(marcadas, "1 0 0 ");
    EXPECT_EQ(todas, "1 1 1 ");
    EXPECT_EQ(nenhuma, "0 0 0 ");
    robot.ExpectMessage(ui::mtWarning, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    f->gerenciarOrdemCompra(31);
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// Open titles of the outgoing notes of key list 9 (none listed: none open), and an MDF-e's
// company and model ("58" when it names none).
TEST_F(eDoc, OpenTitlesAndManifestModel) {
    auto* f = Abre();
    // True means that nothing is left open. With no note under key 9 that holds at once; a linked
    // title turns it to false, and its settlement date turns it back.
    EXPECT_TRUE(f->TitulosEmAberto());
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"VALOR", 10.5}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"SEQUENCIAL_NOTA_SAIDA", 3}});
    Chave(9, 3);
    EXPECT_FALSE(f->TitulosEmAberto());
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE");
    EXPECT_TRUE(f->TitulosEmAberto());

    t.Exec("UPDATE KORVA_FIS.MDFE SET CODIGO_EMPRESA = 2");
    t.Exec("UPDATE KORVA_FIS.MDFE SET MODELO_CODIGO_DOCUMENTO = '59' WHERE ID_MDFE = 8");
    // The two values are filled in by the call and mean something only when it returns true.
    // Manifest 7 has no model and gives 58, manifest 8 has its own, 59, and 99 does not exist, so
    // the call returns false.
    std::int64_t empresa = 0;
    std::string modelo;
    EXPECT_TRUE(f->EmpresaModeloMDFe(7, empresa, modelo));
    EXPECT_EQ(empresa, 2);
    EXPECT_EQ(modelo, "58");
    EXPECT_TRUE(f->EmpresaModeloMDFe(8, empresa, modelo));
    EXPECT_EQ(modelo, "59");
    EXPECT_FALSE(f->EmpresaModeloMDFe(99, empresa, modelo));
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// The CT-e mode read from the server: FS-DA operation is contingency, with the
// environment of the reply on the label and the mode box on FS-DA.
TEST_F(eDoc, CteModeFromTheServer) {
    auto* f = Abre();
    f->Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
    f->Q_Parametros->Open();
    // The window is never shown here, so the parameters are opened for company 1 and handed to the
    // connection by hand before anything is asked of the server.
    f->Manager().configurarConexaoManager(edoc::parametrosDoDataSet(*f->Q_Parametros));
    // The replies differ in ways the reader must accept: either order of the two names, upper or
    // mixed case, with or without a bar at the end. An environment left empty counts as
    // production. In normal operation the label is not touched, so it stays empty.
    const struct {
        const char* resposta;
        const char* modo;
        const char* ambiente;
        bool motivo;
    } casos[] = {
        {"AMBIENTE=2|MODOOPERACAO=NORMAL", "NORMAL", "", false},
        {"ModoOperacao=FSDA|Ambiente=2|", "CONTINGENCIA", "Homologação", true},
        {"MODOOPERACAO=FSDA|AMBIENTE=1", "CONTINGENCIA", "Produção", true},
        {"MODOOPERACAO=FSDA|AMBIENTE=|", "CONTINGENCIA", "Produção", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        // The label, mode box and reason group are put back before each reply, so what is seen
        // afterwards comes from this reply and not from the one before.
        f->lblAmbiente->SetCaption("");
        f->comboModo->SetItemIndex(0);
        f->GroupBoxMotivoContingencia->SetVisible(false);
        fake.Roteiro("/ManagerAPIWeb/cte/modo", c.resposta);
        EXPECT_EQ(f->retornaModoCTe(), c.modo);
        EXPECT_EQ(f->lblAmbiente->Caption(), c.ambiente);
        EXPECT_EQ(f->comboModo->ItemIndex(), c.motivo ? 1 : 0);
        EXPECT_EQ(f->GroupBoxMotivoContingencia->Visible(), c.motivo);
    }
    EXPECT_EQ(fake.Requisicoes().back().consulta, "getconfig");
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// "Envia" on the load list sends the ticked notes in one lot: each comes back as the tax
// authority said (authorised, rejected back to entry, still processing); "Resolve" then
// settles the one left processing.
TEST_F(eDoc, SendAndResolveThroughTheButtons) {
    Romaneio(10, 1, "DDD", 701);
    const std::vector<std::string> chaves = {"50261212345678000195550010000007011000007018",
                                             "50261212345678000195550010000007021000007023",
                                             "50261212345678000195550010000007031000007039"};
    for (int i = 0; i < 3; ++i) {
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + chaves[i] +
               "' WHERE ID_NOTA_FISCAL = " + std::to_string(1000 + 701 + i));
        Completa(1701 + i);
    }
    // The outcome is tied to the note's access key, so each of the three notes in the one lot gets
    // a different answer. The keys must therefore be in the database before the send.
    fake.DefineDesfecho(chaves[0], {"AUTORIZADA", "100", "Autorizado o uso da NF-e"});
    fake.DefineDesfecho(chaves[1], {"REJEITADA", "539", "Rejeicao: Falha no Schema XML"});
    fake.DefineDesfecho(chaves[2], {"RECEBIDA", "103", "Lote recebido com sucesso"});
    // Reads the three situations from the database in id order, so "ADP" shows at one glance which
    // note ended where.
    auto situacoes = [&] {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                          std::to_string(1701 + i))
                     .Text();
        return s;
    };
    Chave(14, 10);
    auto* f = Abre();
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_EQ(Marcas(*f), "111");
        robot.Click(*f->btnEnvia);
        // The rejected note goes back to typing, so it can be corrected and sent again; the
        // received one waits in processing.
        EXPECT_EQ(situacoes(), "ADP");
        const auto& log = f->RichProgresso->LogLines();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) {
            return l.text.ends_with("Autorizado o uso da NF-e") && l.color == ui::clGreen;
        }));
        // The note still in processing must remain on the server, because resolving asks for it
        // there. The rejected one must be gone from it.
        EXPECT_TRUE(fake.BuscaDocumento(chaves[2]).has_value());
        EXPECT_FALSE(fake.BuscaDocumento(chaves[1]).has_value()) << "the rejected note is discarded";
        EXPECT_TRUE(f->btnEnvia->Enabled());

        // The ticks from the send are cleared first: resolving accepts only notes in processing,
        // and the selection would otherwise still hold an authorised note and one in typing.
        robot.Click(*f->b_DesmarcarTodos);
        f->Q_Romaneio->First();
        while (!f->Q_Romaneio->Eof() && f->Q_Romaneio->FieldByName("ID_NOTA_FISCAL")->AsInteger() != 1703)
            f->Q_Romaneio->Next();
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SEL")->SetAsInteger(1);
        f->Q_Romaneio->Post();
        robot.Click(*f->btnResolve);
        // Only the last letter changes. The rejected note was not ticked and keeps its D.
        EXPECT_EQ(situacoes(), "ADA");
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// The mode list: FS-DA refused where the company does not permit it; another mode asked
// of the server after the clerk confirms, with the reason group shown; nothing asked when
// the clerk declines.
TEST_F(eDoc, ModeChangeFromTheList) {
    Romaneio(10, 1, "D", 501);
    // The switch for FS-DA is off for this company, which is what the first attempt below runs
    // into.
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"PERMITE_CONTIGENCIA_FSDA", 0}});
    Chave(14, 10);
    auto* f = Abre();
    // Counts the requests that ask for a change of mode. The opening also calls this address to
    // read the mode, but without the Modo parameter, so those calls are left out.
    auto modos = [&] {
        int n = 0;
        for (const auto& r : fake.Requisicoes())
            if (r.caminho == "/ManagerAPIWeb/nfe/modo" && !r.Parametro("Modo").empty()) ++n;
        return n;
    };
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        robot.ExpectMessage(ui::mtWarning, "O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
        // The forbidden mode is set directly and the list then closed, which is the moment the
        // window reacts. The box must go back to the first entry without a request reaching the
        // server.
        f->comboModo->SetItemIndex(1);
        f->comboModo->CloseUp();
        EXPECT_EQ(f->comboModo->ItemIndex(), 0);
        EXPECT_EQ(modos(), 0);

        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente mudar o Modo de Transmissão?", ui::mrNo);
        robot.Select(*f->comboModo, "EPEC");
        EXPECT_EQ(modos(), 0);

        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente mudar o Modo de Transmissão?", ui::mrYes);
        robot.ExpectMessage(
            ui::mtInformation,
            "Modo de Emissão alterado com sucesso para Contingência EPEC\rInforme o Motivo da Contingência.");
        robot.Select(*f->comboModo, "EPEC");
        // One request in all: the refusal and the declined question before it added none.
        EXPECT_EQ(modos(), 1);
        EXPECT_EQ(fake.Requisicoes().back().Parametro("Modo"), "EPEC");
        EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
        // The code 4 is the emission form the alert tests give their EPEC notes, so notes sent
        // from now on are the ones that alert counts.
        EXPECT_EQ(f->formaEmissaoAtual().codigo, 4);
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

// The NF-e mode list as the window and every status consult rebuild it: the company's
// SVC by its state, FS-DA greyed (once) where the company does not permit it.
TEST_F(eDoc, ModeListRebuiltWithTheCompanysSvc) {
    struct Caso {
        const char* uf;
        int permiteFsda;
        std::vector<std::string> modos;
    };
    const std::vector<Caso> casos = {
        {"MS", 1, {"Normal", "FS-DA", "SVC-RS", "EPEC"}},
        {"SP", 0, {"Normal", "FS-DA (Desabilitado)", "SVC-AN", "EPEC"}},
    };
    Romaneio(10, 1, "D", 501);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.uf);
        // State and permission are changed before each opening, since the list is built from both.
        // The load list is made once and handed over again in each round.
        t.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET UF = '") + c.uf + "'");
        t.Exec("DELETE FROM KORVA_VEN.PARAMETROS");
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"PERMITE_CONTIGENCIA_FSDA", c.permiteFsda}});
        Chave(14, 10);
        auto* f = Abre();
        auto modos = [&] {
            std::vector<std::string> v;
            for (int i = 0; i < f->comboModo->Items().Count(); ++i) v.push_back(f->comboModo->Items()[i]);
            return v;
        };
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            EXPECT_EQ(modos(), c.modos);
            EXPECT_EQ(f->comboModo->ItemIndex(), 0);
            f->btnAtualizaStatus->SetEnabled(true);  // as the status timer does three minutes later
            // The status consult builds the list again. Had it worked on the entries already
            // marked, the greyed one would carry its suffix twice.
            robot.Click(*f->btnAtualizaStatus);
            EXPECT_EQ(modos(), c.modos) << "a second consult marks nothing twice";
            EXPECT_EQ(f->comboModo->ItemEnabled(1), c.permiteFsda == 1);
            j.Close();
        });
        f->gerenciarRomaneio();
        ui::FreeAndNil(F_eDoc);
    }
}

// The alert bar counts the company's EPEC notes of model 55 still processing.
TEST_F(eDoc, EpecAlertBar) {
    // Three notes in processing and one in typing, all given EPEC below, so the expected 3 shows
    // that the situation counts and not just the form of emission.
    Romaneio(10, 1, "PPPD", 501);
    t.Exec("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
    // The key is put together to its full 44 digits: 31 fixed digits, the three digits of the note
    // number and 10 more. In an NF-e key the digits 21 and 22 are the model, here 55, and the
    // alert concerns that model.
    t.Exec(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4, "
        "CHAVE_ACESSO = '5026121234567800019555001000000' || NUMERO_DOCUMENTO || '4000000017'");
    Chave(14, 10);
    auto* f = Abre();
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_TRUE(f->pnlAlerta->Visible());
        EXPECT_TRUE(f->pnlAlerta->Enabled());
        EXPECT_EQ(f->lblTextoDocumentosPendentes->Caption(),
                  "Documentos em Contingência não Autorizados: 3 (Transmitir)");
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
        // The bar does not follow the database by itself. The method is called again after the
        // update and must both hide and disable the bar once nothing is pending.
        f->TrataIndicadoresContingencia(f->formaEmissaoAtual());
        EXPECT_FALSE(f->pnlAlerta->Visible());
        EXPECT_FALSE(f->pnlAlerta->Enabled());
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// The selection's loops: each note's XML into the chosen folder, each note's e-mail to
// the billing addresses of its recipient, each NFS-e's e-mail through its server handle.
class eDocLacos : public eDoc {
protected:
    // The keys belong to the notes 801, 802 and 803 in this order, and the last four digits tell
    // them apart in the e-mail test.
    const std::vector<std::string> chaves = {"50261212345678000195550010000008011000008014",
                                             "50261212345678000195550010000008021000008020",
                                             "50261212345678000195550010000008031000008036"};
    TF_eDoc* f = nullptr;

    // The base SetUp must run first, as it lays down the companies and the customer the load list
    // refers to. Then the three notes are prepared, selected under key 1, and the form and its
    // connection are made ready without showing the window.
    void SetUp() override {
        eDoc::SetUp();
        Romaneio(10, 1, "AAC", 801);
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 40}, {"NOME", "MERCADO"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 41}, {"NOME", "ACOUGUE"}});
        int id = 0;
        // Only billing addresses (FA) are written to, each once.
        for (auto [entidade, email, tipo] :
             {std::tuple{40, "compras@mercado.com.br", "FA"}, std::tuple{40, "fiscal@mercado.com.br", "FA"},
              std::tuple{40, "diretoria@mercado.com.br", "CO"}, std::tuple{40, "compras@mercado.com.br", "FA"}})
            t.Insert("KORVA_VEN.ENTIDADE_EMAIL",
                     {{"ID_ENTIDADE_EMAIL", ++id}, {"ID_ENTIDADE", entidade}, {"EMAIL", email}, {"TIPO_MAIL", tipo}});
        for (int i = 0; i < 3; ++i) {
            // The second note goes to entity 41, which has no address at all, while the first and
            // third go to entity 40. That puts the failing note in the middle, where it shows
            // whether a loop goes on after it.
            t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + chaves[i] + "', ID_ENTIDADE_DEST = " +
                   (i == 1 ? "41" : "40") + ", NOME_DEST = '" + (i == 1 ? "ACOUGUE" : "MERCADO") +
                   "' WHERE ID_NOTA_FISCAL = " + std::to_string(1801 + i));
            Chave(1, 1801 + i);
        }
        f = Abre();
        f->Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
        f->Q_Parametros->Open();
        f->Manager().configurarConexaoManager(edoc::parametrosDoDataSet(*f->Q_Parametros));
        // The load-list view, as the workbench opens it.
        for (ui::TabSheet* aba : {f->TabSheetNFe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetCTe,
                                  f->TabSheetNFSe, f->TabSheetMDFe})
            aba->SetTabVisible(false);
        // Opened last, once keys, recipients and selection are in place, since the query keeps
        // what it reads at this point.
        f->Q_NFeSelecionada->Open();
    }
    // The tests of this class do not free the form themselves; it is done here, also when a check
    // has ended the test early.
    void TearDown() override { ui::FreeAndNil(F_eDoc); }

    std::vector<fake_edoc::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<fake_edoc::Requisicao> r;
        for (const auto& p : fake.Requisicoes())
            if (p.caminho == caminho) r.push_back(p);
        return r;
    }
    // Both the exact text and the colour must match on the same line, so a right message in the
    // wrong colour does not pass.
    bool Logou(const std::string& texto, ui::TColor cor) {
        const auto& log = f->RichProgresso->LogLines();
        return std::any_of(log.begin(), log.end(), [&](const auto& l) { return l.text == texto && l.color == cor; });
    }
};

TEST_F(eDocLacos, ExportsTheXmlOfEachNoteUntilOneFails) {
    const std::filesystem::path pasta = std::filesystem::temp_directory_path() / "edoc-xml-lacos";
    // What an earlier run may have left is removed first, because the test also checks that a file
    // does not exist.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    auto documento = [](const std::string& chave, const std::string& protocolo) {
        fake_edoc::Documento d;
        d.chave = chave;
        d.protocolo = protocolo;
        return d;
    };
    for (int i : {0, 2}) fake.DefineDocumento(documento(chaves[i], "13526000000000" + std::to_string(i)));
    // The second note is unknown to the server: its error ends the loop, the third is not asked.
    robot.ExpectMessageContaining("Problemas ao exportar XML!\r");
    // The buttons are switched off by hand, as they would be during a running operation. Finding
    // the export button on after the failure then proves that the loop gives them back on that
    // path too.
    f->habilitaBotoesNFe(false, false);
    EXPECT_THROW(f->gerenciaExportacao(*f->Q_NFeSelecionada, pasta.string()), core::Exception);
    EXPECT_TRUE(f->btnExporta->Enabled());
    EXPECT_TRUE(std::filesystem::exists(pasta / (chaves[0] + ".xml")));
    EXPECT_FALSE(std::filesystem::exists(pasta / (chaves[1] + ".xml")));
    // Two requests: one for the first note and one for the second, which failed. The third
    // document was known to the server, so a loop that went on would have made a third request.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/xml").size(), 2u);

    // With the missing document supplied the same selection is exported again, and now all three
    // files must be there. Each is checked for its own key inside, not just for its name.
    fake.DefineDocumento(documento(chaves[1], "135260000000009"));
    f->gerenciaExportacao(*f->Q_NFeSelecionada, pasta.string());
    for (const auto& chave : chaves) {
        SCOPED_TRACE(chave);
        std::ifstream arquivo(pasta / (chave + ".xml"));
        std::string xml((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
        EXPECT_NE(xml.find("Id=\"NFe" + chave + "\""), std::string::npos);
    }
    std::filesystem::remove_all(pasta);
}

TEST_F(eDocLacos, ResendsTheEmailOfEachNoteToItsBillingAddresses) {
    f->gerenciaReenvioemails(*f->Q_NFeSelecionada);
    std::vector<std::string> enviados;
    // The key has 44 digits, so cutting at 40 leaves the last four, enough to tell the notes apart
    // next to the address.
    for (const auto& p : Pedidos("/ManagerAPIWeb/nfe/email"))
        enviados.push_back(p.Campo("ChaveNota").substr(40) + " " + p.Campo("EmailDestinatario"));
    const std::vector<std::string> esperados = {"8014 compras@mercado.com.br", "8014 fiscal@mercado.com.br",
                                                "8036 compras@mercado.com.br", "8036 fiscal@mercado.com.br"};
    // Two notes with two addresses each. The address registered twice is written to once, the CO
    // address not at all, and each address gets its own request.
    EXPECT_EQ(enviados, esperados);
    // The note whose recipient has no billing address is told and the next one follows.
    EXPECT_TRUE(Logou("Não  existe email cadastrado para destinatário: ACOUGUE, nota :802", ui::clRed));
}

TEST_F(eDocLacos, ResendsTheEmailOfEachNFSeThroughItsHandle) {
    // The server knows handles for the first and the third note only. The integration code by
    // which they are looked up is the note's id.
    fake.DefineNFSe(kCredenciais.cnpj, "1801", "H-1801");
    fake.DefineNFSe(kCredenciais.cnpj, "1803", "H-1803");
    // The second note gets a recipient with addresses this time, so it can fail only for its
    // missing handle. The query is then opened again because it still holds the old recipients.
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 40, NOME_DEST = 'MERCADO'");
    f->Q_NFeSelecionada->Close();
    f->Q_NFeSelecionada->Open();
    f->gerenciaEnvioemailsNFSe(*f->Q_NFeSelecionada);

    const auto emails = Pedidos("/ManagerAPIWeb/nfse/email");
    // Two notes with a handle times two addresses. ASSERT protects the reads at positions 0 and 3.
    ASSERT_EQ(emails.size(), 4u);
    const auto& e = emails[0];
    EXPECT_EQ(e.Campo("EmailTomador"), "compras@mercado.com.br");
    EXPECT_EQ(e.Campo("Handle"), "H-1801");
    EXPECT_EQ(e.Campo("CNPJ"), kCredenciais.cnpj);
    EXPECT_EQ(e.Campo("NomeCidade"), "Campo Grande");
    EXPECT_EQ(e.Campo("Assunto"), "Envio de Nota de Serviço Eletronica - 801");
    EXPECT_EQ(e.Campo("Texto"), "Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: 801");
    EXPECT_EQ(emails[3].Campo("Handle"), "H-1803");
    EXPECT_TRUE(Logou("Email enviado para fiscal@mercado.com.br! Nota: 801 ! Destinatário :MERCADO", ui::clGreen));
    // The note the server does not hold is told in red; the loop goes on and the buttons
    // are back at the end.
    EXPECT_TRUE(Logou("NFSe não encontrada no Manager e-Doc! CNPJ " + kCredenciais.cnpj + "Código Integração: 1802",
                      ui::clRed));
    const auto handles = Pedidos("/ManagerAPIWeb/nfse/consulta");
    // All three notes were looked up, so the one not found in the middle did not end the loop.
    ASSERT_EQ(handles.size(), 3u);
    EXPECT_EQ(handles[1].Parametro("Filtro"), "cnpj=" + kCredenciais.cnpj + " and idintegracao=1802");
    EXPECT_TRUE(f->btnEnvia->Enabled());
    EXPECT_TRUE(f->btnReenvia->Enabled());
}

// A CT-e counts as received when any of its freight titles has a receipt above zero.
TEST_F(eDocLacos, CTeWithReceivedTitles) {
    // CT-e 1 has two titles and a receipt of 0.01 on just one of them, which is enough. CT-e 2 has
    // a receipt of zero, CT-e 3 has a title without a receipt and CT-e 4 has no titles; these
    // three count as not received. The receipt for title 99 belongs to none of them.
    for (auto [cte, titulo] : {std::pair{1, 11}, std::pair{1, 12}, std::pair{2, 21}, std::pair{3, 31}})
        t.Insert("KORVA_FIS.CTE_TITULO_RECEBER", {{"ID_CTE", cte}, {"SEQUENCIAL_TITULO_RECEBER", titulo}});
    int id = 0;
    for (auto [titulo, valor] : {std::pair{12, 0.01}, std::pair{21, 0.0}, std::pair{99, 50.0}})
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_RECEBER",
                 {{"ID_RECEBIMENTO_TITULO_RECEBER", ++id}, {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"VALOR", valor}});
    const struct {
        int cte;
        bool recebido;
    } casos[] = {{1, true}, {2, false}, {3, false}, {4, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cte);
        EXPECT_EQ(f->CTeComRecebimento(c.cte), c.recebido);
    }
}

}  // namespace

namespace {

// A cattle purchase order lists the NF-e of its settlements in six ways (entry notes,
// return exit note, cancelled exit notes, return entry note, complements of a producer's
// note, cancelled entry notes), each only when the settlement is closed or the note
// already authorised, cancelled or denied; entry notes first, then exit notes.
TEST_F(eDoc, EveryNoteOfACattlePurchaseOrder) {
    // Settlements 1 to 3 belong to order 40, and only the first is closed. Settlement 4 belongs to
    // order 41 and is closed, so a note of it is kept out by its order and not by its situation.
    for (auto [acerto, ordem, encerrado] : {std::tuple{1, 40, 1}, std::tuple{2, 40, 0}, std::tuple{3, 40, 0},
                                            std::tuple{4, 41, 1}})
        t.Insert("KORVA_PEC.ACERTO",
                 {{"ID_ACERTO", acerto}, {"ID_ORDEM_COMPRA_GADO", ordem}, {"ENCERRADO", encerrado}});
    // Per settlement 1 (closed), 2 and 3 (open): a note in entry, in entry, authorised-like.
    const char* situacoes[] = {"D", "D", "A"};
    // Number, internal sequence and id are all the same, so the expected list can be read
    // directly. Origin F makes an exit note and FE an entry note.
    auto nota = [&](int id, const char* origem, const char* situacao) {
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                           {"SITUACAO", situacao},
                                           {"CODIGO_EMPRESA", 1},
                                           {"NUMERO_DOCUMENTO", id},
                                           {"ORIGEM", origem},
                                           {"SEQUENCIAL_NOTA", id},
                                           {"TIPO_DOCUMENTO", std::string(origem) == "F" ? 1 : 0}});
    };
    auto entrada = [&](int seq, int numero, int fornecedor) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", seq},
                                            {"CODIGO_EMPRESA", 1},
                                            {"NOTA_ENTRADA", numero},
                                            {"SERIE", "1"},
                                            {"CODIGO_FORNECEDOR", fornecedor}});
    };
    // The hundreds tell the way a note is tied to the order and the last digit its settlement: 100
    // entry, 200 return exit, 300 cancelled exit, 400 return entry, 500 complement, 600 cancelled
    // entry. Settlement 2 is open with its notes in typing, so none ending in 2 may be listed.
    for (int a = 1; a <= 3; ++a) {
        const char* s = situacoes[a - 1];
        nota(100 + a, "FE", s);
        t.Insert("KORVA_PEC.ACERTO_NOTA_FISCAL", {{"ID_ACERTO_NOTA_FISCAL", a},
                                                  {"ID_ACERTO", a},
                                                  {"SEQUENCIAL_NOTA_ENTRADA", 100 + a},
                                                  {"TIPO", "F"}});
        // For the open settlement 3 the situation is varied here and at 303, G and C in place of
        // A, so that more than the authorised one is shown to let a note through.
        nota(200 + a, "F", a == 3 ? "G" : s);
        nota(400 + a, "FE", s);
        t.Exec("UPDATE KORVA_PEC.ACERTO SET SEQUENCIAL_NOTA_SAIDA_DEVOLUCAO = " + std::to_string(200 + a) +
               ", SEQUENCIAL_NOTA_ENTRADA_DEVOLUCAO = " + std::to_string(400 + a) +
               " WHERE ID_ACERTO = " + std::to_string(a));
        nota(300 + a, "F", a == 3 ? "C" : s);
        nota(600 + a, "FE", s);
        t.Insert("KORVA_PEC.ACERTO_NOTA_CANCELADA", {{"ID_ACERTO_NOTA_CANCELADA", a},
                                                     {"ID_ACERTO", a},
                                                     {"SEQUENCIAL_NOTA_SAIDA", 300 + a},
                                                     {"SEQUENCIAL_NOTA_ENTRADA", 600 + a}});
        // The producer's note and its complement: same number, series, supplier, company.
        entrada(100 + a, 7000 + a, 9);
        // The complement has no direct link to the settlement. It is found through its entry row,
        // which repeats number, series, supplier and company of the settlement's own note: 7001
        // for both 101 and 501.
        nota(500 + a, "FE", s);
        entrada(500 + a, 7000 + a, 9);
    }
    // Not listed: another supplier's note of the same number; a note of another order.
    nota(504, "FE", "A");
    // Same number as 103 and 503 but supplier 8 instead of 9. Its NF-e is authorised, so the
    // supplier alone must keep it out.
    entrada(504, 7003, 8);
    nota(199, "FE", "A");
    t.Insert("KORVA_PEC.ACERTO_NOTA_FISCAL",
             {{"ID_ACERTO_NOTA_FISCAL", 9}, {"ID_ACERTO", 4}, {"SEQUENCIAL_NOTA_ENTRADA", 199}, {"TIPO", "F"}});

    auto* f = Abre();
    f->Q_OrdemCompra->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsInteger(40);
    f->Q_OrdemCompra->Open();
    std::string listadas;
    for (; !f->Q_OrdemCompra->Eof(); f->Q_OrdemCompra->Next())
        listadas += f->Q_OrdemCompra->FieldByName("TIPO")->AsString() +
                    f->Q_OrdemCompra->FieldByName("ID_NOTA_FISCAL")->AsString() + " ";
    // E or S followed by the id: the entry notes in ascending order, then the exit notes. Each of
    // the six ways brings its settlements 1 and 3.
    EXPECT_EQ(listadas, "E101 E103 E401 E403 E501 E503 E601 E603 S201 S203 S301 S303 ");
    ui::FreeAndNil(F_eDoc);
}

// Moving through the load lists: another load list brings the trip of its invoices; a
// move within the same load list does not read its trip again; a loop of the window's own
// (controls off) brings nothing.
TEST_F(eDoc, ScrollingToAnotherLoadListBringsItsTrip) {
    Romaneio(10, 1, "DD", 501);
    Romaneio(20, 1, "D", 601);
    t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 70}, {"SITUACAO", "D"}});
    // The trip is reached through note 1501 of list 10. List 20 has no CT-e, so standing on it
    // there is nothing to show in the trip tab.
    t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 70}, {"SEQUENCIAL_NOTA_SAIDA", 1501}, {"ID_CTE_VIAGEM", 5}});
    Chave(14, 20);
    Chave(14, 10);
    auto* f = Abre();
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        db::Query* q = f->Q_Romaneio;
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", db::Value(20)));
        // The tab is hidden by hand so that its coming back is proof that the trip was read.
        f->TabSheetViagem->SetTabVisible(false);
        // The window's own loop over the list does not stop at load list 10.
        q->DisableControls();
        q->Locate("SEQUENCIAL_ROMANEIO", db::Value(10));
        // The loop ends on list 20, where it started, so once the controls are on again no change
        // of load list is left to react to.
        q->Locate("SEQUENCIAL_ROMANEIO", db::Value(20));
        q->EnableControls();
        EXPECT_FALSE(f->TabSheetViagem->TabVisible());
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", db::Value(10)));
        EXPECT_TRUE(f->TabSheetViagem->TabVisible());
        EXPECT_EQ(f->Q_Viagem->RecordCount(), 1);
        // A second CT-e on the trip now: moving within load list 10 does not read it.
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 71}, {"SITUACAO", "D"}});
        // The new CT-e is on note 1502, which is also in list 10. A fresh read would give two
        // rows, so the count staying at 1 shows that the trip was not read again.
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 71}, {"SEQUENCIAL_NOTA_SAIDA", 1502}, {"ID_CTE_VIAGEM", 5}});
        q->Next();
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 10);
        EXPECT_EQ(f->Q_Viagem->RecordCount(), 1);
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

// Beside the notes of a load list: the CT-e of the trips that carry its invoices (trip
// tab) and the closed MDF-e filed under its master load list (MDF-e tab).
TEST_F(eDoc, TripAndManifestsBesideTheLoadList) {
    Romaneio(10, 1, "D", 501);
    Romaneio(20, 1, "D", 601);
    Romaneio(30, 1, "", 0);
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = 30 WHERE SEQUENCIAL_ROMANEIO = 10");
    // Trip 5 carries load list 10's note (CT-e 70) and another load list's (CT-e 71).
    for (auto [cte, nota, viagem] : {std::tuple{70, 1501, 5}, std::tuple{71, 9999, 5}, std::tuple{72, 2601, 6}}) {
        // CT-e 72 gets a trip row but no CT-e of its own. List 20's note 2601 is on that trip, and
        // with no CT-e behind it the trip tab must stay away.
        if (cte != 72) t.Insert("KORVA_FIS.CTE", {{"ID_CTE", cte}, {"SITUACAO", cte == 70 ? "D" : "A"}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO",
                 {{"ID_CTE", cte}, {"SEQUENCIAL_NOTA_SAIDA", nota}, {"ID_CTE_VIAGEM", viagem}});
    }
    for (auto [mdfe, romaneio, fechamento, viagem] :
         {std::tuple{21, 30, "F", 0}, std::tuple{22, 10, "F", 0}, std::tuple{23, 30, "A", 0}, std::tuple{24, 0, "F", 6}})
        t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", mdfe},
                                    {"SEQUENCIAL_ROMANEIO", romaneio},
                                    {"SITUACAO", "A"},
                                    {"NUMERO_MDFE", 100 - mdfe},
                                    {"SITUACAO_FECHAMENTO", fechamento},
                                    {"ID_CTE_VIAGEM", viagem ? db::Value(viagem) : db::Value()}});
    auto coluna = [](ui::DBGrid* g, const char* campo) {
        std::string s;
        for (int i = 0; i < g->RowCount(); ++i) s += g->CellText(i, g->ColumnByField(campo)) + " ";
        return s;
    };
    // For list 10 manifest 21 alone is expected. 22 is closed but filed under list 10 itself and
    // not under its master 30, 23 is not closed, and 24 belongs to trip 6. List 20 has no master
    // and shows neither tab.
    const struct {
        int romaneio;
        bool viagem, mdfe;
        std::string ctes, mdfes;
    } casos[] = {{10, true, true, "70 71 ", "21 "}, {20, false, false, "", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.romaneio);
        Chave(14, c.romaneio);
        auto* f = Abre();
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            EXPECT_TRUE(f->TabSheetRomaneio->TabVisible());
            EXPECT_EQ(f->TabSheetViagem->TabVisible(), c.viagem);
            EXPECT_EQ(f->TabSheetMDFe->TabVisible(), c.mdfe);
            // Although the other tabs come up, the load list stays in front and its query is the
            // current one.
            EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheetRomaneio);
            EXPECT_EQ(f->queryDaAbaAtual(), f->Q_Romaneio);
            if (c.viagem) {
                EXPECT_EQ(coluna(f->cxGridViagem, "ID_CTE"), c.ctes);
            }
            if (c.mdfe) {
                EXPECT_EQ(coluna(f->grdMDFe, "ID_MDFE"), c.mdfes);
            }
            j.Close();
        });
        f->gerenciarRomaneio();
        ui::FreeAndNil(F_eDoc);
    }
    // The trip's own manifests join by union those of the load list.
    auto* f = Abre();
    // Trip 6 does not belong to list 10; it is passed in by hand to bring manifest 24 in beside
    // manifest 21 of the master load list.
    f->verificarMDFeRomaneioViagem(10, 6);
    EXPECT_TRUE(f->TabSheetMDFe->TabVisible());
    // Without the load-list tab, the list of the tab shown: the trip's, then the manifests'
    // once the trip tab goes away.
    for (ui::TabSheet* aba :
         {f->TabSheetNFe, f->TabSheetRomaneio, f->TabSheetOrdemCompra, f->TabSheetCTe, f->TabSheetNFSe})
        aba->SetTabVisible(false);
    f->TabSheetViagem->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetViagem);
    EXPECT_EQ(f->queryDaAbaAtual(), f->Q_Viagem);
    f->TabSheetViagem->SetTabVisible(false);
    EXPECT_EQ(f->queryDaAbaAtual(), f->Q_MDFe);
    std::string ids;
    for (f->Q_MDFe->First(); !f->Q_MDFe->Eof(); f->Q_MDFe->Next()) ids += f->Q_MDFe->FieldByName("ID_MDFE")->AsString() + " ";
    // The numbers run against the ids, as they are 100 less the id: manifest 24 has number 76 and
    // manifest 21 has 79. The result is thus in order of number and not of id.
    EXPECT_EQ(ids, "24 21 ");
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// The load-list list shows the charge species and bank of the note's own titles, else of
// the titles raised on its order; a note with neither shows none.
TEST_F(eDoc, ChargeSpeciesOfTheNoteElseOfItsOrder) {
    Romaneio(10, 1, "DDD", 501);
    // Note 1501 gets order 2501, and so on. Orders and notes have different numbers here, so a
    // title tied to an order cannot match a note by accident.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = ID_NOTA_FISCAL + 1000");
    for (auto [id, descricao] : {std::pair{1, "BOLETO ITAU"}, std::pair{2, "CARTEIRA"}})
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", id}, {"DESCRICAO", descricao}});
    // Note 501: a title of its own (species 1) and one of its order (species 2);
    // note 502: its order's only; note 503: none.
    const struct {
        int titulo, especie, banco;
        db::Value nota, pedido;
    } titulos[] = {{1, 1, 341, db::Value(1501), db::Value()},
                   {2, 2, 1, db::Value(), db::Value(2501)},
                   {3, 2, 1, db::Value(), db::Value(2502)}};
    for (const auto& ti : titulos) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", ti.titulo},
                                              {"ID_ESPECIE_COBRANCA", ti.especie},
                                              {"CODIGO_BANCO", ti.banco},
                                              {"VALOR", 812.37}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", ti.titulo},
                                                             {"SEQUENCIAL_NOTA_SAIDA", ti.nota},
                                                             {"SEQUENCIAL_PEDIDO", ti.pedido}});
    }
    Chave(14, 10);
    auto* f = Abre();
    // The query is opened directly, without the window, because only what it reads is in question.
    f->Q_Romaneio->Open();
    std::string lidas;
    for (; !f->Q_Romaneio->Eof(); f->Q_Romaneio->Next())
        lidas += f->Q_Romaneio->FieldByName("ESPECIE_COBRANCA")->AsString() + "/" +
                 f->Q_Romaneio->FieldByName("BANCO")->AsString() + " ";
    // Note 501 gives one row although two titles could serve it: its own comes first and the
    // order's is not added. The last pair is empty but the row is there, so a note without titles
    // is not lost from the list.
    EXPECT_EQ(lidas, "BOLETO ITAU/341 CARTEIRA/1 / ");
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// The boleto-registration client and the logistics clients, recording what reached them.
class BoletosDuplo : public edoc::integracoes::ServicoBoletos {
public:
    // Keeps a reference to the test's list of calls. The form owns this object, so the test must
    // free the form while that vector still exists.
    explicit BoletosDuplo(std::vector<std::string>& c) : chamadas(c) {}
    bool GerenciarGeracaoBoleto(std::int64_t, edoc::integracoes::OperacaoBoleto, bool, bool) override {
        chamadas.push_back("gera");
        return true;
    }
    // The titles are written into the record, so a test sees not only that they were included but
    // which ones, and whether they came in one call or in several.
    void IncluirBoletos(const std::vector<std::int64_t>& titulos, const edoc::integracoes::Log&) override {
        std::string s = "inclui";
        for (double t : titulos) s += " " + std::to_string(static_cast<int>(t));
        chamadas.push_back(s);
    }
    void ConsultarSalvarBoletos(const std::vector<std::int64_t>&) override { chamadas.push_back("consulta"); }
    void ImprimirBoletosLote(const std::vector<std::int64_t>&) override { chamadas.push_back("imprime"); }
    std::vector<std::string>& chamadas;
};

class LogisticaDupla : public edoc::integracoes::ServicoLogistica {
public:
    // Given the same vector as the boleto client, it writes into one common record, which shows
    // the order of calls across both services.
    explicit LogisticaDupla(std::vector<std::string>& c) : chamadas(c) {}
    Resultado EnviarViagemMonitoramento(std::int64_t romaneio, std::int64_t empresa) override {
        chamadas.push_back("viagem " + std::to_string(romaneio) + " " + std::to_string(empresa));
        return {1, "Viagem importada", ""};
    }
    Resultado CancelarViagemMonitoramento(const std::string&, std::int64_t romaneio, std::int64_t) override {
        chamadas.push_back("cancela viagem " + std::to_string(romaneio));
        return {1, "", "Cancelada"};
    }
    void ExportarSafeTrace(std::int64_t romaneio, std::int64_t) override {
        chamadas.push_back("safe " + std::to_string(romaneio));
    }
    Integracao IntegrarViagem(std::int64_t romaneio, std::int64_t) override {
        chamadas.push_back("integra " + std::to_string(romaneio));
        return {true, ""};
    }
    std::vector<std::string>& chamadas;
};

// "Envia" on the load-list tab: the lot goes and then, in their order, Supplier Pay's
// invoicing, the boletos (a PM account: the titles go to the registration service),
// trip monitoring, traceability, the carrier's e-mail and the customer's expedition file.
TEST_F(eDoc, SendingOnTheLoadListRunsEveryIntegration) {
    // Everything the send can trigger is switched on at once. The figures are chosen so that one
    // id, 1701 or 1702, serves as NF-e, outgoing note, order and title, and the checks can follow
    // each note by that number.
    Romaneio(10, 1, "DD", 701);
    const std::vector<std::string> chaves = {"50261212345678000195550010000007011000007018",
                                             "50261212345678000195550010000007021000007023"};
    for (int i = 0; i < 2; ++i) {
        const std::string id = std::to_string(1701 + i);
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + chaves[i] +
               "', ESPECIE = 'NFE', ID_ENTIDADE_DEST = 50, SEQUENCIAL_NOTA = " + id + " WHERE ID_NOTA_FISCAL = " + id);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SEQUENCIAL_PEDIDO = " + id +
               ", SEQUENCIAL_TRANSPORTADORA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = " + id);
        // The transaction code on the order is its existing pre-authorisation. Without one the
        // send would be refused, as ARefusedPreAuthorisationSendsNothing shows.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1701 + i},
                                      {"NUMERO_PEDIDO", 88001 + i},
                                      {"CODIGO_CLIENTE", 9},
                                      {"SUPPLIER_CODIGO_TRANSACAO", "SP-" + id}});
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1701 + i},
                                              {"ID_ESPECIE_COBRANCA", 1},
                                              {"SEQUENCIAL_CONTA_CORRENTE", 1},
                                              {"NUMERO_TITULO_BANCO", "0000" + id},
                                              {"VALOR", 4211.37 + i}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", 1701 + i}, {"SEQUENCIAL_NOTA_SAIDA", 1701 + i}});
        fake.DefineDesfecho(chaves[i], {"AUTORIZADA", "100", "Autorizado o uso da NF-e"});
        Completa(1701 + i);
    }
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}});
    // The account's remittance type PM is what leads the titles to the registration client. Its
    // double then records the three calls: include, consult and print.
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 1}, {"TIPO_REMESSA", "PM"}});
    // The company's switches for trip monitoring and traceability, and the text used for the
    // expedition e-mail. Monitoring also asks for the carrier's own switch, set with its row
    // further down.
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                      {"UTILIZA_MONITORAMENTO_VIAGEM", 1},
                                      {"LAYOUT_INTEGRACAO", "R"},
                                      {"INTEGRA_SAFE_TRACE", 1},
                                      {"ID_AUTO_TEXTO_EXPED_FAT_EMAIL", 3}});
    // The customer: financed by Supplier Pay, traced, and it takes an expedition file.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ID_ENTIDADE = 50 WHERE CODIGO_CLIENTE = 9");
    t.InsertRows("KORVA_VEN.ENTIDADE", {{{"ID_ENTIDADE", 50}, {"NOME", "MERCADO BOM PRECO LTDA"}},
                                        {{"ID_ENTIDADE", 60}, {"NOME", "Rápido Sul"}}});
    t.Insert("KORVA_FIN.TIPO_ANALISE_CREDITO", {{"ID_TIPO_ANALISE_CREDITO", 1}, {"FORMA_ANALISE_CREDITO", 2}});
    t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 50},
                                   {"ATIVO_SAFE_TRACE", 1},
                                   {"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", 1},
                                   {"ID_LAYOUT_ARQUIVO_EXP_REC", 1},
                                   {"ID_TIPO_ANALISE_CREDITO", 1}});
    t.InsertRows("KORVA_VEN.ENTIDADE_EMAIL",
                 {{{"ID_ENTIDADE_EMAIL", 1}, {"ID_ENTIDADE", 50}, {"TIPO_MAIL", "FA"}, {"EMAIL", "nf@bompreco.com.br"}},
                  {{"ID_ENTIDADE_EMAIL", 2}, {"ID_ENTIDADE", 60}, {"TIPO_MAIL", "FA"}, {"EMAIL", "carga@rapido.com.br"}}});
    // The expedition file is laid out by the customer's layout: the lot first, then the net weight
    // in the given format. The lots below supply one line of data for each note.
    t.Insert("KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC",
             {{"ID_LAYOUT_ARQUIVO_EXP_REC", 1}, {"FORMATO", "P"}, {"ATIVO", 1}, {"EXPEDICAO", 1}});
    t.InsertRows("KORVA_VEN.LAYOUT_EXP_REC_CAMPOS", {{{"ID_LAYOUT_EXP_REC_CAMPOS", 1},
                                                      {"ID_LAYOUT_ARQUIVO_EXP_REC", 1},
                                                      {"CAMPO", "LOTE"},
                                                      {"FORMATO", "XXXXXX"},
                                                      {"ORDEM", 1}},
                                                     {{"ID_LAYOUT_EXP_REC_CAMPOS", 2},
                                                      {"ID_LAYOUT_ARQUIVO_EXP_REC", 1},
                                                      {"CAMPO", "PESO_LIQUIDO"},
                                                      {"FORMATO", "0000,00"},
                                                      {"ORDEM", 2}}});
    for (int i = 0; i < 2; ++i) {
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 71 + i}, {"SEQUENCIAL_NOTA_SAIDA", 1701 + i}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 1 + i},
                                                {"SEQUENCIAL_ITEM_PEDIDO", 1},
                                                {"ID_ITEM_SAIDA_PRODUTO", 71 + i},
                                                {"ID_LOTE", "L" + std::to_string(31 + i)},
                                                {"PESO", 18.35 + i},
                                                {"QUANTIDADE", 1}});
    }
    // The process number keeps the two kinds of e-mail apart: 7 for the customer's expedition file
    // and 8 for the carrier's notice. The checks at the end count the notifications by these
    // numbers.
    t.InsertRows("KORVA.PROCESSO_NOTIFICACAO", {{{"ID_PROCESSO_NOTIFICACAO", 7}, {"REMETENTE_DEFAULT", "exp@frig.com.br"}},
                                                {{"ID_PROCESSO_NOTIFICACAO", 8}}});
    // One placeholder is written in small letters and the other in capitals within the same text,
    // and both spellings are used in what is set up here. Text 3 is chosen by the company's
    // parameters, text 5 by the carrier.
    t.InsertRows("KORVA.AUTO_TEXTO", {{{"ID_AUTO_TEXTO", 3},
                                       {"ASSUNTO", "Expedição do pedido <numero_pedido>"},
                                       {"MENSAGEM", "Segue o arquivo do pedido <NUMERO_PEDIDO>."},
                                       {"ID_PROCESSO_NOTIFICACAO", 7}},
                                      {{"ID_AUTO_TEXTO", 5},
                                       {"ASSUNTO", "Carga <SEQUENCIAL_ROMANEIO>"},
                                       {"MENSAGEM", "<lista_dados_notas>"},
                                       {"ID_PROCESSO_NOTIFICACAO", 8}}});
    // The carrier monitors its trips and wants the e-mail of what it carries.
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1},
                                          {"ID_ENTIDADE", 60},
                                          {"RAZAO_SOCIAL", "Rápido Sul"},
                                          {"ENVIAR_EMAIL_TRANSPORTADORA", 1},
                                          {"ID_AUTO_TEXTO", 5},
                                          {"UTILIZA_SISTEMA_MONITORAMENTO", 1}});
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1 WHERE SEQUENCIAL_ROMANEIO = 10");
    Chave(14, 10);

    std::vector<std::string> chamadas;
    auto* f = Abre();
    // The doubles take their places before the window is shown, so the integrations started by the
    // send find them there.
    f->servicosIntegracao.boletos = std::make_unique<BoletosDuplo>(chamadas);
    f->servicosIntegracao.logistica = std::make_unique<LogisticaDupla>(chamadas);
    std::vector<std::string> linhas, vermelhas;
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        robot.Click(*f->btnEnvia);
        for (const auto& l : f->RichProgresso->LogLines()) {
            linhas.push_back(l.text);
            // Red lines are the failures of a step. They are kept apart so the test can require
            // that there are none and print the first one if there is.
            if (l.color == ui::clRed) vermelhas.push_back(l.text);
        }
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);

    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A'"), db::Value(2));
    EXPECT_TRUE(vermelhas.empty()) << vermelhas.front();
    // The titles of both notes go in one call and the load list is sent once, not once per note.
    // No "gera" appears, so the titles were registered through this client's other calls.
    EXPECT_EQ(chamadas, (std::vector<std::string>{"inclui 1701 1702", "consulta", "imprime", "viagem 10 1", "safe 10"}));
    // The code each title ends up with is "SP-" and its own number. That works out because title
    // and order share their number, and the order's transaction code was built from it.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SUPPLIER_CODIGO_AUTORIZACAO = 'SP-' || "
                       "SEQUENCIAL_TITULO_RECEBER"),
              db::Value(2));
    // One notice for the whole load, addressed to the carrier and still marked as not sent: it is
    // left as a row for later sending. The customer gets two, one for each order, each with its
    // file attached.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 8 AND DESTINATARIO = "
                       "'carga@rapido.com.br' AND ENVIADO = 0"),
              db::Value(1));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO N, KORVA.NOTIFICACAO_ANEXO A WHERE A.ID_NOTIFICACAO = "
                       "N.ID_NOTIFICACAO AND N.ID_PROCESSO_NOTIFICACAO = 7 AND N.DESTINATARIO = 'nf@bompreco.com.br'"),
              db::Value(2));
    // The steps in their order.
    auto posicao = [&](const std::string& inicio) {
        // Finds the first line that begins with the text. A step that never ran fails here by
        // name, and its position is then the end of the log.
        auto it = std::find_if(linhas.begin(), linhas.end(), [&](const std::string& l) { return l.starts_with(inicio); });
        EXPECT_NE(it, linhas.end()) << inicio;
        return it - linhas.begin();
    };
    const std::vector<std::string> ordem = {"Enviando Lote",
                                            "Supplier Pay - Enviando Faturamento",
                                            "Supplier Pay - Solicitando Boletos",
                                            "Incluindo Boletos no PlugBoleto",
                                            "Iniciando o envio do XML da Viagem",
                                            "Iniciando o envio do XML da Safe Trace",
                                            "Configurando Layout Da Expedição"};
    // Each of the seven beginnings is compared with the one before it. A step that moves ahead of
    // its neighbour fails with the name of the later one.
    for (std::size_t i = 1; i < ordem.size(); ++i) EXPECT_LT(posicao(ordem[i - 1]), posicao(ordem[i])) << ordem[i];
}

// "Monitoramento" sends the trips of the selected notes' load lists once the clerk
// confirms; a No sends nothing.
TEST_F(eDoc, TripMonitoringByHand) {
    for (const int resposta : {ui::mrYes, ui::mrNo}) {
        SCOPED_TRACE(resposta == ui::mrYes ? "confirmed" : "declined");
        // The second round builds the same load list with the same ids, so the rows of the first
        // have to go first.
        t.Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10");
        t.Exec("DELETE FROM KORVA_VEN.PARAMETROS");
        t.Exec("DELETE FROM KORVA_VEN.TRANSPORTADORA");
        Romaneio(10, 1, "AA", 701);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I'");
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1 WHERE SEQUENCIAL_ROMANEIO = 10");
        // Monitoring depends on two switches, the carrier's here and the company's below, and on
        // the load list naming that carrier. With all three the button is expected to be visible.
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"UTILIZA_SISTEMA_MONITORAMENTO", 1}});
        t.Insert("KORVA_VEN.PARAMETROS",
                 {{"CODIGO_EMPRESA", 1}, {"UTILIZA_MONITORAMENTO_VIAGEM", 1}, {"LAYOUT_INTEGRACAO", "R"}});
        Chave(14, 10);
        std::vector<std::string> chamadas;
        auto* f = Abre();
        f->servicosIntegracao.logistica = std::make_unique<LogisticaDupla>(chamadas);
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            EXPECT_TRUE(f->btnMonitoramento->Visible());
            robot.Click(*f->b_SelecionarTodos);
            robot.ExpectMessage(ui::mtConfirmation, "Confirma o envio do XML Viagem para Monitoramento?", resposta);
            robot.Click(*f->btnMonitoramento);
            j.Close();
        });
        f->gerenciarRomaneio();
        ui::FreeAndNil(F_eDoc);
        // Two notes are ticked but they share load list 10, so a single trip for company 1 goes
        // out. The empty list after No shows that nothing was called before the question was
        // answered.
        EXPECT_EQ(chamadas, resposta == ui::mrYes ? std::vector<std::string>{"viagem 10 1"} : std::vector<std::string>{});
    }
}

// The card checkout, answering each order's payment query and capture.
class CartaoDuplo : public edoc::integracoes::ServicoCartao {
public:
    // Both calls answer "OK", so a payment refused in the test is refused because of the
    // transaction history in the database and not because of the checkout's reply.
    explicit CartaoDuplo(std::vector<std::string>& c) : chamadas(c) {}
    std::string ConsultarPagamento(std::int64_t pedido) override {
        chamadas.push_back("consulta " + std::to_string(pedido));
        return "OK";
    }
    std::string CapturarTransacao(std::int64_t pedido) override {
        chamadas.push_back("captura " + std::to_string(pedido));
        return "OK";
    }
    std::vector<std::string>& chamadas;
};

// A note whose card pre-authorisation is refused before the send stays in typing with its
// red line and out of the lot; the other note of the load list goes and is authorised.
TEST_F(eDoc, ARefusedCardPaymentLeavesItsNoteOutOfTheLot) {
    Romaneio(10, 1, "DD", 701);
    const std::vector<std::string> chaves = {"50261212345678000195550010000007011000007018",
                                             "50261212345678000195550010000007021000007023"};
    t.InsertRows("KORVA_FIN.ESPECIE_COBRANCA", {{{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CT"}, {"TIPO_INTEGRACAO_API", 1}},
                                                {{"ID_ESPECIE_COBRANCA", 2}, {"TIPO", "CT"}, {"TIPO_INTEGRACAO_API", 1}}});
    // Each note has its own order and each order its own charge species, both paid by card through
    // the API. What sets the two apart is the transaction history inserted below.
    for (int i = 0; i < 2; ++i) {
        const std::string id = std::to_string(1701 + i);
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + chaves[i] + "', ESPECIE = 'NFE' WHERE ID_NOTA_FISCAL = " + id);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = " + id + " WHERE SEQUENCIAL_NOTA_SAIDA = " + id);
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1701 + i}, {"CODIGO_CLIENTE", 9}, {"ID_ESPECIE_COBRANCA", 1 + i}});
        Completa(1701 + i);
        fake.DefineDesfecho(chaves[i], {"AUTORIZADA", "100", "Autorizado o uso da NF-e"});
        // The first order's payment was denied at the checkout; the second covers its note.
        t.Insert("KORVA_VEN.HISTORICO_TRANSACAO_CARTAO", {{"ID_HISTORICO_TRANSACAO_CARTAO", 1 + i},
                                                          {"SEQUENCIAL_PEDIDO", 1701 + i},
                                                          {"OPERACAO", "F"},
                                                          {"DATA", "10/12/2026 09:00"},
                                                          {"STATUS", i == 0 ? 3 : 2},
                                                          {"VALOR", 1000},
                                                          {"VIGENCIA_AUTORIZACAO", "31/12/2999"}});
    }
    // The fake would authorise both notes, so if the refused one were sent it would come back
    // authorised and the check of its situation would fail.
    Chave(14, 10);
    auto* f = Abre();
    std::vector<std::string> checkout;
    f->servicosIntegracao.cartao = std::make_unique<CartaoDuplo>(checkout);
    std::vector<std::string> boletos;
    // A recording boleto client is put in so that the send has one to work with; what it records
    // is not compared in this test.
    f->servicosIntegracao.boletos = std::make_unique<BoletosDuplo>(boletos);
    std::vector<std::string> vermelhas;
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        robot.Click(*f->btnEnvia);
        for (const auto& l : f->RichProgresso->LogLines())
            if (l.color == ui::clRed && !l.text.empty()) vermelhas.push_back(l.text);
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
    // Exactly one red line, naming the order and the status. The second note leaves no such line,
    // so the refusal did not spill over to it.
    EXPECT_EQ(vermelhas,
              (std::vector<std::string>{"A Pré Autorização do Cartão de Crédito do Pedido 1701 está com status (Negado)"}));
    EXPECT_EQ(t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1701"), db::Value("D"));
    EXPECT_EQ(t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1702"), db::Value("A"));
    EXPECT_FALSE(fake.BuscaDocumento(chaves[0]).has_value()) << "the refused note never reached the server";
    EXPECT_TRUE(fake.BuscaDocumento(chaves[1]).has_value());
    // Both payments are queried, but money is captured only for the order whose note was sent. A
    // capture for 1701 would charge a customer whose invoice was never issued.
    EXPECT_EQ(checkout, (std::vector<std::string>{"consulta 1701", "consulta 1702", "captura 1702"}));
}

// A refused Supplier Pay pre-authorisation stops the send before any note goes.
TEST_F(eDoc, ARefusedPreAuthorisationSendsNothing) {
    Romaneio(10, 1, "DD", 701);
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ID_ENTIDADE = 50 WHERE CODIGO_CLIENTE = 9");
    t.Insert("KORVA_FIN.TIPO_ANALISE_CREDITO", {{"ID_TIPO_ANALISE_CREDITO", 1}, {"FORMA_ANALISE_CREDITO", 2}});
    t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 50}, {"ID_TIPO_ANALISE_CREDITO", 1}});
    // Both notes share order 5, which has no transaction code. The customer's credit analysis of
    // form 2 is what makes the code required.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 5");
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 5}, {"CODIGO_CLIENTE", 9}});
    Chave(14, 10);
    auto* f = Abre();
    std::vector<std::string> vermelhas;
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        robot.Click(*f->btnEnvia);
        for (const auto& l : f->RichProgresso->LogLines())
            if (l.color == ui::clRed && !l.text.empty()) vermelhas.push_back(l.text);
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
    // One line although two notes hang on the order: the check stops at the first refusal or goes
    // by order, and in either case the clerk reads it once.
    EXPECT_EQ(vermelhas, (std::vector<std::string>{"Supplier Pay: o pedido 5 não possui pré-autorização."}));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE SITUACAO = 'D'"), db::Value(2));
    // The requests made by the opening are allowed, so the list is not expected to be empty; only
    // a call to the send address would be wrong. The situations in the database confirm the same
    // from the other side.
    const auto requisicoes = fake.Requisicoes();
    EXPECT_TRUE(std::none_of(requisicoes.begin(), requisicoes.end(),
                             [](const auto& r) { return r.caminho.ends_with("/nfe/envia"); }));
}

// "Desfazer Faturamento" on the load-list tab: a ticked note already sent refuses the
// undo; the clerk's No changes nothing; Yes undoes every ticked order.
TEST_F(eDoc, UndoOfTheLoadListsInvoicing) {
    // An empty `aviso` means that the confirmation is expected instead of the warning, with
    // `resposta` as the answer. In the first case no question is asked, so its 0 is never used.
    const struct {
        const char* caso;
        const char* situacoes;
        int resposta;
        const char* aviso;
        const char* depois;
    } casos[] = {
        {"an authorised note ticked", "DA", 0, "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!",
         "DA"},
        {"the clerk says no", "DD", ui::mrNo, "", "DD"},
        {"the clerk says yes", "DD", ui::mrYes, "", "CC"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        t.Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10");
        Romaneio(10, 1, caso.situacoes, 701);
        // Each note gets an order of its own, as the undo works by order. Both notes must
        // therefore be undone separately when the clerk says Yes.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = SEQUENCIAL_NOTA_SAIDA");
        Chave(14, 10);
        auto* f = Abre();
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            EXPECT_TRUE(f->btnDesfazer->Visible());
            robot.Click(*f->b_SelecionarTodos);
            if (*caso.aviso) {
                robot.ExpectMessage(ui::mtWarning, caso.aviso);
            } else {
                robot.ExpectMessage(ui::mtConfirmation, "Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?",
                                    caso.resposta);
            }
            // The closing message is queued only for Yes. After a No the window must stay silent,
            // as there is nothing to report.
            if (caso.resposta == ui::mrYes) robot.ExpectMessage(ui::mtInformation, "Processamento Concluído!");
            robot.Click(*f->btnDesfazer);
            j.Close();
        });
        f->gerenciarRomaneio();
        ui::FreeAndNil(F_eDoc);
        std::string depois;
        for (int id : {1701, 1702})
            depois += t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
                          .Text();
        // The first case keeps "DA": one authorised note among the ticked ones holds back the undo
        // of the note in typing too. After Yes both notes remain as rows with situation C and are
        // not deleted.
        EXPECT_EQ(depois, caso.depois);
    }
}

}  // namespace
