// The load-list closing window opened by the workbench on one of its load lists: what it
// shows, the limits an item post checks, missing items, and closing and reopening.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "invoicing/closing/ContextoFechamento.h"
#include "invoicing/closing/FechamentoRomaneio.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/freight/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "invoicing/run/FaturaRomaneio.h"
#include "invoicing/tests/Fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/UpdateSQL.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/forms/U_Login_Confirmacao.h"
#include "testing/files/TempDir.h"

namespace fat {
namespace {

// Common ground of the window tests. SetUp seeds the master rows, Carga adds load lists on top of
// them, Janela opens the window modally and runs a test's script inside it, and Peso and Valor act
// on the items and read the tables back. Expectations on messages have to be queued with the robot
// before the step that raises them, since the dialogs open inside that step.
class Fechamento : public Bancada {
protected:
    using Bancada::Bancada;
    // Null until the first Janela call opens the workbench; later calls in the same test use the
    // same one. A test that needs the workbench before its first Janela call has to open it and
    // click the same three boxes itself, as the freight panel test does.
    TF_Faturamento* bancada = nullptr;
    // Read on each Janela call and only able to switch the workbench's flag on: setting it back to
    // false leaves bancada->frete as it was. A test that has to leave the freight mode clears
    // bancada->frete itself.
    bool frete = false;  // the workbench opens the window for the freight
    void SetUp() override {
        // The base runs first because the update of EMPRESA below changes only companies that are
        // already there; this fixture inserts none. The derived fixtures chain their SetUp in the
        // same way and for the same reason.
        Bancada::SetUp();
        t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 55}, {"NOME", "BRASIL (55)"}});
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_PAIS = 55");
        // The credit limit stops a post only when the customer's BLOQUEIO_LIMITE and this
        // category's BLOQUEIO_POR_LIMITE are both 1. The category starts as blocking, so a test
        // switches the check on by changing the customer alone.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"BLOQUEIO_POR_LIMITE", 1}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "MERCADO SETE"}});
        // The net weight of 2 kg per unit is what the quantity check divides by: 20 kg should be
        // 10 units. Code 0123 is also what the scale files name, so changing either value here
        // changes expected figures far down in the tests.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1},
                                       {"CODIGO_PRODUTO", "0123"},
                                       {"DESCRICAO", "PICANHA"},
                                       {"UNIDADE", "KG"},
                                       {"PESO_LIQUIDO", 2}});
        // Carrier 5 is the one the tests attach when a load list has to get through closing or
        // show the transport page. A load list that does not name it in its extra fields is used
        // where the carrier plays no part.
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"RAZAO_SOCIAL", "RODOFRIO"}});
    }
    // A load list (of today, open) with one order of customer 7 and one item shipped
    // without reader: 10 kg at 10.00 (worth 100.00).
    int Carga(int seq, Row extra = {}, double peso = 10, double quantidade = 5) {
        // Without a null NUMERO_LACRE in the extra fields the load list comes out sealed, and the
        // window then shows it as closed with read-only item columns. That is why tests that post
        // items or close the load list pass db::Value() for the seal.
        Romaneio(seq, extra);
        // Dates count in days, so 0.1 is 2 h 24 min: with the test clock at 13/03/2024 10:00 the
        // order is issued at 07:36 of the same day. It must stay on today's date, because the
        // per-day limit adds up the orders of the day.
        int p = Pedido(seq, "A",
                       {{"CODIGO_CLIENTE", 7}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"DATA_EMISSAO", agora - 0.1}});
        // Turns the item that came with the order into one shipped without reader.
        // QUANTIDADE_ORIGINAL equals QUANTIDADE so that an item marked missing, whose quantity
        // goes to 0, has 10 to return to. EXPEDIDO 0 means still to be shipped, which closing
        // changes to 1.
        t.Exec(
            "UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, MODO_EMBARQUE = 'B', "
            "TIPO_UNIDADE_MEDIDA = 'P', VALOR_UNITARIO = 10, QUANTIDADE = 10, QUANTIDADE_ORIGINAL = 10, "
            "QUANTIDADE_PESO = " +
            std::to_string(peso) + ", QUANTIDADE_EXPEDIDO = " + std::to_string(quantidade) +
            ", EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p));
        // The order's key, not its number: the scale files are named by it, and the messages that
        // quote an order number show 1000 plus this key.
        return p;
    }
    // Opens the window on the load list and runs the script inside it.
    void Janela(int romaneio, const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& script) {
        // The boxes are clicked only when the workbench is first opened. A click toggles a box, so
        // repeating this on a second call would take back what the first one set and change which
        // load lists the workbench shows.
        if (!bancada) {
            bancada = Abre();
            for (ui::CheckBox* c : {bancada->cbAptosFaturar, bancada->cbFaturados, bancada->cbAutorizados})
                robot.Click(*c);
        }
        auto* f = bancada;
        if (frete) f->frete = true;
        // The workbench may have been open since an earlier call, so its list is read again to
        // pick up load lists inserted or changed by SQL in between. Without this the Locate below
        // would search the old rows.
        f->Q_Romaneio->Close();
        f->Q_Romaneio->Open();
        // A failed ASSERT leaves this helper, not the test: the script is then not run, the
        // failure is recorded, and the test body carries on after the Janela call. Checks that
        // follow such a call can therefore fail as a consequence.
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio)));
        // The window gets at the workbench through the context object, and CreateForm leaves the
        // new form in the global pointer, from which it is picked up on the next line.
        ui::CreateForm<TF_Faturamento_Detalhe_Romaneio>(ui::Application, F_Faturamento_Detalhe_Romaneio,
                                                        ContextoFechamentoRomaneio(*f));
        auto* j = F_Faturamento_Detalhe_Romaneio;
        // Replaced before the window is shown, because opening it may already refresh the credit
        // history and wait between tries. With a do-nothing pause a failing refresh costs no
        // seconds. The credit test puts its own recorder here later, from inside the script.
        j->Pausa = [](int) {};
        // Registered before AlteraRegistro, which shows the window modally and returns only after
        // it closes: the script has to run from within that call. Captures by reference are fine
        // here, since script and j outlive the modal loop.
        robot.OnModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form&) {
            script(*j);
            // Whatever the script left half typed is thrown away, items first and then the load
            // list, so the window closes without an open edit. A script that wants a value in the
            // database must post, save or close the load list itself.
            if (j->Q_Item_Pedido->State() != db::DataSetState::Browse) j->Q_Item_Pedido->Cancel();
            if (j->MainTable->State() != db::DataSetState::Browse) j->MainTable->Cancel();
            // Overwrites a result that a button of the window may have set, such as that of a
            // successful save. A test interested in that result has to read it inside the script,
            // as the failed-save test does with fechou.
            j->SetModalResult(ui::mrCancel);
        });
        j->AlteraRegistro(f->Q_Romaneio);
        // The window lives for one call only. A script must not keep j or its datasets for later;
        // the next Janela call builds a new window, which reads parameters and load list afresh.
        delete j;
    }
    // Posts a new weight on the first item; false when a check refused it.
    static bool Peso(TF_Faturamento_Detalhe_Romaneio& j, double peso) {
        // Goes to the first item and runs the post with its checks, as leaving the grid row would.
        // Only EAbort, the exception of a refusal already told to the user, becomes false; other
        // exceptions go on and fail the test. After a refusal the dataset is still in edit, so the
        // caller cancels it.
        j.Q_Item_Pedido->First();
        j.Q_Item_Pedido->Edit();
        j.Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->SetAsFloat(peso);
        try {
            j.Q_Item_Pedido->Post();
            return true;
        } catch (const core::EAbort&) {
            return false;
        }
    }
    std::string Valor(const std::string& sql) {
        // The text is wrapped as a scalar subquery, so it must give one column and at most one
        // row. Numbers come back as text with a decimal comma, 22.35 as "22,35"; some tests
        // multiply by 10 or 100 so that they compare whole numbers.
        auto q = NovaQuery({"SELECT (" + sql + ") V FROM DUAL"});
        q->Open();
        return q->FieldByName("V")->AsString();
    }
};

// The record editor's save that fails, because another station holds the write lock past
// the time-out or because the database refuses a value when the row is written, keeps the
// window and the clerk's values; saving again once the cause is gone writes them.
class FechamentoComOutraConexao : public Fechamento {
protected:
    // Kept in a file because the test opens the same database through a second connection. A
    // database in memory belongs to its own connection, and the second one would have no file to
    // open.
    FechamentoComOutraConexao() : Fechamento(testing_db::Storage::File) {}
};

TEST_F(FechamentoComOutraConexao, ASaveThatFailedIsWrittenByTheNextSave) {
    Carga(1, {{"NUMERO_LACRE", db::Value()}, {"SEQUENCIAL_TRANSPORTADORA", 5}});
    // The raw SQLite handle of the program's own connection. It serves twice: to find the name of
    // the database file for the second connection, and to shorten the time this connection waits
    // for a lock.
    sqlite3* h = static_cast<sqlite3*>(t.Database().HandOver().session);
    sqlite3* outra = nullptr;
    ASSERT_EQ(sqlite3_open(sqlite3_db_filename(h, "main"), &outra), SQLITE_OK);
    // Set on the program's handle, not on the other station's: the save that meets the lock gives
    // up after about 50 ms, so the test sees the time-out without a real wait.
    sqlite3_busy_timeout(h, 50);
    // A column of the load list as another station reads it.
    auto gravado = [&](const std::string& coluna) {
        // Reads through the second connection, which sees committed data only; a value that is
        // merely typed in the window, or written in an open transaction, does not show. A missing
        // row and a null get different texts, so neither can pass for the other.
        sqlite3_stmt* st = nullptr;
        // The table name stands in double quotes because, to SQLite, KORVA_VEN.ROMANEIO is here
        // one table name that contains a dot, not a table inside a schema.
        sqlite3_prepare_v2(outra,
                           ("SELECT " + coluna + " FROM \"KORVA_VEN.ROMANEIO\" WHERE SEQUENCIAL_ROMANEIO = 1").c_str(),
                           -1, &st, nullptr);
        std::string v = "(nenhuma linha)";
        if (sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_type(st, 0) == SQLITE_NULL ? "(nulo)"
                                                          : reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The text has been copied into v by now, which matters because SQLite frees it with the
        // statement. Ending the statement also ends this connection's read, which could otherwise
        // keep the program's next save from getting its lock.
        sqlite3_finalize(st);
        return v;
    };
    // One way for a save to fail. causa and fim bracket the failure: the lock is taken and given
    // back, while the refused value needs neither, being its own cause; there the cure is the
    // different text in corrigido.
    struct Caso {
        const char* o_que;
        std::string coluna;
        std::string valor;                 // what the clerk types first
        const char* erro;                  // what the save says
        std::function<void()> causa, fim;  // make the save fail, then take the cause away
        std::string corrigido;             // what the clerk saves at last
    } casos[] = {
        {"the write lock held by another station", "NUMERO_LACRE", "LACRE-9", "ORA-00054",
         [&] { ASSERT_EQ(sqlite3_exec(outra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); },
         [&] { sqlite3_exec(outra, "ROLLBACK", nullptr, nullptr, nullptr); }, "LACRE-9"},
        {"a value the database refuses", "QUANTIDADE_PALLET", "12345678901", "ORA-01438", [] {}, [] {}, "12"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        // Emptied before each case, so that "(nulo)" after the failed save shows that nothing was
        // written, and is not left over from the row's first values.
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET " + c.coluna + " = NULL");
        bool fechou = false;
        Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            j.MainTable->Edit();
            j.MainTable->FieldByName(c.coluna)->SetAsString(c.valor);
            // The lock is taken once the window is open and the value typed, so it is the save
            // that runs into it and not the reading or writing done while the window opens.
            c.causa();
            robot.ExpectMessageContaining(c.erro);
            robot.Click(*j.B_Grava);
            EXPECT_EQ(j.ModalResult(), ui::mrNone) << "the window stays";
            // The failed save must have rolled back. A transaction left open would keep its locks
            // and would make the second save join the remains of the first.
            EXPECT_FALSE(t.Database().InTransaction());
            EXPECT_EQ(j.MainTable->FieldByName(c.coluna)->AsString(), c.valor) << "the clerk's value stays";
            EXPECT_EQ(gravado(c.coluna), "(nulo)");
            // The cause goes away before the second click, on the same window: the point is that
            // the clerk need not reopen the load list or type the other values again.
            c.fim();
            // Either state is accepted after a failed save. If the dataset fell back to browse, it
            // has to be put in edit again before a field can be set.
            if (j.MainTable->State() == db::DataSetState::Browse) j.MainTable->Edit();
            j.MainTable->FieldByName(c.coluna)->SetAsString(c.corrigido);
            robot.Click(*j.B_Grava);
            // Taken here, inside the script, because Janela replaces the modal result as soon as
            // the script returns.
            fechou = j.ModalResult() != ui::mrNone;
        });
        EXPECT_TRUE(fechou);
        EXPECT_EQ(gravado(c.coluna), c.corrigido);
    }
    sqlite3_close(outra);
}

TEST_F(Fechamento, ShowsTheStateOfTheLoadList) {
    // The null seal makes load list 1 an open one; load list 2 keeps the seal it gets by default
    // and is shown as closed. The two windows below differ through that field alone.
    Carga(1, {{"NUMERO_LACRE", db::Value()}});
    Carga(2);  // sealed
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_EQ(j.Caption(), "Detalhes Romaneio");
        EXPECT_EQ(j.btnEncerrar->Caption(), "&Fechar Romaneio");
        EXPECT_TRUE(j.btnEncerrar->Enabled());
        EXPECT_FALSE(j.colPeso->ReadOnly());
        EXPECT_TRUE(j.TabPedidoSemLeitor->TabVisible());
        EXPECT_FALSE(j.TabPedidoSemLeitorLotavia->TabVisible());
        EXPECT_EQ(j.PageControl1->ActivePageIndex(), 0);
        // Panel1 is open as long as the load list has no invoice; the next test but one adds an
        // invoice and finds it disabled.
        EXPECT_TRUE(j.Panel1->Enabled()) << "no invoices yet";
        EXPECT_FALSE(j.TabSheet3->TabVisible()) << "no CSN control";
        EXPECT_EQ(j.MainTable->FieldByName("PLACA_VEICULO")->EditMask(), "lll 9a99");
    });
    Janela(2, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_EQ(j.btnEncerrar->Caption(), "&Reabrir Romaneio");
        // On a closed load list the item columns are locked, so weights, quantities and the
        // missing mark can be changed only after reopening.
        EXPECT_TRUE(j.colPeso->ReadOnly());
        EXPECT_TRUE(j.colQuantidade->ReadOnly());
        EXPECT_TRUE(j.colEmFalta->ReadOnly());
    });
}

// The modality box lists the NF-e modalities (all of them from layout 4 on) and, for a
// load list without one, shows the first without writing it.
TEST_F(Fechamento, TheModalityBoxListsTheNFeModalitiesAndOnlyShowsOneForAnEmptyLoadList) {
    // Seven modalities, one of them, 5, known only from layout 4 on. The box should therefore
    // offer six entries under layout 3.10 and seven under 4.00.
    for (int m : {0, 1, 2, 3, 4, 5, 9})
        t.Insert("KORVA_FIS.MODALIDADE_FRETE_NFE",
                 {{"CODIGO_MODALIDADE_FRETE", m}, {"DESCRICAO", "MODALIDADE " + std::to_string(m)}});
    // Load list 1 has no modality, to show that the box displays the first entry while the field
    // stays null; load list 2 has the last one, to show that an existing value is displayed as it
    // is.
    Carga(1, {{"CODIGO_MODALIDADE_FRETE", db::Value()}});
    Carga(2, {{"CODIGO_MODALIDADE_FRETE", 9}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_EQ(j.dblkModalidadeFrete->ListItems().size(), 6u) << "layout 3.10 has no modality 5";
        EXPECT_EQ(j.dblkModalidadeFrete->KeyValue().Integer(), 0);
        EXPECT_EQ(j.dblkModalidadeFrete->Text(), "0 - MODALIDADE 0");
        // The displayed entry must not reach the field: otherwise merely opening and saving a load
        // list would give it a modality that nobody chose.
        EXPECT_TRUE(j.MainTable->FieldByName("CODIGO_MODALIDADE_FRETE")->IsNull());
    });
    Janela(2,
           [&](TF_Faturamento_Detalhe_Romaneio& j) { EXPECT_EQ(j.dblkModalidadeFrete->Text(), "9 - MODALIDADE 9"); });
    // Changed while the workbench is already open; the next window lists the seventh modality, so
    // this parameter is read when a window opens.
    Parametro(1, "VERSAO_XML_NFE", db::Value("4.00"));
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) { EXPECT_EQ(j.dblkModalidadeFrete->ListItems().size(), 7u); });
}

