// The item's values worked out on the item form, against amounts worked by hand from the
// formulas: the goods value of quantity × price less its discount, the refused discount, the
// item's ICMS over its shares of the invoice's discount and expenses, and the unit cost over
// the invoice and its complements.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "purchasing/items/tests/BaseItens.h"

namespace {

class ValoresItem : public ::testing::Test, protected compras_teste::BaseItens {};

// Goods value: 12.5 kg at 8.40 is 105.00; 10 % off is 94.50; a value discount of 5.00 gives
// 100.00; a discount above the gross value is refused and the line takes none.
TEST_F(ValoresItem, TheGoodsValueIsQuantityTimesPriceLessTheDiscount) {
    Abre(1);
    NovoItem();
    Material(1001);
    struct Caso {
        const char* nome;
        double quantidade, preco, percentual, desconto, mercadoria, descontoFinal;
        bool aviso;
    };
    const Caso casos[] = {
        {"12.5 x 8.40", 12.5, 8.40, 0, 0, 105.00, 0, false},
        {"10 % off", 12.5, 8.40, 10, 0, 94.50, 0, false},
        {"5.00 off", 12.5, 8.40, 0, 5, 100.00, 5, false},
        {"a discount above the gross value", 12.5, 8.40, 0, 200, 105.00, 0, true},
        {"a half cent rounds up", 3, 0.835, 0, 0, 2.51, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Poe("QUANTIDADE_CONVERSAO", c.quantidade);
        Poe("PERCENTUAL_DESCONTO_ITEM", c.percentual);
        Poe("VALOR_DESCONTO_ITEM", c.desconto);
        Poe("VALOR_UNITARIO_ITEM", c.preco);
        if (c.aviso)
            robot.ExpectMessage(ui::mtWarning, "O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.");
        f->DBEdit3Exit(f->DBEdit3);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_DOUBLE_EQ(N("VALOR_MERCADORIA"), c.mercadoria);
        EXPECT_DOUBLE_EQ(N("VALOR_DESCONTO_ITEM"), c.descontoFinal);
        EXPECT_DOUBLE_EQ(N("VALOR_TOTAL"), c.mercadoria);
    }
}

// An item of 600.00 on an invoice of 1,000.00 with a discount of 50.00 and expenses of 30.00:
// its shares are 60 % of them, 30.00 and 18.00; the base 600 − 30 + 18 = 588.00 and 12 % of it
// 70.56. A 10 % reduction takes the base to 529.20 and the ICMS to 63.504, 63.50. A base typed
// by hand ("Liberado") is kept.
TEST_F(ValoresItem, TheICMSOfTheItemTakesItsSharesOfTheInvoice) {
    Abre(1);
    NovoItem();
    Material(1001);
    Poe("QUANTIDADE_CONVERSAO", 10);
    Poe("VALOR_UNITARIO_ITEM", 60);
    f->DBEdit3Exit(f->DBEdit3);
    EXPECT_DOUBLE_EQ(N("VALOR_MERCADORIA"), 600.00);
    EXPECT_DOUBLE_EQ(N("DESCONTO_NOTA"), 30.00);
    EXPECT_DOUBLE_EQ(N("DESPESAS_ACESSORIAS"), 18.00);
    EXPECT_DOUBLE_EQ(N("BASE_CALCULO_ICMS"), 588.00);
    EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 70.56);
    Poe("REDUCAO_ICMS", 10);
    Poe("VALOR_UNITARIO_ITEM", 60.0);
    f->valor_unitario_Old = 0;  // as if the price had just been typed
    f->DBEdit3Exit(f->DBEdit3);
    EXPECT_DOUBLE_EQ(N("BASE_CALCULO_ICMS"), 529.20);
    EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 63.50);
    // The base typed by hand stays; the value still follows the rate.
    Poe("TRIBUTACAO_ALTERADA_MANUAL", 1);
    Poe("BASE_CALCULO_ICMS", 500);
    f->DBEdit4Exit(f->DBEdit4);
    EXPECT_DOUBLE_EQ(N("BASE_CALCULO_ICMS"), 500);
    EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 60.00);
}

