// The invoice run of "&Faturar": its refusals, the confirmation, the invoicing block by
// line of business with exact amounts and titles, and a failure after the typed lines
// were committed.
#include "invoicing/tests/Fixture.h"

#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "edoc/integrations/Desfazer.h"
#include "edoc/integrations/SupplierPay.h"
#include "invoicing/run/FaturaRomaneio.h"
#include "invoicing/run/U_FaturamentoAntecipadoContainer.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Services.h"
#include "testing/fake_webhook/FakeWebhook.h"

namespace fat {
namespace {

// Tests here drive the workbench window: AbreTodos opens it, Marca ticks a load list, the robot is
// told which messages to expect and how to answer, and a click on b_faturar runs the invoicing
// before it returns. Results are then read back with Texto and Conta. Expectations have to be set
// before the click, because the dialogs come up during it. The inherited constructors let a
// derived fixture ask for a database kept in a file.
class Faturar : public Bancada {
protected:
    using Bancada::Bancada;
    TF_Faturamento* AbreTodos() {
        auto* f = Abre();
        for (ui::CheckBox* c : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) robot.Click(*c);
        return f;
    }
    // Finds the row by its displayed number and toggles the tick, so calling it on a row already
    // ticked would clear it. A number that is not listed is a non-fatal failure: the test goes on
    // without that tick.
    void Marca(TF_Faturamento& f, int romaneio) {
        auto* g = f.cxGrid1DBTableView1;
        for (int i = 0; i < g->RowCount(); ++i)
            if (g->CellText(i, f.Romaneio) == std::to_string(romaneio)) {
                robot.ToggleCheck(*g, i, f.cxRomaneio);
                return;
            }
        ADD_FAILURE() << "load list " << romaneio << " is not listed: " << Linhas(f);
    }
    // An order of the load list's company with priced items (quantity, price).
    int PedidoComItens(int romaneio, int empresa, std::vector<std::pair<double, double>> itens, Row extra = {}) {
        // itens must hold at least one pair, as front() is read without a check. The first pair
        // goes onto the item that Pedido makes with the order, the others become rows of their
        // own: {{3, 33.335}, {2, 10}} gives an item of 3 at 33.335 and an inserted one of 2 at 10.
        Row p{{"CODIGO_EMPRESA", empresa}};
        Junta(p, extra);
        int seq = Pedido(romaneio, "A", p, itens.front().first);
        // The UPDATE reaches the whole order, so it has to run before the loop adds the other
        // items, or it would overwrite their prices. std::to_string writes six decimals: 33.335
        // becomes 33.335000.
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = " + std::to_string(itens.front().second) +
               " WHERE SEQUENCIAL_PEDIDO = " + std::to_string(seq));
        for (size_t i = 1; i < itens.size(); ++i)
            t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++},
                                               {"SEQUENCIAL_PEDIDO", seq},
                                               {"QUANTIDADE_FATURAR", itens[i].first},
                                               {"QUANTIDADE_EXPEDIDO", itens[i].first},
                                               {"VALOR_UNITARIO", itens[i].second},
                                               {"EXPEDIDO", 1}});
        return seq;
    }
    // Folds the value types a query may return into text: null becomes an empty string and a float
    // goes through core::FloatToStr. A test that expects a fraction has to format its own side the
    // same way, as the weighing test does, or let the SQL do it with TO_CHAR.
    std::string Texto(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        if (v.IsNull()) return "";
        if (v.IsText()) return v.Text();
        if (v.IsInteger()) return std::to_string(v.Integer());
        return core::FloatToStr(v.Float());
    }
    // Meant for counts and keys: a float result is cut to its whole part, so 2.9 would read as 2.
    int Conta(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        return v.IsInteger() ? int(v.Integer()) : int(v.Float());
    }
    // Answers the confirmation and the closing notice of a run that goes through.
    void EsperaRunCompleto() {
        // Queued in the order of the run, the question first and the notice at its end. A test
        // whose run stops in between queues its own messages instead.
        robot.ExpectMessage(ui::mtInformation, "Confirma a geração do Faturamento ?", ui::mrYes);
        robot.ExpectMessage(ui::mtInformation, "Processamento Concluído!");
    }
};

