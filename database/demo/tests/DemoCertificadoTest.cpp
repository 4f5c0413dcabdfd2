// The load certificate window's load list on the small demo: yesterday's printed load list of
// the frigorífico with the most notes ships every invoice item in as many boxes or pieces as
// it counts, their kilos adding up to the item's, each box a lot of one of two plants; its
// products are edible, inedible and unclassified, and its orders carry observations of 0, 100
// and 300 characters and a delivery customer.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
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

// Builds the small demo for a seed and a fixed day, then checks through SQL which load list
// demo::RomaneioCertificado picks and what that list holds. Both tests take their engine from
// DemoCertificado, check the number picked, and then write that number as a literal in their
// queries. The first test reads the chosen list in depth on seed 7; the second, on seed 8, sets it
// against a rival list with as many notes. Expected numbers hold for one seed and this day
// together, so changing either means working them out again.
const core::TDateTime kHojeCertificado = core::EncodeDate(2024, 3, 13);

// The small demo of the seed, made for 13/03/2024.
std::unique_ptr<db::Engine> DemoCertificado(std::uint64_t seed) {
    // The day given here must be the one later passed to RomaneioCertificado, which looks for the
    // load list relative to it; between the tests only the seed differs.
    auto e = demo_tests::DemoCopiado({demo::Size::Small, seed, kHojeCertificado});
    return e;
}

