// The document manager's NFS-e tab, driven by the robot on the fixture database against
// the loopback fake of the document-manager server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <functional>
#include <string>

#include "edoc/nfse/EnvioNFSe.h"
#include "edoc/integrations/Boletos.h"
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDocCancelamento.h"
#include "edoc/window/U_eDocSetaChaveNFSe.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/ui/Robot.h"

namespace {

// Every test here starts from the rows SetUp inserts: three service notes of company 1, all in key
// list 20, whose server address points at the fixture's own fake. A test changes only the rows it
// cares about, opens the window through Janela, then judges the result by the database and by the
// requests the fake recorded.
class AbaNFSe : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // SetUp writes this server's host and port into KORVA_NFE.PARAMETROS, so it has to exist by
    // then; members are constructed before SetUp runs. Tests that start a server of their own
    // overwrite EDOC_PORTA.
    fake_edoc::FakeEdoc fake;

    void SetUp() override {
        robot.SetNow(core::EncodeDateTime(2026, 12, 14, 10, 0, 0, 0));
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
                                          {"EDOC_DELIMITADOR", "|"},
                                          {"CODIGO_MUNICIPIO", 5002704}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
        // Notes 61 and 62 start in "D" (in entry) and 63 in "A" (authorised). The document number
        // is 700 plus the id, for example 762 for note 62, so a check can tell a value taken from
        // the number from one taken from the id.
        for (int id : {61, 62, 63}) {
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                               {"SITUACAO", id == 63 ? "A" : "D"},
                                               {"CODIGO_EMPRESA", 1},
                                               {"NUMERO_DOCUMENTO", 700 + id},
                                               {"SERIE", "1"},
                                               {"ESPECIE", "NFSE"},
                                               {"TIPO_DOCUMENTO", 1},
                                               {"NOME_DEST", "PECUARIA BOA VISTA"},
                                               {"VALOR_TOTAL", 980.5},
                                               {"DATA_EMISSAO", core::EncodeDate(2026, 12, 14)}});
            // Each note has exactly one invoice and one service item, both keyed by the note's own
            // id. The boleto expectations rely on this: "61 62" there are invoice or title keys,
            // yet they read the same as the note ids.
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                              {"NOTA_SAIDA", 700 + id},
                                              {"CODIGO_EMPRESA", 1},
                                              {"ID_NOTA_FISCAL", id},
                                              {"CODIGO_ATIVIDADE_SERVICO", "0502"}});
            // 10 times 98.05 gives 980.5, which agrees with the note's VALOR_TOTAL and with the
            // amount of the title that Titulo inserts. Change them together.
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", id},
                                                     {"SEQUENCIAL_NOTA_SAIDA", id},
                                                     {"DESCRICAO", "SERVICO DE ABATE"},
                                                     {"QUANTIDADE", 10},
                                                     {"VALOR_UNITARIO", 98.05},
                                                     {"VALOR_TOTAL", 980.5}});
            // 20 is the key list Janela hands to gerenciarNFSe; a note without a row here does not
            // belong to the list the tab is asked to show.
            t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 20}, {"NUMERO", id}});
        }
    }

    // Runs the steps inside the modal window. The handler must be registered before gerenciarNFSe,
    // because that call shows the window and comes back only after the handler has closed it. The
    // form is freed at the end, so steps must copy out whatever they want to check later and keep
    // no pointer into it.
    void Janela(const std::function<void(TF_eDoc&)>& passos) {
        auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            passos(*f);
            j.Close();
        });
        f->gerenciarNFSe(20);
        ui::FreeAndNil(F_eDoc);
    }
    // Reads the stored row rather than the grid, so it can be called after the window is gone and
    // shows what was really written.
    std::string Situacao(int id) {
        return t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .Text();
    }
    // Ticks exactly the notes given on the NFS-e grid.
    static void Marca(TF_eDoc& f, const std::vector<int>& ids) {
        // Every row is written, not just the wanted ones, since the tab opens with the notes in
        // entry already ticked. With ids {63} the rows 61 and 62 get 0 and 63 gets 1; an empty
        // list unticks everything. The cursor is left past the last row.
        db::DataSet* q = f.cxGridNFSe->DataSet();
        for (q->First(); !q->Eof(); q->Next()) {
            const int id = int(q->FieldByName("ID_NOTA_FISCAL")->AsInteger());
            q->Edit();
            q->FieldByName("SEL")->SetAsInteger(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            q->Post();
        }
    }
    // A receivable title of the note's invoice, collected by boleto through account 1.
    void Titulo(int id) {
        // The title takes the note's id as its key, which is why the registration case expects
        // "inclui 61 62".
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", id},
                                              {"ID_ESPECIE_COBRANCA", 1},
                                              {"SEQUENCIAL_CONTA_CORRENTE", 1},
                                              {"NUMERO_TITULO_BANCO", "00000" + std::to_string(id)},
                                              {"VALOR", 980.5}});
        // This row is the link from the title to the invoice; the title row itself carries no
        // reference to a note.
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", id}, {"SEQUENCIAL_NOTA_SAIDA", id}});
    }
    // Collects the texts of the progress log's red lines, in order. It reads the live control, so
    // call it inside the Janela steps, after the click.
    std::vector<std::string> LinhasVermelhas(TF_eDoc& f) {
        std::vector<std::string> v;
        for (const auto& l : f.RichProgresso->LogLines())
            if (l.color == ui::clRed) v.push_back(l.text);
        return v;
    }
};

