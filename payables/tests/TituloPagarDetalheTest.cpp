// The title editor as its openers use it: the purchase-invoice entry adding a due date end to
// end (insert, edit values, fine, interest and favoured party, save, free), a refused save
// that writes nothing, the goods return whose save joins the wizard's transaction, the open
// modes with their locked controls, and the lookups' refusals with their messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "payables/tests/Titulos.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

using titulos_teste::Titulos;

// The fixture shared by the editor tests. The list form lives in `lista`, inherited from Titulos,
// and the editor is reached through it, so a test first calls Lista(...) and opens titles, then
// works on Editor().
class TituloPagarDetalhe : public Titulos {
public:
    // Goes through the current `lista` on each call. After lista.reset() neither this nor a
    // reference taken earlier may be used until Lista() has made another list, which is why the
    // tests read nao_gravou before the reset.
    TF_Titulo_Pagar_Detalhe& Editor() { return *lista->F_Titulo_Pagar_Detalhe; }
    // The column goes into the SELECT as it is, so a caller may pass an expression such as
    // TO_CHAR(DATA_EMISSAO, ...) as well as a plain name. The result is text: a null comes back as
    // "<nulo>", which lets a check tell a null from a stored 0.
    std::string Linha(const std::string& coluna, std::int64_t chave) {
        return Texto("SELECT " + coluna + " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                     std::to_string(chave));
    }
    // The purchase-invoice entry's add-a-due-date steps up to the editor's show.
    std::int64_t AdicionaVencimento(titulos::TNotaEntrada nota) {
        titulos::TContextoTituloPagar c;
        c.nota = nota;
        TF_Titulo_Pagar& l = Lista(c);
        l.AbreTitulos(1, 0);
        // The insert comes before the key is read at the end: the new row already carries its
        // SEQUENCIAL_TITULO_PAGAR while still unsaved. That is how a test can later ask the table
        // for this key and find no row when the save was refused.
        l.Q_TituloPagar->Insert();
        TF_Titulo_Pagar_Detalhe& d = Editor();
        // The opener sets the mode and locks the controls before the form shows. The first test
        // checks inside the shown form that the button is still hidden and the origin group still
        // disabled, so the show must not undo these settings.
        d.AtivaOuDesativa = true;
        d.B_Novo->SetVisible(false);
        d.Novo1->SetVisible(false);
        d.Novo1->SetEnabled(false);
        d.RG_Origem->SetReadOnly(true);
        d.RG_Origem->SetEnabled(false);
        return l.Q_TituloPagar->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    }
};

TEST_F(TituloPagarDetalhe, EntradaDeNotaCriaOTituloPreenchidoESalva) {
    Concede({10, 11, 12});  // the invoice's category names NP
    const std::int64_t chave = AdicionaVencimento(Nota());
    // Expectations inside the modal handler count only if it runs. Without this flag, a form that
    // never opened would skip them all and the failure would surface later as a missing row.
    bool mostrou = false;
    // Registered before ShowModal, because that call returns only once the form has closed. The
    // handler plays the user and must end with a click that closes the form.
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        mostrou = true;
        TF_Titulo_Pagar_Detalhe& d = Editor();
        // Origin "M": company and supplier come from the invoice and are locked.
        EXPECT_FALSE(d.DBEdit20->Enabled());
        EXPECT_FALSE(d.DBEdit2->Enabled());
        EXPECT_FALSE(d.RG_Origem->Enabled());
        // Seven origins without the academic one; the group shows the invoice's.
        EXPECT_EQ(d.RG_Origem->Items().Count(), 7);
        EXPECT_EQ(d.RG_Origem->ItemIndex(), 0);
        EXPECT_FALSE(d.OrigemHabilitada(2));  // "Adiantamento"
        EXPECT_FALSE(d.B_Novo->Visible());
        EXPECT_EQ(d.Caption(), "Título Pagar Detalhe");
        EXPECT_EQ(d.TabSheet6->Caption(), "Nota Entrada");
        EXPECT_TRUE(d.TabSheet6->TabVisible());
        robot.Replace(*d.DBDateEdit2, "10/04/2024");
        // Leaving the first due date is what copies it. Only DBDateEdit2 is typed, yet
        // DATA_VENCIMENTO_ORIGINAL and DATA_VENCIMENTO are both expected as 10/04/2024 after the
        // save.
        robot.Focus(*d.DBDateEdit3);  // the first due date fills the due date
        // The value goes in before the two percentages, since the fine and the daily interest are
        // amounts worked out from it. Moving on to DBEdit12 afterwards leaves the last percentage
        // edit, so its amount is settled before the page changes.
        robot.Replace(*d.DBEdit7, "1300");
        robot.Replace(*d.dbMultaPerc, "2");
        robot.Replace(*d.dbMoraPerc, "1");
        robot.Focus(*d.DBEdit12);
        robot.SelectPage(*d.PageControl1, *d.tbFavorecido);
        robot.Replace(*d.edtFavorecido, "103");
        // Moving the focus away runs the favoured party's exit, which looks code 103 up. Name,
        // bank, branch, account and the CPF caption all come from that lookup; the robot types
        // only the code.
        robot.Focus(*d.DBEdit1);
        EXPECT_EQ(Campo("RAZAO_FAVORECIDO")->AsString(), "TRANSPORTES FAVORECIDA ME");
        EXPECT_EQ(Campo("BANCO_FAV")->AsString(), "1-BANCO DO BRASIL");
        EXPECT_EQ(Campo("CODIGO_AGENCIA_FAV")->AsString(), "3064-X");
        EXPECT_EQ(Campo("CONTA_CORRENTE_FAV")->AsString(), "998877-1");
        EXPECT_EQ(d.lblCNPJ->Caption(), "CPF");
        robot.Click(*d.B_Grava);
    });
    Editor().ShowModal();
    ASSERT_TRUE(mostrou);
    // Read while the list still exists, as the editor is reached through it. False means the
    // editor left with the title saved.
    EXPECT_FALSE(Editor().nao_gravou);
    // The list goes before the table is read, so the checks below see what the database stored and
    // take nothing from the dataset the editor worked on.
    lista.reset();
    // 2 % of 1300.00 is 26.00 once; 1 % is 13.00 a day.
    EXPECT_EQ(Linha("VALOR", chave), "1300");
    // Percentage and amount are stored side by side: JUROS_MULTA keeps the typed 2 and MULTA the
    // resulting 26, and JUROS_MORA keeps 1 beside MORA_DIARIA's 13.
    EXPECT_EQ(Linha("JUROS_MULTA", chave), "2");
    EXPECT_EQ(Linha("MULTA", chave), "26");
    EXPECT_EQ(Linha("JUROS_MORA", chave), "1");
    EXPECT_EQ(Linha("MORA_DIARIA", chave), "13");
    EXPECT_EQ(Linha("TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY')", chave), "10/04/2024");
    EXPECT_EQ(Linha("TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')", chave), "10/04/2024");
    // The hour is part of the format so that a leftover time of day would show up; the emission
    // must be stored as midnight.
    EXPECT_EQ(Linha("TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI')", chave), "13/03/2024 00:00");
    EXPECT_EQ(Linha("CODIGO_FAVORECIDO", chave), "103");
    // Nobody typed an account. Its id comes with the favoured party 103 and is saved along with
    // the code.
    EXPECT_EQ(Linha("ID_CONTA_CORRENTE_ENTIDADE", chave), "2");
    EXPECT_EQ(Linha("ORIGEM", chave), "M");
    EXPECT_EQ(Linha("SEQUENCIAL_NOTA_ENTRADA", chave), "500");
    EXPECT_EQ(Linha("CODIGO_EMPRESA", chave), "2");
    EXPECT_EQ(Linha("CODIGO_FORNECEDOR", chave), "100");
    // Neither number was typed either: the invoice's number fills both the title's own number and
    // the bank's.
    EXPECT_EQ(Linha("NUMERO_TITULO", chave), "7788");
    EXPECT_EQ(Linha("NUMERO_TITULO_BANCO", chave), "7788");
    EXPECT_EQ(Linha("SEQUENCIAL_ESPECIE_TITULO", chave), "12");
    EXPECT_EQ(Linha("MODALIDADE_PAGAMENTO", chave), "00");
    EXPECT_EQ(Linha("TIPO_DESCONTO", chave), "P");
    EXPECT_EQ(Linha("CODIGO_INDICE", chave), "1");
    EXPECT_EQ(Linha("CODIGO_EMPRESA_LOCAL", chave), "1");
    // Compared with the session's own user instead of a fixed name, so the test passes under
    // whatever login runs it.
    EXPECT_EQ(Linha("USUARIO_CRIACAO", chave), t.Scalar("SELECT USER FROM DUAL").Text());
    EXPECT_EQ(Linha("SITUACAO_APROVACAO", chave), "N");
    // Amounts nobody filled in must be stored as 0 and not left null. Linha would give "<nulo>"
    // for a null, so the comparison tells the two apart, and the streamed name says which column
    // failed.
    for (const char* zero : {"ABATIMENTO", "DESCONTO", "DESCONTO_DIARIO", "VALOR_JUROS", "DESPESAS", "VALOR_DOCUMENTO",
                             "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        EXPECT_EQ(Linha(zero, chave), "0") << zero;
    EXPECT_EQ(Linha("OBSERVACAO", chave), "<nulo>");
}

// A refused rule shows its message, the row stays in insert and nothing is written;
// leaving without saving says so to the caller.
TEST_F(TituloPagarDetalhe, RegraRecusadaNaoGravaNada) {
    Concede({10, 11, 12});
    const std::int64_t chave = AdicionaVencimento(Nota());
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        // A discount of 10 with neither kind nor limit date: enough to bring up the kind on
        // leaving the edit and to have the save refused afterwards.
        robot.Replace(*d.DBEditDesconto, "10");
        // TryFocus, because the focus is not expected to arrive at DBEdit16: the editor sends it
        // to the kind of discount instead.
        robot.TryFocus(*d.DBEdit16);
        EXPECT_EQ(d.ActiveControl(), d.DBComboBox1);  // a discount asks for its kind next
        EXPECT_TRUE(d.DBDateEdit4->Enabled());
        // The expected message is queued before the click, since the message appears and is
        // answered while the click is still running.
        robot.ExpectMessage(ui::mtError,
                            "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. "
                            "Por favor, verifique!");
        robot.Click(*d.B_Grava);
        // After the refusal the row is still an unposted insert and the form still open, so the
        // user can put the title right and save again.
        EXPECT_EQ(lista->Q_TituloPagar->State(), db::DataSetState::Insert);
        EXPECT_TRUE(d.Visible());
        // The row holds changes, so leaving asks whether to save. No closes the form without
        // writing, and that is what sets nao_gravou for the caller.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    Editor().ShowModal();
    EXPECT_TRUE(Editor().nao_gravou);
    // Counts by the key the insert gave out, so a row written in spite of the refusal would be
    // found.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " + std::to_string(chave)),
              0);
}

