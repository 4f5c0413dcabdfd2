// What the invoice run writes for a load list closed through the weight import: items
// sold by the kilo go out by their weight, items sold by the unit by their count, each
// to the cent; the note, its items, its NF-e and its titles agree; and the orders keep
// the billing day the closing window reads.
#include "invoicing/tests/Fixture.h"

#include <string>

#include "invoicing/closing/FechamentoRomaneio.h"
#include "invoicing/run/FaturaRomaneio.h"
#include "platform/core/Format.h"

namespace fat {
namespace {

// An invoice item's value as the note window, its totals and the tax routine read it.
constexpr const char* kValorItem =
    "ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO * "
    "(1 - NVL(I.DESCONTO, 0) / 100), 2)";

class FaturaPorPeso : public Bancada {
protected:
    void SetUp() override {
        Bancada::SetUp();
        struct P {
            int seq;
            const char* codigo;
            const char* unidade;
            double pesoLiquido;  // per unit
        } produtos[] = {{1, "0101", "KG", 0}, {2, "5001", "FD", 1}, {3, "0201", "KG", 1.25}, {4, "0301", "CX", 0}};
        for (auto& p : produtos)
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p.seq},
                                           {"CODIGO_PRODUTO", p.codigo},
                                           {"UNIDADE", p.unidade},
                                           {"PESO_LIQUIDO", p.pesoLiquido}});
        Romaneio(1, {{"SEQUENCIAL_TRANSPORTADORA", 5}});
        pedido = Pedido(1, "A", {{"QUANTIDADE_PARCELAS", 3}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
    }
    int pedido = 0;

    // An item of the order as the closing leaves it: the count to invoice, its weight.
    void Item(int produto, const char* tipo, double faturar, db::Value peso, double preco) {
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++},
                                           {"SEQUENCIAL_PEDIDO", pedido},
                                           {"SEQUENCIAL_PRODUTO", produto},
                                           {"TIPO_UNIDADE_MEDIDA", tipo ? db::Value(tipo) : db::Value()},
                                           {"QUANTIDADE_FATURAR", faturar},
                                           {"QUANTIDADE_EXPEDIDO", faturar},
                                           {"QUANTIDADE_PESO", peso},
                                           {"VALOR_UNITARIO", preco},
                                           {"EXPEDIDO", 1},
                                           {"MODO_EMBARQUE", "B"}});
    }
    void Fatura() {
        TRomaneioFaturar r;
        r.romaneio = 1;
        r.empresa = 1;
        TOpcoesFaturamento o;
        o.comData = true;
        o.dataFaturamento = core::EncodeDate(2024, 3, 14);
        FaturaRomaneio(t.Database(), r, o).Grava();
    }
    std::string Texto(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        if (v.IsNull()) return "";
        if (v.IsText()) return v.Text();
        if (v.IsInteger()) return std::to_string(v.Integer());
        return core::FloatToStr(v.Float());
    }
    std::string Nota(const std::string& coluna) {
        return Texto("SELECT " + coluna +
                     " FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
    }
};

