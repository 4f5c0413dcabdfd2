// The demo's prints of purchase entry: the materials receipt's invoice carries 300 items whose
// values add up to its products' total to the cent, and delivers two orders with an approver
// each; the certificate window's printed invoice is authorised, holds an edible and an inedible
// product and is tied to a purchase invoice of the same company, the soap works.
#include <gtest/gtest.h>

#include <string>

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

// The purchases' items, not the customers' returns' (their entry items are the return's goods).
const std::string kCompras = " AND I.SEQUENCIAL_NOTA_ENTRADA NOT IN (SELECT D.SEQUENCIAL_NOTA_ENTRADA FROM "
                             "KORVA_VEN.DEVOLUCAO_CLIENTE D)";

TEST(DemoCompras, ReciboDe300ItensECertificadoDaNotaImpressa) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // Invoice 10005 of company 1 is the first closed NF-e purchase: 100000 + 5 * 7919 cents.
    const std::string nota = "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1 "
                             "AND NOTA_ENTRADA = 10005)";
    EXPECT_EQ(
        demo_tests::Um(*e, "SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota, "0"),
        "300");
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT TO_CHAR(SUM(VALOR_TOTAL), 'FM99990.00') FROM KORVA_MAT.ITEM_ENTRADA "
                             "WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                                 nota,
                             "0"),
              "1395.95");
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA I LEFT JOIN KORVA_MAT.MATERIAL M "
                             "ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL WHERE M.NOME IS NULL" +
                                 kCompras,
                             "0"),
              "0");
    EXPECT_EQ(
        demo_tests::Um(
            *e, "SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota, "0"),
        "2");
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT COUNT(DISTINCT KORVA_MAT.TIPO_ALCADA(ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)) "
                             "FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                                 nota,
                             "0"),
              "2");
    // Besides it, only the typed invoices of 1, 30 and 300 items of company 2 hold items,
    // company 2's four invoices the closing waits on (30901-30904), and company 1's
    // consumption invoice charged to the cold-room compressor (10024, one item) and its four
    // invoices of one item each: interstate, service, import and batch (31001-31004).
    const std::string digitadas = " AND I.SEQUENCIAL_NOTA_ENTRADA NOT IN (SELECT SEQUENCIAL_NOTA_ENTRADA FROM "
                                  "KORVA_MAT.NOTA_ENTRADA WHERE (CODIGO_EMPRESA = 2 AND NOTA_ENTRADA IN (30001, 30030, 30300, 30901, 30902, 30903, 30904)) "
                                  "OR (CODIGO_EMPRESA = 1 AND NOTA_ENTRADA IN (10024, 31001, 31002, 31003, 31004)))";
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA <> " +
                                 nota + kCompras + digitadas,
                             "0"),
              "0");
    EXPECT_EQ(
        demo_tests::Um(
            *e, "SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA <> " + nota + kCompras,
            "0"),
        "340");
    // A clerk's first item on the demo takes the next key of the sequence: no item holds it.
    const double proximo = demo::Numero(demo::Escalar(*e, "SELECT KORVA_MAT.SQ_ITEM_ENTRADA.NEXTVAL FROM DUAL"));
    EXPECT_GT(proximo, demo::Numero(demo::Escalar(*e, "SELECT MAX(SEQUENCIAL_ITEM_ENTRADA) FROM KORVA_MAT.ITEM_ENTRADA")));

    EXPECT_EQ(demo_tests::Um(
                  *e,
                  "SELECT N.SITUACAO || '/' || S.SITUACAO || '/' || TO_CHAR(E.NOTA_ENTRADA) "
                  "FROM KORVA_NFE.NOTA_FISCAL N JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                  "JOIN KORVA_MAT.NOTA_ENTRADA E ON E.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                  "AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA WHERE N.NUMERO_DOCUMENTO = 9901",
                  "0"),
              "A/I/10040");
    EXPECT_EQ(demo_tests::Um(
                  *e,
                  "SELECT TO_CHAR(SUM(P.COMESTIVEL)) || '/' || TO_CHAR(COUNT(*)) FROM KORVA_MAT.ITEM_NOTA_SERVICO I "
                  "JOIN KORVA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                  "JOIN KORVA_MAT.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO WHERE S.NOTA_SAIDA = 9901",
                  "0"),
              "1/2");
}

}  // namespace