TEST_F(Fechamento, AnInvoicedLoadListShowsLockedAndAnOtherBusinessTypesItsOwnPage) {
    // Built from the common load list and then changed step by step: an invoice for its order,
    // another line of business for the company, and an entity of type E for the customer. Each
    // step accounts for a different group of the checks below.
    int p = Carga(1);
    Nota(p, 1, "I");
    // With this line of business the items without reader appear on the second item page instead
    // of the first. The two pages exclude each other, as the pair of TabVisible checks here and in
    // the state test shows.
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 3}, {"TIPO_ENTIDADE", "E"}});
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ID_ENTIDADE = 3");
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_FALSE(j.Panel1->Enabled());
        EXPECT_FALSE(j.btnEncerrar->Enabled()) << "billed";
        EXPECT_TRUE(j.TabPedidoSemLeitorLotavia->TabVisible());
        EXPECT_FALSE(j.TabPedidoSemLeitor->TabVisible());
        EXPECT_TRUE(j.v_pedido_exportacao) << "a foreign customer";
        // An empty mask accepts plates of any shape; the same field of a load list with a domestic
        // customer and the usual line of business has the mask "lll 9a99".
        EXPECT_EQ(j.MainTable->FieldByName("PLACA_VEICULO")->EditMask(), "");
        EXPECT_FALSE(j.colNrLote->ReadOnly());
    });
}

// The three limits of an item post, on a load list worth 100.00 (10 kg at 10.00).
TEST_F(Fechamento, ItemPostsStopAtTheLimits) {
    // A case names the setup that differs from the reset state, the new weight and the refusal. A
    // null mensagem means that the post must pass. At 10.00 a kilo, 100.001 kg is 1000.01 and
    // exceeds a limit of 1000, while 100 kg is exactly 1000 and passes: only going above the limit
    // is refused.
    struct Caso {
        const char* o_que;
        std::function<void()> prepara;
        double peso;  // the new weight: the order is worth peso × 10
        const char* mensagem;
    } casos[] = {
        {"lowering the value is never checked",
         [&] { t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_PEDIDO = 1, BLOQUEIO_LIMITE = 1"); }, 9, nullptr},
        {"per-order limit 0 is never exceeded", [&] {}, 20, nullptr},
        {"per-order limit 1000, order 1000.01", [&] { t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_PEDIDO = 1000"); },
         100.001, "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"},
        {"per-order limit 1000, order 1000", [&] { t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_PEDIDO = 1000"); }, 100,
         nullptr},
        {"credit: 100.00 more with 99.99 available",
         [&] { t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 99.99, BLOQUEIO_LIMITE = 1"); }, 20,
         "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"},
        {"credit: the customer not blocked",
         [&] { t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 99.99, BLOQUEIO_LIMITE = 0"); }, 20, nullptr},
        {"credit: the category not blocking",
         [&] {
             // Both updates are needed for the case: the customer is blocked and has 99.99 left,
             // just as in the refused credit case, and the post passes only because the category
             // does not block.
             t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 99.99, BLOQUEIO_LIMITE = 1");
             t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 0");
         },
         20, nullptr},
    };
    // The credit check looks at the increase, not at the whole order: going from 10 to 20 kg adds
    // 100.00, which is more than the 99.99 available. Going down to 9 kg passes even with a
    // per-order limit of 1, since lowering the value is not checked.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        // Removed from the items upwards so that no row is left without its parent, and removed
        // completely so that Carga can use load-list key 1 again in the next case.
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        // Puts the customer back to no limits, counted per order, because each case changes these
        // columns and the next one must not inherit them.
        t.Exec(
            "UPDATE KORVA_VEN.CLIENTE SET LIMITE_PEDIDO = NULL, LIMITE_CREDITO = NULL, BLOQUEIO_LIMITE = NULL, "
            "TIPO_LIMITE_PEDIDO = 'P'");
        t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
        Carga(1, {{"NUMERO_LACRE", db::Value()}});
        // Runs after the reset and after Carga, so that a case's setup has the last word, and
        // before the window opens, so that the window reads it.
        c.prepara();
        Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            if (c.mensagem) robot.ExpectMessage(c.mensagem);
            EXPECT_EQ(Peso(j, c.peso), c.mensagem == nullptr);
            // A refusal leaves the item in edit with what was typed, so that the clerk can correct
            // it; the database keeps the old weight.
            if (c.mensagem) { EXPECT_EQ(j.Q_Item_Pedido->State(), db::DataSetState::Edit) << "the typed value stays"; }
            j.Q_Item_Pedido->Cancel();
        });
    }
}

// Per-day limit 5000: other orders of the day 4000, the load list worth 900.
TEST_F(Fechamento, ThePerDayLimitCountsTheOtherOrdersOfTheDay) {
    // Value of the day's other orders, new weight of this load list's item, and whether the post
    // passes. With 4000 elsewhere, 95 kg is worth 950 and gives 4950, within 5000; 105 kg is worth
    // 1050 and gives 5050, which is refused.
    struct Caso {
        double outros, peso;
        bool passa;
    } casos[] = {{5000, 200, true}, {4000, 95, true}, {4000, 105, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.outros) + " " + std::to_string(c.peso));
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_PEDIDO = 5000, TIPO_LIMITE_PEDIDO = 'D'");
        // Starts at 90 kg, worth 900, so that the new weights of the cases are increases; a lower
        // value would pass unchecked.
        Carga(1, {{"NUMERO_LACRE", db::Value()}}, 90);
        // The second order belongs to another load list but to the same customer and day, which is
        // what a limit per day has to bring together.
        int outro = Carga(2);
        // At a unit price of 10 a tenth of the wanted value is the quantity: 400 units make 4000.
        // The order is left unshipped.
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = " + std::to_string(c.outros / 10) +
               ", EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = " + std::to_string(outro));
        Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            if (!c.passa) robot.ExpectMessage("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
            EXPECT_EQ(Peso(j, c.peso), c.passa);
            j.Q_Item_Pedido->Cancel();
        });
    }
}

// Marking an item missing takes its quantity and weight to 0, labels it and counts it as shipped,
// so that it no longer holds up the order. Taking the mark back restores the quantity of 10,
// clears the label and makes the item unshipped again.
TEST_F(Fechamento, MarkingAnItemMissingAndBack) {
    Carga(1, {{"NUMERO_LACRE", db::Value()}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        auto* q = j.Q_Item_Pedido;
        q->Edit();
        q->FieldByName("CANCELADO")->SetAsInteger(1);
        // Called by hand because setting the field in code does not go through the grid's editor,
        // whose change event does the work. It must run between the change and the post, as it
        // fills the other fields of the row being edited.
        j.grdFamiliaGrupoDBTableView1Column9PropertiesEditValueChanged(j.grdFamiliaGrupo);
        q->Post();
        EXPECT_EQ(Valor("SELECT QUANTIDADE || ':' || QUANTIDADE_PESO || ':' || EXPEDIDO || ':' || ROTULO FROM "
                        "KORVA_VEN.ITEM_PEDIDO"),
                  "0:0:1:CANCELADO");
        q->Edit();
        q->FieldByName("CANCELADO")->SetAsInteger(0);
        j.grdFamiliaGrupoDBTableView1Column9PropertiesEditValueChanged(j.grdFamiliaGrupo);
        q->Post();
        EXPECT_EQ(Valor("SELECT QUANTIDADE || ':' || EXPEDIDO || ':' || NVL(ROTULO,'-') FROM KORVA_VEN.ITEM_PEDIDO"),
                  "10:0:-");
    });
}

TEST_F(Fechamento, ClosingChecksThenReleasesAndReopeningUndoes) {
    // The carrier is there from the start, so the missing seal is the only thing that stops the
    // first closing.
    Carga(1, {{"NUMERO_LACRE", db::Value()}, {"SEQUENCIAL_TRANSPORTADORA", 5}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        // Queued in the order in which the window speaks: the question comes first, and the seal
        // is checked only after Yes. Both must be queued before the click.
        robot.ExpectMessage("Deseja fechar o Romaneio? ", ui::mrYes);
        robot.ExpectMessage("Atenção! É necessário informar o número do lacre!");
        robot.Click(*j.btnEncerrar);
        EXPECT_EQ(j.btnEncerrar->Caption(), "&Fechar Romaneio");

        // No call to Edit: the window keeps its load-list row in edit, also after a closing that
        // was refused, so the seal can be typed straight away.
        j.MainTable->FieldByName("NUMERO_LACRE")->SetAsString("L-77");
        robot.ExpectMessage("Deseja fechar o Romaneio? ", ui::mrYes);
        robot.Click(*j.btnEncerrar);
        EXPECT_EQ(j.btnEncerrar->Caption(), "&Reabrir Romaneio");
        // Read from the table while the window is still open, so the closing has written the seal
        // and the releasing user by itself, without a click on the save button.
        EXPECT_EQ(Valor("SELECT NUMERO_LACRE || ':' || USUARIO_LIBERACAO_FATURAMENTO FROM KORVA_VEN.ROMANEIO"),
                  "L-77:" + UsuarioAtual());
        // Closing has shipped the item without reader; it was at 0 since Carga.
        EXPECT_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO"), "1");

        robot.ExpectMessage("Deseja reabrir o romaneio? ", ui::mrYes);
        robot.Click(*j.btnEncerrar);
        EXPECT_EQ(j.btnEncerrar->Caption(), "&Fechar Romaneio");
        // Reopening clears the releasing user and also the seal, so the seal has to be typed again
        // before the next closing.
        EXPECT_EQ(Valor("SELECT NVL(NUMERO_LACRE,'-') || ':' || NVL(USUARIO_LIBERACAO_FATURAMENTO,'-') FROM "
                        "KORVA_VEN.ROMANEIO"),
                  "-:-");
        EXPECT_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO"), "0");

        // Closed again and invoiced by the run while the window is open: its orders keep
        // their billing day, and the reopening is refused.
        j.MainTable->FieldByName("NUMERO_LACRE")->SetAsString("L-78");
        robot.ExpectMessage("Deseja fechar o Romaneio? ", ui::mrYes);
        robot.Click(*j.btnEncerrar);
        // Invoices through the run itself and not through the window, which therefore knows
        // nothing of it. The reopening must look at the database at the moment of the click, or it
        // would undo a load list that is already billed.
        TRomaneioFaturar faturar;
        faturar.romaneio = 1;
        faturar.empresa = 1;
        FaturaRomaneio(t.Database(), faturar, {}).Grava();
        // NVL2 adds the word only when the billing date is filled, so one text checks both the
        // order's status and that the date has been kept.
        EXPECT_EQ(Valor("SELECT SITUACAO || NVL2(DATA_FATURAMENTO, ' faturado', '') FROM KORVA_VEN.PEDIDO"),
                  "F faturado");
        // The refusal comes after the Yes, not instead of the question, and the button keeps the
        // caption of a closed load list.
        robot.ExpectMessage("Deseja reabrir o romaneio? ", ui::mrYes);
        robot.ExpectMessage("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!");
        robot.Click(*j.btnEncerrar);
        EXPECT_EQ(j.btnEncerrar->Caption(), "&Reabrir Romaneio");
    });
}

// 2 kg per unit: 10 units of 21.5 kg pass, of 23 kg stop (12 expected).
TEST_F(Fechamento, TheQuantityWeightCheck) {
    // The comparison of quantity and weight is made only for companies with this parameter on; the
    // other closing tests leave it as it is and close 5 units weighing 10 kg.
    Parametro(1, "CONSISTE_EXPED_PESO_LIQUIDO", 1);
    // Two weights for the same 10 units. 23 kg at 2 kg a unit is 11.5, told as 12 expected, and is
    // refused; 21.5 kg is 10.75 and passes, so the check does not ask for an exact match.
    for (double peso : {21.5, 23.0}) {
        SCOPED_TRACE(peso);
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        int p = Carga(1, {{"NUMERO_LACRE", "L1"}, {"SEQUENCIAL_TRANSPORTADORA", 5}}, peso, 10);
        // The seal given to Carga is taken out again, so that the window finds the load list open
        // and the closing is what puts the seal in.
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
        Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            j.MainTable->FieldByName("NUMERO_LACRE")->SetAsString("L1");
            robot.ExpectMessage("Deseja fechar o Romaneio? ", ui::mrYes);
            // 22 merely separates the two weights of this loop; it is not the limit used by the
            // check. The message quotes the order number, 1000 plus the order's key.
            if (peso > 22)
                robot.ExpectMessage("Atenção! Quantidade x Peso divergente. Pedido: " + std::to_string(1000 + p) +
                                    ", Produto 0123 - PICANHA. Quantidade Prevista 12 quantidade informada 10");
            robot.Click(*j.btnEncerrar);
            EXPECT_EQ(j.btnEncerrar->Caption(), peso > 22 ? "&Fechar Romaneio" : "&Reabrir Romaneio");
        });
    }
}

// ---- weights -------------------------------------------------------------------------------

// One line as the scales write it (fixed columns).
std::string LinhaPeso(int pedido, const char* caixa1, const char* caixa2, const char* produto, const char* peso,
                      const char* data = "20240315", const char* hora = "0745") {
    // The line is 75 characters long, so 128 is enough. Counting from 0, the order is at 0, the
    // two box parts at 7 and 16, the product at 28, the weight at 38, the packaging at 47, the
    // date at 62 and the time at 71. A shorter value is padded and keeps the later columns in
    // place; a longer one would shift them.
    char b[128];
    std::snprintf(b, sizeof b, "%06d %-8s %-3s%9s%-4s%6s%-8s %-7s %-3s%4s%-8s %-4s", pedido, caixa1, caixa2, "",
                  produto, "", peso, "000,500", "001", "", data, hora);
    return b;
}

TEST(LinhaPeso, BoxNumbersLotIdsAndDates) {
    // A box part of zeros means that the scales gave no box number, and one is made up: 9, the
    // product 0123 and the weight's digits 001234 without the last decimal give 90123001234. A
    // real number is its two parts joined, 12345678 and 901. The lot id begins with the box number
    // and ends with the production date as 240315.
    struct Caso {
        const char *caixa1, *caixa2, *produto, *peso, *caixa, *lote;
    } casos[] = {
        {"00000000", "000", "0123", "0012,345", "90123001234",
         "901230012340000000000123001234502403"
         "15"},
        {"12345678", "901", "0123", "0012,345", "12345678901",
         "123456789010000000000123001234502403"
         "15"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        // The reader is a static function working on the text alone, so this test needs neither
        // database nor window and uses plain TEST.
        auto l = TF_Faturamento_Detalhe_Romaneio::LeLinhaPeso(LinhaPeso(4711, c.caixa1, c.caixa2, c.produto, c.peso));
        EXPECT_EQ(l.numeroCaixa, c.caixa);
        EXPECT_EQ(l.idLote, c.lote);
        EXPECT_EQ(l.pedido, 4711);
        EXPECT_DOUBLE_EQ(l.peso, 12.345);
        EXPECT_DOUBLE_EQ(l.pesoEmbalagem, 0.5);
        EXPECT_EQ(l.producao, core::EncodeDateTime(2024, 3, 15, 7, 45, 0));
    }
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::NomeArquivoPeso(4711), "004711.EXP");
    // The weight takes a decimal comma and no thousands point: 12.345,0 fills the column exactly
    // and is still refused, so that a weight in another notation is not read as a different
    // number.
    EXPECT_THROW(TF_Faturamento_Detalhe_Romaneio::LeLinhaPeso(LinhaPeso(1, "00000000", "000", "0123", "12.345,0")),
                 core::EConvertError);
    // A bad production date or time is told as such, whatever is wrong with it.
    struct Data {
        // The ways to be wrong: month 13, a digit missing, blanks among the digits, hour 25 with
        // minute 60, a time of one digit, dashes, and nothing at all. Short texts are padded by
        // LinhaPeso, so the reader meets blanks where digits belong.
        const char *data, *hora;
    } datas[] = {{"20241315", "0745"},
                 {"2024031", "0745"},
                 {"   1 315", "0745"},
                 {"20240315", "2560"},
                 {"20240315", "7"},
                 {"2024-3-5", "0745"},
                 {"", ""}};
    for (const Data& d : datas) {
        SCOPED_TRACE(std::string(d.data) + "/" + d.hora);
        // Caught by hand instead of with EXPECT_THROW because the text matters: a failed number
        // conversion has the same exception type, and the clerk should be told that the production
        // date is wrong.
        try {
            TF_Faturamento_Detalhe_Romaneio::LeLinhaPeso(
                LinhaPeso(1, "00000000", "000", "0123", "0012,345", d.data, d.hora));
            ADD_FAILURE() << "read";
        } catch (const core::EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find("não é uma data de produção válida"), std::string::npos) << e.what();
        }
    }
}

