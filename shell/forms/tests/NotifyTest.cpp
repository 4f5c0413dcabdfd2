// The e-mail notification window: recipients and senders from the register, the rows
// the sending service reads (tags replaced, attachments per recipient), validation
// that writes nothing, failures that do not stop the other notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Grids.h"
#include "shell/forms/FiltroSeams.h"
#include "shell/forms/U_Notify.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;
namespace fs = std::filesystem;

// Builds a small register of entities, addresses and notification processes, opens the window on
// it and checks what lands in the grid, the message boxes and the notification tables. Tests first
// fill the shared entity list through Entidade, then call Janela, which hands that list to the
// window, so an entity added later is not part of the preparation. Most outcomes are read back
// from the database rather than from the window. Files to attach are real ones in a temporary
// folder, and searches are answered by a runner that the test installs.
struct NotifyTest : ::testing::Test {
    testing_db::TestDatabase db;
    uitest::Robot robot;
    testing_files::TempDir pasta{"korva_notify"};
    // This refers into pasta, and members are initialised in the order they are declared, so pasta
    // has to stay above it.
    const fs::path& dir = pasta.path;
    TListaEntidades entidades;
    std::shared_ptr<TEntidade> clienteA, clienteB;

    // Entity 10 has one commercial, two financial and one purchasing address, entity 20 has none,
    // and entity 30 stands for the user's own register entry. Only processes 1 and 2 exist; tests
    // that pass 7 rely on there being no row for it. Several tests count on exactly these five
    // addresses.
    void SetUp() override {
        db.Insert("KORVA.PROCESSO_NOTIFICACAO",
                  {{"ID_PROCESSO_NOTIFICACAO", 1}, {"REMETENTE_DEFAULT", "cobranca@korva.com.br"}});
        db.Insert("KORVA.PROCESSO_NOTIFICACAO",
                  {{"ID_PROCESSO_NOTIFICACAO", 2}, {"REMETENTE_DEFAULT", "compras@korva.com.br"}});
        db.InsertRows("KORVA_VEN.ENTIDADE",
                      {{{"ID_ENTIDADE", 10}, {"CODIGO_ENTIDADE", 100}, {"NOME", "FRIGORIFICO SUL LTDA"}},
                       {{"ID_ENTIDADE", 20}, {"CODIGO_ENTIDADE", 200}, {"NOME", "CASA DE CARNES NORTE"}},
                       {{"ID_ENTIDADE", 30}, {"CODIGO_ENTIDADE", 300}, {"NOME", "ANA FATURISTA"}}});
        db.InsertRows(
            "KORVA_VEN.ENTIDADE_EMAIL",
            {{{"ID_ENTIDADE_EMAIL", 101},
              {"ID_ENTIDADE", 10},
              {"TIPO_MAIL", "CO"},
              {"EMAIL", "vendas@frigosul.com.br"}},
             {{"ID_ENTIDADE_EMAIL", 102},
              {"ID_ENTIDADE", 10},
              {"TIPO_MAIL", "FI"},
              {"EMAIL", "financeiro@frigosul.com.br"}},
             {{"ID_ENTIDADE_EMAIL", 103},
              {"ID_ENTIDADE", 10},
              {"TIPO_MAIL", "FI"},
              {"EMAIL", "contas@frigosul.com.br"}},
             {{"ID_ENTIDADE_EMAIL", 104},
              {"ID_ENTIDADE", 10},
              {"TIPO_MAIL", "CP"},
              {"EMAIL", "compras@frigosul.com.br"}},
             {{"ID_ENTIDADE_EMAIL", 105}, {"ID_ENTIDADE", 30}, {"TIPO_MAIL", "PE"}, {"EMAIL", "ana@korva.com.br"}}});
    }
    // The runner outlives a test unless it is reset, and the one installed below captures that
    // test's locals by reference, so leaving it in place would let a later search call into dead
    // variables.
    void TearDown() override { forms::SetPesquisaRunner(nullptr); }
    // Writes exactly the asked number of bytes, in binary mode so that no platform changes the
    // count, and returns the full path. An existing file of the same name is overwritten. The
    // stream closes as the function returns, so the caller finds a complete file.
    std::string Arquivo(const std::string& nome, size_t bytes) {
        std::ofstream out(dir / nome, std::ios::binary);
        for (size_t i = 0; i < bytes; ++i) out.put(char('a' + i % 26));
        return (dir / nome).string();
    }
    // The entity goes into the list under its id as text and is also returned, so a test can add
    // tags to the very object the window will use.
    std::shared_ptr<TEntidade> Entidade(int id) {
        auto e = std::make_shared<TEntidade>();
        e->idEntidade = Variant(id);
        entidades.Add(std::to_string(id), e);
        return e;
    }
    // The window is prepared but not shown, and the caller has to Free it. The fixed 3 is the
    // company code that the written rows must carry.
    TF_Notify* Janela(int processo, bool anexos = true) {
        auto* f = CreateForm<TF_Notify>(Application);
        f->gerenciarNotificacoes("KORVA_VEN.ENTIDADE", entidades, anexos, Variant(3), Variant(processo));
        return f;
    }
    // Finds the column by its field name, so the checks hold when the grid's columns are
    // reordered. Rows count from 0.
    std::string Celula(TF_Notify* f, int row, const char* campo) {
        return f->grdDestinatario->CellText(row, f->grdDestinatario->ColumnByField(campo));
    }
    // The table name is pasted into the statement, so pass only literals.
    int Linhas(const std::string& tabela) { return int(db.Scalar("SELECT COUNT(*) FROM " + tabela).Integer()); }
};

