// The demo's retention and relief registers: the entry retention type with its REINF rates,
// company 1's two suspension processes each with its indicator, the benefit of its deferred
// situation and the relief adjustment code of the goods purchases; the sequences past them;
// the entry tax types each country allows.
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

TEST(DemoItemImpostos2, RetencaoProcessosEBeneficio) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    EXPECT_EQ(
        demo_tests::Um(
            *e,
            "SELECT DESCRICAO || '/' || TO_CHAR(REINF_ALIQUOTA_PRINCIPAL) || '/' || TO_CHAR(REINF_ALIQUOTA_CPRB * 10) "
            "FROM KORVA_FIS.TIPO_IMPOSTO WHERE ENTRADA = 1 AND REINF_RETENCAO_PREVIDENCIARIA = 1",
            "0"),
        "INSS RETIDO NA FONTE/11/35");
    // Brazil allows its retention, not Paraguay's IVA.
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT LISTAGG(P.NOME || ':' || T.DESCRICAO, ',') WITHIN GROUP (ORDER BY P.NOME, T.DESCRICAO) "
                             "FROM KORVA_FIS.PAIS_TIPO_IMPOSTO PT JOIN KORVA_FIS.PAIS P ON P.CODIGO_PAIS = PT.CODIGO_PAIS "
                             "JOIN KORVA_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO",
                             "0"),
              "BRASIL:INSS RETIDO NA FONTE,PARAGUAI:IVA");
    EXPECT_EQ(
        demo_tests::Um(*e,
                       "SELECT COUNT(*) FROM KORVA_FIS.REINF_PROCESSO P JOIN KORVA_FIS.REINF_PROCESSO_SUSPENSAO S "
                       "ON S.ID_REINF_PROCESSO = P.ID_REINF_PROCESSO JOIN KORVA_FIS.V_REINF_INDICATIVO_SUSPENSAO I "
                       "ON I.CODIGO = S.CODIGO_INDICATIVO_SUSPENSAO WHERE P.CODIGO_EMPRESA = 1 "
                       "AND LENGTH(P.NUMERO_PROCESSO) = 20 AND S.DATA_DECISAO >= P.INICIO_VALIDADE",
                       "0"),
        "2");
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT CODIGO_BENEFICIO FROM KORVA_FIS.EMPRESA_BENEFICIO_ICMS WHERE CODIGO_EMPRESA = 1 "
                             "AND CODIGO_SITUACAO_TRIBUTARIA = '051'",
                             "0"),
              "MS810001");
    EXPECT_EQ(demo_tests::Um(
                  *e,
                  "SELECT CODIGO_AJUSTE FROM KORVA_MAT.CATEGORIA_AJUSTES_EFD WHERE UF = 'MS' AND FINALIDADE = 'ID' "
                  "AND SEQUENCIAL_CATEGORIA_ENTRADA = 101",
                  "0"),
              "MS020001");
    // A clerk's next process comes after the demo's.
    EXPECT_GT(demo::Numero(demo::Escalar(*e, "SELECT KORVA_FIS.SQ_REINF_PROCESSO_SUSPENSAO.NEXTVAL FROM DUAL")),
              demo::Numero(demo::Escalar(*e, "SELECT MAX(ID_REINF_PROCESSO_SUSPENSAO) FROM KORVA_FIS.REINF_PROCESSO_SUSPENSAO")));
    // No invoice or item is added: the one item process is the service invoice's, 31002.
    EXPECT_EQ(demo_tests::Um(*e,
                             "SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO P JOIN KORVA_MAT.ITEM_ENTRADA I "
                             "ON I.SEQUENCIAL_ITEM_ENTRADA = P.SEQUENCIAL_ITEM_ENTRADA JOIN KORVA_MAT.NOTA_ENTRADA N "
                             "ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE N.NOTA_ENTRADA <> 31002",
                             "0"),
              "0");
}

}  // namespace