// Adds the files of the scales to the window fixture. Arquivo writes one file per order, Importa
// opens the window on the folder and clicks the import, and Lotes counts the boxes that reached
// the database.
class Pesos : public Fechamento {
protected:
    using Fechamento::Fechamento;
    // A folder of its own for each test, because googletest builds a new fixture object per test;
    // files from one test cannot be found by another.
    testing_files::TempDir pasta;
    void Arquivo(int pedido, const std::vector<std::string>& linhas) {
        // The file's name comes from the order's key by the same function the import uses. Opening
        // it for output empties an earlier file of that name, which lets a test put a bad file
        // right by calling this again.
        std::ofstream f(pasta / TF_Faturamento_Detalhe_Romaneio::NomeArquivoPeso(pedido));
        for (auto& l : linhas) f << l << "\r\n";
    }
    // Counts the boxes of all orders, so a test with several orders has to expect their sum.
    int Lotes() { return std::stoi(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE")); }
    void Importa(int romaneio) {
        Janela(romaneio, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            // Set in the script, after the window has been created, and so in place of the folder
            // the window took from its configuration. The import button is reached through
            // CheckBox1, hence the click before the check that it is enabled.
            j.PastaArquivosPeso = pasta.path.string();
            robot.Click(*j.CheckBox1);
            ASSERT_TRUE(j.b_ImportaPesos->Enabled());
            robot.Click(*j.b_ImportaPesos);
        });
    }
};

// The folder is the installation's: the environment first, then the settings, else the
// temporary folder.
TEST_F(Pesos, TheFolderIsASetting) {
    // The environment goes before the settings, so a variable inherited from the shell that runs
    // the tests would hide what is checked next.
    unsetenv("KORVA_PASTA_PESOS");
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::PastaPesosConfigurada(), DiretorioTemporario());
    ui::Application->Settings().WriteString("Expedicao", "PastaArquivosPeso", "/srv/balancas");
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::PastaPesosConfigurada(), "/srv/balancas");
    // Now all three sources differ: the settings still name /srv/balancas, and the window below
    // must come up with the folder from the environment.
    setenv("KORVA_PASTA_PESOS", pasta.path.c_str(), 1);
    int a = Carga(1, {{"NUMERO_LACRE", db::Value()}}, 0, 0);
    Arquivo(a, {LinhaPeso(a, "00000000", "000", "0123", "0012,345")});
    // Unlike Importa, this script does not set the folder: the window must have found it by
    // itself, and the imported box proves that it reads from there.
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_EQ(j.PastaArquivosPeso, pasta.path.string());
        robot.Click(*j.CheckBox1);
        robot.Click(*j.b_ImportaPesos);
    });
    // Environment and application settings outlive the fixture, so both are put back here;
    // otherwise later tests in the same process would import from a folder that is gone.
    unsetenv("KORVA_PASTA_PESOS");
    ui::Application->Settings().DeleteValue("Expedicao", "PastaArquivosPeso");
    EXPECT_EQ(Lotes(), 1);
}

TEST_F(Pesos, AMissingFileStopsBeforeAnyBox) {
    // The first order has a good file and the second, added on the next line, has none. Keys are
    // given out in sequence, so the second order's file is expected under a + 1.
    int a = Carga(1, {{"NUMERO_LACRE", db::Value()}});
    Pedido(1, "A", {{"CODIGO_CLIENTE", 7}});
    Arquivo(a, {LinhaPeso(a, "00000000", "000", "0123", "0012,345")});
    char nome[16];
    std::snprintf(nome, sizeof nome, "%06d", a + 1);
    robot.ExpectMessage(std::string("Arquivo: (") + nome + ".EXP) para importação não Encontrado!!!");
    Importa(1);
    // Not even the first order's box is in, although its file is good: the import looks for the
    // files of the whole load list before it writes a box.
    EXPECT_EQ(Lotes(), 0);
}

TEST_F(Pesos, TheBoxesOfAFileBecomeTheItemsWeight) {
    // Starts with weight and shipped quantity at 0, so the figures afterwards come from the file
    // alone. 12.345 and 10.005 kg make 22.35 kg, two lines make two boxes, and the item counts as
    // shipped.
    int a = Carga(1, {{"NUMERO_LACRE", db::Value()}}, 0, 0);
    Arquivo(a,
            {LinhaPeso(a, "00000000", "000", "0123", "0012,345"), LinhaPeso(a, "12345678", "901", "0123", "0010,005")});
    Importa(1);
    EXPECT_EQ(Lotes(), 2);
    // The first lot's box: a subquery of two rows would be ORA-01427.
    EXPECT_EQ(Valor("SELECT NUMERO_CAIXA FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = "
                    "(SELECT MIN(ID_ITEM_PEDIDO_LOTE) FROM KORVA_VEN.ITEM_PEDIDO_LOTE)"),
              "90123001234");
    EXPECT_EQ(
        Valor("SELECT QUANTIDADE_PESO || ':' || QUANTIDADE_EXPEDIDO || ':' || EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO"),
        "22,35:2:1");
}

TEST_F(Pesos, TwoItemsOfOneProductTakeTheirBoxesInTurn) {
    int a = Carga(1, {{"NUMERO_LACRE", db::Value()}}, 0, 0);
    // A second item of the same product in the same order: the file names only the product, so the
    // import has to decide which item a box belongs to. The high key 50 keeps it clear of the
    // fixture's own items and puts it after the first.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 50},
                                       {"SEQUENCIAL_PEDIDO", a},
                                       {"SEQUENCIAL_PRODUTO", 1},
                                       {"MODO_EMBARQUE", "B"},
                                       {"TIPO_UNIDADE_MEDIDA", "P"},
                                       {"QUANTIDADE", 20},
                                       {"VALOR_UNITARIO", 10}});
    // The first item was ordered with 10 kg: two boxes fill it, the third goes on.
    Arquivo(a,
            {LinhaPeso(a, "00000001", "001", "0123", "0006,000"), LinhaPeso(a, "00000001", "002", "0123", "0004,000"),
             LinhaPeso(a, "00000001", "003", "0123", "0019,500")});
    Importa(1);
    // 6 and 4 kg fill the first item's 10, and the box of 19.5 kg goes to the second item, ordered
    // with 20. Were the boxes not passed on, one item would hold 29.5 kg.
    EXPECT_EQ(Valor("SELECT MIN(QUANTIDADE_PESO) || '/' || MAX(QUANTIDADE_PESO) FROM KORVA_VEN.ITEM_PEDIDO"),
              "10/19,5");
}

TEST_F(Pesos, ABadLineOrAnUnknownProductKeepsNothingOfItsOrder) {
    int a = Carga(1, {{"NUMERO_LACRE", db::Value()}}, 0, 0);
    // One line names a product that does not exist, the other has a weight not in the scales'
    // format. Both come second in the file, after a good line, because what is tested is that the
    // good line is not kept either.
    for (const std::string& ruim :
         {LinhaPeso(a, "00000000", "000", "0999", "0012,345"), LinhaPeso(a, "00000000", "000", "0123", "12,34567")}) {
        SCOPED_TRACE(ruim);
        // Replaces the file from the previous round. The load list and order are the same in both
        // rounds, which works because a refused file is not recorded as imported.
        Arquivo(a, {LinhaPeso(a, "00000000", "000", "0123", "0012,345"), ruim});
        robot.ExpectMessageContaining(TF_Faturamento_Detalhe_Romaneio::NomeArquivoPeso(a) + ", linha 2: ");
        Importa(1);
        EXPECT_EQ(Lotes(), 0);
        EXPECT_EQ(Valor("SELECT NVL(QUANTIDADE_PESO,0) FROM KORVA_VEN.ITEM_PEDIDO"), "0");
    }
}

// An order's file written alone, from memory: a refused line leaves nothing of the order
// and no transaction open; a good file gives its boxes and the items' figures.
TEST_F(Pesos, AnOrdersFileIsWrittenWithoutTheWindow) {
    int a = Carga(1, {{"NUMERO_LACRE", db::Value()}}, 0, 0);
    bool atualizou = false;
    // Hook handed to the write step, which calls it once the boxes are written and before the
    // commit. Here it just records that this point was reached; a refused file must not get that
    // far.
    auto atualizando = [&] { atualizou = true; };
    std::istringstream ruim(LinhaPeso(a, "00000000", "000", "0123", "0012,345") + "\r\n\r\n" +
                            LinhaPeso(a, "00000000", "000", "0999", "0012,345") + "\r\n");
    const std::string nome = TF_Faturamento_Detalhe_Romaneio::NomeArquivoPeso(a);
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::GravaPesosPedido(t.Database(), a, nome, ruim, atualizando)
                  .recusa.value_or("-"),
              "linha 3: o produto 0999 não existe");
    EXPECT_FALSE(atualizou);
    EXPECT_FALSE(t.Database().InTransaction());
    EXPECT_EQ(Lotes(), 0);

    // Plain line feeds and no line end after the last line, unlike the files Arquivo writes: both
    // forms must be read whole.
    std::istringstream bom(LinhaPeso(a, "00000000", "000", "0123", "0012,345") + "\n" +
                           LinhaPeso(a, "12345678", "901", "0123", "0010,005"));
    const auto feito = TF_Faturamento_Detalhe_Romaneio::GravaPesosPedido(t.Database(), a, nome, bom, atualizando);
    EXPECT_FALSE(feito.recusa);
    // The result has two separate outcomes besides success: recusa holds the reason for refusing a
    // line, jaImportadoEm the time of an earlier import. Neither is set when the boxes have been
    // written.
    EXPECT_FALSE(feito.jaImportadoEm);
    EXPECT_TRUE(atualizou);
    EXPECT_EQ(Lotes(), 2);
    EXPECT_EQ(
        Valor("SELECT QUANTIDADE_PESO || ':' || QUANTIDADE_EXPEDIDO || ':' || EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO"),
        "22,35:2:1");

    // The same file again is not read: the order keeps what it had. Another order's
    // file of the same name is its own.
    atualizou = false;
    // Reading to the end left the stream in a failed state, which seekg alone does not clear;
    // without this the second call would be given a stream that cannot be read.
    bom.clear();
    bom.seekg(0);
    const auto outra = TF_Faturamento_Detalhe_Romaneio::GravaPesosPedido(t.Database(), a, nome, bom, atualizando);
    EXPECT_FALSE(outra.recusa);
    // The time returned is that of the first import, which here is the fixed test clock. It is not
    // a refusal: recusa stays empty, nothing is written and no transaction is left open.
    EXPECT_EQ(outra.jaImportadoEm, agora);
    EXPECT_FALSE(atualizou);
    EXPECT_FALSE(t.Database().InTransaction());
    EXPECT_EQ(Lotes(), 2);
    EXPECT_EQ(Valor("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO"), "22,35");
}

// Importing again, by a second click or after an import stopped between two orders,
// skips the files already in and says so; the kilos are those of one import.
TEST_F(Pesos, ImportingAgainSkipsTheFilesAlreadyImported) {
    int a = Carga(1, {{"NUMERO_LACRE", db::Value()}}, 0, 0);
    // The second order of the load list is made by hand, because Carga would create another load
    // list. The update below gives its item the same setup as Carga does, with 30 ordered and
    // nothing weighed.
    int b = Pedido(1, "A", {{"CODIGO_CLIENTE", 7}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"DATA_EMISSAO", agora - 0.1}});
    t.Exec(
        "UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, MODO_EMBARQUE = 'B', TIPO_UNIDADE_MEDIDA = 'P', "
        "VALOR_UNITARIO = 10, QUANTIDADE = 30, QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0, EXPEDIDO = 0 "
        "WHERE SEQUENCIAL_PEDIDO = " +
        std::to_string(b));
    const std::string nomeA = TF_Faturamento_Detalhe_Romaneio::NomeArquivoPeso(a),
                      nomeB = TF_Faturamento_Detalhe_Romaneio::NomeArquivoPeso(b);
    // Kilos of the first order, a blank, kilos of the second. A sum per order would show a file
    // imported twice as double the weight, even if its boxes went to different items.
    auto pesos = [&] {
        return Valor("SELECT SUM(QUANTIDADE_PESO) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                     std::to_string(a)) +
               " " +
               Valor("SELECT SUM(QUANTIDADE_PESO) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                     std::to_string(b));
    };
    // Builds the one message that lists the skipped files. The order number is taken from the
    // first six characters of the file name, so 000001.EXP gives 1, and the time is that of the
    // test clock.
    auto pulados = [&](std::vector<std::string> nomes) {
        std::string m = "Os arquivos abaixo já foram importados e não foram importados de novo:";
        for (const std::string& n : nomes)
            m += "\r\nArquivo " + n + " do pedido " + std::to_string(std::stoi(n.substr(0, 6))) +
                 ", importado em 13/03/2024 10:00.";
        return m;
    };
    Arquivo(a,
            {LinhaPeso(a, "00000000", "000", "0123", "0012,345"), LinhaPeso(a, "12345678", "901", "0123", "0010,005")});
    // The second order's file stops the import at its second line: the first order is in.
    Arquivo(b, {LinhaPeso(b, "00000001", "001", "0123", "0029,020"), LinhaPeso(b, "00000000", "000", "0999", "1,0")});
    robot.ExpectMessageContaining(nomeB + ", linha 2: ");
    Importa(1);
    // Orders are written one transaction each: the stop in the second leaves the first one's 22.35
    // kg in place, which is the situation the next import has to deal with.
    EXPECT_EQ(pesos(), "22,35 0");

    // Put right, the import again takes the second order only.
    Arquivo(b, {LinhaPeso(b, "00000001", "001", "0123", "0029,020")});
    // Only the first file is named as skipped. The second was refused last time and so not
    // recorded, and it is read again now that it has been put right.
    robot.ExpectMessage(ui::mtInformation, pulados({nomeA}));
    Importa(1);
    EXPECT_EQ(pesos(), "22,35 29,02");
    // Two boxes of the first order and one of the second; a repeated import of the first file
    // would make five.
    EXPECT_EQ(Lotes(), 3);

    // A second click adds nothing.
    robot.ExpectMessage(ui::mtInformation, pulados({nomeA, nomeB}));
    Importa(1);
    EXPECT_EQ(pesos(), "22,35 29,02");
    EXPECT_EQ(Lotes(), 3);
    // One record for each order imported, after three clicks: neither the refused file nor the
    // skipped ones added a record.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ARQUIVO_PESO_IMPORTADO"), "2");
}

// An import killed inside an order (a process stopped by a signal after the first order
// committed and the second's boxes were written but not committed) is taken up again by
// the next import: the first order's file is skipped, the second is imported once.
class PesosEmDisco : public Pesos {
protected:
    // The database is in a file because the writes come from a child process. In memory, the child
    // would change its own copy and the parent would see none of it.
    PesosEmDisco() : Pesos(testing_db::Storage::File) {}
};

TEST_F(PesosEmDisco, AnImportKilledInsideAnOrderIsTakenUpAgainWithoutDoubling) {
    int a = Carga(1, {{"NUMERO_LACRE", db::Value()}}, 0, 0);
    // The same two orders as in the previous test, with good files for both: what interrupts the
    // import here is the death of the process and not its data.
    int b = Pedido(1, "A", {{"CODIGO_CLIENTE", 7}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"DATA_EMISSAO", agora - 0.1}});
    t.Exec(
        "UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, MODO_EMBARQUE = 'B', TIPO_UNIDADE_MEDIDA = 'P', "
        "VALOR_UNITARIO = 10, QUANTIDADE = 30, QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0, EXPEDIDO = 0 "
        "WHERE SEQUENCIAL_PEDIDO = " +
        std::to_string(b));
    const std::string nomeA = TF_Faturamento_Detalhe_Romaneio::NomeArquivoPeso(a),
                      nomeB = TF_Faturamento_Detalhe_Romaneio::NomeArquivoPeso(b);
    Arquivo(a,
            {LinhaPeso(a, "00000000", "000", "0123", "0012,345"), LinhaPeso(a, "12345678", "901", "0123", "0010,005")});
    Arquivo(b, {LinhaPeso(b, "00000001", "001", "0123", "0029,020")});
    auto pesos = [&] {
        return Valor("SELECT SUM(QUANTIDADE_PESO) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                     std::to_string(a)) +
               " " +
               Valor("SELECT SUM(QUANTIDADE_PESO) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                     std::to_string(b));
    };

    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    // The child must not come back into googletest. If it gets past both calls it leaves with
    // _exit, which skips the clean-up belonging to the parent, and the exit code 3 then shows that
    // the kill did not happen.
    if (filho == 0) {
        // The write step as the window runs it, order after order; the second is killed
        // once its boxes are written.
        std::ifstream fa(pasta / nomeA), fb(pasta / nomeB);
        // The first order runs to its commit; without the hook argument the write step has nothing
        // to call before it.
        TF_Faturamento_Detalhe_Romaneio::GravaPesosPedido(t.Database(), a, nomeA, fa);
        // SIGKILL cannot be handled, so no destructor and no rollback runs: the second order's
        // boxes are written but not committed when the process ends, as after a power failure.
        TF_Faturamento_Detalhe_Romaneio::GravaPesosPedido(t.Database(), b, nomeB, fb, [] { std::raise(SIGKILL); });
        ::_exit(3);
    }
    int estado = 0;
    // Waits until the child is gone before the database is read, and checks that it died of the
    // signal. Otherwise the figures below could come from a child that finished normally or not at
    // all.
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "the child ended with " << estado;
    // SQLite drops the unfinished transaction when the file is next used: the first order's 22.35
    // kg and two boxes remain, and the second order has nothing.
    EXPECT_EQ(pesos(), "22,35 0");
    EXPECT_EQ(Lotes(), 2);

    robot.ExpectMessage(ui::mtInformation,
                        "Os arquivos abaixo já foram importados e não foram importados de novo:"
                        "\r\nArquivo " +
                            nomeA + " do pedido " + std::to_string(a) + ", importado em 13/03/2024 10:00.");
    Importa(1);
    EXPECT_EQ(pesos(), "22,35 29,02");
    EXPECT_EQ(Lotes(), 3);
}

TEST_F(Pesos, OrderWeightsAreTakenOverWhenTheWindowOpens) {
    Parametro(1, "IMPORTA_PESOS_PEDIDO", 1);
    // Ordered with 10 and not weighed. With the parameter on, opening the window takes the ordered
    // 10 as the item's weight, without a file and without a click.
    int a = Carga(1, {{"NUMERO_LACRE", db::Value()}}, 0, 0);
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_EQ(j.Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->AsFloat(), 10) << "the ordered weight";
    });
    // A weight that is already there wins over the ordered one, so opening the window a second
    // time does not overwrite what has been weighed.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 7.5");
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_EQ(j.Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->AsFloat(), 7.5) << "already weighed";
    });
    (void)a;
}

