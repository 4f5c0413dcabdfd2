// The settlement window by robot: a direct write-off through the receipt-line editor (and
// one left with "Sair"), the returns mode inside the wizard's transaction, a bank settlement
// of two marked titles, the type and customer refusals, a cheque settlement with its totals
// and the CMC-7 reader on a pseudo-terminal, a conversion with its proposals, the history's
// cancellations and rights, and the promissory note's text.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/db/Transaction.h"
#include "platform/print/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Serial.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FiltroSeams.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Company 1 (today 13/03/2024). Customer 10 "CHURRASCARIA" has 101 "NF101-1" (50,00) and 102
// "NF102-1" (70,00), customer 11 "ACOUGUE" 103 "NF103-1" (300,00 with a rebate of 15,00).
// Types 1 "A VISTA" D, 2 "BANCO" B on account "12345" (key 8) with history 1 "RECEBIMENTO"
// (species DEP), 3 "CHEQUE" C, 4 "CONVERSAO" V. The rebate goes into discount 1 (account 3201).
class JanelaLiquidacao : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, and SetUp inserts the same keys every time,
    // so the database has to start without these rows.
    testing_db::TestDatabase t;
    uitest::Robot robot;

    void SetUp() override {
        // The clock is pinned at 13/03/2024 10:00. Write-off dates, the default day of a cheque
        // and the refusal of due dates before today are all compared with this day in the tests
        // below.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Database().Session().SetCompany(db::Value(1));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"CIDADE", "LONDRINA"},
                                       {"UF", "PR"}, {"CGC", "12.345.678/0001-90"}, {"CODIGO_HISTORICO_RECEBIMENTO", 1}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL",
                 {{"CODIGO_CONTA_CONTABIL", 7002}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3201}, {"DESCRICAO", "DESCONTOS"}});
        // Routes a title's rebate into discount 1 under account key 7002. That is why title 103 is
        // proposed at 300 - 15 = 285 and its receipt carries CONTA_DESCONTO1 7002.
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"REC_DESCONTO1", 7002}, {"REC_DESCONTO1_ABATIMENTO", 1}});
        // Gives the user KORVA the right to cancel settlements. The history test later renames
        // this row to show that the right goes with the user name.
        t.Insert("KORVA_RH.FUNCIONARIO",
                 {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", "KORVA"}, {"CANCELAR_LIQUIDACAO", 1}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 10}, {"RAZAO_SOCIAL", "CHURRASCARIA"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 11}, {"RAZAO_SOCIAL", "ACOUGUE"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 8}, {"NUMERO_CONTA", "12345"},
                                              {"NOME", "MOVIMENTO"}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_FIN.HISTORICO_BANCARIO",
                 {{"CODIGO_HISTORICO_BANCARIO", 1}, {"DESCRICAO", "RECEBIMENTO"}, {"CODIGO_ESPECIE_MOVIMENTO", "DEP"}});
        // The types refer to account 8 and history 1, so they are inserted after those rows.
        Tipo(1, "A VISTA", "D", 0);
        Tipo(2, "BANCO", "B", 8);
        Tipo(3, "CHEQUE", "C", 8);
        Tipo(4, "CONVERSAO", "V", 0);
        Titulo(101, "NF101-1", 10, 50.0, 0);
        Titulo(102, "NF102-1", 10, 70.0, 0);
        Titulo(103, "NF103-1", 11, 300.0, 15);
    }
    // The serial device factory is set back to null after each test, so nothing one test installs
    // there reaches the next.
    void TearDown() override { ui::SetSerialDeviceFactory(nullptr); }

    // Adds a receivable write-off type. An account of 0 leaves the column null, and only kind "B"
    // gets history 1; the other kinds have none.
    void Tipo(int codigo, const char* descricao, const char* tipo, int conta) {
        testing_db::Row r{{"CODIGO_TIPO_BAIXA", codigo}, {"DESCRICAO", descricao}, {"TIPO", tipo}, {"RECEBER", 1}};
        if (conta) r.push_back({"SEQUENCIAL_CONTA_CORRENTE", conta});
        if (std::string(tipo) == "B") r.push_back({"CODIGO_HISTORICO_BANCARIO", 1});
        t.Insert("KORVA_FIN.TIPO_BAIXA", r);
    }
    // Adds an open title of company 1 and local company 1, issued 01/03/2024 and due 20/03/2024.
    // Tests that need another company, branch, due date or a settled title change the row with an
    // UPDATE afterwards.
    void Titulo(int chave, const char* numero, int cliente, double valor, double abatimento) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", chave},
                                              {"NUMERO_TITULO", numero},
                                              {"CODIGO_EMPRESA", 1},
                                              {"CODIGO_EMPRESA_LOCAL", 1},
                                              {"CODIGO_CLIENTE", cliente},
                                              {"VALOR", valor},
                                              {"ABATIMENTO", abatimento},
                                              {"DATA_EMISSAO", "01/03/2024"},
                                              {"DATA_VENCIMENTO", "20/03/2024"}});
    }

    // Turns a single value into text for comparison. A null gives "NULL", and a floating value
    // goes through std::to_string with six decimals (1.5 gives "1.500000"), so most queries build
    // their text with || in SQL instead.
    std::string Texto(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsNull() ? "NULL" : v.IsText() ? v.Text() : v.IsInteger() ? std::to_string(v.Integer())
                                                                            : std::to_string(v.Float());
    }
    // Compares money as whole cents to avoid decimal noise. SQL rounds first; a floating result
    // then gets 0.5 before truncation, so 28499.9999 gives 28500. That last step holds for amounts
    // that are not negative.
    long long Centavos(const std::string& expressao) {
        const db::Value v = t.Scalar("SELECT ROUND((" + expressao + ") * 100) FROM DUAL");
        return v.IsInteger() ? v.Integer() : static_cast<long long>(v.Float() + 0.5);
    }
    // The open titles as one sorted, comma-separated string, so a whole set is checked with one
    // comparison. LISTAGG over no rows gives null, which becomes an empty string.
    std::string Abertos() {
        const db::Value v = t.Scalar("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER, ',') WITHIN GROUP (ORDER BY "
                                     "SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO");
        return v.IsNull() ? "" : v.Text();
    }

    // Opens the settlement window without blocking, owned by ui::Application, and points the
    // global at it. A test that needs a fresh window deletes the old one itself and calls this
    // again.
    TF_Recebimento_Titulo* Abre() {
        auto* f = new TF_Recebimento_Titulo(ui::Application);
        F_Recebimento_Titulo = f;
        f->Show();
        return f;
    }
    // The open titles of a customer.
    void Cliente(TF_Recebimento_Titulo& f, int codigo) {
        // The criterion is chosen first because Edit2 takes a customer or a representative code
        // depending on it; b_executa then runs the list.
        robot.Select(*f.ComboBox1, "Cliente");
        robot.Replace(*f.Edit2, std::to_string(codigo));
        robot.Click(*f.b_executa);
    }
    // Types the write-off type and calls the exit handler directly, since the window adjusts its
    // button and grid to the type when the edit is left.
    void Tipo(TF_Recebimento_Titulo& f, int codigo) {
        robot.Replace(*f.Edit3, std::to_string(codigo));
        f.Edit3Exit(f.Edit3);
    }
    // The keys of the open titles listed, in order.
    static std::string Listados(TF_Recebimento_Titulo& f) {
        std::string r;
        // Walking the query leaves its cursor at the end, so a test that cares about the current
        // title has to position it again afterwards.
        db::Query* q = f.Q_Titulo_Aberto;
        for (q->First(); !q->Eof(); q->Next()) r += (r.empty() ? "" : ",") + q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString();
        return r;
    }
    // Gives the zero-based grid row of a title, or -1 when it is not listed. The row is looked up
    // each time because sorting and refreshing move titles about.
    static int Linha(TF_Recebimento_Titulo& f, std::int64_t chave) {
        db::Query* q = f.Q_Titulo_Aberto;
        int i = 0;
        for (q->First(); !q->Eof(); q->Next(), ++i)
            if (q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger() == chave) return i;
        return -1;
    }
    // Ctrl+click adds the row to the grid's marks without losing the earlier ones. With 101 and
    // 102 listed, marking 102 clicks row 1.
    void Marca(TF_Recebimento_Titulo& f, std::int64_t chave) {
        robot.ClickCell(*f.DBGrid3, Linha(f, chave), f.DBGrid3->Columns(0), ui::ssCtrl);
    }
    // A plain click makes the title the current one, which is what a settlement of a single title
    // works on.
    void Atual(TF_Recebimento_Titulo& f, std::int64_t chave) { robot.ClickCell(*f.DBGrid3, Linha(f, chave), f.DBGrid3->Columns(0)); }
};

// Follows title 103 (300,00 with a rebate of 15,00) through three rounds: one abandoned, one that
// pays part of it, and one that pays the remaining 5,00.
TEST_F(JanelaLiquidacao, ADirectWriteOffThroughTheEditorAndOneLeftWithSair) {
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 11);
    ASSERT_EQ(f->Q_Titulo_Aberto->RecordCount(), 1);
    Tipo(*f, 1);
    EXPECT_TRUE(f->b_baixar->Enabled());
    EXPECT_FALSE(f->DBGrid3->MultiSelect());
    // Left with "Sair": nothing is recorded.
    robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& d) { robot.Click(robot.Get(d, "B_Sair")); });
    // The click runs the editor modally and returns after it has closed. The handler therefore has
    // to be registered before it, and the checks below see the finished outcome.
    robot.Click(*f->b_baixar);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA"), "0");
    EXPECT_EQ(Abertos(), "101,102,103");
    // Saved with the net typed as 280,00: the gross follows (280 + 15 = 295).
    robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        // 300,00 less the rebate of 15,00 is the net proposed.
        EXPECT_EQ(e.E_Liquido->Text(), "285,00");
        // Selecting this radio button makes the net the amount that is typed and the gross the one
        // that is derived; the checks that follow confirm that the edit opened up.
        robot.Click(*e.rbLiquido);
        EXPECT_TRUE(e.rbLiquido->Checked());
        EXPECT_TRUE(e.E_Liquido->Enabled());
        robot.Replace(*e.E_Liquido, "280");
        EXPECT_EQ(e.E_Liquido->Text(), "280");
        robot.Click(robot.Get(d, "B_Grava"));
        // Checked while the editor is still open: saving has already written the work row, and the
        // window's own query shows the new net without waiting for the dialog to return.
        EXPECT_EQ(Texto("SELECT VALOR_BRUTO || ' ' || VALOR_LIQUIDO FROM KORVA_FIN.WORK_RECEBIMENTO"), "295 280");
        EXPECT_EQ(f->Q_Recebimento_Titulo->FieldByName("VALOR_LIQUIDO")->AsFloat(), 280);
    });
    robot.Click(*f->b_baixar);
    // The stored receipt keeps gross, net and discount apart, with the account held by its key
    // 7002 and not by its number 3201.
    EXPECT_EQ(Texto("SELECT VALOR_BRUTO || ' ' || VALOR_LIQUIDO || ' ' || DESCONTO1 || ' ' || CONTA_DESCONTO1 FROM "
                    "KORVA_FIN.RECEBIMENTO_FATURA"),
              "295 280 15 7002");
    // 295,00 of 300,00: the title stays open with the 5,00 it still owes.
    EXPECT_EQ(Abertos(), "101,102,103");
    // What counts towards the title is the gross of 295, not the 280 paid in cash. As 295 is below
    // 300 the write-off date stays null.
    EXPECT_EQ(Texto("SELECT VALOR_RECEBIDO || ' ' || NVL(TO_CHAR(DATA_BAIXA), '-') FROM KORVA_FIN.TITULO_RECEBER "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 103"),
              "295 -");
    ASSERT_EQ(f->Q_Titulo_Aberto->RecordCount(), 1);
    // The rebate went with the first receipt: the rest is proposed as the 5,00 it owes, not
    // as 5,00 - 15,00 = -10,00 with the rebate granted again.
    EXPECT_EQ(f->Q_Titulo_Aberto->FieldByName("VALOR_ATUALIZADO")->AsFloat(), 5);
    EXPECT_EQ(f->Q_Titulo_Aberto->FieldByName("ABATIMENTO")->AsFloat(), 0);
    robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        EXPECT_EQ(e.E_Bruto->Text(), "5,00");
        EXPECT_EQ(e.E_Desconto1->Text(), "0,00");
        EXPECT_EQ(e.E_Liquido->Text(), "5,00");
        robot.Click(robot.Get(d, "B_Grava"));
    });
    robot.Click(*f->b_baixar);
    // 295 + 5 reaches the full 300, so this receipt closes the title with today's date.
    EXPECT_EQ(Texto("SELECT VALOR_RECEBIDO || ' ' || TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_RECEBER "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 103"),
              "300 13/03/2024");
    EXPECT_EQ(Abertos(), "101,102");
    // The window refreshes its list after a settlement: customer 11 had this one title, so nothing
    // is left.
    EXPECT_EQ(f->Q_Titulo_Aberto->RecordCount(), 0);
    // 280,00 and 5,00 paid: 300,00 less the rebate of 15,00, granted once.
    EXPECT_EQ(Centavos("SELECT SUM(VALOR_LIQUIDO) FROM KORVA_FIN.RECEBIMENTO_FATURA"), 28500);
}

// A cancellation closes the title whatever the amount it writes; cash of less than it owes
// does not (above).
TEST_F(JanelaLiquidacao, ACancellationClosesTheTitleWhateverItsAmount) {
    // Kind "N" is not among the types of SetUp, so it is added here, without an account.
    Tipo(5, "CANCELAMENTO", "N", 0);
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Atual(*f, 101);
    Tipo(*f, 5);
    robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        EXPECT_EQ(e.E_Bruto->Text(), "50,00");
        // 20,00 is typed against a title of 50,00. Under a cash type such a difference would leave
        // the title open.
        robot.Replace(*e.E_Bruto, "20");
        robot.Click(robot.Get(d, "B_Grava"));
    });
    robot.Click(*f->b_baixar);
    // The title records the 20 written, today's date and type 5, which shows that it is closed
    // even though 30,00 was not covered.
    EXPECT_EQ(Texto("SELECT VALOR_RECEBIDO || ' ' || TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') || ' ' || CODIGO_TIPO_BAIXA FROM "
                    "KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 101"),
              "20 13/03/2024 5");
    EXPECT_EQ(Abertos(), "102,103");
}

