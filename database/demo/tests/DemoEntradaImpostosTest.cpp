// The consumption materials and entry-tax rules on the small demo: four materials in their
// stock unit with the unit they are bought in, one blocked, each in stock in warehouse 1; the
// ICMS rule chosen for a purchase today, a month and a half ago and within the state, by the
// rules' ladder (an NCM's rule before any NCM's, the lower key among one priority, expired
// rules left out); the automatic entry taxes on since a month ago.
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

// The ICMS rule of category 105 for the material's NCM from the state on the day, worked out
// apart from the item form's query: an NCM's own rule, else one for any NCM; the lowest key.
std::string RegraIcms(const std::string& descricao, const std::string& uf, const std::string& dia) {
    const std::string valida = "R.SEQUENCIAL_CATEGORIA_ENTRADA = 105 AND R.UF_ORIGEM = '" + uf +
                               "' AND R.UF_DESTINO = 'MS' AND NVL(R.DATA_INICIAL, TO_DATE('01/01/1900', 'DD/MM/YYYY')) "
                               "<= TO_DATE('" + dia + "', 'DD/MM/YYYY') AND NVL(R.DATA_FINAL, TO_DATE('31/12/2999', "
                               "'DD/MM/YYYY')) >= TO_DATE('" + dia + "', 'DD/MM/YYYY')";
    const std::string ncm = "(SELECT ID_CLASSIFICACAO_FISCAL FROM KORVA_MAT.MATERIAL WHERE DESCRICAO = '" + descricao + "')";
    return "SELECT R.CODIGO_NATUREZA_OPERACAO || '/' || R.CODIGO_SITUACAO_TRIBUTARIA || '/' || R.ALIQUOTA || '/' || "
           "NVL(R.ALIQUOTA_REDUCAO, 0) FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS R WHERE R.ID_PARAMETRO_IMP_ENT_ICMS = "
           "NVL((SELECT MIN(R.ID_PARAMETRO_IMP_ENT_ICMS) FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS R WHERE " + valida +
           " AND R.ID_CLASSIFICACAO_FISCAL = " + ncm + "), (SELECT MIN(R.ID_PARAMETRO_IMP_ENT_ICMS) FROM "
           "KORVA_FIS.PARAMETRO_IMP_ENT_ICMS R WHERE " + valida + " AND R.ID_CLASSIFICACAO_FISCAL IS NULL))";
}

