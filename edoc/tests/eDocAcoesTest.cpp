// The document manager's Print, View and Cancel of NF-e, the voiding, remarks and
// certificate dialogs, driven by the robot on the fixture database against the loopback
// fake of the document-manager server.
#include <gtest/gtest.h>

#include <filesystem>

#include "edoc/integrations/Boletos.h"
#include "returns/labels/U_ExportacaoProdutosExpedidos.h"
#include "edoc/window/U_Inutilizacao_eDoc.h"
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "edoc/window/U_eDocCancelamento.h"
#include "platform/core/Exceptions.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

// Inserts notes and their surroundings into a test database, opens the document manager on load
// list 10, plays the clerk's clicks, and checks what is left behind: situations in the tables,
// requests received by the fake server, printed PDFs and messages. The fixture prepares the
// company and the server address; Nota adds a note, Marca ticks rows, and Janela runs a test's
// steps while the window is modal. Answers to messages and handlers for inner windows are queued
// on the robot before the click that raises them, because that click returns after those dialogs
// have closed. The database outlives a window, so a test that opens several restores the rows it
// varies and fills list 14 again.
std::string ChaveNFe(int id) {
    // Adding 100000 keeps the number at six digits, so different notes get different keys: 501
    // contributes "100501".
    std::string c = "502403123456780001955500100" + std::to_string(100000 + id) + "1";
    // The prefix has 27 characters, the number 6 and the closing digit 1, which makes 34; ten
    // sevens pad the key to the 44 characters of an access key. The check digit is not computed.
    c.resize(44, '7');
    return c;
}

// GoogleTest builds a fresh fixture for each test, so database, robot and fake server start anew.
// Members are destroyed in reverse order: the fake server first, the database last.
class Acoes : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // Listens under a host and port of its own, which SetUp writes into the parameters; that is
    // how the window's requests end up here.
    fake_edoc::FakeEdoc fake;

    void SetUp() override {
        // Pins the clock to the day the notes below are dated. The voiding test depends on it too:
        // it expects "26" as the year sent to the server.
        robot.SetNow(core::EncodeDateTime(2026, 12, 14, 10, 0, 0, 0));
        // City and state are read back by the certificate test, which expects them joined as
        // "Campo Grande - MS".
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"RAZAO_SOCIAL", "FRIGORIFICO SUL"},
                                       {"CGC", "12.345.678/0001-95"},
                                       {"UF", "MS"},
                                       {"CIDADE", "Campo Grande"},
                                       {"UTILIZA_NFE", 1}});
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"EDOC_HOST", fake.Host()},
                                          {"EDOC_PORTA", fake.Porta()},
                                          {"EDOC_GRUPO", "G"},
                                          {"EDOC_USUARIO", "u"},
                                          {"EDOC_SENHA", "s"},
                                          {"EDOC_DELIMITADOR", "|"}});
        // PDF mode is the starting point; tests that need the printer path set this parameter to 0
        // themselves.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"IMPRIME_DOCUMENTO_PDF", 1}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}});
        // List 14 names the load lists the window will show. The window empties it on closing, so
        // a test that opens a second window has to insert this row again.
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 14}, {"NUMERO", 10}});
    }

    // A note of load list 10 (its order `pedido`); authorised notes are known to the server.
    void Nota(int id, const std::string& situacao, int forma = 1, int pedido = 0) {
        // The id is used as the document number and the output note as well, so messages, keys and
        // tables all refer to the note by the same number.
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                           {"SITUACAO", situacao},
                                           {"CODIGO_EMPRESA", 1},
                                           {"NUMERO_DOCUMENTO", id},
                                           {"SERIE", "1"},
                                           {"FORMA_EMISSAO", forma},
                                           {"TIPO_DOCUMENTO", 1},
                                           {"NOME_DEST", "MERCADO BOM PRECO LTDA"},
                                           {"CHAVE_ACESSO", ChaveNFe(id)},
                                           {"SEQUENCIAL_NOTA", id},
                                           {"DATA_SAIDA_ENTRADA", core::EncodeDate(2026, 12, 14)}});
        // An order of 0 means none was given, and the note then takes its own id as order number.
        // Tests that also need order rows pass an explicit number such as 40.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                          {"NOTA_SAIDA", id},
                                          {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", 10},
                                          {"SEQUENCIAL_PEDIDO", pedido ? pedido : id},
                                          {"ID_NOTA_FISCAL", id}});
        // Notes in other situations are left unknown to the server, as they have not been
        // authorised there. The key has to match the one stored in the note, since both sides
        // identify the document by it.
        if (situacao == "A" || situacao == "C") {
            fake_edoc::Documento d;
            d.chave = ChaveNFe(id);
            fake.DefineDocumento(d);
        }
    }
    // A return occurrence on the order.
    void Devolucao(int pedido) {
        // The order number doubles as the id of the occurrence and of its item, so one call per
        // order is the limit: a second would insert the same ids again. The item row is the one
        // that names the order.
        t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", pedido}});
        t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM",
                 {{"ID_BOLETIM_OCORRENCIA_DEV_ITEM", pedido}, {"ID_BOLETIM_OCORRENCIA_DEV", pedido}, {"SEQUENCIAL_PEDIDO", pedido}});
    }
    // Ticks exactly the notes given on the load-list grid.
    static void Marca(TF_eDoc& f, const std::vector<int>& ids) {
        // Works on the grid's own data set, so the window sees the ticks at once without a query
        // being run again.
        db::DataSet* q = f.cxGridRomaneio->DataSet();
        for (q->First(); !q->Eof(); q->Next()) {
            const int id = int(q->FieldByName("ID_NOTA_FISCAL")->AsInteger());
            q->Edit();
            // Writes 0 as well as 1, so an earlier selection is undone. This lets a test tick
            // {501, 502, 503} and later {501, 502}; an empty list clears the grid.
            q->FieldByName("SEL")->SetAsInteger(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            q->Post();
        }
    }
    // Opens the window as the program does, through the global F_eDoc. The steps run inside the
    // modal handler, and the handler has to close the window, or the opening call below would not
    // come back.
    void Janela(const std::function<void(TF_eDoc&)>& passos) {
        auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
        // Registered before the window opens, because gerenciarRomaneio blocks until it is closed.
        // Capturing by reference is fine here: the handler runs and ends while this call is still
        // on the stack.
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            passos(*f);
            j.Close();
        });
        f->gerenciarRomaneio();
        // Frees the window and sets the global back to null, so the next call starts from nothing.
        // What a test checks after this point has to come from the database or from its own
        // variables.
        ui::FreeAndNil(F_eDoc);
    }
    // Asks the database and not the grid, so a test sees what was really stored.
    std::string Situacao(int id) {
        return t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .Text();
    }
};