// The receipt-line editor lets the clerk change only what the receiving company's settings
// allow; another company's settings (here one that allows everything) do not count.
TEST_F(JanelaLiquidacao, TheReceiptEditorFollowsTheReceivingCompanysSettings) {
    // Locks one value (addition 1) and one account (discount 1), each on a different line, so that
    // the checks can tell the two permissions apart.
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO1_PERMITE_VALOR = 0, REC_DESCONTO1_PERMITE_CONTA = 0 "
           "WHERE CODIGO_EMPRESA = 1");
    // Companies 0 and 2 lie on either side of company 1, so an editor that took the first or the
    // last settings row would show the locked fields as enabled.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 0}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}});
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 11);
    Tipo(*f, 1);
    robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        // Each locked field is checked beside its neighbours: addition 1 loses its value but keeps
        // its account, discount 1 the reverse, and the second lines keep what they had.
        EXPECT_FALSE(e.E_Acrescimo1->Enabled());
        EXPECT_TRUE(e.E_ContaCA1->Enabled());
        EXPECT_TRUE(e.E_Acrescimo2->Enabled());
        EXPECT_TRUE(e.E_Desconto1->Enabled());
        EXPECT_FALSE(e.E_ContaCD1->Enabled());
        EXPECT_FALSE(e.b_cd1->Enabled());
        EXPECT_TRUE(e.E_ContaCD2->Enabled());
        EXPECT_TRUE(e.b_cd2->Enabled());
        robot.Click(robot.Get(d, "B_Sair"));
    });
    robot.Click(*f->b_baixar);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA"), "0");
}

// An addition has to name the account it is posted to. The refusal leaves the editor open with the
// typed amount, which is why "Sair" then has something to ask about.
TEST_F(JanelaLiquidacao, AnAdditionWithoutItsAccountIsRefused) {
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 11);
    Tipo(*f, 1);
    robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        robot.Replace(*e.E_Acrescimo1, "5");
        // Expected messages are registered before the click that raises them, because the message
        // is answered while that click is still running.
        robot.ExpectMessage(ui::mtError, "Falta Conta Acréscimo 1 !");
        robot.Click(robot.Get(d, "B_Grava"));
        // The typed 5,00 has not been saved, so leaving asks whether to save it; answering no
        // drops it and nothing is settled.
        robot.ExpectMessageContaining("Deseja gravar", ui::mrNo);
        robot.Click(robot.Get(d, "B_Sair"));
    });
    robot.Click(*f->b_baixar);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA"), "0");
}

TEST_F(JanelaLiquidacao, ReturnsModeSettlesInTheWizardsTransactionWithZerosForAFullReturn) {
    // The test plays the wizard: it opens the transaction, hands it over, and later rolls it back
    // to prove that the settlement window did not commit on its own.
    db::Transaction assistente(t.Database());
    // Handlers nest the way the dialogs do: the editor's handler is registered inside the
    // settlement window's, since the editor opens from there.
    robot.OnModal("TF_Recebimento_Titulo", [&](ui::Form& w) {
        auto& f = static_cast<TF_Recebimento_Titulo&>(w);
        EXPECT_TRUE(f.devolucao_integral);
        // In this mode the customer comes from the caller, so the search criterion is locked and
        // the two open titles of customer 10 are already listed.
        EXPECT_FALSE(f.ComboBox1->Enabled());
        EXPECT_EQ(f.Q_Titulo_Aberto->RecordCount(), 2);
        Atual(f, 102);
        Tipo(f, 1);
        robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& d) {
            // A full return brings in no money: the title is closed with a net of 0,00 where a
            // sale's receipt would propose 70,00.
            EXPECT_EQ(static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d).E_Liquido->Text(), "0,00");
            robot.Click(robot.Get(d, "B_Grava"));
        });
        robot.Click(*f.b_baixar);
        robot.Click(robot.Get(w, "B_Sair"));
    });
    // The first argument of the group asks for a full return and the second names customer 10; the
    // call blocks until the handler above leaves with "Sair".
    TF_Recebimento_Titulo::ExecutaDevolucao(ui::Application, assistente, {true, 10, "CHURRASCARIA", ""});
    EXPECT_EQ(Abertos(), "101,103");
    // The receipt exists, but with zero net and no discount account, since there is no discount to
    // post.
    EXPECT_EQ(Texto("SELECT VALOR_LIQUIDO || ' ' || NVL(TO_CHAR(CONTA_DESCONTO1), '-') FROM KORVA_FIN.RECEBIMENTO_FATURA"),
              "0 -");
    // The wizard gives up: nothing of the settlement stays.
    assistente.Rollback();
    EXPECT_EQ(Abertos(), "101,102,103");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA"), "0");
}

TEST_F(JanelaLiquidacao, ABankSettlementOfTwoMarkedTitles) {
    // Two species and accounts, which the work rows may not multiply by.
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 1}, {"CODIGO_ESPECIE", "DM"}});
    // With two species and two accounts in their tables, a join that lost its condition would turn
    // two work rows into four.
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 2}, {"CODIGO_ESPECIE", "NP"}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 1");
    t.Insert("KORVA_FIS.CONTA_CONTABIL",
             {{"CODIGO_CONTA_CONTABIL", 7009}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3909}, {"DESCRICAO", "OUTRA"}});
    // Another company, stored ahead of the receiving one, with a history of its own.
    t.Insert("KORVA_FIN.HISTORICO_BANCARIO",
             {{"CODIGO_HISTORICO_BANCARIO", 2}, {"DESCRICAO", "TRANSFERENCIA"}, {"CODIGO_ESPECIE_MOVIMENTO", "TRF"}});
    // The type names no history: the receiving company's is proposed.
    t.Exec("UPDATE KORVA_FIN.TIPO_BAIXA SET CODIGO_HISTORICO_BANCARIO = NULL WHERE CODIGO_TIPO_BAIXA = 2");
    // Company 1 is deleted and inserted again behind company 0, so a lookup that took the first
    // stored company would propose history 2 instead of 1.
    t.Exec("DELETE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 0}, {"RAZAO_SOCIAL", "FRIGORIFICO ZERO"}, {"CODIGO_HISTORICO_RECEBIMENTO", 2}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"CIDADE", "LONDRINA"},
                                   {"UF", "PR"}, {"CGC", "12.345.678/0001-90"}, {"CODIGO_HISTORICO_RECEBIMENTO", 1}});
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 2);
    // A bank type lets several titles be marked, unlike the direct type of the first test, because
    // one bank movement can cover them all.
    EXPECT_TRUE(f->DBGrid3->MultiSelect());
    Marca(*f, 101);
    Marca(*f, 102);
    robot.OnModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        // 50,00 + 70,00. With two titles no single number fits the movement, and the document
        // proposed is "DIVERSOS".
        EXPECT_EQ(b.Label9->Caption(), "120,00");
        EXPECT_EQ(b.Edit7->Text(), "DIVERSOS");
        // The dialog shows the number 12345 of the account that the type holds by key 8. History 1
        // comes from the company, and the species DEP follows from that history.
        EXPECT_EQ(b.Edit3->Text(), "12345");
        EXPECT_EQ(b.Edit5->Text(), "1");
        EXPECT_EQ(b.Edit6->Text(), "DEP");
        EXPECT_EQ(b.lbHistorico->Caption(), "RECEBIMENTO");
        // Each typed history shows its own description and species.
        robot.Replace(*b.Edit5, "2");
        // Called directly after typing, as the description and species are looked up when the
        // history edit is left.
        b.Edit5Exit(b.Edit5);
        EXPECT_EQ(b.lbHistorico->Caption(), "TRANSFERENCIA");
        EXPECT_EQ(b.Edit6->Text(), "TRF");
        robot.Replace(*b.Edit5, "1");
        b.Edit5Exit(b.Edit5);
        EXPECT_EQ(b.lbHistorico->Caption(), "RECEBIMENTO");
        EXPECT_EQ(b.Edit6->Text(), "DEP");
        db::Query* w = f->Q_Recebimento_Titulo;
        std::string linhas;
        // Builds number:species:account:account for each work row. The empty places show that a
        // title without additions or discounts gets no account from the accounts table.
        for (w->First(); !w->Eof(); w->Next())
            linhas += w->FieldByName("NUMERO_TITULO")->AsString() + ":" + w->FieldByName("CODIGO_ESPECIE")->AsString() +
                      ":" + w->FieldByName("CONTA_CA1")->AsString() + ":" + w->FieldByName("CONTA_CD2")->AsString() + " ";
        // Each title appears once, with its own species DM and not NP.
        EXPECT_EQ(linhas, "NF101-1:DM:: NF102-1:DM:: ");
        robot.Click(robot.Get(d, "B_OK"));
    });
    robot.Click(*f->b_baixar);
    // Both titles share one bank movement of 120 on account 8, while the next check finds a
    // receipt for each of them.
    EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || MAX(VALOR) || ' ' || MAX(DOCUMENTO) || ' ' || MAX(SEQUENCIAL_CONTA_CORRENTE) "
                    "FROM KORVA_FIN.MOVIMENTO_BANCARIO"),
              "1 120 DIVERSOS 8");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO"), "2");
    EXPECT_EQ(Abertos(), "103");
}

TEST_F(JanelaLiquidacao, ByKeyTheCurrentTitleJoinsTheMarkedOnes) {
    TF_Recebimento_Titulo* f = Abre();
    // Looking titles up by key adds each one to the list instead of replacing it, so two lookups
    // leave two rows.
    for (const char* chave : {"101", "102"}) {
        robot.Replace(*f->Edit1, chave);
        f->Edit1Exit(f->Edit1);
    }
    ASSERT_EQ(f->Q_Titulo_Aberto->RecordCount(), 2);
    Tipo(*f, 2);
    Marca(*f, 101);
    // The cursor on 102, which nobody marked.
    f->Q_Titulo_Aberto->Last();
    ASSERT_EQ(f->Q_Titulo_Aberto->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger(), 102);
    robot.OnModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& d) {
        // 120,00 is the marked 101 (50,00) plus 102 (70,00), which joins only by being the current
        // row.
        EXPECT_EQ(static_cast<TF_Recebimento_Titulo_Banco&>(d).Label9->Caption(), "120,00");
        robot.Click(robot.Get(d, "B_OK"));
    });
    robot.Click(*f->b_baixar);
    EXPECT_EQ(Abertos(), "103");
}

// With this setting on, the number proposed as document is the key the movement will be stored
// under, so the two must still be equal after saving.
TEST_F(JanelaLiquidacao, WithGeneratedDocumentsTheMovementKeyIsTheDocument) {
    t.Exec("INSERT INTO KORVA.CONFIG_KORVA (GERA_DOC_SEQUENCIAL_BANCARIO) VALUES (1)");
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 2);
    Atual(*f, 102);
    // The number is not known beforehand, so the handler copies it out of the dialog for the
    // comparison after the settlement.
    std::string documento;
    robot.OnModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        documento = b.Edit7->Text();
        robot.Click(robot.Get(d, "B_OK"));
    });
    robot.Click(*f->b_baixar);
    // Key and document are read together and compared with the number shown earlier; 70 is the
    // value of title 102, the one that was clicked.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO || '/' || DOCUMENTO || ' ' || VALOR FROM "
                    "KORVA_FIN.MOVIMENTO_BANCARIO"),
              documento + "/" + documento + " 70");
    EXPECT_EQ(Abertos(), "101,103");
}

TEST_F(JanelaLiquidacao, RefusalsOfTypeAndCustomers) {
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    robot.ExpectMessage(ui::mtInformation, "Tipo de baixa inválida !");
    robot.Replace(*f->Edit3, "0");
    // The button is enabled by force to reach the handler's own check, which must refuse type 0
    // whatever state the button is in and then disable it again.
    f->b_baixar->SetEnabled(true);
    // The handler is called directly so that the EAbort with which it ends the refusal reaches
    // EXPECT_THROW.
    EXPECT_THROW(f->b_baixarClick(f->b_baixar), core::EAbort);
    EXPECT_FALSE(f->b_baixar->Enabled());
    // Two customers may not be converted together.
    robot.Select(*f->ComboBox1, "Chave");
    // Title 101 belongs to customer 10 and 103 to customer 11; only the lookup by key can bring
    // both into one list.
    for (const char* chave : {"101", "103"}) {
        robot.Replace(*f->Edit1, chave);
        f->Edit1Exit(f->Edit1);
    }
    ASSERT_EQ(f->Q_Titulo_Aberto->RecordCount(), 2);
    Tipo(*f, 4);
    Marca(*f, 101);
    Marca(*f, 103);
    // A conversion makes new titles for one customer, so the mixed selection is turned down before
    // any dialog opens; no handler for one is registered here.
    robot.ExpectMessage(ui::mtError, "ATENÇÃO: Os titulos devem ser do mesmo cliente !");
    robot.Click(*f->b_baixar);
    EXPECT_EQ(Abertos(), "101,102,103");
    // An unknown key.
    robot.ExpectMessage(ui::mtError, "Título receber inexistente nesta empresa ou já liquidado !");
    robot.Replace(*f->Edit1, "999");
    // Key 999 belongs to no title. The exit handler shows the message and aborts.
    EXPECT_THROW(f->Edit1Exit(f->Edit1), core::EAbort);
}

// A pseudo-terminal's far end, where the reader writes.
struct Pty {
    // -1 stands for not opened, and the destructor closes only what was opened.
    int master = -1, slave = -1;
    std::string nome;
    // On any failure the constructor returns early and leaves nome empty, which is what the test
    // asserts on, because a constructor has no result to give.
    Pty() {
        // O_NOCTTY keeps the terminal from becoming the process's controlling one. O_NONBLOCK
        // keeps the test from hanging on the master end.
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        const char* n = ptsname(master);
        if (!n) return;
        // Copied at once, because ptsname returns a static buffer that a later call may overwrite.
        nome = n;
        // The test keeps its own descriptor on the slave end, so it can ask the terminal which
        // speed and data size the port has set.
        slave = open(n, O_RDWR | O_NOCTTY);
    }
    ~Pty() {
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }
    // ASSERT_EQ needs a function returning void and leaves only this one when it fails; the
    // calling test goes on with the failure recorded.
    void Escreve(const std::string& s) { ASSERT_EQ(write(master, s.data(), s.size()), ssize_t(s.size())); }
};

