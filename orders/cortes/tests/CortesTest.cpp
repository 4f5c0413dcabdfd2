// Product cuts: the cut's checks, what a cut writes, the pending and discarded lists and
// the recovery of cuts of both measure types into an order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orders/cortes/PedidoCortes.h"
#include "orders/cortes/U_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Customer 5 with the old order 1 (where the cuts were made) and the new order 2 (where
// they are recovered). Products: 1010 sold by weight, 2020 sold by the box, 3030 without
// any stock lot. Stock of company 1: material 10 has 4 boxes / 9.6 kg, material 20 has
// 3 boxes / 15 kg.
class Cortes : public ::testing::Test {
protected:
    // Both members are constructed anew for each TEST_F, before SetUp fills the tables.
    testing_db::TestDatabase t;
    uitest::Robot robot;

    void SetUp() override {
        // The session company is the one used for the orders and the lots. The clock is fixed as
        // well, so nothing here depends on the day the tests run.
        t.Database().Session().SetCompany(db::Value(1));
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "1010"}, {"DESCRICAO", "PICANHA"},
                                       {"CODIGO_UNIDADE_PESO", "KG"}, {"CODIGO_MATERIAL", 10}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "2020"},
                                       {"DESCRICAO", "CAIXA LINGUICA"}, {"UNIDADE", "CX"}, {"CODIGO_MATERIAL", 20}});
        // Material 30 gets no Lote call below, which is what makes product 3030 the one without
        // stock.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"CODIGO_PRODUTO", "3030"}, {"DESCRICAO", "COSTELA"},
                                       {"UNIDADE", "CX"}, {"CODIGO_MATERIAL", 30}});
        // The lots work out at 9.6 / 4 = 2.4 kg and 15 / 3 = 5 kg a box; the second equals the
        // average weight the tests give their box items.
        Lote(1, 10, 4, 9.6);
        Lote(2, 20, 3, 15);
        for (int p : {1, 2})
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p}, {"NUMERO_PEDIDO", 100 + p}, {"CODIGO_EMPRESA", 1},
                                          {"CODIGO_CLIENTE", 5}, {"SITUACAO", "E"}});
        // Order 9 belongs to customer 6, so that a test can show that another customer's cuts stay
        // out of the list.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 9}, {"NUMERO_PEDIDO", 109}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 6}, {"SITUACAO", "E"}});
    }
    // A lot starts with RESERVADO 0 and so counts as available; WithoutStockNothingIsRecovered
    // sets it to 1 to take the stock away.
    void Lote(int id, int material, double caixas, double peso) {
        t.Insert("KORVA_MAT.ESTOQUE_LOTE", {{"ID_ESTOQUE_LOTE", id}, {"CODIGO_EMPRESA", 1}, {"CODIGO_ALMOXARIFADO", 1},
                                            {"CODIGO_MATERIAL", material}, {"DATA_PRODUCAO", core::EncodeDate(2024, 3, 1)},
                                            {"QUANTIDADE", caixas}, {"PESO", peso}, {"RESERVADO", 0}});
    }
    // Inserts an item straight into the table, with `quantidade` as both the current and the
    // original quantity, so a new item can be cut by its full amount. Tests that need the two to
    // differ update QUANTIDADE_ORIGINAL afterwards. `pesoMedio` is the kilos of one box, and every
    // item costs 10.50 per unit.
    void Item(int item, int pedido, int produto, const char* tipo, double quantidade, double pesoMedio = 0) {
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item}, {"SEQUENCIAL_PEDIDO", pedido},
                                           {"SEQUENCIAL_PRODUTO", produto}, {"TIPO_UNIDADE_MEDIDA", tipo},
                                           {"QUANTIDADE", quantidade}, {"QUANTIDADE_ORIGINAL", quantidade},
                                           {"VALOR_UNITARIO", 10.5}, {"PESO_MEDIO_ESTOQUE", pesoMedio},
                                           {"MODO_EMBARQUE", "L"}, {"EXPEDIDO", 0}});
    }
    // Reads one number, whether the column comes back as an integer or a float. NULL becomes -1,
    // so a test that expects 0 fails on a column that was never filled.
    double N(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsNull() ? -1 : v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
    }
    double Campo(int item, const char* coluna) {
        return N(std::string("SELECT ") + coluna + " FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                 std::to_string(item));
    }
    // Builds the list for customer 5 and order 2 without showing it. FormShow therefore does not
    // run, and AbreListas is called by hand, after the filter is set because it reads the filter.
    // No limit check is supplied.
    std::unique_ptr<TF_DigitacaoPedidoListaCortesProdutos> Lista(int lista = 0) {
        TContextoListaCortes c;
        c.empresa = 1;
        c.cliente = 5;
        c.pedido = 2;
        auto l = std::make_unique<TF_DigitacaoPedidoListaCortesProdutos>(nullptr, c);
        l->rdgTipoFiltro->SetItemIndex(lista);
        l->AbreListas();
        return l;
    }
};