// "-50,00" saved as the value; the due date, value and fine refused in the
// engine's and the library's words ("'31/02/2024' is not a valid date", ORA-01438). Each is
// refused in Portuguese naming the field, and nothing is written.
TEST_F(TituloPagarDetalhe, TypedValuesTheTitleCannotKeepAreRefusedInWordsAndNothingIsSaved) {
    Concede({10, 11, 12});
    const std::int64_t chave = AdicionaVencimento(Nota());
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        // One row for each kind of refusal: a day the calendar lacks, letters, a second decimal
        // comma, a number with more digits than the column takes, and 1e400, which lies beyond the
        // range of a double (about 1.8e308). Each message repeats the typed text and names the
        // field.
        const struct {
            ui::WinControl* edit;
            const char* digitado;
            const char* mensagem;
        } casos[] = {
            {d.DBDateEdit3, "31/02/2024", "Data inválida: 31/02/2024 (campo Vencimento)"},
            {d.DBEdit7, "abc", "Valor inválido: abc (campo Valor)"},
            {d.DBEdit7, "1234,5,6", "Valor inválido: 1234,5,6 (campo Valor)"},
            {d.DBEdit7, "99999999999999999999", "O valor 99999999999999999999 é maior do que o campo aceita (campo Valor)"},
            {d.DBEdit8, "1e400", "O valor 1e400 é maior do que o campo aceita (campo MULTA)"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.digitado);
            robot.Replace(*c.edit, c.digitado);
            robot.ExpectMessage(ui::mtError, c.mensagem);
            // The refusal happens on leaving the edit, so the attempt to move on fails and the
            // focus stays where the bad text is.
            EXPECT_FALSE(robot.TryFocus(*d.DBEdit1));
            // A valid entry replaces the bad one, otherwise the edit would go on holding the focus
            // and the next case could not start. The date gets a real day, the numeric edits get
            // 0.
            robot.Replace(*c.edit, c.edit == d.DBDateEdit3 ? "10/04/2024" : "0");
            robot.Focus(*d.DBEdit1);
        }
        // A negative amount is a well-formed number, so the edit lets it go and Focus succeeds.
        // The rule against it belongs to the title and speaks only on saving.
        robot.Replace(*d.DBEdit7, "-50,00");
        robot.Focus(*d.DBEdit1);
        robot.ExpectMessage(ui::mtError, "O valor do título não pode ser negativo! Por favor, verifique!");
        robot.Click(*d.B_Grava);
        EXPECT_EQ(lista->Q_TituloPagar->State(), db::DataSetState::Insert);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    Editor().ShowModal();
    EXPECT_TRUE(Editor().nao_gravou);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " + std::to_string(chave)),
              0);
}