// Every refusal shows its one message and leaves no invoice and the orders as they
// were; only the weighing check writes (the difference of the weighing).
TEST_F(Faturar, RefusalsWriteNothingButTheWeighingDifference) {
    const db::Value nulo;
    const std::string q = "\"";
    // prepara starts from load list 1 with one order, ready to invoice, and spoils one thing;
    // marcados are the load lists ticked afterwards. As a refusal shows a single message, a case
    // aimed at a later check has to satisfy the earlier ones.
    struct Caso {
        const char* o_que;
        std::function<void()> prepara;  // load list 1 ready unless it says otherwise
        std::vector<int> marcados;
        ui::TMsgDlgType tipo;
        std::string mensagem;
    } casos[] = {
        {"nothing ticked", [] {}, {}, ui::mtWarning, "Não foi selecionado um romaneio para gerar as notas fiscais."},
        {"two ticked",
         [this] {
             Romaneio(2);
             Pedido(2);
         },
         {1, 2},
         ui::mtWarning,
         "É permitido selecionar apenas 1 romaneio para gerar as notas fiscais."},
        {"departure time missing",
         [this] { t.Exec("UPDATE KORVA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1"); },
         {1},
         ui::mtWarning,
         "O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar" + q + "."},
        {"departure time of the remittance missing",
         [this] {
             t.Exec("UPDATE KORVA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1");
             // HORARIO_SAIDA is filled so that the plain departure check passes; with EXPORTACAO
             // at 1 the remittance's own departure time is then the one found missing.
             t.Exec("UPDATE KORVA_VEN.ROMANEIO SET HORARIO_SAIDA = '08:00', EXPORTACAO = 1");
         },
         {1},
         ui::mtWarning,
         "O horário de saída " + q + "Simples Remessa" + q +
             " deve ser preenchido manualmente no Romaneio antes de faturar" + q + "."},
        {"not ready: pending",
         [this] { t.Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = NULL"); },
         {1},
         ui::mtWarning,
         "Para faturar o Romaneio deve estar com a situação " + q + "Apto a Faturar" + q + "."},
        {"freight not calculated",
         [this] { t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1"); },
         {1},
         ui::mtWarning,
         "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do Romaneio: "
         "1"},
        {"freight value missing",
         [this] {
             t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1");
             // With the switch alone, the case before is told to calculate the freight. FRETE 'E'
             // with a value of 0 leads to the other refusal, so 0 counts here as not informed.
             t.Exec("UPDATE KORVA_VEN.ROMANEIO SET FRETE = 'E', VALOR_FRETE = 0");
         },
         {1},
         ui::mtWarning,
         "ATENÇÃO! Valor do Frete não informado no Romaneio."},
        {"truck weighing required",
         [this] {
             t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2},
                                                     {"OBRIGA_CONFERENCIA_PESAGEM", 1},
                                                     {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
             t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2");
         },
         {1},
         ui::mtError,
         "Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a pesagem para "
         "continuar com o faturamento!"},
        {"weighing without gross weight",
         [this] {
             // A weighing that exists with a gross weight of 0 counts as one without it. The day
             // in the message, 13/03/2024, comes from DATA_CRIACAO, filled with the fixture's
             // agora.
             t.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", 7}, {"DATA_CRIACAO", agora}, {"PESO_BRUTO", 0}});
             t.Exec("UPDATE KORVA_VEN.ROMANEIO SET ID_PESAGEM = 7");
         },
         {1},
         ui::mtWarning,
         "ATENÇÃO! A Pesagem número 7 do dia 13/03/2024 não possui " + q + "Peso Bruto" + q + " informado!"},
        {"exported more than weighed",
         [this] {
             t.Insert("KORVA_MAT.PRODUTO",
                      {{"SEQUENCIAL_PRODUTO", 5}, {"CODIGO_PRODUTO", "0101"}, {"DESCRICAO", "CARCACA"}});
             t.Exec(
                 "UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 5, MODO_EMBARQUE = 'B', "
                 "QUANTIDADE_PESO = 4.5");
             // The exported quantity is held against the item's weight: 5 exported against 4.5,
             // shown with a decimal comma. The row hangs on order item 1, a key that holds because
             // the loop resets proximoItem before each case.
             t.Insert("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO",
                      {{"ID_ITEM_PEDIDO_EXPORTACAO", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"QUANTIDADE_EXPORTADA", 5}});
         },
         {1},
         ui::mtWarning,
         "ATENÇÃO! O produto: CARCACA, possui a quantidade a faturar de ( 4,5 ) e a quantidade exportada de ( 5 ) !"},
        {"only pending orders",
         [this] { t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'E'"); },
         {1},
         ui::mtWarning,
         "Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é necessário que haja pelo "
         "menos um pedido Aprovado."},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        // One database serves the whole table of cases, so what a case inserted or switched on is
        // taken back here before the next one. Product 5 can stay, since a single case inserts it,
        // and invoices need no clearing because each case expects none.
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO");
        t.Exec("DELETE FROM KORVA_VEN.CATEGORIA_PEDIDO");
        t.Exec("DELETE FROM KORVA_PEC.PESAGEM");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = NULL, FECHAMENTO_FRETE_FATURAMENTO = NULL");
        // Restarting both counters gives the new order and its item the key 1 again, which the
        // exported-quantity case writes out literally.
        proximoPedido = proximoItem = 1;
        Romaneio(1);
        Pedido(1);
        c.prepara();
        auto* f = AbreTodos();
        for (int r : c.marcados) Marca(*f, r);
        // One expectation and no answer to a confirmation: the refusal has to come before the
        // question whether to generate the invoices.
        robot.ExpectMessage(c.tipo, c.mensagem);
        robot.Click(*f->b_faturar);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 0);
        // Frees the case's window and clears the global, so the next pass opens a fresh one that
        // reads the new data and has no tick left over. f must not be used after this.
        ui::FreeAndNil(F_Faturamento);
    }
}

// Outside the tolerance the difference goes onto every load list of the weighing,
// and only there; the run stops when the divergence window does not say OK.
TEST_F(Faturar, WeighingDifferenceIsTheOnlyWrite) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET PESO_MAXIMO_BALANCAO = 10, PESO_MINIMO_BALANCAO = 10");
    // Gross 1020 less tare 1000 is a net weight of 20. The difference is the net less what was
    // loaded, with its sign: 9 loaded gives 11, above the 10 allowed, and 31 gives -11, below the
    // -10 allowed. With 10 or 30 loaded it sits exactly on the limit, which still passes, and 0 is
    // stored.
    t.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", 7}, {"DATA_CRIACAO", agora}, {"PESO_BRUTO", 1020}, {"TARA", 1000}});
    struct Caso {
        const char* o_que;
        double carregado;  // the net weight is 20
        double diferenca;
    } casos[] = {
        {"at the maximum: within", 10, 0},
        {"one unit above the maximum", 9, 11},
        {"at the minimum: within", 30, 0},
        {"one unit below the minimum", 31, -11},
    };
    Romaneio(1, {{"ID_PESAGEM", 7}});
    Pedido(1);
    Romaneio(2, {{"ID_PESAGEM", 7}});  // on the same truck, nothing loaded
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = " + std::to_string(c.carregado));
        // 99 is a marker that no case expects: a 0 read afterwards proves that the run wrote the
        // column even when the weights are within the tolerance.
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET DIFERENCA_PESO = 99");
        auto* f = AbreTodos();
        Marca(*f, 1);
        if (c.diferenca == 0) {
            // Within the tolerance the run goes as far as the confirmation.
            robot.ExpectMessage(ui::mtInformation, "Confirma a geração do Faturamento ?", ui::mrNo);
        } else {
            // Cancelling the divergence window ends the run, so no confirmation is expected on
            // this branch.
            robot.OnModalResult("TF_VerificaPeso", ui::mrCancel);
        }
        robot.Click(*f->b_faturar);
        EXPECT_EQ(Texto("SELECT DIFERENCA_PESO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1"),
                  core::FloatToStr(c.diferenca));
        // The second load list was not ticked and has no order; it gets the value because it
        // shares weighing 7.
        EXPECT_EQ(Texto("SELECT DIFERENCA_PESO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 2"),
                  core::FloatToStr(c.diferenca));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 0);
        ui::FreeAndNil(F_Faturamento);
    }
}

// Declining must leave things as they were: no invoice, the order still 'A', Timer1 off and load
// list 1 listed with situation A.
TEST_F(Faturar, NoToTheConfirmationLeavesNoInvoice) {
    Romaneio(1);
    PedidoComItens(1, 1, {{10, 5.5}});
    auto* f = AbreTodos();
    Marca(*f, 1);
    robot.ExpectMessage(ui::mtInformation, "Confirma a geração do Faturamento ?", ui::mrNo);
    robot.Click(*f->b_faturar);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'A'"), 1);
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_EQ(Linhas(*f), "1:A");
}

// FRIG and SOAP invoice the master and the load lists grouped under it with the billing
// date of the window; any other line of business the load list alone, on the server's
// day. Amounts are exact cents, split into instalments "<invoice>-<k>".
TEST_F(Faturar, LoopFormWithTheBillingDateAndSimpleFormWithout) {
    // invoiced counts load lists, not invoices. For company 3 the grouped load list keeps an order
    // that is not invoiced, so the master, whose state takes in the grouped orders, still reads
    // 'A' after its own order went out.
    struct Caso {
        const char* o_que;
        int empresa;
        int invoiced;  // load lists invoiced of the master and its grouped one
        const char* data;
        const char* estado;  // the master's, whose orders count with the grouped ones
    } casos[] = {
        {"FRIG: the master and its grouped load list, on the chosen day", 1, 2, "14/03/2024", "F"},
        {"AGRI: the load list alone, on the server's day", 3, 1, "13/03/2024", "A"},
    };
    // A category whose generated invoices still await authorisation.
    t.Insert(
        "KORVA_VEN.CATEGORIA_PEDIDO",
        {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"GERA_DOC_SEM_VALIDADE_FISCAL", 0}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        // Company 1 gets load lists 10 and 11, company 3 gets 30 and 31, so both cases live in one
        // database without sharing keys.
        const int mestre = c.empresa * 10, agrupado = mestre + 1;
        Empresa(c.empresa);
        Romaneio(mestre, {}, c.empresa);
        // 3 x 33.335 = 100.005: to the cent away from zero, 100.01; with 20.00, 120.01 in
        // three instalments, the odd cent on the first.
        int p = PedidoComItens(mestre, c.empresa, {{3, 33.335}, {2, 10}},
                               {{"QUANTIDADE_PARCELAS", 3}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
        // The grouped load list is tied to the master by this column alone. The test ticks just
        // the master, so whether this one is invoiced too is the run's own choice.
        Romaneio(agrupado, {{"SEQUENCIAL_ROMANEIO_MESTRE", mestre}}, c.empresa);
        PedidoComItens(agrupado, c.empresa, {{1, 0.1}}, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
        auto* f = AbreTodos();
        // Set in both cases: company 1 invoices on this day, while company 3 must ignore it and
        // use the server's 13/03/2024.
        f->edtDataFaturamento->SetDate(core::EncodeDate(2024, 3, 14));
        Marca(*f, mestre);
        EsperaRunCompleto();
        robot.Click(*f->b_faturar);
        const std::string e = std::to_string(c.empresa);
        EXPECT_EQ(
            Conta("SELECT COUNT(DISTINCT SEQUENCIAL_ROMANEIO) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = " + e),
            c.invoiced);
        // A scalar subquery, spliced into the statements below, that finds the master's invoice
        // through its order p. It works as long as the order has a single invoice.
        const std::string nota =
            "(SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p) +
            ")";
        EXPECT_EQ(Texto("SELECT TO_CHAR(DATA_SAIDA, 'DD/MM/YYYY') FROM KORVA_MAT.NOTA_SAIDA WHERE "
                        "SEQUENCIAL_NOTA_SAIDA = " +
                        nota),
                  c.data);
        EXPECT_EQ(Texto("SELECT TO_CHAR(VALOR_TOTAL, 'FM9990.00') FROM KORVA_MAT.NOTA_SAIDA WHERE "
                        "SEQUENCIAL_NOTA_SAIDA = " +
                        nota),
                  "120.01");
        EXPECT_EQ(Texto("SELECT TO_CHAR(VALOR_TOTAL, 'FM9990.00') FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = "
                        "(SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                        nota + ")"),
                  "120.01");
        // Number 1 is expected in both cases: company 3 starts its own numbering although company
        // 1 has already issued invoices in the same database.
        EXPECT_EQ(Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota), "1");
        // The innermost query sorts the titles by number, ROWNUM counts them one level up, and
        // MAX(DECODE(...)) turns the rows into one line. The sort needs a level of its own because
        // Oracle hands out ROWNUM before ORDER BY applies. 120.01 in three parts is 40.00 each
        // with one cent left, which goes to the first.
        EXPECT_EQ(Texto("SELECT LISTAGG FROM (SELECT MAX(DECODE(N, 1, T)) || ' ' || MAX(DECODE(N, 2, T)) || ' ' || "
                        "MAX(DECODE(N, 3, T)) LISTAGG FROM (SELECT T.NUMERO_TITULO || '=' || TO_CHAR(T.VALOR, "
                        "'FM990.00') T, ROWNUM N FROM (SELECT T.* FROM KORVA_FIN.TITULO_RECEBER T, "
                        "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT WHERE RT.SEQUENCIAL_TITULO_RECEBER = "
                        "T.SEQUENCIAL_TITULO_RECEBER AND RT.SEQUENCIAL_NOTA_SAIDA = " +
                        nota + " ORDER BY T.NUMERO_TITULO) T))"),
                  "1-1=40.01 1-2=40.00 1-3=40.00");
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p) +
                        " AND SITUACAO = 'F'"),
                  1);
        // The list is read again and shows the load list invoiced.
        EXPECT_EQ(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(mestre)), true);
        // Reads the row on which Locate has just placed the query, so the two checks have to stay
        // in this order.
        EXPECT_EQ(f->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString(), c.estado);
        ui::FreeAndNil(F_Faturamento);
    }
}