// The boleto window and the registration client as they were reached: the generation
// sees the invoices of key list 9 at the moment it runs.
class BoletosDuploNFSe : public edoc::integracoes::ServicoBoletos {
public:
    // The window owns this object through a unique_ptr and it goes away with the form, so calls
    // are recorded in a vector of the test that outlives both.
    explicit BoletosDuploNFSe(std::vector<std::string>& c) : chamadas(c) {}
    bool GerenciarGeracaoBoleto(std::int64_t empresa, edoc::integracoes::OperacaoBoleto, bool, bool) override {
        std::string s = "gera " + std::to_string(empresa) + ":";
        // The list has to be read during the call, because the test also demands that lists 7 and
        // 9 be empty once the run is over. Sorting makes the text stable: invoices 62 and 61 for
        // company 1 give "gera 1: 61 62", and an empty list gives "gera 1:".
        auto q = NovaQuery({"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY NUMERO"});
        for (q->Open(); !q->Eof(); q->Next()) s += " " + std::to_string(q->Fields(0)->AsInteger());
        chamadas.push_back(s);
        return true;
    }
    void IncluirBoletos(const std::vector<std::int64_t>& titulos, const edoc::integracoes::Log&) override {
        std::string s = "inclui";
        for (double x : titulos) s += " " + std::to_string(static_cast<int>(x));
        chamadas.push_back(s);
    }
    void ConsultarSalvarBoletos(const std::vector<std::int64_t>&) override { chamadas.push_back("consulta"); }
    void ImprimirBoletosLote(const std::vector<std::int64_t>&) override { chamadas.push_back("imprime"); }
    std::vector<std::string>& chamadas;
};

// The tab lists the notes of the key list, the ones in entry ticked; "Envia" sends the
// ticked ones as one lot of RPS and each comes back authorised.
TEST_F(AbaNFSe, SendsTheTickedNotesAsOneLot) {
    Janela([&](TF_eDoc& f) {
        EXPECT_TRUE(f.AbaNFSeVisivel());
        db::DataSet* q = f.cxGridNFSe->DataSet();
        // A failed ASSERT returns from this lambda only. Janela still closes and frees the window
        // afterwards, and the checks below the call still run.
        ASSERT_NE(q, nullptr);
        int linhas = 0, marcadas = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            ++linhas;
            marcadas += q->FieldByName("SEL")->AsString() == "1";
        }
        EXPECT_EQ(linhas, 3);
        EXPECT_EQ(marcadas, 2) << "the authorised note is not ticked";
        robot.Click(*f.btnEnvia);
    });
    EXPECT_EQ(Situacao(61), "A");
    EXPECT_EQ(Situacao(62), "A");
    // This note was authorised from the start, so the line only shows that sending left it alone;
    // that it was not sent is checked on the request text below.
    EXPECT_EQ(Situacao(63), "A");
    int lotes = 0;
    for (const auto& r : fake.Requisicoes())
        if (r.caminho == "/ManagerAPIWeb/nfse/envia") {
            ++lotes;
            const std::string texto = r.Campo("arquivo");
            EXPECT_NE(texto.find("IDINTEGRACAO=61"), std::string::npos);
            EXPECT_NE(texto.find("IDINTEGRACAO=62"), std::string::npos);
            EXPECT_EQ(texto.find("IDINTEGRACAO=63"), std::string::npos);
            EXPECT_NE(texto.find("nomecidade=Campo Grande"), std::string::npos);
        }
    // Both notes have to travel in a single request. One request per note would fail here, and
    // also at the searches above, as each text must contain 61 and 62 together.
    EXPECT_EQ(lotes, 1);
    EXPECT_TRUE(fake.BuscaNFSe("61").has_value());
}