TEST_F(NotifyTest, PreparingListsRecipientsAndSendersByTheProcessType) {
    db.Insert("KORVA_RH.FUNCIONARIO",
              {{"CODIGO_FUNCIONARIO", 1}, {"NOME", "ANA"}, {"USERNAME", " KORVA "}, {"ID_ENTIDADE", 30}});
    // Another user's own address is no sender of this user's.
    db.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"NOME", "BETO"}, {"USERNAME", "BETO"}, {"ID_ENTIDADE", 40}});
    db.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 40}, {"CODIGO_ENTIDADE", 400}, {"NOME", "BETO FATURISTA"}});
    db.Insert("KORVA_VEN.ENTIDADE_EMAIL",
              {{"ID_ENTIDADE_EMAIL", 106}, {"ID_ENTIDADE", 40}, {"TIPO_MAIL", "PE"}, {"EMAIL", "beto@korva.com.br"}});
    Entidade(10);
    Entidade(20);
    // The process decides the kind of address: 1 takes both FI addresses of entity 10, joined by a
    // semicolon, and 2 takes its CP address. Process 7 has no row, so it brings no default sender
    // and no recipient address, and only the user's own address is left to send from.
    struct Case {
        int processo;
        std::string emailA;
        std::vector<std::string> remetentes;
    } cases[] = {
        {1, "financeiro@frigosul.com.br;contas@frigosul.com.br", {"cobranca@korva.com.br", "ana@korva.com.br"}},
        {2, "compras@frigosul.com.br", {"compras@korva.com.br", "ana@korva.com.br"}},
        {7, "", {"ana@korva.com.br"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.processo);
        TF_Notify* f = Janela(c.processo, c.processo == 1);
        // An assertion rather than an expectation, since the cell checks that follow need both
        // rows.
        ASSERT_EQ(f->grdDestinatario->RowCount(), 2);
        EXPECT_EQ(Celula(f, 0, "CODIGO_CLIENTE"), "100");
        EXPECT_EQ(Celula(f, 0, "RAZAO_SOCIAL"), "FRIGORIFICO SUL LTDA");
        EXPECT_EQ(Celula(f, 0, "EMAIL"), c.emailA);
        EXPECT_EQ(Celula(f, 0, "SELECIONADO"), "1");
        EXPECT_EQ(Celula(f, 1, "CODIGO_CLIENTE"), "200");  // no address at all: still a recipient
        EXPECT_EQ(Celula(f, 1, "EMAIL"), "");
        std::vector<std::string> itens(f->cmbRemetente->Items().begin(), f->cmbRemetente->Items().end());
        EXPECT_EQ(itens, c.remetentes);
        EXPECT_EQ(f->cmbRemetente->Text(), c.remetentes.front());
        EXPECT_EQ(f->pnlAnexo->Visible(), c.processo == 1);
        // Without attachments the panel is hidden and the message box takes over its space,
        // growing from 248 to 378.
        EXPECT_EQ(f->meMensagens->Height(), c.processo == 1 ? 248 : 378);
        Free(f);
    }
}