// Titles made before (a number of another document) take the invoice's number and keep
// their instalment part; an ICMS advance title is marked as such.
TEST_F(Faturar, TitlesAreRenumberedAfterTheInvoice) {
    Romaneio(1);
    int p = PedidoComItens(1, 1, {{1, 50}});
    int gerada = PedidoComItens(1, 1, {{1, 60}});  // its invoice's NF-e text is already generated
    // An invoice numbered 41 makes 42 the next number of company 1, so the renumbered titles
    // cannot be mistaken for a numbering that starts at 1.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 90}, {"NOTA_SAIDA", 41}, {"CODIGO_EMPRESA", 1}});
    // Three old titles cover the rule. 500 has a part and an ICMS advance value, so PED77-2
    // becomes "ICMS Antecipado / 42-2"; 501 has neither, so PED77 becomes plain 42; 499 is tied to
    // the invoice that must be left alone.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 500},
                                          {"NUMERO_TITULO", "PED77-2"},
                                          {"VALOR", 8},
                                          {"VALOR_ICMSST_ANTECIPADO", 8}});
    t.Insert("KORVA_FIN.TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 501}, {"NUMERO_TITULO", "PED77"}, {"VALOR", 9}});
    t.Insert("KORVA_FIN.TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 499}, {"NUMERO_TITULO", "PED88-1"}, {"VALOR", 7}});
    auto* f = AbreTodos();
    Marca(*f, 1);
    // The stand-in relates the two old titles to the invoice it makes (number 42), and the
    // third to the other order's invoice, whose NF-e text it marks as generated.
    db::RoutineRegistry& reg = db::RoutineRegistry::Default();
    // The registered routine is copied, its body wrapped, and the copy registered under the same
    // name. The relations have to be written from inside it: they need the invoices' keys, which
    // exist once the package has run, and the same click goes on to renumber the titles.
    auto original = reg.Find("KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO");
    db::Routine r = *original;
    // The saved body and the two order keys are captured by value, so the wrapper holds its own
    // copies. corpo runs first because the INSERT ... SELECT statements after it find no invoice
    // until it is done.
    r.body = [corpo = original->body, p, gerada](db::RoutineCall& c) {
        corpo(c);
        auto relaciona = [&c](int pedido, const char* titulos) {
            db::Binds b{{"P", db::FieldType::Float, db::ParamDir::In, db::Value(pedido)}};
            // :P is bound once and used twice, as the order of the relation and as the filter on
            // the invoice. The title keys are pasted in as text, since one bind cannot stand for a
            // whole IN list; they are literals of this test.
            c.engine.Execute(
                "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) SELECT T.SEQUENCIAL_TITULO_RECEBER, "
                "N.SEQUENCIAL_NOTA_SAIDA, :P FROM KORVA_FIN.TITULO_RECEBER T, KORVA_MAT.NOTA_SAIDA N WHERE "
                "T.SEQUENCIAL_TITULO_RECEBER IN (" +
                    std::string(titulos) + ") AND N.SEQUENCIAL_PEDIDO = :P",
                b);
        };
        relaciona(p, "500, 501");
        relaciona(gerada, "499");
        db::Binds b{{"P", db::FieldType::Float, db::ParamDir::In, db::Value(gerada)}};
        // This row is what marks the second invoice's NF-e text as generated, and it has to exist
        // before the renumbering looks at that invoice's titles.
        c.engine.Execute(
            "INSERT INTO KORVA_MAT.ARQUIVO_TEXTO_NFE (ID_ARQUIVO_TEXTO_NFE, SEQUENCIAL_NOTA_SAIDA) "
            "SELECT 1, N.SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = :P",
            b);
    };
    reg.Register(r);
    EsperaRunCompleto();
    robot.Click(*f->b_faturar);
    // The default registry outlives this test, so the saved routine goes back before the checks;
    // otherwise a later run would still execute the wrapper with this test's order keys.
    reg.Register(*original);
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 500"),
              "ICMS Antecipado / 42-2");
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501"), "42");
    // Shows that title 499 really was related to an invoice: its unchanged number is then due to
    // the generated text and not to a missing relation.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                    "499"),
              1);
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 499"),
              "PED88-1")
        << "an invoice whose NF-e text is generated keeps its titles' numbers";
    // Keys above 501 are the titles the run made itself. They are numbered from the invoice from
    // the start, and MIN, comparing text, picks the first part of number 42.
    EXPECT_EQ(Texto("SELECT MIN(NUMERO_TITULO) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 501"),
              "42-1");
}

// The company's own-issue entry notes (returns it issues, ORIGEM 'D') share its NF-e
// series: the run numbers above them too, never another company's or a supplier's.
TEST_F(Faturar, TheRunNumbersAboveTheCompanysOwnIssueEntryNotes) {
    Romaneio(1);
    PedidoComItens(1, 1, {{1, 50}});
    // The highest outgoing invoice is 41 and the company's own-issue entry note is 45, so the run
    // must give 46. The other two entry notes would show a wrong filter: counting the supplier's
    // 900 would give 901, and counting the other company's 800 would give 801.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 90}, {"NOTA_SAIDA", 41}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA",
             {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"NOTA_ENTRADA", 45}, {"CODIGO_EMPRESA", 1}, {"ORIGEM", "D"}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA",
             {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"NOTA_ENTRADA", 900}, {"CODIGO_EMPRESA", 1}, {"ORIGEM", "M"}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA",
             {{"SEQUENCIAL_NOTA_ENTRADA", 3}, {"NOTA_ENTRADA", 800}, {"CODIGO_EMPRESA", 2}, {"ORIGEM", "D"}});
    auto* f = AbreTodos();
    Marca(*f, 1);
    EsperaRunCompleto();
    robot.Click(*f->b_faturar);
    EXPECT_EQ(Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA <> 90"), "46");
}