// A rejected RPS: the key dialog comes with that RPS's number, refuses a short key and
// writes a full one into the server's NFS-e database, on the rejected row only.
TEST_F(AbaNFSe, TheKeyDialogWritesTheTypedKeyForTheLinesRps) {
    // The process id in the name keeps test processes running at the same time off each other's
    // file, and the removal that follows clears a leftover that would make CREATE TABLE fail.
    const auto arquivo =
        std::filesystem::temp_directory_path() / ("edocnfse_janela_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(arquivo);
    auto banco = edoc::nfse::abrirEdocNFSe(arquivo.string());
    auto exec = [&](const std::string& sql) {
        db::Query q(banco.get());
        q.SQL().Add(sql);
        q.ExecSQL();
    };
    exec("CREATE TABLE TspdNFSe (handle NUMBER(10), nprotocolo VARCHAR2(100), dtautorizacao VARCHAR2(20), "
         "nnota VARCHAR2(20), codverificacao VARCHAR2(20), situacao VARCHAR2(20), nrps VARCHAR2(20))");
    // Handles and numbers are crossed on purpose of the check: handle 1 holds RPS 762 and handle 2
    // holds 761, both rejected. A write that went by row order from 761, or to every rejected row,
    // would show up in the final query.
    exec("INSERT INTO TspdNFSe (handle, situacao, nrps) VALUES (1, 'REJEITADA', '762')");
    exec("INSERT INTO TspdNFSe (handle, situacao, nrps) VALUES (2, 'REJEITADA', '761')");
    // The fake's outcome is set by integration id, 62, while the dialog and the database row know
    // the same note by its number, 762.
    fake.DefineDesfechoNFSe("62", "REJEITADA");
    // Authorised notes are not ticked when the tab opens, so the lot holds note 62 alone and the
    // dialog is expected exactly once.
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 61");
    std::vector<std::string> numeros;
    robot.OnModal("TF_eDocSetaChaveNFSe", [&](ui::Form& d) {
        auto& dialogo = static_cast<TF_eDocSetaChaveNFSe&>(d);
        numeros.push_back(dialogo.edNFSe->Text());
        // The seven-character key is refused and the dialog stays open, which lets the same
        // handler go on to type the nine-character one. Each message is announced before the click
        // that raises it, since the click does not return until the message is answered.
        dialogo.edChave->SetText("WXYZ-AB");
        robot.ExpectMessage(ui::mtWarning, "Informe a chave!");
        robot.Click(*dialogo.B_Sair);
        dialogo.edChave->SetText("WXYZ-ABCD");
        robot.ExpectMessage(ui::mtInformation, "Ok, chave aplicada!");
        robot.Click(*dialogo.B_Sair);
    });
    Janela([&](TF_eDoc& f) { robot.Click(*f.btnEnvia); });
    EXPECT_EQ(numeros, (std::vector<std::string>{"762"}));
    {
        // The inner block ends the query's life before banco is reset, and the connection is
        // closed before its file is removed.
        db::Query q(banco.get());
        q.SQL().Add("SELECT handle, situacao, nprotocolo FROM TspdNFSe ORDER BY handle");
        q.Open();
        EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "ENVIADA");
        // rfind with position 0 tests for a prefix: the stored protocol must begin with the typed
        // key and an underscore, while what follows is left open.
        EXPECT_EQ(q.FieldByName("NPROTOCOLO")->AsString().rfind("WXYZ-ABCD_", 0), 0u);
        q.Next();
        EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "REJEITADA");
    }
    banco.reset();
    std::filesystem::remove(arquivo);
}