TEST_F(JanelaLiquidacao, TheChequeReaderOnASerialLineFillsTheCheque) {
    Pty pty;
    ASSERT_FALSE(pty.nome.empty());
    // Switches the cheque reader on for the installation. Which port it uses comes from the
    // workstation's rows below.
    t.Exec("INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_LEITOR_CHEQUE) VALUES (1)");
    // Another workstation's reader and another company's reader at this workstation come first.
    t.Insert("KORVA_PCP.PARAMETRO_BALANCA", {{"CODIGO_EMPRESA", 1}, {"ESTACAO", "OUTRA ESTACAO"}, {"TIPO_LEITOR", "S"},
                                             {"PORTA_LEITOR", "/dev/korva-sem-leitor"}});
    // Both decoys name a device that does not exist, so choosing a row by company alone or by
    // workstation alone would leave the port unconnected and fail the first assertion in the
    // editor.
    t.Insert("KORVA_PCP.PARAMETRO_BALANCA", {{"CODIGO_EMPRESA", 2}, {"ESTACAO", NomeEstacao()}, {"TIPO_LEITOR", "S"},
                                             {"PORTA_LEITOR", "/dev/korva-sem-leitor"}});
    // The one row matching both company and workstation. It asks for 9600 bits per second, 8 data
    // bits, 2 stop bits and parity "Par", and each of these is checked further down as the port or
    // the terminal reports it.
    t.Insert("KORVA_PCP.PARAMETRO_BALANCA", {{"CODIGO_EMPRESA", 1}, {"ESTACAO", NomeEstacao()}, {"TIPO_LEITOR", "S"},
                                             {"PORTA_LEITOR", pty.nome}, {"BITS_SEGUNDOS_LEITOR", 9600},
                                             {"BITS_DADOS_LEITOR", 8}, {"BITS_PARADA_LEITOR", 2},
                                             {"PARIDADE_LEITOR", "Par"}});
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 3);
    Atual(*f, 101);
    robot.OnModal("TF_Recebimento_Titulo_Cheque", [&](ui::Form& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
        // The cheque editor opens from the cheque dialog, so its handler is registered here,
        // before b_adiciona is clicked.
        robot.OnModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& e) {
            auto& x = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
            // The port is already open by the time the editor is shown. An ASSERT inside a handler
            // leaves just that handler, not the whole test.
            ASSERT_TRUE(x.ComPort1->Connected());
            termios tio{};
            ASSERT_EQ(tcgetattr(pty.slave, &tio), 0);
            EXPECT_EQ(cfgetispeed(&tio), speed_t(B9600));
            // CSIZE masks out the bits for the character size, so the other control flags do not
            // disturb the comparison.
            EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
            // The line keeps speed and size; a pseudo-terminal keeps neither stop bits nor
            // parity, so those are read from the port.
            EXPECT_EQ(x.ComPort1->StopBits(), ui::TStopBits::sbTwoStopBits);
            EXPECT_EQ(x.ComPort1->Parity(), ui::TParityBits::prEven);
            // Garbage, then the line split across two writes.
            pty.Escreve("xx\x02<23712345<01800062");
            // Gives the port time to take in the first half. No end mark has arrived yet, so the
            // fields must stay empty.
            robot.Advance(200);
            EXPECT_EQ(x.Edit_Banco->Text(), "");
            // The escape \x03 takes in every hexadecimal digit that follows, so the trailing
            // garbage has to begin with a letter past f, such as z. The text after the end mark
            // must be ignored, like that before the start mark.
            pty.Escreve("55>712345678901:\x03zz");
            robot.Advance(200);
            // Without its separators the line has 30 digits, 237123450180006255712345678901. The
            // bank is digits 1 to 3, the agency 4 to 7, the cheque number 12 to 17 (000625) and
            // the account 24 to 29 (567890).
            EXPECT_EQ(x.Edit_Banco->Text(), "237");
            EXPECT_EQ(x.Edit_Agencia->Text(), "1234");
            EXPECT_EQ(x.Edit_Cheque->Text(), "000625");
            EXPECT_EQ(x.Edit_Conta->Text(), "567890");
            EXPECT_EQ(x.Edit_CodigoBarra->Text(), "237123450180006255712345678901");
            // The amount does not come from the reader: it is the 50,00 of title 101, proposed by
            // the cheque dialog.
            EXPECT_EQ(x.Edit_Valor->Text(), "50,00");
            robot.Click(robot.Get(e, "B_OK"));
        });
        robot.Click(*c.b_adiciona);
        EXPECT_EQ(c.lbTotalCheque->Caption(), "50,00");
        robot.Click(robot.Get(d, "B_OK"));
    });
    robot.Click(*f->b_baixar);
    // Account 8 is not on the cheque either; it comes from write-off type 3. The cheque's own
    // account number is kept in a separate column.
    EXPECT_EQ(Texto("SELECT CODIGO_BANCO || ' ' || CODIGO_AGENCIA || ' ' || NUMERO_CONTA || ' ' || VALOR || ' ' || "
                    "SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.CHEQUE_PRE"),
              "237 1234 567890 50 8");
    // One link row ties the title's receipt to the cheque that paid it.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"), "1");
    EXPECT_EQ(Abertos(), "102,103");
}

TEST_F(JanelaLiquidacao, ATypedCodeOf29CharactersIsRefusedAnd30AreRead) {
    t.Exec("INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_LEITOR_CHEQUE) VALUES (1)");
    // The editor is built directly, without the settlement windows around it, for company 1.
    auto* e = new TF_Recebimento_Titulo_Cheque_Detalhe(ui::Application, 1);
    robot.OnModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form&) {
        // No reader of this workstation: the code is typed after "Desbloqueia".
        EXPECT_TRUE(e->Edit_CodigoBarra->ReadOnly());
        // Accepts either way of locking the bank field, disabled or read-only; what matters is
        // that the clerk cannot type in it while the code is expected.
        EXPECT_FALSE(e->Edit_Banco->Enabled() && !e->Edit_Banco->ReadOnly());
        // Unlocks the code edit for one typed code. It locks itself again once a valid code has
        // been read, as checked below.
        robot.Click(*e->b_desbloqueia);
        EXPECT_FALSE(e->Edit_CodigoBarra->ReadOnly());
        // 29 characters, one fewer than a complete code, to test the length check right at its
        // limit.
        robot.Replace(*e->Edit_CodigoBarra, "23712345018000625571234567890");
        robot.ExpectMessage(ui::mtError, "Quantidade de caracteres inválida para o código de barras !");
        EXPECT_THROW(e->Edit_CodigoBarraExit(e->Edit_CodigoBarra), core::EAbort);
        robot.Replace(*e->Edit_CodigoBarra, "237123450180006255712345678901");
        // With 30 characters the code is taken apart just as a line from the reader would be,
        // giving the same cheque number 000625 as in the serial test.
        e->Edit_CodigoBarraExit(e->Edit_CodigoBarra);
        EXPECT_EQ(e->Edit_Cheque->Text(), "000625");
        EXPECT_TRUE(e->Edit_CodigoBarra->ReadOnly());
        robot.Replace(*e->Edit_Valor, "10");
        robot.Click(robot.Get(*e, "B_OK"));
    });
    liquidacao::Cheque base;
    base.cliente = 10;
    // Shows the form and blocks; the handler registered above does the typing and clicks OK, so
    // the result is there when the call returns.
    const auto c = e->Novo(base, "CHURRASCARIA");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->conta, "567890");
    EXPECT_EQ(c->valor, 10);
}

// The cheque editor without a reader: F3 on the bank code searches the banks by name, on
// the species every species; a species code of none leaves the cheque without one; the
// ledger item is shown, under "Conta Contábil" with the unified chart of accounts.
TEST_F(JanelaLiquidacao, TheChequeEditorsSearchesSpeciesAndLedgerItem) {
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}});
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 1}, {"CODIGO_ESPECIE", "DM"}, {"DESCRICAO", "DUPLICATA"}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 2}, {"CODIGO_ESPECIE", "CH"}, {"DESCRICAO", "CHEQUE"}});
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 1001}, {"DESCRICAO", "VENDA DE PRODUTOS"}});
    std::vector<std::string> ofertados;
    std::string escolha;
    // Stands in for the search dialog: it runs the SQL that the dialog would run, records the
    // codes offered, and returns escolha as if the clerk had picked that row. ResultField counts
    // columns from 1, hence the subtraction.
    forms::SetPesquisaRunner([&](const forms::PesquisaPedido& p) {
        db::Query q(&t.Database());
        q.SQL().SetText(p.SQL);
        // Bound only when the search uses a pattern. "BRA%" matches BRADESCO but not BANCO DO
        // BRASIL, so a search that ignored the pattern would offer both.
        if (p.WordSearch) q.ParamByName("WordSearch")->SetAsString("BRA%");
        q.Open();
        // Cleared at each search, so a check sees the rows of the latest one alone.
        ofertados.clear();
        for (; !q.Eof(); q.Next()) ofertados.push_back(q.Fields(p.ResultField - 1)->AsString());
        return db::Value(escolha);
    });
    auto* e = new TF_Recebimento_Titulo_Cheque_Detalhe(ui::Application, 1);
    liquidacao::Cheque base;
    // The base cheque carries keys, and the editor has to show what they stand for: species 2 as
    // "CH" and item 1001 with its description.
    base.cliente = 10;
    base.empenho = 1001;
    base.especieTitulo = 2;
    base.valor = 50;
    // The same form object is shown twice, once for each value of the setting, so the label has to
    // be set on every showing and not just when the form is built.
    for (const char* unificado : {"0", "1"}) {
        SCOPED_TRACE(unificado);
        // Emptied first so that one configuration row exists in each round and its value is not in
        // doubt.
        t.Exec("DELETE FROM KORVA.CONFIG_KORVA");
        t.Exec(std::string("INSERT INTO KORVA.CONFIG_KORVA (PLANO_CONTAS_UNIFICADO) VALUES (") + unificado + ")");
        robot.OnModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form&) {
            EXPECT_EQ(e->Edit_Especie->Text(), "CH");
            EXPECT_EQ(e->lbEspecie->Caption(), "CHEQUE");
            EXPECT_EQ(e->Label_Empenho->Caption(), *unificado == '1' ? "Conta Contábil" : "Empenho");
            EXPECT_EQ(e->lbEmpenho->Caption(), "1001 - VENDA DE PRODUTOS");
            escolha = "237";
            // F3 runs the search, and the chosen code must reach both the edit and the bank's
            // name, although the edit is never typed in.
            robot.Press(*e->Edit_Banco, ui::VK_F3);
            EXPECT_EQ(ofertados, (std::vector<std::string>{"237"}));
            EXPECT_EQ(e->Edit_Banco->Text(), "237");
            EXPECT_EQ(e->lbNomeBanco->Caption(), "BRADESCO");
            escolha = "DM";
            robot.Press(*e->Edit_Especie, ui::VK_F3);
            // Every species is offered, with CH before DM although DM was inserted first. This
            // list is not sorted by the test, so the order is part of the check.
            EXPECT_EQ(ofertados, (std::vector<std::string>{"CH", "DM"}));
            EXPECT_EQ(e->lbEspecie->Caption(), "DUPLICATA");
            robot.Click(robot.Get(*e, "B_OK"));
        });
        const auto c = e->Novo(base, "CHURRASCARIA");
        ASSERT_TRUE(c);
        EXPECT_EQ(c->banco, 237);
        // The species came in as key 2 and goes out as key 1, because DM was chosen in the search.
        EXPECT_EQ(c->especieTitulo, 1);
    }
    robot.OnModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form&) {
        robot.Replace(*e->Edit_Especie, "XX");
        // Moving the focus away triggers the lookup of "XX". It finds nothing, so code and
        // description are both blanked.
        robot.Focus(*e->Edit_Portador);
        EXPECT_EQ(e->Edit_Especie->Text(), "");
        EXPECT_EQ(e->lbEspecie->Caption(), "");
        // A due date before today is refused as it is left.
        robot.PickDate(*e->DateEdit_Vencimento, core::EncodeDate(2024, 3, 12));
        robot.ExpectMessage(ui::mtError, "Data de vencimento não pode ser menor que a data atual!");
        // The refusal keeps the focus in the date edit, so the clerk cannot move on with a past
        // date.
        EXPECT_FALSE(robot.TryFocus(*e->Edit_Portador));
        // Today itself is accepted: the limit is a date before 13/03/2024, not on it.
        robot.PickDate(*e->DateEdit_Vencimento, core::EncodeDate(2024, 3, 13));
        robot.Click(robot.Get(*e, "B_OK"));
    });
    const auto c = e->Novo(base, "CHURRASCARIA");
    // Reset before the next ASSERT, which could leave the test early while the runner still refers
    // to its local variables.
    forms::SetPesquisaRunner(nullptr);
    ASSERT_TRUE(c);
    // A species code that was not found gives key 0, even though the base cheque came with species
    // 2.
    EXPECT_EQ(c->especieTitulo, 0);
}

TEST_F(JanelaLiquidacao, ChequesThatDoNotAddUpAreRefusedAndCancelDeletesThem) {
    // Code 0002 exists at bank 237 (key 1) and at bank 1 (key 3), and bank 1 also has 0001 (key
    // 2). Key 3 can therefore be found only by matching both bank and code.
    for (const auto& [chave, banco, codigo] : {std::tuple{1, 237, "0002"}, std::tuple{2, 1, "0001"}, std::tuple{3, 1, "0002"}})
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", chave}, {"CODIGO_BANCO", banco}, {"CODIGO_AGENCIA", codigo}});
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 3);
    Atual(*f, 102);
    robot.OnModal("TF_Recebimento_Titulo_Cheque", [&](ui::Form& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
        // One title takes any number of cheques: "Novo" keeps this one and opens the next.
        for (const auto& [valor, botao] : {std::pair{"35", "b_novo"}, std::pair{"34,99", "B_OK"}}) {
            // Both handlers are registered before the one click that starts them, and they are
            // used in order. Value and button are copied into each lambda, since it runs after the
            // loop has ended.
            robot.OnModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&, valor = valor, botao = botao](ui::Form& e) {
                auto& x = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
                // With a single title any number of cheques is allowed, so the button for another
                // one is on.
                EXPECT_TRUE(x.b_novo->Enabled());
                robot.Replace(*x.Edit_Banco, "1");
                robot.Replace(*x.Edit_Cheque, "10");
                robot.Replace(*x.Edit_Valor, valor);
                // The first round presses b_novo, which keeps its cheque and makes the dialog open
                // the editor again; the second presses B_OK and ends the chain.
                robot.Click(robot.Get(e, botao));
            });
        }
        robot.Click(*c.b_adiciona);
        // The cheques are stored as they are added, before the settlement itself is confirmed.
        // That is why cancelling has to delete them.
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE"), "2");
        // 35,00 + 34,99 = 69,99 against a title of 70,00: one cent is enough for a refusal, and
        // the dialog stays open.
        robot.ExpectMessageContaining("não podem ser diferentes");
        robot.Click(robot.Get(d, "B_OK"));
        // The second cheque changed alone, its agency found again by bank and code.
        robot.OnModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& e) {
            auto& x = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
            EXPECT_EQ(x.Edit_Valor->Text(), "34,99");
            robot.Replace(*x.Edit_Cheque, "11");
            robot.Replace(*x.Edit_Agencia, "0002");
            robot.Replace(*x.Edit_Valor, "35");
            robot.Click(robot.Get(e, "B_OK"));
        });
        // Rows count from 0, so this selects the second cheque.
        robot.ClickCell(*c.DBGrid2, 1, c.DBGrid2->Columns(0));
        robot.Click(*c.b_modifica_cheque);
        // The first cheque is as it was, "10:35:-", with no agency because none was typed. The
        // second took the new number and amount and found agency key 3.
        EXPECT_EQ(Texto("SELECT LISTAGG(NUMERO_CHEQUE || ':' || VALOR || ':' || NVL(TO_CHAR(SEQUENCIAL_AGENCIA), '-'), ' ') "
                        "WITHIN GROUP (ORDER BY SEQUENCIAL_CHEQUE_PRE) FROM KORVA_FIN.CHEQUE_PRE"),
                  "10:35:- 11:35:3");
        EXPECT_EQ(c.lbTotalCheque->Caption(), "70,00");
        // Cancelled although the totals now agree (35 + 35 = 70), so what is tested is the
        // deletion and not another refusal.
        robot.Click(robot.Get(d, "B_Cancela"));
    });
    robot.Click(*f->b_baixar);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"), "0");
    EXPECT_EQ(Abertos(), "101,102,103");
}