TEST_F(Pesos, ObterPesoTakesTheWeighingsNetWeight) {
    t.Insert("KORVA_PEC.PESAGEM",
             {{"ID_PESAGEM", 9}, {"CODIGO_EMPRESA", 1}, {"PLACA", "ABC1D23"}, {"PESO_LIQUIDO", 12840}});
    // Two load lists that differ in the weighing: the first has none, so the button can only
    // explain what is missing; the second points to weighing 9 with 12840 kg net.
    Carga(1, {{"NUMERO_LACRE", db::Value()}});
    Carga(2, {{"NUMERO_LACRE", db::Value()}, {"ID_PESAGEM", 9}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.ExpectMessage(
            "Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. Por favor verifique!");
        robot.Click(*j.btnObterPeso);
    });
    Janela(2, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.Click(*j.btnObterPeso);
        EXPECT_EQ(j.Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->AsFloat(), 12840);
        // The weight is typed into the current item but not posted, so the clerk can still change
        // or drop it; the limits of an item post apply when it is posted.
        EXPECT_EQ(j.Q_Item_Pedido->State(), db::DataSetState::Edit);
    });
}

// ---- credit history and freight mode --------------------------------------------------------

TEST_F(Fechamento, TheCreditHistoryIsRefreshedOnceWithThreeTriesASecondApart) {
    // The parameter makes the window refresh the customer's credit history when it reads the
    // credit. AbreCreditoCliente does so once and then marks it in
    // vExecutouAtualizacaoLimiteCredCliente, so later reads in the same window only query.
    Parametro(1, "UTILIZA_LIMITE_CREDITO_RPL", 1);
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 500");
    Carga(1, {{"NUMERO_LACRE", db::Value()}});
    std::vector<int> pausas;
    // Wraps Janela to test one refresh in isolation. The window has already made its own refresh
    // while opening, with the do-nothing pause; clearing the flag allows a second one, whose waits
    // go into pausas.
    auto janela = [&](const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& f) {
        Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            j.Pausa = [&](int ms) { pausas.push_back(ms); };
            j.vExecutouAtualizacaoLimiteCredCliente = false;
            j.AbreCreditoCliente();
            f(j);
        });
    };
    janela([&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_TRUE(j.vExecutouAtualizacaoLimiteCredCliente);
        EXPECT_EQ(j.Q_Credito_Cliente->FieldByName("VALOR_CREDITO_TOTAL")->AsFloat(), 500);
        // A further read with the flag set. It must add no history row: the count of 2 below is
        // the refresh on opening plus the one after the flag was cleared.
        j.AbreCreditoCliente();
    });
    EXPECT_TRUE(pausas.empty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL"), "2")
        << "once per show, not per read";

    // The next keys are taken (three tries while showing, three more below): every try
    // fails, one pause after each.
    t.Exec("DELETE FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL");
    // A sequence number is refused in a subquery (ORA-02287), so not through Valor.
    auto proxima = NovaQuery({"SELECT KORVA_VEN.SQ_HISTORICO_LIMITE_CREDITO.NEXTVAL V FROM DUAL"});
    // Uses up one number of the sequence to learn where it stands. The next six numbers, ocupa + 1
    // to ocupa + 6, are then given to rows of customer 99, so that each insert of the refresh
    // meets a key that is taken.
    proxima->Open();
    auto ocupa = static_cast<int>(proxima->FieldByName("V")->AsFloat());
    for (int k = 1; k <= 6; ++k)
        t.Insert("KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL",
                 {{"ID_HISTORICO_LIMITE_CREDITO", ocupa + k}, {"CODIGO_CLIENTE", 99}});
    // The recorder is put in after the window has opened, so the three waits of the opening are
    // not in the list; the three entries of 1000 ms belong to the second refresh, the last of them
    // after the last try.
    pausas.clear();
    janela([&](TF_Faturamento_Detalhe_Romaneio& j) {
        // The flag is set after failure too, so a window does not wait again on each read; the
        // clerk is told by the text in OBSERVACAO_ATUALIZACAO that the limit is out of date.
        EXPECT_TRUE(j.vExecutouAtualizacaoLimiteCredCliente) << "also when no try held";
        EXPECT_EQ(j.Q_Credito_Cliente->FieldByName("OBSERVACAO_ATUALIZACAO")->AsString(), "LIMITE DESATUALIZADO!!!");
    });
    EXPECT_EQ(pausas, (std::vector<int>{1000, 1000, 1000}));
}

// "Peso Balanção": the truck's newest weighing with a gross weight, by its plate however
// written, from the day before leaving to the day itself.
TEST_F(Fechamento, TheFreightTabShowsTheTrucksNewestWeighingAroundItsDeparture) {
    // The plate has a hyphen here and a blank or nothing in the weighings, so only a comparison
    // without such signs finds them. Leaving on the 13th, weighings of the 12th and 13th count.
    Carga(1, {{"PLACA_VEICULO", "ABC-1D23"}, {"DATA_SAIDA", core::EncodeDate(2024, 3, 13)}});
    // Weighings take place at 17:30 of the given day in March 2024. The net weights all differ, so
    // the caption tells which weighing was chosen: 18100.25 is shown as 18.100,25 and belongs to
    // weighing 2.
    auto pesagem = [&](int id, const char* placa, int dia, double bruto, double liquido, int empresa = 1) {
        t.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", id},
                                       {"CODIGO_EMPRESA", empresa},
                                       {"PLACA", placa},
                                       {"PESO_BRUTO", bruto},
                                       {"PESO_LIQUIDO", liquido},
                                       {"DATA_PESO_BRUTO", core::EncodeDateTime(2024, 3, dia, 17, 30, 0)}});
    };
    pesagem(1, "ABC1D23", 12, 30000, 18000.5);    // the day before
    pesagem(2, "ABC 1D23", 13, 31000, 18100.25);  // newest: the one shown
    pesagem(3, "ABC1D23", 11, 32000, 1);          // too early, but a larger key would not win either
    pesagem(4, "ABC1D23", 13, 0, 2);              // no gross weight yet
    pesagem(5, "XYZ9A99", 13, 30000, 3);          // another truck
    pesagem(6, "ABC1D23", 13, 30000, 4, 2);       // another company
    // Must be set before Janela, which hands it to the workbench just before the window is
    // created.
    frete = true;
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) { EXPECT_EQ(j.DBTPesoBalancao->Caption(), "18.100,25"); });
}

TEST_F(Fechamento, FreightModeShowsTheTablePanelByModality) {
    struct Caso {
        // The table panel and the manual freight value belong to modalities 0 and 3; for the other
        // four the panel is hidden and the edit disabled.
        int modalidade;
        bool visivel;
    } casos[] = {{1, false}, {2, false}, {4, false}, {9, false}, {0, true}, {3, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modalidade);
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        Carga(1, {{"NUMERO_LACRE", db::Value()}, {"CODIGO_MODALIDADE_FRETE", c.modalidade}});
        // The workbench has to exist already, because its freight flag is set directly below
        // instead of through the fixture's member. The three boxes are clicked here since Janela
        // will skip that for a workbench already open.
        if (!bancada) {
            bancada = Abre();
            for (ui::CheckBox* k : {bancada->cbAptosFaturar, bancada->cbFaturados, bancada->cbAutorizados})
                robot.Click(*k);
        }
        bancada->frete = true;
        Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            EXPECT_EQ(j.Panel9->Visible(), c.visivel);
            EXPECT_EQ(j.edtValorFrete->Enabled(), c.visivel) << "manual freight";
            // Reads as an implication: GroupBox4 may be visible only while the page of items
            // without reader is visible.
            EXPECT_FALSE(j.GroupBox4->Visible() && !j.TabPedidoSemLeitor->TabVisible());
            EXPECT_TRUE(j.TBS_frete->TabVisible());
        });
    }
}

// ---- items without reader of other lines of business -----------------------------------------

TEST_F(Fechamento, TheOtherBusinessPageWritesTheItemsAndShipsTheOrder) {
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR'");
    // Packaging of 0.25 kg per unit, tied to the product, is what separates gross from net on this
    // page: four units carry 1 kg of it.
    t.Insert("KORVA_VEN.EMBALAGEM", {{"ID_EMBALAGEM", 1}, {"PESO", 0.25}});
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET ID_EMBALAGEM = 1");
    // Quantity and weight start at 0, so the first post, with only a gross weight typed, breaks
    // the rule that the quantity must be above zero.
    int p = Carga(1, {{"NUMERO_LACRE", db::Value()}}, 0, 0);
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET EXPEDIDO = 0");
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        ASSERT_TRUE(j.TabPedidoSemLeitorLotavia->TabVisible());
        robot.SelectPage(*j.PageControl1, *j.TabPedidoSemLeitorLotavia);
        auto* g = j.dbgItensSemLeitorLotavia;
        ASSERT_EQ(g->RowCount(), 1);
        robot.ExpectMessage("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!");
        robot.EditCell(*g, 0, j.colLotaviaPesoBruto, "50");
        // The abort is swallowed because the check here is the queued message; the row is then
        // cancelled so that the next edits start from the stored zeros.
        try {
            j.Q_ItensSemLeitorLotavia->Post();
        } catch (const core::EAbort&) {}
        j.Q_ItensSemLeitorLotavia->Cancel();

        // Four units and 50 kg gross: less 4 × 0.25 kg of packaging, 49 kg net is stored next to
        // the gross weight.
        robot.EditCell(*g, 0, j.colLotaviaQuantidade, "4");
        robot.EditCell(*g, 0, j.colLotaviaPesoBruto, "50");
        j.Q_ItensSemLeitorLotavia->Post();
        EXPECT_EQ(Valor("SELECT QUANTIDADE_PESO || ':' || QUANTIDADE_PESO_BRUTO || ':' || QUANTIDADE_EXPEDIDO FROM "
                        "KORVA_VEN.ITEM_PEDIDO"),
                  "49:50:4")
            << "the packaging of four units is 1 kg";

        // Gross weight 0 with the quantity still 4: net and gross both become 4, and no packaging
        // is taken off.
        robot.EditCell(*g, 0, j.colLotaviaPesoBruto, "0");
        j.Q_ItensSemLeitorLotavia->Post();
        EXPECT_EQ(Valor("SELECT QUANTIDADE_PESO || ':' || QUANTIDADE_PESO_BRUTO FROM KORVA_VEN.ITEM_PEDIDO"), "4:4")
            << "without a weight the quantity stands for both";
    });
    (void)p;
}

// ---- load-list data and certificates ----------------------------------------------------------

TEST_F(Fechamento, ExitsRefuseInactiveAndUnknownRecords) {
    // One inactive entity shared by carrier 6 and employee 31: being inactive belongs to the
    // entity and not to the two records. The vehicle has a mark of its own, ATIVO_INATIVO.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 20}, {"ATIVA", 0}});
    t.Insert("KORVA_VEN.TRANSPORTADORA",
             {{"SEQUENCIAL_TRANSPORTADORA", 6}, {"RAZAO_SOCIAL", "PARADA"}, {"ID_ENTIDADE", 20}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 31}, {"NOME", "JOSE"}, {"ID_ENTIDADE", 20}});
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 40}, {"DESCRICAO", "TRUCK"}, {"ATIVO_INATIVO", "I"}});
    t.Insert("KORVA_FIN.CEP", {{"CEP", "79000-000"}});
    Carga(1, {{"NUMERO_LACRE", db::Value()}, {"SEQUENCIAL_TRANSPORTADORA", 5}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        auto* r = j.MainTable;
        // faz writes the field and then calls the edit's exit handler, because setting a field in
        // code does not move the focus and so would not run the check.
        struct Caso {
            const char* o_que;
            std::function<void()> faz;
            const char* mensagem;
        } casos[] = {
            {"an inactive carrier",
             [&] {
                 r->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(6);
                 j.DBEdit2Exit(j.DBEdit2);
             },
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"an inactive driver",
             [&] {
                 r->FieldByName("CODIGO_MOTORISTA")->SetAsInteger(31);
                 j.DBEdit8Exit(j.DBEdit8);
             },
             "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"an inactive second delivery person",
             [&] {
                 r->FieldByName("CODIGO_ENTREGADOR2")->SetAsInteger(31);
                 j.DBE_Entregador2Exit(j.DBE_Entregador2);
             },
             "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"an unknown vehicle",
             [&] {
                 r->FieldByName("CODIGO_VEICULO")->SetAsInteger(41);
                 j.DBEdit7Exit(j.DBEdit7);
             },
             "Atenção! Veículo não localizado. Verifique!"},
            {"an inactive vehicle",
             [&] {
                 r->FieldByName("CODIGO_VEICULO")->SetAsInteger(40);
                 j.DBEdit7Exit(j.DBEdit7);
             },
             "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"},
            {"an unknown CEP",
             [&] {
                 r->FieldByName("CEP_FINAL")->SetAsString("79999-999");
                 j.DBE_CEPFinalExit(j.DBE_CEPFinal);
             },
             "CEP Inexistente. Por Favor, verifique!"},
            {"an unknown product",
             [&] {
                 r->FieldByName("CODIGO_PRODUTO")->SetAsString("9999");
                 j.DBEProdPredominanteExit(j.DBEProdPredominante);
             },
             "Produto não encontrado. Por favor, verifique!"},
            {"a CT-e order that does not exist",
             [&] {
                 r->FieldByName("ID_CTE_PEDIDO")->SetAsInteger(77);
                 j.edtPedidoCTeExit(j.edtPedidoCTe);
             },
             "Atenção! Pedido CT-e não cadastrado."},
        };
        // Each refusal must do two things: show its message and throw EAbort, which is what keeps
        // the clerk in the field. The checks run one after another on the same row, and a refused
        // value from one case does not disturb the next.
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.o_que);
            robot.ExpectMessage(c.mensagem);
            EXPECT_THROW(c.faz(), core::EAbort);
        }
        // The unknown CEP is also removed from the field, so it cannot be saved by leaving the
        // window another way. A known one passes the same handler without a message.
        EXPECT_TRUE(r->FieldByName("CEP_FINAL")->IsNull()) << "the unknown CEP is cleared";
        r->FieldByName("CEP_FINAL")->SetAsString("79000-000");
        EXPECT_NO_THROW(j.DBE_CEPFinalExit(j.DBE_CEPFinal));
    });
}

// The weighing and CT-e order searches offer only what the load list may take: the
// company's weighings, the orders its carrier issued; their codes are bound.
TEST_F(Fechamento, TheWeighingAndCteSearchesBindTheirCodes) {
    Parametro(1, "DESABILITAR_PESAGEM_BALANCAO", 1);
    // One weighing per company, keys 9 and 10. The load list is of company 1, so only 9 may be
    // offered.
    for (int empresa : {1, 2})
        t.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", 8 + empresa},
                                       {"CODIGO_EMPRESA", empresa},
                                       {"PLACA", "QAB1C23"},
                                       {"UF_PLACA", "MS"},
                                       {"TARA", 9000},
                                       {"DATA_CRIACAO", core::DateOf(agora)}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 30}, {"NOME", "RODOFRIO"}, {"ATIVA", 1}});
    t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 30, GERAR_CONHECIMENTO_TRANSPORTE = 1");
    struct Cte {
        int id, emitente, empresa;
    } ctes[] = {{1, 30, 1}, {2, 31, 1}, {3, 30, 2}};
    // Just one of the three fits on both counts: order 2 has another issuer and order 3 another
    // company. If the search ignored one condition, a second key would appear in the list.
    for (const Cte& c : ctes)
        t.Insert("KORVA_FIS.CTE_PEDIDO", {{"ID_CTE_PEDIDO", c.id},
                                          {"ID_EMITENTE", c.emitente},
                                          {"CODIGO_EMPRESA", c.empresa},
                                          {"SITUACAO", "A"},
                                          {"VALOR", 100}});
    Carga(1, {{"NUMERO_LACRE", db::Value()}, {"SEQUENCIAL_TRANSPORTADORA", 5}, {"PLACA_VEICULO", db::Value()}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        struct Caso {
            // oferecidos is the expected content of the key column, with a blank after each cell,
            // so "9 " means exactly one row; its first character is also the key expected in the
            // load list.
            ui::SpeedButton* botao;
            const char *coluna, *parametro, *oferecidos, *campo;
        } casos[] = {{j.btn_pesagem, "Pesagem", ":empresa_pesagem", "9 ", "ID_PESAGEM"},
                     {j.btnPesquisaPedidoCTe, "Pedido", ":emitente_cte", "1 ", "ID_CTE_PEDIDO"}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.coluna);
            std::string oferecidos, texto;
            // Runs while the search dialog is open: collects the keys offered, copies the query
            // text, and accepts the row the dialog stands on. The copies are made before OK, since
            // the dialog may be gone after the click.
            robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
                auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
                for (ui::GridColumn* col : grade.VisibleColumns())
                    if (col->Caption() == c.coluna)
                        for (int i = 0; i < grade.RowCount(); ++i) oferecidos += grade.CellText(i, col) + " ";
                texto = F_PesquisaGlobal5->Query->SQL().Text();
                robot.Click(robot.Get(p, "B_OK"));
            });
            robot.Click(*c.botao);
            EXPECT_EQ(oferecidos, c.oferecidos);
            // The placeholder must still be in the text, which shows that the code is passed as a
            // parameter and not written into the statement.
            EXPECT_NE(texto.find(c.parametro), std::string::npos) << texto;
            EXPECT_EQ(j.MainTable->FieldByName(c.campo)->AsString(), std::string(c.oferecidos).substr(0, 1));
        }
        // The load list had no plate; it now has the one of weighing 9. So accepting a search also
        // runs what leaving the field by hand would run.
        EXPECT_EQ(j.MainTable->FieldByName("PLACA_VEICULO")->AsString(), "QAB1C23") << "the weighing's exit ran";
    });
}

