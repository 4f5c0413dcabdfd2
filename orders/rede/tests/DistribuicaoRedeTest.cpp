// The store-network distribution of an order: the rows and columns kept in step, the
// stores chosen in the dialog, the quantities refused past the item's in the cell and on
// post, the stores' orders the database makes on closing and takes back on reopening, the
// cut check and the flag's availability.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "orders/rede/DistribuicaoRede.h"
#include "orders/pedido/ContextoDaLista.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/rede/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Company 1; the network "BOM PRECO": head office 20 and stores 21 (CENTRO), 22 (JARDIM
// AMERICA, a trade name longer than eleven letters), 23 (VILA NOVA) and 24 (blocked
// since its latest entry) share the head office's CNPJ; customer 30 is no network's.
// Order 1 of the head office, open, distributed, three items: 11 picanha by weight
// (48.750 kg at 42.53), 12 ribs by the piece (12 pieces of 9.532 kg at 18.98 the kilo),
// 13 sausage boxes (10 at 87.50).
class Rede : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // Created by Formulario and deleted in TearDown. It stays null in the tests that need no
    // window, and deleting null does nothing.
    TF_DigitacaoPedidoDetalhe* d = nullptr;

    static constexpr const char* kMatriz = "11222333000181";

    void SetUp() override {
        t.Database().Session().SetCompany(db::Value(1));
        // The clock is fixed on the day the order is issued, so nothing here depends on the day
        // the tests run.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FILTRO_DIGITACAO_PEDIDO", "R"}});
        // The employee takes the name of the database user the test is connected as, so the record
        // matches under any account.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()},
                                          {"VISUALIZAR_PEDIDOS", 1},
                                          {"VISUALIZAR_REGIOES", 1}});
        // Each entry gives code, trade name, own CNPJ and head office CNPJ. The head office names
        // itself as its head office, which is why it counts as part of its own network.
        for (auto [codigo, fantasia, cgc, matriz] :
             {std::tuple{20, "BOM PRECO MATRIZ", kMatriz, kMatriz}, {21, "BOM PRECO CENTRO", "11222333000262", kMatriz},
              {22, "JARDIM AMERICA", "11222333000343", kMatriz}, {23, "BOM PRECO VILA NOVA", "11222333000424", kMatriz},
              {24, "BOM PRECO PORTO", "11222333000505", kMatriz}, {30, "MERCADO AVULSO", "44555666000110", ""}}) {
            // An empty head office text is stored as null: only customer 30 has one, and that
            // keeps it out of the network.
            t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", codigo},
                                           {"ID_ENTIDADE", codigo},
                                           {"RAZAO_SOCIAL", std::string(fantasia) + " LTDA"},
                                           {"NOME_FANTASIA", fantasia},
                                           {"CGC", cgc},
                                           {"CGC_MATRIZ", *matriz ? db::Value(matriz) : db::Value()}});
        }
        t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                 {{"ID_HISTORICO_BLOQUEIO", 1}, {"CODIGO_CLIENTE", 24}, {"DATA", core::EncodeDate(2024, 3, 1)}, {"TIPO", "B"}});
        // Store 23 has a B followed by a later D, while 24 has only a B. The dialog test ticks 23
        // and is refused 24, which shows that the latest entry counts and not the mere presence of
        // a block.
        t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                 {{"ID_HISTORICO_BLOQUEIO", 2}, {"CODIGO_CLIENTE", 23}, {"DATA", core::EncodeDate(2024, 3, 1)}, {"TIPO", "B"}});
        t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                 {{"ID_HISTORICO_BLOQUEIO", 3}, {"CODIGO_CLIENTE", 23}, {"DATA", core::EncodeDate(2024, 3, 5)}, {"TIPO", "D"}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"DESCRICAO", "VENDA"}});
        // The second category asks for approval. The closing test moves the order into it to show
        // that no store orders are made while it waits.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO",
                 {{"SEQUENCIAL_CATEGORIA_PEDIDO", 11}, {"DESCRICAO", "VENDA APROVADA"}, {"NECESSITA_APROVACAO", 1}});
        for (auto [seq, codigo, descricao, unidade, peso] :
             {std::tuple{101, "0201", "PICANHA", "KG", 1.2}, {303, "0301", "COSTELA CONGELADA", "KG", 9.6},
              {202, "5002", "LINGUICA CAIXA", "CX", 5.0}})
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", seq},
                                           {"CODIGO_PRODUTO", codigo},
                                           {"DESCRICAO", descricao},
                                           {"UNIDADE", unidade},
                                           {"PESO_LIQUIDO", peso}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                      {"NUMERO_PEDIDO", 1001},
                                      {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 20},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 10},
                                      {"SITUACAO", "E"},
                                      {"FECHADO", 0},
                                      {"DISTRIBUICAO_REDE", 1},
                                      {"VALOR_TOTAL", 0},
                                      {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
        // The last figure is the item's weight: the quantity itself for item 11, 12 × 9.532 =
        // 114.384 for the ribs and 10 × 5.0 = 50 for the boxes. An average weight of 0 is stored
        // as null.
        for (auto [item, produto, tipo, quantidade, preco, medio, peso] :
             {std::tuple{11, 101, "P", 48.75, 42.53, 0.0, 48.75}, {12, 303, "U", 12.0, 18.98, 9.532, 114.384},
              {13, 202, "U", 10.0, 87.5, 0.0, 50.0}})
            t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item},
                                               {"SEQUENCIAL_PEDIDO", 1},
                                               {"SEQUENCIAL_PRODUTO", produto},
                                               {"TIPO_UNIDADE_MEDIDA", tipo},
                                               {"QUANTIDADE", quantidade},
                                               {"QUANTIDADE_FATURAR", quantidade},
                                               {"VALOR_UNITARIO", preco},
                                               {"PESO_MEDIO_ESTOQUE", medio > 0 ? db::Value(medio) : db::Value()},
                                               {"PESO", peso}});
    }

    void TearDown() override {
        // The order form goes first, because the list form owns it and lends it its MainTable. The
        // list's global pointer is then reset, so the next test does not find a dead form.
        delete d;
        ui::FreeAndNil(F_DigitacaoPedido);
    }

    double Valor(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        // Null reads as 0, so a SUM over no rows compares equal to 0. A test that must tell null
        // from 0 has to ask for it in its SQL.
        if (v.IsNull()) return 0;
        return v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
    }
    std::string Texto(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        // A number comes out with six decimals, 5 as 5.000000, so this is meant for text columns
        // and concatenations.
        return v.IsNull() ? std::string() : v.IsText() ? v.Text() : std::to_string(Valor(sql));
    }

    // Stores chosen by hand: `colunas` as (column, store) on every row of the order.
    void Escolhe(const std::vector<std::pair<int, int>>& colunas) {
        // The rows must exist before the updates below, which write to every row because these
        // tests hold a single order.
        pedidos::PreparaDistribuicaoRede(1, false);
        for (auto [n, loja] : colunas)
            t.Exec("UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_" + std::to_string(n) + " = " +
                   std::to_string(loja));
    }
    // Writes straight to the table, past the cell's check and the post's, so a test can also put a
    // quantity in a column that has no store.
    void Quantidade(int item, int coluna, double q) {
        t.Exec("UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET QUANTIDADE_" + std::to_string(coluna) + " = " +
               std::to_string(q) + " WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item));
    }

    // The order form on order 1 as the list hands it over, in edit or not (the stores'
    // button stores a header in edit first, which runs the save rules).
    TF_DigitacaoPedidoDetalhe& Formulario(bool editar = true) {
        ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
        F_DigitacaoPedido->Show();
        // The list is searched before the order is located in it, as the detail form works on the
        // list's own table.
        F_DigitacaoPedido->Pesquisa();
        d = new TF_DigitacaoPedidoDetalhe(F_DigitacaoPedido, pedidos::ContextoDaLista(*F_DigitacaoPedido, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(1, false)));
        d->MainTable = F_DigitacaoPedido->MainTable;
        d->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(1));
        if (editar) d->MainTable->Edit();
        return *d;
    }

    static int LinhaDoCodigo(ui::DBGrid& g, const std::string& codigo) {
        ui::GridColumn* c = g.ColumnByField("CODIGO_CLIENTE");
        for (int r = 0; r < g.RowCount(); ++r)
            if (g.CellText(r, c) == codigo) return r;
        // Marks the test as failed and goes on with row 0: a fatal assertion cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no row " << codigo;
        return 0;
    }
};

