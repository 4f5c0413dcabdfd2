// The return list's rows on the small demo: returns of printed invoices of companies 1, 4 and
// 5, cancelled, printed and to print, each worth its items at the invoice's prices (kilos or
// units times the price, to the cent, worked out here by hand), with entry notes whose totals,
// items and ICMS agree, and new paper invoices worth their items below the companies' numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"
#include "database/demo/tests/Comum.h"
#include "database/demo/tests/DemoCopia.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

// The cases share one database and run in array order. The series case reads company 1's counter
// at 512, and the case after it asks GERAR_NUMERO_NFE for that company's next number, 513. Keeping
// the read first makes it hold whether or not the call moves the counter.
TEST(DemoDevolucao, DevolucoesDeTresEmpresasComValoresDosItens) {
    // The expected texts below are literals that hold for exactly these arguments. Another size,
    // number or day may mean working them out again by hand.
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // Each query folds its answer into one text, so one comparison covers a whole row or list, and
    // NVL turns a missing number into a visible '-'. Values are rounded per item before they are
    // summed, and the order matters: company 4's invoice is 1773.92 + 664.74 = 2438.66, while
    // rounding only the sum of 1773.915 + 664.7375 = 2438.6525 would give 2438.65.
    struct Caso {
        const char* what;
        std::string sql, expected;
    } casos[] = {
        // 800001: a box of each of note 6's first two items: tripe, 431 kg in 15 boxes, so
        // 28.733 kg x 10.08 = 289.63 (289.62864); fraldinha, 100 kg in 4, so 25 kg x 35.72 = 893.00.
        // 800002: 18.725 kg x 35.50 = 664.74 (664.7375). 800003: 2 bags x 89.90 = 179.80.
        {"the three returns, their companies, situations, printed numbers and values",
         "SELECT D.ID_DEVOLUCAO_CLIENTE || ' ' || D.CODIGO_EMPRESA || ' ' || D.SITUACAO || ' ' || "
         "NVL(TO_CHAR(D.NUMERO_NOTA_ENTRADA), '-') || ' ' || TO_CHAR(NE.TOTAL_PRODUTOS, 'FM9990.00') || ' ' || "
         "(SELECT MIN(N.NOTA_SAIDA) FROM KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN JOIN KORVA_MAT.NOTA_SAIDA N ON "
         "N.SEQUENCIAL_NOTA_SAIDA = DN.SEQUENCIAL_NOTA_SAIDA AND N.CODIGO_EMPRESA = D.CODIGO_EMPRESA AND "
         "N.CODIGO_CLIENTE = D.CODIGO_CLIENTE AND N.SITUACAO = 'I' WHERE DN.ID_DEVOLUCAO_CLIENTE = "
         "D.ID_DEVOLUCAO_CLIENTE) FROM KORVA_VEN.DEVOLUCAO_CLIENTE D JOIN KORVA_MAT.NOTA_ENTRADA NE ON "
         "NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA WHERE D.ID_DEVOLUCAO_CLIENTE = 800001",
         "800001 1 C - 1182.63 6"},
        {"company 4's, printed",
         "SELECT D.SITUACAO || ' ' || D.NUMERO_NOTA_ENTRADA || ' ' || NE.NOTA_ENTRADA || ' ' || "
         "TO_CHAR(NE.VALOR_TOTAL, 'FM9990.00') FROM KORVA_VEN.DEVOLUCAO_CLIENTE D JOIN KORVA_MAT.NOTA_ENTRADA NE ON "
         "NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA WHERE D.CODIGO_EMPRESA = 4",
         "I 302 302 664.74"},
        {"company 5's, to print",
         "SELECT D.SITUACAO || ' ' || NVL(TO_CHAR(D.NUMERO_NOTA_ENTRADA), '-') || ' ' || "
         "TO_CHAR(NE.VALOR_TOTAL, 'FM9990.00') FROM KORVA_VEN.DEVOLUCAO_CLIENTE D JOIN KORVA_MAT.NOTA_ENTRADA NE ON "
         "NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA WHERE D.CODIGO_EMPRESA = 5",
         "G - 179.80"},
        {"every return item is the product of a returned invoice's item at its price",
         "SELECT COUNT(*) || '/' || SUM(DECODE(I.VALOR_UNITARIO, (SELECT MIN(S.VALOR_UNITARIO) FROM "
         "KORVA_VEN.ITEM_SAIDA_PRODUTO S JOIN KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.SEQUENCIAL_NOTA_SAIDA = "
         "S.SEQUENCIAL_NOTA_SAIDA WHERE DN.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA AND "
         "S.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO), 1, 0)) FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM I",
         "4/4"},
        {"the entry notes' totals are their return items' values and their entry items' values",
         "SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_CLIENTE D JOIN KORVA_MAT.NOTA_ENTRADA NE ON "
         "NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA WHERE NE.TOTAL_PRODUTOS = NE.VALOR_TOTAL AND "
         "NE.TOTAL_PRODUTOS = (SELECT SUM(ROUND(DECODE(P.UNIDADE, 'KG', I.PESO, I.QUANTIDADE) * I.VALOR_UNITARIO, 2)) "
         "FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM I JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
         "I.SEQUENCIAL_PRODUTO WHERE I.ID_DEVOLUCAO_CLIENTE = D.ID_DEVOLUCAO_CLIENTE) AND NE.TOTAL_PRODUTOS = "
         "(SELECT SUM(IE.VALOR_TOTAL) FROM KORVA_MAT.ITEM_ENTRADA IE WHERE IE.SEQUENCIAL_NOTA_ENTRADA = "
         "NE.SEQUENCIAL_NOTA_ENTRADA)",
         "3"},
        // 289.63 x 12% = 34.76, 893.00 x 12% = 107.16; 664.74 x 17% = 113.01; 179.80 x 12% = 21.58.
        {"ICMS of the entry items at the invoice line's rate",
         "SELECT TO_CHAR(KORVA_MAT.F_VALOR_ICMS(800001), 'FM9990.00') || ' ' || "
         "TO_CHAR(KORVA_MAT.F_VALOR_ICMS(800002), "
         "'FM9990.00') || ' ' || TO_CHAR(KORVA_MAT.F_VALOR_ICMS(800003), 'FM9990.00') || ' ' || "
         "KORVA_MAT.F_NATUREZA_OPERACAO(800002) FROM DUAL",
         "141.92 113.01 21.58 1202"},
        // 41.350 kg x 42.90 = 1,773.92 (1,773.915) + 664.74 = 2,438.66; 10 x 89.90 = 899.00 +
        // 250.500 kg x 3.85 = 964.43 (964.425) = 1,863.43.
        {"the new paper invoices, worth their items",
         "SELECT LISTAGG(N.CODIGO_EMPRESA || ':' || N.NOTA_SAIDA || ':' || TO_CHAR(N.VALOR_TOTAL, 'FM9990.00') || ':' "
         "|| TO_CHAR((SELECT SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO, "
         "2)) "
         "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), 'FM9990.00'), "
         "' ') WITHIN GROUP (ORDER BY N.CODIGO_EMPRESA) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.CODIGO_EMPRESA IN (4, 5) "
         "AND N.SITUACAO = 'I' AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = "
         "N.SEQUENCIAL_NOTA_SAIDA)",
         "4:301:2438.66:2438.66 5:4001:1863.43:1863.43"},
        {"the companies' series: 1 and 5 as their invoices left them, 4 at its printed return",
         "SELECT LISTAGG(CODIGO_EMPRESA || ':' || SEQUENCIA_NOTA, ' ') WITHIN GROUP (ORDER BY CODIGO_EMPRESA) "
         "FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA IN (1, 4, 5)",
         "1:512 4:302 5:4102"},
        {"company 1's cancelled return holds no number of the company's counter",
         "SELECT NVL(TO_CHAR(NOTA_ENTRADA), '-') || ' ' || KORVA_MAT.GERAR_NUMERO_NFE(1, 'NE') FROM "
         "KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800001",
         "- 513"},
        {"the new invoices' items take keys the invoice run never reaches",
         "SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
         "I.SEQUENCIAL_NOTA_SAIDA WHERE N.CODIGO_EMPRESA IN (4, 5) AND I.ID_ITEM_SAIDA_PRODUTO < (SELECT "
         "MAX(ID_ITEM_SAIDA_PRODUTO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO)",
         "4"},
    };
    // The checks are EXPECT, not ASSERT, so a case that fails doesn't stop the ones after it and
    // one run shows every mismatch.
    for (const Caso& c : casos) {
        // Names the case in any failure raised until the end of this pass, as the queries alone
        // are hard to tell apart.
        SCOPED_TRACE(c.what);
        // The comparison is between texts, so the number of decimals, the separators and the order
        // inside a list count as much as the values.
        EXPECT_EQ(demo_tests::Um(*e, c.sql), c.expected);
    }
}