// FRIG with distribution by piece: the marchant notes and their titles follow the
// invoices in the same run, and the company's own carrier makes the MDF-e.
TEST_F(Faturar, MarchantNotesAndTheManifest) {
    // 'A' turns on the distribution by piece for company 1. With it the run first wants a
    // distribution for the load list, then writes the marchant notes itself.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = 'A' WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_VEN.TRANSPORTADORA",
             {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"CGC", "11.444.777/0001-61"}, {"GERA_MDFE_AUTOMATICO", 1}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 1}, {"ID_ENTIDADE", 50}});
    t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 2}, {"COMPOSICAO", "R"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 9}, {"ID_ENTIDADE", 50}, {"ID_TIPO_COMISSAO", 2}});
    Romaneio(1);
    int p = PedidoComItens(1, 1, {{100, 20}}, {{"CODIGO_CLIENTE", 1}, {"CODIGO_REPRESENTANTE", 9}});
    auto* f = AbreTodos();
    Marca(*f, 1);
    // Without a distribution the run refuses.
    robot.ExpectMessage("É necessário fazer a distribuição! ");
    robot.Click(*f->b_faturar);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 0);

    // The distribution is added while the window stays open, and the second click finds it, so the
    // run looks it up in the database at the click. Marca is not repeated here, since the tick is
    // still on and a toggle would clear it.
    t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT",
             {{"ID_DISTRIBUICAO_MARCHANT", 1}, {"SEQUENCIAL_PEDIDO", p}, {"CODIGO_CLIENTE", 2}});
    t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM", {{"ID_DISTRIBUICAO_MARCHANT_ITEM", 1},
                                                      {"ID_DISTRIBUICAO_MARCHANT", 1},
                                                      {"QUANTIDADE", 33.333},
                                                      {"VALOR_UNITARIO", 20.015}});
    EsperaRunCompleto();
    robot.Click(*f->b_faturar);
    EXPECT_TRUE(f->distribuido);
    // 33.333 x 20.015 is 667.159995, to the cent 667.16.
    EXPECT_EQ(Texto("SELECT TO_CHAR(VALOR_TOTAL, 'FM9990.00') FROM KORVA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M'"), "667.16");
    // Every title carries its own invoice's number: the order's, then the marchant note's.
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR"), "M2-1");
    // Joins the receivable titles to their own invoices and counts those numbered after them: the
    // order's invoice and the marchant note make 2. A title carrying the other invoice's number
    // would lower the count.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, "
                    "KORVA_MAT.NOTA_SAIDA N WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND "
                    "N.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA AND T.NUMERO_TITULO = TO_CHAR(N.NOTA_SAIDA) "
                    "|| '-1'"),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIS.V_MDFE WHERE SEQUENCIAL_ROMANEIO = 1"), 1);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 1"), "D");
}

// The typed lines commit what the invoicing package made: a failure after them rolls
// back only what followed (the renumbering, the MDF-e), and the user sees the error.
TEST_F(Faturar, FailureAfterTheTypedLineCommitKeepsTheInvoices) {
    // Turns on the typed lines, the step whose commit this test is about. Without it the same
    // failure takes the invoices back too, as AFailureInTheWriteStepUndoesIt shows.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET INCLUIR_LINHA_DIGITAVEL_DANFE = 1 WHERE CODIGO_EMPRESA = 1");
    // The carrier asks for an automatic MDF-e, which is what brings the run to the routine
    // replaced below.
    t.Insert("KORVA_VEN.TRANSPORTADORA",
             {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"CGC", "11.444.777/0001-61"}, {"GERA_MDFE_AUTOMATICO", 1}});
    Romaneio(1);
    PedidoComItens(1, 1, {{2, 10}});
    auto* f = AbreTodos();
    Marca(*f, 1);
    db::RoutineRegistry& reg = db::RoutineRegistry::Default();
    auto original = reg.Find("KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO");
    db::Routine falha = *original;
    falha.body = [](db::RoutineCall& c) { c.Raise(20050, "Emitente sem certificado para o MDF-e."); };
    reg.Register(falha);
    robot.ExpectMessage(ui::mtInformation, "Confirma a geração do Faturamento ?", ui::mrYes);
    // The title has no account: its boleto is not homologated, only its typed line is made.
    robot.ExpectMessageContaining("Não está homologada a impressão de boleto");
    // The error is the last message; the closing notice of a completed run is not expected.
    // Matching a part of the text leaves room for what the database layer puts around it.
    robot.ExpectMessageContaining("Emitente sem certificado para o MDF-e.");
    robot.Click(*f->b_faturar);
    reg.Register(*original);
    // The invoice and its typed line survive, the manifest does not, and no transaction is left
    // open: the rollback went back as far as the typed lines' commit and no further.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE LINHA_DIGITAVEL IS NOT NULL"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIS.MDFE"), 0);
    EXPECT_FALSE(f->Q_Romaneio->Database()->InTransaction());
}

}  // namespace
}  // namespace fat

namespace fat {
namespace {

// A container marked for advance invoicing takes the other road: the load list goes out
// on an invoice issued before, or nothing happens without one.
TEST_F(Faturar, AdvanceInvoicingOfAContainer) {
    Romaneio(1);
    int p = Pedido(1);
    // FATURAMENTO_ANTECIPADO on the order's container is what sends the run down this road. Note
    // 70 plays the invoice issued before and starts without a load list.
    t.Insert("KORVA_VEN.CONTAINER", {{"ID_CONTAINER", 1}, {"SEQUENCIAL_PEDIDO", p}, {"FATURAMENTO_ANTECIPADO", 1}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 70}, {"NOTA_SAIDA", 700}, {"CODIGO_EMPRESA", 1}});
    auto* f = AbreTodos();
    Marca(*f, 1);
    // OK is pressed here without choosing a note, so the run must stop with an error although the
    // dialog was confirmed.
    robot.OnModal("TF_FaturamentoAntecipadoContainer", [](ui::Form& d) { d.SetModalResult(ui::mrOk); });
    robot.ExpectMessage(ui::mtError, "ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado.");
    robot.Click(*f->b_faturar);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 0);

    // Marca toggles, so ticking again relies on the stopped run having left the row unticked.
    Marca(*f, 1);
    robot.OnModal("TF_FaturamentoAntecipadoContainer", [](ui::Form& d) {
        // The cast relies on OnModal calling this for the window class it names. Setting the key
        // to 70 does what choosing the note would do; no message is expected this time, not even
        // the usual confirmation.
        static_cast<TF_FaturamentoAntecipadoContainer&>(d).SequencialNotaFiscalAntecipada = 70;
        d.SetModalResult(ui::mrOk);
    });
    robot.Click(*f->b_faturar);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 1);
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 70"), "1");
}

}  // namespace
}  // namespace fat

namespace fat {
namespace {

// An order-export name that is not one of the module's order exports (here: a print
// layout's and DBSync, which the module has but of other families) is reported once per
// invoiced order, and the run goes on.
TEST_F(Faturar, OrderExportsThatAreNotTheModulesAreReportedAndTheRunGoesOn) {
    // The blanks around the name are part of the case: trimmed or not, it belongs to another
    // family and must not be taken for an order export.
    t.Insert("KORVA_VEN.ARQUIVO_FATURAMENTO", {{"ID_ARQUIVO_FATURAMENTO", 1}, {"COMANDO", " DBSync "}});
    t.Insert("KORVA_VEN.ARQUIVO_FATURAMENTO",
             {{"ID_ARQUIVO_FATURAMENTO", 2}, {"COMANDO", "ex_impressao_nota_saida_tobrina"}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 1}, {"ID_ARQUIVO_FATURAMENTO", 1}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 2}, {"ID_ARQUIVO_FATURAMENTO", 2}});
    Romaneio(1);
    // Two orders are already invoiced, one for each export name. The third, still 'A', leaves
    // something to invoice, so the run can reach the confirmation.
    Nota(Pedido(1, "F", {{"CODIGO_CLIENTE", 1}}), 1, "I");
    Nota(Pedido(1, "F", {{"CODIGO_CLIENTE", 2}}), 1, "I");
    Pedido(1, "A", {{"CODIGO_CLIENTE", 1}});
    auto* f = AbreTodos();
    Marca(*f, 1);
    // Two messages, one for each invoiced order; the approved order shares customer 1 but adds
    // none. The question that follows shows that a failed export does not stop the run, and
    // answering No ends it there.
    for (int i = 0; i < 2; ++i)
        robot.ExpectMessage(ui::mtError, "Não foi possível gerar os arquivos de Exportação de Pedido!");
    robot.ExpectMessage(ui::mtInformation, "Confirma a geração do Faturamento ?", ui::mrNo);
    robot.Click(*f->b_faturar);
}

}  // namespace
}  // namespace fat