// The goods return: company, supplier (the customer) and value come from the wizard, the
// number takes the focus, and the save is part of the wizard's transaction.
TEST_F(TituloPagarDetalhe, DevolucaoGravaNaTransacaoDoAssistente) {
    // The undone pass comes first and the confirmed one second. Both go through exactly the same
    // save, so the row count at the end can differ only because of how the wizard ends its
    // transaction.
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "assistente confirma" : "assistente desfaz");
        // Begun before the list exists, so the editor's save falls inside it, and ended only after
        // the list is gone.
        db::Transaction assistente(t.Database());
        titulos::TContextoTituloPagar c;
        // Company 2, supplier 100 and a value of 250.75, the three things the form is expected to
        // show already filled in.
        c.devolucao = titulos::TDevolucao{2, 100, 250.75};
        TF_Titulo_Pagar& l = Lista(c);
        l.Q_Empresa->Open();
        l.AbreTitulos(0, l.EmpresaDaLista());
        // The opener's settings come before Insert and the show. The split button is switched off
        // by the opener, while B_Novo and Novo1 are expected to be found disabled once the form is
        // up.
        Editor().AtivaOuDesativa = true;
        Editor().b_parcela->SetEnabled(false);
        l.Q_TituloPagar->Insert();
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), 2);
            EXPECT_EQ(Campo("CODIGO_FORNECEDOR")->AsInteger(), 100);
            EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "CARNES SUL LTDA");
            EXPECT_DOUBLE_EQ(Campo("VALOR")->AsFloat(), 250.75);
            EXPECT_FALSE(d.B_Novo->Enabled());
            EXPECT_FALSE(d.Novo1->Enabled());
            EXPECT_EQ(d.ActiveControl(), d.DBEdit1);
            robot.Replace(*d.DBEdit1, "DEV-1");
            // The save stays in the wizard's hands: the row goes back into edit, so
            // closing asks again, and No leaves what was applied.
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            // A single click both saves and closes: the confirmation queued above comes up on the
            // way out, so no click on B_Sair is needed.
            robot.Click(*d.B_Grava);
        });
        Editor().ShowModal();
        // The row is still current in the list's dataset after the form closes, so the key can be
        // taken from it, but only before lista.reset(). The assertion stops the test on a key of
        // 0, for which the counts below would mean nothing.
        const std::int64_t chave = l.Q_TituloPagar->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
        ASSERT_NE(chave, 0);
        const std::string onde = " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " + std::to_string(chave);
        // Read while the wizard's transaction is still open: the save has already applied the row,
        // and the test sees it before anyone commits.
        EXPECT_EQ(Texto("SELECT NUMERO_TITULO" + onde), "DEV-1");
        EXPECT_EQ(Texto("SELECT VALOR" + onde), "250,75");
        // The server's date and hour went in as emission: stored as the day.
        EXPECT_EQ(Texto("SELECT TO_CHAR(DATA_EMISSAO, 'HH24:MI')" + onde), "00:00");
        lista.reset();
        if (confirma) assistente.Commit();
        else assistente.Rollback();
        // After Rollback the row just read is gone, which shows that the editor did not commit by
        // itself; after Commit exactly one is left.
        EXPECT_EQ(Conta("SELECT COUNT(*)" + onde), confirma ? 1 : 0);
    }
}

// ---- open modes -----------------------------------------------------------------------------