// Each item alone on its note: what decides between the weight and the count, the count
// and the kilos the invoice item keeps, how it is valued, and the quantity and unit of the
// NF-e item.
TEST_F(FaturaPorPeso, AnItemGoesOutByWeightUnlessSoldByTheUnitOfAProductNotSoldByTheKilo) {
    const db::Value semPeso;
    struct Caso {
        const char* o_que;
        int produto;
        const char* tipo;
        double faturar;
        db::Value peso;
        double preco;
        const char* item;        // the invoice item's count, kilos and valuation
        const char* quantidade;  // of the NF-e item
        const char* unidade;     // of the NF-e item
        const char* total;
    } casos[] = {
        {"by the kilo, after the weight import: 29 boxes of 863,456 kg", 1, "P", 29, 863.456, 19.87, "29 863,456 P",
         "863,456", "KG", "17156.87"},
        {"by the unit, of a kilo product: its weight", 3, "U", 40, 50.125, 62.9, "40 50,125 P", "50,125", "KG",
         "3152.86"},
        {"by the unit, of a bundle: the count", 2, "U", 12, 12.6, 8.35, "12 12,6 U", "12", "FD", "100.20"},
        {"by the kilo, of a product kept in boxes: the weight", 4, "P", 7, 140.2, 20, "7 140,2 P", "140,2", "KG",
         "2804.00"},
        {"by the kilo, never weighed: the count to invoice", 1, "P", 15.5, semPeso, 10, "15,5 15,5 P", "15,5", "KG",
         "155.00"},
        {"by the unit of a kilo product, never weighed: its net weight", 3, "U", 8, semPeso, 10, "8 10 P", "10", "KG",
         "100.00"},
        {"no unit type: by the weight", 1, nullptr, 3, 2.5, 10, "3 2,5 P", "2,5", "KG", "25.00"},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        for (const char* tabela :
             {"KORVA_MAT.NOTA_SAIDA", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "KORVA_NFE.NOTA_FISCAL", "KORVA_NFE.ITEM_NOTA",
              "KORVA_FIN.TITULO_RECEBER", "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"})
            t.Exec(std::string("DELETE FROM ") + tabela);
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', DATA_FATURAMENTO = NULL");
        Item(c.produto, c.tipo, c.faturar, c.peso, c.preco);
        Fatura();
        EXPECT_EQ(Nota("TO_CHAR(VALOR_TOTAL, 'FM99990.00')"), c.total);
        EXPECT_EQ(Texto("SELECT QUANTIDADE || ' ' || PESO || ' ' || TIPO_UNIDADE_MEDIDA FROM "
                        "KORVA_VEN.ITEM_SAIDA_PRODUTO"),
                  c.item);
        // Valued as the note's other readers value it.
        EXPECT_EQ(
            Texto("SELECT TO_CHAR(" + std::string(kValorItem) + ", 'FM99990.00') FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I"),
            c.total);
        EXPECT_EQ(Texto("SELECT QUANTIDADE || ' ' || UNIDADE_MEDIDA FROM KORVA_NFE.ITEM_NOTA"),
                  std::string(c.quantidade) + " " + c.unidade);
    }
}

// A weight item and a unit item on one note: the note is the sum of its items rounded
// one by one (1,5 kg at 3,33 is 4,995, so 5,00 each and 10,00 for two, where the sum
// rounded once would be 9,99); a missing item is left out; the NF-e, the three
// instalments, the note's weights and the tax routine's total agree with the items.
TEST_F(FaturaPorPeso, OneNoteOfWeightAndUnitItemsRoundedItemByItem) {
    Item(1, "P", 1, 1.5, 3.33);
    Item(1, "P", 1, 1.5, 3.33);
    Item(2, "U", 3, 3, 0.01);
    Item(1, "P", 0, 0, 50);  // missing: nothing to invoice
    Fatura();
    EXPECT_EQ(Nota("TO_CHAR(VALOR_TOTAL, 'FM9990.00') || ' ' || TO_CHAR(TOTAL_PRODUTOS, 'FM9990.00')"), "10.03 10.03");
    // The tax routine, which totals a note from its items, finds the same.
    t.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + Nota("SEQUENCIAL_NOTA_SAIDA") + "); END;");
    EXPECT_EQ(Nota("TO_CHAR(VALOR_TOTAL, 'FM9990.00') || ' ' || TO_CHAR(TOTAL_PRODUTOS, 'FM9990.00')"), "10.03 10.03");
    EXPECT_EQ(Nota("PESO_LIQUIDO || ' ' || PESO_BRUTO || ' ' || SEQUENCIAL_TRANSPORTADORA || ' ' || "
                   "SEQUENCIAL_CATEGORIA_PEDIDO || ' ' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')"),
              "6 6 5 1 14/03/2024");
    EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || TO_CHAR(SUM(" + std::string(kValorItem) +
                    "), 'FM9990.00') FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I"),
              "3 10.03");
    EXPECT_EQ(Texto("SELECT TO_CHAR(F.VALOR_TOTAL, 'FM9990.00') FROM KORVA_NFE.NOTA_FISCAL F, KORVA_MAT.NOTA_SAIDA N "
                    "WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"),
              "10.03");
    EXPECT_EQ(Texto("SELECT MAX(DECODE(N, 1, T)) || ' ' || MAX(DECODE(N, 2, T)) || ' ' || MAX(DECODE(N, 3, T)) FROM "
                    "(SELECT TO_CHAR(T.VALOR, 'FM990.00') T, ROWNUM N FROM (SELECT T.* FROM KORVA_FIN.TITULO_RECEBER "
                    "T ORDER BY T.NUMERO_TITULO) T)"),
              "3.35 3.34 3.34");
    EXPECT_EQ(Texto("SELECT TO_CHAR(SUM(VALOR), 'FM9990.00') FROM KORVA_FIN.TITULO_RECEBER"), "10.03");
}