TEST_F(Rede, PreparacaoCompletaAsLinhasECopiaAsLojasSoEmPedidoNaoCancelado) {
    // One item already has a row with store 21 in column 1 and 22 in column 7.
    t.Insert("KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE", {{"ID_PEDIDO_DISTRIBUICAO_REDE", 900},
                                                     {"SEQUENCIAL_ITEM_PEDIDO", 11},
                                                     {"CODIGO_CLIENTE_1", 21},
                                                     {"CODIGO_CLIENTE_7", 22},
                                                     {"QUANTIDADE_1", 5}});
    // Cancelled before the first preparation, so that both branches can be seen on the same rows:
    // first the rows alone, then the stores.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C'");
    pedidos::PreparaDistribuicaoRede(1, true);
    // Items 12 and 13 had no row and get one, even though the order is cancelled.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 3);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_1 = 21"), 1)
        << "a cancelled order keeps its columns";
    // The second pass shows that preparing again adds no row and leaves the stores and quantities
    // as they were, which matters because every build of the grid prepares.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        pedidos::PreparaDistribuicaoRede(1, false);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 3);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_1 = 21 AND "
                        "CODIGO_CLIENTE_7 = 22"),
                  3);
        // The 5 on item 11 survives, and the two rows that received the stores got no quantity
        // with them.
        EXPECT_EQ(Valor("SELECT SUM(NVL(QUANTIDADE_1, 0)) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 5);
    }
    const std::vector<pedidos::ColunaRede> colunas = pedidos::ColunasOcupadas(1);
    // The gap between columns 1 and 7 stays: stores are not moved together, since their quantities
    // sit under the same number.
    ASSERT_EQ(colunas.size(), 2u);
    EXPECT_EQ(colunas[0].coluna, 1);
    EXPECT_EQ(colunas[1].coluna, 7);
    EXPECT_EQ(colunas[1].cliente, 22);
}

