// The items of a return order: line and order totals to the cent, the price check at the
// cent, "Adiciona Itens" (once per product, the link written once), the deletion of an
// order with its link and the load list of "Grava".
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "returns/orders/ItensDevolucao.sql.h"
#include "returns/orders/PedidoDevolucao.h"
#include "returns/orders/tests/Devolucao.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"
#include "platform/db/Routines.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using devolucao::ChecaPreco;
using devolucao::ValorTotalItem;

// Gives each database test the base rows and an empty order 60. Tests that need a second order
// write 61 or 62 themselves, to prove that the code under test keeps to the order it was given.
class ItensDevolucao : public ::testing::Test {
public:
    testing_db::TestDatabase t;
    void SetUp() override {
        // The session company matches company 1 of the base rows and of the order.
        t.Database().Session().SetCompany(db::Value(1));
        // The rows take the connected user's own name, trimmed and in upper case, so they fit
        // whichever account runs the tests.
        devolucao_teste::Cadastros(t, core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text())));
        devolucao_teste::PedidoGravado(t, 60);
    }
    std::int64_t N(const std::string& sql) { return t.Scalar(sql).Integer(); }
    // A numeric column can come back as an integer or as a float, so the type is asked first; 3
    // boxes and 12.5 kg then both compare as double.
    double D(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsInteger() ? double(v.Integer()) : v.Float();
    }
};

TEST(TotaisDevolucao, LinhaAoCentavo) {
    // The weight differs from 1 only in the unit cases, where it is a factor: 2 × 1.5 × 10.01 =
    // 30.03. The 0.125 case separates half-to-even, which gives 0.12, from the usual rounding up
    // to 0.13, and 0.999 shows that the total is rounded, not cut.
    const struct {
        const char* unidade;
        double quantidade, peso, unitario, total;
    } casos[] = {
        {"P", 12.5, 1, 18.90, 236.25},   // 12.500 kg × 18.90
        {"U", 3, 5, 9.00, 135.00},       // 3 boxes of 5 kg × 9.00
        {"UN", 2, 1.5, 10.01, 30.03},    // the grid's unit code
        {"KG", 2.5, 1, 0.05, 0.12},      // 0.125: half to the even cent
        {"P", 0.333, 1, 3.00, 1.00},     // 0.999
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ValorTotalItem(c.unidade, c.quantidade, c.peso, c.unitario), c.total) << c.unidade << c.quantidade;
}