// The orders keep the day they were invoiced, so the closing refuses to reopen the load
// list; undoing the invoicing gives the day back, and the reopening is allowed again.
TEST_F(FaturaPorPeso, TheBillingDayStaysOnTheOrdersUntilTheInvoicingIsUndone) {
    Item(1, "P", 4, 98.4, 21.5);
    EXPECT_FALSE(fechamento::RecusaReabertura(1));
    Fatura();
    EXPECT_EQ(Texto("SELECT SITUACAO || ' ' || TO_CHAR(DATA_FATURAMENTO, 'DD/MM/YYYY') FROM KORVA_VEN.PEDIDO"),
              "F 14/03/2024");
    EXPECT_EQ(fechamento::RecusaReabertura(1),
              std::optional<std::string>("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"));
    t.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
    EXPECT_EQ(Texto("SELECT SITUACAO || NVL2(DATA_FATURAMENTO, ' faturado', '') FROM KORVA_VEN.PEDIDO"), "A");
    EXPECT_FALSE(fechamento::RecusaReabertura(1));
}

// The invoice item takes its order item's free boxes; a box already on another note's
// item and a box of another order item stay as they were. Undoing the invoicing cancels
// the note, which keeps its items for the record, and frees the boxes it took, only those.
TEST_F(FaturaPorPeso, TheItemTakesTheFreeBoxesOfItsOrderItemUntilTheInvoicingIsUndone) {
    const int quilo = proximoItem;
    Item(1, "P", 3, 61.25, 10);
    const int fardo = proximoItem;
    Item(2, "U", 2, 2.1, 5);
    struct Caixa {
        const char* o_que;
        int id, item;
        db::Value distribuido, itemSaida;
        const char* faturada;  // DISTRIBUIDO and the product of its invoice item (or the item)
        const char* desfeita;
    } caixas[] = {
        {"a free box of the kilo item", 1, quilo, 0, db::Value(), "1 1", "0 -"},
        {"a box never marked, of the kilo item", 2, quilo, db::Value(), db::Value(), "1 1", "0 -"},
        {"a box of the kilo item already on another note's item", 3, quilo, 1, 999, "1 999", "1 999"},
        {"a free box of the bundle item", 4, fardo, 0, db::Value(), "1 2", "0 -"},
        {"a free box of another order's item", 5, 777, 0, db::Value(), "0 -", "0 -"},
    };
    for (auto& c : caixas)
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", c.id},
                                                {"SEQUENCIAL_ITEM_PEDIDO", c.item},
                                                {"PESO", 20},
                                                {"DISTRIBUIDO", c.distribuido},
                                                {"ID_ITEM_SAIDA_PRODUTO", c.itemSaida}});
    auto caixa = [&](int id) {
        return Texto(
            "SELECT NVL(L.DISTRIBUIDO, 0) || ' ' || NVL(TO_CHAR(I.SEQUENCIAL_PRODUTO), "
            "NVL(TO_CHAR(L.ID_ITEM_SAIDA_PRODUTO), '-')) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, "
            "KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.ID_ITEM_SAIDA_PRODUTO(+) = L.ID_ITEM_SAIDA_PRODUTO AND "
            "L.ID_ITEM_PEDIDO_LOTE = " +
            std::to_string(id));
    };
    Fatura();
    for (auto& c : caixas) {
        SCOPED_TRACE(c.o_que);
        EXPECT_EQ(caixa(c.id), c.faturada);
    }
    t.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
    for (auto& c : caixas) {
        SCOPED_TRACE(c.o_que);
        EXPECT_EQ(caixa(c.id), c.desfeita);
    }
    EXPECT_EQ(Nota("SITUACAO || ' ' || (SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE "
                   "I.SEQUENCIAL_NOTA_SAIDA = KORVA_MAT.NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)"),
              "C 2");
}