// The cases support each other: the two plants' boxes, 126 under 1234 and 110 under 4567, add up
// to the 236 boxes and pieces counted over the invoice items. In the first plant's row the three
// sums after the count equal it only if every box agrees on its line's plant, its label's plant
// and its order item's product.
TEST(DemoCertificado, CargaComLotesDeDuasPlantasEPedidosDeCertificado) {
    auto e = DemoCertificado(7);
    // An assertion that stops the test, because the queries below name load list 28 outright and
    // would describe some other list if the choice changed.
    ASSERT_EQ(demo::RomaneioCertificado(*e, kHojeCertificado), 28);
    const std::string itens =
        "SELECT I.* FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I JOIN KORVA_MAT.NOTA_SAIDA N "
        "ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 28";
    // Several figures are joined with '/' or ':' so that one text comparison checks them all.
    // Nulls matter in the counts: COUNT of a column skips them, so 17/2/17 means 17 items with an
    // invoice name but 2 with a certificate name, while NVL(COMESTIVEL, -1) turns unclassified
    // into a value of its own, making the third distinct one.
    struct Caso {
        const char* what;
        // Where "0" is expected from a COUNT(*), the query counts the rows that break the rule.
        std::string sql, expected;
    } casos[] = {
        {"17 items of seven printed notes to six customers",
         "SELECT COUNT(*) || '/' || COUNT(DISTINCT N.SEQUENCIAL_NOTA_SAIDA) || '/' || COUNT(DISTINCT N.CODIGO_CLIENTE) "
         "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
         "I.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 28 AND N.SITUACAO = 'I'",
         "17/7/6"},
        // Counted from the closing's counts and kilos: 236 boxes and pieces, 20,610 kg.
        {"every item ships its count in boxes weighing its kilos, the same in the note's lots",
         "SELECT COUNT(*) FROM (" + itens +
             ") I WHERE I.QUANTIDADE <> (SELECT COUNT(*) FROM "
             "KORVA_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) OR I.PESO <> "
             "(SELECT SUM(L.PESO) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = "
             "I.ID_ITEM_SAIDA_PRODUTO) "
             "OR I.PESO <> (SELECT SUM(S.PESO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE S WHERE S.ID_ITEM_SAIDA_PRODUTO "
             "= "
             "I.ID_ITEM_SAIDA_PRODUTO)",
         "0"},
        {"236 boxes and pieces, 20610 kg",
         "SELECT COUNT(*) || '/' || SUM(L.PESO) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L "
         "WHERE L.ID_ITEM_SAIDA_PRODUTO IS NOT NULL",
         "236/20610"},
        {"pieces up to 130 kg, boxes up to 30",
         "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
         "L.SEQUENCIAL_PRODUTO WHERE L.ID_ITEM_SAIDA_PRODUTO IS NOT NULL AND L.PESO > DECODE(P.ESPECIE_VOLUME, "
         "'PECA', 130, 30)",
         "0"},
        {"each box its order item and its lot, under two plants whose line and label plant agree",
         "SELECT LE.CODIGO_SIF || ':' || COUNT(*) || ':' || SUM(DECODE(LP.SIF, LE.CODIGO_SIF, 1, 0)) || ':' || "
         "SUM(DECODE(PNE.SIF, LE.CODIGO_SIF, 1, 0)) || ':' || SUM(DECODE(IP.SEQUENCIAL_PRODUTO, L.SEQUENCIAL_PRODUTO, "
         "1, 0)) FROM KORVA_PCP.LOTE_ENTRADA LE JOIN KORVA_VEN.ITEM_PEDIDO_LOTE L ON L.ID_ITEM_PEDIDO_LOTE = "
         "LE.ID_ITEM_PEDIDO_LOTE JOIN KORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
         "JOIN KORVA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = LE.ID_LINHA_PRODUCAO JOIN "
         "KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA PNE ON PNE.CODIGO_PLANTA = SUBSTR(L.NUMERO_CAIXA, -3) "
         "WHERE LE.CODIGO_SIF = (SELECT MIN(CODIGO_SIF) FROM KORVA_PCP.LOTE_ENTRADA) GROUP BY LE.CODIGO_SIF",
         "1234:126:126:126:126"},
        {"the second plant's boxes (its quarters, received for deboning, are batches of no order item)",
         "SELECT COUNT(*) || '/' || MAX(CODIGO_SIF) FROM KORVA_PCP.LOTE_ENTRADA WHERE CODIGO_SIF "
         "<> (SELECT SIF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1) AND ID_ITEM_PEDIDO_LOTE IS NOT NULL",
         "110/4567"},
        {"no lot carries a printed document yet",
         "SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL OR NUMERO_DOCUMENTO IS NOT NULL",
         "0"},
        {"edible, inedible and unclassified products",
         "SELECT COUNT(DISTINCT NVL(P.COMESTIVEL, -1)) FROM (" + itens +
             ") I JOIN KORVA_MAT.PRODUTO P "
             "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         "3"},
        {"named for the invoice and, the boneless cuts, for the certificate",
         "SELECT COUNT(P.DESCRICAO_FATURAMENTO) || '/' || COUNT(P.DESCRICAO_CERTIFICADO) || '/' || COUNT(*) FROM (" +
             itens + ") I JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         "17/2/17"},
        {"observations of 0, 100 and 300 characters on the first three orders",
         "SELECT NVL(LENGTH(OBSERVACAO_CERTIFICADO), 0) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 28 "
         "ORDER BY SEQUENCIAL_PEDIDO",
         "0"},
        {"the delivery customer is another of the agent's customers on the load list",
         "SELECT P.SEQUENCIAL_PEDIDO || ' ' || P.CODIGO_CLIENTE || '>' || P.CODIGO_CLIENTE_REMESSA FROM "
         "KORVA_VEN.PEDIDO P WHERE P.CODIGO_CLIENTE_REMESSA IS NOT NULL AND EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO O "
         "WHERE O.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND O.CODIGO_CLIENTE = P.CODIGO_CLIENTE_REMESSA "
         "AND O.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE)",
         "100 34>22"},
    };
    for (const Caso& c : casos) {
        // The cases share one expectation line, so the trace is what tells in a failure message
        // which of them broke; it lasts for one pass of the loop.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(demo_tests::Um(*e, c.sql), c.expected);
    }
    // Orders 95 and 96 hold the two observations: 100 + 300 = 400 characters in 2 non-null values.
    EXPECT_EQ(
        demo_tests::Um(*e,
                       "SELECT SUM(NVL(LENGTH(OBSERVACAO_CERTIFICADO), 0)) || '/' || COUNT(OBSERVACAO_CERTIFICADO) "
                       "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (95, 96)"),
        "400/2");
    // Counted over the whole table, so with the two above no other order carries an observation.
    EXPECT_EQ(demo_tests::Um(*e, "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE OBSERVACAO_CERTIFICADO IS NOT NULL"),
              "2");
}

// Seed 8's yesterday has a later load list as full, three of its notes still in entry: the
// chosen one is the fullest whose notes all printed, and only its items have boxes.
TEST(DemoCertificado, SoCargaComTodasAsNotasImpressas) {
    auto e = DemoCertificado(8);
    EXPECT_EQ(demo::RomaneioCertificado(*e, kHojeCertificado), 32);
    // Left open after the equals sign for the load list's number. The second figure counts the
    // notes whose status is not 'I', a null status included.
    const std::string notas =
        "SELECT COUNT(*) || '/' || SUM(DECODE(SITUACAO, 'I', 0, 1)) FROM KORVA_MAT.NOTA_SAIDA "
        "WHERE SEQUENCIAL_ROMANEIO = ";
    EXPECT_EQ(demo_tests::Um(*e, notas + "32"), "7/0");
    // List 207 ties with 32 at seven notes, so the count alone could not separate them; its three
    // unprinted notes rule it out.
    EXPECT_EQ(demo_tests::Um(*e, notas + "207"), "7/3");
    // The inner joins leave out boxes tied to no invoice item, so these do not disturb the zero.
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT COUNT(DISTINCT L.ID_ITEM_SAIDA_PRODUTO) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L JOIN "
                             "KORVA_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = L.ID_ITEM_SAIDA_PRODUTO JOIN "
                             "KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                             "WHERE N.SEQUENCIAL_ROMANEIO <> 32"),
              "0");
}

}  // namespace