// After the lot the boletos of the service notes follow by the account's remittance type:
// "SM" generates them for the invoices of the authorised notes only, "PM" registers the
// titles at the registration service. Before it the status panel shows what the NFS-e
// server has: production, the normal mode, no tax-authority status.
TEST_F(AbaNFSe, BoletosFollowTheLotByTheAccountsRemittanceType) {
    struct Caso {
        const char* nome;
        const char* remessa;
        const char* desfecho62;
        std::vector<std::string> chamadas;
    };
    // The expected calls follow from both the remittance type and the outcome of note 62. With
    // "SM" and 62 rejected only invoice 61 reaches the generation, so the record is "gera 1: 61".
    // With "PM" there are three calls, and their order counts.
    const std::vector<Caso> casos = {
        {"SM, both authorised", "SM", "AUTORIZADA", {"gera 1: 61 62"}},
        {"SM, one rejected", "SM", "REJEITADA", {"gera 1: 61"}},
        {"no remittance type counts as SM", "", "AUTORIZADA", {"gera 1: 61 62"}},
        {"PM registers the titles", "PM", "AUTORIZADA", {"inclui 61 62", "consulta", "imprime"}},
        {"another type does nothing", "XX", "AUTORIZADA", {}},
    };
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 1}, {"NUMERO_CONTA", "4471"}, {"DIGITO", "2"}});
    t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO", {{"ID_ESPECIE_COBRANCA", 1}, {"SEQUENCIAL_CONTA_CORRENTE", 1}});
    for (int id : {61, 62}) Titulo(id);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The previous case left these notes authorised or otherwise changed; back in "D" they are
        // ticked when the next window opens, so a bare click on btnEnvia sends them both.
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (61, 62)");
        t.Exec(std::string("UPDATE KORVA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = ") +
               (*c.remessa ? "'" + std::string(c.remessa) + "'" : std::string("NULL")));
        // A new server for each case keeps the notes and outcomes of one case out of the next. The
        // port in the parameters must follow it before the window opens, or the lot would go to
        // the fixture's fake.
        fake_edoc::FakeEdoc servidor;
        t.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = " + std::to_string(servidor.Porta()));
        servidor.DefineDesfechoNFSe("62", c.desfecho62);
        std::vector<std::string> chamadas;
        std::vector<std::string> vermelhas;
        Janela([&](TF_eDoc& f) {
            // The double has to be in place before the click, because the boletos follow within
            // the same send.
            f.servicosIntegracao.boletos = std::make_unique<BoletosDuploNFSe>(chamadas);
            robot.Click(*f.btnEnvia);
            vermelhas = LinhasVermelhas(f);
            EXPECT_EQ(f.lblAmbiente->Caption(), "Produção");
            EXPECT_EQ(f.lblSefaz->Caption(), "-");
            EXPECT_EQ(f.lblScan->Caption(), "-");
            EXPECT_EQ(f.comboModo->Text(), "Normal");
            EXPECT_FALSE(f.comboModo->Enabled());
            EXPECT_FALSE(f.TimerAtualizaStatus->Enabled());
        });
        EXPECT_EQ(chamadas, c.chamadas);
        EXPECT_EQ(Situacao(61), "A");
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (7, 9)"), db::Value(0))
            << "the key lists of the boletos are emptied after the run";
    }
}