// The dialog lists the cheques of this settlement only: neither one saved before it opened
// on the same day nor one another station saves meanwhile for another day.
TEST_F(JanelaLiquidacao, TheChequeDialogListsTheChequesOfThisSettlementOnly) {
    liquidacao::Cheque antes;
    antes.cliente = 10;
    antes.banco = 1;
    antes.numero = "7";
    antes.valor = 33;
    antes.data = core::EncodeDate(2024, 3, 13);
    // Stored before the dialog opens and dated today, so it would be listed if the dialog chose
    // its cheques by customer or by day.
    liquidacao::GravaCheque(t.Database(), antes);
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 3);
    Atual(*f, 101);
    robot.OnModal("TF_Recebimento_Titulo_Cheque", [&](ui::Form& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
        liquidacao::Cheque outro = antes;
        outro.numero = "8";
        outro.valor = 44;
        outro.data = core::EncodeDate(2024, 3, 12);
        // Stored while the dialog is open, under a newer key than any from before, so it would be
        // listed if the dialog took everything saved since it opened.
        liquidacao::GravaCheque(t.Database(), outro);
        robot.OnModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& e) {
            auto& x = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
            // The full 50,00 is proposed: the cheques of 33 and 44 do not reduce what is still to
            // be paid.
            EXPECT_EQ(x.Edit_Valor->Text(), "50,00");
            robot.Replace(*x.Edit_Banco, "1");
            robot.Replace(*x.Edit_Cheque, "9");
            robot.Click(robot.Get(e, "B_OK"));
        });
        robot.Click(*c.b_adiciona);
        // Only cheque 9, the one added here, is listed.
        EXPECT_EQ(c.Q_Cheque_Pre->RecordCount(), 1);
        EXPECT_EQ(c.lbTotalCheque->Caption(), "50,00");
        robot.Click(robot.Get(d, "B_Cancela"));
    });
    robot.Click(*f->b_baixar);
    // Cancelling deletes cheque 9 and leaves 7 and 8, so the deletion keeps to this settlement
    // too.
    EXPECT_EQ(Texto("SELECT LISTAGG(NUMERO_CHEQUE, ',') WITHIN GROUP (ORDER BY NUMERO_CHEQUE) FROM KORVA_FIN.CHEQUE_PRE"),
              "7,8");
}

// The two grids' keys and double clicks: Enter and Ctrl+Delete on the titles, Insert, Enter,
// Ctrl+Delete and a double click on the cheques; F4 goes nowhere. Two titles take one cheque,
// which may be changed until it matches their sum.
TEST_F(JanelaLiquidacao, TheChequeGridsKeysAndDoubleClickAddChangeAndDropCheques) {
    // The company's cheque species is the second one.
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 1}, {"CODIGO_ESPECIE", "DM"}, {"DESCRICAO", "DUPLICATA"}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 2}, {"CODIGO_ESPECIE", "CH"}, {"DESCRICAO", "CHEQUE"}});
    // Company 1 names species 2 for its cheques. New cheques must start with it without the clerk
    // choosing anything.
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET SEQUENCIAL_ESPECIE_CHEQUE = 2");
    // Another company's settings, stored ahead, name the first species.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 0}, {"SEQUENCIAL_ESPECIE_CHEQUE", 1}});
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 3);
    Marca(*f, 101);
    Marca(*f, 102);
    // Describes the stored cheques as number:value:original due date:due date, with "-" for an
    // empty date. With no cheque at all the text is "NULL".
    auto cheques = [&] {
        return Texto("SELECT LISTAGG(NUMERO_CHEQUE || ':' || VALOR || ':' || NVL(TO_CHAR(VENCIMENTO_ORIGINAL, "
                     "'DD/MM'), '-') || ':' || NVL(TO_CHAR(VENCIMENTO, 'DD/MM'), '-'), ' ') WITHIN GROUP (ORDER BY "
                     "SEQUENCIAL_CHEQUE_PRE) FROM KORVA_FIN.CHEQUE_PRE");
    };
    // Registers a handler for one new cheque: it checks the proposed amount and then fills in the
    // rest. The arguments are copied into the handler because it runs after this lambda has
    // returned.
    auto novo = [&](const char* proposto, const char* numero, const char* valor) {
        robot.OnModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&, proposto, numero, valor](ui::Form& e) {
            auto& x = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
            EXPECT_EQ(x.Edit_Valor->Text(), proposto);
            // Two titles take a single cheque, so the editor does not offer another one.
            EXPECT_FALSE(x.b_novo->Enabled());
            robot.Replace(*x.Edit_Banco, "1");
            robot.Replace(*x.Edit_Cheque, numero);
            robot.Replace(*x.Edit_Valor, valor);
            robot.Click(robot.Get(e, "B_OK"));
        });
    };
    robot.OnModal("TF_Recebimento_Titulo_Cheque", [&](ui::Form& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
        int editor = 0;
        robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& e) {
            ++editor;
            robot.Click(robot.Get(e, "B_Grava"));
        });
        // Enter on the titles opens the receipt-line editor; the counter proves that the handler
        // ran once.
        robot.Press(*c.DBGrid1, ui::VK_RETURN);
        EXPECT_EQ(editor, 1);
        // Answering no must leave both work rows in place, so this checks the question and its
        // refusal together.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrNo);
        robot.Press(*c.DBGrid1, ui::VK_DELETE, ui::ssCtrl);
        EXPECT_EQ(f->Q_Recebimento_Titulo->RecordCount(), 2);

        novo("120,00", "10", "100");
        // Insert on the cheque grid does what b_adiciona does, opening the editor whose handler
        // was registered on the line above.
        robot.Press(*c.DBGrid2, ui::VK_INSERT);
        EXPECT_EQ(c.lbTotalCheque->Caption(), "100,00");
        EXPECT_EQ(Texto("SELECT SEQUENCIAL_ESPECIE_TITULO FROM KORVA_FIN.CHEQUE_PRE"), "2");
        // One cheque pays the two titles: Insert opens nothing more.
        EXPECT_FALSE(c.b_adiciona->Enabled());
        // No editor handler is waiting here, so an editor that opened after all would not be
        // answered. The cheque list confirms that nothing was added.
        robot.Press(*c.DBGrid2, ui::VK_INSERT);
        EXPECT_EQ(cheques(), "10:100:-:-");
        // Answering yes deletes the cheque from the database at once, and the total falls back to
        // 0,00.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Press(*c.DBGrid2, ui::VK_DELETE, ui::ssCtrl);
        EXPECT_EQ(cheques(), "NULL");
        EXPECT_EQ(c.lbTotalCheque->Caption(), "0,00");
        // With the first cheque gone the whole 120,00 is proposed again.
        novo("120,00", "11", "100");
        robot.Press(*c.DBGrid2, ui::VK_INSERT);

        // The double click opens the cheque for changing, so its stored number, bank, amount and
        // customer must be shown, not the proposals for a new one.
        robot.OnModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& e) {
            auto& x = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
            EXPECT_EQ(x.Edit_Cheque->Text(), "11");
            EXPECT_EQ(x.Edit_Banco->Text(), "1");
            EXPECT_EQ(x.Edit_Valor->Text(), "100,00");
            EXPECT_EQ(x.lbCliente->Caption(), "10 - CHURRASCARIA");
            // 120,00 is the sum of the two titles, which lets the final OK go through.
            robot.Replace(*x.Edit_Valor, "120");
            robot.PickDate(*x.DateEdit_Vencimento, core::EncodeDate(2024, 3, 20));
            robot.Click(robot.Get(e, "B_OK"));
        });
        robot.DblClickCell(*c.DBGrid2, 0, c.DBGrid2->Columns(0));
        // The due date was set and the original due date stayed empty: the copy does not run in
        // that direction.
        EXPECT_EQ(cheques(), "11:120:-:20/03");
        EXPECT_EQ(c.lbTotalCheque->Caption(), "120,00");
        // While a cheque is changed its original due date is its own: neither checked
        // against today nor copied to the due date.
        robot.OnModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& e) {
            auto& x = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
            robot.PickDate(*x.DateEdit_VencimentoOriginal, core::EncodeDate(2024, 3, 12));
            robot.Click(robot.Get(e, "B_OK"));
        });
        robot.Press(*c.DBGrid2, ui::VK_RETURN);
        // "A" is the mode the dialog is left in after a change started with Enter.
        EXPECT_EQ(c.operacao, "A");
        // The original due date of 12/03, a day before today, was accepted, and the due date kept
        // its 20/03.
        EXPECT_EQ(cheques(), "11:120:12/03:20/03");

        std::vector<ui::Word> teclas;
        // Collects the keys that get as far as the grid's own handler. F4 must be swallowed before
        // that, while F5, pressed for comparison, arrives.
        c.DBGrid2->OnKeyDown = [&](ui::Component*, ui::Word& k, ui::ShiftState) { teclas.push_back(k); };
        robot.Press(*c.DBGrid2, ui::VK_F4);
        robot.Press(*c.DBGrid2, ui::VK_F5);
        EXPECT_EQ(teclas, std::vector<ui::Word>{ui::VK_F5});
        // The handler refers to the local vector, so it is removed before that vector goes out of
        // scope.
        c.DBGrid2->OnKeyDown = nullptr;
        robot.Click(robot.Get(d, "B_OK"));
    });
    robot.Click(*f->b_baixar);
    // One cheque but two links, one for the receipt of each title.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"), "2");
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_ESPECIE_TITULO FROM KORVA_FIN.CHEQUE_PRE"), "2");
    EXPECT_EQ(Abertos(), "103");
}

TEST_F(JanelaLiquidacao, AConversionProposesWhatIsLeftAndRecordsTheTitles) {
    // The conversion dialog proposes species NPR. Without this row the species would be blank and
    // its OK refused.
    t.Insert("KORVA_FIN.ESPECIE_TITULO",
             {{"SEQUENCIAL_ESPECIE_TITULO", 5}, {"CODIGO_ESPECIE", "NPR"}, {"DESCRICAO", "NOTA PROMISSORIA"}});
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 4);
    Marca(*f, 101);
    Marca(*f, 102);
    robot.OnModal("TF_Recebimento_Titulo_Conversao", [&](ui::Form& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(d);
        EXPECT_EQ(c.lbTotalOrigem->Caption(), "120,00");
        std::vector<std::string> propostos;
        // The first round types 40, and the empty string makes the second accept the amount
        // proposed.
        for (const char* valor : {"40", ""}) {
            robot.OnModal("TF_Recebimento_Titulo_Conversao_Detalhe", [&, valor](ui::Form& e) {
                auto& x = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(e);
                // The proposals are collected here and compared after both rounds, as each depends
                // on what was added before it.
                propostos.push_back(x.Edit_Valor->Text());
                EXPECT_EQ(x.lbEspecie->Caption(), "NOTA PROMISSORIA");
                robot.PickDate(*x.DateEdit_Vencimento, core::EncodeDate(2024, 4, 13));
                if (*valor) robot.Replace(*x.Edit_Valor, valor);
                robot.Click(robot.Get(e, "B_OK"));
            });
            // Each click opens the detail form once and uses the handler registered just before
            // it.
            robot.Click(*c.b_adiciona);
        }
        // 120,00 at first, then 120,00 - 40,00 = 80,00.
        EXPECT_EQ(propostos, (std::vector<std::string>{"120,00", "80,00"}));
        robot.Click(robot.Get(d, "B_OK"));
    });
    robot.Click(*f->b_baixar);
    // The titles of SetUp have keys of about one hundred, so a key from 1000 upwards marks one
    // that the conversion created. Two of them add up to 120 for customer 10.
    EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || SUM(VALOR) || ' ' || MIN(CODIGO_CLIENTE) FROM KORVA_FIN.TITULO_RECEBER "
                    "WHERE SEQUENCIAL_TITULO_RECEBER >= 1000"),
              "2 120 10");
    // The two origins are settled by receipts of the conversion type, one for each.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE CODIGO_TIPO_BAIXA = 4"), "2");
    EXPECT_EQ(Texto("SELECT CODIGO_CLIENTE FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"), "10");
    // The history lists the conversion once, at its destinations' total, printable only.
    robot.SelectPage(*f->PageControl1, *f->ts_Liquidados);
    f->DateEdit3->SetDate(core::EncodeDate(2024, 3, 13));
    f->DateEdit4->SetDate(core::EncodeDate(2024, 3, 13));
    robot.Click(*f->SpeedButton1);
    ASSERT_EQ(f->Q_Baixa->RecordCount(), 1);
    EXPECT_EQ(f->Q_Baixa->FieldByName("VALOR")->AsFloat(), 120);
    EXPECT_TRUE(f->B_Imprime->Visible());
    // Changing and cancelling are off for a conversion, while printing its notes is available.
    EXPECT_FALSE(f->b_modifica->Enabled());
    EXPECT_FALSE(f->SpeedButton2->Enabled());
}

TEST_F(JanelaLiquidacao, AnAbandonedConversionDeletesItsDestinationsAndACentOffIsRefused) {
    t.Insert("KORVA_FIN.ESPECIE_TITULO",
             {{"SEQUENCIAL_ESPECIE_TITULO", 5}, {"CODIGO_ESPECIE", "NPR"}, {"DESCRICAO", "NOTA PROMISSORIA"}});
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 4);
    Marca(*f, 101);
    Marca(*f, 102);
    robot.OnModal("TF_Recebimento_Titulo_Conversao", [&](ui::Form& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(d);
        // One origin of two dropped: the other stays.
        ASSERT_TRUE(f->Q_Recebimento_Titulo->Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(101)));
        // The current row at this point is title 101, so it is the one the confirmation is about.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*c.b_exclui_origem);
        // 120,00 less the 50,00 of title 101.
        EXPECT_EQ(c.lbTotalOrigem->Caption(), "70,00");
        robot.OnModal("TF_Recebimento_Titulo_Conversao_Detalhe", [&](ui::Form& e) {
            auto& x = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(e);
            robot.PickDate(*x.DateEdit_Vencimento, core::EncodeDate(2024, 4, 13));
            // One cent less than the 70,00 that remain, to test the comparison at its finest step.
            robot.Replace(*x.Edit_Valor, "69,99");
            robot.Click(robot.Get(e, "B_OK"));
        });
        robot.Click(*c.b_adiciona);
        // The destination is already a stored title while the dialog is still open; the refusal
        // below does not remove it.
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER >= 1000"), "1");
        robot.ExpectMessageContaining("Títulos(s) não podem ser diferentes");
        robot.Click(robot.Get(d, "B_OK"));
        // The refused OK left the dialog open, and this cancel has to delete the stored
        // destination.
        robot.Click(robot.Get(d, "B_Cancela"));
    });
    robot.Click(*f->b_baixar);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER >= 1000"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"), "0");
    // All three titles are open again, including 101, which was taken out of the conversion and
    // was never settled.
    EXPECT_EQ(Abertos(), "101,102,103");
}