namespace fat {
namespace {

// The run without its window: the checks answer with their refusal and the write step
// invoices, both called directly.
// A second connection that takes the write lock right after the invoicing commits, and
// keeps it past the busy time-out, finds the invoicing done: the clerk is told so, and a
// write that comes after it and fails is told as what it is.
class FaturarComOutraConexao : public Faturar {
protected:
    // The two connections can meet over a database in a file; a plain in-memory one would be
    // private to the workbench's connection.
    FaturarComOutraConexao() : Faturar(testing_db::Storage::File) {}
    void SetUp() override {
        Faturar::SetUp();
        // The session is used as the raw SQLite handle, and its file name opens the second
        // connection on the same database. The handle is borrowed from the fixture's database, so
        // TearDown closes just outra.conexao.
        h = static_cast<sqlite3*>(t.Database().HandOver().session);
        ASSERT_EQ(sqlite3_open(sqlite3_db_filename(h, "main"), &outra.conexao), SQLITE_OK);
        // Waits 50 milliseconds at most: once the other connection holds the lock, a write from
        // the workbench fails quickly as busy.
        sqlite3_busy_timeout(h, 50);
    }
    void TearDown() override {
        // The hook goes first, because it holds a pointer to outra and a later commit would still
        // call it. ROLLBACK then frees the write lock if it is held; if there is no transaction it
        // fails, and that result is ignored. Both happen before the base class takes its database
        // down.
        sqlite3_wal_hook(h, nullptr, nullptr);
        sqlite3_exec(outra.conexao, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(outra.conexao);
        Faturar::TearDown();
    }
    // From now on, the first commit that leaves an order invoiced hands the lock over.
    void TomaOLockDepoisDoFaturamento() { sqlite3_wal_hook(h, &DepoisDoCommit, &outra); }
    // An order-export send still to be made (1) and one made (2).
    void Envios(int pedido) {
        t.Insert("KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO",
                 {{"ID_ENVIO_ARQUIVO_FATURAMENTO", 1}, {"SEQUENCIAL_PEDIDO", pedido}, {"SITUACAO_ENVIO", 0}});
        t.Insert("KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO",
                 {{"ID_ENVIO_ARQUIVO_FATURAMENTO", 2}, {"SEQUENCIAL_PEDIDO", pedido}, {"SITUACAO_ENVIO", 1}});
    }
    // Tells which sends are left by their lowest and highest key: 1-2 for both, 2-2 when the
    // unsent one is gone.
    std::string EnviosQueFicaram() {
        return Texto(
            "SELECT MIN(ID_ENVIO_ARQUIVO_FATURAMENTO) || '-' || MAX(ID_ENVIO_ARQUIVO_FATURAMENTO) FROM "
            "KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO");
    }

    // State shared with the static callback through its void pointer. tomou turns true once the
    // lock is taken; it keeps the callback from trying again and lets a test check that the lock
    // was really held.
    struct Outra {
        sqlite3* conexao = nullptr;
        bool tomou = false;
    } outra;
    sqlite3* h = nullptr;

private:
    // SQLite calls it after each commit on the workbench's connection.
    static int DepoisDoCommit(void* dados, sqlite3*, const char*, int) {
        // SQLite calls this hook in WAL mode, after the commit is done and its write lock
        // released, which is why the other connection can take the lock from inside it. A commit
        // that leaves no order invoiced passes through without effect.
        auto* o = static_cast<Outra*>(dados);
        if (o->tomou) return SQLITE_OK;
        sqlite3_stmt* st = nullptr;
        // The count runs on the second connection, so it sees committed rows alone. It goes
        // straight to SQLite and not through the engine, so the table is named as it is stored:
        // schema and table together in one quoted identifier.
        sqlite3_prepare_v2(o->conexao, "SELECT COUNT(*) FROM \"KORVA_VEN.PEDIDO\" WHERE SITUACAO = 'F'", -1, &st,
                           nullptr);
        const bool faturado = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
        // Finalizing ends the read that this statement opened, before the same connection asks for
        // the write lock.
        sqlite3_finalize(st);
        // BEGIN IMMEDIATE takes the write lock at once, without writing a row. In WAL mode the
        // workbench can still read, but its writes fail as busy until this transaction is rolled
        // back.
        if (faturado) o->tomou = sqlite3_exec(o->conexao, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        // SQLite would pass any other result on as an error of the statement that committed.
        return SQLITE_OK;
    }
};

// The run drops the load list's unsent order exports with its invoices, so nothing it
// does after its commit needs the lock.
TEST_F(FaturarComOutraConexao, ACommittedRunIsReportedDone) {
    Romaneio(1);
    Envios(PedidoComItens(1, 1, {{3, 33.335}, {2, 10}}));
    auto* f = AbreTodos();
    Marca(*f, 1);
    // Installed last, just before the click, so the commits that set up the data do not pass
    // through the hook.
    TomaOLockDepoisDoFaturamento();
    EsperaRunCompleto();
    robot.Click(*f->b_faturar);
    // Guards the test itself: had the lock not been taken, a completed run would prove nothing.
    EXPECT_TRUE(outra.tomou);
    sqlite3_exec(outra.conexao, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 1);
    // The unsent export, 1, went with the run's own commit; the one already sent stays.
    EXPECT_EQ(EnviosQueFicaram(), "2-2");
}

// The advance invoicing commits in the database's routine; the clean-up after it is its
// own write, and its failure says what was not done.
TEST_F(FaturarComOutraConexao, ACleanUpAfterTheAdvanceInvoicingThatFailsSaysWhatItIs) {
    Romaneio(1);
    const int p = Pedido(1);
    Envios(p);
    t.Insert("KORVA_VEN.CONTAINER", {{"ID_CONTAINER", 1}, {"SEQUENCIAL_PEDIDO", p}, {"FATURAMENTO_ANTECIPADO", 1}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 70}, {"NOTA_SAIDA", 700}, {"CODIGO_EMPRESA", 1}});
    auto* f = AbreTodos();
    Marca(*f, 1);
    robot.OnModal("TF_FaturamentoAntecipadoContainer", [](ui::Form& d) {
        static_cast<TF_FaturamentoAntecipadoContainer&>(d).SequencialNotaFiscalAntecipada = 70;
        d.SetModalResult(ui::mrOk);
    });
    TomaOLockDepoisDoFaturamento();
    // The clean-up is a write of its own, so it meets the held lock, and SQLite's busy comes back
    // as Oracle's ORA-00054, resource busy. The message has to name the sends that were not
    // removed, or the clerk could take the invoicing itself as failed.
    robot.ExpectMessageContaining(
        "Os envios pendentes de arquivo de faturamento do romaneio 1 não foram removidos: "
        "ORA-00054");
    robot.Click(*f->b_faturar);
    EXPECT_TRUE(outra.tomou);
    sqlite3_exec(outra.conexao, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 1);
    // Both sends are still there while the order stays invoiced: the failed clean-up undid nothing
    // that came before it.
    EXPECT_EQ(EnviosQueFicaram(), "1-2");
}

// Works on FaturaRomaneio directly: the load list's data and the options go in, the two checks
// answer with an optional refusal, and Grava writes, calling back through TPassosFaturamento for
// the steps left to the caller. Failures of the write arrive as exceptions and not as messages for
// the robot.
class FaturaSemJanela : public Faturar {
protected:
    using Faturar::Faturar;
    // Fills in the load list and the company; the rest keeps its defaults, which describe a load
    // list that passes the checks, as the "ready" case relies on.
    TRomaneioFaturar Dados(std::int64_t romaneio, std::int64_t empresa = 1) {
        TRomaneioFaturar r;
        r.romaneio = romaneio;
        r.empresa = empresa;
        return r;
    }
    TOpcoesFaturamento ComData(core::TDateTime dia) {
        TOpcoesFaturamento o;
        // The flag has to go with the date, since it tells the run that a day was chosen. Tests
        // that pass {} for the options choose none.
        o.comData = true;
        o.dataFaturamento = dia;
        return o;
    }
};

// FRIG on the chosen day: the master and its grouped load list, each order on its own
// invoice whose items, NF-e row and instalments add up to the cent.
TEST_F(FaturaSemJanela, WriteStepInvoicesTheMasterAndItsGroupedLoadList) {
    t.Insert(
        "KORVA_VEN.CATEGORIA_PEDIDO",
        {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"GERA_DOC_SEM_VALIDADE_FISCAL", 0}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
    Romaneio(10);
    // 3 x 33.335 = 100.005, to the cent 100.01; with 2 x 10, 120.01 in three instalments.
    int p = PedidoComItens(10, 1, {{3, 33.335}, {2, 10}},
                           {{"QUANTIDADE_PARCELAS", 3}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
    Romaneio(11, {{"SEQUENCIAL_ROMANEIO_MESTRE", 10}});
    // 0.105 is expected as 0.11, so the half is rounded away from zero on the decimal value. The
    // nearest double lies just under 0.105, and rounding that exactly would give 0.10.
    int g = PedidoComItens(11, 1, {{1, 0.105}}, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});

    // Recusa and RecusaPedidosPendentes are separate questions, so a caller has to ask both before
    // Grava.
    FaturaRomaneio run(t.Database(), Dados(10), ComData(core::EncodeDate(2024, 3, 14)));
    EXPECT_FALSE(run.Recusa());
    EXPECT_FALSE(run.RecusaPedidosPendentes());
    std::vector<std::string> andamento;
    TPassosFaturamento passos;
    passos.andamento = [&](const std::string& s) { andamento.push_back(s); };
    // With no typed line asked for, Grava must leave this callback alone, so being called is
    // itself the failure.
    passos.boletos = [] { ADD_FAILURE() << "no typed line was asked for"; };
    TResultadoFaturamento feito = run.Grava(passos);

    // distribuido is an optional, empty here because no distribution was part of the run. One that
    // holds false, as after a refused distribution by hand, would fail this line.
    EXPECT_FALSE(feito.distribuido);
    EXPECT_EQ(andamento, std::vector<std::string>{"Gerando o Faturamento..."});
    EXPECT_FALSE(t.Database().InTransaction());
    // Order p gets invoice 1 and order g gets invoice 2, so the numbers at the front of the titles
    // differ.
    struct Caso {
        int pedido;
        const char* total;
        const char* titulos;
    } casos[] = {{p, "120.01", "1-1=40.01 1-2=40.00 1-3=40.00"}, {g, "0.11", "2-1=0.11"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        const std::string nota = "(SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " +
                                 std::to_string(c.pedido) + ")";
        const std::string nfe = "(SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                nota + ")";
        EXPECT_EQ(Texto("SELECT TO_CHAR(DATA_SAIDA, 'DD/MM/YYYY') || ' ' || TO_CHAR(VALOR_TOTAL, 'FM9990.00') FROM "
                        "KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                        nota),
                  std::string("14/03/2024 ") + c.total);
        // Recomputes the total from the items, each rounded by itself: 100.01 and 20.00 give
        // 120.01. An item counts by its quantity when its unit type is 'U' and by its weight
        // otherwise.
        EXPECT_EQ(Texto("SELECT TO_CHAR(SUM(ROUND(DECODE(TIPO_UNIDADE_MEDIDA, 'U', QUANTIDADE, PESO) * "
                        "VALOR_UNITARIO, 2)), 'FM9990.00') FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                        "SEQUENCIAL_NOTA_SAIDA = " +
                        nota),
                  c.total);
        EXPECT_EQ(Texto("SELECT TO_CHAR(VALOR_TOTAL, 'FM9990.00') FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                        nfe),
                  c.total);
        // The NF-e items hang on the invoice's own NF-e row.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = " + nfe),
                  Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " + nota));
        // Turns the sorted titles into one line as the window's test does, but NVL2 leaves out the
        // blank for a part that does not exist, so a single title reads 2-1=0.11 with nothing
        // after it.
        EXPECT_EQ(Texto("SELECT MAX(DECODE(N, 1, T)) || NVL2(MAX(DECODE(N, 2, T)), ' ' || MAX(DECODE(N, 2, T)), '') "
                        "|| NVL2(MAX(DECODE(N, 3, T)), ' ' || MAX(DECODE(N, 3, T)), '') FROM (SELECT T.NUMERO_TITULO "
                        "|| '=' || TO_CHAR(T.VALOR, 'FM990.00') T, ROWNUM N FROM (SELECT T.* FROM "
                        "KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT WHERE "
                        "RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND RT.SEQUENCIAL_NOTA_SAIDA = " +
                        nota + " ORDER BY T.NUMERO_TITULO) T)"),
                  c.titulos);
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 2);
}

// A title the editor keyed from the sequence is already there: the run's titles take
// the sequence too, so the editor's next title finds its key free.
TEST_F(FaturaSemJanela, TitlesShareTheSequenceWithTheEditor) {
    t.Insert(
        "KORVA_VEN.CATEGORIA_PEDIDO",
        {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"GERA_DOC_SEM_VALIDADE_FISCAL", 0}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
    // Draws a key as the editor would; the title inserted next uses it.
    const int manual = Conta("SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
    t.Insert("KORVA_FIN.TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", manual}, {"NUMERO_TITULO", "MANUAL"}, {"VALOR", 5}});
    Romaneio(10);
    PedidoComItens(10, 1, {{3, 10}}, {{"QUANTIDADE_PARCELAS", 3}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
    FaturaRomaneio run(t.Database(), Dados(10), ComData(core::EncodeDate(2024, 3, 14)));
    ASSERT_FALSE(run.Recusa());
    TPassosFaturamento passos;
    passos.boletos = [] {};
    run.Grava(passos);
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"), 3);
    // Say the manual title took 1: the run's three take 2 to 4 and the sequence now gives 5, with
    // no title at 5 or above. Had the run numbered past the highest key without the sequence, this
    // would give 2, a key in use.
    const int proxima = Conta("SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER >= " +
                    std::to_string(proxima)),
              0);
}

// The note editor keys its notes and items from their sequences too: after a run the next
// key each hands out is free, and a key some writer took without the sequence is passed over.
TEST_F(FaturaSemJanela, NotesAndItemsShareTheSequencesWithTheEditor) {
    t.Insert(
        "KORVA_VEN.CATEGORIA_PEDIDO",
        {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"GERA_DOC_SEM_VALIDADE_FISCAL", 0}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
    // The sequences' next keys, already taken by rows written without them.
    const int nota = Conta("SELECT KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL") + 1;
    // NEXTVAL gives n and moves the sequence on, so n + 1 is the key it hands out next. The two
    // rows inserted below occupy exactly that key in their tables.
    const int item = Conta("SELECT KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO.NEXTVAL FROM DUAL") + 1;
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", nota}, {"SITUACAO", "C"}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", item}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    Romaneio(10);
    const int p = PedidoComItens(10, 1, {{3, 10}, {2, 5}}, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
    FaturaRomaneio run(t.Database(), Dados(10), ComData(core::EncodeDate(2024, 3, 14)));
    ASSERT_FALSE(run.Recusa());
    TPassosFaturamento passos;
    passos.boletos = [] {};
    run.Grava(passos);
    const std::string feita = "(SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " +
                              std::to_string(p) + ")";
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " + feita), 2);
    // If the first draw gave 1, the row above took 2; the run drew 2, found it taken and went on
    // to 3, which is nota + 1. The items are held to the same rule below.
    EXPECT_EQ(Conta("SELECT " + feita + " FROM DUAL"), nota + 1);
    EXPECT_EQ(Conta("SELECT MIN(ID_ITEM_SAIDA_PRODUTO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " +
                    feita),
              item + 1);
    struct Caso {
        const char* sequencia;
        const char* tabela;
        const char* chave;
    } casos[] = {{"KORVA_MAT.SQ_NOTA_SAIDA", "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA"},
                 {"KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sequencia);
        // One more draw plays the editor's next insert: a row with this key or a higher one would
        // mean that the run had numbered past the sequence.
        const int proxima = Conta(std::string("SELECT ") + c.sequencia + ".NEXTVAL FROM DUAL");
        EXPECT_EQ(Conta(std::string("SELECT COUNT(*) FROM ") + c.tabela + " WHERE " + c.chave +
                        " >= " + std::to_string(proxima)),
                  0);
    }
}

// A distribution by hand is the caller's to ask for; by piece the marchant notes follow
// in the same write.
TEST_F(FaturaSemJanela, WriteStepDistributesByHandOrByPiece) {
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 1}});
    // In the two cases by hand, resposta is what the callback returns. By piece the callback is
    // not called, and resposta is just the result expected in distribuido.
    struct Caso {
        const char* o_que;
        bool automatica;
        bool resposta;  // of the distribution by hand
        int notasMarchant;
    } casos[] = {{"by hand, done", false, true, 0}, {"by hand, refused", false, false, 0}, {"by piece", true, true, 1}};
    int romaneio = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        Romaneio(romaneio);
        int p = PedidoComItens(romaneio, 1, {{100, 20}}, {{"CODIGO_CLIENTE", 1}});
        t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT",
                 {{"ID_DISTRIBUICAO_MARCHANT", romaneio}, {"SEQUENCIAL_PEDIDO", p}, {"CODIGO_CLIENTE", 2}});
        t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM", {{"ID_DISTRIBUICAO_MARCHANT_ITEM", romaneio},
                                                          {"ID_DISTRIBUICAO_MARCHANT", romaneio},
                                                          {"QUANTIDADE", 33.333},
                                                          {"VALOR_UNITARIO", 20.015}});
        TRomaneioFaturar dados = Dados(romaneio);
        dados.marchant = true;
        TOpcoesFaturamento opcoes = ComData(agora);
        opcoes.distribuicaoAutomatica = c.automatica;
        // Counts the calls of distribui: one when the distribution is by hand, none when the run
        // does it by piece.
        int perguntas = 0;
        TPassosFaturamento passos;
        passos.distribui = [&] {
            ++perguntas;
            return c.resposta;
        };
        FaturaRomaneio run(t.Database(), dados, opcoes);
        EXPECT_FALSE(run.Recusa());
        TResultadoFaturamento feito = run.Grava(passos);
        // Compared as optionals, so a refusal has to come back as a held false and not as an empty
        // value, which stands for a run without distribution.
        EXPECT_EQ(feito.distribuido, std::optional<bool>(c.resposta));
        EXPECT_EQ(perguntas, c.automatica ? 0 : 1);
        const std::string r = std::to_string(romaneio);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M' AND SEQUENCIAL_ROMANEIO = " + r),
                  c.notasMarchant);
        if (c.notasMarchant) {
            EXPECT_EQ(Texto("SELECT TO_CHAR(VALOR_TOTAL, 'FM9990.00') FROM KORVA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M' "
                            "AND SEQUENCIAL_ROMANEIO = " +
                            r),
                      "667.16");
        }
        // Each case gets a load list of its own, since the rows of the one before stay in the
        // database.
        ++romaneio;
    }
}

// A failure inside the write undoes all of it.
TEST_F(FaturaSemJanela, AFailureInTheWriteStepUndoesIt) {
    // The automatic MDF-e brings the run to the routine that is made to fail, which is how the
    // error comes up inside the write and not in a check before it.
    t.Insert("KORVA_VEN.TRANSPORTADORA",
             {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"CGC", "11.444.777/0001-61"}, {"GERA_MDFE_AUTOMATICO", 1}});
    Romaneio(1);
    PedidoComItens(1, 1, {{2, 10}});
    db::RoutineRegistry& reg = db::RoutineRegistry::Default();
    auto original = reg.Find("KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO");
    db::Routine falha = *original;
    falha.body = [](db::RoutineCall& c) { c.Raise(20050, "Emitente sem certificado para o MDF-e."); };
    reg.Register(falha);
    // Typed lines are not asked for, so no commit comes between the invoices and the failure, and
    // the rollback can take everything.
    FaturaRomaneio run(t.Database(), Dados(1), {});
    EXPECT_ANY_THROW(run.Grava());
    // Put back before the checks, so later runs in this process find the saved routine again.
    reg.Register(*original);
    EXPECT_FALSE(t.Database().InTransaction());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 0);
}