TEST_F(Rede, LojaNovaTomaAMenorColunaLivreSemAsQuantidadesQueElaTinha) {
    // Column 50 is taken to cover the upper edge of the range, and 2 is the one that will be freed
    // between two occupied columns.
    Escolhe({{1, 21}, {2, 22}, {50, 23}});
    Quantidade(11, 2, 4);
    Quantidade(11, 1, 3);
    // 22 leaves column 2 (its quantities stay); 24 and 30 arrive: 24 takes column 2, whose
    // old 4 kg go, and 30 takes column 3; a store already chosen keeps its one column.
    pedidos::GravaLojasSelecionadas(1, {{24, 30, 21}, {22}, 4});
    struct Caso {
        int coluna;
        double loja, quantidadeItem11;
    } casos[] = {{1, 21, 3}, {2, 24, 0}, {3, 30, 0}, {50, 23, 0}};
    // Each store must be found on all three rows, one per item, while the quantity is read on item
    // 11 alone. Store 21 keeps its 3 although it was also listed as new.
    for (auto c : casos) {
        SCOPED_TRACE(c.coluna);
        const std::string n = std::to_string(c.coluna);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_" + n + " = " +
                        std::to_string(static_cast<int>(c.loja))),
                  3);
        EXPECT_EQ(Valor("SELECT NVL(QUANTIDADE_" + n + ", 0) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE "
                        "SEQUENCIAL_ITEM_PEDIDO = 11"),
                  c.quantidadeItem11);
    }
    // Three stores less one plus two makes four. A fifth column would mean that store 21 had been
    // placed a second time.
    EXPECT_EQ(pedidos::ColunasOcupadas(1).size(), 4u);
    // Nothing ticked any more: every row of the order goes.
    pedidos::GravaLojasSelecionadas(1, {{}, {21, 23, 24, 30}, 0});
    // The count of zero is what removes the rows, together with the quantities still on them.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 0);
}