// The origin's removal alone: its work row goes, the other origin's stays and the title itself
// is left as it was.
TEST_F(JanelaLiquidacao, RemovingAnOriginDropsItsWorkRowOnly) {
    for (int titulo : {101, 102})
        t.Insert("KORVA_FIN.WORK_RECEBIMENTO", {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"VALOR_BRUTO", 10}});
    // Called without any window: the method is static and needs nothing but the key.
    TF_Recebimento_Titulo_Conversao::ExcluiOrigem(101);
    EXPECT_EQ(Texto("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER, ',') WITHIN GROUP (ORDER BY 1) FROM "
                    "KORVA_FIN.WORK_RECEBIMENTO"),
              "102");
    EXPECT_EQ(Abertos(), "101,102,103");
}

TEST_F(JanelaLiquidacao, TheHistoryCancelsOneTitleOfAMovementAndFollowsTheRight) {
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 2);
    Marca(*f, 101);
    Marca(*f, 102);
    robot.OnModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& d) { robot.Click(robot.Get(d, "B_OK")); });
    robot.Click(*f->b_baixar);
    robot.SelectPage(*f->PageControl1, *f->ts_Liquidados);
    f->DateEdit3->SetDate(core::EncodeDate(2024, 3, 1));
    f->DateEdit4->SetDate(core::EncodeDate(2024, 3, 31));
    robot.Click(*f->SpeedButton1);
    // The two titles were settled by one bank movement, so the history shows one row, with the two
    // receipts beneath it.
    ASSERT_EQ(f->Q_Baixa->RecordCount(), 1);
    EXPECT_TRUE(f->b_cancelar->Enabled());
    ASSERT_TRUE(f->SpeedButton2->Enabled());
    ASSERT_EQ(f->Q_Recebimento->RecordCount(), 2);
    // Puts the cursor on the receipt of title 101, the one that is to be cancelled.
    f->Q_Recebimento->First();
    robot.Click(*f->SpeedButton2);
    // The movement is reduced rather than deleted: 120,00 - 50,00 = 70,00, or 7000 cents. Title
    // 101 is open again and 102 stays settled.
    EXPECT_EQ(Centavos("(SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO)"), 7000);
    EXPECT_EQ(Abertos(), "101,103");
    // Without the right both cancel buttons are off.
    // The right is the user's own row: another employee's does not count.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET USERNAME = 'SUPERVISOR'");
    // The first window is deleted and another opened, so that the right is read afresh for the
    // renamed employee.
    delete f;
    TF_Recebimento_Titulo* g = Abre();
    robot.SelectPage(*g->PageControl1, *g->ts_Liquidados);
    g->DateEdit3->SetDate(core::EncodeDate(2024, 3, 1));
    g->DateEdit4->SetDate(core::EncodeDate(2024, 3, 31));
    robot.Click(*g->SpeedButton1);
    // The movement, now with title 102 alone, is still listed, so the disabled buttons below are
    // due to the right and not to an empty history.
    ASSERT_EQ(g->Q_Baixa->RecordCount(), 1);
    EXPECT_FALSE(g->b_cancelar->Enabled());
    EXPECT_FALSE(g->SpeedButton2->Enabled());
}

TEST_F(JanelaLiquidacao, AReceiptsAccountsChangeAloneAndDetailsShowTheTitle) {
    t.Insert("KORVA_FIS.CONTA_CONTABIL",
             {{"CODIGO_CONTA_CONTABIL", 7003}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3202}, {"DESCRICAO", "ABATIMENTOS"}});
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 11);
    // The details button must open the title's window; it is left at once, as its content is not
    // the matter here.
    robot.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& d) { robot.Click(robot.Get(d, "B_Sair")); });
    robot.Click(*f->b_detalhes);
    Tipo(*f, 1);
    // Saved as proposed: gross 300, discount 15, net 285.
    robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& d) { robot.Click(robot.Get(d, "B_Grava")); });
    robot.Click(*f->b_baixar);
    // Another receipt, of another day, keeps its account.
    t.Insert("KORVA_FIN.RECEBIMENTO_FATURA", {{"SEQUENCIAL_RECEBIMENTO_FATURA", 90}, {"SEQUENCIAL_TITULO_RECEBER", 101},
                                              {"CODIGO_TIPO_BAIXA", 1}, {"DATA", "01/03/2024"}, {"DESCONTO1", 1},
                                              {"CONTA_DESCONTO1", 7002}});
    robot.SelectPage(*f->PageControl1, *f->ts_Liquidados);
    // The period is today alone, which keeps receipt 90 of 01/03 out of the list.
    f->DateEdit3->SetDate(core::EncodeDate(2024, 3, 13));
    f->DateEdit4->SetDate(core::EncodeDate(2024, 3, 13));
    robot.Click(*f->SpeedButton1);
    ASSERT_TRUE(f->b_modifica->Enabled());
    robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        // For a receipt already recorded the amounts are locked; the accounts are what may still
        // be changed.
        EXPECT_FALSE(e.E_Desconto1->Enabled());
        EXPECT_FALSE(e.E_Bruto->Enabled());
        // Its amounts shown as money, as when it was written.
        EXPECT_EQ(e.E_Bruto->Text(), "300,00");
        EXPECT_EQ(e.E_Liquido->Text(), "285,00");
        EXPECT_EQ(e.E_Desconto1->Text(), "15,00");
        // The receipt alone, with its own account numbers (two accounts exist).
        db::DataSet* r = e.E_ContaCD1->DataSource()->DataSet();
        EXPECT_EQ(r->RecordCount(), 1);
        // Shows the four account numbers in one string. Discount 1 has 3201 and the other three
        // are empty, so no account leaks in from the second row of the accounts table.
        EXPECT_EQ(r->FieldByName("CONTA_CD1")->AsString() + "/" + r->FieldByName("CONTA_CA1")->AsString() + "/" +
                      r->FieldByName("CONTA_CA2")->AsString() + "/" + r->FieldByName("CONTA_CD2")->AsString(),
                  "3201///");
        // The clerk types the account's number 3202, and the receipt must store its key 7003.
        robot.Replace(*e.E_ContaCD1, "3202");
        robot.Click(robot.Get(d, "B_Grava"));
    });
    robot.Click(*f->b_modifica);
    EXPECT_EQ(Texto("SELECT VALOR_BRUTO || ' ' || VALOR_LIQUIDO || ' ' || DESCONTO1 || ' ' || CONTA_DESCONTO1 FROM "
                    "KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA <> 90"),
              "300 285 15 7003");
    // Receipt 90 carried the same account 7002 and keeps it, so the update was limited to the
    // receipt being edited.
    EXPECT_EQ(Texto("SELECT CONTA_DESCONTO1 FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = 90"),
              "7002");
}

// A bank or cheque receipt's accounts: the one of the current title of the current
// settlement changes; the other title's and another settlement's of the same title keep theirs.
TEST_F(JanelaLiquidacao, TheAccountsOfABankOrChequeReceiptChangeAlone) {
    t.Insert("KORVA_FIS.CONTA_CONTABIL",
             {{"CODIGO_CONTA_CONTABIL", 7003}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3202}, {"DESCRICAO", "ABATIMENTOS"}});
    // The history leaves out titles without a received amount, so each title gets one, along with
    // a species that the lists can join to.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 1, SEQUENCIAL_ESPECIE_TITULO = 1");
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 1}, {"CODIGO_ESPECIE", "DM"}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 2}, {"CODIGO_ESPECIE", "NP"}});
    const testing_db::Row contas{{"DESCONTO1", 1}, {"CONTA_DESCONTO1", 7002}, {"DATA", "13/03/2024"}};
    // Takes the row by value and appends the shared columns, so each receipt starts with discount
    // account 7002 and today's date.
    auto com = [&](testing_db::Row r) {
        r.insert(r.end(), contas.begin(), contas.end());
        return r;
    };
    for (int movimento : {60, 63})
        t.Insert("KORVA_FIN.MOVIMENTO_BANCARIO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", movimento}, {"DOCUMENTO", "DOC"},
                                                  {"VALOR", 1}, {"DATA", "13/03/2024"}, {"CODIGO_HISTORICO", 1},
                                                  {"CODIGO_ESPECIE_MOVIMENTO", "DEP"}});
    // Movement 60 covers titles 101 and 102, and movement 63 covers 101 again. Changing receipt 61
    // could thus spill over by movement to 62 or by title to 64.
    for (auto [id, movimento, titulo] : {std::tuple{61, 60, 101}, {62, 60, 102}, {64, 63, 101}})
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO", com({{"ID_RECEBIMENTO_TITULO", id}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", movimento},
                                                      {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"CODIGO_TIPO_BAIXA", 2}}));
    t.Insert("KORVA_FIN.CHEQUE_PRE", {{"ID_CHEQUE_PRE", 70}, {"SEQUENCIAL_CHEQUE_PRE", 70}, {"NUMERO_CHEQUE", 625},
                                      {"VALOR", 1}, {"DATA", "13/03/2024"}});
    // The cheque receipts 71 and 72 hang on the same cheque 70, one for each title.
    for (auto [id, titulo] : {std::pair{71, 101}, {72, 102}}) {
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE",
                 com({{"ID_RECEBIMENTO_TITULO_CHEQUE", id}, {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"CODIGO_TIPO_BAIXA", 3}}));
        t.Insert("KORVA_FIN.LINK_RECEBIMENTO_CHEQUE",
                 {{"ID_LINK_RECEBIMENTO_CHEQUE", id}, {"ID_RECEBIMENTO_TITULO_CHEQUE", id}, {"SEQUENCIAL_CHEQUE_PRE", 70}});
    }
    TF_Recebimento_Titulo* f = Abre();
    robot.SelectPage(*f->PageControl1, *f->ts_Liquidados);
    f->DateEdit3->SetDate(core::EncodeDate(2024, 3, 13));
    f->DateEdit4->SetDate(core::EncodeDate(2024, 3, 13));
    const struct {
        int tipo;
        const char* chaveBaixa;  // the settlement's column in the history and its value
        std::int64_t baixa;
        const char* consulta;
        const char* contas;
    } casos[] = {
        {2, "MOVIMENTO_BANCARIO", 60,
         "SELECT LISTAGG(ID_RECEBIMENTO_TITULO || ':' || CONTA_DESCONTO1, ',') WITHIN GROUP (ORDER BY "
         "ID_RECEBIMENTO_TITULO) FROM KORVA_FIN.RECEBIMENTO_TITULO",
         "61:7003,62:7002,64:7002"},
        {3, "CHEQUE_PRE", 70,
         "SELECT LISTAGG(ID_RECEBIMENTO_TITULO_CHEQUE || ':' || CONTA_DESCONTO1, ',') WITHIN GROUP (ORDER BY "
         "ID_RECEBIMENTO_TITULO_CHEQUE) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE",
         "71:7003,72:7002"},
    };
    // Both kinds go through the same steps; the table supplies the column that identifies the
    // settlement, the query to check and the accounts expected after the change.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        f->DBLookupComboBox2->SetKeyValue(db::Value(c.tipo));
        robot.Click(*f->SpeedButton1);
        db::Query* q = f->Q_Baixa;
        // The test for the end stands before the field is read, so the loop stops on the wanted
        // settlement, or at the end when there is none.
        for (q->First(); !q->Eof() && q->FieldByName(c.chaveBaixa)->AsInteger() != c.baixa;) q->Next();
        ASSERT_FALSE(q->Eof());
        // Read after the history has been positioned, because the list of receipts behind
        // DS_Detalhe follows the kind of the current row.
        db::DataSet* d = f->DS_Detalhe->DataSet();
        for (d->First(); !d->Eof() && d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger() != 101;) d->Next();
        ASSERT_FALSE(d->Eof());
        robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& e) {
            auto& editor = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(e);
            // The editor is given one receipt, even though the settlement has two.
            EXPECT_EQ(editor.E_ContaCD1->DataSource()->DataSet()->RecordCount(), 1);
            robot.Replace(*editor.E_ContaCD1, "3202");
            robot.Click(robot.Get(e, "B_Grava"));
        });
        robot.Click(*f->b_modifica);
        // Exactly one receipt moves to 7003, the one of title 101 in the chosen settlement.
        EXPECT_EQ(Texto(c.consulta), c.contas);
    }
}

TEST_F(JanelaLiquidacao, EachCriterionListsItsTitlesOnly) {
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 5}, {"NOME", "AGENTE"}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_REPRESENTANTE = 5, NUMERO_TITULO_BANCO = '777', "
           "DATA_VENCIMENTO = TO_DATE('25/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    // A settled title and one of another local company are never found.
    Titulo(104, "NF104-1", 10, 80.0, 0);
    // Title 104 is settled but has a bank number of its own.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('01/03/2024', 'DD/MM/YYYY'), "
           "NUMERO_TITULO_BANCO = '888' WHERE SEQUENCIAL_TITULO_RECEBER = 104");
    Titulo(105, "NF102-1", 10, 90.0, 0);
    // Title 105 shares both its number and its bank number with 102 and differs by its local
    // company, so a lookup that ignored the branch would find two titles.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 2, NUMERO_TITULO_BANCO = '777' "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    TF_Recebimento_Titulo* f = Abre();
    auto chaves = [&] { return Listados(*f); };
    robot.Select(*f->ComboBox1, "Número Título");
    robot.Replace(*f->Edit4, "NF102-1");
    f->Edit4Exit(f->Edit4);
    EXPECT_EQ(chaves(), "102");
    robot.ExpectMessage(ui::mtError, "Título receber inexistente nesta empresa ou já liquidado!");
    robot.Replace(*f->Edit4, "NF104-1");
    EXPECT_THROW(f->Edit4Exit(f->Edit4), core::EAbort);
    // Emptied so that moving to another criterion does not look the refused number up once more.
    f->Edit4->SetText("");
    robot.Select(*f->ComboBox1, "Código Barras");
    robot.Replace(*f->Edit4, "777");
    f->Edit4Exit(f->Edit4);
    EXPECT_EQ(chaves(), "102");
    robot.Select(*f->ComboBox1, "Chave");
    robot.ExpectMessage(ui::mtError, "Título receber inexistente nesta empresa ou já liquidado !");
    robot.Replace(*f->Edit1, "104");
    EXPECT_THROW(f->Edit1Exit(f->Edit1), core::EAbort);
    // Another local company's open title, by its key: not this branch's to settle.
    robot.ExpectMessage(ui::mtError, "Título receber inexistente nesta empresa ou já liquidado !");
    robot.Replace(*f->Edit1, "105");
    EXPECT_THROW(f->Edit1Exit(f->Edit1), core::EAbort);
    f->Edit1->SetText("");
    robot.Select(*f->ComboBox1, "Representante");
    robot.Replace(*f->Edit2, "5");
    // Leaving the code edit shows the representative's name; the list itself waits for b_executa.
    f->Edit2Exit(f->Edit2);
    EXPECT_EQ(f->Label2->Caption(), "AGENTE");
    robot.Click(*f->b_executa);
    EXPECT_EQ(chaves(), "102");
    robot.Select(*f->ComboBox1, "Período");
    // The period from 21 to 31 March takes in the 25/03 of title 102, whereas the other titles
    // fall due on 20/03.
    f->DateEdit1->SetDate(core::EncodeDate(2024, 3, 21));
    f->DateEdit2->SetDate(core::EncodeDate(2024, 3, 31));
    robot.Click(*f->b_executa);
    EXPECT_EQ(chaves(), "102");
    // Titles of a company the user may not see are not listed.
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", "KORVA"}, {"CODIGO_EMPRESA", 2}});
    robot.Select(*f->ComboBox1, "Cliente");
    robot.Replace(*f->Edit2, "10");
    robot.Click(*f->b_executa);
    // Until now the user had no row in this table and saw every company. One row for company 2
    // limits the list to it, so the titles of company 1 disappear.
    EXPECT_EQ(chaves(), "");
}

