// The windows the workbench opens for its load lists: the orders of a load list, the
// order query of the invoice run, the advance invoice of an export load list, the
// documents behind a dashboard counter and the grouping of load lists.
#include <memory>

#include "invoicing/workbench/U_DocumentosInconsistentes.h"
#include "invoicing/run/U_FaturamentoAntecipadoContainer.h"
#include "invoicing/workbench/U_FaturamentoJanelas.h"
#include "invoicing/workbench/U_Faturamento_Agrupar_Romaneios.h"
#include "invoicing/run/U_Faturamento_Consulta_Pedidos.h"
#include "invoicing/workbench/U_Faturamento_Detalhe.h"
#include "invoicing/tests/Fixture.h"
#include "platform/core/Exceptions.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace fat {
namespace {

// Fixture for the window tests. Its helpers flatten a grid column or a whole table into one
// space-separated string, so a single comparison covers the rows, their values and their order at
// once.
class Janelas : public Bancada {
protected:
    // A click toggles a check box, so this relies on the three boxes being unchecked when Abre
    // returns. cbPendentes is not clicked and keeps the state it opens with.
    TF_Faturamento* AbreTodos() {
        auto* f = Abre();
        for (ui::CheckBox* c : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) robot.Click(*c);
        return f;
    }
    // The orders a grid shows, "key" each, in its order.
    static std::string Coluna(ui::GridTableView* g, const char* titulo) {
        // Columns are found by caption among the visible ones, so a hidden or misspelled column
        // gives the same empty string as a grid without rows. The separator depends on the text so
        // far: empty cells at the top leave no trace, while a later empty cell leaves a trailing
        // blank.
        std::string out;
        for (ui::GridColumn* c : g->VisibleColumns())
            if (c->Caption() == titulo)
                for (int i = 0; i < g->RowCount(); ++i) out += (out.empty() ? "" : " ") + g->CellText(i, c);
        return out;
    }
    std::string Texto(const std::string& sql) {
        // The statement becomes a scalar subquery, so it must select one column and at most one
        // row. If no row matches, the outer SELECT still returns one row, with a null V.
        auto q = NovaQuery({"SELECT (" + sql + ") V FROM DUAL"});
        q->Open();
        return q->FieldByName("V")->AsString();
    }
    // "order:load list:loading order:previous load list", by order.
    std::string Pedidos() {
        // Reads the whole table, so a test sees orders that changed by mistake as well as those it
        // meant to change. "3:12:2:15" is order 3, now second in load list 12 and formerly in 15;
        // an order that never moved ends in a bare colon, as in "1:12:1:".
        auto q =
            NovaQuery({"SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                       "SEQUENCIAL_ROMANEIO_ANTERIOR FROM KORVA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"});
        q->Open();
        std::string out;
        for (; !q->Eof(); q->Next()) {
            out += (out.empty() ? "" : " ") + q->FieldByName("SEQUENCIAL_PEDIDO")->AsString() + ":" +
                   q->FieldByName("SEQUENCIAL_ROMANEIO")->AsString() + ":" +
                   q->FieldByName("ORDEM_CARREGAMENTO")->AsString() + ":" +
                   q->FieldByName("SEQUENCIAL_ROMANEIO_ANTERIOR")->AsString();
        }
        return out;
    }
    std::string Notas() {
        // Gives the load list of each outgoing invoice, ordered by invoice key. The keys are left
        // out, so a value is tied to its invoice by position alone.
        auto q = NovaQuery({"SELECT SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA ORDER BY SEQUENCIAL_NOTA_SAIDA"});
        q->Open();
        std::string out;
        for (; !q->Eof(); q->Next())
            out += (out.empty() ? "" : " ") + q->FieldByName("SEQUENCIAL_ROMANEIO")->AsString();
        return out;
    }
};

// ---- orders of a load list ---------------------------------------------------------------

TEST_F(Janelas, DetalheListsTheGroupAndSendsAShippedOrderBack) {
    // Invoicing form "P" is what makes the return button visible here; the next test sets "R" and
    // expects it hidden.
    t.Insert("KORVA.CONFIG_KORVA", {{"FORMA_FATURAMENTO", "P"}});
    Romaneio(10);
    // Naming 10 as its master puts load list 11 in the group of 10, so its order must appear when
    // the window is asked for 10. Load list 12 has an order too but no master, and must stay out.
    Romaneio(11, {{"SEQUENCIAL_ROMANEIO_MESTRE", 10}});
    Romaneio(12);
    // The loading orders run against the order of creation: b has 1, a has 2, faturado 3 and
    // aberto 4. The rows therefore read 11, 10, 10, 10, which sorting by load list or by order key
    // would not give.
    int a = Pedido(10, "A", {{"ORDEM_CARREGAMENTO", 2}});
    int b = Pedido(11, "A", {{"ORDEM_CARREGAMENTO", 1}});
    int faturado = Pedido(10, "F", {{"ORDEM_CARREGAMENTO", 3}});
    int aberto = Pedido(10, "A", {{"ORDEM_CARREGAMENTO", 4}, {"EXPEDIDO", 0}});
    Pedido(12);

    ui::CreateForm<TF_Faturamento_Detalhe>(ui::Application, F_Faturamento_Detalhe);
    auto& f = *F_Faturamento_Detalhe;
    // A new parameter value takes effect when the query is opened, hence the close, set and open
    // sequence.
    f.Q_Pedido->Close();
    f.Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(10);
    f.Q_Pedido->Open();
    f.Show();
    EXPECT_EQ(f.Caption(), "Detalhe do Romaneio");
    // The grouped load list's order comes in by its loading order.
    EXPECT_EQ(Coluna(f.DBGrid2, "Romaneio"), "11 10 10 10");
    EXPECT_EQ(Coluna(f.DBGrid2, "Situação"), "ABERTO ABERTO FATURADO ABERTO");
    ASSERT_TRUE(f.b_volta_expedicao->Visible());

    // Locate moves the query's current row, and the button is expected to follow it: it is enabled
    // for a shipped order and disabled for one with EXPEDIDO 0.
    f.Q_Pedido->Locate("SEQUENCIAL_PEDIDO", db::Value(aberto));
    EXPECT_FALSE(f.b_volta_expedicao->Enabled()) << "not shipped yet";
    f.Q_Pedido->Locate("SEQUENCIAL_PEDIDO", db::Value(faturado));
    ASSERT_TRUE(f.b_volta_expedicao->Enabled());
    // The message appears while the click is being handled, so its expectation has to be
    // registered beforehand.
    robot.ExpectMessage(ui::mtInformation,
                        "ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!");
    robot.Click(*f.b_volta_expedicao);
    // The button is enabled for an invoiced order, yet the click must stop at the message and
    // leave EXPEDIDO at 1.
    EXPECT_EQ(Texto("SELECT EXPEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(faturado)),
              "1");

    f.Q_Pedido->Locate("SEQUENCIAL_PEDIDO", db::Value(a));
    robot.Click(*f.b_volta_expedicao);
    EXPECT_EQ(Texto("SELECT EXPEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(a)), "0");
    // The window has to show the new state without losing its place. The button is then disabled
    // because this same order is no longer shipped, not because the cursor moved to another row.
    EXPECT_EQ(f.Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), a) << "back on the same order";
    EXPECT_FALSE(f.b_volta_expedicao->Enabled());
    // b is in the same group and also shipped, so this shows that the return touches the selected
    // order and not the whole group.
    EXPECT_EQ(Texto("SELECT EXPEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(b)), "1");
}

TEST_F(Janelas, DetalheHidesTheReturnUnlessInvoicingPerOrder) {
    t.Insert("KORVA.CONFIG_KORVA", {{"FORMA_FATURAMENTO", "R"}});
    Romaneio(10);
    Pedido(10);
    ui::CreateForm<TF_Faturamento_Detalhe>(ui::Application, F_Faturamento_Detalhe);
    F_Faturamento_Detalhe->Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(10);
    F_Faturamento_Detalhe->Q_Pedido->Open();
    F_Faturamento_Detalhe->Show();
    EXPECT_FALSE(F_Faturamento_Detalhe->b_volta_expedicao->Visible());
}

// ---- order query of the invoice run --------------------------------------------------------

TEST_F(Janelas, ConsultaPedidosInvoicesAndClosesOrStaysOpenOnAFailure) {
    Romaneio(10);
    Romaneio(11, {{"SEQUENCIAL_ROMANEIO_MESTRE", 10}});
    Romaneio(12);
    Pedido(10, "P");
    Pedido(11, "A");
    Pedido(12, "A");
    // Each pass builds its own window over the same rows. The callback only counts and perhaps
    // aborts, so the failing pass leaves the data as the second one needs it.
    for (bool falha : {true, false}) {
        SCOPED_TRACE(falha ? "failing run" : "run");
        int corridas = 0;
        ui::CreateForm<TF_Faturamento_Consulta_Pedidos>(ui::Application, F_Faturamento_Consulta_Pedidos,
                                                        TContextoConsultaPedidos{10, [&] {
                                                                                     // This callback stands in for the invoice run. It
                                                                                     // captures corridas and falha by reference, which
                                                                                     // holds because the window is freed before either
                                                                                     // goes out of scope.
                                                                                     ++corridas;
                                                                                     if (falha) core::Abort();
                                                                                 }});
        auto& f = *F_Faturamento_Consulta_Pedidos;
        // ShowModal does not return until the window closes, so the steps to take inside it must
        // be registered first.
        robot.OnModal("TF_Faturamento_Consulta_Pedidos", [&](ui::Form&) {
            EXPECT_EQ(Coluna(f.DBTVRomaneio, "Pedidos"), "1 2");
            EXPECT_EQ(Coluna(f.DBTVRomaneio, "Situação"), "Pendente Aprovado");
            robot.Click(*f.b_faturar);
            if (falha) {
                EXPECT_TRUE(f.Visible()) << "an aborted run leaves the window open";
                // After an aborted run nothing else closes the window, and ShowModal would not
                // return without this call. In the other pass the window must close by itself once
                // the run succeeds.
                f.Close();
            }
        });
        f.ShowModal();
        EXPECT_EQ(corridas, 1);
        // Frees the window and clears the global pointer, so the next pass starts from a new
        // instance with its own context.
        ui::FreeAndNil(F_Faturamento_Consulta_Pedidos);
    }
}

// ---- advance invoicing -----------------------------------------------------------------------

class Antecipado : public Janelas {
protected:
    // Key of the next NOTA_FISCAL row. It is counted apart from proximaNota, which numbers the
    // NOTA_SAIDA rows.
    int proximaNf = 1;
    // An advance-invoice candidate of `cliente`'s order outside the load list.
    int NotaAntecipada(int numero, int cliente, const char* situacaoNf, int forma, Row extra = {}) {
        // The order goes into load list 99, so the client is what can link the invoice to the load
        // list under test.
        int pedido = Pedido(99, "F", {{"CODIGO_CLIENTE", cliente}});
        int nf = proximaNf++;
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", nf}, {"SITUACAO", situacaoNf}, {"FORMA_EMISSAO", forma}});
        int seq = proximaNota++;
        Row r{{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", numero}, {"CODIGO_EMPRESA", 1},
              {"SEQUENCIAL_PEDIDO", pedido},  {"ID_NOTA_FISCAL", nf}, {"SITUACAO", "I"},
              {"DATA_SAIDA", agora - 3}};
        // Adds the caller's extra columns to the row, such as the SEQUENCIAL_PEDIDO_FATURADO that
        // makes an invoice already used.
        Junta(r, extra);
        t.Insert("KORVA_MAT.NOTA_SAIDA", r);
        // Returns the row's key rather than the invoice number, because two candidates may carry
        // the same number and only the key tells them apart.
        return seq;
    }
};

// Each refused invoice differs from an accepted one in one respect: 502 is "D" with emission form
// 1, 504 already has an invoiced order, 505's order has a container, 506 belongs to client 8 and
// 507 is "C". 501 is accepted as "A", and 503 as "D" because its emission form is 2.
TEST_F(Antecipado, OnlyFreeAdvanceInvoicesOfTheLoadListsClientsAreAccepted) {
    Romaneio(30);
    Pedido(30, "A", {{"CODIGO_CLIENTE", 7}});
    int autorizada = NotaAntecipada(501, 7, "A", 1);
    NotaAntecipada(502, 7, "D", 1);
    int contingencia = NotaAntecipada(503, 7, "D", 2);
    NotaAntecipada(504, 7, "A", 1, {{"SEQUENCIAL_PEDIDO_FATURADO", 77}});
    int comContainer = NotaAntecipada(505, 7, "A", 1);
    t.Insert("KORVA_VEN.CONTAINER",
             {{"ID_CONTAINER", 1},
              {"SEQUENCIAL_PEDIDO", t.Scalar("SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA "
                                             "WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                             std::to_string(comContainer))}});
    NotaAntecipada(506, 8, "A", 1);
    NotaAntecipada(507, 7, "C", 1);
    // A second candidate with the number of the first: the first found is taken.
    NotaAntecipada(501, 7, "A", 1);

    auto* wb = AbreTodos();
    ASSERT_TRUE(wb->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(30)));
    ui::CreateForm<TF_FaturamentoAntecipadoContainer>(
        wb, F_FaturamentoAntecipadoContainer,
        janelas::ContextoFaturamentoAntecipado(*wb, 30));
    auto& f = *F_FaturamentoAntecipadoContainer;
    f.Show();
    EXPECT_EQ(f.txtEmpresa->Text(), wb->Q_Empresa->FieldByName("RAZAO_SOCIAL")->AsString());
    struct Caso {
        const char* numero;
        int chave;  // 0: refused
    } casos[] = {{"501", autorizada}, {"502", 0}, {"503", contingencia}, {"504", 0}, {"505", 0},
                 {"506", 0},          {"507", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        if (!c.chave) robot.ExpectMessage(ui::mtWarning, "ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.");
        robot.Replace(*f.edtNotaFiscal, c.numero);
        // The number is looked up when the field loses the focus, so moving to another control is
        // what triggers the search.
        robot.Focus(*f.edtDataInicial);
        // The cases share one window, so a refusal must also drop the previous choice: 502 follows
        // the accepted 501 and has to bring the key back to 0 and empty the field.
        EXPECT_EQ(f.SequencialNotaFiscalAntecipada, c.chave);
        EXPECT_EQ(f.edtNotaFiscal->Text(), c.chave ? c.numero : "");
        if (c.chave) { EXPECT_EQ(f.txtNotaFiscal->Caption().substr(0, 4), std::string(c.numero) + "-"); }
        // An expected message that never came would still be pending here, so a silent refusal
        // fails in its own case.
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
}

TEST_F(Antecipado, PeriodNeedsBothDatesAndLeavingClearsTheChoice) {
    Romaneio(30);
    Pedido(30, "A", {{"CODIGO_CLIENTE", 7}});
    int nota = NotaAntecipada(501, 7, "A", 1);
    auto* wb = AbreTodos();
    ui::CreateForm<TF_FaturamentoAntecipadoContainer>(
        wb, F_FaturamentoAntecipadoContainer,
        janelas::ContextoFaturamentoAntecipado(*wb, 30));
    auto& f = *F_FaturamentoAntecipadoContainer;
    robot.OnModal("TF_FaturamentoAntecipadoContainer", [&](ui::Form&) {
        EXPECT_TRUE(f.ckbPeriodo->Checked());
        robot.ExpectMessage(ui::mtWarning,
                            "ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique.");
        // The period is switched on from the start and its dates are still blank, so the search
        // must stop at the warning.
        robot.Click(*f.btnNotaFiscal);
        // Switching the period off makes the dates read-only. The start date can still take the
        // focus, which is used below to leave the number field.
        robot.Click(*f.ckbPeriodo);
        EXPECT_TRUE(f.edtDataInicial->ReadOnly());
        robot.Replace(*f.edtNotaFiscal, "501");
        robot.Focus(*f.edtDataInicial);
        EXPECT_EQ(f.SequencialNotaFiscalAntecipada, nota);
        robot.Click(*f.B_Confirma);
    });
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    // The choice is read after the window has closed, so confirming must keep it; the caller
    // depends on that.
    EXPECT_EQ(f.SequencialNotaFiscalAntecipada, nota);

    // The same instance is shown again while it still holds the confirmed invoice, so the 0
    // expected here can only come from a reset on showing.
    robot.OnModal("TF_FaturamentoAntecipadoContainer", [&](ui::Form&) {
        EXPECT_EQ(f.SequencialNotaFiscalAntecipada, 0) << "showing starts without a choice";
        robot.Replace(*f.edtNotaFiscal, "501");
        robot.Focus(*f.edtDataInicial);
        robot.Click(*f.B_Sair);
    });
    f.ShowModal();
    EXPECT_EQ(f.SequencialNotaFiscalAntecipada, 0) << "Sair clears the choice";
}

// ---- documents behind a dashboard counter ----------------------------------------------------

TEST_F(Janelas, DocumentosListsByCriteriaAndHandsTheDatesToTheWorkbench) {
    core::TDateTime dia = core::EncodeDate(2024, 3, 13);
    // A date counts days and its fraction is the time of day, so 0.4 is 09:36. The two load lists
    // are dated three days and one day before dia; the times are there to be cut off when the
    // dates reach the workbench.
    Romaneio(40, {}, 1, dia - 3 + 0.4);
    Romaneio(41, {}, 1, dia - 1 + 0.4);
    // The rows become documents 701 to 704 in this order. 703 is the odd one: it has emission form
    // 2 and left the day before. The others leave on dia at some hour, so a match on the date has
    // to cover the whole day and not just midnight.
    struct N {
        int romaneio;
        const char* situacaoNf;
        int forma;
        core::TDateTime saida;
        const char* situacao;  // of the outgoing invoice
    } notas[] = {{40, "A", 1, dia + 0.3, "I"},
                 {41, "D", 1, dia + 0.3, "N"},
                 {41, "P", 2, dia - 1, "N"},
                 {40, "C", 1, dia + 0.5, "C"}};
    int nf = 1;
    for (const N& n : notas) {
        int pedido = Pedido(n.romaneio, "F", {{"CODIGO_CLIENTE", 7}});
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", nf}, {"SITUACAO", n.situacaoNf}, {"FORMA_EMISSAO", n.forma}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", nf},
                                          {"NOTA_SAIDA", 700 + nf},
                                          {"SERIE", "1"},
                                          {"CODIGO_EMPRESA", 1},
                                          {"ORIGEM", "A"},
                                          {"SITUACAO", n.situacao},
                                          {"SEQUENCIAL_ROMANEIO", n.romaneio},
                                          {"SEQUENCIAL_PEDIDO", pedido},
                                          {"ID_NOTA_FISCAL", nf},
                                          {"DATA_SAIDA", n.saida}});
        ++nf;
    }
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "CASA DE CARNES SETE"}});
    // Opened without AbreTodos, so that the boxes found checked at the end were set by the
    // window's callback and not by the test.
    auto* wb = Abre();
    const std::vector<std::string> todos = {"CRITERIO-DATA-SAIDA",
                                            "CRITERIO-EMISSAO-NORMAL",
                                            "CRITERIO-FATURADO",
                                            "CRITERIO-AUTORIZADO",
                                            "CRITERIO-DIGITACAO",
                                            "CRITERIO-PROCESSAMENTO",
                                            "CRITERIO-CONTINGENCIA",
                                            "CRITERIO-EMISSAO-CONTINGENCIA",
                                            "CRITERIO-CONTINGENCIA-ANTERIORES",
                                            "CRITERIO-DENEGADO",
                                            "CRITERIO-CANCELADA",
                                            "CRITERIO-FATURADO-02"};
    // Worked through the rows above: departure on dia with form 1 drops 703; "A" leaves 701 and
    // "D" leaves 702; form 2 from an earlier day is 703; and the invoiced criteria pick the two
    // notes whose own situation is "N", 702 and 703.
    struct Caso {
        std::vector<std::string> blocos;
        const char* documentos;
    } casos[] = {
        {{"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL"}, "701 702 704"},
        {{"CRITERIO-DATA-SAIDA", "CRITERIO-AUTORIZADO"}, "701"},
        {{"CRITERIO-DATA-SAIDA", "CRITERIO-DIGITACAO"}, "702"},
        {{"CRITERIO-EMISSAO-CONTINGENCIA", "CRITERIO-CONTINGENCIA-ANTERIORES"}, "703"},
        {{"CRITERIO-CANCELADA"}, "704"},
        // Orders whose notes are not all printed (or cancelled).
        {{"CRITERIO-FATURADO", "CRITERIO-FATURADO-02"}, "702 703"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documentos);
        ui::CreateForm<TF_DocumentosInconsistentes>(nullptr, F_DocumentosInconsistentes);
        auto* q = F_DocumentosInconsistentes->Q_DocumentosInconsistentes;
        // All the blocks are switched off before those of the case are switched on, so the result
        // does not depend on which ones the query starts with. The query is opened last, once its
        // text and parameters are settled.
        AtivaBlocosSQL(q, todos, false);
        AtivaBlocosSQL(q, c.blocos, true);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
        q->ParamByName("DATA_FATURAMENTO")->SetAsDate(dia);
        q->Open();
        EXPECT_EQ(Coluna(F_DocumentosInconsistentes->cxGrid_Documentos, "Documento"), c.documentos);
        ui::FreeAndNil(F_DocumentosInconsistentes);
    }

    // "Exibir Notas": all four boxes, the list refreshed, the dates of the load lists.
    ui::CreateForm<TF_DocumentosInconsistentes>(
        nullptr, F_DocumentosInconsistentes,
        [wb](std::optional<TPeriodoDocumentos> p) { wb->ExibeNotasInconsistentes(p); });
    auto& d = *F_DocumentosInconsistentes;
    // With no criterion left on, the list holds all four documents, and so both load lists take
    // part in the dates handed over.
    AtivaBlocosSQL(d.Q_DocumentosInconsistentes, todos, false);
    d.Q_DocumentosInconsistentes->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
    d.Q_DocumentosInconsistentes->ParamByName("DATA_FATURAMENTO")->SetAsDate(dia);
    d.Q_DocumentosInconsistentes->Open();
    EXPECT_EQ(Coluna(d.cxGrid_Documentos, "Situação"), "Autorizada Em Digitação Em Processamento Cancelada");
    // The column repeats the client's name on each row; the first 19 characters are exactly one
    // name.
    EXPECT_EQ(Coluna(d.cxGrid_Documentos, "Razão Social").substr(0, 19), "CASA DE CARNES SETE");
    // The handler does not close the window itself, so this button has to end the modal loop as
    // well as call back to the workbench.
    robot.OnModal("TF_DocumentosInconsistentes", [&](ui::Form&) { robot.Click(*d.B_Localiza); });
    d.ShowModal();
    ui::FreeAndNil(F_DocumentosInconsistentes);
    for (ui::CheckBox* c : {wb->cbPendentes, wb->cbAptosFaturar, wb->cbFaturados, wb->cbAutorizados})
        EXPECT_TRUE(c->Checked()) << c->Name();
    EXPECT_EQ(wb->exibindoNotasPaineis(), 1);
    // The period runs from the earliest to the latest load list, 40 at dia - 3 and 41 at dia - 1,
    // without their times. The departure dates of the invoices would have given dia - 1 to dia
    // instead.
    EXPECT_EQ(wb->DataInicial->Date(), dia - 3);
    EXPECT_EQ(wb->DataFinal->Date(), dia - 1);
}

// ---- grouping ----------------------------------------------------------------------------------

class Agrupamento : public Janelas {
protected:
    // Declared before fonte, which holds a pointer to it: members are destroyed in reverse order,
    // so the data source goes before its query.
    std::unique_ptr<db::Query> lista;
    std::unique_ptr<db::DataSource> fonte;

    void SetUp() override {
        Janelas::SetUp();
        for (int r : {12, 15, 20}) Romaneio(r);
        // The trailing numbers are the order keys, which the expected strings rely on. Each load
        // list has an invoiced order first; 12 and 15 also have an open one, so numbering per
        // situation can be told from one common count.
        Pedido(12, "F", {{"ORDEM_CARREGAMENTO", 1}});            // 1
        Pedido(12, "A", {{"ORDEM_CARREGAMENTO", 2}});            // 2
        Pedido(15, "F", {{"ORDEM_CARREGAMENTO", 1}});            // 3
        Pedido(15, "A", {{"ORDEM_CARREGAMENTO", 2}});            // 4
        Pedido(20, "F", {{"ORDEM_CARREGAMENTO", 1}});            // 5
        // An order without a loading order must still be moved and numbered, after those that have
        // one.
        Pedido(20, "F", {{"ORDEM_CARREGAMENTO", db::Value()}});  // 6
        Nota(1, 12, "I");
        Nota(3, 15, "I");
        Nota(5, 20, "I");
        // Clears what the list may already hold, then adds the load lists with 20 first. The
        // target 12 must therefore be found by its value and not by its place in the list.
        LimpaClausulaIn(14);
        for (int r : {20, 12, 15}) InsereClausulaIn(14, Variant(double(r)));
        // Supplies the columns the grid needs. The counts and the carrier's name are constants, so
        // they say nothing about the orders inserted above.
        lista = NovaQuery({"SELECT SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA DATA_ROMANEIO, PLACA_VEICULO,",
                           "       SEQUENCIAL_TRANSPORTADORA, 2 PEDIDOS, 1 NOTAS_FISCAIS, 'TRANSPORTES' RAZAO_SOCIAL",
                           "  FROM KORVA_VEN.ROMANEIO ORDER BY 1"});
        lista->Open();
        fonte = std::make_unique<db::DataSource>(lista.get());
    }
    TF_Faturamento_Agrupar_Romaneios& Janela() {
        ui::CreateForm<TF_Faturamento_Agrupar_Romaneios>(ui::Application, F_Faturamento_Agrupar_Romaneios);
        // The window gets its rows from outside, so the data source must be set before it is
        // shown. The fixture keeps ownership.
        F_Faturamento_Agrupar_Romaneios->DS_AgruparRomaneios = fonte.get();
        return *F_Faturamento_Agrupar_Romaneios;
    }
};

TEST_F(Agrupamento, MovesOrdersAndInvoicesIntoTheLowestLoadList) {
    const std::string antes = Pedidos();
    auto& f = Janela();
    robot.OnModal("TF_Faturamento_Agrupar_Romaneios", [&](ui::Form&) {
        EXPECT_EQ(Coluna(f.viewRomaneio, "Romaneio"), "12 15 20");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.",
                            ui::mrNo);
        robot.Click(*f.B_Grava);
        EXPECT_TRUE(f.Visible()) << "No leaves the window open";
        // Compared inside the modal steps, before the second click, because the answer Yes changes
        // these same rows.
        EXPECT_EQ(Pedidos(), antes);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.",
                            ui::mrYes);
        robot.Click(*f.B_Grava);
    });
    f.ShowModal();
    // 12 keeps its orders; the moved ones follow per situation, in load list and loading order.
    EXPECT_EQ(Pedidos(), "1:12:1: 2:12:2: 3:12:2:15 4:12:3:15 5:12:3:20 6:12:4:20");
    EXPECT_EQ(Notas(), "12 12 12");
    // The grouping must have ended its own transaction by the time the window closes.
    EXPECT_FALSE(t.Database().InTransaction());
}

TEST_F(Agrupamento, AnErrorLeavesEverythingAsItWas) {
    // The second order moved cannot follow the open orders of 12 (its loading order would
    // not fit the column): the first one, already moved, goes back too.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 9999999999 WHERE SEQUENCIAL_PEDIDO = 2");
    // Taken after the update, so the comparison at the end includes the enlarged loading order.
    const std::string pedidos = Pedidos(), notas = Notas();
    auto& f = Janela();
    bool falhou = false;
    robot.OnModal("TF_Faturamento_Agrupar_Romaneios", [&](ui::Form&) {
        robot.ExpectMessage(ui::mtConfirmation, "Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.",
                            ui::mrYes);
        try {
            // The handler is called directly so that its exception arrives in this try. Order 3
            // moves first and gets 2; order 4 would then need 9999999999 + 1, which has one digit
            // more, and fails.
            f.B_GravaClick(&f);
        } catch (const core::Exception&) {
            falhou = true;
        }
        EXPECT_TRUE(f.Visible()) << "the window stays open";
        // The failed grouping leaves the window open, so the test has to close it for ShowModal to
        // return.
        f.Close();
    });
    f.ShowModal();
    EXPECT_TRUE(falhou);
    // Order 3 must be back in load list 15 with its old loading order, and with no former load
    // list recorded. The invoices must match too, and no transaction may be left open behind the
    // error.
    EXPECT_EQ(Pedidos(), pedidos);
    EXPECT_EQ(Notas(), notas);
    EXPECT_FALSE(t.Database().InTransaction());
}

}  // namespace
}  // namespace fat
