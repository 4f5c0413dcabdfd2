// The expedition tab through the robot: the order's messages, the item row checks and
// write, concluding (also F5), an edited item leaving the load-list offer, and the
// order opened in the order detail.
#include "invoicing/tests/Fixture.h"
#include "invoicing/workbench/U_FaturamentoExpedicao.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Types.h"

namespace fat {
namespace {

// Every test here starts with the simplified expedition switched on for company 1, so the window
// Abre() gives already stands on the expedition tab. Tests make an order, search it with
// Localiza() and then compare the screen with what Item() and NaOferta() read from the database.
class Expedicao : public Bancada {
protected:
    void SetUp() override {
        Bancada::SetUp();
        // Set before a test calls Abre(): the first test asserts that the window opens with the
        // expedition tab active, and without this switch that tab is hidden.
        Parametro(1, "EXPEDICAO_MANUAL_SIMPLIFICADA", db::Value(1));
        // The order list the order editing goes through shows what its user may see.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 900},
                                          {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()},
                                          {"VISUALIZAR_PEDIDOS", 1}});
        // The net weight of 20 is what the unit and weight conversions in the grid rest on: 10
        // units give 200 kg, and 150 kg give 7.5 units.
        t.Insert(
            "KORVA_MAT.PRODUTO",
            {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "101"}, {"DESCRICAO", "COSTELA"}, {"PESO_LIQUIDO", 20.0}});
    }
    // An order of company 1 without a load list: two bulk items (in units, by weight)
    // and one not shipped in bulk.
    int PedidoParaExpedir(const char* situacao = "A", int expedido = 0, int empresa = 1) {
        // The counters move on with each call, so one test can make several orders without their
        // keys colliding. The tests search by this sequence, not by NUMERO_PEDIDO, which is 1000
        // higher.
        int seq = proximoPedido++;
        struct I {
            const char* tipo;
            const char* modo;
            double quantidade;
        } tipos[] = {{"U", "B", 10}, {"P", "B", 150}, {"U", "C", 5}};
        // Modes B, B and C give three rows, of which the grid shows the two B ones. Concluding
        // still has to reach the third, so the tests count 2 rows on screen but 3 flagged items in
        // the table.
        std::vector<Row> itens;
        // The same expedited flag goes to the three items, and their own situation stays "A" even
        // when the order is made with another one.
        for (const I& i : tipos)
            itens.push_back({{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++},
                             {"SEQUENCIAL_PRODUTO", 1},
                             {"QUANTIDADE", i.quantidade},
                             {"TIPO_UNIDADE_MEDIDA", i.tipo},
                             {"MODO_EMBARQUE", i.modo},
                             {"SITUACAO", "A"},
                             {"VALOR_UNITARIO", 2.5},
                             {"EXPEDIDO", expedido}});
        return testing_db::Pedido(t, seq,
                                  {{"NUMERO_PEDIDO", 1000 + seq},
                                   {"CODIGO_EMPRESA", empresa},
                                   {"SITUACAO", situacao},
                                   {"DATA_EMISSAO", core::DateOf(agora)}},
                                  itens);
    }
    // The search runs inside the key press, so a message it is to raise must be registered with
    // ExpectMessage before this call.
    void Localiza(TF_Faturamento& f, const std::string& numero) {
        robot.Replace(*f.AbaExpedicao->edtPedidoExpedicao, numero);
        robot.Press(*f.AbaExpedicao->edtPedidoExpedicao, ui::VK_RETURN);
    }
    // The column name is pasted into the statement as it is, so it must be a literal from the
    // test. Item keys come from the fixture's counter: the first order of a test has items 1, 2
    // and 3.
    db::Value Item(int item, const char* coluna) {
        return t.Scalar("SELECT " + std::string(coluna) +
                        " FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item));
    }
    // A number may come back from the query as an integer or as a float, so both are brought to
    // double before they are compared. Null is asked about separately, with IsNull().
    static double Num(const db::Value& v) { return v.IsInteger() ? double(v.Integer()) : v.Float(); }
    // Gives 1 when the expedition view offers the order as expedited and 0 when it does not.
    // Reading the view, not the item flags, shows the effect of an edit on the order as a whole.
    int NaOferta(int pedido) {
        return int(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.V_PEDIDO_EXPEDICAO V "
                            "WHERE V.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND V.EXPEDIDO = 1 "
                            "AND P.SEQUENCIAL_PEDIDO = " +
                            std::to_string(pedido))
                       .Integer());
    }
};

