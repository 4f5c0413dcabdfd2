// The average unit cost of an imported item over its complement chain, amounts worked by hand
// from the cost rule: shares of the invoice's discount and expenses, credited taxes taken off,
// the chain's cost over the first invoice's quantity, and chains that name each other ending.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/xmlimport/CustoMedioImportacao.h"
#include "purchasing/xmlimport/CustoMedioImportacao.sql.h"
#include "shell/GlobalSessao.h"
#include "testing/supplier_xml/BaseImportacao.h"

namespace {

using core::Currency;
using namespace xmlimport;

Currency C(const char* texto) {
    Currency c;
    Currency::TryParse(texto, '.', c);
    return c;
}

class CustoMedioImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override { Cadastros(); }

    // An invoice of supplier 10 in category 5, number and series, complementing `complementa`.
    void Nota(std::int64_t seq, int numero, const char* totalProdutos, int complementa = 0) {
        testing_db::Row r{{"SEQUENCIAL_NOTA_ENTRADA", seq}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", numero},
                          {"SERIE", "1"}, {"CODIGO_FORNECEDOR", 10}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
                          {"TOTAL_PRODUTOS", C(totalProdutos).ToDouble()}, {"DESCONTOS", 0},
                          {"DESPESAS_ACESSORIAS", 0}, {"FRETE", 0}, {"SITUACAO", "A"}};
        if (complementa != 0) {
            r.push_back({"NOTA_COMPLEMENTO", complementa});
            r.push_back({"SERIE_COMPLEMENTO", "1"});
        }
        t.Insert("KORVA_MAT.NOTA_ENTRADA", r);
    }
    void Item(std::int64_t seqItem, std::int64_t seqNota, const char* quantidade, const char* mercadoria) {
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", seqItem}, {"SEQUENCIAL_NOTA_ENTRADA", seqNota},
                                            {"CODIGO_MATERIAL", 1000}, {"QUANTIDADE_UND", C(quantidade).ToDouble()},
                                            {"VALOR_MERCADORIA", C(mercadoria).ToDouble()}});
    }
    static NotaCusto Cabecalho(std::int64_t seq) {
        auto q = NovaQuery({"SELECT N.* FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :S"});
        q->ParamByName("S")->SetAsInteger(seq);
        q->Open();
        return NotaCustoDaLinha(*q);
    }
    static ItemCusto ItemDaNota(std::int64_t seqNota) {
        auto q = NovaQuery({"SELECT I.* FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :S"});
        q->ParamByName("S")->SetAsInteger(seqNota);
        q->Open();
        return ItemCustoDaLinha(*q);
    }
};