TEST(DemoEntradaImpostos, MateriaisComUnidadesERegrasDeImpostoDeEntrada) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    struct Caso {
        const char* what;
        std::string sql, expected;
    } casos[] = {
        {"each material: unit, purchase unit and its content, situation, NCM, stock",
         "SELECT LISTAGG(M.CODIGO_UNIDADE_MEDIDA || '<' || C.UNIDADE_MEDIDA_CONVERSAO || 'x' || C.FATOR || ':' || "
         "M.SITUACAO || ':' || F.CODIGO_NCM || ':' || (SELECT COUNT(*) FROM KORVA_MAT.ESTOQUE S WHERE S.CODIGO_MATERIAL "
         "= M.CODIGO_MATERIAL AND S.CODIGO_ALMOXARIFADO = 1 AND S.ATIVO = '1'), ' ') WITHIN GROUP (ORDER BY "
         "M.CODIGO_MATERIAL) FROM KORVA_MAT.MATERIAL M JOIN KORVA_MAT.CONVERSAO_UNIDADE C ON C.CODIGO_MATERIAL = "
         "M.CODIGO_MATERIAL AND C.UNIDADE_COMPRA = 1 JOIN KORVA_FIS.CLASSIFICACAO_FISCAL F ON "
         "F.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL",
         "UN<CXx1000:D:39232190:1 KG<SCx25:D:25010019:1 L<CXx20:D:34029039:1 UN<FDx25:B:48191000:1"},
        {"their stock unit counts one", "SELECT COUNT(*) FROM KORVA_MAT.CONVERSAO_UNIDADE C JOIN KORVA_MAT.MATERIAL M "
         "ON M.CODIGO_MATERIAL = C.CODIGO_MATERIAL AND M.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO WHERE "
         "C.FATOR = 1 AND C.UNIDADE_COMPRA = 0 AND M.TIPO_MATERIAL = 'M'", "4"},
        {"every unit named", "SELECT COUNT(*) FROM KORVA_MAT.CONVERSAO_UNIDADE C WHERE NOT EXISTS (SELECT 1 FROM "
         "KORVA_MAT.UNIDADE_MEDIDA U WHERE U.UNIDADE = C.UNIDADE_MEDIDA_CONVERSAO)", "0"},
        {"the material codes follow the others", "SELECT MIN(CODIGO_MATERIAL) || '..' || MAX(CODIGO_MATERIAL) FROM "
         "KORVA_MAT.MATERIAL WHERE TIPO_MATERIAL = 'M' AND SEQUENCIAL_PRODUTO IS NULL AND CODIGO_ALMOXARIFADO = 1",
         "22..25"},
        // The salt from SP today: the newer reduced rule, before its twin of the same
        // priority and the rule for any NCM; six weeks ago the expired 7 % one.
        {"salt from SP today", RegraIcms("SAL GROSSO PARA SALGA", "SP", "13/03/2024"), "2556/020/12/33,33"},
        {"salt from SP six weeks ago", RegraIcms("SAL GROSSO PARA SALGA", "SP", "31/01/2024"), "2556/090/7/0"},
        {"bags from SP: any NCM's rule", RegraIcms("SACO PLASTICO PARA EMBALAGEM A VACUO 30X40", "SP", "13/03/2024"),
         "2556/090/12/0"},
        {"salt within MS", RegraIcms("SAL GROSSO PARA SALGA", "MS", "13/03/2024"), "1556/090/17/0"},
        {"no rule from PR", RegraIcms("SAL GROSSO PARA SALGA", "PR", "13/03/2024"), "-"},
        {"IPI: the detergent's current rule and its expired one", "SELECT LISTAGG(R.ALIQUOTA || ':' || "
         "NVL(TO_CHAR(R.DATA_FINAL, 'DD/MM/YYYY'), 'aberta'), ' ') WITHIN GROUP (ORDER BY R.ID_PARAMETRO_IMP_ENT_IPI) "
         "FROM KORVA_FIS.PARAMETRO_IMP_ENT_IPI R WHERE R.SEQUENCIAL_CATEGORIA_ENTRADA = 105", "0:aberta 5:12/01/2024 0:aberta"},
        {"PIS/COFINS without credit", "SELECT LISTAGG(CODIGO_SITUACAO_TRIBUTARIA || ':' || CREDITA_PIS || CREDITA_COFINS, "
         "' ') WITHIN GROUP (ORDER BY ID_PARAMETRO_IMP_ENT_PISCOFINS) FROM KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS "
         "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 105", "70:00 73:00"},
        {"automatic entry taxes since a month ago, Brazil 1058", "SELECT TO_CHAR(INICIO_IMPOSTO_ENTRADA_AUTO, "
         "'DD/MM/YYYY') || ' ' || CODIGO_PAIS_EMPRESA FROM KORVA.CONFIG_KORVA", "12/02/2024 1058"},
        {"no rule for the merchandise category", "SELECT (SELECT COUNT(*) FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS WHERE "
         "SEQUENCIAL_CATEGORIA_ENTRADA = 101) + (SELECT COUNT(*) FROM KORVA_FIS.PARAMETRO_IMP_ENT_IPI WHERE "
         "SEQUENCIAL_CATEGORIA_ENTRADA = 101) FROM DUAL", "0"},
        // The freight category's for the carrier's CT-e on the Multi CTe tab: from Goiás, ICMS and
        // PIS/COFINS credited, both components on the freight material received by the unit.
        {"freight from GO", "SELECT R.CODIGO_NATUREZA_OPERACAO || '/' || R.CODIGO_SITUACAO_TRIBUTARIA || '/' || R.ALIQUOTA || "
         "'/' || R.CREDITA_ICMS || ' ' || (SELECT CODIGO_SITUACAO_TRIBUTARIA || ':' || CREDITA_PIS || CREDITA_COFINS FROM "
         "KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 102) FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS R "
         "WHERE R.SEQUENCIAL_CATEGORIA_ENTRADA = 102 AND R.UF_ORIGEM = 'GO'", "2352/000/12/1 50:11"},
        {"the CT-e's components", "SELECT LISTAGG(P.MATERIAL_DESCRICAO_DE || '>' || M.NOME || '<' || C.FATOR, ' ') WITHIN GROUP "
         "(ORDER BY P.MATERIAL_DESCRICAO_DE) FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE P JOIN KORVA_MAT.MATERIAL M ON "
         "M.CODIGO_MATERIAL = P.CODIGO_MATERIAL JOIN KORVA_MAT.CONVERSAO_UNIDADE C ON C.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
         "AND C.UNIDADE_MEDIDA_CONVERSAO = 'UN' WHERE P.SEQUENCIAL_CATEGORIA_ENTRADA = 102",
         "FRETE PESO>FRETE SOBRE VENDAS<1 PEDAGIO>FRETE SOBRE VENDAS<1"},
    };
    for (const Caso& c : casos) EXPECT_EQ(demo_tests::Um(*e, c.sql), c.expected) << c.what;
}

}  // namespace