// Each check answers with its kind and message, without a window; a load list that
// passes them gets none.
TEST_F(FaturaSemJanela, ChecksAnswerWithTheirRefusal) {
    using T = TRecusa::Tipo;
    // prepara changes the structs handed to the run and not the database, so nothing has to be
    // cleaned up between cases: r and o are built anew in each pass.
    struct Caso {
        const char* o_que;
        std::function<void(TRomaneioFaturar&, TOpcoesFaturamento&)> prepara;
        std::optional<T> tipo;  // none: no refusal
        std::string mensagem;
    } casos[] = {
        {"ready", [](TRomaneioFaturar&, TOpcoesFaturamento&) {}, std::nullopt, ""},
        {"freight not closed",
         [](TRomaneioFaturar&, TOpcoesFaturamento& o) { o.fechamentoFrete = true; },
         T::Aviso,
         "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do "
         "Romaneio: 1"},
        {"freight closed",
         [](TRomaneioFaturar& r, TOpcoesFaturamento& o) {
             o.fechamentoFrete = true;
             r.freteFechado = true;
         },
         std::nullopt, ""},
        {"marchant without distribution",
         [](TRomaneioFaturar& r, TOpcoesFaturamento& o) {
             // This test writes no distribution rows, so a marchant load list distributed by piece
             // is refused, with the plain message kind instead of a warning or an error.
             r.marchant = true;
             o.distribuicaoAutomatica = true;
         },
         T::Mensagem, "É necessário fazer a distribuição! "},
        {"weighing required",
         [](TRomaneioFaturar& r, TOpcoesFaturamento&) { r.obrigaPesagem = true; },
         T::Erro,
         "Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a pesagem para "
         "continuar com o faturamento!"},
        {"weighing required but not checked",
         [](TRomaneioFaturar& r, TOpcoesFaturamento& o) {
             r.obrigaPesagem = true;
             // conferePesagem is on by default, as the case before shows; switched off, it lets a
             // load list through although its weighing is required and missing.
             o.conferePesagem = false;
         },
         std::nullopt, ""},
        {"weighing without gross weight",
         [](TRomaneioFaturar& r, TOpcoesFaturamento&) { r.pesagem = 7; },
         T::Aviso,
         "ATENÇÃO! A Pesagem número 7 do dia 13/03/2024 não possui \"Peso Bruto\" informado!"},
    };
    // Weighing 7 exists for the whole table of cases but matters to the one that sets r.pesagem to
    // 7.
    t.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", 7}, {"DATA_CRIACAO", agora}, {"PESO_BRUTO", 0}});
    Romaneio(1);
    Pedido(1);
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        TRomaneioFaturar r = Dados(1);
        TOpcoesFaturamento o;
        c.prepara(r, o);
        std::optional<TRecusa> recusa = FaturaRomaneio(t.Database(), r, o).Recusa();
        ASSERT_EQ(recusa.has_value(), c.tipo.has_value());
        // The ASSERT has made sure that both sides agree, so a case without refusal ends here and
        // the lines below may dereference both optionals.
        if (!recusa) continue;
        EXPECT_EQ(recusa->tipo, *c.tipo);
        EXPECT_EQ(recusa->mensagem, c.mensagem);
    }
    // With its one order at 'E' the load list has nothing approved to invoice. This refusal has a
    // method of its own, apart from Recusa.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'E'");
    std::optional<TRecusa> pendentes = FaturaRomaneio(t.Database(), Dados(1), {}).RecusaPedidosPendentes();
    ASSERT_TRUE(pendentes);
    EXPECT_EQ(pendentes->mensagem,
              "Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é necessário que haja "
              "pelo menos um pedido Aprovado.");
}


