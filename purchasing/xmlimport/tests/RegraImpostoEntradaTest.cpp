// The entry-tax rule lookups on their tables: each priority ladder level chosen over every
// level below it, the keys a rule must share, the validity days, the switch and its day, and
// the answer of no rule when there is none or the lookup fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/ui/Robot.h"

namespace {

core::TDateTime DiaRegra(int d, int m, int a = 2024) { return core::EncodeDate(a, m, d); }

class RegraImpostoEntrada : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    const core::TDateTime hoje = DiaRegra(13, 3);

    // An ICMS rule of category 1 from SP to MS, naming what the row gives (0: not named).
    void ICMS(int id, int natureza, int enquadramento, int classificacao, const testing_db::Row& extra = {}) {
        testing_db::Row r{{"ID_PARAMETRO_IMP_ENT_ICMS", id},
                          {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                          {"UF_ORIGEM", "SP"},
                          {"UF_DESTINO", "MS"},
                          {"NATUREZA_ESTABELECIMENTO", natureza},
                          {"ENQUADRAMENTO_ESTABELECIMENTO", enquadramento},
                          {"ID_CLASSIFICACAO_FISCAL", classificacao},
                          {"CODIGO_NATUREZA_OPERACAO", 1102},
                          {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                          {"ALIQUOTA", 12}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS", r);
    }
    double RegraICMS(int categoria = 1, const std::string& origem = "SP", core::TDateTime dia = 0) {
        TRetornaRegra r = RetornaRegraICMS(categoria, origem, "MS", 2, 1, 77, dia == 0 ? hoje : dia);
        return r.empty() ? -1 : r[0].AsFloat();
    }
    void IPI(int id, int classificacao, int entidade, const testing_db::Row& extra = {}) {
        testing_db::Row r{{"ID_PARAMETRO_IMP_ENT_IPI", id},   {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                          {"ID_CLASSIFICACAO_FISCAL", classificacao}, {"ID_ENTIDADE", entidade},
                          {"CODIGO_SITUACAO_TRIBUTARIA", "00"}, {"ALIQUOTA", 5}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_IPI", r);
    }
    double RegraIPI(int entidade = 100) { return RetornaRegraIPI(1, 77, entidade, hoje)[0].AsFloat(); }
    void PIS(int id, int classificacao, int enquadramento, int entidade) {
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
                 {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", id}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                  {"ID_CLASSIFICACAO_FISCAL", classificacao}, {"ENQUADRAMENTO_ESTABELECIMENTO", enquadramento},
                  {"ID_ENTIDADE", entidade}, {"CODIGO_SITUACAO_TRIBUTARIA", "50"}, {"ALIQUOTA_PIS", 1.65},
                  {"ALIQUOTA_COFINS", 7.6}});
    }
    double RegraPIS(int enquadramento = 1, int entidade = 100) {
        return RetornaRegraPisCofins(1, 77, enquadramento, entidade, hoje)[0].AsFloat();
    }
};

// Every level of each ladder wins over all the levels below it, whatever their ids; the rule of
// the better level has the highest id, so an order by id alone would choose wrongly.
TEST_F(RegraImpostoEntrada, EachLadderLevelBeatsTheLevelsBelowIt) {
    // (nature, framework, classification) named at each ICMS level; the item gives 2, 1, 77.
    const int icms[8][3] = {{2, 1, 77}, {2, 1, 0}, {2, 0, 77}, {0, 1, 77}, {2, 0, 0}, {0, 0, 77}, {0, 1, 0}, {0, 0, 0}};
    for (int nivel = 0; nivel < 8; ++nivel) {
        SCOPED_TRACE("ICMS " + std::to_string(nivel + 1));
        t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS");
        for (int abaixo = 7; abaixo >= nivel; --abaixo)
            ICMS(100 - abaixo, icms[abaixo][0], icms[abaixo][1], icms[abaixo][2]);
        EXPECT_EQ(RegraICMS(), 100 - nivel);
    }
    const int ipi[3][2] = {{77, 100}, {77, 555}, {0, 555}};
    for (int nivel = 0; nivel < 3; ++nivel) {
        SCOPED_TRACE("IPI " + std::to_string(nivel + 1));
        t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_IMP_ENT_IPI");
        for (int abaixo = 2; abaixo >= nivel; --abaixo) IPI(100 - abaixo, ipi[abaixo][0], ipi[abaixo][1]);
        EXPECT_EQ(RegraIPI(), 100 - nivel);
    }
    // (classification, framework, entity); the item gives 77, 1 and entity 100.
    const int pis[5][3] = {{77, 1, 100}, {77, 1, 0}, {77, 0, 100}, {77, 2, 555}, {0, 2, 555}};
    for (int nivel = 0; nivel < 5; ++nivel) {
        SCOPED_TRACE("PIS/COFINS " + std::to_string(nivel + 1));
        t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS");
        for (int abaixo = 4; abaixo >= nivel; --abaixo) PIS(100 - abaixo, pis[abaixo][0], pis[abaixo][1], pis[abaixo][2]);
        EXPECT_EQ(RegraPIS(), 100 - nivel);
    }
}

// A found rule hands its columns in order: CFOP, CST and rate where the item form reads them.
TEST_F(RegraImpostoEntrada, AFoundRuleHandsItsColumnsInSelectOrder) {
    ICMS(5, 2, 0, 0, {{"ALIQUOTA_REDUCAO", 10}, {"CREDITA_ICMS", 1}, {"ALIQUOTA_ICMS_INTERNO", 17}});
    ICMS(2, 2, 1, 0);  // priority 2 beats the priority-5 rule above
    t.Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET CODIGO_NATUREZA_OPERACAO = 2102 WHERE ID_PARAMETRO_IMP_ENT_ICMS = 2");
    TRetornaRegra r = RetornaRegraICMS(1, "SP", "MS", 2, 1, 77, hoje);
    ASSERT_EQ(r.size(), 28u);
    EXPECT_EQ(r[0].AsFloat(), 2);
    EXPECT_EQ(r[8].AsFloat(), 2102);
    EXPECT_EQ(r[9].AsString(), "000");
    EXPECT_EQ(r[10].AsFloat(), 12);
    t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS WHERE ID_PARAMETRO_IMP_ENT_ICMS = 2");
    r = RetornaRegraICMS(1, "SP", "MS", 2, 1, 77, hoje);
    EXPECT_EQ(r[11].AsFloat(), 10);
    EXPECT_EQ(r[22].AsFloat(), 1);
    EXPECT_EQ(r[27].AsFloat(), 17);
    IPI(9, 77, 555, {{"CREDITA_IPI", 1}});
    TRetornaRegra ipi = RetornaRegraIPI(1, 77, 100, hoje);
    ASSERT_EQ(ipi.size(), 14u);
    EXPECT_EQ(ipi[5].AsString(), "00");
    EXPECT_EQ(ipi[6].AsFloat(), 5);
    EXPECT_EQ(ipi[12].AsFloat(), 1);
    PIS(4, 77, 0, 0);
    TRetornaRegra pis = RetornaRegraPisCofins(1, 77, 0, 0, hoje);
    ASSERT_EQ(pis.size(), 19u);
    EXPECT_EQ(pis[8].AsString(), "50");
    EXPECT_DOUBLE_EQ(pis[9].AsFloat(), 1.65);
    EXPECT_DOUBLE_EQ(pis[10].AsFloat(), 7.6);
}

// What keeps a rule from applying: another category, states, a key named with another value,
// a validity that does not hold the entry day. Each alone: no rule.
TEST_F(RegraImpostoEntrada, ARuleThatDoesNotFitTheItemIsNotChosen) {
    struct Caso {
        const char* nome;
        testing_db::Row regra;
        int categoria;
        const char* origem;
    };
    const Caso casos[] = {
        {"another category", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 2}}, 1, "SP"},
        {"asked for another category", {}, 2, "SP"},
        {"another origin state", {{"UF_ORIGEM", "PR"}}, 1, "SP"},
        {"another destination state", {{"UF_DESTINO", "SP"}}, 1, "SP"},
        {"another nature", {{"NATUREZA_ESTABELECIMENTO", 3}}, 1, "SP"},
        {"another framework", {{"ENQUADRAMENTO_ESTABELECIMENTO", 2}}, 1, "SP"},
        {"another classification", {{"ID_CLASSIFICACAO_FISCAL", 78}}, 1, "SP"},
        {"ended yesterday", {{"DATA_FINAL", DiaRegra(12, 3)}}, 1, "SP"},
        {"starts tomorrow", {{"DATA_INICIAL", DiaRegra(14, 3)}}, 1, "SP"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS");
        ICMS(1, 0, 0, 0, c.regra);
        EXPECT_EQ(RegraICMS(c.categoria, c.origem), 0);
    }
    // The days themselves still count, and a rule without dates always applies.
    t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS");
    ICMS(1, 0, 0, 0, {{"DATA_INICIAL", DiaRegra(13, 3)}, {"DATA_FINAL", DiaRegra(13, 3)}});
    EXPECT_EQ(RegraICMS(1, "SP", hoje + 0.75), 1);
    ICMS(2, 0, 0, 0);
    EXPECT_EQ(RegraICMS(1, "SP", DiaRegra(1, 1, 2030)), 2);
    // IPI and PIS/COFINS: an expired rule, a later one, another category, another classification.
    IPI(1, 77, 100, {{"DATA_FINAL", DiaRegra(12, 3)}});
    IPI(2, 77, 100, {{"DATA_INICIAL", DiaRegra(14, 3)}});
    IPI(3, 77, 100, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 2}});
    IPI(4, 78, 100);
    EXPECT_EQ(RegraIPI(), 0);
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
             {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 1}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1}, {"ID_CLASSIFICACAO_FISCAL", 77},
              {"DATA_FINAL", DiaRegra(12, 3)}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
             {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 2}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1}, {"ID_CLASSIFICACAO_FISCAL", 77},
              {"DATA_INICIAL", DiaRegra(14, 3)}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
             {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 3}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 2}, {"ID_CLASSIFICACAO_FISCAL", 77}});
    PIS(4, 78, 1, 100);
    EXPECT_EQ(RegraPIS(), 0);
    // A PIS/COFINS rule without entity and framework fits, at priority 1, an issuer given as entity 0
    // and framework 0.
    PIS(5, 77, 0, 0);
    PIS(6, 0, 0, 0);
    EXPECT_EQ(RetornaRegraPisCofins(1, 77, 0, 0, hoje)[0].AsFloat(), 5);
}