// The most that can be cut is the original less what was cut before: with 10 and 4, a cut of 6
// passes and 6.5 is refused. Zero and negative cuts share one refusal, and a justification of
// blanks counts as none.
TEST_F(Cortes, TheCutIsCheckedAgainstWhatIsLeftOfTheOriginal) {
    struct Caso {
        double corte;
        std::string justificativa;
        double original, cortado;
        pedidos::RecusaCorte esperado;
    } casos[] = {
        {6, "sem estoque", 10, 4, pedidos::RecusaCorte::Nenhuma},
        {6.5, "sem estoque", 10, 4, pedidos::RecusaCorte::AcimaDoOriginal},
        {0, "sem estoque", 10, 0, pedidos::RecusaCorte::QuantidadeNaoPositiva},
        {-1, "sem estoque", 10, 0, pedidos::RecusaCorte::QuantidadeNaoPositiva},
        {1, "  ", 10, 0, pedidos::RecusaCorte::SemJustificativa},
        {0.3, "x", 0.9, 0.6, pedidos::RecusaCorte::Nenhuma},  // 0.9 - 0.6 is 0.3 exactly
    };
    for (const auto& c : casos) {
        // All rows share one EXPECT line, so the trace tells which of them failed.
        SCOPED_TRACE(std::to_string(c.corte) + " of " + std::to_string(c.original) + " less " +
                     std::to_string(c.cortado));
        EXPECT_EQ(pedidos::ChecaCorte(c.corte, c.justificativa, c.original, c.cortado), c.esperado);
    }
}

// The item's quantity and its original are set apart on purpose, because the original limits the
// cut while the quantity is what goes down.
TEST_F(Cortes, ACutLowersTheQuantityAndAddsToWhatWasCut) {
    Item(11, 1, 2, "U", 12);
    // With quantity 12 and original 10, cutting the whole original leaves 12 - 10 = 2, so the item
    // must not count as shipped.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_ORIGINAL = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 11");
    pedidos::CortaItem(11, 10, "sem estoque");
    EXPECT_EQ(Campo(11, "QUANTIDADE"), 2);
    EXPECT_EQ(Campo(11, "QUANTIDADE_CORTE"), 10);
    EXPECT_EQ(Campo(11, "EXPEDIDO"), 0);
    // Nothing of the original is left to cut.
    try {
        // Original 10 less 10 already cut leaves 0, so even 1 more is refused. ADD_FAILURE is
        // reached only if no exception came.
        pedidos::CortaItem(11, 1, "de novo");
        ADD_FAILURE() << "a cut past the original was written";
    } catch (const pedidos::ERecusaCorte& e) {
        EXPECT_EQ(e.motivo, pedidos::RecusaCorte::AcimaDoOriginal);
    }
    // The refused cut must leave the stored total as it was.
    EXPECT_EQ(Campo(11, "QUANTIDADE_CORTE"), 10);

    Item(12, 1, 2, "U", 10);
    // Here the original is above the quantity: a cut of 12 is allowed, 10 - 12 would be -2, and
    // the stored quantity stops at 0 with the item marked as shipped.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_ORIGINAL = 12 WHERE SEQUENCIAL_ITEM_PEDIDO = 12");
    pedidos::CortaItem(12, 12, "sem estoque");
    EXPECT_EQ(Campo(12, "QUANTIDADE"), 0);
    EXPECT_EQ(Campo(12, "EXPEDIDO"), 1);
    EXPECT_EQ(t.Scalar("SELECT JUSTIFICATIVA_CORTE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 12").Text(),
              "sem estoque");
}