// "Imprime" in PDF mode: the authorised notes print as one merged file through the print
// destination; the note in entry goes to the conference instead and the message says so.
TEST_F(Acoes, PrintMergesTheAuthorisedNotesAndNamesTheOthers) {
    // While this object lives, printed output goes to a sink in memory that the test can read. It
    // is declared before the window so that it covers the click.
    print::ScopedHeadlessPrinting impressao;
    Nota(501, "A");
    Nota(502, "D");
    Nota(503, "A");
    Janela([&](TF_eDoc& f) {
        // The selection mixes two authorised notes with 502, which is still in entry, so one click
        // takes both roads.
        Marca(f, {501, 502, 503});
        robot.ExpectMessage(ui::mtInformation, "Documentos impressos na impressora padrão!");
        robot.Click(*f.btnImprime);
        EXPECT_TRUE(f.btnImprime->Enabled());
    });
    // Two authorised notes but a single file: this is what shows that they were merged and not
    // printed one by one.
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    // List 5 carries the notes handed to the conference report; 502 is expected there.
    EXPECT_EQ(t.Scalar("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5"), db::Value(502));

    // Printer mode, only unauthorised notes: nothing reaches the server.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 0");
    // The first window emptied list 14 when it closed; without this row the second one would have
    // no notes to tick.
    t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 10)");
    // Forgets the requests of the PDF run, so that the check after the window judges the printer
    // run by itself.
    fake.LimpaRequisicoes();
    Janela([&](TF_eDoc& f) {
        Marca(f, {502});
        robot.ExpectMessage(ui::mtWarning,
                            "Os Documentos 502 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                            "Denegados!");
        robot.Click(*f.btnImprime);
    });
    // Compares path by path, so other calls to the server would be allowed; a print request is
    // what must not occur.
    for (const auto& r : fake.Requisicoes()) EXPECT_NE(r.caminho, "/ManagerAPIWeb/nfe/imprime");
    // Nothing ticked.
    t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 10)");
    Janela([&](TF_eDoc& f) {
        Marca(f, {});
        robot.ExpectMessage(ui::mtWarning, "Nenhum Documento Selecionado para ser Impresso!");
        robot.Click(*f.btnImprime);
    });
}

// A cancelled note with the company's stamp, last of the selection, prints on the printer as
// the conference report marked "Cancelado", with no request to the server; the note
// without the stamp is listed as not printed.
TEST_F(Acoes, AStampedCancelledNotePrintsAsTheMarkedConference) {
    print::ScopedHeadlessPrinting impressao;
    // Both settings matter: 0 selects the printer road, and the second parameter turns on the
    // stamp for cancelled notes.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 0, NFE_TARJA_CANCELADA = 1");
    Nota(501, "A");
    Nota(503, "C");
    Janela([&](TF_eDoc& f) {
        Marca(f, {501, 503});
        robot.ExpectMessage(ui::mtInformation, "Documentos impressos na impressora padrão!");
        robot.Click(*f.btnImprime);
    });
    // The single PDF in the sink is the conference of 503. Note 501 leaves no file here because
    // its printing is asked of the server, which the request count further down confirms.
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    const auto paginas = print::testing::InspectPdf(impressao.Sink().Pdfs()[0]);
    ASSERT_EQ(paginas.size(), 1u);
    const auto& textos = paginas[0].texts;
    // Looks for the word as a text of its own on the page, so a longer sentence containing it
    // would not satisfy the check.
    EXPECT_NE(std::find(textos.begin(), textos.end(), "Cancelado"), textos.end());
    int impressoes = 0;
    // The comparison gives 0 or 1, so the sum is the number of print requests.
    for (const auto& r : fake.Requisicoes()) impressoes += r.caminho == "/ManagerAPIWeb/nfe/imprime";
    EXPECT_EQ(impressoes, 1);  // the authorised note only
}

// The documents of notes: authorised notes and notes in entry emitted in contingency pass;
// a note in entry emitted normally is refused by number.
TEST_F(Acoes, DocumentsOfNotesNeedAuthorisedOrContingencyNotes) {
    Nota(501, "A");
    // Emission form 4 is what sets this note apart from 503: both are in situation D, but 503
    // keeps the default form 1 and is refused.
    Nota(502, "D", 4);
    Nota(503, "D");
    // The goods of 502's order came back for credit.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 88}, {"NOTA_ENTRADA", 3301}, {"VALOR_TOTAL", 980.5}});
    // Ties order 502 to entry note 88 with option C, for credit. Because of this row a voucher is
    // shown for 502 once the selection is accepted.
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 5},
                                                  {"SEQUENCIAL_PEDIDO", 502},
                                                  {"OPCAO_DEVOLUCAO", "C"},
                                                  {"SEQUENCIAL_NOTA_ENTRADA", 88}});
    int previews = 0;
    // Stays registered across both clicks. It closes the preview straight away, since an open
    // modal window would hold up the click.
    robot.OnModal("TF_Preview", [&](ui::Form& p) {
        ++previews;
        p.Close();
    });
    Janela([&](TF_eDoc& f) {
        Marca(f, {501, 502, 503});
        robot.ExpectMessage(ui::mtWarning,
                            "Não é permitido a impressão dos Documentos da(s) nota(s) 503 pois somente é permitido a "
                            "impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! ");
        robot.Click(*f.btnDocumentos);
        // One refused note stops the whole selection: nothing is shown for 501 and 502 either,
        // although they would pass alone.
        EXPECT_EQ(previews, 0);
        Marca(f, {501, 502});
        robot.Click(*f.btnDocumentos);
        EXPECT_EQ(previews, 1) << "the credit voucher of the last note";
    });
}

// The boleto window and the registration client as "Documentos" reaches them.
class BoletosDuploAcoes : public edoc::integracoes::ServicoBoletos {
public:
    // Stands in for the real boleto service and writes its calls down in order. The list belongs
    // to the test because the window owns this object and destroys it when it closes, before the
    // calls are compared.
    explicit BoletosDuploAcoes(std::vector<std::string>& c) : chamadas(c) {}
    bool GerenciarGeracaoBoleto(std::int64_t empresa, edoc::integracoes::OperacaoBoleto operacao, bool, bool) override {
        // The company is part of the entry, and the suffix appears for the viewing operation
        // alone, so "gera 1 visualizar" proves both at once. The two flags are not recorded.
        chamadas.push_back("gera " + std::to_string(empresa) +
                           (operacao == edoc::integracoes::OperacaoBoleto::Visualizar ? " visualizar" : ""));
        return true;
    }
    void IncluirBoletos(const std::vector<std::int64_t>& titulos, const edoc::integracoes::Log&) override {
        // Lists the titles in the order received; title 71 alone gives "inclui 71".
        std::string s = "inclui";
        for (double x : titulos) s += " " + std::to_string(static_cast<int>(x));
        chamadas.push_back(s);
    }
    void ConsultarSalvarBoletos(const std::vector<std::int64_t>&) override { chamadas.push_back("consulta"); }
    void ImprimirBoletosLote(const std::vector<std::int64_t>&) override { chamadas.push_back("imprime"); }
    void VisualizarDuplicatas(std::int64_t empresa) override { chamadas.push_back("duplicatas " + std::to_string(empresa)); }
    // A reference to the caller's list, which has to outlive the window.
    std::vector<std::string>& chamadas;
};