// The unit cost of one invoice: goods 1,000.00, freight 50.00, IPI 50.00 and ICMS 12 % credited
// (120.00), 100 kg: (1000 + 50 + 50 − 120) / 100 = 9.80; with the IPI credited too, 9.30; with
// a 100 % ICMS reduction the credit is still 12 % of the unreduced 1,000.00; withheld ST counts
// only while the ST itself is 0; an invoice without products total shares no discount.
TEST_F(ValoresItem, TheUnitCostIsTheCostOfTheLineOverItsStockQuantity) {
    Nota(2, {{"TOTAL_PRODUTOS", 1000.0}, {"NOTA_ENTRADA", 6002}});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DESCONTOS = 0, DESPESAS_ACESSORIAS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    l->btnLocalizaClick(l->btnLocaliza);
    Abre(2);
    NovoItem();
    Material(1001);
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        double custo;
    };
    auto base = [this] {
        Poe("VALOR_MERCADORIA", 1000);
        Poe("QUANTIDADE_UND", 100);
        Poe("VALOR_FRETE", 50);
        Poe("VALOR_IPI", 50);
        Poe("VALOR_IPI_NFE", 50);
        Poe("IPI", 5);
        Poe("ICMS", 12);
        Poe("REDUCAO_ICMS", 0);
        Poe("CREDITA_ICMS", 1);
        Poe("CREDITA_IPI", 0);
        Poe("CREDITA_PIS", 0);
        Poe("CREDITA_COFINS", 0);
        Poe("CREDITA_ICMS_ST", 0);
        Poe("VALOR_ICMS_ST", 0);
        Poe("VALOR_ICMS_ST_RETIDO", 0);
    };
    const Caso casos[] = {
        {"IPI not credited", [] {}, 9.80},
        {"IPI credited", [this] { Poe("CREDITA_IPI", 1); }, 9.30},
        // The supplier's 50,00 of IPI kept out of the item's value and credited: paid all the
        // same, (1000 + 50 + 50 − 50 − 120) / 100 = 9.30, not 8.80.
        {"IPI credited outside the value", [this] {
             Poe("CREDITA_IPI", 1);
             Poe("VALOR_IPI", 0);
         }, 9.30},
        {"IPI outside the value not credited", [this] { Poe("VALOR_IPI", 0); }, 9.30},
        {"100 % reduction", [this] { Poe("REDUCAO_ICMS", 100); }, 9.80},
        {"no ICMS credit", [this] { Poe("CREDITA_ICMS", 0); }, 11.00},
        {"PIS and COFINS credited", [this] {
             Poe("CREDITA_PIS", 1);
             Poe("CREDITA_COFINS", 1);
             Poe("VALOR_PIS_NFE", 16.50);
             Poe("VALOR_COFINS_NFE", 76.00);
         }, 8.875},
        {"withheld ST with no ST", [this] {
             Poe("CREDITA_ICMS_ST", 1);
             Poe("VALOR_ICMS_ST_RETIDO", 35);
         }, 10.15},
        {"withheld ST beside ST", [this] {
             Poe("CREDITA_ICMS_ST", 1);
             Poe("VALOR_ICMS_ST", 20);
             Poe("VALOR_ICMS_ST_RETIDO", 35);
         }, 10.00},
        {"no stock quantity divides by 1", [this] { Poe("QUANTIDADE_UND", 0); }, 980.00},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        base();
        c.prepara();
        f->Valor_Unitario(f);
        EXPECT_NEAR(N("VALOR_UNITARIO"), c.custo, 1e-9);
    }
    EXPECT_DOUBLE_EQ(N("TOTAL_PRODUTOS_NOTA"), 1000);
}