// Four items are cut but two rows are expected: item 13 has no stock lot and item 14 belongs to
// customer 6. The checks also rely on row order, product 1010 before 2020.
TEST_F(Cortes, ThePendingListShowsBoxesAndKilosOfEachCut) {
    Item(11, 1, 1, "P", 5, 1.1);  // weight item
    Item(12, 1, 2, "U", 6, 5);    // unit item of 5 kg a box
    Item(13, 1, 3, "U", 6, 5);    // no stock lot at all
    Item(14, 9, 2, "U", 6, 5);    // another customer's
    pedidos::CortaItem(11, 2.4, "falta");
    pedidos::CortaItem(12, 2, "falta");
    pedidos::CortaItem(13, 2, "falta");
    pedidos::CortaItem(14, 2, "falta");
    auto l = Lista();
    db::Query* q = l->Q_Pendentes;
    ASSERT_EQ(q->RecordCount(), 2);
    q->First();
    EXPECT_EQ(q->FieldByName("CODIGO_PRODUTO")->AsString(), "1010");
    EXPECT_EQ(q->FieldByName("QTDE_CORTE")->AsFloat(), 3);  // 2.4 / 1.1 = 2.18 counts as 3 boxes
    EXPECT_EQ(q->FieldByName("PESO_CORTE")->AsFloat(), 2.4);
    EXPECT_EQ(q->FieldByName("CODIGO_UNIDADE_MEDIDO")->AsString(), "KG");
    EXPECT_EQ(q->FieldByName("VALOR_TOTAL_ITEM")->AsFloat(), 25.2);  // 2.4 kg x 10.50
    EXPECT_EQ(q->FieldByName("DISPONIVEL_CAIXA")->AsFloat(), 4);
    q->Next();
    EXPECT_EQ(q->FieldByName("CODIGO_PRODUTO")->AsString(), "2020");
    EXPECT_EQ(q->FieldByName("QTDE_CORTE")->AsFloat(), 2);
    // Two boxes at 5 kg each give 10 kg, though the value below is reckoned on the boxes.
    EXPECT_EQ(q->FieldByName("PESO_CORTE")->AsFloat(), 10);
    EXPECT_EQ(q->FieldByName("VALOR_TOTAL_ITEM")->AsFloat(), 21);  // a box product: 2 x 10.50
    // "Meu Pedido" lists the cuts of order 2 only: none.
    auto minha = Lista(1);
    EXPECT_TRUE(minha->Q_Pendentes->IsEmpty());
    // The empty result must also have disabled the buttons when the query opened.
    EXPECT_FALSE(minha->btnRecuperar->Enabled());
}