TEST_F(NotifyTest, SendingWritesOneRowPerRecipientWithItsOwnAttachmentsAndTags) {
    const std::string pdfTodos = Arquivo("boleto.pdf", 3000), xmlB = Arquivo("nota-b.xml", 500);
    clienteA = Entidade(10);
    clienteB = Entidade(20);
    for (auto& e : {clienteA, clienteB}) {
        // The tag is registered empty; the names of the attachments that go to each recipient are
        // filled in when sending.
        e->adicionarTag("<LISTA_ANEXO>", "");
        e->adicionarTag("<CLIENTE>", e == clienteA ? "Frigorífico Sul" : "Casa de Carnes");
    }
    TF_Notify* f = Janela(1);
    TAnexo a;
    a.nomeArquivo = "boleto.pdf";
    a.caminhoArquivo = pdfTodos;
    a.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(pdfTodos);
    // The second argument says who gets the file: 0 means every recipient, while 20 below means
    // only the entity with that id.
    EXPECT_TRUE(f->adicionarAnexo(a, Variant(0)));
    a.nomeArquivo = "nota-b.xml";
    a.caminhoArquivo = xmlB;
    a.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(xmlB);
    EXPECT_TRUE(f->adicionarAnexo(a, Variant(20)));
    f->Show();
    // This grid takes the column first and the row second, the reverse of Celula. Attachments
    // start at row 1, with the name in column 0 and the size in column 1.
    EXPECT_EQ(f->lvAnexos->Cells(0, 1), "boleto.pdf");
    EXPECT_EQ(f->lvAnexos->Cells(0, 2), "nota-b.xml");
    EXPECT_EQ(f->lvAnexos->Cells(1, 2), "500 bytes");

    // Mixed case is typed on purpose: the notification must keep it as typed, while the address
    // saved to the register must be in lower case.
    robot.EditCell(*f->grdDestinatario, 1, f->grdDestinatario->ColumnByField("EMAIL"), "Financas@CasaNorte.com.br");
    // The tag is written here in another case than it was registered in, and the message uses two
    // more spellings, so one send also covers the case-blind replacement.
    robot.Replace(*f->edtAssunto, "Boleto para <cliente>");
    robot.Replace(*f->meMensagens, "Prezado <CLIENTE>, seguem: <LISTA_ANEXO>. <Cliente>");
    // Both messages are queued before the click, in the order they appear: the question first,
    // then the success notice once the rows are written.
    robot.ExpectMessage(mtConfirmation, "Deseja Enviar as Notificações?", mrYes);
    robot.ExpectMessage(mtInformation, "Notificações Geradas com Sucesso!");
    robot.Click(*f->btnEnviar);
    EXPECT_FALSE(f->Visible());

    auto q = std::make_unique<db::Query>();
    q->SetDatabaseName("Data_Base");
    // Ordering by id returns the rows in the order the entities were added, so the loop can walk
    // the query and the expected values side by side.
    q->SQL().SetText(
        "SELECT ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, "
        "MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA, DATA_CRIACAO FROM KORVA.NOTIFICACAO ORDER BY "
        "ID_NOTIFICACAO");
    q->Open();
    // Stops here on a wrong count; otherwise the loop would read past the last row.
    ASSERT_EQ(q->RecordCount(), 2);
    struct Esperado {
        std::string chave, destinatario, assunto, mensagem;
    } esperados[] = {
        {"10", "financeiro@frigosul.com.br;contas@frigosul.com.br", "Boleto para Frigorífico Sul",
         "Prezado Frigorífico Sul, seguem: boleto.pdf. Frigorífico Sul"},
        {"20", "Financas@CasaNorte.com.br", "Boleto para Casa de Carnes",
         "Prezado Casa de Carnes, seguem: boleto.pdf; nota-b.xml. Casa de Carnes"},
    };
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.chave);
        EXPECT_EQ(q->FieldByName("CHAVE")->AsString(), e.chave);
        EXPECT_EQ(q->FieldByName("DESTINATARIO")->AsString(), e.destinatario);
        EXPECT_EQ(q->FieldByName("ASSUNTO")->AsString(), e.assunto);
        EXPECT_EQ(q->FieldByName("MENSAGEM")->AsString(), e.mensagem);
        EXPECT_EQ(q->FieldByName("TIPO")->AsString(), "E");
        EXPECT_EQ(q->FieldByName("ENVIADO")->AsInteger(), 0);
        EXPECT_EQ(q->FieldByName("REMETENTE")->AsString(), "cobranca@korva.com.br");
        EXPECT_EQ(q->FieldByName("TABELA")->AsString(), "KORVA_VEN.ENTIDADE");
        EXPECT_EQ(q->FieldByName("USUARIO_CRIACAO")->AsString(), "KORVA");
        EXPECT_EQ(q->FieldByName("ID_PROCESSO_NOTIFICACAO")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 3);
        EXPECT_FALSE(q->FieldByName("DATA_CRIACAO")->IsNull());
        q->Next();
    }
    // The attachment meant for one recipient went only with that one, bytes and all.
    q->Close();
    q->SQL().SetText(
        "SELECT N.CHAVE, A.NOME_ARQUIVO, A.ANEXO FROM KORVA.NOTIFICACAO_ANEXO A, KORVA.NOTIFICACAO N "
        "WHERE N.ID_NOTIFICACAO = A.ID_NOTIFICACAO ORDER BY N.CHAVE, A.NOME_ARQUIVO");
    q->Open();
    std::vector<std::string> anexos;
    for (; !q->Eof(); q->Next()) {
        // Key and file name are joined into one text, so a single comparison shows both which
        // files went out and to whom.
        anexos.push_back(q->FieldByName("CHAVE")->AsString() + ":" + q->FieldByName("NOME_ARQUIVO")->AsString());
        const db::Value bytes = q->FieldByName("ANEXO")->Value();
        ASSERT_TRUE(bytes.IsBlob());
        // The two files have different sizes, 3000 and 500 bytes, so swapped contents would show
        // up here.
        EXPECT_EQ(bytes.Bytes().size(), q->FieldByName("NOME_ARQUIVO")->AsString() == "boleto.pdf" ? 3000u : 500u);
    }
    EXPECT_EQ(anexos, (std::vector<std::string>{"10:boleto.pdf", "20:boleto.pdf", "20:nota-b.xml"}));
    // The typed address is kept for next time, in lower case and with the process's kind;
    // the ones the entity already had are not repeated.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 20 AND TIPO_MAIL = 'FI' "
                        "AND EMAIL = 'financas@casanorte.com.br'")
                  .Integer(),
              1);
    // Four is the seeded count for entity 10: its two financial addresses were used in this send
    // and must not be stored again.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 10").Integer(), 4);
    Free(f);
}

