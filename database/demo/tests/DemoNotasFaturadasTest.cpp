// What the invoiced-note list is given to show on the small demo of 13/03/2024 (seed 7),
// read with its own queries: a load list with a note in every situation, an order billed in
// two titles that add up to its note, and a company issuing in homologation.
#include <gtest/gtest.h>

#include <string>

#include "database/Schema.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/tests/DemoCopia.h"
#include "database/demo/DemoSql.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

class DemoNotasFaturadas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        e_ = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)}).release();
    }
    static void TearDownTestSuite() {
        delete e_;
        e_ = nullptr;
    }
    static db::Value Um(const std::string& sql) { return demo::Escalar(*e_, sql); }
    inline static db::Engine* e_ = nullptr;
};

// One load list of the soap plant holds a generated, a printed, a cancelled and a denied
// note; the cancelled and the new one are its orders' second notes, numbered after the
// company's last, with their model's items, and no form number is drawn twice.
TEST_F(DemoNotasFaturadas, ALoadListWithANoteInEverySituation) {
    const std::string romaneio = std::to_string(demo::Chave64(Um(
        "SELECT MIN(N.SEQUENCIAL_ROMANEIO) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.CODIGO_EMPRESA = 2 AND "
        "EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA G WHERE G.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO AND G.SITUACAO = 'G') AND "
        "EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA C WHERE C.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO AND C.SITUACAO = 'C') AND "
        "EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA R WHERE R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO AND R.SITUACAO = 'R') AND "
        "EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA I WHERE I.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO AND I.SITUACAO = 'I')")));
    ASSERT_NE(romaneio, "0");
    // The new notes follow the company's highest number of their series, and its form
    // sequence is there.
    EXPECT_EQ(demo::Chave64(Um("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = " + romaneio +
                              " AND N.SITUACAO IN ('G', 'C') AND N.NOTA_SAIDA > (SELECT MAX(X.NOTA_SAIDA) FROM "
                              "KORVA_MAT.NOTA_SAIDA X WHERE X.CODIGO_EMPRESA = 2 AND X.SERIE = N.SERIE AND X.SITUACAO IN ('I', 'R'))")),
              2);
    EXPECT_EQ(demo::Chave64(Um("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_MAT.NOTA_SAIDA_SEQUENCIA S WHERE "
                              "S.CODIGO_EMPRESA = 2 AND N.CODIGO_EMPRESA = 2 AND N.NOTA_SAIDA > S.SEQUENCIA_NOTA")),
              0);
    // Each is its order's second note, and carries items.
    EXPECT_EQ(demo::Chave64(Um("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = " + romaneio +
                              " AND N.SITUACAO IN ('G', 'C') AND (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA O WHERE "
                              "O.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO) = 2 AND EXISTS (SELECT 1 FROM "
                              "KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)")),
              2);
    // The generated note is the denied order's.
    EXPECT_EQ(Um("SELECT MIN(O.SITUACAO) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_MAT.NOTA_SAIDA O WHERE N.SEQUENCIAL_ROMANEIO = " +
                 romaneio + " AND N.SITUACAO = 'G' AND O.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND O.SITUACAO <> 'G'"),
              db::Value("R"));
}

// The order billed in two titles that add up to its first note, each of the ledger item
// the title editor joins: 16.793,66 billed as 8.396,83 + 8.396,83.
TEST_F(DemoNotasFaturadas, AnOrderBilledInTwoTitlesThatAddUpToItsNote) {
    const db::Value pedido = Um(
        "SELECT MIN(N.SEQUENCIAL_PEDIDO) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.CODIGO_EMPRESA = 2 AND "
        "(SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO) = 2");
    ASSERT_FALSE(pedido.IsNull());
    const std::string p = std::to_string(demo::Chave64(pedido));
    EXPECT_EQ(Um("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + p), db::Value(16793.66));
    const std::string titulos = "FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE "
                                "T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_PEDIDO = " + p;
    EXPECT_EQ(Um("SELECT MIN(T.VALOR) " + titulos), db::Value(8396.83));
    EXPECT_EQ(Um("SELECT MAX(T.VALOR) " + titulos), db::Value(8396.83));
    EXPECT_EQ(Um("SELECT MIN(T.CODIGO_EMPENHO) || ' ' || MAX(T.CODIGO_EMPENHO) " + titulos), db::Value("1001 1001"));
    // Drawn from the titles' sequence, so the title window's next key is free.
    EXPECT_EQ(demo::Chave64(Um("SELECT COUNT(*) " + titulos + " AND T.SEQUENCIAL_TITULO_RECEBER < 1000")), 0);
}

TEST_F(DemoNotasFaturadas, TheAgribusinessCompanyIssuesInHomologation) {
    EXPECT_EQ(Um("SELECT IDENTIFICACAO_AMBIENTE_NFE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 3"), db::Value(2));
    EXPECT_EQ(Um("SELECT IDENTIFICACAO_AMBIENTE_NFE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"), db::Value(2));
    EXPECT_EQ(demo::Chave64(Um("SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS WHERE IDENTIFICACAO_AMBIENTE_NFE = 2")), 1);
}

}  // namespace