// The two orders in situation "F" differ only in the items' expedited flag, and that alone decides
// the message: flagged gives "já faturado", not flagged gives the demand for an approved order.
// The order of company 2 exists, but reads as not found while company 1 is chosen.
TEST_F(Expedicao, TheOrderIsRefusedWithItsMessageAndTheGridEmpties) {
    const int aprovado = PedidoParaExpedir();
    const int faturadoExpedido = PedidoParaExpedir("F", 1);
    const int faturado = PedidoParaExpedir("F", 0);
    const int digitacao = PedidoParaExpedir("E", 0);
    const int outraEmpresa = PedidoParaExpedir("A", 0, 2);
    auto* f = Abre();
    ASSERT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);
    struct Caso {
        std::string numero, mensagem;
    } casos[] = {
        {"  ", "Informe o número do pedido!"},
        {"999", "Pedido não encontrado!"},
        {std::to_string(outraEmpresa), "Pedido não encontrado!"},
        {std::to_string(faturadoExpedido), "Pedido já faturado. Nenhuma alteração será permitida."},
        {std::to_string(faturado), "Pedido deve estar com situação \"Aprovado\"."},
        {std::to_string(digitacao), "Pedido deve estar com situação \"Aprovado\"."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // A good order is loaded before each refused one. Without it the datasets would already be
        // closed from the previous round, and the checks below would pass without the refusal
        // having emptied anything.
        Localiza(*f, std::to_string(aprovado));
        ASSERT_EQ(f->AbaExpedicao->grdPedidoExpedicao->RowCount(), 2);  // the bulk items only
        robot.ExpectMessage(ui::mtWarning, c.mensagem);
        Localiza(*f, c.numero);
        EXPECT_FALSE(f->AbaExpedicao->Q_Pedido->Active());
        EXPECT_FALSE(f->AbaExpedicao->Q_Item_Pedido->Active());
        // The focus is back on the number, so the user can type another one at once.
        EXPECT_EQ(f->ActiveControl(), f->AbaExpedicao->edtPedidoExpedicao);
    }
    // Under "<Todas>" the other company's order is found.
    f->combo_empresas->SetKeyValue(db::Value(0));
    Localiza(*f, std::to_string(outraEmpresa));
    EXPECT_TRUE(f->AbaExpedicao->Q_Pedido->Active());
    EXPECT_EQ(f->AbaExpedicao->DBTNomeCliente->DataField(), "NOME_CLIENTE");
}

TEST_F(Expedicao, ItemRowsAreCheckedAndWrittenAtOnceLeavingTheItemNotExpedited) {
    // The items are made already expedited, which is why the search below asks for confirmation
    // before it shows them. Answering yes loads the grid.
    const int pedido = PedidoParaExpedir("A", 1);
    auto* f = Abre();
    robot.ExpectMessage(ui::mtConfirmation, "Pedido já foi expedido. Deseja alterar os dados de expedição?", ui::mrYes);
    Localiza(*f, std::to_string(pedido));
    auto* g = f->AbaExpedicao->grdPedidoExpedicao;
    ASSERT_EQ(g->RowCount(), 2);
    // Sold in units: 10 units of 20 kg; by weight: 150 kg, 7.5 units.
    EXPECT_EQ(g->CellText(0, f->AbaExpedicao->viewPedidoExpedicaoQUANTIDADE_PESO_PEDIDO), "200,000");
    EXPECT_EQ(g->CellText(1, f->AbaExpedicao->viewPedidoExpedicaoQUANTIDADE_UND_PEDIDO), "7,50");
    // The order was made without an expedited quantity, so the cell shows the ordered 10.
    EXPECT_EQ(g->CellText(0, f->AbaExpedicao->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO), "10,00");

    robot.ExpectMessage(ui::mtWarning, "A \"quantidade\" não pode ser menor que zero!");
    robot.EditCell(*g, 0, f->AbaExpedicao->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO, "-1");
    // The refused value leaves the row in edit. The Cancel() that follows drops the -1, so that
    // the next check starts from the stored row.
    EXPECT_EQ(f->AbaExpedicao->Q_Item_Pedido->State(), db::DataSetState::Edit);
    f->AbaExpedicao->Q_Item_Pedido->Cancel();
    robot.ExpectMessage(ui::mtWarning, "O \"peso\" não pode ser menor zero!");
    robot.EditCell(*g, 0, f->AbaExpedicao->viewPedidoExpedicaoQUANTIDADE_PESO, "-3");
    f->AbaExpedicao->Q_Item_Pedido->Cancel();
    EXPECT_EQ(Num(Item(1, "EXPEDIDO")), 1);  // nothing written

    // 9 is less than the ordered 10 and is accepted. Leaving the cell writes the row without any
    // further button: the quantity to invoice follows the expedited one, and the item's flag falls
    // from 1 to 0.
    robot.EditCell(*g, 0, f->AbaExpedicao->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO, "9");
    EXPECT_EQ(Num(Item(1, "QUANTIDADE_EXPEDIDO")), 9);
    EXPECT_EQ(Num(Item(1, "QUANTIDADE_FATURAR")), 9);
    EXPECT_EQ(Num(Item(1, "EXPEDIDO")), 0);
    EXPECT_EQ(NaOferta(pedido), 0);  // the edited item takes the order out of the offer
    robot.EditCell(*g, 1, f->AbaExpedicao->viewPedidoExpedicaoQUANTIDADE_PESO, "");  // a null weight passes
    // Clearing the cell stores null, not zero, and the check for a negative weight lets it
    // through.
    EXPECT_TRUE(Item(2, "QUANTIDADE_PESO").IsNull());
    // Zero is the lowest weight accepted, since only values below it are refused.
    robot.EditCell(*g, 1, f->AbaExpedicao->viewPedidoExpedicaoQUANTIDADE_PESO, "0");
    EXPECT_EQ(Num(Item(2, "QUANTIDADE_PESO")), 0);
}