TEST_F(Fechamento, PlateMasksFollowTheState) {
    // The mask depends on the state of the plate: SP has a blank after the letters, while an empty
    // or unknown state falls back to the form without it.
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca("SP"), "lll 9a99");
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(""), "lll9a99");
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca("XX"), "lll9a99");
}

// ---- transport page (MDF-e data) -----------------------------------------------------------

class Transporte : public Fechamento {
protected:
    void SetUp() override {
        // The carrier, the product and the company come from the fixtures below; the updates here
        // need those rows to exist, so the order of the two parts matters.
        Fechamento::SetUp();
        // The carrier makes the MDF-e itself, so the page shows.
        t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET MDFE_GERAR = 1, GERA_MDFE_AUTOMATICO = 1");
        t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 3}, {"CODIGO_NCM", "02013000"}});
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 3, NATUREZA = 'P'");
        // A code lies in the range when it has 13 digits and falls between the contract number
        // followed by 000001 and the same followed by 000100: 7891234000057 is inside,
        // 7891234000101 is just past the end.
        t.Insert("KORVA_MAT.EAN_HOMOLOGADO", {{"ID_EAN_HOMOLOGADO", 1},
                                              {"CONTRATO", "7891234"},
                                              {"PRODUTO_INICIAL", 1},
                                              {"PRODUTO_FINAL", 100},
                                              {"PADRAO", 13}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "79000-000"}, {"LOGRADOURO", "RUA UM"}});
    }
    // Company 1 and the EAN standard are the defaults because most cases want a usable code; the
    // cases about other companies and internal codes name theirs.
    void Ean(int id, const char* ean, int empresa = 1, const char* padrao = "EA") {
        t.Insert("KORVA_VEN.PRODUTO_EAN", {{"ID_PRODUTO_EAN", id},
                                           {"SEQUENCIAL_PRODUTO", 1},
                                           {"CODIGO_EMPRESA", empresa},
                                           {"CODIGO_EAN", ean},
                                           {"PADRAO_CODIGO_BARRA", padrao}});
    }
};

// The GTIN of product 0123 for company 1, by the first rule that gives one.
TEST_F(Transporte, TheGtinComesFromTheMaterialTheHomologatedRangeOrTheBoughtInEan) {
    // The cases follow the order of the rules. Each also sets up a code that a later or looser
    // rule would pick, so a wrong order or a missing condition gives a different GTIN and not
    // merely an empty one.
    struct Caso {
        const char* o_que;
        std::function<void()> prepara;
        const char* gtin;
    } casos[] = {
        {"the material's bar code first",
         [&] {
             // A good EAN inside the range, present to lose against the material's bar code. That
             // bar code is stored with blanks around it and expected without them.
             Ean(1, "7891234000057");
             t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 50},
                                             {"TIPO_MATERIAL", "M"},
                                             {"CODIGO_BARRA", " 7890000000017 "},
                                             {"PADRAO_CODIGO_BARRA", "EA"}});
             t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = 50");
         },
         "7890000000017"},
        {"an internal bar code is not a GTIN: the smallest EAN inside the range",
         [&] {
             t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 50},
                                             {"TIPO_MATERIAL", "M"},
                                             {"CODIGO_BARRA", "2000000000015"},
                                             {"PADRAO_CODIGO_BARRA", "UI"}});
             t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = 50");
             // Four codes that must each be left out for a different reason, followed by two that
             // qualify, 57 and 71, of which the smaller is taken.
             Ean(1, "7891234000101");     // past the range's end
             Ean(2, "1000000000009");     // below its start
             Ean(3, "7891234000002", 2);  // another company's
             Ean(4, "789123400005");      // one digit short
             Ean(5, "7891234000057");
             Ean(6, "7891234000071");
         },
         "7891234000057"},
        {"bought-in goods: the company's smallest EAN that is not internal",
         [&] {
             // Goods bought in are not held to the homologated range. The first code is the
             // smallest but internal (UI), so the next one, ending in 103, wins over the one
             // ending in 110.
             t.Exec("UPDATE KORVA_MAT.PRODUTO SET NATUREZA = 'M'");
             Ean(1, "0000000000017", 1, "UI");
             Ean(2, "7891000100103");
             Ean(3, "7891000100110");
         },
         "7891000100103"},
        {"nothing",
         [&] {
             // The product is back to the kind that needs the range: the first code is past its
             // end and the second belongs to company 2, so no rule gives a GTIN.
             Ean(1, "7891234000101");
             Ean(2, "7891000100103", 2);
         },
         ""},
    };
    Carga(1, {{"NUMERO_LACRE", db::Value()}, {"SEQUENCIAL_TRANSPORTADORA", 5}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        // Codes and materials go, and the product loses its material and gets its kind back, so
        // that a case starts with nothing but the homologated range. The load list itself stays
        // the same for all cases.
        t.Exec("DELETE FROM KORVA_VEN.PRODUTO_EAN");
        t.Exec("DELETE FROM KORVA_MAT.MATERIAL");
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = NULL, NATUREZA = 'P'");
        c.prepara();
        Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            ASSERT_TRUE(j.tbsTransporte->TabVisible());
            robot.SelectPage(*j.PageControl1, *j.tbsTransporte);
            robot.Replace(*j.DBEProdPredominante, "0123");
            // Moving the focus away is what triggers the look-up, as it does for a clerk; the edit
            // must be on the page shown, hence the page selection before it.
            robot.Focus(*j.DBE_CEPInicial);
            EXPECT_EQ(j.MainTable->FieldByName("DESC_PRODUTO")->AsString(), "PICANHA");
            EXPECT_EQ(j.MainTable->FieldByName("SQ_PRODUTO_PREDOMINANTE")->AsInteger(), 1);
            EXPECT_EQ(j.LBL_NCM->Caption(), "02013000");
            EXPECT_EQ(j.LBL_GTIN->Caption(), c.gtin);
        });
    }
}

TEST_F(Transporte, ThePageShowsTheProductsCodesAndTheWorkbenchsDefaults) {
    Parametro(1, "TIPO_CARGA", db::Value(std::string("03")));
    Parametro(1, "PREENCHER_CEP_AUTOMATICAMENTE", 1);
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET CEP = '79000-000'");
    Ean(1, "7891234000057");
    // The predominant product is already stored, so NCM and GTIN must be there as soon as the
    // window opens, without the field being left once.
    Carga(1, {{"NUMERO_LACRE", db::Value()}, {"SEQUENCIAL_TRANSPORTADORA", 5}, {"SQ_PRODUTO_PREDOMINANTE", 1}});
    Carga(2, {{"NUMERO_LACRE", db::Value()}});  // no carrier: no MDF-e data
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        ASSERT_TRUE(j.tbsTransporte->TabVisible());
        EXPECT_EQ(j.LBL_NCM->Caption(), "02013000") << "shown with the window";
        EXPECT_EQ(j.LBL_GTIN->Caption(), "7891234000057");
        EXPECT_EQ(j.MainTable->FieldByName("TIPO_CARGA")->AsString(), "03");
        EXPECT_EQ(j.MainTable->FieldByName("CEP_FINAL")->AsString(), "79000-000") << "the first customer's";
        EXPECT_TRUE(j.Q_TipoCarga->Active());
        EXPECT_EQ(j.DBLKTipoCarga->ListItems().size(), 11u);
        EXPECT_EQ(j.DBLKTipoCarga->Text(), "Frigorificada") << "the box shows the type once its list is open";
        // Entries count from 0, so 4 is the fifth of the eleven types, code 05.
        j.DBLKTipoCarga->UserSelect(4);
        EXPECT_EQ(j.MainTable->FieldByName("TIPO_CARGA")->AsString(), "05");

        // Back on "Transporte" its first page shows again, the cargo types read anew.
        robot.SelectPage(*j.PageControl1, *j.tbsTransporte);
        robot.SelectPage(*j.PageControl3, *j.tbsValePedagio);
        robot.SelectPage(*j.PageControl1, *j.TabPedidoSemLeitor);
        // Closed by hand so that the Active check further down proves that coming back to the page
        // opens the list again, and not merely that it was open all along.
        j.Q_TipoCarga->Close();
        robot.SelectPage(*j.PageControl1, *j.tbsTransporte);
        EXPECT_EQ(j.PageControl3->ActivePage(), j.tbsProdutoPredominante);
        EXPECT_TRUE(j.Q_TipoCarga->Active());
        EXPECT_EQ(j.DBLKTipoCarga->Text(), "Carga Geral");
    });
    // Load list 2 has no carrier, and so nobody who would make the MDF-e: the page stays hidden
    // although the product and company are the same.
    Janela(2, [&](TF_Faturamento_Detalhe_Romaneio& j) { EXPECT_FALSE(j.tbsTransporte->TabVisible()); });
}

// The searches of the page write what is chosen into the load list and check it; F3 in
// each edit opens its search.
TEST_F(Transporte, TheSearchesWriteTheChoiceAndCheckIt) {
    Carga(1, {{"NUMERO_LACRE", db::Value()}, {"SEQUENCIAL_TRANSPORTADORA", 5}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.SelectPage(*j.PageControl1, *j.tbsTransporte);
        // Ties an edit to its search button, to the field the search fills and to the value
        // expected. The three searches are run in the same way and checked by the same lines.
        struct Caso {
            ui::DBEdit* edit;
            ui::SpeedButton* botao;
            const char *campo, *procura, *valor;
        } casos[] = {{j.DBEProdPredominante, j.B_ProdPredominante, "CODIGO_PRODUTO", "PICANHA", "0123"},
                     {j.DBE_CEPInicial, j.B_CEPInicial, "CEP_INICIAL", "79000-000", "79000-000"},
                     {j.DBE_CEPFinal, j.B_CEPFinal, "CEP_FINAL", "79000-000", "79000-000"}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.campo);
            // Once with the button and once with F3. The field is cleared before each, so the
            // value must come from that very search and not from the one before.
            for (bool tecla : {false, true}) {
                j.MainTable->FieldByName(c.campo)->Clear();
                std::vector<std::string> titulos;
                robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
                    for (ui::GridColumn* col : robot.Get<ui::DBGrid>(p, "DBGrid1").VisibleColumns())
                        titulos.push_back(col->Caption());
                    robot.Click(robot.Get(p, "B_OK"));
                });
                if (tecla) robot.Press(*c.edit, ui::VK_F3);
                else robot.Click(*c.botao);
                EXPECT_EQ(j.MainTable->FieldByName(c.campo)->AsString(), c.valor);
                // These searches show two columns; a key column that becomes visible would turn up
                // here as a third.
                EXPECT_EQ(titulos.size(), 2u);
            }
        }
        // The two fields are filled by the product edit's exit handler, not by the search itself,
        // so they show that the choice was also checked.
        EXPECT_EQ(j.MainTable->FieldByName("DESC_PRODUTO")->AsString(), "PICANHA") << "the exit ran";
        EXPECT_EQ(j.MainTable->FieldByName("SQ_PRODUTO_PREDOMINANTE")->AsInteger(), 1);
        robot.OnModalResult("TF_PesquisaGlobal5", ui::mrCancel);
        robot.Click(*j.B_CEPFinal);
        EXPECT_EQ(j.MainTable->FieldByName("CEP_FINAL")->AsString(), "79000-000")
            << "a cancelled search changes nothing";
    });
}

TEST_F(Fechamento, AVehicleBringsItsCrew) {
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 31}, {"NOME", "JOSE"}});
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 40}, {"DESCRICAO", "TRUCK"}, {"PLACA", "QAB1C23"}});
    // The vehicle's setup names a driver and no delivery person. The driver must arrive with his
    // name, and the delivery person's field must stay null instead of getting a 0.
    t.Insert("KORVA_VEN.PARAMETRO_EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 40}, {"CODIGO_MOTORISTA", 31}});
    Carga(1, {{"NUMERO_LACRE", db::Value()}, {"PLACA_VEICULO", db::Value()}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        auto* r = j.MainTable;
        // Only the vehicle code is given; the plate, the description with the plate added and the
        // driver come from the exit handler. The load list was created without a plate so that the
        // copied one can be seen.
        r->FieldByName("CODIGO_VEICULO")->SetAsInteger(40);
        j.DBEdit7Exit(j.DBEdit7);
        EXPECT_EQ(r->FieldByName("MOTORISTA_NOME")->AsString(), "JOSE");
        EXPECT_TRUE(r->FieldByName("CODIGO_ENTREGADOR")->IsNull());
        EXPECT_EQ(r->FieldByName("PLACA_VEICULO")->AsString(), "QAB1C23");
        EXPECT_EQ(r->FieldByName("VEICULO_DESCRICAO")->AsString(), "TRUCK - QAB1C23");
    });
}

TEST_F(Fechamento, CertificatesAreStoredAtOnceAndEmptyRowsAreNot) {
    // The certificates page shows only for companies with this control on; the state test finds it
    // hidden without the parameter.
    Parametro(1, "UTILIZA_CONTROLE_CSN", 1);
    Carga(1, {{"NUMERO_LACRE", db::Value()}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        ASSERT_TRUE(j.TabSheet3->TabVisible());
        robot.SelectPage(*j.PageControl1, *j.TabSheet3);
        auto* q = j.Q_Certificado;
        robot.Click(*j.btn_Adiciona);
        q->FieldByName("CERTIFICADO_SANITARIO_NACIONAL")->SetAsString("CSN-1");
        q->Post();
        // Read straight after the post, with the window still open: a certificate does not wait
        // for the load list to be saved. Its load-list number was filled in without being typed.
        EXPECT_EQ(Valor("SELECT CERTIFICADO_SANITARIO_NACIONAL || ':' || SEQUENCIAL_ROMANEIO FROM "
                        "KORVA_VEN.ROMANEIO_CERTIFICADO"),
                  "CSN-1:1");
        robot.Click(*j.btn_Adiciona);
        // Nothing was typed in the second row. The post aborts without a message, and the count
        // below shows that no blank certificate was stored.
        EXPECT_THROW(q->Post(), core::EAbort);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_CERTIFICADO"), "1");
        // Leaves the empty new row for the stored certificate, so that the delete button works on
        // the latter. After it the table is empty, and a second click may only explain that.
        q->First();
        robot.Click(*j.btn_excluir);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_CERTIFICADO"), "0");
        robot.ExpectMessage("Não existe nenhum registro para ser excluído!");
        robot.Click(*j.btn_excluir);
    });
}

TEST_F(Fechamento, SavingWithAnIssuersFreightNeedsTheCrew) {
    Parametro(1, "VALIDAR_TIPO_FRETE_ROMANEIO", 1);
    // Modality 3 is freight by the issuer, as 0 is; with the parameter on it needs driver, vehicle
    // and carrier, and this load list has none of them.
    Carga(1, {{"NUMERO_LACRE", db::Value()}, {"CODIGO_MODALIDADE_FRETE", 3}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.ExpectMessage(
            "Atenção!\rO Frete deste Romaneio está configurado como \"Emitente \"\rNeste caso, os campos, Motorista, "
            "Veículo e Transportadora são Obrigatórios. Verifique!");
        robot.Click(*j.B_Grava);
        // The refusal must keep the window open, so that the clerk can add the missing parties
        // without losing what was typed.
        EXPECT_TRUE(j.Visible());
    });
}

