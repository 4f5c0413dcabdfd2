// The demo's payment history of company 2: HP-0001 paid by a conciliated cheque and a TED
// reversed, a write-off waiting for approval and a cancelled settlement; the advance AD-0001
// used for 300,00 of 800,00; two dollar titles converted into CV-0001 at the last quote.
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

// Follows one payable, HP-0001, through the tables that record what happened to it: payments,
// reversals, approvals, cancelled settlements and the use of an advance. Each check sums or counts
// the rows tied to that title and compares the result as text, so a missing row and a surplus one
// both show. The last check leaves HP-0001 and joins the titles table twice, as origin and as
// destination, to compare the converted dollar titles with the title that replaced them.
TEST(DemoPagarHistorico, PagamentosEstornoAdiantamentoEConversao) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // A scalar subquery in its own parentheses, spliced in wherever the title's key is needed, so
    // that no generated key is written into the test. It relies on a single title bearing this
    // number.
    const std::string hp = "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'HP-0001')";
    // The format keeps two decimals and FM drops the padding, hence 1500.00 without leading
    // blanks.
    EXPECT_EQ(demo_tests::Um(
                  *e,
                  "SELECT TO_CHAR(CODIGO_EMPRESA) || ' ' || TO_CHAR(VALOR, 'FM9990.00') FROM KORVA_FIN.TITULO_PAGAR "
                  "WHERE NUMERO_TITULO = 'HP-0001'",
                  "<nulo>"),
              "2 1500.00");
    // Conciliation is a property of the bank movement, not of the payment, hence the join. Only
    // the cheque's 600 qualifies; the TED's payment would raise the sum if its movement were
    // conciliated too.
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT SUM(P.VALOR) FROM KORVA_FIN.PAGAMENTO_TITULO P, KORVA_FIN.MOVIMENTO_BANCARIO M "
                             "WHERE P.SEQUENCIAL_TITULO_PAGAR = " +
                                 hp +
                                 " AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO "
                                 "AND M.DATA_CONCILIACAO IS NOT NULL",
                             "<nulo>"),
              "600");
    // A reversal ties two movements together, the one undone and the one generated to undo it.
    // Subtracting the dates gives days, so the second must fall exactly five days after the first;
    // any other gap would drop the row and turn the count into 0.
    EXPECT_EQ(demo_tests::Um(
                  *e,
                  "SELECT TO_CHAR(COUNT(*)) || ' ' || TO_CHAR(SUM(T.VALOR_LIQUIDO)) FROM "
                  "KORVA_FIN.ESTORNO_PAGAMENTO_TITULO T, "
                  "KORVA_FIN.ESTORNO_PAGAMENTO R, KORVA_FIN.MOVIMENTO_BANCARIO M1, KORVA_FIN.MOVIMENTO_BANCARIO M2 "
                  "WHERE T.SEQUENCIAL_TITULO_PAGAR = " +
                      hp +
                      " AND R.ID_ESTORNO_PAGAMENTO = T.ID_ESTORNO_PAGAMENTO AND M1.SEQUENCIAL_MOVIMENTO_BANCARIO = "
                      "R.ID_MOVIMENTO_ESTORNADO AND M2.SEQUENCIAL_MOVIMENTO_BANCARIO = R.ID_MOVIMENTO_GERADO "
                      "AND M2.DATA - M1.DATA = 5",
                  "<nulo>"),
              "1 200");
    // The 100 still waiting for approval is held in a workflow table of another schema, apart from
    // the payments, and so is not part of the 600 above.
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT SUM(VALOR_LIQUIDO) FROM KORVA_GER.PAGAMENTO_FATURA_WF WHERE SITUACAO = 'P' "
                             "AND SEQUENCIAL_TITULO_PAGAR = " +
                                 hp,
                             "<nulo>"),
              "100");
    // The document's key is matched together with TIPO, so a row of another type with the same
    // number is not counted.
    EXPECT_EQ(
        demo_tests::Um(
            *e,
            "SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA WHERE TIPO = 'P' AND ID_DOCUMENTO = " + hp,
            "<nulo>"),
        "1");
    // The advance: 800,00, of which 300,00 went to HP-0001.
    EXPECT_EQ(demo_tests::Um(
                  *e,
                  "SELECT TO_CHAR(A.VALOR) || ' ' || TO_CHAR(P.VALOR_PAGO) FROM KORVA_FIN.TITULO_PAGAR A, "
                  "KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P WHERE A.NUMERO_TITULO = 'AD-0001' AND A.ORIGEM = 'A' "
                  "AND P.SEQUENCIAL_TITULO_ADIANTAMENTO = A.SEQUENCIAL_TITULO_PAGAR AND P.SEQUENCIAL_TITULO_PAGAR = " +
                      hp,
                  "<nulo>"),
              "800 300");
    // 300,00 + 200,00 dollars at the quote of 01/03/2024 (5,2031): 2.601,55.
    EXPECT_EQ(demo_tests::Um(
                  *e,
                  "SELECT TO_CHAR(D.VALOR, 'FM99990.00') || ' ' || TO_CHAR(SUM(I.VALOR)) || ' ' || TO_CHAR(COUNT(*)) "
                  "FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR I, KORVA_FIN.TITULO_PAGAR D, KORVA_FIN.TITULO_PAGAR O "
                  "WHERE D.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_DESTINO AND D.NUMERO_TITULO = 'CV-0001' "
                  "AND O.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_ORIGEM AND O.CODIGO_INDICE = 2 "
                  "AND O.DATA_BAIXA IS NOT NULL GROUP BY D.VALOR",
                  "<nulo>"),
              "2601.55 500 2");
}

}  // namespace