// Needs no database: each price range is built by hand and tried at its floor and one cent under
// it. With a base price set, the floor falls from 20.00 to the promotion of 19.50 or the released
// price of 19.00.
TEST(PrecoDevolucao, RecusaUmCentavoAbaixoDoPisoArredondado) {
    pedidos::FaixaPreco minimo;
    minimo.precoMinimo = 18.90;
    // The floor itself has to be rounded before comparing. Against the raw 18.895, the price 18.89
    // would still be refused, but the message would have no whole cent to quote.
    pedidos::FaixaPreco minimoLongo;
    minimoLongo.precoMinimo = 18.895;  // rounds to 18.90 (half to even on 1889.5)
    pedidos::FaixaPreco base;
    base.tabelaPrecoBase = 8;
    base.numeroTabelaBase = 8;
    base.sequencialProdutoBase = 101;
    base.precoBase = 20.00;
    pedidos::FaixaPreco promocao = base;
    promocao.precoPromocao = 19.50;
    pedidos::FaixaPreco liberado = base;
    liberado.precoLiberado = 19.00;
    const struct {
        const char* nome;
        pedidos::FaixaPreco faixa;
        double unitario;
        const char* recusa;  // nullptr: passes
    } casos[] = {
        {"at the minimum", minimo, 18.90, nullptr},
        {"a cent below the minimum", minimo, 18.89, "Valor unitário não pode ser menor que 18,90 !"},
        {"above the minimum", minimo, 21.50, nullptr},
        {"at the rounded minimum", minimoLongo, 18.90, nullptr},
        {"a cent below the rounded minimum", minimoLongo, 18.89, "Valor unitário não pode ser menor que 18,90 !"},
        {"price typed with a fraction of a cent", minimo, 18.895, nullptr},
        {"at the base price", base, 20.00, nullptr},
        {"below the base without promotion", base, 19.99, "Valor unitário não pode ser menor que 20,00 !"},
        {"at the promotion", promocao, 19.50, nullptr},
        {"a cent below the promotion", promocao, 19.49, "Valor unitário não pode ser menor que 19,50 !"},
        {"at the released price", liberado, 19.00, nullptr},
        {"a cent below the released price", liberado, 18.99, "Valor unitário não pode ser menor que 19,00 !"},
    };
    // Non-fatal checks carry the case name, so one wrong price does not hide the next.
    for (const auto& c : casos) {
        const auto r = ChecaPreco(c.faixa, c.unitario, "1010");
        // A price that passes gives an empty result, so the message is read only when there is
        // one.
        if (!c.recusa) {
            EXPECT_FALSE(r) << c.nome << ": " << (r ? r->mensagem : "");
        } else {
            // Fatal, because the next lines dereference the result.
            ASSERT_TRUE(r) << c.nome;
            EXPECT_EQ(r->mensagem, c.recusa) << c.nome;
            EXPECT_EQ(r->tipo, devolucao::TTipoAviso::Advertencia);
        }
    }
    // The base table stays set while its product is taken away. The price of 30.00 lies above the
    // base of 20.00, so the refusal can come only from the missing product.
    pedidos::FaixaPreco semProduto = base;
    semProduto.sequencialProdutoBase.reset();
    const auto r = ChecaPreco(semProduto, 30.00, "1010");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, "O Produto 1010 não está informado na Tabela Base 8 .Verifique!");
}

TEST_F(ItensDevolucao, AdicionaUmaVezCadaProdutoEOVinculoUmaVez) {
    const auto contexto = devolucao_teste::Devolucao("D");
    // The return value counts the items added by this call, not those in the order: 2 at first,
    // then 0 when both products are already there.
    EXPECT_EQ(devolucao::AdicionaItens(60, contexto), 2);
    EXPECT_EQ(devolucao::AdicionaItens(60, contexto), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60"), 2);
    // Two calls must leave one link, and that link must have received a key of its own.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 60 "
                "AND ID_DEVOLUCAO_PEDIDO = 900 AND ID_DEVOLUCAO_PEDIDO_REFATURADO IS NOT NULL"),
              1);
    // Weight items by their kilos, unit items by their boxes; shipped in bulk, marked shipped.
    EXPECT_EQ(t.Scalar("SELECT TIPO_UNIDADE_MEDIDA || ' ' || MODO_EMBARQUE || ' ' || EXPEDIDO || ' ' || "
                       "UNIDADE_MEDIDA_FATURAMENTO FROM KORVA_VEN.ITEM_PEDIDO "
                       "WHERE SEQUENCIAL_PEDIDO = 60 AND SEQUENCIAL_PRODUTO = 101").Text(),
              "P B 1 KG");
    EXPECT_DOUBLE_EQ(D("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60 "
                       "AND SEQUENCIAL_PRODUTO = 101"), 12.5);
    // Product 102 has the day-production flag in the base rows, and the new item is expected to
    // show it too.
    EXPECT_EQ(t.Scalar("SELECT TIPO_UNIDADE_MEDIDA || ' ' || PERMITE_CARREGAR_PRODUCAO_DIA "
                       "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60 AND SEQUENCIAL_PRODUTO = 102").Text(),
              "U 1");
    // The return holds 15.3 kg in 3 boxes; a unit item must store the 3.
    EXPECT_DOUBLE_EQ(D("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60 "
                       "AND SEQUENCIAL_PRODUTO = 102"), 3);
    // Not a re-invoicing: the table's value is not copied.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60 "
                "AND VALOR_UNITARIO_TABELA IS NOT NULL"),
              0);
    // After one item is deleted only that one comes back.
    t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60 AND SEQUENCIAL_PRODUTO = 102");
    // The presence check runs product by product: 101 is still there and is skipped, and the
    // missing 102 alone is added again.
    EXPECT_EQ(devolucao::AdicionaItens(60, contexto), 1);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60 AND SEQUENCIAL_PRODUTO = 102"),
              1);
    // Another order already holding the product does not count.
    devolucao_teste::PedidoGravado(t, 61);
    // The presence check is also per order: order 60 holds both products, yet 61 still receives
    // its two.
    EXPECT_EQ(devolucao::AdicionaItens(61, contexto), 2);
}