TEST_F(CustoMedioImportacao, ShareOfTheInvoiceIsTruncatedToHundredths) {
    const struct {
        const char *a, *b, *esperado;
    } casos[] = {
        {"333.33", "1000", "33.33"},   // 33.333
        {"2", "3", "66.66"},           // 66.666..., truncated, not 66.67
        {"500", "1000", "50.00"},
        {"1000", "1000", "100.00"},
        {"0.01", "3", "0.33"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(ArredondaCentesimos(C(c.a), C(c.b)), C(c.esperado));
    }
}

TEST_F(CustoMedioImportacao, CostOfOneItemTakesOffWhatIsCredited) {
    NotaCusto nota;
    // Half of a 2,000.00 invoice with 30.00 discount and 10.00 expenses: 15.00 and 5.00 of them.
    auto base = [] {
        ItemCusto i;
        i.material = 1000;
        i.quantidade = C("100");
        i.mercadoria = C("1000");
        i.totalProdutosNota = C("2000");
        i.descontosNota = C("30");
        i.despesasNota = C("10");
        i.frete = C("7.35");
        i.valorIpi = C("50");
        i.ipi = C("5");
        i.icms = C("12");
        return i;
    };
    const struct {
        const char* nome;
        void (*ajusta)(ItemCusto&);
        const char* esperado;
    } casos[] = {
        // 1000 + 50 IPI − 15 + 5 + 7.35
        {"nothing credited", [](ItemCusto&) {}, "1047.35"},
        // the IPI credit is 5% of 1,000.00: the IPI paid goes out again
        {"IPI credited", [](ItemCusto& i) { i.creditaIpi = true; }, "997.35"},
        // the supplier's 50.00 of IPI kept out of the item's value, as the oldest window
        // writes a credited IPI: paid all the same, 997.35 again, not 947.35
        {"IPI credited outside the value",
         [](ItemCusto& i) { i.creditaIpi = true; i.valorIpi = Currency(); i.valorIpiNfe = C("50"); }, "997.35"},
        {"IPI outside the value not credited",
         [](ItemCusto& i) { i.valorIpi = Currency(); i.valorIpiNfe = C("50"); }, "997.35"},
        // 12% of 985.00 = 118.20
        {"ICMS credited", [](ItemCusto& i) { i.creditaIcms = true; }, "929.15"},
        // base 492.50, 12% = 59.10
        {"ICMS on a 50% reduced base", [](ItemCusto& i) { i.creditaIcms = true; i.reducaoIcms = C("50"); }, "988.25"},
        // a base reduced to nothing takes the rate on 985.00 again
        {"ICMS on a 100% reduced base", [](ItemCusto& i) { i.creditaIcms = true; i.reducaoIcms = C("100"); }, "929.15"},
        {"PIS and COFINS credited",
         [](ItemCusto& i) { i.creditaPis = i.creditaCofins = true; i.pis = C("16.50"); i.cofins = C("76"); }, "954.85"},
        // the withheld ST counts only without an ST of the item's own
        {"withheld ST alone", [](ItemCusto& i) { i.creditaSt = true; i.stRetido = C("20"); }, "1067.35"},
        {"ST and withheld ST", [](ItemCusto& i) { i.creditaSt = true; i.st = C("15"); i.stRetido = C("20"); }, "1062.35"},
        {"withheld ST not credited", [](ItemCusto& i) { i.stRetido = C("20"); }, "1047.35"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemCusto i = base();
        c.ajusta(i);
        EXPECT_EQ(CustoItemNota(i, nota), C(c.esperado));
    }
}

TEST_F(CustoMedioImportacao, HeaderRowCarriesWhatTheDifalRulesRead) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CGC", "04567812000174"}, {"UF", "SP"}});
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET NATUREZA_ESTABELECIMENTO = CODIGO_FORNECEDOR / 10, "
           "ENQUADRAMENTO = CODIGO_FORNECEDOR / 5");
    t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 8}, {"DESCRICAO", "DEVOLUCAO DE VENDA"},
                                                  {"DEVOLUCAO", 1}, {"CONTROLE_PATRIMONIAL", 1}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 701}, {"NOME", "ACOUGUE BOA CARNE"}, {"UF", "PR"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 702}, {"NOME", "MERCADO CENTRAL"}, {"UF", "GO"}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 41}, {"ID_ENTIDADE", 701}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 42}, {"ID_ENTIDADE", 702}});
    // A purchase of supplier 20 (MS) in company 1; a return of client 42 (GO) in company 2.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 10},
                                        {"CODIGO_FORNECEDOR", 20}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"CODIGO_EMPRESA", 2}, {"NOTA_ENTRADA", 11},
                                        {"CODIGO_CLIENTE", 42}, {"CODIGO_FORNECEDOR", 10},
                                        {"SEQUENCIAL_CATEGORIA_ENTRADA", 8}});
    const struct {
        std::int64_t seq;
        const char *ufEmpresa, *ufCliFor;
        std::int64_t natureza, enquadramento;
        bool patrimonio;
    } casos[] = {{1, "MS", "MS", 2, 4, false}, {2, "SP", "GO", 1, 2, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.seq);
        auto q = NovaQuery(CustoMedioImportacao_sql::Q_NotaCusto);
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(c.seq);
        q->Open();
        EXPECT_EQ(q->RecordCount(), 1);
        const NotaCusto n = NotaCustoDaLinha(*q);
        EXPECT_EQ(n.ufEmpresa, c.ufEmpresa);
        EXPECT_EQ(n.ufCliFor, c.ufCliFor);
        EXPECT_EQ(n.naturezaEstabelecimento, c.natureza);
        EXPECT_EQ(n.enquadramento, c.enquadramento);
        EXPECT_EQ(n.controlePatrimonial, c.patrimonio);
    }
}

TEST_F(CustoMedioImportacao, PriceComplementIsSpreadOverTheFirstInvoicesQuantity) {
    // 1,000.00 for 100 units, then a price complement of 50.00 with no quantity: 10.50 a unit,
    // whichever of the two the import just wrote.
    Nota(1, 100, "1000");
    Item(11, 1, "100", "1000");
    Nota(2, 101, "50", 100);
    Item(21, 2, "0", "50");
    for (std::int64_t seq : {2, 1}) {
        SCOPED_TRACE(seq);
        ItemCusto i = ItemDaNota(seq);
        ValorUnitario(Cabecalho(seq), i);
        EXPECT_EQ(i.valorUnitario, C("10.50"));
    }
    // Written back for every item of the new invoice.
    EXPECT_EQ(AtualizaDadosCustoMedioUnitario(2), 1);
    auto q = NovaQuery({"SELECT VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 21"});
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsCurrency(), C("10.50"));
}

TEST_F(CustoMedioImportacao, ChainsEndAndQuantityZeroDividesByOne) {
    // An invoice alone is its own chain; with no quantity the cost is the whole cost.
    Nota(5, 300, "80");
    Item(51, 5, "0", "80");
    ItemCusto sozinha = ItemDaNota(5);
    ValorUnitario(Cabecalho(5), sozinha);
    EXPECT_EQ(sozinha.valorUnitario, C("80"));

    // Two invoices that complement each other: the walk ends at the invoice met before, each
    // counted once (the item 600.00 for 40 units, its pair 200.00 for 10: 800.00 / 40).
    Nota(3, 200, "600", 201);
    Item(31, 3, "40", "600");
    Nota(4, 201, "200", 200);
    Item(41, 4, "10", "200");
    ItemCusto i = ItemDaNota(3);
    ValorUnitario(Cabecalho(3), i);
    EXPECT_EQ(i.valorUnitario, C("20"));

    // Another supplier's invoice with the same number is not part of the chain.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 6}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 301},
                                        {"SERIE", "1"}, {"CODIGO_FORNECEDOR", 20}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
                                        {"TOTAL_PRODUTOS", 500}, {"NOTA_COMPLEMENTO", 300}, {"SERIE_COMPLEMENTO", "1"}});
    Item(61, 6, "0", "500");
    ItemCusto outra = ItemDaNota(5);
    ValorUnitario(Cabecalho(5), outra);
    EXPECT_EQ(outra.valorUnitario, C("80"));
}

}  // namespace