TEST_F(Expedicao, ConcludingFlagsEveryItemAlsoOnF5AndPutsTheOrderOnOffer) {
    const int pedido = PedidoParaExpedir();
    auto* f = Abre();
    // F5 with no order does nothing.
    robot.Press(ui::VK_F5);
    Localiza(*f, std::to_string(pedido));
    // A fresh order has its items unflagged, so finding it on the tab does not yet put it on
    // offer.
    EXPECT_EQ(NaOferta(pedido), 0);
    // The first answer is no, to show that F5 asks before writing and that a refusal leaves the
    // order as it was. The button then asks the same question and gets a yes.
    robot.ExpectMessage(ui::mtConfirmation, "Deseja concluir a expedição do pedido?", ui::mrNo);
    robot.Press(ui::VK_F5);
    EXPECT_EQ(NaOferta(pedido), 0);
    robot.ExpectMessage(ui::mtConfirmation, "Deseja concluir a expedição do pedido?", ui::mrYes);
    robot.Click(*f->AbaExpedicao->btnConcluirExpedicao);
    // The count runs over the whole table, where this test has one order. It is 3 and not 2
    // because the item the grid leaves out is flagged as well.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 1").Integer(), 3);
    EXPECT_EQ(NaOferta(pedido), 1);
    // Once concluded, the order is closed and its number cleared, leaving the tab ready for the
    // next one.
    EXPECT_FALSE(f->AbaExpedicao->Q_Pedido->Active());
    EXPECT_EQ(f->AbaExpedicao->edtPedidoExpedicao->Text(), "");
}

// Concluding's write alone, without a word on screen: every item of that order and of no
// other, and inside a caller's transaction it goes with it.
TEST_F(Expedicao, ConcludingsWriteFlagsOnlyItsOrderAndGoesWithTheCallersTransaction) {
    // The second order is there to be left alone: its count must still be 0 at the end.
    const int pedido = PedidoParaExpedir(), outro = PedidoParaExpedir();
    auto* f = Abre();
    // Counts the flagged items of one order in the table itself, so a partly flagged order would
    // show as 1 or 2, where the view answers only yes or no.
    auto expedidos = [&](int p) {
        return t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 1 AND SEQUENCIAL_PEDIDO = " +
                        std::to_string(p))
            .Integer();
    };
    {
        // The transaction leaves its block without a commit and is undone. The count is 3 inside
        // the block and 0 after it, which would fail if ConcluiExpedicao committed on its own
        // within a caller's transaction.
        db::Transaction chamador(t.Database());
        f->AbaExpedicao->ConcluiExpedicao(pedido);
        EXPECT_EQ(expedidos(pedido), 3);
    }  // not committed
    EXPECT_EQ(expedidos(pedido), 0);
    // With no transaction around it, the same call makes its write last.
    f->AbaExpedicao->ConcluiExpedicao(pedido);
    EXPECT_EQ(expedidos(pedido), 3);
    EXPECT_EQ(expedidos(outro), 0);
    EXPECT_EQ(NaOferta(pedido), 1);
}

TEST_F(Expedicao, EditingTheOrderShowsItsDetailAndFindsItAgain) {
    const int pedido = PedidoParaExpedir();
    auto* f = Abre();
    Localiza(*f, std::to_string(pedido));
    // The expectations on the detail window sit in a handler that runs only if that window opens.
    // This flag makes the test fail when it does not.
    bool mostrado = false;
    robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& d) {
        EXPECT_EQ(d.Caption(), "Detalhe Pedido");
        // The detail shows the order number, 1000 above the sequence typed in the search.
        EXPECT_EQ(robot.Get<ui::DBText>(d, "DBTPedido").Caption(), std::to_string(1000 + pedido));
        EXPECT_FALSE(robot.Get(d, "B_Novo").Enabled());
        mostrado = true;
        // The window is modal, so the click on the edit button returns only after the handler has
        // closed it.
        d.Close();
    });
    robot.Click(*f->AbaExpedicao->btnEditarPedido);
    EXPECT_TRUE(mostrado);
    // Back from the detail, the order is loaded again without a new search, and the focus goes to
    // the expedited quantity, ready for typing.
    EXPECT_TRUE(f->AbaExpedicao->Q_Item_Pedido->Active());
    EXPECT_EQ(f->AbaExpedicao->grdPedidoExpedicao->FocusedColumn(),
              f->AbaExpedicao->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO);
}

}  // namespace
}  // namespace fat