TEST_F(ItensDevolucao, RefaturamentoCopiaOValorDeTabelaEItemSemUnidadeEntraZerado) {
    // Kind "R" with the third product, so all three items enter, even the one without a billing
    // unit.
    EXPECT_EQ(devolucao::AdicionaItens(60, devolucao_teste::Devolucao("R", true)), 3);
    EXPECT_DOUBLE_EQ(D("SELECT VALOR_UNITARIO_TABELA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60 "
                              "AND SEQUENCIAL_PRODUTO = 101"),
                     21.50);
    // The return has 16.00 as unit price for this product, but without a billing unit the item
    // must start at zero. Product 102 below has one and keeps its 9.00.
    EXPECT_DOUBLE_EQ(D("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60 "
                              "AND SEQUENCIAL_PRODUTO = 103"),
                     0.0);
    EXPECT_DOUBLE_EQ(D("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60 "
                              "AND SEQUENCIAL_PRODUTO = 102"),
                     9.00);
    // The item summary sees the same state: 3 items, of which product 103 is the one without a
    // value.
    const auto s = devolucao::SituacaoItens(60);
    EXPECT_EQ(s.itens, 3);
    EXPECT_EQ(s.semValor, 1);
}

TEST_F(ItensDevolucao, TotalDoPedidoEmTodasAsLinhas) {
    devolucao::AdicionaItens(60, devolucao_teste::Devolucao("D"));
    // Another order's items count for neither total.
    devolucao_teste::PedidoGravado(t, 61);
    devolucao::AdicionaItens(61, devolucao_teste::Devolucao("D"));
    // The item keys are assigned during the insert, so they are looked up before the weighed boxes
    // can refer to them.
    const std::int64_t picanha = N("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60 "
                                   "AND SEQUENCIAL_PRODUTO = 101");
    const std::int64_t outra = N("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 61 "
                                 "AND SEQUENCIAL_PRODUTO = 102");
    // Two weighed boxes of the rump steak shipped, one box of the other order's sausage, and
    // a box of another product under the rump steak's item.
    t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 1}, {"SEQUENCIAL_ITEM_PEDIDO", db::Value(picanha)},
                                            {"SEQUENCIAL_PRODUTO", 101}, {"PESO", 6.2}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 2}, {"SEQUENCIAL_ITEM_PEDIDO", db::Value(picanha)},
                                            {"SEQUENCIAL_PRODUTO", 101}, {"PESO", 6.3}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 3}, {"SEQUENCIAL_ITEM_PEDIDO", db::Value(outra)},
                                            {"SEQUENCIAL_PRODUTO", 102}, {"PESO", 5.1}});
    // Hangs on the rump steak's item but holds product 103. If the shipped count looked at the
    // item alone, it would give 3 instead of 2.
    t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 4}, {"SEQUENCIAL_ITEM_PEDIDO", db::Value(picanha)},
                                            {"SEQUENCIAL_PRODUTO", 103}, {"PESO", 4.0}});
    auto q = NovaQuery(ItensDevolucao_sql::Q_Item_Pedido);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(60);
    q->Open();
    int linhas = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        // Counted because a query without rows would skip every check in the loop and pass.
        ++linhas;
        // The order total is repeated on each line: 236.25 + 135.00 = 371.25. Adding in order 61,
        // which has the same items, would double it.
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL_GERAL")->AsFloat(), 371.25);
        const bool kg = q->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger() == 101;
        // The table stores "P" and "U"; the query hands the grid "KG" and "UN" with their
        // descriptions.
        EXPECT_EQ(q->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), kg ? "KG" : "UN");
        EXPECT_EQ(q->FieldByName("DESC_UNIDADE")->AsString(), kg ? "QUILOS" : "UNIDADE");
        // 12.500 kg × 18.90, and 3 boxes of 5 kg × 9.00.
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL")->AsFloat(), kg ? 236.25 : 135.00);
        // Counts boxes, not kilos: two for the rump steak, and none for the sausage, whose only
        // weighed box belongs to order 61.
        EXPECT_EQ(q->FieldByName("EXPEDIDO")->AsInteger(), kg ? 2 : 0);
    }
    EXPECT_EQ(linhas, 2);
    // Weight items count their quantity as it is, though product 101 has a net weight of 1.2, and
    // unit items count boxes times net weight: 12.5 + 3 × 5 = 27.5. With the 15.3 kg of the return
    // it would be 27.8.
    auto peso = NovaQuery(ItensDevolucao_sql::Q_Peso);
    peso->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(60);
    peso->Open();
    EXPECT_DOUBLE_EQ(peso->FieldByName("PESO")->AsFloat(), 27.5);  // 12.5 kg and 3 boxes of 5 kg
}