// The keys no row holds: the gaps first, then past the largest.
TEST(DemoDevolucao, ChavesLivresPreenchemAsLacunasAntesDePassarDaMaior) {
    database::RegisterRoutines();
    // An in-memory database belongs to its own connection, so this test starts empty and leaves
    // nothing behind for the others.
    auto e = db::OpenSqliteEngine(":memory:");
    // Only the schema is loaded, without the demo's rows, so the keys in the table are just the
    // ones inserted below.
    database::LoadSchema(*e);
    const std::string t = "KORVA_PCP.LINHA_PRODUCAO";
    using V = std::vector<std::int64_t>;
    // With no rows there is no largest key to go past, and the numbering starts at 1.
    EXPECT_EQ(demo::ChavesLivres(*e, t, "ID_LINHA_PRODUCAO", 2), (V{1, 2}));
    // Inserted out of order, so the result can't lean on the order of insertion. Keys 2, 3 and 7
    // leave 1 and 4 to 6 free below the largest.
    for (int id : {7, 2, 3})
        demo::Executa(*e, "INSERT INTO " + t + " (ID_LINHA_PRODUCAO) VALUES (" + std::to_string(id) + ")");
    // Asking for no keys gives an empty list, even though there are gaps to offer.
    EXPECT_EQ(demo::ChavesLivres(*e, t, "ID_LINHA_PRODUCAO", 0), V{});
    // The space below the smallest key counts as a gap too. Asking reserves nothing: the calls
    // that follow are offered 1 again.
    EXPECT_EQ(demo::ChavesLivres(*e, t, "ID_LINHA_PRODUCAO", 1), (V{1}));
    // Four keys use up the gaps exactly, without going past 7.
    EXPECT_EQ(demo::ChavesLivres(*e, t, "ID_LINHA_PRODUCAO", 4), (V{1, 4, 5, 6}));
    // Two more than the gaps hold: 7 is taken, so the list goes on at 8 and 9.
    EXPECT_EQ(demo::ChavesLivres(*e, t, "ID_LINHA_PRODUCAO", 6), (V{1, 4, 5, 6, 8, 9}));
}