// Follows two cuts through recovery: one by weight that the stock covers in full, and one by box
// that it covers only in part, so that a second recovery has something left to bring back.
TEST_F(Cortes, RecoveringGivesBackWhatTheStockAllowsInTheCutsOwnUnit) {
    Item(11, 1, 1, "P", 5, 1.1);
    Item(12, 1, 2, "U", 6, 5);
    Item(21, 2, 2, "U", 1, 5);  // order 2 already has the box product
    pedidos::CortaItem(11, 2.4, "falta");
    pedidos::CortaItem(12, 5, "falta");  // 5 boxes cut, 3 in stock

    const std::vector<double> r = pedidos::RecuperaCortes(2, {11, 12});
    // Item 11 has 2.4 kg open against 9.6 kg in stock and returns whole; item 12 has 5 boxes open
    // against 3 and returns 3. The amounts follow the order of the keys passed in.
    EXPECT_EQ(r, (std::vector<double>{2.4, 3}));
    // The weight cut is recovered whole, in kilos, into a new weight item of order 2.
    EXPECT_EQ(Campo(11, "QUANTIDADE_RESGATADA"), 2.4);
    EXPECT_EQ(N("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 2 AND SEQUENCIAL_PRODUTO = 1 "
                "AND TIPO_UNIDADE_MEDIDA = 'P'"),
              2.4);
    // The box cut gives back 3 of its 5 boxes; the order's item grows by 3, not by 5.
    EXPECT_EQ(Campo(12, "QUANTIDADE_RESGATADA"), 3);
    // The item already in order 2 had 1 box, so 1 + 3 = 4, and no second item is needed for the
    // product.
    EXPECT_EQ(Campo(21, "QUANTIDADE"), 4);

    auto l = Lista();
    // The weight cut has nothing open any more and drops out; the box cut stays with 5 - 3 = 2.
    ASSERT_EQ(l->Q_Pendentes->RecordCount(), 1);
    EXPECT_EQ(l->Q_Pendentes->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(), 12);
    EXPECT_EQ(l->Q_Pendentes->FieldByName("QTDE_CORTE")->AsFloat(), 2);

    // Recovering again gives back at most the 2 still open.
    EXPECT_EQ(pedidos::RecuperaCortes(2, {12}), (std::vector<double>{2}));
    // The recovered amount accumulates, 3 + 2 = 5, which equals the cut and so closes it; the
    // order's item goes from 4 to 6.
    EXPECT_EQ(Campo(12, "QUANTIDADE_RESGATADA"), 5);
    EXPECT_EQ(Campo(21, "QUANTIDADE"), 6);
    EXPECT_TRUE(Lista()->Q_Pendentes->IsEmpty());
}

// Reserving the only lot of material 20 leaves nothing available. The result still holds one entry
// for the item, a 0, and order 2 must not gain an item with no quantity.
TEST_F(Cortes, WithoutStockNothingIsRecovered) {
    Item(12, 1, 2, "U", 6, 5);
    pedidos::CortaItem(12, 2, "falta");
    t.Exec("UPDATE KORVA_MAT.ESTOQUE_LOTE SET RESERVADO = 1 WHERE CODIGO_MATERIAL = 20");
    EXPECT_EQ(pedidos::RecuperaCortes(2, {12}), (std::vector<double>{0}));
    EXPECT_EQ(Campo(12, "QUANTIDADE_RESGATADA"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 2"), 0);
}

// Stock is not the obstacle here: 3 boxes are available for the 2 that are open. The discard alone
// makes the recovery return 0, without an exception and without a new item in order 2.
TEST_F(Cortes, ADiscardedCutIsNotRecovered) {
    Item(12, 1, 2, "U", 6, 5);
    pedidos::CortaItem(12, 2, "falta");
    pedidos::DescartaCortes({12});
    EXPECT_EQ(pedidos::RecuperaCortes(2, {12}), (std::vector<double>{0}));
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 2"), 0);
}

// Goes through the window's own selection: the mark is set in the dataset, read back by Marcados
// and passed on to the discard.
TEST_F(Cortes, ADiscardedCutLeavesThePendingList) {
    Item(11, 1, 1, "P", 5, 1.1);
    Item(12, 1, 2, "U", 6, 5);
    pedidos::CortaItem(11, 2.4, "falta");
    pedidos::CortaItem(12, 2, "falta");
    auto l = Lista();
    // The first row is the weight product 1010, so the mark falls on item 11 and item 12 must
    // remain pending.
    l->Q_Pendentes->First();
    l->Q_Pendentes->Edit();
    l->Q_Pendentes->FieldByName("FLAG")->SetAsInteger(1);
    l->Q_Pendentes->Post();
    EXPECT_EQ(l->Marcados(), (std::vector<std::int64_t>{11}));
    pedidos::DescartaCortes(l->Marcados());
    l->AbreListas();
    ASSERT_EQ(l->Q_Pendentes->RecordCount(), 1);
    EXPECT_EQ(l->Q_Pendentes->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(), 12);
    ASSERT_EQ(l->Q_Descartados->RecordCount(), 1);
    EXPECT_EQ(l->Q_Descartados->FieldByName("PESO_CORTE")->AsFloat(), 2.4);
    // The test asks only that some user was recorded with the discard, not which one.
    EXPECT_FALSE(l->Q_Descartados->FieldByName("USUARIO_DESCARTE")->AsString().empty());
}

}  // namespace
