// The agribusiness company's prescriptions on the small demo of 13/03/2024 (seed 7): the
// agronomists and the printed note that sells crop-protection products, and what issuing
// its prescriptions makes of it.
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

class DemoReceituarios : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        e_ = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)}).release();
    }
    static void TearDownTestSuite() {
        delete e_;
        e_ = nullptr;
    }
    static db::Value Um(const std::string& sql) { return demo::Escalar(*e_, sql); }
    static std::string Nota() {
        return std::to_string(demo::Chave64(Um(
            "SELECT MAX(N.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ITEM_PEDIDO I "
            "WHERE I.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND I.ID_CULTURA IS NOT NULL")));
    }
    inline static db::Engine* e_ = nullptr;
};

TEST_F(DemoReceituarios, APrintedNoteSellsTheDrumsAtItsOwnTotal) {
    const std::string nota = Nota();
    ASSERT_NE(nota, "0");
    EXPECT_EQ(Um("SELECT CODIGO_EMPRESA || ' ' || SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota)
                  .Text(),
              "3 I");
    // Every item is one of the drums, and quantity x price of the items makes the note's total.
    EXPECT_EQ(demo::Numero(Um("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.PRODUTO P "
                              "WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND P.UNIDADE <> 'BD' "
                              "AND I.SEQUENCIAL_NOTA_SAIDA = " + nota)),
              0);
    EXPECT_NEAR(demo::Numero(Um("SELECT SUM(QUANTIDADE * VALOR_UNITARIO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO "
                                "WHERE SEQUENCIAL_NOTA_SAIDA = " + nota)),
                demo::Numero(Um("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota)),
                0.005);
    // Its customer has a rural property; one agronomist may sign (an open ART), nothing is issued yet.
    EXPECT_EQ(demo::Numero(Um("SELECT COUNT(*) FROM KORVA_AGR.PROPRIEDADE_RURAL R, KORVA_MAT.NOTA_SAIDA N "
                              "WHERE R.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND N.SEQUENCIAL_NOTA_SAIDA = " + nota)) > 0,
              true);
    EXPECT_EQ(demo::Numero(Um("SELECT COUNT(DISTINCT ID_AGRONOMO) FROM KORVA_AGR.AGRONOMO_ART WHERE ENCERRADO = 0")), 1);
    EXPECT_EQ(demo::Numero(Um("SELECT COUNT(*) FROM KORVA_AGR.EMISSAO_RECEITUARIO")), 0);
}

// Each fungicide item gets the prescription of its own order item's crop (soy, then corn), the
// herbicide the soy one; the spreader bought without a crop and the herbicide's cotton
// prescription get none. They are numbered in the agronomist's open ART; issuing again adds
// nothing.
TEST_F(DemoReceituarios, IssuingTheNotesPrescriptions) {
    const std::string nota = Nota();
    const std::string chamada =
        "BEGIN KORVA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(1, " + nota + "); END;";
    demo::Executa(*e_, chamada);
    demo::Executa(*e_, chamada);
    EXPECT_EQ(Um("SELECT LISTAGG(P.CODIGO_PRODUTO || ' ' || C.DESCRICAO || ' ' || E.NUMERO_RECEITA || ' ' || A.NUMERO_ART, ', ') "
                 "WITHIN GROUP (ORDER BY E.NUMERO_RECEITA) FROM KORVA_AGR.EMISSAO_RECEITUARIO E, "
                 "KORVA_AGR.RECEITUARIO R, KORVA_AGR.CULTURA C, KORVA_AGR.AGRONOMO_ART A, KORVA_MAT.PRODUTO P "
                 "WHERE R.ID_RECEITUARIO = E.ID_RECEITUARIO AND C.ID_CULTURA = R.ID_CULTURA "
                 "AND A.ID_AGRONOMO_ART = E.ID_AGRONOMO_ART AND P.SEQUENCIAL_PRODUTO = R.SEQUENCIAL_PRODUTO")
                  .Text(),
              "AG-1020 SOJA 1 1320260014, AG-2020 SOJA 2 1320260014, AG-1020 MILHO 3 1320260014");
    demo::Executa(*e_, "DELETE FROM KORVA_AGR.EMISSAO_RECEITUARIO");
}

}  // namespace
