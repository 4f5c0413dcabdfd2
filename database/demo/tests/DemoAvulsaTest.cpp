// The standalone-invoice list's rows on the small demo: invoices typed by hand of companies
// 1, 3, 4 and 5, goods and a service each, worth their lines and freight (worked out here by
// hand), three titles splitting each to the cent, one printed; and the numbers every counter
// gives next are those it gave without them.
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

TEST(DemoAvulsa, NotasAvulsasDeQuatroEmpresasComTitulosEUmaImpressa) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // One row per invoice: company, series, number, situation, goods, total, freight, the sum
    // of its lines, of its titles, the titles' names and values.
    const std::string nota =
        "SELECT N.CODIGO_EMPRESA || ' ' || N.SERIE || ' ' || N.NOTA_SAIDA || ' ' || N.SITUACAO || ' ' || "
        "TO_CHAR(N.TOTAL_PRODUTOS, 'FM99990.00') || ' ' || TO_CHAR(N.VALOR_TOTAL, 'FM99990.00') || ' ' || "
        "TO_CHAR(N.FRETE, 'FM99990.00') || ' ' || "
        "(SELECT COUNT(*) || '=' || SUM(DECODE(I.TIPO, 'P', 1, 0)) || 'P' FROM KORVA_MAT.ITEM_NOTA_SERVICO I "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) || ' ' || "
        "(SELECT TO_CHAR(SUM(T.VALOR), 'FM99990.00') FROM KORVA_FIN.TITULO_RECEBER T JOIN "
        "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "WHERE R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) || ' ' || "
        "(SELECT MIN(T.NUMERO_TITULO) || '..' || MAX(T.NUMERO_TITULO) || ' ' || TO_CHAR(MIN(T.VALOR), 'FM99990.00') "
        "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
        "FROM KORVA_MAT.NOTA_SAIDA N WHERE N.ORIGEM = 'M' AND N.CODIGO_EMPRESA = ";
    const std::string chave =
        demo_tests::Um(*e,
                       "SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M' "
                       "AND NOTA_SAIDA = 1 AND CODIGO_EMPRESA = 1");
    const std::string chave3 =
        demo_tests::Um(*e,
                       "SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M' "
                       "AND CODIGO_EMPRESA = 3");
    const std::string chave300 = demo_tests::Um(*e,
                                                "SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE "
                                                "NOTA_SAIDA = 300 AND CODIGO_EMPRESA = 4");
    const std::string chave5 = demo_tests::Um(*e,
                                              "SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE "
                                              "NOTA_SAIDA = 4003 AND CODIGO_EMPRESA = 5");
    struct Caso {
        const char* what;
        std::string sql, expected;
    } casos[] = {
        // 18,450 kg x 54,90 = 1.012,905 -> 1.012,91 and 22,735 kg x 42,50 = 966,2375 -> 966,24:
        // goods 1.979,15; + service 180,00 + freight 45,00 = 2.204,15 = 734,72 + 734,72 + 734,71.
        {"company 1, series 2 of its paper form", nota + "1 AND N.SERIE = '2'",
         "1 2 1 G 1979.15 2204.15 45.00 3=2P 2204.15 " + chave + "-1.." + chave + "-3 734.71"},
        // 2.450 kg x 2,35 = 5.757,50; 1.830,5 kg x 1,18 = 2.159,99; + 4 x 87,50 + 120,00 = 8.387,49.
        {"company 3, series 2", nota + "3",
         "3 2 1 G 7917.49 8387.49 120.00 3=2P 8387.49 " + chave3 + "-1.." + chave3 + "-3 2795.83"},
        // Printed: 15,320 kg x 42,90 = 657,228 -> 657,23; 9,875 kg x 35,50 = 350,5625 -> 350,56;
        // + 2 x 45,00 + 30,00 = 1.127,79 = 3 x 375,93, its titles under its number.
        {"company 4's printed invoice", nota + "4 AND N.NOTA_SAIDA = 299",
         "4 1 299 I 1007.79 1127.79 30.00 3=2P 1127.79 299-1..299-3 375.93"},
        // 6,240 kg x 59,90 = 373,776 -> 373,78; 24,615 kg x 21,40 = 526,761 -> 526,76; + 60 + 18.
        {"company 4's to print", nota + "4 AND N.NOTA_SAIDA = 300",
         "4 1 300 G 900.54 978.54 18.00 3=2P 978.54 " + chave300 + "-1.." + chave300 + "-3 326.18"},
        // 12 bags x 89,90 = 1.078,80; 315,5 kg x 3,85 = 1.214,675 -> 1.214,68; + 12 x 2,50 + 40,00
        // = 2.363,48 = 787,83 + 787,83 + 787,82.
        {"company 5", nota + "5 AND N.NOTA_SAIDA = 4003",
         "5 1 4003 G 2293.48 2363.48 40.00 3=2P 2363.48 " + chave5 + "-1.." + chave5 + "-3 787.82"},
        {"every line is worth its kilos (units for bags and services) times its price, to the cent",
         "SELECT COUNT(*) || ' ' || SUM(DECODE(I.VALOR_TOTAL, ROUND(DECODE(I.UNIDADE, 'KG', I.PESO, I.QUANTIDADE) * "
         "I.VALOR_UNITARIO, 2), 1, 0)) FROM KORVA_MAT.ITEM_NOTA_SERVICO I JOIN KORVA_MAT.NOTA_SAIDA N ON "
         "N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA WHERE N.ORIGEM = 'M' AND N.CODIGO_EMPRESA <> 2",
         "32 32"},  // with the 17 of the frigorífico's NF-e for the certificates
        {"every invoice is worth its lines and freight; its goods total the goods lines",
         "SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.ORIGEM = 'M' AND N.CODIGO_EMPRESA <> 2 AND EXISTS (SELECT 1 FROM "
         "KORVA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) AND N.VALOR_TOTAL = "
         "N.FRETE + (SELECT SUM(I.VALOR_TOTAL) FROM KORVA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = "
         "N.SEQUENCIAL_NOTA_SAIDA) AND N.TOTAL_PRODUTOS = (SELECT SUM(I.VALOR_TOTAL) FROM KORVA_MAT.ITEM_NOTA_SERVICO I "
         "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND I.TIPO = 'P')",
         "6"},
        {"the standalone list of company 4 shows its two and the paper invoice of the returns",
         "SELECT COUNT(*) || ' ' || SUM(DECODE(SITUACAO, 'I', 1, 0)) FROM KORVA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M' "
         "AND CODIGO_EMPRESA = 4", "3 2"},
        // What the invoice run, the own-issue counter and the paper-form suggestions give next.
        {"company 1's next numbers stay", "SELECT KORVA_MAT.GERAR_NUMERO_NFE(1, 'NS') || ' ' || (SELECT "
         "MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1) FROM DUAL", "513 512"},
        {"company 3's", "SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 3", "58"},
        {"company 4's and 5's", "SELECT KORVA_MAT.GERAR_NUMERO_NFE(4, 'NS') || ' ' || (SELECT MAX(NOTA_SAIDA) FROM "
         "KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 5) FROM DUAL", "303 4102"},
        {"the paper series", "SELECT LISTAGG(CODIGO_EMPRESA || ':' || SEQUENCIA_NOTA, ' ') WITHIN GROUP (ORDER BY "
         "CODIGO_EMPRESA) FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA", "1:512 2:9902 3:58 4:302 5:4102"},  // 9902: the soap works' discounted note
        {"series 1's highest number over the companies", "SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE "
         "SERIE = '1'", "4102"},
        {"no NF-e row", "SELECT COUNT(*) || ' ' || MAX(ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL", "781 781"},
        {"the title keys sit below the sequence's", "SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE "
         "SEQUENCIAL_TITULO_RECEBER < 1000", "25"},  // with the four boleto titles and their invoice's received one, the pending note's two, the two registered-boleto titles and the discounted note's
    };
    for (const Caso& c : casos) EXPECT_EQ(demo_tests::Um(*e, c.sql), c.expected) << c.what;
}

}  // namespace