// A price derived from the goods value: 105.00 over 12.5 kg is 8.40; 10 % off 94.50 gives the
// same. Without a quantity, or with all of it as discount, the price stays.
TEST_F(ValoresItem, APriceComesFromTheGoodsValueOnlyWhenItCanBeDivided) {
    Abre(1);
    NovoItem();
    Material(1001);
    struct Caso {
        const char* nome;
        double mercadoria, quantidade, percentual, desconto, preco;
    };
    const Caso casos[] = {
        {"105.00 over 12.5", 105, 12.5, 0, 0, 8.40},
        {"10 % off", 94.50, 12.5, 10, 0, 8.40},
        {"a value discount", 100, 12.5, 0, 5, 8.40},
        // Without the guard these divided by zero.
        {"no quantity", 500, 0, 0, 0, 0},
        {"the whole value off", 500, 10, 100, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Poe("VALOR_UNITARIO_ITEM", 0);
        Poe("VALOR_MERCADORIA", c.mercadoria);
        Poe("QUANTIDADE_CONVERSAO", c.quantidade);
        Poe("PERCENTUAL_DESCONTO_ITEM", c.percentual);
        Poe("VALOR_DESCONTO_ITEM", c.desconto);
        f->Valor_Unitario_Item(f);
        EXPECT_TRUE(std::isfinite(N("VALOR_UNITARIO_ITEM")));
        EXPECT_NEAR(N("VALOR_UNITARIO_ITEM"), c.preco, 1e-7);
    }
}

// The complement chain: invoice 6010 of 100 kg at 1,000.00 (no credits) complemented by a
// price-only 6011 of 200.00 for the same material and supplier: 1,200.00 over the starting
// invoice's 100 kg, 12.00, whichever of the two is edited. Complements of another supplier,
// series or company, or of another material, do not count. Two invoices complementing each
// other end the walk with the same sum.
TEST_F(ValoresItem, TheUnitCostSumsTheComplementChain) {
    auto nota = [this](int chave, int numero, int complemento, const testing_db::Row& extra = {}) {
        testing_db::Row r{{"NOTA_ENTRADA", numero}, {"TOTAL_PRODUTOS", 0.0}};
        if (complemento) {
            r.push_back({"NOTA_COMPLEMENTO", complemento});
            r.push_back({"SERIE_COMPLEMENTO", "1"});
        }
        testing_db::Junta(r, extra);
        Nota(chave, r);
    };
    auto item = [this](int chave, int nota, int material, double valor, double quantidade) {
        t.Insert("KORVA_MAT.ITEM_ENTRADA",
                 {{"SEQUENCIAL_ITEM_ENTRADA", chave}, {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"CODIGO_MATERIAL", material},
                  {"VALOR_MERCADORIA", valor}, {"QUANTIDADE_UND", quantidade}, {"CREDITA_ICMS", 0}});
    };
    // The walk takes the first complement by key: the ones that must not count come first.
    nota(5, 6005, 6010, {{"CODIGO_FORNECEDOR", 13}});  // another supplier
    item(51, 5, 1001, 777, 7);
    nota(6, 6006, 6010, {{"SERIE_COMPLEMENTO", "2"}});  // another series
    item(61, 6, 1001, 555, 5);
    nota(7, 6007, 6010, {{"CODIGO_EMPRESA", 2}});  // another company
    item(71, 7, 1001, 333, 3);
    // And the invoices numbered 6010 that are not the one complemented, before it by key.
    nota(2, 6010, 0, {{"SERIE", "2"}});
    item(21, 2, 1001, 50, 1);
    nota(3, 6010, 0, {{"CODIGO_EMPRESA", 2}});
    item(31, 3, 1001, 50, 1);
    nota(4, 6010, 0, {{"CODIGO_FORNECEDOR", 13}});
    item(41, 4, 1001, 50, 1);
    nota(10, 6010, 0, {{"TOTAL_PRODUTOS", 1000.0}});
    nota(11, 6011, 6010, {{"TOTAL_PRODUTOS", 200.0}});
    item(110, 11, 1002, 999, 9);  // another material, read first without its condition
    item(111, 11, 1001, 200, 0);
    l->btnLocalizaClick(l->btnLocaliza);
    auto custo = [this](int chave, double valor, double quantidade) {
        Abre(chave);
        NovoItem();
        Material(1001);
        Poe("VALOR_MERCADORIA", valor);
        Poe("QUANTIDADE_UND", quantidade);
        Poe("CREDITA_ICMS", 0);
        f->Valor_Unitario(f);
        const double r = N("VALOR_UNITARIO");
        itens->Cancel();
        q->Cancel();
        return r;
    };
    EXPECT_DOUBLE_EQ(custo(10, 1000, 100), 12.00);
    // Editing the complement reaches the invoice it complements, whose 100 kg divide (that
    // invoice's item is stored for this).
    item(101, 10, 1001, 1000, 100);
    t.Exec("DELETE FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 111");
    EXPECT_DOUBLE_EQ(custo(11, 200, 0), 12.00);
    // A loop: 6010 names 6011 as its own complement too.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 6011, SERIE_COMPLEMENTO = '1' WHERE SEQUENCIAL_NOTA_ENTRADA = 10");
    item(111, 11, 1001, 200, 0);
    t.Exec("DELETE FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 101");
    l->btnLocalizaClick(l->btnLocaliza);
    EXPECT_DOUBLE_EQ(custo(10, 1000, 100), 12.00);
    // A customer's return and its complements go by the customer, as the return category says:
    // 6022 complements 6021, which complements 6020 (1,000.00, 100 kg): editing the last one,
    // 100.00 + 200.00 + 1,000.00 over the first one's 100 kg, 13.00.
    auto devolucao = [&](int chave, int numero, int complemento, double total) {
        nota(chave, numero, complemento, {{"TOTAL_PRODUTOS", total}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 3},
                                          {"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 10}});
    };
    devolucao(20, 6020, 0, 1000);
    devolucao(21, 6021, 6020, 200);
    devolucao(22, 6022, 6021, 100);
    item(201, 20, 1001, 1000, 100);
    item(211, 21, 1001, 200, 0);
    l->btnLocalizaClick(l->btnLocaliza);
    EXPECT_DOUBLE_EQ(custo(22, 100, 0), 13.00);
    // Walked forwards from the first one, the return category of each complement keeps the
    // walk on the customer: 1,000.00 + 200.00 + 100.00 over 100 kg again.
    item(221, 22, 1001, 100, 0);
    t.Exec("DELETE FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 201");
    l->btnLocalizaClick(l->btnLocaliza);
    EXPECT_DOUBLE_EQ(custo(20, 1000, 100), 13.00);
}

}  // namespace