// A load list with a reclassified item, the web hook configured: the run and its undo
// reach the API on the database file the workstation writes alone, each logged with the
// invoices, and the clerk never hears of another user's lock.
class FaturaComWebhook : public FaturaSemJanela {
protected:
    // In a file a second connection would meet the run's own lock, so the tests here show that the
    // call and its log entry get through while the run is writing.
    FaturaComWebhook() : FaturaSemJanela(testing_db::Storage::File) {}
    void SetUp() override {
        FaturaSemJanela::SetUp();
        // The process id in the name keeps test processes that run side by side from sharing a
        // settings file. KORVA_SETTINGS has to point to it before the certificate entry is written
        // below.
        configuracao = (std::filesystem::temp_directory_path() /
                        ("webhook-" + std::to_string(::getpid()) + ".ini")).string();
        ::setenv("KORVA_SETTINGS", configuracao.c_str(), 1);
        ui::FileSettings().WriteString("Webhooks", "Certificado", api.ArquivoCertificado());
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 61},
                                              {"NOME", "BrivaltoWebhooks"},
                                              {"URL", api.Endereco()},
                                              {"USUARIO", "webhook-erp"},
                                              {"SENHA", "s3nha-do-webhook"}});
        // Tied to the API row by key 61. The fake server is given its answers under the same
        // constant, so this row is what directs the call to them.
        t.Insert("KORVA_MAT.INTEGRACAO_RECURSO", {{"ID_INTEGRACAO_RECURSO", 610},
                                                  {"ID_INTEGRACAO_API", 61},
                                                  {"NOME_RECURSO", "Reclassificacao"},
                                                  {"STORED_PROCEDURE", fake_webhook::kReclassificacao}});
    }
    void TearDown() override {
        ::unsetenv("KORVA_SETTINGS");
        std::filesystem::remove(configuracao);
        FaturaSemJanela::TearDown();
    }
    // Load list 10's order, its item taken from the stock account of product 30 and
    // shipped in boxes of product 20.
    int RomaneioReclassificado() {
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                                {"GERA_DOC_SEM_VALIDADE_FISCAL", 0},
                                                {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
        Romaneio(10);
        const int p = PedidoComItens(10, 1, {{2, 10}}, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
        t.Insert("KORVA_FIS.TIPO_ITEM_EFD", {{"ID_TIPO_ITEM_EFD", 1}});
        // Together with the check below it covers both states of the fixture: an existing material
        // of product 30 is updated, a missing one is inserted with the same item type.
        t.Exec("UPDATE KORVA_MAT.MATERIAL SET ID_TIPO_ITEM_EFD = 1 WHERE SEQUENCIAL_PRODUTO = 30");
        if (Conta("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL WHERE SEQUENCIAL_PRODUTO = 30") == 0)
            t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 30}, {"SEQUENCIAL_PRODUTO", 30}, {"ID_TIPO_ITEM_EFD", 1}});
        t.Insert("KORVA_VEN.CONTA_CORRENTE_PRODUTO", {{"SEQUENCIAL_CONTA_CORRENTE", 74}, {"SEQUENCIAL_PRODUTO", 30}});
        // This makes the order a reclassified one: its item points to account entry 74, of product
        // 30, while the box added below holds product 20.
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQ_CONTA_CORRENTE_ENTRADA = 74 WHERE SEQUENCIAL_PEDIDO = " +
               std::to_string(p));
        // INSERT ... SELECT takes the item's key from the order, as PedidoComItens returns just
        // the order's. The box lies in warehouse 3, the one named in the refusal test's answer.
        t.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
               "CODIGO_ALMOXARIFADO, PESO) SELECT 1, SEQUENCIAL_ITEM_PEDIDO, 20, 3, 12.5 FROM KORVA_VEN.ITEM_PEDIDO "
               "WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p));
        return p;
    }
    // Joins the log entries in the order of their keys, so a test can compare the whole history,
    // and its sequence, in one string.
    std::string Log() {
        return Texto("SELECT LISTAGG(IDENTIFICADOR || '/' || CHAVE || '/' || SITUACAO, ' ') WITHIN GROUP (ORDER BY "
                     "ID_INTEGRACAO_LOG) FROM KORVA_MAT.INTEGRACAO_LOG");
    }

    fake_webhook::FakeWebhook api;
    std::string configuracao;
};

