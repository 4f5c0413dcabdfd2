// The outgoing-note editor's totals by line of business and invoicing method, and the item
// lines it shows, over one set of items worked out by hand.
#include "invoicing/outgoing_note/TotaisNota.h"

#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.sql.h"
#include "invoicing/tests/Fixture.h"
#include "shell/GlobalSessao.h"

namespace fat {
namespace {

class Totais : public Bancada {
protected:
    void SetUp() override {
        Bancada::SetUp();
        testing_db::Empresa(t, 5, "OUTR", {{"RAZAO_SOCIAL", "OUTRA CINCO"}, {"CODIGO_PAIS", 1058}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "1"}, {"DESCRICAO", "CARNE"},
                                       {"UNIDADE", "KG"}, {"PESO_BRUTO", 12.5}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "2"}, {"DESCRICAO", "CAIXA"},
                                       {"UNIDADE", "UN"}, {"PESO_BRUTO", 3}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"FRETE_VALOR_FIXO", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"FRETE_VALOR_FIXO", 0}});
    }
    // The same four items, two discounts and taxes on every note:
    //  A  no batches, by weight, no unit of its own: 3 x 7.15 = 21.45 (its line shows
    //     10.333 kg x 7.15 = 73.88095 -> 73.88)
    //  B  batches 2.5 + 3.25 kg of a KG product: 5.75 x 10 = 57.50; its own weight 5.8
    //     gives 58.00 on a FRIG note
    //  C  a batch of a unit product: 2 x 8.40 = 16.80
    //  D  its own unit KG: gross weight 12.5 x 2 = 25.00 with the batches' rule, 1 x 2 = 2.00
    //     as an item without batches
    //  E  its own unit KG and a batch of 0.8 kg: gross weight 12.5 x 4 = 50.00 on every note
    //  discounts PR 5.00 and ES 2.00; freight 12.34; IPI 3.21; retained ICMS 1.11
    void Nota(int seq, int empresa, int categoria) {
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"CODIGO_EMPRESA", empresa},
                                          {"FRETE", 12.34}, {"SEQUENCIAL_CATEGORIA_PEDIDO", categoria}});
        const int base = seq * 10;
        struct Item {
            int id, produto;
            double quantidade, peso, preco;
            const char* unidade;
        } itens[] = {{base + 1, 2, 3, 10.333, 7.15, nullptr},
                     {base + 2, 1, 4, 5.8, 10, nullptr},
                     {base + 3, 2, 2, 1, 8.40, nullptr},
                     {base + 4, 1, 1, 0.5, 2, "KG"},
                     {base + 5, 1, 1, 0.7, 4, "KG"}};
        for (const Item& i : itens)
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO",
                     {{"ID_ITEM_SAIDA_PRODUTO", i.id}, {"SEQUENCIAL_NOTA_SAIDA", seq}, {"SEQUENCIAL_PRODUTO", i.produto},
                      {"QUANTIDADE", i.quantidade}, {"PESO", i.peso}, {"VALOR_UNITARIO", i.preco},
                      {"TIPO_UNIDADE_MEDIDA", "P"}, {"DESCONTO", 0},
                      {"CODIGO_UNIDADE_MEDIDA", i.unidade ? db::Value(i.unidade) : db::Value()}});
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE", {{"ID_ITEM_SAIDA_PRODUTO_LOTE", base + 1}, {"ID_ITEM_SAIDA_PRODUTO", base + 2}, {"PESO", 2.5}});
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE", {{"ID_ITEM_SAIDA_PRODUTO_LOTE", base + 2}, {"ID_ITEM_SAIDA_PRODUTO", base + 2}, {"PESO", 3.25}});
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE", {{"ID_ITEM_SAIDA_PRODUTO_LOTE", base + 3}, {"ID_ITEM_SAIDA_PRODUTO", base + 3}, {"PESO", 1}});
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE", {{"ID_ITEM_SAIDA_PRODUTO_LOTE", base + 4}, {"ID_ITEM_SAIDA_PRODUTO", base + 5}, {"PESO", 0.8}});
        t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", base + 1}, {"SEQUENCIAL_NOTA_SAIDA", seq}, {"TIPO", "PR"}, {"VALOR", 5}});
        t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", base + 2}, {"SEQUENCIAL_NOTA_SAIDA", seq}, {"TIPO", "ES"}, {"VALOR", 2}});
        // The note's first IPI row counts (not the second, nor the ICMS rows before it), and
        // the first retained ICMS row (not the ICMS of taxation 1, nor an IPI row of
        // taxation 5 before it).
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", base + 1}, {"SEQUENCIAL_NOTA_SAIDA", seq}, {"TIPO_IMPOSTO", 1}, {"TIPO_TRIBUTACAO", 1}, {"IMPOSTO_DEBITADO", 50}});
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", base + 2}, {"SEQUENCIAL_NOTA_SAIDA", seq}, {"TIPO_IMPOSTO", 2}, {"TIPO_TRIBUTACAO", 1}, {"IMPOSTO_DEBITADO", 3.21}});
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", base + 3}, {"SEQUENCIAL_NOTA_SAIDA", seq}, {"TIPO_IMPOSTO", 2}, {"TIPO_TRIBUTACAO", 3}, {"IMPOSTO_DEBITADO", 9}});
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", base + 4}, {"SEQUENCIAL_NOTA_SAIDA", seq}, {"TIPO_IMPOSTO", 2}, {"TIPO_TRIBUTACAO", 5}, {"IMPOSTO_DEBITADO", 6}});
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", base + 5}, {"SEQUENCIAL_NOTA_SAIDA", seq}, {"TIPO_IMPOSTO", 1}, {"TIPO_TRIBUTACAO", 5}, {"IMPOSTO_DEBITADO", 1.11}});
    }
};