// Undoing the invoicing takes back what the run billed: the cancelled note's titles go
// and its NF-e, never sent, is cancelled with it, so a second run leaves the customer
// owing one run's total, to the cent, and one NF-e to transmit. A note denied before
// is not the undo's: it neither stops it nor loses its NF-e or its title.
TEST_F(FaturaPorPeso, AnUndoneInvoicingIsNotBilledAgainByTheNextRun) {
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 9");
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 900},
                                      {"NOTA_SAIDA", 900},
                                      {"SEQUENCIAL_ROMANEIO", 1},
                                      {"ID_NOTA_FISCAL", 900},
                                      {"SITUACAO", "R"}});
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 900}, {"SITUACAO", "G"}});
    t.Insert("KORVA_FIN.TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 900}, {"VALOR", 5}, {"DATA_BAIXA", core::EncodeDate(2024, 3, 1)}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 900}, {"SEQUENCIAL_NOTA_SAIDA", 900}});
    const char* const negada =
        "SELECT N.SITUACAO || F.SITUACAO || (SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER T, "
        "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
        "AND R.SEQUENCIAL_NOTA_SAIDA = 900) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F "
        "WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND N.SEQUENCIAL_NOTA_SAIDA = 900";
    Item(1, "P", 29, 863.456, 19.87);
    Item(2, "U", 3, 3, 0.01);
    const char* const aberto =
        "SELECT COUNT(*) || ' ' || TO_CHAR(SUM(VALOR), 'FM99990.00') FROM KORVA_FIN.TITULO_RECEBER "
        "WHERE CODIGO_CLIENTE = 9 AND NVL(SITUACAO, 'A') = 'A' AND DATA_BAIXA IS NULL";
    Fatura();
    EXPECT_EQ(Texto(aberto), "3 17156.90");  // 863,456 kg at 19,87 is 17156,87; three bundles 0,03
    t.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
    EXPECT_EQ(Texto(aberto), "0 ");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"), "1");
    EXPECT_EQ(Texto(negada), "RG1");
    Fatura();
    EXPECT_EQ(Texto(aberto), "3 17156.90");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_MAT.NOTA_SAIDA N WHERE "
                    "N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND N.SITUACAO = 'G'"),
              "3");
    // The undone note and its NF-e cancelled, the new one generated and typed.
    EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || MIN(N.SITUACAO || F.SITUACAO) || ' ' || MAX(N.SITUACAO || F.SITUACAO) "
                    "FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                    "AND N.SITUACAO <> 'R'"),
              "2 CC GD");
    EXPECT_EQ(Texto(negada), "RG1");
}

// What the undo cannot take back it refuses, before touching anything: an NF-e that left
// typing (sent, authorised) and a title already settled.
TEST_F(FaturaPorPeso, TheUndoRefusesASentNfeAndASettledTitle) {
    Item(1, "P", 4, 98.4, 21.5);
    struct Caso {
        const char* o_que;
        const char* altera;
        const char* erro;  // empty: the undo goes through
    } casos[] = {
        {"an authorised NF-e", "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A'",
         "já transmitida! Não é permitido desfazer o faturamento!"},
        {"an NF-e being transmitted", "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P'",
         "já transmitida! Não é permitido desfazer o faturamento!"},
        {"a settled title", "UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE",
         "já baixado! Não é permitido desfazer o faturamento!"},
        {"a typed NF-e, open titles", "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D'", ""},
    };
    const std::string estado =
        "SELECT (SELECT N.SITUACAO || F.SITUACAO FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F WHERE "
        "F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) || ' ' || "
        "(SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER) || ' ' || (SELECT SITUACAO FROM KORVA_VEN.PEDIDO) FROM DUAL";
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        for (const char* tabela :
             {"KORVA_MAT.NOTA_SAIDA", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "KORVA_NFE.NOTA_FISCAL", "KORVA_NFE.ITEM_NOTA",
              "KORVA_FIN.TITULO_RECEBER", "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"})
            t.Exec(std::string("DELETE FROM ") + tabela);
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', DATA_FATURAMENTO = NULL");
        Fatura();
        t.Exec(c.altera);
        const std::string antes = Texto(estado);
        std::string erro;
        try {
            t.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
        } catch (const std::exception& e) {
            erro = e.what();
        }
        if (*c.erro) {
            EXPECT_NE(erro.find(c.erro), std::string::npos) << erro;
            EXPECT_EQ(Texto(estado), antes);
        } else {
            EXPECT_EQ(erro, "");
            EXPECT_EQ(Texto(estado), "CC 0 A");
        }
    }
}