TEST_F(Fechamento, ClosingStopsAtTheFirstItemWithoutWeightAndAsksForTheFreight) {
    // Two items: a missing one first, then one never weighed.
    int p = Carga(1, {{"NUMERO_LACRE", db::Value()}, {"SEQUENCIAL_TRANSPORTADORA", 5}});
    // The first item is marked missing but not yet brought to 0 and labelled: closing has to do
    // that, and a missing item needs no weight.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET CANCELADO = 1, QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0");
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "0140"}, {"DESCRICAO", "FRALDINHA"}});
    // Two units counted as shipped with weight 0. This is the item that stops the closing, and its
    // product is a different one so that the message tells which item was meant.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 50},
                                       {"SEQUENCIAL_PEDIDO", p},
                                       {"SEQUENCIAL_PRODUTO", 2},
                                       {"MODO_EMBARQUE", "B"},
                                       {"TIPO_UNIDADE_MEDIDA", "P"},
                                       {"QUANTIDADE", 5},
                                       {"QUANTIDADE_ORIGINAL", 5},
                                       {"QUANTIDADE_FATURAR", 5},
                                       {"QUANTIDADE_EXPEDIDO", 2},
                                       {"QUANTIDADE_PESO", 0}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        j.MainTable->FieldByName("NUMERO_LACRE")->SetAsString("L9");
        robot.ExpectMessage("Deseja fechar o Romaneio? ", ui::mrYes);
        robot.ExpectMessage("Atenção! Informe o Peso para o Produto 0140 - FRALDINHA");
        robot.Click(*j.btnEncerrar);
        EXPECT_EQ(j.btnEncerrar->Caption(), "&Fechar Romaneio");
        EXPECT_EQ(Valor("SELECT ROTULO || ':' || QUANTIDADE || ':' || EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE "
                        "SEQUENCIAL_PRODUTO = 1"),
                  "CANCELADO:0:1")
            << "the missing item before it is already written";
        // The item before the stop is written, but the load list is not released: the release
        // comes only after all items have passed. Closing again later finds the first item already
        // treated.
        EXPECT_EQ(Valor("SELECT NVL(USUARIO_LIBERACAO_FATURAMENTO,'-') FROM KORVA_VEN.ROMANEIO"), "-");
    });

    // With the freight closed at invoicing and the issuer's modality, the freight comes first.
    Parametro(1, "FECHAMENTO_FRETE_FATURAMENTO", 1);
    // The workbench has been open since the first Janela call and holds the parameters it read
    // then, so they are read again here; a new window alone would not see the change.
    bancada->Q_Parametros->Close();
    bancada->Q_Parametros->Open();
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        j.MainTable->FieldByName("NUMERO_LACRE")->SetAsString("L9");
        robot.ExpectMessage("Deseja fechar o Romaneio? ", ui::mrYes);
        robot.ExpectMessage("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!");
        robot.Click(*j.btnEncerrar);
        // Besides refusing, the window has switched the workbench to its freight mode, so that the
        // clerk's next step is the freight.
        EXPECT_TRUE(bancada->frete);
    });
    bancada->frete = false;
}

// A trip routed for the provider 'T' needs its carrier and driver, to close and to save;
// without a route, or with another provider, it needs neither.
TEST_F(Fechamento, AMonitoredTripNeedsItsCarrierAndDriver) {
    const std::string semTransportadora =
        "Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento de Viagens Trafegus!";
    const std::string semMotorista =
        "Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de Viagens Trafegus!";
    // partes holds the fields that differ between cases and is merged into the load list's row; an
    // empty recusa means that the closing must go through. The first two cases lack one party
    // each; the last two lack the driver as well but have no route or another provider.
    struct Caso {
        const char* o_que;
        const char* layout;
        db::Value rota;
        Row partes;
        std::string recusa;
    } casos[] = {
        {"routed, no carrier", "T", "abc~def", {{"CODIGO_MOTORISTA", 1}}, semTransportadora},
        {"routed, no driver", "T", "abc~def", {{"SEQUENCIAL_TRANSPORTADORA", 5}}, semMotorista},
        {"not routed", "T", db::Value(), {{"SEQUENCIAL_TRANSPORTADORA", 5}}, ""},
        {"another provider", "R", "abc~def", {{"SEQUENCIAL_TRANSPORTADORA", 5}}, ""},
    };
    int seq = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        Parametro(1, "LAYOUT_INTEGRACAO", c.layout);
        Row extra{{"NUMERO_LACRE", db::Value()}, {"POLYLINE_ROTEIRIZADOR", c.rota}};
        // Adds the case's carrier or driver to the row before the load list is created. Each case
        // has its own load list, numbered by seq, so a closed one does not stand in the way of the
        // next.
        Junta(extra, c.partes);
        Carga(seq, extra);
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            j.MainTable->FieldByName("NUMERO_LACRE")->SetAsString("L5");
            robot.ExpectMessage("Deseja fechar o Romaneio? ", ui::mrYes);
            if (!c.recusa.empty()) robot.ExpectMessage(ui::mtWarning, c.recusa);
            robot.Click(*j.btnEncerrar);
            EXPECT_EQ(j.btnEncerrar->Caption(), c.recusa.empty() ? "&Reabrir Romaneio" : "&Fechar Romaneio");
            // A closed load list has no refusal left to check. The return ends the script alone;
            // Janela still closes the window and the loop goes on.
            if (c.recusa.empty()) return;
            EXPECT_EQ(Valor("SELECT NVL(USUARIO_LIBERACAO_FATURAMENTO,'-') FROM KORVA_VEN.ROMANEIO WHERE "
                            "SEQUENCIAL_ROMANEIO = " +
                            std::to_string(seq)),
                      "-");
            // The same rule stands in front of the save button, with the same text, so a trip
            // cannot be stored incomplete by leaving the closing out.
            robot.ExpectMessage(ui::mtWarning, c.recusa);
            robot.Click(*j.B_Grava);
            EXPECT_TRUE(j.Visible()) << "the saving is refused too";
        });
        // A message that was expected but did not appear would stay queued and be taken for one of
        // the next case, so the queue must be empty between cases.
        EXPECT_EQ(robot.PendingExpectations(), 0);
        ++seq;
    }
}

// Each plate edit has its caption just above it, where the eye looks for it.
TEST_F(Fechamento, ThePlatesAreCaptioned) {
    Carga(1);
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        struct Caso {
            ui::Label* rotulo;
            ui::Control* campo;
            const char* texto;
        } casos[] = {{j.lblPlaca, j.DBEdit1, "Placa Veículo / UF"},
                     {j.lblDBEdit17, j.DBEdit17, "Placa 1a. Carreta"},
                     {j.lblDBEdit18, j.DBEdit18, "Placa 2a. Carreta"}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            EXPECT_EQ(c.rotulo->Caption(), c.texto);
            // Positions are relative to the parent control, so comparing them means something only
            // when caption and edit share one.
            EXPECT_EQ(c.rotulo->Parent(), c.campo->Parent());
            EXPECT_EQ(c.rotulo->Left(), c.campo->Left());
            // Together the two limits put the caption's lower edge at 0 to 4 pixels above the
            // edit: no overlap, and no gap that would make it seem to belong to another field.
            EXPECT_LE(c.rotulo->Top() + c.rotulo->Height(), c.campo->Top());
            EXPECT_GE(c.rotulo->Top() + c.rotulo->Height() + 4, c.campo->Top());
        }
    });
}

TEST_F(Fechamento, ReopeningRestoresTheFirstQuantityOfMissingItems) {
    Carga(1, {{"NUMERO_LACRE", "L1"}, {"SEQUENCIAL_TRANSPORTADORA", 5}});
    // The state a closing leaves for a missing item: quantity 0, labelled, counted as shipped.
    // QUANTIDADE_ORIGINAL still holds the 10 that reopening puts back.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET CANCELADO = 1, QUANTIDADE = 0, ROTULO = 'CANCELADO', EXPEDIDO = 1");
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        // The first answer is No and must leave caption and data alone; the second, on the same
        // window, does the work.
        robot.ExpectMessage("Deseja reabrir o romaneio? ", ui::mrNo);
        robot.Click(*j.btnEncerrar);
        EXPECT_EQ(j.btnEncerrar->Caption(), "&Reabrir Romaneio") << "No changes nothing";
        robot.ExpectMessage("Deseja reabrir o romaneio? ", ui::mrYes);
        robot.Click(*j.btnEncerrar);
        EXPECT_EQ(Valor("SELECT QUANTIDADE || ':' || NVL(ROTULO,'-') || ':' || EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO"),
                  "10:-:0");
    });
}

TEST_F(Fechamento, EnterWalksTheColumnsAndStartsACertificate) {
    Parametro(1, "UTILIZA_CONTROLE_CSN", 1);
    Carga(1, {{"NUMERO_LACRE", db::Value()}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        auto* g = j.grdFamiliaGrupo;
        robot.Focus(*g);
        // Starts on the first column, so one Enter has a column to its right to go to.
        g->SetSelectedIndex(0);
        robot.Press(ui::VK_RETURN);
        EXPECT_EQ(g->FocusedColumn(), g->VisibleColumns()[1]) << "one column to the right";

        robot.SelectPage(*j.PageControl1, *j.TabSheet3);
        robot.Focus(*j.DBGrid2);
        robot.Press(ui::VK_RETURN);
        // The certificates grid has a single column, which is both first and last. Enter there has
        // nowhere to go to the right and starts a new row instead.
        EXPECT_EQ(j.Q_Certificado->State(), db::DataSetState::Insert) << "the one column is the last";
        j.Q_Certificado->Cancel();
    });
}

// The load list's freight, opened by the workbench's freight button: a load list waiting
// for its seal, with carrier 5 and vehicle 9, one order weighing 10 kg gross.
class FreteRomaneio : public Fechamento {
protected:
    void SetUp() override {
        Fechamento::SetUp();
        // All windows of these tests open in freight mode; the member is read by Janela, so
        // setting it once here is enough.
        frete = true;
        t.Insert(
            "KORVA_FRO.EQUIPAMENTO",
            {{"CODIGO_EQUIPAMENTO", 9}, {"DESCRICAO", "TRUCK"}, {"PLACA", "ABC1D23"}, {"CAPACIDADE_CARGA", 12000}});
    }
    // Hides the base's version and calls it by its full name. extra is merged over the defaults,
    // so a test can take the carrier or the vehicle away by passing a null for it, and the gross
    // weight of 10 kg, which the freight is calculated on, is added afterwards.
    void Carga(int seq, Row extra = {}) {
        Row r{{"NUMERO_LACRE", db::Value()}, {"SEQUENCIAL_TRANSPORTADORA", 5}, {"CODIGO_VEICULO", 9}};
        Junta(r, extra);
        int p = Fechamento::Carga(seq, r);
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 10 WHERE SEQUENCIAL_PEDIDO = " +
               std::to_string(p));
    }
    void Direito(int permite) {
        // Deleted and inserted again so that it can be called once per case. The right hangs on
        // the employee whose USERNAME is the current user, so calling this with 0 removes the
        // right from the person who runs the window.
        t.Exec("DELETE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 40");
        t.Insert(
            "KORVA_RH.FUNCIONARIO",
            {{"CODIGO_FUNCIONARIO", 40}, {"USERNAME", UsuarioAtual()}, {"PERMITE_FECHAMENTO_FRETE_VENDA", permite}});
    }
    // Carrier 5's freight setup for company 1: unloading 50.00 a ton, toll 12.50, insurance
    // 3.00, expenses 7.00, and a destination item of type `tipo` for sector 4 worth 1.5 for
    // fleet type 2 (vehicle 9's).
    void Calculo(const char* tipo, Row extra = {}) {
        // The price is found along a chain: carrier 5 and company 1 lead to calculation 1, that to
        // destination table 1, its item for sector 4 and at last the value for fleet type 2. If
        // one link is missing there is no 1.5, which is why the vehicle gets its fleet type here.
        t.Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 2 WHERE CODIGO_EQUIPAMENTO = 9");
        t.Exec("DELETE FROM KORVA_VEN.SETOR_ENTREGA");
        t.Insert(
            "KORVA_VEN.SETOR_ENTREGA",
            {{"ID_SETOR_ENTREGA", 4}, {"CODIGO_SETOR_ENTREGA", 40}, {"DESCRICAO", "NORTE"}, {"DISTANCIA_KM", 320}});
        // Fixed keys: before a second call in the same test the caller has to empty this table,
        // the calculation and the two destination tables. The sectors are emptied here.
        t.Insert("KORVA_VEN.TRANSPORTADORA_FRETE_VENDA",
                 {{"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_TRANSPORTADORA", 5}, {"ID_CALCULO_FRETE", 1}});
        Row c{{"ID_CALCULO_FRETE", 1},
              {"UTILIZA_DESPESAS_DESCARGA", 1},
              {"VALOR_DESCARGA_TONELADA", 50},
              {"UTILIZA_DESPESAS_PEDAGIO", 1},
              {"PERMITE_ALTERAR_PEDAGIO", 1},
              {"VALOR_PEDAGIO", 12.5},
              {"VALOR_SEGURO", 3},
              {"VALOR_DESPESAS_ADICIONAIS", 7},
              {"ID_PRECO_FRETE_DESTINO", 1}};
        // Merged last so that a test can replace one of these values or add a column, as the
        // capacity and delivery-fee tests do.
        Junta(c, extra);
        t.Insert("KORVA_VEN.CALCULO_FRETE", c);
        t.Insert("KORVA_VEN.PRECO_FRETE_DESTINO_ITEM", {{"ID_PRECO_FRETE_DESTINO_ITEM", 1},
                                                        {"ID_PRECO_FRETE_DESTINO", 1},
                                                        {"ID_SETOR_ENTREGA", 4},
                                                        {"TIPO_VALOR", tipo}});
        t.Insert("KORVA_VEN.PRECO_FRETE_DESTINO_FROTA",
                 {{"ID_PRECO_FRETE_DESTINO_ITEM", 1}, {"TIPO_FROTA", 2}, {"VALOR", 1.5}});
    }
    std::string Fechamento(int romaneio) {
        // Year of the freight closing and the user who did it, "-/-" while the freight is open.
        // The method bears the name of the base class; calls such as Fechamento::SetUp still reach
        // the class, because a name before :: is looked up among types and namespaces only.
        return Valor(
            "SELECT NVL(TO_CHAR(DATA_FECHAMENTO_FRETE, 'YYYY'), '-') || '/' || NVL(USUARIO_FECHAMENTO_FRETE, "
            "'-') FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
            std::to_string(romaneio));
    }
};

TEST_F(FreteRomaneio, EachModeShowsItsOwnPagesAndButtons) {
    Carga(1);
    for (int automatico : {0, 1}) {
        // The same load list is shown in both modes; what differs is this parameter, read anew by
        // each window.
        Parametro(1, "CALCULA_FRETE_AUTOMATICO", automatico);
        Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            SCOPED_TRACE(automatico ? "automatic" : "manual");
            EXPECT_TRUE(j.TBS_frete->TabVisible());
            EXPECT_EQ(j.TabFreteAutomatico->TabVisible(), automatico == 1);
            EXPECT_EQ(j.TabSheet2->TabVisible(), automatico == 0);
            EXPECT_EQ(j.b_CalcularFrete->Visible(), automatico == 1);
            EXPECT_TRUE(j.b_FecharFrete->Visible());
            EXPECT_EQ(j.edtValorFrete->ReadOnly(), automatico == 1);
            EXPECT_EQ(j.PanelSetorEntrega->Visible(), automatico == 1);
        });
    }
}

// Which freight buttons are enabled, by mode, modality, right and closing.
TEST_F(FreteRomaneio, ButtonsFollowModeModalityRightAndClosing) {
    // In automatic mode the page and Panel1 are locked by a closed freight or a missing right, and
    // modality 1 locks the page alone. In manual mode both stay open in the three cases listed.
    // The closing button needs the right in either mode, and its caption follows the closing date.
    struct Caso {
        int automatico, modalidade, direito;
        bool fechado;
        bool calcular;
        const char* legenda;
        bool fechar, aba, painel;
    } casos[] = {
        {1, 1, 1, false, false, "Fechar Frete", false, false, true},
        {1, 0, 1, false, true, "Fechar Frete", true, true, true},
        {1, 0, 1, true, false, "Reabrir Frete", true, false, false},
        {1, 0, 0, false, false, "Fechar Frete", false, false, false},
        {0, 0, 1, false, false, "Fechar Frete", true, true, true},
        {0, 0, 1, true, false, "Reabrir Frete", true, true, true},
        {0, 0, 0, false, false, "Fechar Frete", false, true, true},
    };
    int seq = 0;
    for (const Caso& c : casos) {
        ++seq;
        // A load list per case, closed by giving it a freight closing date directly; the window
        // must derive the buttons from the stored row and not from a click.
        Carga(seq, {{"CODIGO_MODALIDADE_FRETE", c.modalidade},
                    {"DATA_FECHAMENTO_FRETE", c.fechado ? db::Value(agora) : db::Value()}});
        Parametro(1, "CALCULA_FRETE_AUTOMATICO", c.automatico);
        Direito(c.direito);
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            SCOPED_TRACE("case " + std::to_string(seq));
            if (c.automatico) { EXPECT_EQ(j.b_CalcularFrete->Enabled(), c.calcular); }  // hidden in manual mode
            EXPECT_EQ(j.b_FecharFrete->Caption(), c.legenda);
            EXPECT_EQ(j.b_FecharFrete->Enabled(), c.fechar);
            EXPECT_EQ(j.TBS_frete->Enabled(), c.aba);
            EXPECT_EQ(j.Panel1->Enabled(), c.painel);
        });
    }
}

TEST_F(FreteRomaneio, ClosingIsRefusedWithoutRightCarrierOrVehicle) {
    // The refusals in the order right, carrier, vehicle; each case breaks one condition and meets
    // the others, so the message shows which check spoke. The missing right is an error, the other
    // two are warnings.
    struct Caso {
        Row extra;
        int direito;
        ui::TMsgDlgType tipo;
        const char* mensagem;
    } casos[] = {
        {{}, 0, ui::mtError, "Usuário sem permissão para fechar o cálculo do frete !"},
        {{{"SEQUENCIAL_TRANSPORTADORA", db::Value()}},
         1,
         ui::mtWarning,
         "Atenção! É necessário informar a Transportadora. Por favor verifique."},
        {{{"CODIGO_VEICULO", db::Value()}},
         1,
         ui::mtWarning,
         "Atenção! É necessário informar o Veículo. Por favor verifique."},
    };
    int seq = 0;
    for (const Caso& c : casos) {
        Carga(++seq, c.extra);
        Direito(c.direito);
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            robot.ExpectMessage(c.tipo, c.mensagem);
            // The handler is called directly because without the right the button is disabled and
            // a click would not arrive; the check behind the button must hold by itself. No
            // question comes first: refusing precedes asking.
            EXPECT_THROW(j.b_FecharFreteClick(j.b_FecharFrete), core::EAbort);
        });
        EXPECT_EQ(Fechamento(seq), "-/-") << c.mensagem;
    }
}