TEST_F(Totais, TotalsFollowTheLineOfBusinessAndTheMethod) {
    Nota(1, 5, 1);
    Nota(2, 1, 1);
    Nota(3, 1, 2);
    Nota(4, 2, 9);  // a SOAP note whose category has no row adds no freight
    Nota(5, 5, 1);
    t.Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET TIPO_UNIDADE_MEDIDA = 'U' WHERE ID_ITEM_SAIDA_PRODUTO = 53");
    // Another note's IPI and retained ICMS, before every row of these notes: not theirs.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 9}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 1}, {"SEQUENCIAL_NOTA_SAIDA", 9}, {"TIPO_IMPOSTO", 2}, {"TIPO_TRIBUTACAO", 1}, {"IMPOSTO_DEBITADO", 80}});
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 2}, {"SEQUENCIAL_NOTA_SAIDA", 9}, {"TIPO_IMPOSTO", 1}, {"TIPO_TRIBUTACAO", 5}, {"IMPOSTO_DEBITADO", 70}});
    struct Caso {
        const char* nome;
        int nota;
        bool frigSoap;
        const char* calculo;
        // in cents
        std::int64_t produtos, descontos, total;
    } casos[] = {
        // 21.45 + 57.50 + 16.80 + 2.00 + 50.00 = 147.75; 147.75 - 7.00 + 12.34 freight
        {"outr metodo c", 1, false, "METODO_C", 14775, 700, 15309},
        // 147.75 - 7.00 + 3.21 IPI, no freight
        {"outr metodo d", 1, false, "METODO_D", 14775, 700, 14396},
        // 21.45 + 58.00 + 16.80 + 25.00 + 50.00 = 171.25; 171.25 - 5.00 (ES kept) + 12.34 + 3.21 + 1.11
        {"frig frete fixo", 2, true, "METODO_C", 17125, 500, 18291},
        // without a fixed freight: 171.25 - 5.00 + 3.21 + 1.11
        {"frig sem frete", 3, true, "METODO_D", 17125, 500, 17057},
        {"soap sem categoria", 4, true, "METODO_C", 17125, 500, 17057},
        // By the piece every item by its own weight: 73.88 + 58.00 + 8.40 + 1.00 + 2.80 = 144.08;
        // 144.08 - 7.00 + 12.34 freight
        {"outr metodo b", 1, false, "METODO_B", 14408, 700, 14942},
        // C sold by the unit counts its 2 pieces: 73.88 + 58.00 + 16.80 + 1.00 + 2.80 = 152.48
        {"outr metodo b por unidade", 5, false, "METODO_B", 15248, 700, 15782},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const notas_saida::TTotaisNota totais = notas_saida::TotaisNota(c.nota, c.frigSoap, c.calculo);
        EXPECT_EQ(totais.produtos.Raw(), c.produtos * 100);
        EXPECT_EQ(totais.descontos.Raw(), c.descontos * 100);
        EXPECT_EQ(totais.total.Raw(), c.total * 100);
    }
}

TEST_F(Totais, ItemLinesShowTheBatchesWeightOrTheItemsOwn) {
    Nota(1, 5, 1);
    Nota(2, 5, 1);  // another note's items are not listed
    auto linhas = [](const std::vector<std::string>& texto) {
        auto q = NovaQuery(texto);
        q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(1);
        q->Open();
        std::string s;
        for (q->First(); !q->Eof(); q->Next())
            s += std::to_string(q->FieldByName("QUANTIDADE")->AsCurrency().Raw() / 100) + "=" +
                 std::to_string(q->FieldByName("VALOR_TOTAL")->AsCurrency().Raw() / 100) + " ";
        return s;
    };
    // Hundredths of quantity = cents of value, by item key. A by its weight and D by its
    // quantity (no batches); B and C show their batches; E the product's gross weight (its own unit).
    EXPECT_EQ(linhas(U_Faturamento_Nota_Saida_sql::Q_Item_Saida), "300=7388 575=5750 100=1680 100=200 80=5000 ");
    // Method C: every item as stored; D by the product's gross weight.
    EXPECT_EQ(linhas(U_Faturamento_Nota_Saida_sql::Q_Item_Saida_MetodoC), "300=2145 400=5800 200=1680 100=2500 100=5000 ");
}

}  // namespace
}  // namespace fat