// No rule, or a lookup that fails, answers one element holding 0.
TEST_F(RegraImpostoEntrada, NoRuleOrAFailedLookupGivesZero) {
    for (const TRetornaRegra& r : {RetornaRegraICMS(9, "SP", "MS", 0, 0, 0, hoje), RetornaRegraIPI(9, 0, 0, hoje),
                                   RetornaRegraPisCofins(9, 0, 0, 0, hoje)}) {
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].AsFloat(), 0);
        EXPECT_FALSE(RegraEncontrada(r));
    }
    IPI(1, 77, 100);
    ASSERT_EQ(RegraIPI(), 1);
    t.Exec("DROP TABLE KORVA_FIS.PARAMETRO_IMP_ENT_IPI");
    const TRetornaRegra falha = RetornaRegraIPI(1, 77, 100, hoje);
    ASSERT_EQ(falha.size(), 1u);
    EXPECT_EQ(falha[0].AsFloat(), 0);
}

// The switch: off without a settings row or without a start day; on from the day set.
TEST_F(RegraImpostoEntrada, TheSwitchAndItsStartDay) {
    EXPECT_FALSE(UtilizaImpostoEntradaAutomatico());
    EXPECT_TRUE(InicioImpostoEntradaAutomatico().IsNull());
    t.Insert("KORVA.CONFIG_KORVA", {{"CODIGO_PAIS_EMPRESA", 1058}});
    EXPECT_FALSE(UtilizaImpostoEntradaAutomatico());
    EXPECT_EQ(InicioImpostoEntradaAutomatico().AsDateTime(), 0);
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/03/2024', 'DD/MM/YYYY')");
    EXPECT_TRUE(UtilizaImpostoEntradaAutomatico());
    EXPECT_EQ(InicioImpostoEntradaAutomatico().AsDateTime(), DiaRegra(1, 3));
}