// The list and the lookups keep to the company chosen and to the branch: another company's
// title (201) and another branch's (202) are neither listed nor reached by key, number or bank
// number; the month keeps to its titles; each code's name is its own.
TEST_F(JanelaLiquidacao, TheListAndTheLookupsKeepToTheCompanyAndTheBranch) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 4}, {"NOME", "OUTRO AGENTE"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 5}, {"NOME", "AGENTE"}});
    // Three more titles of customer 10: 201 will belong to company 2, 202 to branch 2, and 203
    // will fall due in April.
    Titulo(201, "NF201-1", 10, 10.0, 0);
    Titulo(202, "NF202-1", 10, 10.0, 0);
    Titulo(203, "NF203-1", 10, 10.0, 0);
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 2, NUMERO_TITULO_BANCO = '901' "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 201");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 2, NUMERO_TITULO_BANCO = '902' "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 202");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('15/04/2024', 'DD/MM/YYYY') "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 203");
    TF_Recebimento_Titulo* f = Abre();
    auto chaves = [&] { return Listados(*f); };
    // Branch 1, every company: not branch 2's title.
    Cliente(*f, 10);
    // Without a company chosen, title 201 of company 2 is listed, but 202 is not, since the branch
    // counts even then.
    EXPECT_EQ(chaves(), "101,102,201,203");
    robot.Replace(*f->Edit_Mes, "4");
    // Leaving the month edit runs the list again by itself; 15/04 puts title 203 alone in month 4.
    f->Edit_MesExit(f->Edit_Mes);
    EXPECT_EQ(chaves(), "203");
    // Month 0 lifts the month filter, so the next list again holds titles due in March and in
    // April.
    robot.Replace(*f->Edit_Mes, "0");
    // Company 1 only.
    f->DBLookupComboBox3->SetKeyValue(db::Value(1));
    robot.Click(*f->b_executa);
    EXPECT_EQ(chaves(), "101,102,203");
    robot.Select(*f->ComboBox1, "Chave");
    // 201 fails on the company and 202 on the branch, and the clerk gets the same message for
    // both.
    for (const char* chave : {"201", "202"}) {
        SCOPED_TRACE(chave);
        // The three lookups have slightly different wordings: this one has a space before the
        // exclamation mark, the one by number has none, and the one by bar code says nothing about
        // settled titles. The expected text has to match each.
        robot.ExpectMessage(ui::mtError, "Título receber inexistente nesta empresa ou já liquidado !");
        robot.Replace(*f->Edit1, chave);
        EXPECT_THROW(f->Edit1Exit(f->Edit1), core::EAbort);
    }
    // Cleared before the criterion changes, as the refused key would otherwise still be in the
    // edit when it is left.
    f->Edit1->SetText("");
    robot.Select(*f->ComboBox1, "Número Título");
    for (const char* numero : {"NF201-1", "NF202-1"}) {
        SCOPED_TRACE(numero);
        robot.ExpectMessage(ui::mtError, "Título receber inexistente nesta empresa ou já liquidado!");
        robot.Replace(*f->Edit4, numero);
        EXPECT_THROW(f->Edit4Exit(f->Edit4), core::EAbort);
    }
    f->Edit4->SetText("");
    robot.Select(*f->ComboBox1, "Código Barras");
    for (const char* numero : {"901", "902"}) {
        SCOPED_TRACE(numero);
        robot.ExpectMessage(ui::mtError, "Título receber inexistente nesta empresa!");
        robot.Replace(*f->Edit4, numero);
        EXPECT_THROW(f->Edit4Exit(f->Edit4), core::EAbort);
    }
    f->Edit4->SetText("");
    // The names.
    robot.Select(*f->ComboBox1, "Cliente");
    // Customer 11 comes second in its table, as does representative 5, so a name taken from the
    // first row would be the wrong one.
    robot.Replace(*f->Edit2, "11");
    f->Edit2Exit(f->Edit2);
    EXPECT_EQ(f->Label2->Caption(), "ACOUGUE");
    robot.Select(*f->ComboBox1, "Representante");
    robot.Replace(*f->Edit2, "5");
    f->Edit2Exit(f->Edit2);
    EXPECT_EQ(f->Label2->Caption(), "AGENTE");
}

// The keys: F9 runs the criterion's search, F3 opens the customer's and the type's searches,
// Insert adds the typed title again; a click on a column title sorts the open titles.
TEST_F(JanelaLiquidacao, TheKeysAndTheColumnTitles) {
    // With 90,00 for title 101 and 70,00 for 102 the order by value is the reverse of the order by
    // number, so the two sorts can be told apart.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 90 WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    TF_Recebimento_Titulo* f = Abre();
    auto chaves = [&] { return Listados(*f); };
    std::vector<std::string> pesquisas;
    // Tells the two searches apart by the table in their SQL and answers each with a code that
    // suits it, 2 for a type and 10 for a customer.
    forms::SetPesquisaRunner([&](const forms::PesquisaPedido& p) {
        pesquisas.push_back(p.SQL.find("TIPO_BAIXA") != std::string::npos ? "tipo" : "cliente");
        return db::Value(pesquisas.back() == "tipo" ? 2 : 10);
    });
    robot.Select(*f->ComboBox1, "Cliente");
    robot.Press(*f->Edit2, ui::VK_F3);
    EXPECT_EQ(f->Edit2->Text(), "10");
    EXPECT_EQ(f->Label2->Caption(), "CHURRASCARIA");
    // F9 in the code edit has the same effect as clicking b_executa.
    robot.Press(*f->Edit2, ui::VK_F9);
    EXPECT_EQ(chaves(), "101,102");
    robot.Press(*f->Edit3, ui::VK_F3);
    EXPECT_EQ(f->Edit3->Text(), "2");
    EXPECT_EQ(f->Label4->Caption(), "BANCO");
    forms::SetPesquisaRunner(nullptr);
    EXPECT_EQ(pesquisas, (std::vector<std::string>{"cliente", "tipo"}));
    // 70,00 before 90,00 by value; by number again.
    robot.ClickTitle(*f->DBGrid3, f->DBGrid3->Columns(6));
    EXPECT_EQ(chaves(), "102,101");
    // Columns count from 0. This sort brings back the order by title number.
    robot.ClickTitle(*f->DBGrid3, f->DBGrid3->Columns(3));
    EXPECT_EQ(chaves(), "101,102");
    // Insert looks the typed title up (joining the key's ones) and keeps the focus there.
    const struct {
        const char* criterio;
        ui::Edit* edicao;
        const char* texto;
        const char* listados;
    } insercoes[] = {{"Chave", f->Edit1, "103", "103"},
                     {"Chave", f->Edit1, "101", "101,103"},
                     {"Número Título", f->Edit4, "NF102-1", "102"}};
    // The second case adds 101 to the 103 already listed by key. The third changes the criterion,
    // so its title replaces them.
    for (const auto& i : insercoes) {
        SCOPED_TRACE(i.texto);
        robot.Select(*f->ComboBox1, i.criterio);
        robot.Replace(*i.edicao, i.texto);
        robot.Press(*i.edicao, ui::VK_INSERT);
        EXPECT_EQ(chaves(), i.listados);
        // The focus stays in the edit, which lets the clerk type one title after another.
        EXPECT_EQ(f->ActiveControl(), i.edicao);
    }
    // F9 on the history tab runs its filters.
    f->PageControl1->SetActivePage(f->ts_Liquidados);
    f->DateEdit3->SetDate(core::EncodeDate(2024, 3, 1));
    f->DateEdit4->SetDate(core::EncodeDate(2024, 3, 31));
    // Closed beforehand, so that the query can be active below only if F9 opened it.
    f->Q_Baixa->Close();
    robot.Press(*f->DateEdit3, ui::VK_F9);
    EXPECT_TRUE(f->Q_Baixa->Active());
}