TEST_F(Rede, TotalDaLinhaComUmaColunaTrocadaPeloTextoDigitado) {
    Escolhe({{1, 21}, {2, 22}});
    Quantidade(11, 1, 20.5);
    Quantidade(11, 40, 8);  // a column no store holds any more still counts
    // A plain query is enough here: the totals read the current row of any dataset and need
    // neither the frame nor its grid.
    auto q = NovaQuery({"SELECT * FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 11"});
    q->Open();
    // The row holds 20.5 in column 1 and 8 in column 40. Emptying column 1 leaves 8, typing 10
    // over column 40 gives 20.5 + 10 = 30.5, and blanks in column 3 count as 0 and leave 28.5. The
    // typed texts use a decimal comma.
    struct Caso {
        const char* texto;
        int coluna;
        core::Currency total;
    } casos[] = {{"", 2, core::Currency(28.5)},          {"20,25", 2, core::Currency(48.75)},
                 {"", 1, core::Currency(8.0)},            {"0,001", 1, core::Currency(8.001)},
                 {"10", 40, core::Currency(30.5)},         {"  ", 3, core::Currency(28.5)}};
    for (auto c : casos) {
        SCOPED_TRACE(std::string(c.texto) + "@" + std::to_string(c.coluna));
        EXPECT_EQ(pedidos::TotalDistribuido(*q, c.texto, c.coluna), c.total);
    }
    // With no column replaced the stored sum is 20.5 + 8, the same as typing nothing into an empty
    // column.
    EXPECT_EQ(pedidos::TotalArmazenado(*q), core::Currency(28.5));
}

TEST_F(Rede, TresLojasPeloDialogoEQuantidadesRecusadasNaCelulaENoPost) {
    // Not in edit, so the stores' button has no header to save first and goes straight to the
    // dialog.
    TF_DigitacaoPedidoDetalhe& f = Formulario(false);
    f.Show();
    EXPECT_TRUE(f.ckbDistribuicaoRede->Checked());
    EXPECT_TRUE(f.tabDistribuicaoRede->TabVisible());
    // Registered before the click that opens the dialog: the steps run while the modal window is
    // up, and the click returns after it closes.
    robot.OnModal("TF_DigitacaoPedidoDetalhesRedeLojas", [&](ui::Form& w) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalhesRedeLojas&>(w);
        ui::DBGrid& g = *j.cxGridRedesLojasDBTV;
        EXPECT_EQ(g.RowCount(), 5) << "the head office and its four stores; the customer outside stays out";
        ui::GridColumn* tique = g.ColumnByField("SELECIONADO");
        // The expected message is announced before the tick that brings it up, as the message is
        // answered during that action.
        robot.ExpectMessage(ui::mtError, "ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
        robot.ToggleCheck(g, LinhaDoCodigo(g, "24"), tique);
        // The refusal undid the tick and left before the increment, so the blocked store takes up
        // none of the fifty places.
        EXPECT_EQ(j.qtdeAdicionada, 0);
        // Ticked as 21, 22, 23, but saved in the order of the list, where VILA NOVA comes before
        // JARDIM AMERICA. So 23 gets column 2 and 22 gets column 3.
        for (const char* loja : {"21", "22", "23"}) robot.ToggleCheck(g, LinhaDoCodigo(g, loja), tique);
        EXPECT_EQ(j.qtdeAdicionada, 3);
        robot.Click(*j.B_Adicionar);
    });
    robot.SelectPage(*f.PageControl1, *f.tabDistribuicaoRede);
    robot.Click(*f.DistribuicaoRede()->btnDestinos);
    // The new stores take the free columns in the list's order (by legal name).
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_1 = 21 AND "
                    "CODIGO_CLIENTE_2 = 23 AND CODIGO_CLIENTE_3 = 22 AND CODIGO_CLIENTE_4 IS NULL"),
              3);

    TDistribuicaoRede& r = *f.DistribuicaoRede();
    ui::GridBandedTableView& g = *r.cxGridDistribuicaoRede;
    // Three stores at 80 each.
    EXPECT_EQ(g.Bands(1)->Width(), 240);
    // The code and the name stand on two lines, and the name is cut after eleven characters, the
    // space included.
    EXPECT_EQ(r.ColunaQuantidade(3)->Caption(), "22\rJARDIM AMER");
    EXPECT_FALSE(r.ColunaQuantidade(4)->Visible());
    ASSERT_EQ(g.RowCount(), 3);
    // Item 11 (48.750 kg): 20 + 28.75 fits exactly; one gram more does not.
    robot.EditCell(g, 0, r.ColunaQuantidade(1), "20");
    robot.EditCell(g, 0, r.ColunaQuantidade(2), "28,75");
    // Posted before the third quantity is tried, so that the 48.75 read back below comes from the
    // database and not from a pending edit.
    r.PostaPendente();
    robot.ExpectMessage(ui::mtError, pedidos::kMensagemTotalDistribuido);
    robot.EditCell(g, 0, r.ColunaQuantidade(3), "0,001");
    EXPECT_EQ(Valor("SELECT QUANTIDADE_1 + QUANTIDADE_2 FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE "
                    "SEQUENCIAL_ITEM_PEDIDO = 11"),
              48.75);
    // A value that went past the check reaches the post: refused there, nothing written.
    robot.ClickCell(g, 1, r.ColunaQuantidade(1));
    // Setting the field directly passes by the cell's check, so only the check before the post can
    // refuse it: 13 pieces against the 12 ordered.
    r.Q_ItemDistribuicaoRede->Edit();
    r.Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE_3")->SetAsFloat(13);
    robot.ExpectMessage(ui::mtError, pedidos::kMensagemTotalDistribuido);
    EXPECT_THROW(r.PostaPendente(), core::EAbort);
    // The refused row is still in edit with its 13; it is dropped here so that the next cell
    // starts from the stored values.
    r.Q_ItemDistribuicaoRede->Cancel();
    EXPECT_EQ(Valor("SELECT NVL(QUANTIDADE_3, 0) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE "
                    "SEQUENCIAL_ITEM_PEDIDO = 12"),
              0);
    robot.ExpectMessage(ui::mtError, "Operação não permitida! A quantidade distribuída não pode ser negativa. Por favor "
                                     "verifique.");
    // The total would be -1, well under the 12 ordered, so only the rule against negative
    // quantities can refuse this.
    robot.EditCell(g, 1, r.ColunaQuantidade(3), "-1");
}