// "Documentos" of an authorised note: a "PM" account registers the load list's titles and
// nothing more; otherwise notes paid by trade bill print through the installation's layout
// and the others get their boletos, unless every title is written off.
TEST_F(Acoes, DocumentsRoadByRemittanceTypeAndPayment) {
    Nota(501, "A");
    // The two kinds of collection the cases switch between. The title itself stays on kind 1; it
    // is the order's kind, updated per case, that sends the note to the trade bill road.
    t.InsertRows("KORVA_FIN.ESPECIE_COBRANCA", {{{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}},
                                               {{"ID_ESPECIE_COBRANCA", 2}, {"TIPO", "CA"}}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 1}, {"NUMERO_CONTA", "4471"}, {"DIGITO", "2"}});
    // Pairs kind 1 with account 1, the same pair that title 71 below carries.
    t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO", {{"ID_ESPECIE_COBRANCA", 1}, {"SEQUENCIAL_CONTA_CORRENTE", 1}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 71},
                                          {"ID_ESPECIE_COBRANCA", 1},
                                          {"SEQUENCIAL_CONTA_CORRENTE", 1},
                                          {"NUMERO_TITULO_BANCO", "0000071"},
                                          {"VALOR", 1506.37}});
    // The link from title to note: without it the window could not get from note 501 to title 71.
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 71}, {"SEQUENCIAL_NOTA_SAIDA", 501}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 501}, {"SEQUENCIAL_ROMANEIO", 10}});
    // Inserted blank so that the update in each case has a row to change.
    t.Insert("KORVA.CONFIG_KORVA", {{"IMPRIME_DUPLICATA", ""}});
    struct Caso {
        // One row per road through the button. The messages are given in the order they appear,
        // and the calls must match exactly, so an empty list also proves that the boleto service
        // was left alone.
        const char* nome;
        const char* remessa;
        int especiePedido;  // 2: the order is paid by trade bill
        const char* layout;
        bool baixado;
        std::vector<std::pair<ui::TMsgDlgType, std::string>> mensagens;
        std::vector<std::string> chamadas;
    };
    // The outcome follows from four inputs. Account type PM registers, consults and prints in that
    // order, with title 71. For other accounts the order's kind decides: kind 1 shows the boletos
    // unless the title is written off, and kind 2 goes by the layout name, where a blank name does
    // nothing and without a message.
    const std::vector<Caso> casos = {
        {"a PM account registers the titles", "PM", 1, "", false, {}, {"inclui 71", "consulta", "imprime"}},
        {"boletos shown", "SM", 1, "", false, {}, {"gera 1 visualizar"}},
        {"titles written off",
         "SM",
         1,
         "",
         true,
         {{ui::mtWarning, "Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no "
                          "programa de Títulos a Receber."}},
         {}},
        {"trade bill without a layout", "SM", 2, "", false, {}, {}},
        {"trade bill of the standard layout", "SM", 2, "padrao", false, {}, {"duplicatas 1"}},
        {"trade bill of an exported layout",
         "SM",
         2,
         "EX_IMPRESSAO_DUPLICATA_FENDRIX",
         false,
         {{ui::mtError, "Não foi possível executar a impressão da(s) duplicata(s)!"}},
         {}},
        {"trade bill of an unknown layout",
         "SM",
         2,
         "EX_OUTRA",
         false,
         {{ui::mtWarning, "Layout de Duplicata (EX_OUTRA) não homologado para o eDoc! Verifique os parametros de "
                          "configuração do sistema."}},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The four updates set every input anew for each case, so no case depends on the one
        // before it.
        t.Exec(std::string("UPDATE KORVA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = '") + c.remessa + "'");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = " + std::to_string(c.especiePedido));
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_DUPLICATA = '") + c.layout + "'");
        // A filled DATA_BAIXA is what counts as written off; NULL puts the title back to open for
        // the next case.
        t.Exec(std::string("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = ") +
               (c.baixado ? "TO_DATE('01/12/2026', 'DD/MM/YYYY')" : "NULL"));
        std::vector<std::string> chamadas;
        // Deleting before inserting leaves exactly one row in list 14, whether or not the previous
        // window has emptied it.
        t.Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14");
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 14}, {"NUMERO", 10}});
        Janela([&](TF_eDoc& f) {
            // Has to happen after the window exists and before the click. The old service is
            // released by the assignment, and the double goes away with the window.
            f.servicosIntegracao.boletos = std::make_unique<BoletosDuploAcoes>(chamadas);
            Marca(f, {501});
            for (const auto& [tipo, texto] : c.mensagens) robot.ExpectMessage(tipo, texto);
            robot.Click(*f.btnDocumentos);
            // Also holds for the cases that end in a warning or an error: the buttons must not
            // stay disabled when a road stops early.
            EXPECT_TRUE(f.btnDocumentos->Enabled()) << "the buttons come back";
        });
        EXPECT_EQ(chamadas, c.chamadas);
        // Lists 7, 8 and 9 must be empty again after the click; left-over rows would leak into the
        // next selection that uses them.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (7, 8, 9)"), db::Value(0));
    }
}

// "Exporta XML" writes each authorised note's XML into the chosen folder under its key;
// "Reenvia Email" sends the note to its recipient's addresses.
TEST_F(Acoes, XmlExportAndEmailResend) {
    testing_files::TempDir pasta;
    Nota(501, "A");
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 9}, {"NOME", "MERCADO BOM PRECO LTDA"}});
    t.Insert("KORVA_VEN.ENTIDADE_EMAIL", {{"ID_ENTIDADE_EMAIL", 1}, {"ID_ENTIDADE", 9}, {"EMAIL", "compras@mercado.com.br"}, {"TIPO_MAIL", "FA"}});
    // Points the note at entity 9, whose address was just inserted, so the resend has a recipient
    // to find.
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 9");
    Janela([&](TF_eDoc& f) {
        Marca(f, {501});
        // The queue follows the order of the dialogs: first the question, then the choice of the
        // folder.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Exportar o XML?", ui::mrYes);
        robot.ExpectFolder(pasta.path.string());
        robot.Click(*f.btnExporta);
        EXPECT_NE(f.RichProgresso->Text().find("Xml gerado com Sucesso no caminho: " + pasta.path.string()),
                  std::string::npos);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja reenviar o email da nota Fiscal eletrônica?", ui::mrYes);
        robot.Click(*f.btnReenvia);
        // The folder dialog cancelled: nothing happens and the buttons come back.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Exportar o XML?", ui::mrYes);
        // An empty optional plays the clerk who leaves the folder dialog without choosing.
        robot.ExpectFolder(std::nullopt);
        robot.Click(*f.btnExporta);
        EXPECT_TRUE(f.btnExporta->Enabled());
    });
    // The file is named after the 44-character key, not the note number. Finding the root tag
    // shows that real XML was written and not just an empty file.
    EXPECT_NE(testing_files::ReadAll(pasta.path / (ChaveNFe(501) + ".xml")).find("<nfeProc"), std::string::npos);
    int emails = 0;
    // Counted over the whole test, so the two export clicks must not have sent an e-mail either.
    for (const auto& r : fake.Requisicoes()) emails += r.caminho == "/ManagerAPIWeb/nfe/email";
    EXPECT_EQ(emails, 1);
}