// The searches offer what the pattern names and, for the write-off types, only receivable
// types of the six kinds the user may use.
TEST_F(JanelaLiquidacao, TheSearchesOfferOnlyWhatFits) {
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 5}, {"NOME", "AGENTE"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 6}, {"NOME", "VENDEDOR"}});
    // Types 5, 6 and 7 all match the pattern "BANCO%". Each fails on one condition: 5 is not
    // receivable, 6 is of another kind, and 7 is reserved for the user GERENTE.
    t.Insert("KORVA_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 5}, {"DESCRICAO", "BANCO A PAGAR"}, {"TIPO", "B"}, {"RECEBER", 0}});
    t.Insert("KORVA_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 6}, {"DESCRICAO", "BANCO OUTRO"}, {"TIPO", "X"}, {"RECEBER", 1}});
    t.Insert("KORVA_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 7}, {"DESCRICAO", "BANCO GERENTE"}, {"TIPO", "B"}, {"RECEBER", 1}});
    t.Insert("KORVA_FIN.TIPO_BAIXA_USUARIO", {{"CODIGO_TIPO_BAIXA", 7}, {"USERNAME", "GERENTE"}});
    TF_Recebimento_Titulo* f = Abre();
    struct Caso {
        const char* criterio;
        const char* padrao;
        // A pointer to member names the button without a window at hand, so the table of cases can
        // stay a plain list.
        ui::Button* TF_Recebimento_Titulo::*botao;
        std::vector<std::string> ofertados;
    };
    const std::vector<Caso> casos{
        {"Cliente", "CHURR%", &TF_Recebimento_Titulo::b_cliente, {"10"}},
        {"Representante", "AGE%", &TF_Recebimento_Titulo::b_cliente, {"5"}},
        {"Cliente", "BANCO%", &TF_Recebimento_Titulo::b_tipobaixa, {"2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.padrao);
        robot.Select(*f->ComboBox1, c.criterio);
        std::vector<std::string> ofertados;
        // The search dialog's list for the typed pattern, as the dialog would read it.
        forms::SetPesquisaRunner([&](const forms::PesquisaPedido& p) {
            db::Query q(&t.Database());
            q.SQL().SetText(p.SQL);
            q.ParamByName("WordSearch")->SetAsString(c.padrao);
            q.Open();
            for (; !q.Eof(); q.Next()) ofertados.push_back(q.FieldByName("Código")->AsString());
            // An empty value means that nothing was chosen; the test is interested in the rows
            // offered, not in a selection.
            return db::Value();
        });
        // The member pointer is applied to the window first, and the button pointer it gives is
        // then dereferenced.
        robot.Click(*(f->*c.botao));
        forms::SetPesquisaRunner(nullptr);
        EXPECT_EQ(ofertados, c.ofertados);
    }
}

// The bank dialog's account check (active, the type's, the company's or a head company's,
// with its bank and agency), its searches (accounts, histories, credit species), the type's
// own account and the company's currency on opening, and the receipt-line editor's
// accounting accounts (the company's or a head company's).
TEST_F(JanelaLiquidacao, TheBankDialogsAccountsAndSearchesOfferOnlyWhatFits) {
    // Lets the local company take part in the checks that follow.
    t.Exec("INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_EMPRESA_LOCAL) VALUES (1)");
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO UM"}});
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 1}, {"CODIGO_AGENCIA", "0001"}, {"NOME", "PRIMEIRA"}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 2}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}, {"NOME", "CENTRO"}});
    // Account 8 gets the second bank and the second agency, so names taken from the first rows
    // would show.
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET CODIGO_BANCO = 237, SEQUENCIAL_AGENCIA = 2 WHERE SEQUENCIAL_CONTA_CORRENTE = 8");
    // Company 1 is a branch of 2; 3 is the head of another company only.
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 1}});
    // A branch link that has nothing to do with company 1, so company 3 must not pass for its head
    // company.
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_FILIAL", 4}});
    // One account for each reason to accept or refuse: 9 is the company's own, 10 is inactive, 11
    // belongs to the head company 2, and 12 to the unrelated company 3.
    const struct {
        int chave;
        const char *numero, *nome;
        int empresa;
        const char* ativa;
    } contas[] = {{9, "54321", "COFRE", 1, "S"},
                  {10, "99999", "MOVIMENTO VELHO", 1, "N"},
                  {11, "22222", "MOVIMENTO MATRIZ", 2, "S"},
                  {12, "33333", "MOVIMENTO ALHEIO", 3, "S"}};
    for (const auto& c : contas)
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", c.chave}, {"NUMERO_CONTA", c.numero},
                                              {"NOME", c.nome}, {"CODIGO_EMPRESA", c.empresa}, {"ATIVA", c.ativa}});
    Tipo(5, "BANCO DOIS", "B", 9);
    // Type 2 lets the clerk change its account; 7 moves its own only.
    t.Insert("KORVA_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 7}, {"DESCRICAO", "BANCO FIXO"}, {"TIPO", "B"},
                                      {"RECEBER", 1}, {"SEQUENCIAL_CONTA_CORRENTE", 8}, {"PERMITE_ALTERAR_CONTA", 0}});
    // DOLAR comes first in the table, but the company uses index 2, so the bank dialog has to show
    // REAL.
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "DOLAR"}});
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "REAL"}});
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_INDICE = 2");
    t.Insert("KORVA_FIN.HISTORICO_BANCARIO", {{"CODIGO_HISTORICO_BANCARIO", 2}, {"DESCRICAO", "TARIFA"}});
    t.Insert("KORVA_FIN.ESPECIE_MOVIMENTO", {{"CODIGO_ESPECIE_MOVIMENTO", "DEP"}, {"DESCRICAO", "DEPOSITO"}, {"TIPO", "C"}});
    t.Insert("KORVA_FIN.ESPECIE_MOVIMENTO", {{"CODIGO_ESPECIE_MOVIMENTO", "TAR"}, {"DESCRICAO", "TARIFA"}, {"TIPO", "D"}});
    // Three accounting accounts: one of the head company, one of an unrelated company, and one of
    // company 1 itself whose name does not match the pattern "DESC%" used below.
    for (const auto& [chave, empresa, conta, descricao] :
         {std::tuple{7003, 2, 3202, "DESCONTOS MATRIZ"}, std::tuple{7004, 3, 3203, "DESCONTOS ALHEIOS"},
          std::tuple{7005, 1, 3101, "JUROS"}})
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", chave}, {"CODIGO_EMPRESA", empresa},
                                              {"CONTA", conta}, {"DESCRICAO", descricao}});

    // The account check, by type and number.
    struct Verificacao {
        int tipo;
        const char* numero;
        std::int64_t chave;
        const char *banco, *agencia;
    };
    // Type 7 accepts its own account 8 and refuses 54321, which type 2 accepts. The inactive 99999
    // and the unrelated 33333 give 0 with empty captions, and accounts without a bank show " - ".
    for (const Verificacao& v : std::vector<Verificacao>{{7, "12345", 8, "237 - BRADESCO", "1234 - CENTRO"},
                                                         {7, "54321", 0, "", ""},
                                                         {2, "54321", 9, " - ", " - "},
                                                         {2, "99999", 0, "", ""},
                                                         {2, "22222", 11, " - ", " - "},
                                                         {2, "33333", 0, "", ""}}) {
        SCOPED_TRACE(std::to_string(v.tipo) + " " + v.numero);
        // Loose controls without a form are enough, because the check is static and writes its
        // results into the labels it is given.
        ui::Edit conta(nullptr);
        ui::Label nome(nullptr), banco(nullptr), agencia(nullptr);
        conta.SetText(v.numero);
        TContextoLiquidacaoDialogo contexto;
        // The company is supplied as a function, which the dialog calls when it needs the answer.
        contexto.empresa = [] { return std::int64_t{1}; };
        contexto.tipoBaixa = v.tipo;
        EXPECT_EQ(TF_Recebimento_Titulo_Banco::VerificaConta(conta, nome, banco, agencia, contexto, false), v.chave);
        EXPECT_EQ(banco.Caption(), v.banco);
        EXPECT_EQ(agencia.Caption(), v.agencia);
    }

    // What each search offers for a pattern: the column read and the keys, in order.
    auto ofertados = [&](const char* coluna, const char* padrao, const std::function<void()>& abre) {
        // Opens a search through abre and returns the values of one column for the rows offered.
        // The runner refers to r, so it is removed before r is returned.
        std::vector<std::string> r;
        forms::SetPesquisaRunner([&](const forms::PesquisaPedido& p) {
            db::Query q(&t.Database());
            q.SQL().SetText(p.SQL);
            if (p.WordSearch) q.ParamByName("WordSearch")->SetAsString(padrao);
            q.Open();
            for (; !q.Eof(); q.Next()) r.push_back(q.FieldByName(coluna)->AsString());
            return db::Value();
        });
        abre();
        forms::SetPesquisaRunner(nullptr);
        // Sorted, so these checks are about which rows are offered and not about their order.
        std::sort(r.begin(), r.end());
        return r;
    };
    using Lista = std::vector<std::string>;
    ui::Edit conta(nullptr);
    EXPECT_EQ(ofertados("Conta", "%", [&] { TF_Recebimento_Titulo_Banco::PesquisaConta(conta, 2); }),
              (Lista{"12345", "22222", "33333", "54321"}));
    // Type 7 does not let its account be changed, so its search offers that one account.
    EXPECT_EQ(ofertados("Conta", "%", [&] { TF_Recebimento_Titulo_Banco::PesquisaConta(conta, 7); }), Lista{"12345"});
    EXPECT_EQ(ofertados("Conta", "COF%", [&] { TF_Recebimento_Titulo_Banco::PesquisaConta(conta, 2); }), Lista{"54321"});
    auto* dialogo = TF_Recebimento_Titulo_Banco::Exemplo(ui::Application);
    EXPECT_EQ(ofertados("Código", "REC%", [&] { dialogo->b_historicoClick(nullptr); }), Lista{"1"});
    // DEP is a credit species and TAR a debit one; a receipt takes credits.
    EXPECT_EQ(ofertados("Espécie", "", [&] { dialogo->b_especieClick(nullptr); }), Lista{"DEP"});
    auto* editor = new TF_Recebimento_Titulo_Banco_Detalhe(ui::Application, {nullptr, [] { return std::int64_t{1}; }, false});
    // 3201 belongs to the company and 3202 to its head. 3203 is left out for its company and 3101
    // for its name.
    EXPECT_EQ(ofertados("Conta Contábil", "DESC%", [&] { editor->b_contaClick(editor->b_cd2); }), (Lista{"3201", "3202"}));

    // Opening on type 5: its own account and the company's currency; the receipt-line
    // editor names the accounting accounts of the company and of its head company only.
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 5);
    Atual(*f, 101);
    robot.OnModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        // Type 5 points to account 9, so its number and name are proposed instead of those of
        // account 8.
        EXPECT_EQ(b.Edit3->Text(), "54321");
        EXPECT_EQ(b.lbNomeConta->Caption(), "COFRE");
        EXPECT_EQ(b.Label14->Caption(), "REAL");
        robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& e) {
            auto& x = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(e);
            for (const auto& [numero, descricao] : {std::pair{"3202", "DESCONTOS MATRIZ"}, std::pair{"3203", ""}}) {
                robot.Replace(*x.E_ContaCD2, numero);
                // Leaving the account edit triggers the lookup that fills the description beside
                // it.
                robot.Focus(*x.E_Bruto);
                // The head company's account shows its name, while the unrelated company's shows
                // nothing.
                EXPECT_EQ(x.L_CD2->Caption(), descricao) << numero;
            }
            // Emptied so that the line can be saved without the unknown account 3203.
            robot.Replace(*x.E_ContaCD2, "");
            robot.Click(robot.Get(e, "B_Grava"));
        });
        robot.Click(*b.b_modifica);
        robot.Click(robot.Get(d, "B_Cancela"));
    });
    robot.Click(*f->b_baixar);
    EXPECT_EQ(Abertos(), "101,102,103");
}

TEST_F(JanelaLiquidacao, TheCompanyListsHoldTheUsersCompaniesOnly) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FILIAL"}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "ALHEIA"}});
    // With rows for companies 1 and 2 the user may not see company 3.
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", "KORVA"}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", "KORVA"}, {"CODIGO_EMPRESA", 2}});
    TF_Recebimento_Titulo* f = Abre();
    auto codigos = [](db::Query* q) {
        std::string r;
        for (q->First(); !q->Eof(); q->Next()) r += (r.empty() ? "" : ",") + q->FieldByName("CODIGO_EMPRESA")->AsString();
        return r;
    };
    // The list starts with the entry 0 for all companies and goes on by name, so FILIAL (2) comes
    // before FRIGORIFICO UM (1). The list of local companies has no entry 0.
    EXPECT_EQ(codigos(f->Q_Empresa), "0,2,1");
    EXPECT_EQ(codigos(f->Q_Local), "2,1");
}

TEST_F(JanelaLiquidacao, TheBankDialogChangesAndDropsOneWorkRowOfTwo) {
    t.Insert("KORVA_FIS.CONTA_CONTABIL",
             {{"CODIGO_CONTA_CONTABIL", 7003}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3202}, {"DESCRICAO", "OUTRA"}});
    TF_Recebimento_Titulo* f = Abre();
    Cliente(*f, 10);
    Tipo(*f, 2);
    Marca(*f, 101);
    Marca(*f, 102);
    robot.OnModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        EXPECT_EQ(f->Q_Recebimento_Titulo->RecordCount(), 2);
        // b_modifica works on the current work row, so the cursor decides that title 101 is the
        // one changed.
        f->Q_Recebimento_Titulo->First();
        robot.OnModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& e) {
            auto& x = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(e);
            robot.Replace(*x.E_Acrescimo2, "2");
            // An addition needs its account, so both are typed; the editor would refuse the amount
            // alone.
            robot.Replace(*x.E_ContaCA2, "3202");
            robot.Click(robot.Get(e, "B_Grava"));
        });
        robot.Click(*b.b_modifica);
        // 50,00 + 2,00 + 70,00.
        EXPECT_EQ(b.Label9->Caption(), "122,00");
        EXPECT_EQ(Texto("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || ':' || VALOR_LIQUIDO || ':' || "
                        "NVL(TO_CHAR(CONTA_ACRESCIMO2), '-'), ' ') WITHIN GROUP (ORDER BY SEQUENCIAL_TITULO_RECEBER) "
                        "FROM KORVA_FIN.WORK_RECEBIMENTO"),
                  "101:52:7003 102:70:-");
        // Moves to title 102, which b_exclui then takes out of this settlement.
        f->Q_Recebimento_Titulo->Last();
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*b.b_exclui);
        EXPECT_EQ(Texto("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER, ',') WITHIN GROUP (ORDER BY "
                        "SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.WORK_RECEBIMENTO"),
                  "101");
        robot.Click(robot.Get(d, "B_OK"));
    });
    robot.Click(*f->b_baixar);
    // The movement holds title 101 alone with its addition: 5200 cents. Title 102, dropped from
    // the work rows, stays open.
    EXPECT_EQ(Centavos("(SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO)"), 5200);
    EXPECT_EQ(Abertos(), "102,103");
}