TEST_F(TituloPagarDetalhe, VisualizacaoDeTituloAprovadoTravaOsValores) {
    // What makes the title open for viewing only: approval of payments is switched on, the title
    // is approved ('A') with its approval row, and company 1 does not let approved titles be
    // altered.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1");
    Titulo(1, "SITUACAO_APROVACAO = 'A'");
    t.Insert("KORVA_FIN.TITULO_PAGAR_APROVACAO", {{"ID_TITULO_PAGAR_APROVACAO", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                                  {"TIPO", "A"}, {"USUARIO", "ANA"}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"ID_PARAMETRO", 1}, {"CODIGO_EMPRESA", 1}, {"ALTERA_TITULO_PAGAR", 0}});
    // Another employee may change allocations; this user's row says nothing of it.
    t.Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ALTERAR_DISTRIBUICAO) VALUES (0, 'OUTRO', 1)");
    Lista().AbreTitulos(1, 0);
    // Set before B_AlteraClick at the end of the test, which opens the editor the way the list's
    // own button does and returns when the form has closed.
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        EXPECT_FALSE(d.AtivaOuDesativa);
        EXPECT_EQ(lista->Q_TituloPagar->State(), db::DataSetState::Edit);  // the national currency's closing is cleared
        // The list's type is spelled out because edits and date edits are different classes and
        // need the common Control pointer. The streamed name tells which control was left open.
        for (ui::Control* c : std::initializer_list<ui::Control*>{d.DBEdit7, d.DBEdit15, d.DBEdit2, d.DBDateEdit2,
                                                                   d.DBDateEdit3, d.DBEdit4, d.DBEdit8, d.DBEdit1,
                                                                   d.DBEdit13})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_TRUE(d.DBEdit20->Enabled());  // the replication rule: no replication
        // The notes are made read-only where the value and date edits are disabled, so they need a
        // check of ReadOnly instead of Enabled.
        EXPECT_TRUE(d.edmObservacao->ReadOnly());
        EXPECT_TRUE(d.edmObservacaoPagEletronico->ReadOnly());
        EXPECT_TRUE(d.b_parcela->Enabled());
        EXPECT_FALSE(d.B_Novo->Enabled());
        // An employee row with the right to change allocations exists, but under the name OUTRO. A
        // lookup that forgot to filter by user would find it and enable the button below.
        EXPECT_FALSE(d.altera_distribuicao);
        EXPECT_FALSE(d.b_adiciona->Enabled());
        // The dataset went into edit on opening, so even a title opened only for viewing asks
        // about saving when the form closes.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(TituloPagarDetalhe, FolhaDePagamentoSoDeixaAObservacaoDoPagamento) {
    Titulo(1, "ORIGEM = 'L'");
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        // The editor is in its altering mode and still nearly everything is locked: for origin 'L'
        // the locks come from the origin, not from the mode.
        EXPECT_TRUE(d.AtivaOuDesativa);
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 d.DBEdit1, d.DBEdit2, d.DBEdit13, d.DBEdit15, d.DBEdit20, d.DBEdit4, d.DBEdit7, d.DBEdit8, d.DBEdit9,
                 d.DBDateEdit1, d.DBDateEdit2, d.DBDateEdit3, d.DBDateEdit4, d.edmObservacao, d.RG_Origem, d.B_Especie,
                 d.b_Fornecedor, d.DBEditDesconto})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        // Enabled and ReadOnly are separate properties, and the memo takes typing only when the
        // first is true and the second false, so both are checked.
        EXPECT_TRUE(d.edmObservacaoPagEletronico->Enabled());
        EXPECT_FALSE(d.edmObservacaoPagEletronico->ReadOnly());
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(TituloPagarDetalhe, NotaFechadaTravaTudoMenosModifica) {
    titulos::TNotaEntrada n = Nota();
    n.fechada = true;
    n.flag = "Altera";
    titulos::TContextoTituloPagar c;
    c.nota = n;
    // The title is tied to the closed invoice by its origin 'M' and the invoice's key 500, the one
    // Nota() describes.
    Titulo(1, "ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 500");
    Lista(c).AbreTitulos(1, 0);
    // Set by the opener once the list has made the editor and before the form shows, since the
    // locks must already be in place when the handler looks.
    Editor().v_nota_entrada_fechado = true;
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        // Edits become read-only, every other control disabled.
        for (ui::CustomEdit* e : {static_cast<ui::CustomEdit*>(d.DBEdit1), static_cast<ui::CustomEdit*>(d.DBEdit7),
                                  static_cast<ui::CustomEdit*>(d.DBEdit8), static_cast<ui::CustomEdit*>(d.edtFavorecido)})
            EXPECT_TRUE(!e->Enabled() || e->ReadOnly()) << e->Name();
        for (ui::Control* c : std::initializer_list<ui::Control*>{d.DBDateEdit3, d.DBEditDesconto, d.DBComboBox1,
                                                                   d.b_adiciona, d.b_exclui, d.b_parcela, d.B_Especie})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_TRUE(d.b_modifica->Enabled());
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
}

// ---- lookups --------------------------------------------------------------------------------

class Consultas : public TituloPagarDetalhe {
public:
    // The base SetUp runs first, as the title and the list are built on what it prepares. Title 1
    // is then left in edit mode, so the tests can set its fields and call the exit and click
    // handlers directly, without showing the form.
    void SetUp() override {
        TituloPagarDetalhe::SetUp();
        Titulo(1);
        Lista().AbreTitulos(1, 0);
        lista->Q_TituloPagar->Edit();
    }
    // Supplier 104 pays 102 through an account of its own: not one of supplier 100's.
    void ContaDoOutroFornecedor() {
        // The account belongs to entity 1040 (supplier 104) and pays entity 1020 (supplier 102).
        // It gives 102 a registered account, though not one a title of supplier 100 may use.
        t.Insert("KORVA_FIN.CONTA_CORRENTE_ENTIDADE", {{"ID_CONTA_CORRENTE_ENTIDADE", 9}, {"ID_ENTIDADE", 1040},
                                                       {"ID_ENTIDADE_FAVORECIDO", 1020}, {"CODIGO_BANCO", 1},
                                                       {"AGENCIA", "1"}, {"CONTA", "2"}});
    }
};

TEST_F(Consultas, EspecieNaoConcedidaELimpa) {
    TF_Titulo_Pagar_Detalhe& d = Editor();
    // Three ways to fail with the same message: a species that exists but is not granted to this
    // user, one that does not exist, and an empty code.
    for (const char* codigo : {"NP", "XYZ", ""}) {
        SCOPED_TRACE(codigo);
        Campo("CODIGO_ESPECIE")->SetAsString(codigo);
        robot.ExpectMessage(ui::mtInformation, "Espécie de título não permitida para o usuário! Por favor, verifique!");
        // The message has been shown by the time EAbort is thrown; the exception only stops the
        // caller from carrying on. Code and description are both cleared, so no description stays
        // behind without its code.
        EXPECT_THROW(d.DBEdit15Exit(d.DBEdit15), core::EAbort);
        EXPECT_TRUE(Campo("CODIGO_ESPECIE")->IsNull());
        EXPECT_TRUE(Campo("DESCRICAO_ESPECIE_TITULO")->IsNull());
    }
    // A granted code comes last, which also shows that three refusals in a row leave the row in
    // edit and the lookup working.
    Campo("CODIGO_ESPECIE")->SetAsString("TIT");
    d.DBEdit15Exit(d.DBEdit15);
    EXPECT_EQ(Campo("DESCRICAO_ESPECIE_TITULO")->AsString(), "TITULO");
}