TEST_F(Rede, FechamentoGeraUmPedidoPorLojaEReaberturaDesfaz) {
    Escolhe({{1, 21}, {2, 22}, {3, 23}});
    // Item 11: 20 kg to 21, 28.75 to 22; item 12: 5 pieces to 21, 7 to 23; item 13 to no one.
    Quantidade(11, 1, 20);
    Quantidade(11, 2, 28.75);
    Quantidade(12, 1, 5);
    Quantidade(12, 3, 7);
    // The database package is called directly, so this test covers what closing and reopening do
    // to the orders without opening a form.
    const std::string gera = "BEGIN KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(1); END;";
    const std::string filhos = "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 1";
    // Waiting for the approval its category asks: nothing yet.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 11, FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1");
    // The order is closed but its category asks for approval, so the call ends without error,
    // makes no store order and leaves the situation as it was.
    t.Exec(gera);
    EXPECT_EQ(Valor(filhos), 0);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), "E");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 10 WHERE SEQUENCIAL_PEDIDO = 1");
    t.Exec(gera);
    t.Exec(gera);  // once only
    // One order for each of the stores 21, 22 and 23. Item 13 was given to no one and appears in
    // none of them.
    EXPECT_EQ(Valor(filhos), 3);
    // The original order ends as cancelled, since the stores' orders now stand in its place.
    EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), "C");
    // Each store's order: its items and value worked out by hand, every item to the cent.
    struct Caso {
        int loja, itens;
        double quantidade, valor;
    } casos[] = {
        {21, 2, 25, 1755.19},          // 20 × 42.53 = 850.60; 5 × 9.532 × 18.98 = 904.5868
        {22, 1, 28.75, 1222.74},       // 28.75 × 42.53 = 1222.7375
        {23, 1, 7, 1266.42},           // 7 × 9.532 × 18.98 = 1266.42152
    };
    // Each item is rounded before the sum: for store 21, 850.60 plus 904.5868 rounded to 904.59
    // makes 1755.19. Its quantity of 25 adds 20 kg and 5 pieces, as the column is summed whatever
    // the unit.
    for (auto c : casos) {
        SCOPED_TRACE(c.loja);
        const std::string p = "(SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 1 AND "
                              "CODIGO_CLIENTE = " + std::to_string(c.loja) + ")";
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + p), c.itens);
        EXPECT_DOUBLE_EQ(Valor("SELECT SUM(QUANTIDADE) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + p),
                         c.quantidade);
        EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_TOTAL FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + p), c.valor);
        // Read as situation A, closed 1 and distribution 0: a store's order is born closed and is
        // not itself distributed further.
        EXPECT_EQ(Texto("SELECT SITUACAO || FECHADO || DISTRIBUICAO_REDE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                        p),
                  "A10");
    }
    // The weight follows the pieces the store receives and not the item's whole weight: 7 × 9.532
    // = 66.724.
    EXPECT_DOUBLE_EQ(Valor("SELECT PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO "
                           "FROM KORVA_VEN.PEDIDO WHERE CODIGO_CLIENTE = 23 AND SEQUENCIAL_PEDIDO_ORIGEM = 1)"),
                     66.724);

    // A store's order already in a load list cannot be taken back; the block undoes all.
    const std::string desfaz =
        "BEGIN UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL, FECHADO = 0 WHERE "
        "SEQUENCIAL_PEDIDO = 1; KORVA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(1); END;";
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 5 WHERE CODIGO_CLIENTE = 22");
    // The block sets the original order to A before it calls the package. The failure must take
    // that update back too, which is why the situation is read again below and is still C.
    EXPECT_THROW(t.Exec(desfaz), std::exception);
    EXPECT_EQ(Valor(filhos), 3);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), "C");
    // Frees every order from the load list, so the same block can now run to its end.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL");
    t.Exec(desfaz);
    EXPECT_EQ(Valor(filhos), 0);
    // The stores' orders held four items between them (two, one and one); they are gone, and the
    // original three remain.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 3);
    EXPECT_EQ(Texto("SELECT SITUACAO || FECHADO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), "A0");
    // Column 1 still holds 20 for item 11 and 5 for item 12.
    EXPECT_EQ(Valor("SELECT SUM(NVL(QUANTIDADE_1, 0)) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 25)
        << "the quantities stay to be changed and closed again";
}

TEST_F(Rede, SemQuantidadeDistribuidaOPedidoDeRedeFica) {
    // A store is chosen but no quantity is given. Generating must then make no store order, and it
    // must not cancel the original either, or the order would be lost.
    Escolhe({{1, 21}});
    t.Exec("BEGIN KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(1); END;");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 1);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_VEN.PEDIDO"), "E");
}

TEST_F(Rede, CorteSoDeItemSemCaixasSeparadas) {
    // One lot on item 12 is enough to block its cut; item 11 of the same order stays free, since
    // the check goes by item.
    t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 12}});
    struct Caso {
        double item;
        bool permite;
        const char* aviso;
    } casos[] = {
        {11, true, ""},
        {12, false,
         "ATENÇÃO: O produto 0301 - COSTELA CONGELADA encontra-se em expedição! Não será possível realizar o corte de "
         "produtos."},
        {999, true, ""},
    };
    // Item 999 does not exist and may be cut, because the query returns no row. An empty text in
    // the table also shows that the message function was not called when the cut is allowed.
    for (auto c : casos) {
        SCOPED_TRACE(c.item);
        std::string dito;
        EXPECT_EQ(pedidos::PermiteCorteItem(c.item, [&](const std::string& s) { dito = s; }), c.permite);
        EXPECT_EQ(dito, c.aviso);
    }
}