// "Cancela" on the NFS-e tab: the dialog's justification, then the town's cancellation by
// RPS and integration id; the note is cancelled once the server took it. A note the
// server does not hold is refused in red and stays uncancelled.
TEST_F(AbaNFSe, CancellationGoesToTheTownByRps) {
    // This first send is what makes the fake hold notes 61 and 62. Note 63 is authorised in the
    // database only, which gives the second case a note the server does not know.
    Janela([&](TF_eDoc& f) { robot.Click(*f.btnEnvia); });
    ASSERT_EQ(Situacao(61), "A");
    struct Caso {
        const char* nome;
        int id;
        const char* situacao;
        bool pedidoAoServidor;
    };
    // A request goes out in both cases. For 61 the server accepts and the note ends in "C"; for 63
    // the refusal is the server's answer, so the note ends in "P" and the log has a red line.
    const std::vector<Caso> casos = {
        {"a note the server authorised", 61, "C", true},
        {"a note the server never had", 63, "P", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::size_t antes = 0;
        robot.OnModal("TF_eDocCancelamento", [&](ui::Form& d) {
            auto& dialogo = static_cast<TF_eDocCancelamento&>(d);
            robot.Type(*dialogo.MemoJustificativaCancelamento, "Servico cobrado em duplicidade");
            robot.Click(*dialogo.btnOK);
        });
        std::vector<std::string> vermelhas;
        Janela([&](TF_eDoc& f) {
            // No note is in entry after the send, so nothing is ticked on opening and the case has
            // to tick its own.
            Marca(f, {c.id});
            // Taken after the window is open, so the loop below looks only at requests made from
            // the cancellation onwards.
            antes = fake.Requisicoes().size();
            robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Cancelar esta(s) NFe(s)?", ui::mrYes);
            robot.Click(*f.btnCancela);
            vermelhas = LinhasVermelhas(f);
        });
        EXPECT_EQ(Situacao(c.id), c.situacao);
        EXPECT_EQ(vermelhas.empty(), std::string(c.situacao) == "C");
        const auto requisicoes = fake.Requisicoes();
        int cancelamentos = 0;
        for (std::size_t i = antes; i < requisicoes.size(); ++i) {
            const auto& r = requisicoes[i];
            EXPECT_NE(r.caminho, "/ManagerAPIWeb/nfe/cancela");
            EXPECT_NE(r.caminho, "/ManagerAPIWeb/nfe/status") << "the NFS-e server has no service status";
            if (r.caminho != "/ManagerAPIWeb/nfse/cancela") continue;
            ++cancelamentos;
            EXPECT_EQ(r.Campo("NomeCidade"), "Campo Grande");
            EXPECT_EQ(r.Campo("NumRPS"), std::to_string(700 + c.id));
            EXPECT_EQ(r.Campo("SerieRPS"), "1");
            EXPECT_EQ(r.Campo("IDIntegracao"), std::to_string(c.id));
        }
        EXPECT_EQ(cancelamentos, c.pedidoAoServidor ? 1 : 0);
    }
    EXPECT_EQ(fake.BuscaNFSe("61")->situacao, "CANCELADA");
    EXPECT_EQ(t.Scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 61"),
              db::Value("Servico cobrado em duplicidade"));
    EXPECT_EQ(Situacao(62), "A");
}

// "Reenvia Email" on the NFS-e tab: only authorised or cancelled notes, after the NFS-e's
// own question; one request per billing address through the note's handle.
TEST_F(AbaNFSe, EmailResendOfServiceNotes) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 80}, {"NOME", "PECUARIA BOA VISTA"}});
    t.Insert("KORVA_VEN.ENTIDADE_EMAIL",
             {{"ID_ENTIDADE_EMAIL", 1}, {"ID_ENTIDADE", 80}, {"TIPO_MAIL", "FA"}, {"EMAIL", "fin@boavista.agr.br"}});
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 80");
    Janela([&](TF_eDoc& f) { robot.Click(*f.btnEnvia); });
    // Done after the send, so that 61 and 62 are authorised and 63 is the one in entry. The window
    // therefore opens with 63 ticked, and Marca has to clear it for the second and third cases.
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 63");
    struct Caso {
        const char* nome;
        std::vector<int> marcadas;
        const char* aviso;
        int emails;
    };
    // One note that does not qualify stops the whole selection: with 61 and 63 ticked, the
    // authorised 61 gets no e-mail either. Two notes with one billing address give two requests.
    const std::vector<Caso> casos = {
        {"a note in entry is refused by number",
         {61, 63},
         "Para a(s) NFSe(s) 763 selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
         "NFSes Autorizadas ou Canceladas! ",
         0},
        {"nothing ticked", {}, "Atenção! Selecione uma NFS-e para prosseguir! ", 0},
        {"two authorised notes", {61, 62}, nullptr, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::size_t antes = fake.Requisicoes().size();
        Janela([&](TF_eDoc& f) {
            Marca(f, c.marcadas);
            // A case with a warning text expects just that warning and no question; the others
            // expect the question and answer yes. Refusals here come as messages, which is why the
            // log must have no red line in any case.
            if (c.aviso) robot.ExpectMessage(ui::mtWarning, c.aviso);
            else robot.ExpectMessage(ui::mtConfirmation, "Deseja reenviar o email da NFS-e?", ui::mrYes);
            robot.Click(*f.btnReenvia);
            EXPECT_TRUE(LinhasVermelhas(f).empty());
        });
        const auto requisicoes = fake.Requisicoes();
        int emails = 0;
        for (std::size_t i = antes; i < requisicoes.size(); ++i)
            if (requisicoes[i].caminho == "/ManagerAPIWeb/nfse/email") {
                ++emails;
                EXPECT_EQ(requisicoes[i].Campo("EmailTomador"), "fin@boavista.agr.br");
            }
        EXPECT_EQ(emails, c.emails);
    }
}