TEST_F(Consultas, FornecedorRecusadoNaOrdemDasChecagens) {
    TF_Titulo_Pagar_Detalhe& d = Editor();
    // Supplier 105 breaks two rules at once, a blocked record and an inactive entity, while the
    // record itself is active ('A'). Only a supplier like this can show which check speaks first.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 1050}, {"CODIGO_ENTIDADE", 1050}, {"NOME", "X"}, {"ATIVA", 0}});
    Fornecedor(105, "BLOQUEADO E INATIVO LTDA", 1050, "A");
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET BLOQUEADO = 1 WHERE CODIGO_FORNECEDOR = 105");
    struct Caso {
        int fornecedor;
        const char* mensagem;  // nullptr: no message
        bool messageBox;
        const char* nome;
    };
    const Caso casos[] = {
        {102, "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false,
         "SEM ENTIDADE ATIVA LTDA"},
        {104, "Não é possível realizar esta operação com um fornecedor bloqueado", true, "BLOQUEADO LTDA"},
        // Blocked and of an inactive entity: the entity first.
        {105, "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false,
         "BLOQUEADO E INATIVO LTDA"},
        {101, nullptr, false, "<nulo>"},  // inactive: only the name goes
        {999, nullptr, false, "<nulo>"},
        {103, nullptr, false, "TRANSPORTES FAVORECIDA ME"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fornecedor);
        Campo("CODIGO_FORNECEDOR")->SetAsInteger(c.fornecedor);
        // The edit gets the same code as the field, because no typing or focus move carries it
        // from one to the other when the handler is called directly.
        d.DBEdit2->SetText(std::to_string(c.fornecedor));
        if (c.mensagem) {
            // The blocked supplier is announced in a message box with a caption of its own, so it
            // is expected by its text alone and the caption is checked further down from the
            // recorded messages.
            if (c.messageBox) robot.ExpectMessage(c.mensagem);
            else robot.ExpectMessage(ui::mtError, c.mensagem);
            EXPECT_THROW(d.DBEdit2Exit(d.DBEdit2), core::EAbort);
        } else {
            d.DBEdit2Exit(d.DBEdit2);
        }
        // The name stays on display for the suppliers refused with a message, 102, 104 and 105. It
        // is cleared without a word for the inactive 101 and the unknown 999.
        EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR")->IsNull() ? "<nulo>" : Campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(),
                  c.nome);
        if (c.messageBox) {
            // An assertion and not an expectation: calling back() on an empty vector is undefined,
            // so the test must stop here if nothing was recorded.
            ASSERT_FALSE(robot.Messages().empty());
            EXPECT_EQ(robot.Messages().back().caption, "Fornecedor bloqueado");
        }
    }
}

TEST_F(Consultas, FavorecidoSoEntreAsContasDoFornecedor) {
    TF_Titulo_Pagar_Detalhe& d = Editor();
    // Without this row 102 would be refused simply for having no account. With it, the refusal
    // shows that the search is limited to the title's own supplier.
    ContaDoOutroFornecedor();
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(102);
    // An old name is planted first, so that finding it null afterwards proves the refusal cleared
    // it.
    Campo("RAZAO_FAVORECIDO")->SetAsString("ANTIGO");
    robot.ExpectMessage(ui::mtWarning, "Favorecido inválido, ou não ativo no Sistema!");
    EXPECT_THROW(d.edtFavorecidoExit(d.edtFavorecido), core::EAbort);
    EXPECT_TRUE(Campo("RAZAO_FAVORECIDO")->IsNull());
    // 0 leaves the texts as they are.
    Campo("RAZAO_FAVORECIDO")->SetAsString("MANTIDO");
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(0);
    d.edtFavorecidoExit(d.edtFavorecido);
    EXPECT_EQ(Campo("RAZAO_FAVORECIDO")->AsString(), "MANTIDO");
    // The masks are stored before the next lookups, which copy the one that fits the party to the
    // field: 100 is a company and gets the CNPJ mask, 103 a person and gets the CPF one. Going
    // from one to the other shows that caption and mask are switched each time.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET MASCARA_CNPJ = '99.999.999/9999-99;0;_', MASCARA_CPF = '999.999.999-99;0;_'");
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(100);
    d.edtFavorecidoExit(d.edtFavorecido);
    EXPECT_EQ(Campo("BANCO_FAV")->AsString(), "341-ITAU");
    EXPECT_EQ(d.lblCNPJ->Caption(), "CNPJ");
    EXPECT_EQ(Campo("CGC_FAVORECIDO")->EditMask(), "99.999.999/9999-99;0;_");
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(103);
    d.edtFavorecidoExit(d.edtFavorecido);
    EXPECT_EQ(d.lblCNPJ->Caption(), "CPF");
    EXPECT_EQ(Campo("CGC_FAVORECIDO")->EditMask(), "999.999.999-99;0;_");
    // Without a supplier the search does not open.
    Campo("CODIGO_FORNECEDOR")->Clear();
    robot.ExpectMessage(ui::mtError, "Informe o Fornecedor!");
    // No modal handler is registered, as the click is expected to end with the message and never
    // reach the search form.
    d.btnFavorecidoClick(d.btnFavorecido);
}

TEST_F(Consultas, EmpresaForaDasPermitidas) {
    TF_Titulo_Pagar_Detalhe& d = Editor();
    Campo("CODIGO_EMPRESA")->SetAsInteger(3);
    d.DBEdit20->SetText("3");
    // Caught by hand because the text matters as well as the throw: this refusal carries its
    // message in the exception instead of showing it first. ADD_FAILURE covers the case where
    // nothing is thrown.
    try {
        d.DBEdit20Exit(d.DBEdit20);
        ADD_FAILURE() << "aceitou a empresa 3";
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "Empresa não permitida!");
    }
    // Company 2 is permitted, so the same exit now fills in the name.
    Campo("CODIGO_EMPRESA")->SetAsInteger(2);
    d.DBEdit20->SetText("2");
    d.DBEdit20Exit(d.DBEdit20);
    EXPECT_EQ(Campo("RAZAO_SOCIAL_EMPRESA")->AsString(), "FILIAL DOIS");
}

TEST_F(Consultas, NumeroDoTituloSemSimbolosNemAcentos) {
    TF_Titulo_Pagar_Detalhe& d = Editor();
    // Each refused symbol becomes one dot, so the length is kept: the eight symbols of the second
    // case give eight dots. Accented vowels lose the accent and keep their case, while Ñ, Ç,
    // blanks, hyphens and slashes pass unchanged.
    const std::pair<const char*, const char*> casos[] = {
        {"NF-Ñº123", "NF-Ñ.123"},
        {"$@^`~ª´º", "........"},
        {"ÀÁÂÃÄÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜ", "AAAAAEEEEIIIIOOOOOUUUU"},
        {"àáâãäèéêëìíîïòóôõöùúûü", "aaaaaeeeeiiiiooooouuuu"},
        {"Çç 12/3", "Çç 12/3"},
    };
    for (const auto& [de, para] : casos) {
        Campo("NUMERO_TITULO")->SetAsString(de);
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), para);
    }
}

}  // namespace