TEST_F(Rede, FlagSoParaClienteDeRedeEmPedidoNaoDerivado) {
    // In edit, because the cases below change the customer and the origin of the record.
    TF_DigitacaoPedidoDetalhe& f = Formulario();
    struct Caso {
        int cliente;
        const char* origem;
        bool habilitado;
    } casos[] = {{20, nullptr, true}, {21, nullptr, true}, {21, "7", false}, {30, nullptr, false}};
    for (auto c : casos) {
        SCOPED_TRACE(std::to_string(c.cliente) + (c.origem ? " derivado" : ""));
        f.MainTable->FieldByName("CODIGO_CLIENTE")->SetAsInteger(c.cliente);
        if (c.origem) f.MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->SetAsString(c.origem);
        else f.MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->Clear();
        // Enabled again before each case, so that a disabled box can only come from the call below
        // and not from the case before.
        f.ckbDistribuicaoRede->SetEnabled(true);
        f.ExibeLimitesRede();
        EXPECT_EQ(f.ckbDistribuicaoRede->Enabled(), c.habilitado);
    }
    // After the last case, customer 30, the box shows no tick while the record still holds 1.
    EXPECT_FALSE(f.ckbDistribuicaoRede->Checked());
    EXPECT_EQ(f.MainTable->FieldByName("DISTRIBUICAO_REDE")->AsInteger(), 1)
        << "a stored order keeps its flag and rows: only unticking and saving removes them";
}

}  // namespace