// The history's rows: only receivable types the user may use, receipts of the period, titles
// of the company filters; each kind once, joined to its own rows.
TEST_F(JanelaLiquidacao, TheHistoryListsTheSettlementsOfThePeriodAndTheFilters) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FILIAL"}});
    // The types and titles set up here each break one of the history's conditions, so that every
    // unwanted row can be traced to a single filter.
    Tipo(8, "RESTRITO", "D", 0);
    t.Insert("KORVA_FIN.TIPO_BAIXA_USUARIO", {{"CODIGO_TIPO_BAIXA", 8}, {"USERNAME", "OUTRO"}});
    t.Insert("KORVA_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 9}, {"DESCRICAO", "PAGAR"}, {"TIPO", "D"}, {"RECEBER", 0}});
    t.Insert("KORVA_FIN.HISTORICO_BANCARIO", {{"CODIGO_HISTORICO_BANCARIO", 9}, {"DESCRICAO", "OUTRO"}});
    Titulo(106, "NF106-1", 10, 10.0, 0);
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 106");
    Titulo(107, "NF107-1", 10, 10.0, 0);
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 107");
    Titulo(108, "NP108-1", 10, 50.0, 0);
    // Applies to the titles inserted so far; the history counts a title only when it has a
    // received amount.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 1");
    // Adds a direct receipt. Gross and net are equal, as the history shows a single value for it.
    auto direto = [&](int chave, int titulo, int tipo, const char* dia, double valor) {
        t.Insert("KORVA_FIN.RECEBIMENTO_FATURA", {{"SEQUENCIAL_RECEBIMENTO_FATURA", chave}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                  {"CODIGO_TIPO_BAIXA", tipo}, {"DATA", dia}, {"VALOR_LIQUIDO", valor},
                                                  {"VALOR_BRUTO", valor}});
    };
    // The one direct receipt that meets every condition; the five after it each fail on the point
    // noted beside them.
    direto(1, 103, 1, "13/03/2024", 285);
    direto(2, 101, 1, "10/03/2024", 50);  // before the period
    direto(3, 102, 9, "13/03/2024", 70);  // not a receivable type
    direto(4, 102, 8, "13/03/2024", 70);  // another user's type
    direto(5, 106, 1, "13/03/2024", 10);  // another company
    direto(6, 107, 1, "13/03/2024", 10);  // another local company
    auto movimento = [&](int chave, const char* documento, double valor) {
        t.Insert("KORVA_FIN.MOVIMENTO_BANCARIO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", chave}, {"DOCUMENTO", documento},
                                                  {"VALOR", valor}, {"DATA", "13/03/2024"}, {"CODIGO_HISTORICO", 1},
                                                  {"CODIGO_ESPECIE_MOVIMENTO", "DEP"}});
    };
    auto banco = [&](int movimento, int titulo, const char* dia) {
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", movimento},
                                                  {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"CODIGO_TIPO_BAIXA", 2},
                                                  {"DATA", dia}});
    };
    // One movement with two receipts has to give one history row of 120, not two.
    movimento(50, "DOC50", 120);
    banco(50, 101, "13/03/2024");
    banco(50, 102, "13/03/2024");
    // This movement is dated within the period but its receipt is not, which shows that the
    // receipt's date is the one that counts.
    movimento(51, "DOC51", 30);
    banco(51, 103, "01/03/2024");
    auto cheque = [&](int chave, int numero, double valor, int titulo, const char* dia) {
        t.Insert("KORVA_FIN.CHEQUE_PRE", {{"ID_CHEQUE_PRE", chave}, {"SEQUENCIAL_CHEQUE_PRE", chave},
                                          {"NUMERO_CHEQUE", numero}, {"VALOR", valor}, {"DATA", "13/03/2024"}});
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE", {{"ID_RECEBIMENTO_TITULO_CHEQUE", chave},
                                                         {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                         {"CODIGO_TIPO_BAIXA", 3}, {"DATA", dia}});
        t.Insert("KORVA_FIN.LINK_RECEBIMENTO_CHEQUE",
                 {{"ID_LINK_RECEBIMENTO_CHEQUE", chave}, {"ID_RECEBIMENTO_TITULO_CHEQUE", chave},
                  {"SEQUENCIAL_CHEQUE_PRE", chave}});
    };
    cheque(60, 625, 70, 102, "13/03/2024");
    // The same for cheques: the cheque is dated 13/03 and its receipt 01/03, so it is left out.
    cheque(61, 626, 50, 101, "01/03/2024");
    // A conversion has one item for its origin and another for its destination, each filling just
    // its own column.
    auto conversao = [&](int chave, const char* dia, int origem, int destino) {
        t.Insert("KORVA_FIN.CONVERSAO_TITULO_RECEBER", {{"SEQUENCIAL_CONVERSAO", chave}, {"DATA", dia}});
        t.Insert("KORVA_FIN.ITEM_CONVERSAO_RECEBER", {{"SEQUENCIAL_CONVERSAO", chave}, {"SEQUENCIAL_TITULO_ORIGEM", origem}});
        t.Insert("KORVA_FIN.ITEM_CONVERSAO_RECEBER", {{"SEQUENCIAL_CONVERSAO", chave}, {"SEQUENCIAL_TITULO_DESTINO", destino}});
    };
    // The conversion that should be listed. Its type is known only through the receipt of origin
    // 101 added on the next line.
    conversao(1, "13/03/2024", 101, 108);
    direto(7, 101, 4, "13/03/2024", 50);
    conversao(2, "01/03/2024", 102, 108);
    direto(8, 102, 4, "13/03/2024", 70);  // the receipt of conversion 2, of another day
    conversao(3, "13/03/2024", 106, 108);  // another company's origin
    direto(9, 106, 4, "13/03/2024", 10);
    // Conversions under a type not receivable, another user's, and of another local company.
    t.Insert("KORVA_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 10}, {"DESCRICAO", "CONV PAGAR"}, {"TIPO", "V"}, {"RECEBER", 0}});
    Tipo(11, "CONV RESTRITA", "V", 0);
    t.Insert("KORVA_FIN.TIPO_BAIXA_USUARIO", {{"CODIGO_TIPO_BAIXA", 11}, {"USERNAME", "OUTRO"}});
    Tipo(12, "OUTRA ESPECIE", "X", 0);
    Titulo(110, "NF110-1", 10, 5.0, 0);
    Titulo(111, "NF111-1", 10, 5.0, 0);
    conversao(4, "13/03/2024", 110, 108);
    direto(10, 110, 10, "13/03/2024", 5);
    conversao(5, "13/03/2024", 111, 108);
    direto(11, 111, 11, "13/03/2024", 5);
    // The origin 107 belongs to local company 2, which puts this conversion outside the branch.
    conversao(6, "13/03/2024", 107, 108);
    direto(12, 107, 4, "13/03/2024", 10);
    // Bank and cheque receipts outside the filters.
    Titulo(109, "NF109-1", 10, 10.0, 0);  // never received: VALOR_RECEBIDO null
    // The counter gives each pair a fresh movement key from 52 on. The matching cheque uses that
    // key plus 10, so both stay clear of the keys used above.
    int n = 52;
    for (auto [titulo, tipo] : {std::pair{106, 2}, {107, 2}, {109, 2}, {103, 9}, {103, 8}}) {
        movimento(n, ("DOC" + std::to_string(n)).c_str(), 1);
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", n}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                  {"CODIGO_TIPO_BAIXA", tipo}, {"DATA", "13/03/2024"}});
        cheque(n + 10, n, 1, titulo, "13/03/2024");
        // The helper stores every cheque receipt with type 3. Here the pairs with types 8 and 9
        // get those types instead, while type 2 of the bank receipts corresponds to 3.
        t.Exec("UPDATE KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE SET CODIGO_TIPO_BAIXA = " + std::to_string(tipo == 2 ? 3 : tipo) +
               " WHERE ID_RECEBIMENTO_TITULO_CHEQUE = " + std::to_string(n + 10));
        ++n;
    }
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 109");
    // Two species and customers more, which no receipt list may multiply its rows by.
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 1}, {"CODIGO_ESPECIE", "DM"}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 2}, {"CODIGO_ESPECIE", "NP"}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 1");
    TF_Recebimento_Titulo* f = Abre();
    robot.SelectPage(*f->PageControl1, *f->ts_Liquidados);
    // The type filter: the user's receivable types of the six kinds, and "<Todos>".
    std::vector<std::string> tipos;
    for (f->Q_Tipo_Baixa->First(); !f->Q_Tipo_Baixa->Eof(); f->Q_Tipo_Baixa->Next())
        tipos.push_back(f->Q_Tipo_Baixa->FieldByName("CODIGO_TIPO_BAIXA")->AsString());
    std::sort(tipos.begin(), tipos.end());
    EXPECT_EQ(tipos, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    f->DBLookupComboBox3->SetKeyValue(db::Value(1));
    // Set wider than the day of the receipts, so the limits themselves are not what is being
    // tested.
    f->DateEdit3->SetDate(core::EncodeDate(2024, 3, 12));
    f->DateEdit4->SetDate(core::EncodeDate(2024, 3, 14));
    // Runs the history for a type and returns its rows as kind:document:value:type:description,
    // sorted because the order of the different kinds is not part of the check.
    auto linhas = [&](int tipo) {
        f->DBLookupComboBox2->SetKeyValue(db::Value(tipo));
        robot.Click(*f->SpeedButton1);
        std::vector<std::string> r;
        db::Query* q = f->Q_Baixa;
        for (q->First(); !q->Eof(); q->Next())
            r.push_back(q->FieldByName("ESPECIE")->AsString() + ":" + q->FieldByName("DOCUMENTO")->AsString() + ":" +
                        q->FieldByName("VALOR")->AsString() + ":" + q->FieldByName("CODIGO_TIPO_BAIXA")->AsString() +
                        ":" + q->FieldByName("DESCRICAO_HISTORICO")->AsString());
        std::sort(r.begin(), r.end());
        return r;
    };
    // One row for each kind: conversion 1 at the 50 of its destination, movement 50 at 120, cheque
    // 625 at 70, and the direct receipt of 285.
    EXPECT_EQ(linhas(0), (std::vector<std::string>{"CONV.:1:50:4:CONVERSÃO DE TÍTULOS", "DEP:DOC50:120:2:RECEBIMENTO",
                                                   "P R E:625:70:3:CHEQUE", "T I T:NF103-1:285:1:A VISTA"}));
    EXPECT_EQ(linhas(2), (std::vector<std::string>{"DEP:DOC50:120:2:RECEBIMENTO"}));
    // Each kind's receipts, each once.
    const std::map<std::string, int> recebimentos{{"T I T", 1}, {"DEP", 2}, {"P R E", 1}, {"CONV.", 1}};
    // The call before this one left the type filter at 2, so the full history is listed again
    // before the loop.
    linhas(0);
    for (f->Q_Baixa->First(); !f->Q_Baixa->Eof(); f->Q_Baixa->Next()) {
        const std::string especie = f->Q_Baixa->FieldByName("ESPECIE")->AsString();
        SCOPED_TRACE(especie);
        ASSERT_NE(f->DS_Detalhe->DataSet(), nullptr);
        // The receipts shown depend on the current history row: two under the bank movement and
        // one under each of the others. at() throws for a kind that is not in the map.
        EXPECT_EQ(f->DS_Detalhe->DataSet()->RecordCount(), recebimentos.at(especie));
        EXPECT_EQ(f->DS_Detalhe->DataSet()->FieldByName("CODIGO_ESPECIE")->AsString(), "DM");
    }
    // The bank movement's receipts are its own.
    f->DBLookupComboBox2->SetKeyValue(db::Value(2));
    robot.Click(*f->SpeedButton1);
    EXPECT_EQ(f->Q_Recebimento->RecordCount(), 2);
}

// The closing line of the settled titles (110 mm wide) lies below the text `acima`: how far
// below, in mm; -1 when there is none.
double FechoAbaixoDe(print::report::Report& r, const std::string& acima) {
    // Looks page by page. On a page with the text it takes the position of its last occurrence and
    // then the first line of the right width below it. A page without such a line is passed over.
    for (const auto& p : r.Prepare()) {
        double y = -1;
        for (const auto& i : p.items)
            if (i.kind == print::report::PageItem::Kind::Text && i.text == acima) y = i.y;
        if (y < 0) continue;
        for (const auto& i : p.items)
            if (i.kind == print::report::PageItem::Kind::Line && std::abs(i.w - 110) < 0.01 && i.y > y) return i.y - y;
    }
    return -1;
}

std::string Textos(print::report::Report& r) {
    // Each text is followed by "|", so a search such as "NF101-1|1,00|" also proves that the two
    // values stand next to each other in the report's order.
    std::string s;
    for (const auto& p : r.Prepare())
        for (const std::string& x : p.Texts()) s += x + "|";
    return s;
}

// How many times `parte` is in `s`.
int Vezes(const std::string& s, const std::string& parte) {
    int n = 0;
    // Moves on by one character after a find, so overlapping occurrences count too: "aa" is found
    // twice in "aaa".
    for (auto i = s.find(parte); i != std::string::npos; i = s.find(parte, i + 1)) ++n;
    return n;
}

TEST_F(JanelaLiquidacao, ThePromissoryNoteWritesTheAmountAndTheDayInWords) {
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET INSCRICAO_ESTADUAL = '9012' WHERE CODIGO_CLIENTE = 10");
    // An amount of 1 tests the singular "um real", and the 1234.56 of the next update tests
    // thousands and cents.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 1234.56 WHERE SEQUENCIAL_TITULO_RECEBER = 103");
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS"}});
    // Only the titles of key list 0, each once.
    LimpaClausulaIn(1);
    // Key list 1 is a decoy holding title 102. The note must read list 0, where 101 is put.
    InsereClausulaIn(1, Variant(102.0));
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Variant(101.0));
    {
        TF_RRelatorioNotaPromissoria nota;
        // The whole text is kept in one string and is printed with any check that fails.
        const std::string s = Textos(nota.Relatorio());
        // One due date line means one note: a second company or title in the tables does not
        // multiply it.
        EXPECT_EQ(Vezes(s, "Vencimento "), 1) << s;
        EXPECT_EQ(Vezes(s, "FRIGORIFICO DOIS"), 0) << s;
        EXPECT_NE(s.find("um real *"), std::string::npos) << s;
        EXPECT_NE(s.find("Vencimento 20 de Março de 2024"), std::string::npos) << s;
        EXPECT_NE(s.find("vinte dia(s) do mês de Março do ano de dois mil e vinte e quatro"), std::string::npos) << s;
        EXPECT_NE(s.find("RG: 9012"), std::string::npos) << s;
        EXPECT_NE(s.find("R$1,00"), std::string::npos) << s;
        // No settled titles: the header and the closing line right under it.
        EXPECT_EQ(s.find("NF10"), s.find("NF101-1")) << s;
        const double fecho = FechoAbaixoDe(nota.Relatorio(), "Valor Liquidado");
        EXPECT_GT(fecho, 0);
        // Less than 8 mm under the header leaves no room for rows in between.
        EXPECT_LT(fecho, 8);
    }
    // The note of 103 stands for two bank receipts: one line each, the caption on the first.
    for (int titulo : {101, 102}) {
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO", {{"ID_RECEBIMENTO_TITULO", titulo}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", 1},
                                                  {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"VALOR_LIQUIDO", titulo - 60}});
        // The link rows decide which receipts a note stands for: those of 101 and 102 are linked
        // to note 103, with net values 101 - 60 = 41 and 102 - 60 = 42.
        t.Insert("KORVA_FIN.LINK_RECEBIMENTO_NOTA", {{"ID_LINK_RECEBIMENTO_NOTA", titulo}, {"SEQUENCIAL_TITULO_RECEBER", 103},
                                                     {"ID_RECEBIMENTO_TITULO", titulo}});
    }
    // Another note's receipt is not this note's.
    t.Insert("KORVA_FIN.RECEBIMENTO_TITULO", {{"ID_RECEBIMENTO_TITULO", 150}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", 2},
                                              {"SEQUENCIAL_TITULO_RECEBER", 101}, {"VALOR_LIQUIDO", 7}});
    // Receipt 150 is linked to the note of title 102, so its 7,00 must not appear on the note of
    // 103.
    t.Insert("KORVA_FIN.LINK_RECEBIMENTO_NOTA", {{"ID_LINK_RECEBIMENTO_NOTA", 150}, {"SEQUENCIAL_TITULO_RECEBER", 102},
                                                 {"ID_RECEBIMENTO_TITULO", 150}});
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Variant(103.0));
    // A new report is built after the key list has changed, so nothing from the first one is
    // carried over.
    TF_RRelatorioNotaPromissoria nota;
    const std::string s = Textos(nota.Relatorio());
    // KORVA_NOTA_PDF=FILE keeps the note, to be looked at.
    if (const char* arquivo = std::getenv("KORVA_NOTA_PDF")) nota.Relatorio().SaveToPdf(arquivo);
    EXPECT_NE(s.find("mil duzentos e trinta e quatro reais e cinquenta e seis centavos"), std::string::npos) << s;
    // Each line gives the settled title's number, its own value and the net received; title 101
    // shows 1,00 because its value was changed above.
    EXPECT_NE(s.find("NF101-1|1,00|41,00|"), std::string::npos) << s;
    EXPECT_NE(s.find("NF102-1|70,00|42,00|"), std::string::npos) << s;
    EXPECT_EQ(Vezes(s, "|41,00|") + Vezes(s, "|42,00|"), 2) << s;
    EXPECT_EQ(s.find("|7,00|"), std::string::npos) << s;
    // With rows present the closing line has to move down and lie below the last of them.
    EXPECT_GT(FechoAbaixoDe(nota.Relatorio(), "42,00"), 0);
    const std::string referente = "Nota Promissória referente ao(s) Título(s) :";
    ASSERT_NE(s.find(referente), std::string::npos) << s;
    // The caption introducing the settled titles is searched for a second time after its first
    // place, and must not be found again.
    EXPECT_EQ(s.find(referente, s.find(referente) + 1), std::string::npos) << s;
    // A customer without state registration: "RG: " alone.
    EXPECT_NE(s.find("RG: |"), std::string::npos) << s;
    // A long text is cut into two lines, each closed with asterisks.
    const auto linhas = TF_RRelatorioNotaPromissoria::DuasLinhas(
        "novecentos e noventa e nove bilhões novecentos e noventa e nove milhões novecentos e noventa e nove mil "
        "novecentos e noventa e nove reais e noventa e nove centavos",
        150);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].substr(0, 10), "novecentos");
    // The second line ends with an asterisk, so nothing can be written in after the amount.
    EXPECT_EQ(linhas[1].substr(linhas[1].size() - 2), " *");
}

// A conversion's notes are those of its destination titles, not of its origins nor of
// another conversion's.
TEST_F(JanelaLiquidacao, AConversionsNotesAreItsDestinations) {
    for (const auto& [item, conversao, origem, destino] :
         {std::tuple{1, 1, 101, 0}, std::tuple{2, 1, 0, 102}, std::tuple{3, 1, 0, 103}, std::tuple{4, 2, 0, 101}}) {
        // A 0 in the table means that the column is left null: an item names either an origin or a
        // destination.
        testing_db::Row r{{"SEQUENCIAL_ITEM_CONVERSAO", item}, {"SEQUENCIAL_CONVERSAO", conversao}};
        if (origem) r.push_back({"SEQUENCIAL_TITULO_ORIGEM", origem});
        if (destino) r.push_back({"SEQUENCIAL_TITULO_DESTINO", destino});
        t.Insert("KORVA_FIN.ITEM_CONVERSAO_RECEBER", r);
    }
    auto destinos = TF_RRelatorioNotaPromissoria::DestinosConversao(1);
    // Sorted because the method's order is not part of what is checked.
    std::sort(destinos.begin(), destinos.end());
    // Title 101 is missing twice over: it is the origin of conversion 1, and as a destination it
    // belongs to conversion 2.
    EXPECT_EQ(destinos, (std::vector<std::int64_t>{102, 103}));
}

}  // namespace