TEST_F(NotifyTest, ValidationStopsBeforeAnythingIsWrittenAndClosesTheWindow) {
    // Each case spoils one field and leaves the others valid, so the warning can only come from
    // that field. In the last three the address list is at fault: a trailing semicolon leaves an
    // empty address, one bad address spoils a list that starts with a good one, and an accented
    // letter is refused.
    struct Case {
        std::string email, remetente, assunto, mensagem, aviso;
    } cases[] = {
        {"a@frigosul.com.br", "x@korva.com.br", "Assunto", "",
         "É Necessário Informar uma Mensagem para a Entidade: 10 - FRIGORIFICO SUL LTDA!"},
        {"a@frigosul.com.br", "", "Assunto", "Texto",
         "É Necessário Informar o Remetente para a Entidade: 10 - FRIGORIFICO SUL LTDA!"},
        {"a@frigosul.com.br", "x@korva.com.br", "", "Texto",
         "É Necessário Informar o Assunto para a Entidade: 10 - FRIGORIFICO SUL LTDA!"},
        {"", "x@korva.com.br", "Assunto", "Texto",
         "É Necessário informar o Email para a Entidade: 10 - FRIGORIFICO SUL LTDA!"},
        {"a@frigosul.com.br;", "x@korva.com.br", "Assunto", "Texto",
         "Email Inválido para a Entidade: 10 - FRIGORIFICO SUL LTDA!"},
        {"a@frigosul.com.br;b@c.com", "x@korva.com.br", "Assunto", "Texto",
         "Email Inválido para a Entidade: 10 - FRIGORIFICO SUL LTDA!"},
        {"joão@frigosul.com.br", "x@korva.com.br", "Assunto", "Texto",
         "Email Inválido para a Entidade: 10 - FRIGORIFICO SUL LTDA!"},
    };
    Entidade(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email + "|" + c.aviso);
        // Each case needs a new window because the warning closes it. Process 7 proposes neither a
        // default sender nor a recipient address, so the values under test are the ones set below.
        TF_Notify* f = Janela(7, false);
        f->Show();
        robot.EditCell(*f->grdDestinatario, 0, f->grdDestinatario->ColumnByField("EMAIL"), c.email);
        f->cmbRemetente->SetText(c.remetente);
        f->edtAssunto->SetText(c.assunto);
        f->meMensagens->SetText(c.mensagem);
        robot.ExpectMessage(mtConfirmation, "Deseja Enviar as Notificações?", mrYes);
        // The warning names the entity by its id, 10, and not by its code, 100.
        robot.ExpectMessage(mtWarning, c.aviso);
        robot.Click(*f->btnEnviar);
        // Nothing pending means that both the question and the warning were really shown.
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_FALSE(f->Visible());
        EXPECT_EQ(Linhas("KORVA.NOTIFICACAO"), 0);
        // Still the five seeded addresses: a valid typed address isn't saved either when another
        // field stops the sending.
        EXPECT_EQ(Linhas("KORVA_VEN.ENTIDADE_EMAIL"), 5);
        Free(f);
    }
}

