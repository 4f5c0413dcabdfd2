// The demo's purchase orders: two open orders of the FRIGOSUL family for company 1 with what is
// still to arrive worked out by hand, the terms each shows, and a third delivered in full.
#include <gtest/gtest.h>

#include <string>

#include "database/Schema.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"
#include "database/demo/tests/Comum.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

// Builds the small demo from nothing in an in-memory database and checks its purchase orders
// through SQL. The routines are registered first, then the schema is loaded and the data generated
// into it, since each query needs both tables and rows. The open amounts go through one lambda
// that differs only in the order's number; the supplier and the payment terms are read by queries
// of their own.
TEST(DemoOrdemCompra, OrdensDaFamiliaFrigosulParcialmenteEntregues) {
    database::RegisterRoutines();
    auto e = db::OpenSqliteEngine(":memory:");
    database::LoadSchema(*e);
    demo::Generate(*e, {demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // Sums quantity still to arrive times unit price over the approved items only, so an
    // unapproved one adds nothing. Items belong to an order by year and number together; the
    // number alone could match another year's order.
    auto pendente = [&](const char* documento) {
        return demo_tests::Um(
            *e,
            std::string("SELECT SUM((I.QUANTIDADE - I.QUANTIDADE_RECEBIDA) * I.VALOR_UNITARIO) FROM "
                        "KORVA_MAT.ITEM_COMPRA I, KORVA_MAT.ORDEM_COMPRA O WHERE I.ANO_ORDEM_COMPRA = "
                        "O.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA AND "
                        "I.APROVADO = 1 AND O.NUMERO_ORDEM = '") +
                documento + "'",
            "null");
    };
    // 600 bags at 0,85 and 500 kg at 1,20; 200 kg at 1,15; nothing left.
    EXPECT_EQ(pendente("OC-2024-0051"), "1110");
    EXPECT_EQ(pendente("OC-2024-0052"), "230");
    // Zero is not the same as no order: with no approved item the SUM would be null, so this also
    // proves that the order and its items exist.
    EXPECT_EQ(pendente("OC-2024-0040"), "0");
    // Covers every order of company 1, not just the three above; one supplier with another CGC
    // would make it 2.
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT COUNT(DISTINCT F.CGC) FROM KORVA_MAT.ORDEM_COMPRA O, KORVA_MAT.FORNECEDOR F WHERE "
                             "F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR AND O.CODIGO_EMPRESA = 1",
                             "null"),
              "1");
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT KORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(NUMERO_ORDEM_COMPRA, "
                             "ANO_ORDEM_COMPRA) FROM KORVA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM = 'OC-2024-0051'",
                             "null"),
              "28/56 DIAS");
    // This order's terms come from its quotation, reached by the purchase process's year and
    // number. Matching the supplier as well keeps out the terms offered by any other bidder in the
    // same quotation.
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT CP.DESCRICAO FROM KORVA_MAT.ORDEM_COMPRA O, KORVA_MAT.COTACAO_COMPRA C, "
                             "KORVA_MAT.COTACAO_COMPRA_FORNECEDOR CF, KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA CP WHERE "
                             "O.NUMERO_ORDEM = 'OC-2024-0052' AND C.ANO_PROCESSO_COMPRA = O.ANO_PROCESSO_COMPRA AND "
                             "C.NUMERO_PROCESSO_COMPRA = O.NUMERO_PROCESSO_COMPRA AND CF.ID_COTACAO_COMPRA = "
                             "C.ID_COTACAO_COMPRA AND CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR AND "
                             "CP.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA",
                             "null"),
              "28 DDL");
}

}  // namespace