// "Preview" on the NFS-e tab: an authorised note's PDF is asked by town, number and series
// and opened under its number; a note in entry shows in the service notes' conference; a
// cancelled one without the company's stamp is refused in red.
TEST_F(AbaNFSe, PreviewOfServiceNotes) {
    struct Caso {
        const char* nome;
        std::vector<int> marcadas;
        const char* situacao63;
        int conferencias;
        const char* aberto;  // the merged file's source, by number
        bool recusa;
    };
    // Note 61 is still in entry here, so ticking it with 63 takes both routes at once: one
    // conference window for 61 and one PDF for 763. A non-null aberto stands for one PDF request
    // and one shell call.
    const std::vector<Caso> casos = {
        {"authorised and in entry", {61, 63}, "A", 1, "763", false},
        {"only authorised", {63}, "A", 0, "763", false},
        {"cancelled without the stamp", {63}, "C", 0, nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = '") + c.situacao63 +
               "' WHERE ID_NOTA_FISCAL = 63");
        int conferencias = 0;
        // The handler is registered only for the case that expects the conference window.
        if (c.conferencias > 0)
            robot.OnModal("TF_Preview", [&](ui::Form& p) {
                ++conferencias;
                p.Close();
            });
        // The shell calls add up over the cases, so the check compares with this count, while the
        // fake's requests are cleared and can be counted from zero.
        const std::size_t chamadas = robot.ShellCalls().size();
        fake.LimpaRequisicoes();
        std::string log;
        Janela([&](TF_eDoc& f) {
            Marca(f, c.marcadas);
            robot.Click(*f.btnPreview);
            log = f.RichProgresso->Text();
        });
        EXPECT_EQ(conferencias, c.conferencias);
        EXPECT_EQ(log.find("Buscando documentos eletrônicos..."), std::string::npos) << "the NFS-e preview logs nothing";
        EXPECT_EQ(log.find("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!") !=
                      std::string::npos,
                  c.recusa);
        int pdfs = 0;
        for (const auto& r : fake.Requisicoes())
            if (r.caminho == "/ManagerAPIWeb/nfse/imprime") {
                ++pdfs;
                EXPECT_EQ(r.Parametro("NumRPS"), "763");
                EXPECT_EQ(r.Parametro("NomeCidade"), "Campo Grande");
            }
        EXPECT_EQ(pdfs, c.aberto ? 1 : 0);
        EXPECT_EQ(robot.ShellCalls().size(), chamadas + (c.aberto ? 1 : 0));
    }
}