namespace {

// A contract title's contract: of a type "FO", "DP" or "CG" and of the title's supplier or
// of none; the check leaves the focus on the contract.
TEST_F(Consultas, ContratoDoFornecedor) {
    TF_Titulo_Pagar_Detalhe& d = Editor();
    t.Insert("KORVA_FIN.TIPO_CONTRATO", {{"ID_TIPO_CONTRATO", 1}, {"TIPO", "DP"}});
    t.Insert("KORVA_FIN.TIPO_CONTRATO", {{"ID_TIPO_CONTRATO", 2}, {"TIPO", "XX"}});
    // Contract 70 meets both conditions, 71 belongs to supplier 103, 72 has no supplier because
    // the column is left out, and 73 is supplier 100's but of type "XX". Number 99, tried below,
    // is not inserted at all.
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 70}, {"ID_TIPO_CONTRATO", 1}, {"CODIGO_FORNECEDOR", 100}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 71}, {"ID_TIPO_CONTRATO", 1}, {"CODIGO_FORNECEDOR", 103}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 72}, {"ID_TIPO_CONTRATO", 1}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 73}, {"ID_TIPO_CONTRATO", 2}, {"CODIGO_FORNECEDOR", 100}});
    Campo("ORIGEM")->SetAsString("T");
    for (auto [contrato, aceito] : std::vector<std::pair<int, bool>>{{70, true}, {72, true}, {71, false}, {73, false}, {99, false}}) {
        SCOPED_TRACE(contrato);
        Campo("ID_CONTRATO")->SetAsInteger(contrato);
        d.DBEdit18->SetText(std::to_string(contrato));
        if (aceito) {
            d.DBEdit18Exit(d.DBEdit18);
        } else {
            robot.ExpectMessage(ui::mtWarning, "Este contrato não pertence a este fornecedor !");
            EXPECT_THROW(d.DBEdit18Exit(d.DBEdit18), core::EAbort);
        }
    }
    // Another origin checks nothing.
    Campo("ORIGEM")->SetAsString("D");
    // Contract 71 was refused a moment ago. Under origin "D" it goes through without message or
    // exception, so the rule depends on the origin and not on the contract.
    Campo("ID_CONTRATO")->SetAsInteger(71);
    d.DBEdit18Exit(d.DBEdit18);
}