TEST_F(FreteRomaneio, ClosingAndReopeningAreSavedAtOnce) {
    Carga(1);
    Direito(1);
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.ExpectMessage(ui::mtConfirmation, "Deseja fechar o cálculo do frete ?", ui::mrNo);
        j.b_FecharFreteClick(j.b_FecharFrete);
        // Read while the window is still open, as are the checks after it: closing and reopening
        // the freight write at once and do not wait for the save button.
        EXPECT_EQ(Fechamento(1), "-/-") << "No changes nothing";
        robot.ExpectMessage(ui::mtConfirmation, "Deseja fechar o cálculo do frete ?", ui::mrYes);
        j.b_FecharFreteClick(j.b_FecharFrete);
        // The year is taken from the database's own clock instead of being written down, so the
        // comparison holds whichever clock stamps the closing.
        EXPECT_EQ(Fechamento(1), Valor("SELECT TO_CHAR(SYSDATE, 'YYYY') FROM DUAL") + "/" + UsuarioAtual());
        EXPECT_EQ(j.b_FecharFrete->Caption(), "Reabrir Frete");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja desfazer o fechamento do cálculo do frete ?", ui::mrYes);
        j.b_FecharFreteClick(j.b_FecharFrete);
        EXPECT_EQ(Fechamento(1), "-/-");
        EXPECT_EQ(j.b_FecharFrete->Caption(), "Fechar Frete");
    });
}

TEST_F(FreteRomaneio, CalculateIsRefusedWhenClosedOrWithoutTableValue) {
    Parametro(1, "CALCULA_FRETE_AUTOMATICO", 1);
    Direito(1);
    // Load list 1 has a table value and is refused for being closed; load list 2 is open and is
    // refused for a table value of 0. Each has just one reason to fail.
    Carga(1, {{"DATA_FECHAMENTO_FRETE", agora}, {"VALOR_FRETE_TABELA", 2}});
    Carga(2, {{"VALOR_FRETE_TABELA", 0}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.ExpectMessage(ui::mtConfirmation, "Deseja calcular o frete ?", ui::mrYes);
        // The question comes first and the refusal after the Yes, the reverse of the closing
        // button.
        robot.ExpectMessage(ui::mtError,
                            "ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta "
                            "operação deverá ser desfeito o fechamento do mesmo !");
        EXPECT_THROW(j.b_CalcularFreteClick(j.b_CalcularFrete), core::EAbort);
    });
    Janela(2, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.ExpectMessage(ui::mtConfirmation, "Deseja calcular o frete ?", ui::mrYes);
        robot.ExpectMessage(ui::mtError,
                            "ATENÇÃO: Para calcular o frete é necessário informar o Valor Frete (Kg), existente no "
                            "quadro \"Fretes\" !");
        EXPECT_THROW(j.b_CalcularFreteClick(j.b_CalcularFrete), core::EAbort);
    });
    // The refused calculation has written nothing to the load list.
    EXPECT_EQ(Valor("SELECT NVL(VALOR_FRETE, 0) FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1"), "0");
}

// 0.0225 a kilogram on 10 kg is 0.225: 0.23 to the cent, never the binary 0.22.
TEST_F(FreteRomaneio, CalculatedFreightIsExactInBothModes) {
    Direito(1);
    // Manual mode calculates while the window opens; automatic mode does so on the button and then
    // confirms it. Both must arrive at the same cent: 10 kg × 0.0225 = 0.225, rounded up to 0.23.
    for (int automatico : {0, 1}) {
        int seq = automatico + 1;
        Parametro(1, "CALCULA_FRETE_AUTOMATICO", automatico);
        Carga(seq, {{"VALOR_FRETE_TABELA", 0.0225}});
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            if (automatico) {
                robot.ExpectMessage(ui::mtConfirmation, "Deseja calcular o frete ?", ui::mrYes);
                robot.ExpectMessage(ui::mtInformation, "Frete Calculado !");
                j.b_CalcularFreteClick(j.b_CalcularFrete);
            }
            EXPECT_EQ(j.MainTable->FieldByName("VALOR_FRETE")->AsFloat(), 0.23);
            // Each mode has its own grid query. It has to be read again after the calculation, or
            // it would go on showing the orders' freight from before.
            db::Query* grade = automatico ? j.Q_FretePedidoAutomatico : j.Q_PedidoFrete;
            ASSERT_TRUE(grade->Active());
            EXPECT_EQ(grade->FieldByName("VALOR_FRETE_PAGAR")->AsFloat(), 0.23) << "the grid shows the calculation";
        });
        // Taken times 100 so that the stored value shows as the whole number 23; a remainder from
        // binary arithmetic would appear as extra digits. The order's share is checked too, and
        // with one order it equals the total.
        EXPECT_EQ(Valor("SELECT VALOR_FRETE * 100 FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                        std::to_string(seq)),
                  "23");
        EXPECT_EQ(Valor("SELECT SUM(VALOR_FRETE_PAGAR) * 100 FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " +
                        std::to_string(seq)),
                  "23");
    }
}

// The carrier's table value (1.5) read by its value type for the load list's sector (320 km)
// and one order of 10 kg gross: per kg, a whole freight, or per km.
TEST_F(FreteRomaneio, CalculateReadsTheTableValueByItsValueType) {
    // The value is 1.5 throughout and only its meaning changes: P multiplies by the 10 kg gross,
    // giving 15; F, FB and C take it as the whole freight; M multiplies by the sector's 320 km,
    // giving 480.
    struct {
        const char* tipo;
        const char* frete;
    } casos[] = {{"P", "15"}, {"F", "1,5"}, {"FB", "1,5"}, {"C", "1,5"}, {"M", "480"}};
    Parametro(1, "CALCULA_FRETE_AUTOMATICO", 1);
    Direito(1);
    int seq = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ++seq;
        // Calculo inserts with fixed keys, so the four tables it does not empty itself are cleared
        // before each type.
        for (const char* tabela : {"KORVA_VEN.TRANSPORTADORA_FRETE_VENDA", "KORVA_VEN.CALCULO_FRETE",
                                   "KORVA_VEN.PRECO_FRETE_DESTINO_ITEM", "KORVA_VEN.PRECO_FRETE_DESTINO_FROTA"})
            t.Exec(std::string("DELETE FROM ") + tabela);
        Calculo(c.tipo);
        Carga(seq, {{"ID_SETOR_ENTREGA", 4}});
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            robot.ExpectMessage(ui::mtConfirmation, "Deseja calcular o frete ?", ui::mrYes);
            robot.ExpectMessage(ui::mtInformation, "Frete Calculado !");
            j.b_CalcularFreteClick(j.b_CalcularFrete);
        });
        const std::string onde = " WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(seq);
        EXPECT_EQ(Valor("SELECT VALOR_FRETE FROM KORVA_VEN.ROMANEIO" + onde), c.frete);
        // The orders' shares must add up to the load list's freight; with one order the share is
        // the whole.
        EXPECT_EQ(Valor("SELECT SUM(VALOR_FRETE_PAGAR) FROM KORVA_VEN.PEDIDO" + onde), c.frete);
    }
}

TEST_F(FreteRomaneio, CalculateIsRefusedOnAWeightBandTable) {
    Parametro(1, "CALCULA_FRETE_AUTOMATICO", 1);
    Direito(1);
    // Type K is a table by weight bands, for which one value per destination is not enough. The
    // calculation refuses it and sends the clerk to the freight closing program instead of using
    // the 1.5.
    Calculo("K");
    Carga(1, {{"ID_SETOR_ENTREGA", 4}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.ExpectMessage(ui::mtConfirmation, "Deseja calcular o frete ?", ui::mrYes);
        robot.ExpectMessage(ui::mtError,
                            "ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado "
                            "somente no programa de Fechamento Frete Venda.");
        EXPECT_THROW(j.b_CalcularFreteClick(j.b_CalcularFrete), core::EAbort);
    });
}

// The carrier's setup fills the screen in automatic mode; unloading is paid on the
// vehicle's capacity while the load (1000 kg gross) fits, else on the gross weight.
TEST_F(FreteRomaneio, CarrierSetupFillsTheScreenAndUnloadingFollowsTheCapacity) {
    // Unloading costs 50 a ton and the load is 1000 kg. Capacity 1000 gives 50; capacity 999 is
    // too small for the load, so its weight counts, also 50; capacity 2000 is paid in full, 100;
    // with the capacity disregarded the weight counts again, 50.
    struct Caso {
        double capacidade;
        int desconsiderar;
        double descarga;
    } casos[] = {{1000, 0, 50}, {999, 0, 50}, {2000, 0, 100}, {2000, 1, 50}};
    Parametro(1, "CALCULA_FRETE_AUTOMATICO", 1);
    Direito(1);
    int seq = 0;
    for (const Caso& c : casos) {
        ++seq;
        t.Exec("DELETE FROM KORVA_VEN.TRANSPORTADORA_FRETE_VENDA");
        t.Exec("DELETE FROM KORVA_VEN.CALCULO_FRETE");
        t.Exec("DELETE FROM KORVA_VEN.PRECO_FRETE_DESTINO_ITEM");
        t.Exec("DELETE FROM KORVA_VEN.PRECO_FRETE_DESTINO_FROTA");
        Calculo("M", {{"DESCONSIDERAR_CAPACIDADE", c.desconsiderar}});
        t.Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET CAPACIDADE_CARGA = " + std::to_string(c.capacidade));
        Carga(seq, {{"ID_SETOR_ENTREGA", 4}});
        // Raises the gross weight from the 10 kg set by Carga; it has to come after Carga and
        // before the window, which works out the unloading as it opens.
        t.Exec(
            "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 1000 WHERE SEQUENCIAL_PEDIDO IN (SELECT "
            "SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " +
            std::to_string(seq) + ")");
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            SCOPED_TRACE("capacity " + std::to_string(c.capacidade));
            // Read without a click: in automatic mode opening the window copies the carrier's
            // setup into the load list. The caption (Km) comes from value type M.
            EXPECT_EQ(j.MainTable->FieldByName("VALOR_DESCARGA")->AsFloat(), c.descarga);
            EXPECT_EQ(j.LbValorFrete->Caption(), "Valor Frete (Km)");
            EXPECT_EQ(j.MainTable->FieldByName("VALOR_FRETE_TABELA")->AsFloat(), 1.5);
            EXPECT_EQ(j.MainTable->FieldByName("VALOR_PEDAGIO")->AsFloat(), 12.5);
            EXPECT_EQ(j.MainTable->FieldByName("VALOR_SEGURO")->AsFloat(), 3);
            EXPECT_EQ(j.MainTable->FieldByName("DESPESA_ADICIONAL_FRETE")->AsFloat(), 7);
            EXPECT_TRUE(j.vPermiteAlterarPedagio);
            EXPECT_FALSE(j.vPermiteAlterarSeguro) << "insurance not used";
            EXPECT_FALSE(j.vPermiteAlterarDescarga) << "used, but not to be changed";
        });
    }
}

// A fee of 50 (per thousand) for one order: due only above the deliveries it covers and
// when the box is ticked.
TEST_F(FreteRomaneio, TheDeliveryFeeIsDueAboveItsDeliveriesWhenTicked) {
    // One delivery at 50 per thousand is 0.05. It is due with 0 deliveries covered, since 1 is
    // above 0; with 1 covered it is not, and without the tick it is not either, whatever the
    // count.
    struct Caso {
        int cobertas, pagar;
        double taxa;
    } casos[] = {{0, 1, 0.05}, {1, 1, 0}, {0, 0, 0}};
    Parametro(1, "CALCULA_FRETE_AUTOMATICO", 1);
    Direito(1);
    int seq = 0;
    for (const Caso& c : casos) {
        ++seq;
        t.Exec("DELETE FROM KORVA_VEN.TRANSPORTADORA_FRETE_VENDA");
        t.Exec("DELETE FROM KORVA_VEN.CALCULO_FRETE");
        t.Exec("DELETE FROM KORVA_VEN.PRECO_FRETE_DESTINO_ITEM");
        t.Exec("DELETE FROM KORVA_VEN.PRECO_FRETE_DESTINO_FROTA");
        Calculo("P", {{"VALOR_ENTREGA", 50}, {"QUANTIDADE_ENTREGA", c.cobertas}});
        Carga(seq, {{"ID_SETOR_ENTREGA", 4}, {"PAGAR_ENTREGA", c.pagar}});
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            SCOPED_TRACE(seq);
            EXPECT_EQ(j.Q_ValoresTelaAutomatico->FieldByName("VALOR_ENTREGA")->AsFloat(), c.taxa);
            EXPECT_EQ(j.chkPagarEntrega->Checked(), c.pagar == 1);
        });
    }
}

TEST_F(FreteRomaneio, AFreightAlteredByHandKeepsItsValues) {
    Parametro(1, "CALCULA_FRETE_AUTOMATICO", 1);
    Direito(1);
    Calculo("P");
    // The justification is what marks a freight as altered by hand. With it, opening the window
    // leaves 2.25 and the toll of 1 alone, where the setup would have put 1.5 and 12.5; the
    // caption still follows the table's type.
    Carga(1, {{"ID_SETOR_ENTREGA", 4},
              {"JUSTIFICATIVA_ALTERACAO_FRETE", "acordo com a transportadora"},
              {"VALOR_FRETE_TABELA", 2.25},
              {"VALOR_PEDAGIO", 1}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_EQ(j.LbValorFrete->Caption(), "Valor Frete (Kg)");
        EXPECT_EQ(j.MainTable->FieldByName("VALOR_FRETE_TABELA")->AsFloat(), 2.25);
        EXPECT_EQ(j.MainTable->FieldByName("VALOR_PEDAGIO")->AsFloat(), 1);
    });
}

// The containers' freight against the load list's (50): the same asks nothing, a
// difference asks, and only Yes takes it.
TEST_F(FreteRomaneio, ContainerFreightIsOfferedWhenItDiffers) {
    // Answer 0 stands for no question at all, which is how equal amounts must behave. With 80 on
    // the container and 50 on the load list the question comes, No keeps 50 and Yes takes 80.
    struct Caso {
        double container;
        int resposta;  // 0: no question
        double fica;
    } casos[] = {{50, 0, 50}, {80, ui::mrNo, 50}, {80, ui::mrYes, 80}};
    int seq = 0;
    for (const Caso& c : casos) {
        ++seq;
        Carga(seq, {{"VALOR_FRETE", 50}, {"VALOR_FRETE_TABELA", db::Value()}});
        t.Exec(
            "INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, VALOR_FRETE) "
            "SELECT " +
            std::to_string(seq) + ", SEQUENCIAL_PEDIDO, 'MSKU1', " + std::to_string(c.container) +
            " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(seq));
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            // Set again inside the window, because opening it may already have worked out a
            // freight of its own; the comparison below has to start from 50.
            j.MainTable->FieldByName("VALOR_FRETE")->SetAsFloat(50);
            if (c.resposta) robot.ExpectMessageContaining("Deseja usar o valor informado no Container?", c.resposta);
            j.validarFreteContainer(false);
            EXPECT_EQ(j.MainTable->FieldByName("VALOR_FRETE")->AsFloat(), c.fica);
        });
    }
}