// "Preview": the authorised note's PDF is opened; the note in entry is shown as the
// conference report in the preview window; a cancelled last note without the stamp is
// refused in red.
TEST_F(Acoes, PreviewOpensThePdfAndShowsTheConferenceOfTheOthers) {
    Nota(501, "A");
    Nota(502, "D");
    Nota(503, "C");
    int previews = 0;
    robot.OnModal("TF_Preview", [&](ui::Form& p) {
        ++previews;
        p.Close();
    });
    Janela([&](TF_eDoc& f) {
        Marca(f, {501, 502});
        robot.Click(*f.btnPreview);
        // One preview for two notes: the window shown is the conference of 502, while 501 goes to
        // the system's viewer and is checked through the shell call below.
        EXPECT_EQ(previews, 1);
        // Guards the back() call below. Inside a lambda a failed ASSERT leaves just the lambda, so
        // the window is still closed in order.
        ASSERT_FALSE(robot.ShellCalls().empty());
        EXPECT_EQ(robot.ShellCalls().back().verb, "open");
        EXPECT_NE(f.RichProgresso->Text().find("Realizando download da NF-e 501 ..."), std::string::npos);
        // The selection now ends with the cancelled note. The preview count stays at 1 afterwards,
        // so the conference of 502 is not shown a second time either.
        Marca(f, {502, 503});
        robot.Click(*f.btnPreview);
        EXPECT_EQ(previews, 1);
        EXPECT_NE(f.RichProgresso->Text().find("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja "
                                               "cancelada!"),
                  std::string::npos);
    });
}

// The selection checks of a cancellation, each refusing before the question.
TEST_F(Acoes, CancellationSelectionChecks) {
    Nota(501, "A");
    Nota(502, "D");
    // Emission form 3 is the SCAN mode the third case is told about.
    Nota(503, "A", 3);
    // Note 504 hangs on order 77, so the return occurrence inserted for that order applies to it
    // and to no other note here.
    Nota(504, "A", 1, 77);
    Devolucao(77);
    // In the second case two messages follow from one cause: 504 is taken out because of its
    // occurrence, and as it was the whole selection, nothing remains to go on with.
    struct Caso {
        std::vector<int> notas;
        std::vector<std::string> mensagens;
    } casos[] = {
        {{501, 502},
         {"Não é permitido o cancelamento da(s) nota(s) 502 pois somente é permitido o cancelamento de notas fiscais "
          "Autorizadas! "}},
        {{504}, {"Nota fiscal [00000504] \rcontem Ocorrencia de Devolução não podendo ser cancelada!",
                 "Atenção! Selecione uma nota para prosseguir! "}},
        {{503}, {"Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada "
                 "transmitida em Contigência SCAN "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagens.back());
        // Adds the row if list 14 has none. On the first pass the fixture's row is still there,
        // and a plain insert would put load list 10 in twice.
        t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 14, 10 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
               "KORVA.CLAUSULA_IN WHERE CHAVE = 14)");
        Janela([&](TF_eDoc& f) {
            Marca(f, c.notas);
            // The confirmation question is not queued in these cases, because the checks must stop
            // the run before it is asked.
            for (const auto& m : c.mensagens) robot.ExpectMessage(m);
            robot.Click(*f.btnCancela);
        });
        // An expected message that did not appear would still be waiting here, so this catches a
        // check that was skipped.
        EXPECT_TRUE(robot.Unmet().empty());
    }
    // Note 501 was part of the first refused selection; its situation shows that a refusal cancels
    // none of the notes, not even the valid one.
    EXPECT_EQ(Situacao(501), "A");
}

// A note with a return occurrence is told and stays out of the run; the authorised note
// beside it is cancelled once the justification has 15 characters (14 are refused).
TEST_F(Acoes, CancellationRunLeavesOutTheNoteWithAReturnOccurrence) {
    Nota(501, "A");
    Nota(504, "A", 1, 77);
    Devolucao(77);
    // Registered before the main window opens, as the dialog comes up in the middle of the click
    // on Cancel below.
    robot.OnModal("TF_eDocCancelamento", [&](ui::Form& d) {
        auto& c = static_cast<TF_eDocCancelamento&>(d);
        robot.Type(*c.MemoJustificativaCancelamento, "Erro digitacao");  // 14
        robot.ExpectMessage(ui::mtError, "A justificativa deve conter mais de 15 caracteres!");
        robot.Click(*c.btnOK);
        // After the refusal the dialog must still be open, so that the clerk can correct the text
        // without starting again.
        EXPECT_TRUE(c.Visible());
        robot.Replace(*c.MemoJustificativaCancelamento, "Erro digitação!");  // 15 characters, 16 bytes
        robot.Click(*c.btnOK);
    });
    Janela([&](TF_eDoc& f) {
        Marca(f, {501, 504});
        // The note with the occurrence is announced before the question, so by the time Yes is
        // answered the run is down to 501.
        robot.ExpectMessage("Nota fiscal [00000504] \rcontem Ocorrencia de Devolução não podendo ser cancelada!");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Cancelar esta(s) NFe(s)?", ui::mrYes);
        robot.Click(*f.btnCancela);
    });
    EXPECT_EQ(Situacao(501), "C");
    EXPECT_EQ(Situacao(504), "A");
    // The accented text must come back from the table exactly as typed.
    EXPECT_EQ(t.Scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 501"),
              db::Value("Erro digitação!"));
    int cancelamentos = 0;
    for (const auto& r : fake.Requisicoes()) cancelamentos += r.caminho == "/ManagerAPIWeb/nfe/cancela";
    // Two notes were ticked but one request was sent, so the excluded note did not reach the
    // server at all.
    EXPECT_EQ(cancelamentos, 1);
}

// Novo Faturamento with one reader note: OK waits for the transfer; the transfer window
// moves every label to the destination order; leaving with Sair moves them back.
TEST_F(Acoes, ShippedLabelsMoveToTheDestinationOrderAndBackOnLeaving) {
    // Order 40 is given explicitly, because the order rows and the labels below have to hang on
    // it.
    Nota(501, "A", 1, 40);
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 40}, {"SITUACAO", "A"}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 10}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 41}, {"SITUACAO", "A"}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 10}});
    // Loading mode L makes this a reader item. Item 410 of the destination has the same product 7,
    // which gives the labels a matching place to go.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 400}, {"SEQUENCIAL_PEDIDO", 40}, {"SEQUENCIAL_PRODUTO", 7}, {"MODO_EMBARQUE", "L"}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 410}, {"SEQUENCIAL_PEDIDO", 41}, {"SEQUENCIAL_PRODUTO", 7}});
    for (int l : {1, 2, 3})
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", l}, {"SEQUENCIAL_ITEM_PEDIDO", 400}, {"SEQUENCIAL_PRODUTO", 7}, {"PESO", 10.5 + l}});
    // Counts the labels sitting on item 410, the destination. It is called once while the dialog
    // is open and once after it has closed.
    auto noDestino = [&] {
        return t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 410");
    };
    // Declared outside the handler because the count has to be taken before leaving: Sair moves
    // the labels back, and afterwards the number is 0.
    db::Value transferidas;
    robot.OnModal("TF_eDocCancelamento", [&](ui::Form& d) {
        auto& c = static_cast<TF_eDocCancelamento&>(d);
        EXPECT_TRUE(c.pnlMotivo->Visible());
        EXPECT_TRUE(c.pnlPedidoDestino->Visible());
        robot.Click(*c.rdbNovoFaturamento);
        EXPECT_TRUE(c.btnTranferenciaExpedicao->Visible());
        robot.Type(*c.MemoJustificativaCancelamento, "Cliente pediu outro faturamento");
        robot.Type(*c.edtPedidoDestino, "41");
        robot.ExpectMessage(ui::mtWarning,
                            "ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição "
                            "pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                            "\"Transferência Expedição.");
        // Justification and destination are filled in by now, so the refusal has a single cause
        // left: the labels have not been moved.
        robot.Click(*c.btnOK);
        // A handler inside a handler: the transfer window opens on top of the cancellation dialog,
        // and leaving it through its Sair button is all the clerk does there.
        robot.OnModal("TF_ExportacaoProdutosExpedidos", [&](ui::Form& w) {
            robot.Click(*static_cast<TF_ExportacaoProdutosExpedidos&>(w).B_Sair);
        });
        robot.ExpectMessage(ui::mtInformation, "Transferência Concluída");
        robot.Click(*c.btnTranferenciaExpedicao);
        // The dialog ticks this box itself when the transfer is complete.
        EXPECT_TRUE(c.ckbRealizaTransferencia->Checked());
        transferidas = noDestino();
        robot.Click(*c.B_Sair);
    });
    Janela([&](TF_eDoc& f) {
        Marca(f, {501});
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Cancelar esta(s) NFe(s)?", ui::mrYes);
        robot.Click(*f.btnCancela);
    });
    // Together the two counts trace the labels: 3 on the destination while the dialog was open, 0
    // after leaving. The note stays authorised since nothing was confirmed.
    EXPECT_EQ(transferidas, db::Value(3));
    EXPECT_EQ(noDestino(), db::Value(0));
    EXPECT_EQ(Situacao(501), "A");
}