// The user's collecting place for a purchase-invoice title: a new title takes it, a stored
// one keeps its own; either way the local locks. Another user's place is not the user's.
TEST_F(TituloPagarDetalhe, LocalDeCobrancaDoUsuario) {
    t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 2}, {"USUARIO", "OUTRO"}, {"CODIGO_EMPRESA_LOCAL", 1}});
    AdicionaVencimento(Nota());
    TF_Titulo_Pagar_Detalhe& d = Editor();
    // Called directly, without showing the form, so the same new title can be checked before and
    // after the user's own row exists.
    d.VerificaLocalCobranca();
    EXPECT_TRUE(d.DBEdit13->Enabled());  // only another user's place for company 2
    EXPECT_EQ(Campo("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
    t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 2}, {"USUARIO", t.Scalar("SELECT USER FROM DUAL").Text()},
                                                    {"CODIGO_EMPRESA_LOCAL", 2}});
    d.VerificaLocalCobranca();
    // The new title moves from local 1 to the user's local 2, and the name is filled in along with
    // the code.
    EXPECT_EQ(Campo("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
    EXPECT_EQ(Campo("RAZAO_SOCIAL_LOCAL")->AsString(), "FILIAL DOIS");
    EXPECT_FALSE(d.DBEdit13->Enabled());
    EXPECT_FALSE(d.B_Local->Enabled());
    // From this point `d` refers to the editor of a list that is gone, so the rest of the test
    // calls Editor() again.
    lista.reset();
    // A stored title of the invoice keeps its local 1, and the edit locks all the same.
    Titulo(9, "ORIGEM = 'M', CODIGO_EMPRESA = 2");
    Lista().AbreTitulos(9, 0);
    lista->Q_TituloPagar->Edit();
    Editor().VerificaLocalCobranca();
    EXPECT_EQ(Campo("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
    EXPECT_FALSE(Editor().DBEdit13->Enabled());
    // Another origin has no collecting-place rule.
    Campo("ORIGEM")->SetAsString("D");
    // Enabled again by hand, since the previous call locked it. Only then does finding it enabled
    // show that the rule left this origin alone.
    Editor().DBEdit13->SetEnabled(true);
    Editor().VerificaLocalCobranca();
    EXPECT_TRUE(Editor().DBEdit13->Enabled());
}

}  // namespace

namespace {

// What a search dialog's query holds in one column, in its order.
std::vector<std::string> Coluna(db::Query& q, int coluna) {
    // Walks the whole query and leaves the cursor at its end. A handler must therefore call Locate
    // or Last after it and before confirming, because the dialog takes the current row.
    std::vector<std::string> v;
    for (q.First(); !q.Eof(); q.Next()) v.push_back(q.Fields(coluna)->AsString());
    return v;
}

// Each code's search lists what the title may take, and the chosen row goes into the field
// through the edit's exit.
TEST_F(Consultas, PesquisasListamSoOQuePodeSerEscolhido) {
    TF_Titulo_Pagar_Detalhe& d = Editor();
    PesquisaGlobal();
    TF_PesquisaGlobal5& p5 = PesquisaGlobal5();
    // Company: the permitted ones.
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        EXPECT_EQ(Coluna(*p5.Query, 0), (std::vector<std::string>{"1", "2"}));
        p5.Query->Locate("Código Empresa", db::Value(2));
        robot.Click(robot.Get(f, "B_OK"));
    });
    // The click returns only after the dialog has closed and the company's exit has run, so code
    // and name can be checked straight away.
    d.b_EmpresaClick(d.b_Empresa);
    EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(Campo("RAZAO_SOCIAL_EMPRESA")->AsString(), "FILIAL DOIS");
    // Species: the user's, by description; NP is another user's.
    t.Insert("KORVA_FIN.ESPECIE_TITULO_USUARIO", {{"ID_ESPECIE_TITULO", 12}, {"USUARIO", "OUTRO"}});
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        EXPECT_EQ(Coluna(*F_PesquisaGlobal->Query, 0), (std::vector<std::string>{"DUPLICATA", "TITULO"}));
        // Last lands on TITULO, the second of the two descriptions, which explains the code TIT
        // below.
        F_PesquisaGlobal->Query->Last();
        robot.Click(robot.Get(f, "B_OK"));
    });
    d.B_EspecieClick(d.B_Especie);
    EXPECT_EQ(Campo("CODIGO_ESPECIE")->AsString(), "TIT");
    EXPECT_EQ(Campo("DESCRICAO_ESPECIE_TITULO")->AsString(), "TITULO");
    // Supplier: the active ones with an entity.
    Fornecedor(106, "SEM ENTIDADE LTDA", 0, "A");
    // The entity is removed in a second step, leaving 106 active but without one. It must stay out
    // of the list, just as the inactive 101 does.
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET ID_ENTIDADE = NULL WHERE CODIGO_FORNECEDOR = 106");
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        std::vector<std::string> codigos = Coluna(*p5.Query, 1);
        // Sorted before comparing, because which suppliers are listed matters to this check and
        // not their order.
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, (std::vector<std::string>{"100", "102", "103", "104"}));
        p5.Query->Locate("Código", db::Value(103));
        robot.Click(robot.Get(f, "B_OK"));
    });
    d.b_FornecedorClick(d.b_Fornecedor);
    EXPECT_EQ(Campo("CODIGO_FORNECEDOR")->AsInteger(), 103);
    EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "TRANSPORTES FAVORECIDA ME");
    // Put back to 100, as the searches for favoured party and contract below depend on the title's
    // supplier.
    Campo("CODIGO_FORNECEDOR")->SetAsInteger(100);
    // Bank: by the typed name.
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        // The first Return runs the search for the typed text, and the second takes the row found
        // and closes the dialog.
        robot.Type(robot.Get(f, "Word_Search"), "ita");
        robot.Press(ui::VK_RETURN);
        EXPECT_EQ(Coluna(*F_PesquisaGlobal->Query, 0), (std::vector<std::string>{"ITAU"}));
        robot.Press(ui::VK_RETURN);
    });
    d.b_BancoClick(d.b_Banco);
    EXPECT_EQ(Campo("CODIGO_BANCO")->AsInteger(), 341);
    EXPECT_EQ(Campo("NOME_BANCO")->AsString(), "ITAU");
    // Favoured party: the parties supplier 100 registered accounts for, not supplier 104's.
    ContaDoOutroFornecedor();
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        std::vector<std::string> codigos = Coluna(*p5.Query, 0);
        std::sort(codigos.begin(), codigos.end());
        // Supplier 101 shares supplier 100's entity, so its own account lists both.
        EXPECT_EQ(codigos, (std::vector<std::string>{"100", "101", "103"}));
        p5.Query->Locate("Código", db::Value(103));
        robot.Click(robot.Get(f, "B_OK"));
    });
    d.btnFavorecidoClick(d.btnFavorecido);
    EXPECT_EQ(Campo("CODIGO_FAVORECIDO")->AsInteger(), 103);
    EXPECT_EQ(Campo("CONTA_CORRENTE_FAV")->AsString(), "998877-1");
    // Contract: the supplier's, or one of no supplier (shown under its type's supplier).
    t.Insert("KORVA_FIN.TIPO_CONTRATO", {{"ID_TIPO_CONTRATO", 1}, {"TIPO", "CG"}, {"CODIGO_FORNECEDOR_TIT", 103}});
    t.Insert("KORVA_FIN.TIPO_CONTRATO", {{"ID_TIPO_CONTRATO", 2}, {"TIPO", "XX"}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 70}, {"ID_TIPO_CONTRATO", 1}, {"CODIGO_FORNECEDOR", 100}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 71}, {"ID_TIPO_CONTRATO", 1}, {"CODIGO_FORNECEDOR", 103}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 72}, {"ID_TIPO_CONTRATO", 1}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 73}, {"ID_TIPO_CONTRATO", 2}, {"CODIGO_FORNECEDOR", 100}});
    Campo("ORIGEM")->SetAsString("T");
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        // Of the four contracts only two remain: 71 belongs to another supplier and 73 is of a
        // type that is not accepted.
        EXPECT_EQ(Coluna(*p5.Query, 1), (std::vector<std::string>{"70", "72"}));
        EXPECT_EQ(Coluna(*p5.Query, 2), (std::vector<std::string>{"CARNES SUL LTDA", "TRANSPORTES FAVORECIDA ME"}));
        p5.Query->Last();
        robot.Click(robot.Get(f, "B_OK"));
    });
    d.B_ContratoClick(d.B_Contrato);
    EXPECT_EQ(Campo("ID_CONTRATO")->AsInteger(), 72);
    // Enrolment: those of the title's company's courses, students by name then year.
    for (auto [curso, empresa] : {std::pair{1, 2}, {2, 1}}) {
        t.Insert("KORVA_ACAD.CURSO", {{"ID_CURSO", curso}, {"CODIGO_EMPRESA", empresa}});
        t.Insert("KORVA_ACAD.SERIE", {{"ID_SERIE", 10 + curso}, {"ID_CURSO", curso}});
    }
    for (auto [pessoa, nome] : {std::pair{5, "BRUNO ALVES"}, {6, "ANA SOUZA"}, {7, "CARLA DIAS"}})
        t.Insert("KORVA_ACAD.PESSOA", {{"ID_PESSOA", pessoa}, {"NOME", nome}});
    // Enrolment 804 is in series 12, of company 1's course, and must not appear. ANA SOUZA has two
    // years, so the expected order 802 (2023), 803 (2024), 801 shows the name sorting before the
    // year; by number alone 801 would come first.
    for (auto [matricula, ano, serie, pessoa] : {std::tuple{801, 2024, 11, 5}, {802, 2023, 11, 6}, {803, 2024, 11, 6},
                                                 {804, 2024, 12, 7}})
        t.Insert("KORVA_ACAD.MATRICULA", {{"ID_MATRICULA", matricula}, {"ANO", ano}, {"ID_SERIE", serie},
                                          {"ID_PESSOA_MATRICULADA", pessoa}, {"ID_PESSOA_CONTRATANTE", pessoa}});
    Campo("ORIGEM")->SetAsString("C");
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        EXPECT_EQ(Coluna(*p5.Query, 0), (std::vector<std::string>{"802", "803", "801"}));
        EXPECT_EQ(Coluna(*p5.Query, 3), (std::vector<std::string>{"ANA SOUZA", "ANA SOUZA", "BRUNO ALVES"}));
        p5.Query->Last();
        robot.Click(robot.Get(f, "B_OK"));
    });
    d.b_MatriculaClick(d.b_Matricula);
    // The enrolment's number is kept in DOCUMENTO, as text.
    EXPECT_EQ(Campo("DOCUMENTO")->AsString(), "801");
    // Currency: its description by its own code; an empty one is refused.
    Campo("CODIGO_INDICE")->SetAsInteger(2);
    d.DBEdit4Exit(d.DBEdit4);
    EXPECT_EQ(Campo("DESCRICAO_INDICE")->AsString(), "DOLAR");
    Campo("CODIGO_INDICE")->Clear();
    robot.ExpectMessage(ui::mtWarning, "Moeda Inválida");
    // An empty currency only brings up the warning; unlike the species and supplier exits, this
    // one is not expected to throw.
    d.DBEdit4Exit(d.DBEdit4);
}