// Invoices load list 10 and then undoes it, checking after each half that one more call reached
// the API, that the order's situation agrees and that the log grew by one entry. The undo needs
// the note made by the run, so the halves depend on this order.
TEST_F(FaturaComWebhook, TheRunAndItsUndoReachTheApiAndLogWithTheInvoices) {
    const int p = RomaneioReclassificado();
    FaturaRomaneio run(t.Database(), Dados(10), ComData(core::EncodeDate(2024, 3, 14)));
    ASSERT_FALSE(run.Recusa());
    TPassosFaturamento passos;
    passos.boletos = [] {};
    ASSERT_NO_THROW(run.Grava(passos));
    EXPECT_FALSE(t.Database().InTransaction());
    ASSERT_EQ(api.Chamadas().size(), 1u);
    EXPECT_NE(api.Chamadas()[0].corpo.find(R"("operacao":"insert","id_integracao":10)"), std::string::npos)
        << api.Chamadas()[0].corpo;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 1);
    EXPECT_EQ(Log(), "INCLUSÃO/10/Integração Concluida");

    const int nota = Conta("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " +
                           std::to_string(p));
    // The undo gets the load list with its order and note, and a callback that sends the
    // notification; the "D" passed there arrives at the API as the delete operation.
    ASSERT_NO_THROW(edoc::integracoes::DesfazerFaturamento(t.Database(), {{10, p, nota, false}}, [](std::int64_t r) {
        edoc::integracoes::NotificarReclassificacaoWebhook(r, "D", true, *edoc::integracoes::ServicoWebhookPadrao());
    }));
    ASSERT_EQ(api.Chamadas().size(), 2u);
    EXPECT_NE(api.Chamadas()[1].corpo.find(R"("operacao":"delete","id_integracao":10)"), std::string::npos);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 0);
    EXPECT_EQ(Log(), "INCLUSÃO/10/Integração Concluida EXCLUSÃO/10/Integração Concluida");
}

// The API refuses the run: its message reaches the clerk and nothing is invoiced.
TEST_F(FaturaComWebhook, TheApisRefusalUndoesTheRun) {
    RomaneioReclassificado();
    // The answer is HTTP 200 with the error in its body, so the run has to read status and
    // message; the code alone would look like a success.
    api.DefineResposta("POST", fake_webhook::kReclassificacao,
                       {200, R"({"status":"Erro","message":"Almoxarifado 3 inexistente"})"});
    FaturaRomaneio run(t.Database(), Dados(10), ComData(core::EncodeDate(2024, 3, 14)));
    ASSERT_FALSE(run.Recusa());
    TPassosFaturamento passos;
    passos.boletos = [] {};
    try {
        run.Grava(passos);
        // Reached when Grava returns normally. An exception of another type is not caught here and
        // fails the test as well.
        ADD_FAILURE() << "the refusal was not reported";
    } catch (const core::Exception& e) {
        // The API's own text follows a fixed opening and a carriage return, so the clerk gets to
        // read the reason.
        EXPECT_EQ(e.Message(), "Erro ao comunicar com o WebHooks \rAlmoxarifado 3 inexistente");
    }
    EXPECT_FALSE(t.Database().InTransaction());
    // The refused call is not repeated, and no invoice or invoiced order is left behind.
    EXPECT_EQ(api.Chamadas().size(), 1u);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 0);
}

}  // namespace
}  // namespace fat