// The rules dialog finds a rule by its whole ten-digit id, past 32 bits, and not its neighbour.
TEST_F(RegraImpostoEntrada, TheRulesDialogFindsARuleByItsWholeId) {
    constexpr std::int64_t kId = 9999999999;
    t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 1}, {"DESCRICAO", "COMPRA"}});
    ICMS(1, 0, 0, 77);
    t.Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET ID_PARAMETRO_IMP_ENT_ICMS = 9999999998");
    ICMS(2, 0, 0, 77, {{"ALIQUOTA", 17}});
    t.Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET ID_PARAMETRO_IMP_ENT_ICMS = 9999999999 "
           "WHERE ID_PARAMETRO_IMP_ENT_ICMS = 2");
    uitest::Robot robot;
    TF_Nota_Entrada_Detalhe_Item_RegrasImposto r(ui::Application);
    std::string icms;
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](ui::Form&) {
        for (int i = 0; i < r.lbICMS->Items().Count(); ++i) icms += r.lbICMS->Items()[i] + "|";
        robot.Click(*r.B_Sair);
    });
    r.ChamaTela(kId, 0, 0);
    EXPECT_NE(icms.find("Código Regra: 9999999999|"), std::string::npos) << icms;
    EXPECT_NE(icms.find("Alíquota: 17,00|"), std::string::npos) << icms;
}

}  // namespace