// Counting sales by movement the local follows the stored title: an integrated one always
// opens it (and the supplier, even for viewing), an unapproved one too, any other only while
// its first due date is more than a day away.
TEST_F(TituloPagarDetalhe, LocalPorMovimentoSegueOTituloGravado) {
    // The due dates are counted from the server's TRUNC(SYSDATE), so the cases hold on whatever
    // day they run. One day ahead is not more than a day away and stays locked, two days ahead
    // opens, and a missing date locks as well. The last two cases repeat today's date, which would
    // lock, and open for another reason: a different calculation method and a list made by the
    // invoice entry.
    const struct {
        const char* caso;
        const char* metodo;
        const char* titulo;
        bool local;
        bool daEntrada = false;  // the holder made by the purchase-invoice entry
    } casos[] = {
        {"vence amanha", "METODO_C", "SITUACAO_APROVACAO = 'R', DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) + 1", false},
        {"vence em dois dias", "METODO_C", "SITUACAO_APROVACAO = 'R', DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) + 2",
         true},
        {"sem vencimento", "METODO_C", "SITUACAO_APROVACAO = 'R', DATA_VENCIMENTO_ORIGINAL = NULL", false},
        {"nao aprovado", "METODO_C", "SITUACAO_APROVACAO = 'N', DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE)", true},
        {"integrado", "METODO_C",
         "SITUACAO_APROVACAO = 'R', DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE), NUMERO_REGISTRO_INTEGRACAO = 55", true},
        {"outro calculo", "METODO_A", "SITUACAO_APROVACAO = 'R', DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE)", true},
        {"da entrada de nota", "METODO_C", "SITUACAO_APROVACAO = 'R', DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE)", true,
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Keys 1 and 2 are used again in each case, so the titles of the previous one have to go
        // first.
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
        // An integrated title read before this one would open every local.
        Titulo(1, "NUMERO_REGISTRO_INTEGRACAO = 77");
        Titulo(2, c.titulo);
        Lista().AbreTitulos(2, 0);
        // Marks the list as made by the purchase-invoice entry. It has to be set before
        // B_AlteraClick opens the editor.
        lista->titulo = c.daEntrada;
        bool mostrou = false;
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            mostrou = true;
            EXPECT_EQ(lista->Q_TituloPagar->State(), db::DataSetState::Edit);
            EXPECT_EQ(d.DBEdit13->Enabled(), c.local);
            EXPECT_EQ(d.B_Local->Enabled(), c.local);
            // The state checked above is Edit, so closing asks about saving; No leaves the stored
            // title as the case set it up.
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*d.B_Sair);
        });
        lista->B_AlteraClick(nullptr);
        EXPECT_TRUE(mostrou);
        // Each case gets a list of its own, so nothing one editor read or locked carries over to
        // the next.
        lista.reset();
    }
}

// Viewing an approved integrated title by movement, local and supplier may still change.
TEST_F(TituloPagarDetalhe, TituloIntegradoPorMovimentoAbreLocalEFornecedorNaVisualizacao) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C', APROVACAO_PAGAMENTO = 1");
    t.Insert("KORVA_FIN.PARAMETROS", {{"ID_PARAMETRO", 1}, {"CODIGO_EMPRESA", 1}, {"ALTERA_TITULO_PAGAR", 0}});
    // Both passes view the same approved title. Only the integration number differs, so whatever
    // opens in the second pass opens because of it.
    for (const bool integrado : {false, true}) {
        SCOPED_TRACE(integrado ? "integrado" : "digitado");
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR_APROVACAO");
        Titulo(1, integrado ? "SITUACAO_APROVACAO = 'A', NUMERO_REGISTRO_INTEGRACAO = 55" : "SITUACAO_APROVACAO = 'A'");
        // Deleted and written again in each pass, together with the title it points to, so that
        // the title counts as approved both times.
        t.Insert("KORVA_FIN.TITULO_PAGAR_APROVACAO", {{"ID_TITULO_PAGAR_APROVACAO", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                                      {"TIPO", "A"}, {"USUARIO", "ANA"}});
        Lista().AbreTitulos(1, 0);
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            EXPECT_FALSE(d.AtivaOuDesativa);
            EXPECT_EQ(d.DBEdit13->Enabled(), integrado);
            EXPECT_EQ(d.DBEdit2->Enabled(), integrado);
            EXPECT_EQ(d.b_Fornecedor->Enabled(), integrado);
            // The value stays locked in both passes: being integrated opens the local and the
            // supplier, not the title as a whole.
            EXPECT_FALSE(d.DBEdit7->Enabled());
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*d.B_Sair);
        });
        lista->B_AlteraClick(nullptr);
        lista.reset();
    }
}

}  // namespace