// A destination order holding similar products, a product that loads as a composition or
// a product made of other products (a virtual composition) cannot take the labels by the
// window: the clerk is told on leaving the order's number, which stays; a plain one passes.
TEST_F(Acoes, DestinationOrdersWithCompositionsAreToldOnLeavingTheNumber) {
    Nota(501, "A", 1, 40);
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 40}, {"SITUACAO", "A"}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 10}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 41}, {"SITUACAO", "A"}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 10}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO",
             {{"SEQUENCIAL_ITEM_PEDIDO", 400}, {"SEQUENCIAL_PEDIDO", 40}, {"SEQUENCIAL_PRODUTO", 7}, {"MODO_EMBARQUE", "L"}});
    // The destination order holds product 8, while the labels are of product 7. The cases below
    // change what is recorded about product 8 and leave the orders alone.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 410}, {"SEQUENCIAL_PEDIDO", 41}, {"SEQUENCIAL_PRODUTO", 8}});
    t.InsertRows("KORVA_MAT.PRODUTO", {{{"SEQUENCIAL_PRODUTO", 8}, {"CODIGO_MATERIAL", 80}},
                                       {{"SEQUENCIAL_PRODUTO", 9}, {"CODIGO_MATERIAL", 90}}});
    // The expected text is compared in full. In the case of a similar product the message ends
    // with one more space, so the table adds it there.
    const std::string aviso = "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a "
                              "fazer a transferência de produtos Expedidos manualmente!";
    const struct {
        const char* caso;
        // A statement that prepares the case, or an empty string when the plain data will do.
        const char* preparo;
        std::string aviso;
    } casos[] = {
        {"a plain product", "", ""},
        {"a similar product", "INSERT INTO KORVA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (9, 8)",
         aviso + " "},
        {"a product loading as a composition", "UPDATE KORVA_MAT.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 8",
         aviso},
        {"a product made of others",
         "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (8, 9, 2)",
         aviso},
        {"a child of a composition only",
         "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (9, 8, 2)", ""},
    };
    // The last two kinds of case differ in direction alone: with 8 as the parent made of 9 there
    // is a warning, with 8 as the child of 9 there is none.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Removes what the previous case prepared. Without this the composition (8, 9) would still
        // be there in the last case and bring up a warning.
        t.Exec("DELETE FROM KORVA_VEN.GRUPO_PRODUTO");
        t.Exec("DELETE FROM KORVA_VEN.COMPOSICAO");
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET ROMANEIO_COMPOSICAO = 0");
        // Tests the first character: the empty string of the plain case is skipped, as there is no
        // statement to run.
        if (*caso.preparo) t.Exec(caso.preparo);
        // The window empties the load lists handed to it when it closes.
        t.Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14");
        t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 10)");
        std::string destino;
        robot.OnModal("TF_eDocCancelamento", [&](ui::Form& d) {
            auto& c = static_cast<TF_eDocCancelamento&>(d);
            robot.Click(*c.rdbNovoFaturamento);
            robot.Type(*c.edtPedidoDestino, "41");
            if (!caso.aviso.empty()) robot.ExpectMessage(ui::mtWarning, caso.aviso);
            // Moving the focus away is what triggers the check of the order number, so the warning
            // has to be queued just before this line.
            robot.Focus(*c.MemoJustificativaCancelamento);
            // Read after the warning and before the dialog closes; the number must still be 41, as
            // this check informs and does not clear.
            destino = c.edtPedidoDestino->Text();
            robot.Click(*c.B_Sair);
        });
        Janela([&](TF_eDoc& f) {
            Marca(f, {501});
            robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Cancelar esta(s) NFe(s)?", ui::mrYes);
            robot.Click(*f.btnCancela);
        });
        EXPECT_EQ(destino, "41");
        EXPECT_EQ(Situacao(501), "A");
    }
}