TEST_F(NotifyTest, AddressRules) {
    struct Case {
        const char* email;
        bool ok;
    } cases[] = {
        {"ana@korva.com.br", true},  {"a@b.c.de", true},         {"a@bc.de", false},        {"ab@c.de", false},
        {"a@@korva.com", false},     {"a@b@korva.com", false},   {"ana@korvacombr", false}, {"anakorva.com.br", false},
        {".ana@korva.com", false},   {"ana@korva.com.", false},  {"@anakorva.com", false},  {"ana@korva.com@", false},
        {"ana.@korva.com", false},   {"ana@.korva.com", false},  {"joão@korva.com", false}, {"çana@korva.com", false},
        {"ana(1)@korva.com", false}, {"ana+1@korva.com", false}, {"ana_1@korva.com", true}, {"ana;b@korva.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        EXPECT_EQ(TF_Notify::EmailValido(c.email), c.ok);
    }
}

TEST_F(NotifyTest, NoRecipientSelectedWarnsAndKeepsTheWindowOpen) {
    Entidade(10);
    Entidade(20);
    TF_Notify* f = Janela(1);
    f->Show();
    // Inverting flips each row on its own. Both rows start selected and become 0 and 0; ticking
    // the second gives 0 and 1, and the next inversion gives 1 and 0, which a button that set all
    // rows alike could not produce.
    robot.Click(*f->btnInverterSelecao);
    EXPECT_EQ(Celula(f, 0, "SELECIONADO"), "0");
    EXPECT_EQ(Celula(f, 1, "SELECIONADO"), "0");
    robot.ToggleCheck(*f->grdDestinatario, 1, f->grdDestinatario->ColumnByField("SELECIONADO"));
    robot.Click(*f->btnInverterSelecao);
    EXPECT_EQ(Celula(f, 0, "SELECIONADO"), "1");
    EXPECT_EQ(Celula(f, 1, "SELECIONADO"), "0");
    robot.Click(*f->btnSelecionarTodos);
    EXPECT_EQ(Celula(f, 1, "SELECIONADO"), "1");
    robot.Click(*f->btnDesmarcarTodos);
    EXPECT_EQ(Celula(f, 0, "SELECIONADO"), "0");

    // Answering No ends the attempt before the selection is looked at, so no warning is expected.
    // Answering Yes brings the warning, which shows that the question comes before the check.
    robot.ExpectMessage(mtConfirmation, "Deseja Enviar as Notificações?", mrNo);
    robot.Click(*f->btnEnviar);
    robot.ExpectMessage(mtConfirmation, "Deseja Enviar as Notificações?", mrYes);
    robot.ExpectMessage(mtWarning, "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.");
    robot.Click(*f->btnEnviar);
    // Unlike a faulty field, a missing selection leaves the window open, so the user can tick a
    // recipient and try again.
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(Linhas("KORVA.NOTIFICACAO"), 0);
    Free(f);
}

TEST_F(NotifyTest, AFailedNotificationDoesNotStopTheOthers) {
    // A row already holding the next id makes the first insert fail on its key.
    db.Insert("KORVA.NOTIFICACAO", {{"ID_NOTIFICACAO", 1}, {"TIPO", "E"}, {"ENVIADO", 1}});
    TF_Notify* f = Janela(1);
    // The list is built by hand and passed straight to notificar, which skips the grid and its
    // validation and leaves only the writing under test.
    TListaNotificacoes lista;
    for (int chave : {10, 20}) {
        auto n = std::make_shared<TNotificacoes>();
        n->chave = chave;
        n->tabela = "KORVA_FIN.TITULO_RECEBER";
        n->remetente = "cobranca@korva.com.br";
        n->destinatario = "financeiro@frigosul.com.br";
        n->assunto = "Boleto";
        n->mensagem = "Segue o boleto <LISTA_ANEXO>";
        n->idProcesso = 1;
        n->codigoEmpresa = 3;
        // Entidade is used without being assigned, so TNotificacoes has to create it on
        // construction.
        n->Entidade->idEntidade = chave;
        n->Entidade->adicionarTag("<LISTA_ANEXO>", "");
        auto anexo = std::make_shared<TAnexo>();
        anexo->nomeArquivo = "sumiu.pdf";
        // No such file is ever written to the folder, so reading it fails while its name can still
        // be listed in the message.
        anexo->caminhoArquivo = (dir / "sumiu.pdf").string();
        n->ListaAnexos.Add("sumiu.pdf", anexo);
        lista.Add(std::to_string(chave), n);
    }
    // One message of each kind is expected: the first notification fails on its row, and the
    // second gets its row but fails on the file.
    robot.ExpectMessageContaining("Erro ao gerar Notificação. Erro: ");
    robot.ExpectMessageContaining("Erro ao gerar Anexo Notificação. Erro: ");
    // The result is false as soon as something failed, even though one notification was written;
    // callers can't read it as "nothing was sent".
    EXPECT_FALSE(f->notificar(lista));
    EXPECT_EQ(robot.PendingExpectations(), 0);
    // The second notification went in (and stays, without its unreadable file).
    EXPECT_EQ(db.Scalar("SELECT CHAVE FROM KORVA.NOTIFICACAO WHERE ID_NOTIFICACAO = 2").Text(), "20");
    // The tag is filled from the attachment list and not from the files stored, so the text names
    // sumiu.pdf although no attachment row exists.
    EXPECT_EQ(db.Scalar("SELECT MENSAGEM FROM KORVA.NOTIFICACAO WHERE ID_NOTIFICACAO = 2").Text(),
              "Segue o boleto sumiu.pdf");
    EXPECT_EQ(Linhas("KORVA.NOTIFICACAO_ANEXO"), 0);
    Free(f);
}

TEST_F(NotifyTest, AttachmentsAreListedOncePerFileName) {
    const std::string caminho = Arquivo("romaneio.pdf", 2048);
    TF_Notify* f = Janela(1);
    f->Show();
    robot.ExpectOpenFile(caminho);
    robot.Click(*f->btnAnexarArquivo);
    EXPECT_EQ(f->lvAnexos->Cells(0, 1), "romaneio.pdf");
    EXPECT_EQ(f->lvAnexos->Cells(1, 1), "2 Kb");
    // Choosing the same file again must give the warning and leave the list as it was.
    robot.ExpectOpenFile(caminho);
    robot.ExpectMessage(mtWarning, "ATENÇÃO: O Arquivo \" romaneio.pdf\" já foi anexado. Por favor verifique.");
    robot.Click(*f->btnAnexarArquivo);
    EXPECT_EQ(f->listaAnexos.Count(), 1);
    // A path that doesn't exist is dropped without a message: none is announced, and the count
    // stays at 1.
    robot.ExpectOpenFile((dir / "nao-existe.pdf").string());
    robot.Click(*f->btnAnexarArquivo);
    EXPECT_EQ(f->listaAnexos.Count(), 1);

    // Double-clicking hands the file to the shell, and the robot records the call, so its target
    // can be compared with the full path rather than the listed name.
    robot.DblClick(*f->lvAnexos);
    ASSERT_EQ(robot.ShellCalls().size(), 1u);
    EXPECT_EQ(robot.ShellCalls()[0].target, caminho);
    robot.Click(*f->btnRemoverAnexo);
    EXPECT_EQ(f->listaAnexos.Count(), 0);
    // Removing the last attachment has to blank its grid row as well as empty the list.
    EXPECT_EQ(f->lvAnexos->Cells(0, 1), "");
    Free(f);
}

TEST_F(NotifyTest, SizeTexts) {
    // The size text uses the current decimal separator, so the comma is fixed here for "1,5 Kb" to
    // hold on any machine.
    core::ScopedFormatSettings virgula(',', '.');
    // A unit starts only above its limit: 1024 is still shown in bytes, while 1536 / 1024 gives
    // "1,5 Kb". Whole results carry no decimals, so 2048 gives "2 Kb".
    struct Case {
        size_t bytes;
        const char* texto;
    } cases[] = {{500, "500 bytes"}, {1024, "1024 bytes"}, {2048, "2 Kb"}, {1536, "1,5 Kb"}, {3 * 1048576, "3 Mb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(Arquivo("f.bin", c.bytes)), c.texto);
    }
    // A missing file gives a size of -1 instead of an error, and the text shows it as it is.
    EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado((dir / "nenhum").string()), "-1 bytes");
}

TEST_F(NotifyTest, TagsAreReplacedEverywhereIgnoringCaseInListOrder) {
    TEntidade e;
    // The value of the first tag is itself the second tag. Working in list order, <nome> becomes
    // <VALOR> and then 42; with the two tags swapped, <VALOR> would stay in the text.
    e.adicionarTag("<NOME>", "<VALOR>");
    e.adicionarTag("<valor>", "42");
    e.adicionarTag("<VAZIO>", "");
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(e.ListaTags, "<nome> e <Nome>: <vazio>fim"), "42 e 42: fim");
}