// The item's tax situation and operation are its product's ICMS group's for the order's
// category and the customer's region; without a group, the hand-made notes' '040' and a
// sale of its own production (5101: every NF-e item states an operation).
TEST_F(FaturaPorPeso, TheItemTakesTheTaxOfItsProductsIcmsGroupForTheCategoryAndRegion) {
    t.Insert("KORVA_MAT.ESTADO", {{"UF", "MS"}, {"CODIGO_REGIAO_UF", 2}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 9}, {"UF", "MS"}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 9");
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 10 WHERE SEQUENCIAL_PRODUTO = 1");
    struct G {
        int id, categoria, destino;
        const char* cst;
        int natureza;
    } grupo[] = {{1, 1, 2, "000", 5101}, {2, 2, 2, "020", 5102}, {3, 1, 3, "030", 6101}};
    for (auto& g : grupo)
        t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", g.id},
                                               {"SEQUENCIAL_GRUPO_ICMS", 10},
                                               {"SEQUENCIAL_CATEGORIA_PEDIDO", g.categoria},
                                               {"DESTINO", g.destino},
                                               {"CODIGO_SITUACAO_TRIBUTARIA", g.cst},
                                               {"CODIGO_NATUREZA_OPERACAO", g.natureza}});
    Item(1, "P", 1, 1.5, 10);
    Item(2, "U", 1, 1, 10);
    Fatura();
    EXPECT_EQ(Texto("SELECT MAX(DECODE(SEQUENCIAL_PRODUTO, 1, CODIGO_SITUACAO_TRIBUTARIA || ' ' || "
                    "CODIGO_NATUREZA_OPERACAO)) || ' / ' || MAX(DECODE(SEQUENCIAL_PRODUTO, 2, "
                    "CODIGO_SITUACAO_TRIBUTARIA || ' ' || NVL(TO_CHAR(CODIGO_NATUREZA_OPERACAO), '-'))) FROM "
                    "KORVA_VEN.ITEM_SAIDA_PRODUTO"),
              "000 5101 / 040 5101");
}

// The marchant's notes follow the same rule: a kilo product goes out by the weight
// distributed with it; without one, and for a product not sold by the kilo, by its pieces.
// Their items say so, as the run's do.
TEST_F(FaturaPorPeso, AMarchantNoteOfAKiloProductIsWorthItsWeight) {
    struct Caso {
        const char* o_que;
        int produto;
        double pecas, peso;
        const char* total;
        const char* item;  // the note's item: count, kilos, valuation
    } casos[] = {
        {"kilo product with its weight: 250,5 kg at 20,01", 1, 10, 250.5, "5012.51", "10 250,5 P"},
        {"kilo product without a weight: 10 pieces", 1, 10, 0, "200.10", "10 0 U"},
        {"bundles: their pieces, whatever they weigh", 2, 10, 250.5, "200.10", "10 250,5 U"},
    };
    Item(1, "P", 10, 250.5, 20.01);
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 2}});
    int romaneio = 1;
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        if (romaneio > 1) {
            Romaneio(romaneio);
            pedido = Pedido(romaneio);
        }
        t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT",
                 {{"ID_DISTRIBUICAO_MARCHANT", romaneio}, {"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_CLIENTE", 2}});
        t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM", {{"ID_DISTRIBUICAO_MARCHANT_ITEM", romaneio},
                                                          {"ID_DISTRIBUICAO_MARCHANT", romaneio},
                                                          {"SEQUENCIAL_PRODUTO", c.produto},
                                                          {"QUANTIDADE", c.pecas},
                                                          {"PESO_MARCHANT", c.peso},
                                                          {"VALOR_UNITARIO", 20.01}});
        TRomaneioFaturar r;
        r.romaneio = romaneio;
        r.empresa = 1;
        r.marchant = true;
        TOpcoesFaturamento o;
        o.comData = true;
        o.dataFaturamento = agora;
        o.distribuicaoAutomatica = true;
        FaturaRomaneio(t.Database(), r, o).Grava();
        EXPECT_EQ(Texto("SELECT TO_CHAR(VALOR_TOTAL, 'FM99990.00') FROM KORVA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M' AND "
                        "SEQUENCIAL_ROMANEIO = " +
                        std::to_string(romaneio)),
                  c.total);
        const std::string itens =
            " FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N WHERE "
            "I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND N.ORIGEM = 'M' AND "
            "N.SEQUENCIAL_ROMANEIO = " +
            std::to_string(romaneio);
        EXPECT_EQ(Texto("SELECT I.QUANTIDADE || ' ' || I.PESO || ' ' || I.TIPO_UNIDADE_MEDIDA" + itens), c.item);
        EXPECT_EQ(Texto("SELECT TO_CHAR(SUM(" + std::string(kValorItem) + "), 'FM99990.00')" + itens), c.total);
        ++romaneio;
    }
}

}  // namespace
}  // namespace fat