// Several reader notes under Novo Faturamento: each row takes its destination in the grid
// and its own transfer; OK waits until every row is transferred, then both notes cancel.
TEST_F(Acoes, SeveralReaderNotesTransferRowByRow) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1");
    // The numbers follow from the order. Order 40 gives note 500, destination order 41, and items
    // 400 and 410; order 50 gives note 600, order 51, and items 500 and 510. The label takes the
    // order's own number as its id.
    for (int pedido : {40, 50}) {
        Nota(pedido * 10 + 100, "A", 1, pedido);  // notes 500 and 600
        for (int p : {pedido, pedido + 1})
            t.Insert("KORVA_VEN.PEDIDO",
                     {{"SEQUENCIAL_PEDIDO", p}, {"SITUACAO", "A"}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 10}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", pedido * 10}, {"SEQUENCIAL_PEDIDO", pedido},
                                           {"SEQUENCIAL_PRODUTO", 7}, {"MODO_EMBARQUE", "L"}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO",
                 {{"SEQUENCIAL_ITEM_PEDIDO", pedido * 10 + 10}, {"SEQUENCIAL_PEDIDO", pedido + 1}, {"SEQUENCIAL_PRODUTO", 7}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE",
                 {{"ID_ITEM_PEDIDO_LOTE", pedido}, {"SEQUENCIAL_ITEM_PEDIDO", pedido * 10}, {"SEQUENCIAL_PRODUTO", 7}, {"PESO", 12.75}});
    }
    robot.OnModal("TF_eDocCancelamento", [&](ui::Form& d) {
        auto& c = static_cast<TF_eDocCancelamento&>(d);
        robot.Type(*c.MemoJustificativaCancelamento, "Faturar de novo nos pedidos seguintes");
        // Choosing a new invoicing swaps the grid's columns: the destination appears and the
        // reception is hidden, although the parameter set above asks for a reception.
        robot.Click(*c.rdbNovoFaturamento);
        ASSERT_TRUE(c.gbDocumentosLeitor->Visible());
        EXPECT_TRUE(c.colPedidoDestino->Visible());
        EXPECT_FALSE(c.colRecepcao->Visible());
        ASSERT_EQ(c.grdDocumentos->RowCount(), 2);
        EXPECT_EQ(c.grdDocumentos->CellText(0, c.colPedidoDestino), "");  // none yet, not order "0"
        robot.EditCell(*c.grdDocumentos, 0, c.colPedidoDestino, "41");
        robot.EditCell(*c.grdDocumentos, 1, c.colPedidoDestino, "51");
        EXPECT_EQ(c.grdDocumentos->CellText(0, c.colPedidoDestino), "41");
        // Takes care of the first transfer window; another handler is queued further down for the
        // second.
        robot.OnModal("TF_ExportacaoProdutosExpedidos", [&](ui::Form& w) {
            robot.Click(*static_cast<TF_ExportacaoProdutosExpedidos&>(w).B_Sair);
        });
        // The transfer button works on the current row, so the row has to be clicked first. The
        // same is done for row 1 later.
        robot.ClickCell(*c.grdDocumentos, 0, c.colDocumento);
        robot.ExpectMessage(ui::mtInformation, "Transferência Concluída");
        robot.Click(*c.btnTransferenciaLinha);
        // Row 0 is done and row 1 is not: one open row is enough for OK to refuse and keep the
        // dialog up.
        robot.ExpectMessageContaining("restaram itens da expedição");
        robot.Click(*c.btnOK);
        EXPECT_TRUE(c.Visible());
        robot.OnModal("TF_ExportacaoProdutosExpedidos", [&](ui::Form& w) {
            robot.Click(*static_cast<TF_ExportacaoProdutosExpedidos&>(w).B_Sair);
        });
        robot.ClickCell(*c.grdDocumentos, 1, c.colDocumento);
        robot.ExpectMessage(ui::mtInformation, "Transferência Concluída");
        robot.Click(*c.btnTransferenciaLinha);
        // With both rows transferred, the same button now closes the dialog and the cancellation
        // goes through.
        robot.Click(*c.btnOK);
    });
    Janela([&](TF_eDoc& f) {
        Marca(f, {500, 600});
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Cancelar esta(s) NFe(s)?", ui::mrYes);
        robot.Click(*f.btnCancela);
    });
    EXPECT_EQ(Situacao(500), "C");
    EXPECT_EQ(Situacao(600), "C");
    // Items 410 and 510 are the two destinations, so a total of 2 means that both labels stay
    // moved after a confirmed cancellation, unlike after leaving with Sair.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (410, 510)"),
              db::Value(2));
}

// The several-documents grid as the user works it: its search buttons fill the current
// row, a reception that is not closed is told as soon as the row gets it, Enter takes the
// value and moves down the column, and a destination changed after a transfer first moves
// the labels back from the earlier one.
TEST_F(Acoes, SeveralReaderNotesGridSearchEnterAndRecheck) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1");
    // The entity's code 9 is the customer code of the orders below, which links the orders to a
    // name.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 90}, {"CODIGO_ENTIDADE", 9}, {"NOME", "MERCADO BOM PRECO LTDA"},
                                    {"FANTASIA", "BOM PRECO"}});
    // Two possible destinations per note this time: order 40 has 41 and 42, with items 410 and
    // 420, and order 50 has 51 and 52, with items 510 and 520.
    for (int pedido : {40, 50}) {
        Nota(pedido * 10 + 100, "A", 1, pedido);  // notes 500 and 600
        for (int p : {pedido, pedido + 1, pedido + 2})
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p},
                                          {"SITUACAO", "A"},
                                          {"CODIGO_EMPRESA", 1},
                                          {"CODIGO_CLIENTE", 9},
                                          {"SEQUENCIAL_ROMANEIO", 10}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", pedido * 10}, {"SEQUENCIAL_PEDIDO", pedido},
                                           {"SEQUENCIAL_PRODUTO", 7}, {"MODO_EMBARQUE", "L"}});
        for (int p : {pedido + 1, pedido + 2})
            t.Insert("KORVA_VEN.ITEM_PEDIDO",
                     {{"SEQUENCIAL_ITEM_PEDIDO", p * 10}, {"SEQUENCIAL_PEDIDO", p}, {"SEQUENCIAL_PRODUTO", 7}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE",
                 {{"ID_ITEM_PEDIDO_LOTE", pedido}, {"SEQUENCIAL_ITEM_PEDIDO", pedido * 10}, {"SEQUENCIAL_PRODUTO", 7}, {"PESO", 12.75}});
    }
    // Note 500's goods came back in closed reception 7; reception 8 of note 600 is still open.
    t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 7}, {"TIPO_RECEPCAO", "N"},
                                            {"DATA_ENCERRAMENTO", core::EncodeDate(2026, 12, 14)},
                                            {"SEQUENCIAL_NOTA_SAIDA", 500}, {"CODIGO_EMPRESA", 1}});
    // No closing date is given; that absence is what makes reception 8 open.
    t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 8}, {"TIPO_RECEPCAO", "N"},
                                            {"SEQUENCIAL_NOTA_SAIDA", 600}, {"CODIGO_EMPRESA", 1}});
    for (int r : {7, 8}) t.Insert("KORVA_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", r}, {"ID_RECEPCAO_PRODUTO", r}});
    // Returns the item that label 40 sits on, as text: "400" is the note's own order, "410" is
    // order 41 and "420" would be order 42.
    auto lote = [&] {
        return t.Scalar("SELECT TO_CHAR(SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 40")
            .Text();
    };
    // Filled inside the dialog and compared after it, because the position of the label changes
    // again while the dialog is open.
    std::string loteAposTransferencia, loteAposTroca;
    robot.OnModal("TF_eDocCancelamento", [&](ui::Form& d) {
        auto& c = static_cast<TF_eDocCancelamento&>(d);
        robot.Type(*c.MemoJustificativaCancelamento, "Cliente desistiu das duas cargas");
        ASSERT_TRUE(c.gbDocumentosLeitor->Visible());
        ASSERT_TRUE(c.colRecepcao->Visible());
        // The reception search of note 500 offers its closed reception alone.
        std::string oferecidas;
        // Collects the first visible column of each row offered, with a space after it, so "7 "
        // means one row, and then accepts the current one.
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            for (int i = 0; i < grade.RowCount(); ++i) oferecidas += grade.CellText(i, grade.VisibleColumns()[0]) + " ";
            robot.Click(robot.Get(p, "B_OK"));
        });
        // The click on the cell's button opens the search and returns when it has closed, so the
        // row already holds the chosen reception on the next line.
        robot.ClickCellButton(*c.grdDocumentos, 0, c.colRecepcao);
        EXPECT_EQ(oferecidas, "7 ");
        EXPECT_EQ(c.grdDocumentos->CellText(0, c.colRecepcao), "7");
        // An open reception typed into note 600's row is told at once.
        robot.ExpectMessage(ui::mtWarning, "Documento Nº 600, não será possível cancelar a Nota porque a Recepção "
                                           "Física informada não foi Encerrado! Por favor, verifique!");
        robot.EditCell(*c.grdDocumentos, 1, c.colRecepcao, "8");
        // Back on the first row, which is right, and again on the second: told again.
        robot.ClickCell(*c.grdDocumentos, 0, c.colDocumento);
        robot.ExpectMessageContaining("Documento Nº 600");
        robot.ClickCell(*c.grdDocumentos, 1, c.colDocumento);

        robot.Click(*c.rdbNovoFaturamento);
        ASSERT_TRUE(c.colPedidoDestino->Visible());
        // Enter takes the row's destination and moves down the column.
        robot.EditCell(*c.grdDocumentos, 0, c.colPedidoDestino, "41");
        // Passed by reference: the grid sets it to 0 when it has used the key. The variable is
        // therefore loaded again before the second Enter below.
        ui::Word enter = ui::VK_RETURN;
        c.grdDocumentos->UserEditKeyDown(0, c.colPedidoDestino, enter, 0);
        EXPECT_EQ(enter, 0) << "the key is taken";
        // The cursor went from row 0 to row 1 and stayed in the column, so a clerk can type the
        // destinations one under the other.
        EXPECT_EQ(c.grdDocumentos->FocusedRow(), 1);
        // The labels go to order 41; then the row is given order 42 instead: they come back first.
        robot.OnModal("TF_ExportacaoProdutosExpedidos", [&](ui::Form& w) {
            robot.Click(*static_cast<TF_ExportacaoProdutosExpedidos&>(w).B_Sair);
        });
        robot.ClickCell(*c.grdDocumentos, 0, c.colDocumento);
        robot.ExpectMessage(ui::mtInformation, "Transferência Concluída");
        robot.Click(*c.btnTransferenciaLinha);
        // Taken between transfer and change of order: the label is on item 410 now.
        loteAposTransferencia = lote();
        // Order 42 is just as valid as 41. What is tested is that the earlier transfer is undone,
        // not that the new number is refused.
        robot.EditCell(*c.grdDocumentos, 0, c.colPedidoDestino, "42");
        enter = ui::VK_RETURN;
        c.grdDocumentos->UserEditKeyDown(0, c.colPedidoDestino, enter, 0);
        // The label is back on item 400 and not yet on 420: the new destination is accepted, but
        // its transfer would have to be started separately.
        loteAposTroca = lote();
        robot.Click(*c.B_Sair);
    });
    Janela([&](TF_eDoc& f) {
        Marca(f, {500, 600});
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Cancelar esta(s) NFe(s)?", ui::mrYes);
        robot.Click(*f.btnCancela);
    });
    EXPECT_EQ(loteAposTransferencia, "410");
    EXPECT_EQ(loteAposTroca, "400") << "back on the note's own order before order 42 is taken";
    // Leaving the dialog must not move the label once more, as there is no transfer left to undo.
    EXPECT_EQ(lote(), "400");
    EXPECT_EQ(Situacao(500), "A");
}