TEST_F(ItensDevolucao, ExclusaoLevaItensVinculoEPedidoSoDesteRetorno) {
    devolucao::AdicionaItens(60, devolucao_teste::Devolucao("D"));
    devolucao_teste::PedidoGravado(t, 61);
    devolucao::AdicionaItens(61, devolucao_teste::Devolucao("D"));
    // The same order tied to another return, and another order of this return, stay.
    t.Insert("KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO", {{"ID_DEVOLUCAO_PEDIDO", 901}, {"SEQUENCIAL_PEDIDO", 60}});
    // Takes the order and the return, since the order is tied to 900 and 901 at this point and
    // only the link to 900 may go.
    devolucao::ExcluiPedido(60, 900);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 60"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 60"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 60 "
                "AND ID_DEVOLUCAO_PEDIDO = 900"),
              0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 60 "
                "AND ID_DEVOLUCAO_PEDIDO = 901"),
              1);
    // Order 61 belongs to the same return 900, so a delete by return alone would have taken its
    // link as well.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 61"), 1);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 61"), 2);
}

TEST_F(ItensDevolucao, RomaneioLiberadoSoComOsPedidosDaChaveZero) {
    devolucao_teste::PedidoGravado(t, 61);
    devolucao_teste::PedidoGravado(t, 62);
    // The lists are shared by the whole program and not part of the fixture, so key 0 is emptied
    // before it is filled.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Variant(std::int64_t{60}));
    InsereClausulaIn(0, Variant(std::int64_t{61}));
    // Order 62 goes under another key to prove that the load takes its orders from key 0 alone.
    InsereClausulaIn(1, Variant(std::int64_t{62}));
    const std::int64_t r =
        devolucao::CriaRomaneio(devolucao_teste::Devolucao("D"), 1, 45364, db::Value(4), "ENTREGAR PELA MANHA");
    EXPECT_GT(r, 0);
    // Joined into one string so that a single query checks the whole row. Plate and seal come from
    // the return context; region, note and departure day come from the arguments, with the day
    // passed as the serial number 45364.
    EXPECT_EQ(t.Scalar("SELECT LIBERADO || ' ' || PLACA_VEICULO || ' ' || NUMERO_LACRE || ' ' || OBSERVACOES || ' ' || "
                       "SEQUENCIAL_REGIAO_VENDA || ' ' || TO_CHAR(DATA_SAIDA, 'DD/MM/YYYY') FROM KORVA_VEN.ROMANEIO "
                       "WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(r)).Text(),
              "1 IAB1C23 778899 ENTREGAR PELA MANHA 4 13/03/2024");
    // Orders 60 and 61 must both carry the new load's number, with loading position 0.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE ORDEM_CARREGAMENTO = 0 AND SEQUENCIAL_ROMANEIO = " +
                std::to_string(r)),
              2);
    // Order 62 exists and could have been loaded, so its empty load number shows that it was left
    // out by the key.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 62 AND SEQUENCIAL_ROMANEIO IS NULL"), 1);
}

}  // namespace