// The server keeps its NFS-e in the "EdocNFSe" database the key dialog writes to: an RPS
// the town rejected is authorised with the key the user typed once the lot's follow-up
// resolves it; left without a key it stays rejected and the note goes back to entry.
TEST_F(AbaNFSe, TheTypedKeyReachesTheServerThroughTheSharedDatabase) {
    struct Caso {
        const char* nome;
        const char* chave;  // nullptr: the dialog is left without one
        const char* situacao;
        const char* protocolo;
    };
    const std::vector<Caso> casos = {
        {"the key typed", "QRST-UVWX", "A", "QRST-UVWX_"},
        {"no key", nullptr, "D", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto arquivo =
            std::filesystem::temp_directory_path() / ("edocnfse_servidor_" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(arquivo);
        // Clearing the protocol keeps the key written in one case from being read as the result of
        // the next.
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL WHERE ID_NOTA_FISCAL = 62");
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 61");
        {
            // The server and the test's connection share one file, so the path must be set in the
            // options before the server is built. The block ends the server's life before the file
            // is removed.
            fake_edoc::Opcoes o;
            o.bancoNFSe = arquivo;
            fake_edoc::FakeEdoc servidor(o);
            t.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = " + std::to_string(servidor.Porta()));
            servidor.DefineDesfechoNFSe("62", "REJEITADA");
            auto banco = edoc::nfse::abrirEdocNFSe(arquivo.string());
            robot.OnModal("TF_eDocSetaChaveNFSe", [&](ui::Form& d) {
                auto& dialogo = static_cast<TF_eDocSetaChaveNFSe&>(d);
                EXPECT_EQ(dialogo.edNFSe->Text(), "762");
                if (!c.chave) {
                    dialogo.Close();
                    return;
                }
                dialogo.edChave->SetText(c.chave);
                robot.ExpectMessage(ui::mtInformation, "Ok, chave aplicada!");
                robot.Click(*dialogo.B_Sair);
            });
            Janela([&](TF_eDoc& f) { robot.Click(*f.btnEnvia); });
            EXPECT_EQ(Situacao(62), c.situacao);
            // NVL turns a missing protocol into a blank, so the no-key case also reads a text
            // value rather than a null.
            const std::string protocolo =
                t.Scalar("SELECT NVL(NUMERO_PROTOCOLO, ' ') FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 62").Text();
            EXPECT_EQ(protocolo.rfind(c.protocolo, 0), 0u) << protocolo;
            banco.reset();
        }
        std::filesystem::remove(arquivo);
    }
}

// A note joining the lot shows on the tab with the number and series the database now has
// for it, while the lot is still on its way.
TEST_F(AbaNFSe, TheTabShowsEachNotesNumberAsItJoinsTheLot) {
    fake.DefineDesfechoNFSe("62", "REJEITADA");
    // The key dialog comes only where the server's NFS-e database is reached.
    const auto arquivo =
        std::filesystem::temp_directory_path() / ("edocnfse_numero_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(arquivo);
    auto banco = edoc::nfse::abrirEdocNFSe(arquivo.string());
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 61");
    std::string numeroNaAba;
    // The dialog handler is registered before the window exists, so it reaches the form through
    // this pointer, which the steps set just before the click.
    TF_eDoc* janela = nullptr;
    robot.OnModal("TF_eDocSetaChaveNFSe", [&](ui::Form& d) {
        // The exception is turned into a test failure here so that the dialog is still closed
        // below and the send can finish.
        try {
            db::DataSet* q = janela->cxGridNFSe->DataSet();
            // The dialog for the rejected RPS opens in the middle of the send, which makes it the
            // place to look at the grid. If the row is not found the text stays empty and the
            // final comparison fails.
            if (q->Locate("ID_NOTA_FISCAL", db::Value(62.0)))
                numeroNaAba = q->FieldByName("NUMERO_DOCUMENTO")->AsString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        d.Close();
    });
    Janela([&](TF_eDoc& f) {
        // Numbered again after the tab was read, as a numbering at sending would do.
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 9062 WHERE ID_NOTA_FISCAL = 62");
        janela = &f;
        robot.Click(*f.btnEnvia);
    });
    EXPECT_EQ(numeroNaAba, "9062");
    banco.reset();
    std::filesystem::remove(arquivo);
}

// With no notes in the list only the warning is expected, not the window. That is why the form is
// created directly here instead of through Janela, whose steps run from a modal handler.
TEST_F(AbaNFSe, NoNoteWarns) {
    t.Exec("DELETE FROM KORVA.CLAUSULA_IN");
    robot.ExpectMessage(ui::mtWarning, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    f->gerenciarNFSe(20);
    ui::FreeAndNil(F_eDoc);
}

}  // namespace