// Leaving the destination or reception edit of a single reader note: each value the
// cancellation cannot take is told, and the destination edit goes back to the last good one.
TEST_F(Acoes, DestinationAndReceptionChecksOfOneReaderNote) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1");
    Nota(501, "A", 1, 40);
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 40}, {"SITUACAO", "A"}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 10}});
    // Order 42 exists and has a load list, but its situation is C, not the approved A, and that
    // alone makes it invalid as a destination.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 42}, {"SITUACAO", "C"}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 10}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 400}, {"SEQUENCIAL_PEDIDO", 40}, {"MODO_EMBARQUE", "L"}});
    // Reception 7 is closed, 8 still open.
    t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 7}, {"TIPO_RECEPCAO", "N"}, {"DATA_ENCERRAMENTO", core::EncodeDate(2026, 12, 14)}, {"SEQUENCIAL_NOTA_SAIDA", 501}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 8}, {"TIPO_RECEPCAO", "N"}, {"SEQUENCIAL_NOTA_SAIDA", 501}, {"CODIGO_EMPRESA", 1}});
    for (int r : {7, 8}) t.Insert("KORVA_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", r}, {"ID_RECEPCAO_PRODUTO", r}});
    std::vector<std::string> destinos;
    robot.OnModal("TF_eDocCancelamento", [&](ui::Form& d) {
        auto& c = static_cast<TF_eDocCancelamento&>(d);
        EXPECT_TRUE(c.pnlRecepcaoFisica->Visible());
        EXPECT_TRUE(c.edtRecepcaoFisica->Enabled());
        // Reception 8 belongs to the right note, so the refusal that follows is due to its missing
        // closing date.
        robot.Type(*c.edtRecepcaoFisica, "8");
        robot.ExpectMessage(ui::mtWarning, "Não é possível cancelar a Nota porque a Recepção Física informada não foi "
                                           "Encerrado! Por favor, verifique!");
        // The focus is kept in the edit: a wrong reception has to be corrected before the clerk
        // can go on.
        EXPECT_FALSE(robot.TryFocus(*c.MemoJustificativaCancelamento));
        robot.Replace(*c.edtRecepcaoFisica, "7");
        robot.Focus(*c.MemoJustificativaCancelamento);
        robot.Click(*c.rdbNovoFaturamento);
        // Choosing a new invoicing clears the reception typed before, even though reception 7 had
        // just been accepted.
        EXPECT_EQ(c.edtRecepcaoFisica->Text(), "");
        // Number 40 is the note's own order and 42 is one that is not approved, so the two rows
        // reach different checks.
        struct Caso {
            const char* digitado;
            const char* aviso;
        } casos[] = {
            {"40", "O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "},
            {"42", "Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não "
                   "está na situação de Aprovado! Por favor, verifique!"},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.digitado);
            robot.Replace(*c.edtPedidoDestino, k.digitado);
            robot.ExpectMessage(ui::mtWarning, k.aviso);
            // Whether the focus moves is left open here; the attempt is made to set off the check,
            // and the text left in the edit is what gets recorded.
            robot.TryFocus(*c.MemoJustificativaCancelamento);
            destinos.push_back(c.edtPedidoDestino->Text());
        }
        robot.Click(*c.B_Sair);
    });
    Janela([&](TF_eDoc& f) {
        Marca(f, {501});
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Cancelar esta(s) NFe(s)?", ui::mrYes);
        robot.Click(*f.btnCancela);
    });
    // After 40 the edit is blank, and after 42 it still shows 42.
    EXPECT_EQ(destinos, (std::vector<std::string>{"", "42"}));
    EXPECT_EQ(Situacao(501), "A");
}