// Two orders paying 10.50 and 20.25; only the first charges its freight to the customer.
TEST_F(FreteRomaneio, AutomaticGridFollowsTheOrdersAndTheClosing) {
    Parametro(1, "CALCULA_FRETE_AUTOMATICO", 1);
    Direito(1);
    for (bool fechado : {false, true}) {
        const int seq = fechado ? 2 : 1;
        // The stored freight of 99 matches neither order, so it shows whether the window has added
        // them up again: open it becomes 10.50 + 20.25 = 30.75, closed it stays 99.
        Carga(seq, {{"VALOR_FRETE", 99}, {"DATA_FECHAMENTO_FRETE", fechado ? db::Value(agora) : db::Value()}});
        int outro = Pedido(seq, "A", {{"CODIGO_CLIENTE", 7}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
        t.Exec(
            "UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = 10.5, COBRAR_FRETE_VENDA = 1, VALOR_FRETE = 4 "
            "WHERE SEQUENCIAL_ROMANEIO = " +
            std::to_string(seq) + " AND SEQUENCIAL_PEDIDO <> " + std::to_string(outro));
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = 20.25 WHERE SEQUENCIAL_PEDIDO = " +
               std::to_string(outro));
        Janela(seq, [&](TF_Faturamento_Detalhe_Romaneio& j) {
            SCOPED_TRACE(fechado ? "closed" : "open");
            db::Query* q = j.Q_FretePedidoAutomatico;
            ASSERT_EQ(q->RecordCount(), 2);
            EXPECT_EQ(j.MainTable->FieldByName("VALOR_FRETE")->AsFloat(), fechado ? 99 : 30.75);
            EXPECT_TRUE(j.colAutoFreteReceber->Visible()) << "an order charges its freight";
            EXPECT_TRUE(j.colAutoFretePagar->Visible());
            q->First();
            EXPECT_EQ(j.colAutoFreteReceber->ReadOnly(), fechado);
            q->Next();
            // The column to receive is locked per row: an order that does not charge its freight
            // to the customer cannot get a value, even while the freight is open. It must follow
            // the cursor, hence the check after Next.
            EXPECT_TRUE(j.colAutoFreteReceber->ReadOnly()) << "does not charge the customer";
            if (!fechado) {
                q->First();
                q->Edit();
                q->FieldByName("VALOR_FRETE")->SetAsFloat(12.5);
                q->Post();
            }
        });
        if (!fechado) {
            // The value posted in the grid is in the order's row, 12.5 times 10. Taking the
            // maximum finds it without naming the order.
            EXPECT_EQ(Valor("SELECT MAX(VALOR_FRETE) * 10 FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 1"), "125");
        }
    }
}

// "&Alterar": another user confirms; MARIA has the right, JOAO does not. The setup lets the
// dialog change the toll only; a short justification keeps the dialog open.
TEST_F(FreteRomaneio, AlteringTheFreightNeedsAnotherUsersRightAndAJustification) {
    Parametro(1, "CALCULA_FRETE_AUTOMATICO", 1);
    Direito(1);
    t.Insert("KORVA_RH.FUNCIONARIO",
             {{"CODIGO_FUNCIONARIO", 41}, {"USERNAME", "MARIA"}, {"PERMITE_FECHAMENTO_FRETE_VENDA", 1}});
    t.Insert("KORVA_RH.FUNCIONARIO",
             {{"CODIGO_FUNCIONARIO", 42}, {"USERNAME", "JOAO"}, {"PERMITE_FECHAMENTO_FRETE_VENDA", 0}});
    Calculo("P");
    Carga(1, {{"ID_SETOR_ENTREGA", 4}});
    // Stands in for the confirmation dialog: reports a successful login under the given name. The
    // right is then looked up for that user and not for the one who runs the window.
    auto confirma = [&](const char* quem) {
        robot.OnModal("TF_Login_Confirmacao", [quem](ui::Form& f) {
            auto& l = static_cast<TF_Login_Confirmacao&>(f);
            l.conectou = true;
            l.current_user = quem;
            l.SetModalResult(ui::mrOk);
        });
    };
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_TRUE(j.b_AlterarFrete->Visible());
        EXPECT_TRUE(j.b_AlterarFrete->Enabled());
        confirma("JOAO");
        robot.ExpectMessage(ui::mtError, "Usuário sem permissão para alterar o frete !");
        EXPECT_THROW(j.b_AlterarFreteClick(j.b_AlterarFrete), core::EAbort);
        // The flag on the workbench is up only while the alteration dialog is open; a refused user
        // must not leave it set.
        EXPECT_FALSE(F_Faturamento->GravandoFreteRomaneio);

        confirma("MARIA");
        robot.OnModal("TF_Faturamento_Detalhe_Romaneio_Frete", [&](ui::Form& f) {
            auto& d = static_cast<TF_Faturamento_Detalhe_Romaneio_Frete&>(f);
            EXPECT_TRUE(F_Faturamento->GravandoFreteRomaneio);
            EXPECT_EQ(d.lblValorFrete->Caption(), "Valor Frete (Kg)");
            EXPECT_FALSE(d.B_Novo->Visible());
            EXPECT_FALSE(d.edtPedagio->ReadOnly());
            // The setup used here lets the toll be changed and nothing else, so the other three
            // edits are read-only in the dialog.
            for (ui::DBEdit* e : {d.edtDescarga, d.edtSeguro, d.edtDespesa}) EXPECT_TRUE(e->ReadOnly()) << e->Name();
            d.MainTable->FieldByName("VALOR_FRETE_TABELA")->SetAsFloat(2.5);
            // "curta" has 5 characters and more than 15 are asked for. The refused save keeps the
            // dialog open, and the database still holds the setup's 1.5.
            d.MainTable->FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE")->SetAsString("curta");
            robot.ExpectMessage(ui::mtWarning, "É Necessário informar uma Justificativa maior que 15 caracteres");
            robot.Click(*d.B_Grava);
            EXPECT_EQ(Valor("SELECT VALOR_FRETE_TABELA * 10 FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1"),
                      "15")
                << "the setup's value stays";
            d.MainTable->FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE")->SetAsString("acordo com a transportadora");
            robot.Click(*d.B_Grava);
            d.SetModalResult(ui::mrCancel);
        });
        j.b_AlterarFreteClick(j.b_AlterarFrete);
        EXPECT_FALSE(F_Faturamento->GravandoFreteRomaneio);
        // The window's own row is back in edit after the dialog, as the window expects to find it.
        EXPECT_EQ(j.MainTable->State(), db::DataSetState::Edit);
    });
    // Janela cancels the window's edit at the end, so the 2.5 can only have been written by the
    // dialog's own save.
    EXPECT_EQ(Valor("SELECT VALOR_FRETE_TABELA * 10 FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1"), "25");
}

TEST_F(FreteRomaneio, ManualTableValueNeedsAVehicle) {
    Carga(1, {{"CODIGO_VEICULO", db::Value()}, {"VALOR_FRETE_TABELA", 3}, {"VALOR_FRETE", 50}});
    Janela(1, [&](TF_Faturamento_Detalhe_Romaneio& j) {
        // A table value of 3 and a stored freight of 50 are both there, yet without a vehicle the
        // opening brings the freight to 0. Leaving the edit then says what is missing and holds
        // the clerk there.
        EXPECT_EQ(j.MainTable->FieldByName("VALOR_FRETE")->AsFloat(), 0) << "nothing to pay without a vehicle";
        robot.ExpectMessage(ui::mtWarning, "ATENÇÃO! É necessário informar o veículo.");
        EXPECT_THROW(j.DBEdit101Exit(j.edtValorFrete), core::EAbort);
    });
}

// The closing's and the reopening's writes run alone, on any load-list row and items with
// cached updates: no window, no question. A write that fails leaves nothing behind.
class GravacaoFechamento : public Fechamento {
protected:
    // Declared before the queries because members are destroyed in reverse order: the queries keep
    // pointers to these update objects and so have to go first.
    db::UpdateSQL atualizaRomaneio, atualizaItens;
    std::unique_ptr<db::Query> romaneio, itens;
    void Abre(const char* itemUpdate) {
        // Builds what the two writes work on: a load-list row and its items, both with cached
        // updates, so that changes reach the tables only when they are applied. The item statement
        // is a parameter so that a test can pass one that fails.
        romaneio =
            NovaQuery({"SELECT SEQUENCIAL_ROMANEIO, NUMERO_LACRE, DATA_LIBERACAO_FATURAMENTO,",
                       "       USUARIO_LIBERACAO_FATURAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1"});
        // The OLD_ parameter carries the key as it was read; the others carry the current values
        // of the row.
        atualizaRomaneio.ModifySQL().Add(
            "UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = :NUMERO_LACRE, DATA_LIBERACAO_FATURAMENTO = "
            ":DATA_LIBERACAO_FATURAMENTO, USUARIO_LIBERACAO_FATURAMENTO = :USUARIO_LIBERACAO_FATURAMENTO WHERE "
            "SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO");
        romaneio->SetCachedUpdates(true);
        romaneio->SetUpdateObject(&atualizaRomaneio);
        romaneio->Open();
        itens = NovaQuery({"SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_EXPEDIDO,",
                           "       MODO_EMBARQUE, CANCELADO, EXPEDIDO, ROTULO FROM KORVA_VEN.ITEM_PEDIDO",
                           " ORDER BY SEQUENCIAL_ITEM_PEDIDO"});
        atualizaItens.ModifySQL().Add(itemUpdate);
        itens->SetCachedUpdates(true);
        itens->SetUpdateObject(&atualizaItens);
        itens->Open();
    }
    // Item 1 is shipped without reader, 2 goes through the reader, 3 was not shipped and
    // 4 is missing.
    void Itens() {
        // The common load list supplies the item shipped without reader; its order is the one just
        // numbered, hence proximoPedido - 1. The other three items go into the same order, and
        // ascending keys give the order in which Estado lists them.
        Carga(1);
        int p = proximoPedido - 1;
        struct I {
            const char* modo;
            double expedido;
            int cancelado;
        } outros[] = {{"L", 5, 0}, {"B", 0, 0}, {"B", 0, 1}};
        for (const I& i : outros)
            t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++},
                                               {"SEQUENCIAL_PEDIDO", p},
                                               {"MODO_EMBARQUE", i.modo},
                                               {"QUANTIDADE", 10},
                                               {"QUANTIDADE_ORIGINAL", 10},
                                               {"QUANTIDADE_EXPEDIDO", i.expedido},
                                               {"CANCELADO", i.cancelado},
                                               {"ROTULO", i.cancelado ? "CANCELADO" : ""},
                                               {"EXPEDIDO", i.cancelado}});
    }
    // Shipped / quantity / label of each item.
    std::string Estado() {
        // One group per item, separated by blanks and sorted by key, so that a whole closing can
        // be compared as one text. "1/10/-" is a shipped item with quantity 10 and no label.
        auto q = NovaQuery({"SELECT EXPEDIDO || '/' || QUANTIDADE || '/' || NVL(ROTULO, '-') E",
                            "  FROM KORVA_VEN.ITEM_PEDIDO ORDER BY SEQUENCIAL_ITEM_PEDIDO"});
        std::string e;
        for (q->Open(); !q->Eof(); q->Next()) e += (e.empty() ? "" : " ") + q->FieldByName("E")->AsString();
        return e;
    }
    // The item statement that works, writing the three columns that closing and reopening change.
    // The key is the one read, so an item is found even while its row is being edited.
    static constexpr const char* kItem =
        "UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = :EXPEDIDO, QUANTIDADE = :QUANTIDADE, ROTULO = :ROTULO "
        "WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";
};

TEST_F(GravacaoFechamento, ClosingReleasesTheLoadListAndShipsTheItemsWithoutReader) {
    Itens();
    Abre(kItem);
    // Takes the time and the user as arguments instead of asking the clock or the session, which
    // is what lets the test compare the stored release to the minute.
    fechamento::GravaFechamento(t.Database(), *romaneio, *itens, agora, "ANA");
    EXPECT_EQ(Valor("SELECT USUARIO_LIBERACAO_FATURAMENTO || ' ' || TO_CHAR(DATA_LIBERACAO_FATURAMENTO, "
                    "'DD/MM/YYYY HH24:MI') FROM KORVA_VEN.ROMANEIO"),
              "ANA 13/03/2024 10:00");
    EXPECT_EQ(Estado(), "1/10/- 0/10/- 0/10/- 1/10/CANCELADO") << "only the shipped item without reader";
    EXPECT_EQ(romaneio->State(), db::DataSetState::Edit) << "the row stays in edit, as the window keeps it";
    // Nothing may be left in the cache: a change still waiting there would be written with the
    // next, unrelated apply.
    EXPECT_FALSE(itens->UpdatesPending());

    // Reopening clears the release and the seal and gives the missing item its quantity back.
    fechamento::GravaReabertura(t.Database(), *romaneio, *itens);
    EXPECT_EQ(Valor("SELECT NVL(USUARIO_LIBERACAO_FATURAMENTO, '-') || NVL(NUMERO_LACRE, '-') FROM "
                    "KORVA_VEN.ROMANEIO"),
              "--");
    // All four items are unshipped again, including the one that went through the reader and was
    // at 0 anyway, and the missing item has lost its label.
    EXPECT_EQ(Estado(), "0/10/- 0/10/- 0/10/- 0/10/-");
}

TEST_F(GravacaoFechamento, AFailedItemWriteUndoesTheRelease) {
    Itens();
    // Names a column that does not exist, so the write of the items fails in the database after
    // the load list's release is already in the same transaction.
    Abre(
        "UPDATE KORVA_VEN.ITEM_PEDIDO SET SEM_ESSA_COLUNA = :EXPEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = "
        ":OLD_SEQUENCIAL_ITEM_PEDIDO");
    EXPECT_ANY_THROW(fechamento::GravaFechamento(t.Database(), *romaneio, *itens, agora, "ANA"));
    // The failed call has closed its own transaction, and with the rollback the release is gone as
    // well: a load list is not released with its items unshipped.
    EXPECT_FALSE(t.Database().InTransaction());
    EXPECT_EQ(Valor("SELECT NVL(USUARIO_LIBERACAO_FATURAMENTO, '-') FROM KORVA_VEN.ROMANEIO"), "-");
}

TEST_F(GravacaoFechamento, TheItemChecksNameTheProduct) {
    Carga(1, {}, 0, 5);
    Abre(kItem);
    // The check reads the names it quotes from the query it is given, so the query has to bring
    // the product's code, description and net weight and the order number along with the item.
    auto q = NovaQuery({"SELECT I.*, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.PESO_LIQUIDO, P.NUMERO_PEDIDO",
                        "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR, KORVA_VEN.PEDIDO P",
                        " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                        "   AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"});
    q->Open();
    EXPECT_EQ(fechamento::RecusaItem(*q, false).value_or(""), "Atenção! Informe o Peso para o Produto 0123 - PICANHA");
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 20");
    q->Close();
    q->Open();
    // 20 kg in 5 boxes pass while the comparison is off; with it on, 20 / 2 = 10 units are
    // expected against 5 counted. The second argument alone decides it.
    EXPECT_FALSE(fechamento::RecusaItem(*q, false)) << "5 boxes of 20 kg";
    EXPECT_EQ(fechamento::RecusaItem(*q, true).value_or(""),
              "Atenção! Quantidade x Peso divergente. Pedido: 1001, Produto 0123 - PICANHA. Quantidade Prevista 10 "
              "quantidade informada 5")
        << "2 kg a box";
}

// Which item stops the closing: one without weight or without quantity, unless it is
// missing; one whose product has no net weight per unit, only when the company checks
// quantity against weight.
TEST_F(GravacaoFechamento, TheItemRefusals) {
    Carga(1);
    auto q = NovaQuery({"SELECT I.*, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.PESO_LIQUIDO, P.NUMERO_PEDIDO",
                        "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR, KORVA_VEN.PEDIDO P",
                        " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                        "   AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"});
    const std::string produto = " para o Produto 0123 - PICANHA";
    // consiste is the company's setting handed in as an argument, and an empty recusa means that
    // the item may be closed. 10 kg at 2 kg a unit are the 5 units of the first case, so it passes
    // even when checked.
    struct Caso {
        const char* o_que;
        double peso, quantidade;
        int cancelado;
        double liquido;
        bool consiste;
        std::string recusa;
    } casos[] = {
        {"weighed and counted", 10, 5, 0, 2, true, ""},
        {"no weight", 0, 5, 0, 2, false, "Atenção! Informe o Peso" + produto},
        {"no quantity", 10, 0, 0, 2, false, "Atenção! Informe a Quantidade" + produto},
        {"no quantity, checked", 10, 0, 0, 2, true, "Atenção! Informe a Quantidade" + produto},
        {"missing, neither weighed nor counted", 0, 0, 1, 0, true, ""},
        {"no net weight, checked", 10, 5, 0, 0, true, "Atenção! Informe o Peso Líquido" + produto},
        {"no net weight, not checked", 10, 5, 0, 0, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        // The same item is rewritten for each case and the query opened again below, since an open
        // query would still show the figures of the case before.
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = " + std::to_string(c.peso) +
               ", QUANTIDADE_EXPEDIDO = " + std::to_string(c.quantidade) +
               ", CANCELADO = " + std::to_string(c.cancelado));
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET PESO_LIQUIDO = " + std::to_string(c.liquido));
        q->Close();
        q->Open();
        EXPECT_EQ(fechamento::RecusaItem(*q, c.consiste).value_or(""), c.recusa);
    }
}

// Saving refuses freight by the emitter without its driver, vehicle and carrier, and only
// when the company checks the freight type.
TEST_F(GravacaoFechamento, SavingTheEmittersFreightNeedsItsParties) {
    // The modality is passed as an argument and not read from the row, which holds only the
    // parties. 0 and 3 are freight by the emitter and need all three; with 1, or when the company
    // does not check, a missing party is accepted.
    struct Caso {
        const char* o_que;
        int modalidade;
        bool valida;
        Row partes;
        bool recusa;
    } casos[] = {
        {"all three",
         0,
         true,
         {{"CODIGO_MOTORISTA", 1}, {"CODIGO_VEICULO", 2}, {"SEQUENCIAL_TRANSPORTADORA", 5}},
         false},
        {"no driver", 0, true, {{"CODIGO_VEICULO", 2}, {"SEQUENCIAL_TRANSPORTADORA", 5}}, true},
        {"no carrier, own freight", 3, true, {{"CODIGO_MOTORISTA", 1}, {"CODIGO_VEICULO", 2}}, true},
        {"no vehicle, recipient's freight", 1, true, {{"CODIGO_MOTORISTA", 1}}, false},
        {"nothing, not checked", 0, false, {}, false},
    };
    int seq = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        Romaneio(seq, c.partes);
        // seq is raised only here, after Romaneio has used it, so that the query reads the load
        // list just created and the next case gets a new key.
        auto q = NovaQuery({"SELECT * FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(seq++)});
        q->Open();
        const auto recusa = fechamento::RecusaGravacao(*q, c.modalidade, c.valida);
        EXPECT_EQ(recusa.has_value(), c.recusa);
        if (recusa) {
            EXPECT_NE(recusa->find("Motorista, Veículo e Transportadora"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace fat