// A key past 2^53 goes in and comes back whole: a double would make it its neighbour.
TEST(DemoDevolucao, UmaChaveAlemDe2a53ViajaInteira) {
    database::RegisterRoutines();
    auto e = db::OpenSqliteEngine(":memory:");
    database::LoadSchema(*e);
    // This is 2^53 + 1, the first whole number a double can't hold; it would round to
    // 9007199254740992.
    const std::int64_t longo = 9007199254740993;
    // Both neighbours are stored because one alone would prove little: if the stored key and the
    // bound one were rounded alike, they would still match.
    for (std::int64_t k : {longo - 1, longo})
        demo::Executa(*e, "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (3, :K)", {demo::BindChave("K", k)});
    // One row found means the bound key stayed exact. Had the keys passed through a double, both
    // rows would equal 2^53 and the count would be 2.
    EXPECT_EQ(demo::Chave64(demo::Escalar(*e, "SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE NUMERO = :K",
                                          {demo::BindChave("K", longo)})),
              1);
    // The way back: a result read through a double would come out as longo - 1.
    EXPECT_EQ(demo::Chave64(demo::Escalar(*e, "SELECT MAX(NUMERO) FROM KORVA.CLAUSULA_IN")), longo);
    // A key that arrives as text must also be read digit by digit as a whole number, not by way of
    // a double.
    EXPECT_EQ(demo::Chave64(db::Value(std::string("9007199254740993"))), longo);
}

}  // namespace