// The voiding dialog: its checks in order, and a granted range stored with the protocol.
TEST_F(Acoes, VoidingChecksAndAGrantedRange) {
    t.Exec("DELETE FROM KORVA.CLAUSULA_IN");
    // Sets the company for the database session before the dialog is built, since no manager
    // window is there to do it.
    t.Exec("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
    auto* d = new TF_Inutilizacao_eDoc(ui::Application);
    // Each row breaks one rule and is otherwise valid: a blank start, end or series, a start of 6
    // after an end of 5, and a text of 14 characters, "Numeracao pula", with the permitted
    // one-number range 5 to 5.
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
    robot.OnModal("TF_Inutilizacao_eDoc", [&](ui::Form&) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensagem);
            d->edtSerie->SetText(c.serie);
            d->edtFaixaInicial->SetText(c.inicial);
            d->edtFaixaFinal->SetText(c.final_);
            d->memoMotivo->SetText(c.motivo);
            // The question comes before the checks: the clerk answers Yes first and is then told
            // what is wrong, so both are queued in this order.
            robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Inutilizar essa faixa de numeração?", ui::mrYes);
            robot.ExpectMessage(c.mensagem);
            robot.Click(*d->B_Grava);
        }
        // A range of one, a justification of exactly 15 characters.
        d->edtSerie->SetText("1");
        d->edtFaixaInicial->SetText("7");
        d->edtFaixaFinal->SetText("7");
        // One character longer than the refused text above, which puts the limit at 15 characters
        // included.
        d->memoMotivo->SetText("Numeração pulad");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Inutilizar essa faixa de numeração?", ui::mrYes);
        robot.ExpectMessageContaining("Inutilização de número homologado");
        robot.Click(*d->B_Grava);
        // The grid shows the stored range at once, and the five refused attempts have left no row
        // behind.
        EXPECT_EQ(d->grdInutilizadas->RowCount(), 1);
        d->Close();
    });
    // Blocks until the handler above has closed the dialog; the checks after it look at the
    // finished state.
    d->ShowModal();
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE WHERE NUMERO_PROTOCOLO IS NOT NULL AND "
                       "NUMERO_INICIAL = 7 AND NUMERO_FINAL = 7 AND INDICADOR_OPERACAO = 1"),
              db::Value(1));
    delete d;
    // The voiding was the last thing sent, so it is the last request in the list. The accented
    // justification has to arrive whole, and the year is sent with two digits.
    auto reqs = fake.Requisicoes();
    ASSERT_FALSE(reqs.empty());
    EXPECT_EQ(reqs.back().caminho, "/ManagerAPIWeb/nfe/inutiliza");
    EXPECT_EQ(reqs.back().Campo("Justificativa"), "Numeração pulad");
    EXPECT_EQ(reqs.back().Campo("Ano"), "26");
}

// Replies of the voiding service: granted only with 102 and no exception or rejection.
TEST(Inutilizacao, Replies) {
    // A reply has fields separated by bars: a number, a status code, then the text. The second row
    // has the good code 102 and is still refused because its text reports an exception.
    struct Caso {
        const char* resposta;
        bool aceita;
    } casos[] = {{"135|102|Inutilizacao de numero homologado,ok", true},
                 {"135|102|EXCEPTION,x,Falha", false},
                 {"135|241|Rejeicao: Um numero da faixa ja foi utilizado,x", false},
                 {"135|103|Lote recebido,x", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        // Starts as accepted, because the function returns nothing on success and reports a
        // refusal by throwing.
        bool aceita = true;
        try {
            TF_Inutilizacao_eDoc::validaException(c.resposta);
        } catch (const core::Exception&) {
            aceita = false;
        }
        EXPECT_EQ(aceita, c.aceita);
    }
    // Traces the parsing: the space before the protocol is dropped, the message is what follows
    // the comma, and the semicolon becomes a space, which gives "Inutilização ok " with a space at
    // the end.
    auto [protocolo, mensagem] = TF_Inutilizacao_eDoc::lerRetorno(" 135240000001|102|Homologado,Inutilização ok;");
    EXPECT_EQ(protocolo, "135240000001");
    EXPECT_EQ(mensagem, "Inutilização ok ");
}

// Remarks: three notes in entry get the same text after one question; No writes nothing.
TEST_F(Acoes, RemarksGoToEverySelectedNoteAfterOneQuestion) {
    for (int id : {501, 502, 503}) Nota(id, "D");
    // No has to come before Yes. The Yes run leaves the text in three notes, so in the opposite
    // order the No run would count 3 instead of 0.
    for (int resposta : {ui::mrNo, ui::mrYes}) {
        SCOPED_TRACE(resposta);
        t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 14, 10 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
               "KORVA.CLAUSULA_IN WHERE CHAVE = 14)");
        robot.OnModal("TF_eDocObservacao", [&](ui::Form& d) {
            robot.Replace(robot.Get<ui::Control>(d, "DBMemo1"), "Entregar pela manhã");
            // Asked once for the three notes; the answer is the value the loop is on.
            robot.ExpectMessage(ui::mtWarning,
                                "Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas "
                                "NFe´s selecionadas.\rCofirma a operação?",
                                resposta);
            robot.Click(robot.Get<ui::Control>(d, "B_Grava"));
        });
        Janela([&](TF_eDoc& f) {
            Marca(f, {501, 502, 503});
            robot.Click(*f.btnObservacaoRomaneio);
        });
        // Counts by the text itself: 0 after No, 3 after Yes.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE OBSERVACOES_CORPO = 'Entregar pela manhã'"),
                  db::Value(resposta == ui::mrYes ? 3 : 0));
    }
}

}  // namespace

namespace {

// "Certificados" opens the certificate window once per ticked authorised note, each with
// its own note and the issuing company's city and name from the selection.
TEST_F(Acoes, CertificatesOpenOneWindowPerNoteWithItsOwnContext) {
    Nota(501, "A");
    Nota(503, "A");
    // Keeps the contexts after the windows have gone, since each window is closed inside its
    // handler.
    std::vector<TContextoCertificado> vistos;
    Janela([&](TF_eDoc& f) {
        Marca(f, {501, 503});
        // One handler is queued for each of the two windows the click is going to open, one after
        // the other.
        for (int i = 0; i < 2; ++i)
            robot.OnModal("TF_Rel_Nota_Avulsa_Certificado_Inspecao", [&](ui::Form& w) {
                auto& c = dynamic_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao&>(w);
                // While a window is open, the global must point to that very window and not to the
                // one before it.
                EXPECT_EQ(F_Rel_Nota_Avulsa_Certificado_Inspecao, &c);
                vistos.push_back(c.Contexto());
                w.Close();
            });
        // Calls the button's handler directly on the window's printing part instead of clicking
        // through the robot.
        f.Impressao().BtnCertificadosClick(f.btnCertificados);
    });
    ASSERT_EQ(vistos.size(), 2u);
    // The order follows the grid. Comparing both entries shows that the second window received
    // note 503 and did not keep the context of the first.
    EXPECT_EQ(vistos[0].sequencialNota, 501);
    EXPECT_EQ(vistos[0].numeroNota, 501);
    EXPECT_EQ(vistos[1].sequencialNota, 503);
    for (const TContextoCertificado& c : vistos) {
        EXPECT_EQ(c.empresa, 1);
        EXPECT_EQ(c.cidade, "Campo Grande - MS");
        EXPECT_EQ(c.nomeEmpresa, "FRIGORIFICO SUL");
    }
    // Once the windows are closed the global must be null again, so that nothing can reach a freed
    // window through it.
    EXPECT_EQ(F_Rel_Nota_Avulsa_Certificado_Inspecao, nullptr);
}

}  // namespace