TEST_F(NotifyTest, TemplatesAndFurtherAddressesComeFromTheSearchDialog) {
    db.Insert("KORVA.AUTO_TEXTO", {{"ID_AUTO_TEXTO", 5},
                                   {"ASSUNTO", "Cobrança"},
                                   {"MENSAGEM", "Segue o boleto."},
                                   {"ID_PROCESSO_NOTIFICACAO", 1}});
    Entidade(10);
    TF_Notify* f = Janela(1);
    f->Show();
    std::vector<forms::PesquisaPedido> pedidos;
    // The runner captures this by reference, so assigning a new value later changes the answer to
    // the next search without installing the runner again.
    db::Value resposta = db::Value(std::int64_t(5));
    forms::SetPesquisaRunner([&](const forms::PesquisaPedido& p) {
        pedidos.push_back(p);
        return resposta;
    });
    robot.Replace(*f->edtAssunto, "antigo");
    f->meMensagens->SetText("Olá.");
    robot.Click(*f->btnLocalizarAssunto);
    // A template replaces the subject but is added to the message as a new line, so "Olá." stays
    // in front of it.
    EXPECT_EQ(f->edtAssunto->Text(), "Cobrança");
    EXPECT_EQ(f->meMensagens->Lines().Count(), 2);
    EXPECT_EQ(f->meMensagens->Lines()[1], "Segue o boleto.");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_NE(pedidos[0].SQL.find("ID_PROCESSO_NOTIFICACAO = 1"), std::string::npos);

    resposta = db::Value(std::string("vendas@frigosul.com.br"));
    robot.Click(*f->btnEmailDestinatario);
    // The chosen address is appended after a semicolon, and the ones already in the cell are kept.
    EXPECT_EQ(Celula(f, 0, "EMAIL"), "financeiro@frigosul.com.br;contas@frigosul.com.br;vendas@frigosul.com.br");
    ASSERT_EQ(pedidos.size(), 2u);
    // The dialog's own query lists the other kinds of address, with their names.
    auto q = std::make_unique<db::Query>();
    q->SetDatabaseName("Data_Base");
    // The runner only captured the statement, so it is run here against the test database to prove
    // that it is valid and returns the right rows.
    q->SQL().SetText(pedidos[1].SQL);
    q->Open();
    std::vector<std::string> linhas;
    for (; !q->Eof(); q->Next()) linhas.push_back(q->Fields(0)->AsString() + " " + q->Fields(1)->AsString());
    // The financial addresses are left out because process 1 already proposes them.
    EXPECT_EQ(linhas,
              (std::vector<std::string>{"vendas@frigosul.com.br Comercial", "compras@frigosul.com.br Compras"}));

    // An empty answer stands for a cancelled search and must change nothing. The two searches
    // below are still recorded, which matters for the count further down.
    resposta = db::Value();  // Cancel
    robot.Click(*f->btnEmailDestinatario);
    robot.Click(*f->btnLocalizarAssunto);
    EXPECT_EQ(f->edtAssunto->Text(), "Cobrança");
    Free(f);

    // A purchasing process's search leaves out the purchasing addresses instead.
    f = Janela(2);
    f->Show();
    robot.Click(*f->btnEmailDestinatario);
    // One template search, one address search, two cancelled ones and this one make five, so the
    // newest request is at index 4.
    ASSERT_EQ(pedidos.size(), 5u);
    q->Close();
    q->SQL().SetText(pedidos[4].SQL);
    q->Open();
    linhas.clear();
    for (; !q->Eof(); q->Next()) linhas.push_back(q->Fields(0)->AsString() + " " + q->Fields(1)->AsString());
    // Sorted first, so this comparison does not depend on the order in which the query returns its
    // rows.
    std::sort(linhas.begin(), linhas.end());
    EXPECT_EQ(linhas, (std::vector<std::string>{"contas@frigosul.com.br Financeiro", "financeiro@frigosul.com.br Financeiro",
                                                "vendas@frigosul.com.br Comercial"}));
    Free(f);
}

}  // namespace
