// The item's taxes following its tax codes: the checks of each situation, CFOP and credit
// against the tax tables, the relief and DIFAL calculators, and the switchboard's table of
// cases, against amounts worked by hand from the formulas.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "purchasing/items/ValidacoesImpostoItem.h"
#include "purchasing/items/tests/BaseItens.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

class ImpostosItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    ImpostosItem() {
        // 040 exempt, 051 deferred, 060 ST charged before, 020 taxed with a reduced base; 090
        // "other" (not taxed by kind).
        t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 3 WHERE CODIGO_SITUACAO_TRIBUTARIA = '090'");
        for (auto [cst, tipo, diferimento, reducao] :
             {std::tuple{"040", 2, 0, 0}, {"051", 1, 1, 0}, {"060", 3, 0, 0}, {"020", 1, 0, 1}})
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA",
                     {{"CODIGO_SITUACAO_TRIBUTARIA", cst}, {"DESCRICAO", cst}, {"CODIGO_TIPO_TRIBUTACAO", tipo},
                      {"DIFERIMENTO", diferimento}, {"CODIGO_TIPO_REDUCAO", reducao}});
        for (auto [cst, operacao, tipo, zero] :
             {std::tuple{"00", "E", 1, 0}, {"02", "E", 1, 1}, {"50", "S", 1, 0}})
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", cst}, {"OPERACAO", operacao},
                                                           {"CODIGO_TIPO_TRIBUTACAO", tipo},
                                                           {"TRIBUTADO_ALIQUOTA_ZERO", zero}});
        for (auto [cst, operacao, tipo, pf] :
             {std::tuple{70, "E", 2, 1}, {98, "E", 3, 0}, {99, "E", 9, 1}, {1, "S", 1, 1}})
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                     {{"CODIGO_SITUACAO_PIS_COFINS", cst}, {"OPERACAO", operacao}, {"CODIGO_TIPO_TRIBUTACAO", tipo},
                      {"PERMITE_PESSOA_FISICA", pf}, {"INCIDE_CUSTO_MEDIO", 1}});
        // Base 1 stays 1102's alone; type 102 no CFOP's.
        t.Insert("KORVA_FIS.TIPO_CREDITO_PIS_COFINS", {{"CODIGO_CREDITO", 102}, {"DESCRICAO", "ALIQUOTAS DIFERENCIADAS"}});
        t.Exec("DELETE FROM KORVA_FIS.BASE_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = 2102 AND CODIGO_BASE_CREDITO = 1");
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 5102}, {"DESCRICAO", "VENDA"}, {"OPERACAO", "S"}});
        Abre(1);
        NovoItem();
        Material(1001);
        f->vImpostoEntradaAutomatico = false;
        // An item of 1,000.00 on an invoice of 1,000.00 with no discount or expenses to share.
        for (const char* c : {"DESCONTOS", "DESPESAS_ACESSORIAS"}) q->FieldByName(c)->SetAsFloat(0);
        Poe("VALOR_MERCADORIA", 1000);
    }
    void Recalcula(bool todos = true) {
        f->verifica_situacao(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Item("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                             Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, todos, todos, todos, todos, todos, todos,
                             todos, todos, todos, todos);
    }
};

// The ICMS situation: unknown refused; a taxed one on an ordinary category keeps the rate
// and enables the release box; "090" on an ICMS-transfer category stays open; another kind
// on such a category, or left by hand, closes the rate and clears rate and value; called as
// required, a taxed one with no rate tells only the rate.
TEST_F(ImpostosItem, TheICMSSituationOpensOrClosesTheRate) {
    robot.ExpectMessage(ui::mtError, "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
    EXPECT_FALSE(ValidaSituacaoTributariaICMS("999", false, f->DBEdit4, 0, f->DBEdit44, f->chkLiberadoICMS, "1", 0));
    struct Caso {
        const char* nome;
        const char* cst;
        double transferencia;
        bool aberto, caixa;
    };
    const Caso casos[] = {
        {"taxed", "000", 0, true, true},
        {"exempt, left by hand", "040", 0, false, false},
        {"090 on a transfer", "090", 1, true, true},
        {"060 on a transfer", "060", 1, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Poe("ICMS", 12);
        Poe("VALOR_ICMS_NFE", 120);
        EXPECT_TRUE(ValidaSituacaoTributariaICMS(c.cst, false, f->DBEdit4, c.transferencia, f->DBEdit44,
                                                 f->chkLiberadoICMS, "1", 0));
        EXPECT_EQ(f->DBEdit4->Enabled(), c.aberto);
        EXPECT_EQ(f->chkLiberadoICMS->Enabled(), c.caixa);
        EXPECT_DOUBLE_EQ(N("ICMS"), c.aberto ? 12 : 0);
        EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), c.aberto ? 120 : 0);
        EXPECT_TRUE(f->DBEdit44->ReadOnly());
    }
    Poe("ICMS", 0);
    robot.ExpectMessage(ui::mtError, "A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
    EXPECT_TRUE(ValidaSituacaoTributariaICMS("000", true, f->DBEdit4, 0, f->DBEdit44, nullptr, "1", 0));
    // A category refunding ST asks for neither.
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET RESSARCIMENTO_ST = 1 WHERE NUMERO_CATEGORIA = 1");
    EXPECT_TRUE(ValidaSituacaoTributariaICMS("000", true, f->DBEdit4, 0, f->DBEdit44, nullptr, "1", 0));
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

TEST_F(ImpostosItem, TheIPIAndPisCofinsSituationsFollowTheirTables) {
    robot.ExpectMessage(ui::mtError,
                        "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!");
    EXPECT_FALSE(ValidaSituacaoTributariaIPI("50", false, f->DBEdit5, f->DBEdit48, f->chkLiberadoIPI));
    // Taxed at rate zero: closed and cleared unless required.
    Poe("IPI", 5);
    Poe("VALOR_IPI_NFE", 50);
    EXPECT_TRUE(ValidaSituacaoTributariaIPI("02", true, f->DBEdit5, f->DBEdit48, f->chkLiberadoIPI));
    EXPECT_DOUBLE_EQ(N("IPI"), 5);
    EXPECT_TRUE(ValidaSituacaoTributariaIPI("02", false, f->DBEdit5, f->DBEdit48, f->chkLiberadoIPI));
    EXPECT_FALSE(f->DBEdit5->Enabled());
    EXPECT_DOUBLE_EQ(N("IPI"), 0);
    EXPECT_DOUBLE_EQ(N("VALOR_IPI_NFE"), 0);
    robot.ExpectMessage(ui::mtError, "A alíquota de IPI deve ser maior que zero. Por favor verifique!");
    EXPECT_FALSE(ValidaSituacaoTributariaIPI("00", true, f->DBEdit5, f->DBEdit48, f->chkLiberadoIPI));

    robot.ExpectMessage(ui::mtError, "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!");
    EXPECT_FALSE(ValidaSituacaoTributariaPisCofins("77", false, f->DBEdit53, f->DBEdit55, f->DBEdit54, f->DBEdit56,
                                                   f->chkLiberadoPIS, f->chkLiberadoCOFINS));
    // An exit code refuses but still sets the boxes.
    f->chkLiberadoPIS->SetEnabled(false);
    robot.ExpectMessage(ui::mtError,
                        "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor "
                        "verifique!");
    EXPECT_FALSE(ValidaSituacaoTributariaPisCofins("01", false, f->DBEdit53, f->DBEdit55, f->DBEdit54, f->DBEdit56,
                                                   f->chkLiberadoPIS, f->chkLiberadoCOFINS));
    EXPECT_TRUE(f->chkLiberadoPIS->Enabled());
    struct Caso {
        const char* cst;
        bool resultado, aberto, zerado;
    };
    for (const Caso& c : {Caso{"98", true, true, false}, Caso{"70", true, false, true}, Caso{"99", false, false, false}}) {
        SCOPED_TRACE(c.cst);
        f->DBEdit53->SetEnabled(false);
        Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
        Poe("VALOR_PIS_NFE", 16.5);
        EXPECT_EQ(ValidaSituacaoTributariaPisCofins(c.cst, false, f->DBEdit53, f->DBEdit55, f->DBEdit54, f->DBEdit56,
                                                    f->chkLiberadoPIS, f->chkLiberadoCOFINS),
                  c.resultado);
        EXPECT_EQ(f->DBEdit53->Enabled(), c.aberto);
        EXPECT_DOUBLE_EQ(N("ALIQUOTA_PERCENTUAL_PIS"), c.zerado ? 0 : 1.65);
        EXPECT_DOUBLE_EQ(N("VALOR_PIS_NFE"), c.zerado ? 0 : 16.5);
    }
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

TEST_F(ImpostosItem, TheCFOPAndTheCreditsMustSuitTheEntry) {
    EXPECT_TRUE(ValidaCFOPEntrada(1102));
    robot.ExpectMessage(ui::mtError, "O CFOP informado não é de Entrada! Por favor, verifique! ");
    EXPECT_FALSE(ValidaCFOPEntrada(5102));
    robot.ExpectMessage(ui::mtError, "É necessário informar um CFOP válido! Por favor verifique!");
    EXPECT_FALSE(ValidaCFOPEntrada(1999));

    EXPECT_TRUE(ValidaBaseCreditoPisCofins(nullptr, 1102, 1));
    robot.ExpectMessage(ui::mtError, "Base de Crédito não permitido para o CFOP 1102! ");
    EXPECT_FALSE(ValidaBaseCreditoPisCofins(nullptr, 1102, 13));  // a base of the other CFOP
    EXPECT_TRUE(ValidaTipoCreditoPisCofins(nullptr, 1102, 101));
    robot.ExpectMessage(ui::mtError, "Tipo de Crédito não permitido para o CFOP 2102! ");
    EXPECT_FALSE(ValidaTipoCreditoPisCofins(nullptr, 2102, 102));

    // A natural person may not take a code that forbids it; a code that allows it passes.
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F' WHERE ID_ENTIDADE = "
           "(SELECT ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10)");
    EXPECT_TRUE(ValidaPisCofinsPessoaFisica("50", 10));
    robot.ExpectMessage("Situação Tributária 98 de Pis/Cofins não permitida para pessoa física!\rVerifique o parâmetro "
                        "\"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação Tributária de Pis/Cofins.");
    EXPECT_FALSE(ValidaPisCofinsPessoaFisica("98", 10));
    EXPECT_TRUE(ValidaPisCofinsPessoaFisica("98", 999));
    // Only the supplier's own entity counts: a company among natural persons passes.
    Fornecedor(88, 988, "FRIGORIFICO BOA CARNE LTDA", "11222333000181", 1, "A");
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = DECODE(ID_ENTIDADE, 988, 'J', 'F')");
    EXPECT_TRUE(ValidaPisCofinsPessoaFisica("98", 88));
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// Relief of 10 % on 1,000.00 at 12 %: (1000 − 100) × 12 % = 108.00, relieved 120 − 108 = 12.00.
// DIFAL of 1,000.00 from 12 % to 18 %: 'U' 1,000.00 × 6 % = 60.00; 'D' (1000 − 120) / 0.82 =
// 1,073.1707 → 1,073.17, and 1,073.17 × 18 % − 120 = 73.1706 → 73.17; a released base of
// 900.00 under 'U' gives 54.00.
TEST_F(ImpostosItem, TheReliefAndTheDifalAreWorkedOutInCents) {
    double icms = 0, desonerado = 0;
    CalculaIcmsDesonerado(icms, desonerado, 1000, 12, 10);
    EXPECT_DOUBLE_EQ(icms, 108.00);
    EXPECT_DOUBLE_EQ(desonerado, 12.00);
    EXPECT_DOUBLE_EQ(DiferencaAliquotas(12, 18), 6);
    struct Caso {
        const char* forma;
        double liberada, digitada, base, valor;
    };
    for (const Caso& c : {Caso{"U", 0, 0, 1000.00, 60.00}, Caso{"D", 0, 0, 1073.17, 73.17}, Caso{"U", 1, 900, 900, 54.00}}) {
        SCOPED_TRACE(c.forma);
        double valor = -1, base = -1;
        CalculaBaseValorDifal(c.forma, valor, base, 1000, 6, 12, 18, c.liberada, c.digitada);
        EXPECT_DOUBLE_EQ(base, c.base);
        EXPECT_DOUBLE_EQ(valor, c.valor);
    }
}

// The DIFAL form: the entry ICMS rules while the automatic taxes are on (each key of the rule
// must suit the item, a key left 0 on either side suits any), the more specific rank first;
// then the NCM's exception, the supplier's form (empty when it has none), and "U" for nothing.
TEST_F(ImpostosItem, TheDifalFormComesFromTheRuleTheNcmOrTheSupplier) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 1");
    t.Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET DIFAL_FORMA_CALCULO = 'D', DATA_INICIAL = "
           "TO_DATE('01/03/2024', 'DD/MM/YYYY'), DATA_FINAL = TO_DATE('31/03/2024', 'DD/MM/YYYY') "
           "WHERE ID_PARAMETRO_IMP_ENT_ICMS = 31");
    // A general rule of the same states and category, an exception on NCM 77 and none on 78.
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS", {{"ID_PARAMETRO_IMP_ENT_ICMS", 32}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                                                  {"UF_ORIGEM", "SP"}, {"UF_DESTINO", "MS"}, {"DIFAL_FORMA_CALCULO", "X"}});
    t.Exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET POSSUI_EXCECAO_REGRA_DIFAL = DECODE(ID_CLASSIFICACAO_FISCAL, 77, 1, 0), "
           "FORMA_CALCULO_DIFAL = DECODE(ID_CLASSIFICACAO_FISCAL, 77, 'C', 'Z')");
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'F' WHERE CODIGO_FORNECEDOR = 10");
    struct Caso {
        const char* nome;
        const char *cst, *origem, *destino;
        std::int64_t fornecedor;
        double material, categoria, natureza, enquadramento, ncm, cfop;
        int dia, mes;
        const char* forma;
    };
    const Caso casos[] = {
        {"the rule of nature and NCM", "000", "SP", "MS", 10, 1001, 1, 2, 1, 77, 2102, 10, 3, "D"},
        {"another nature", "000", "SP", "MS", 10, 1001, 1, 3, 1, 77, 2102, 10, 3, "X"},
        {"no nature", "000", "SP", "MS", 10, 1001, 1, 0, 1, 77, 2102, 10, 3, "D"},
        {"another NCM", "000", "SP", "MS", 10, 1001, 1, 2, 1, 78, 2102, 10, 3, "X"},
        {"no NCM", "000", "SP", "MS", 10, 1001, 1, 2, 1, 0, 2102, 10, 3, "D"},
        {"another CFOP", "000", "SP", "MS", 10, 1001, 1, 2, 1, 77, 1102, 10, 3, "X"},
        {"no CFOP", "000", "SP", "MS", 10, 1001, 1, 2, 1, 77, 0, 10, 3, "D"},
        {"another CST", "020", "SP", "MS", 10, 1001, 1, 2, 1, 77, 2102, 10, 3, "X"},
        {"no CST", "", "SP", "MS", 10, 1001, 1, 2, 1, 77, 2102, 10, 3, "D"},
        {"before its first day", "000", "SP", "MS", 10, 1001, 1, 2, 1, 77, 2102, 29, 2, "X"},
        {"after its last day", "000", "SP", "MS", 10, 1001, 1, 2, 1, 77, 2102, 1, 4, "X"},
        {"another origin: the NCM's exception", "000", "PR", "MS", 10, 1001, 1, 2, 1, 77, 2102, 10, 3, "C"},
        {"another destination", "000", "SP", "PR", 10, 1001, 1, 2, 1, 77, 2102, 10, 3, "C"},
        {"another category", "000", "SP", "MS", 10, 1001, 2, 2, 1, 77, 2102, 10, 3, "C"},
        {"an NCM without exception: the supplier's", "000", "PR", "MS", 10, 1002, 1, 2, 1, 78, 2102, 10, 3, "F"},
        {"no such supplier", "000", "PR", "MS", 99, 1002, 1, 2, 1, 78, 2102, 10, 3, "U"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(BuscaFormaCalculoDifal(c.cst, c.origem, c.destino, c.fornecedor, c.material, c.categoria, c.natureza,
                                         c.enquadramento, c.ncm, c.cfop, core::EncodeDate(2024, c.mes, c.dia)),
                  c.forma);
    }
    const auto forma = [&] {
        return BuscaFormaCalculoDifal("000", "SP", "MS", 10, 1002, 1, 2, 1, 77, 2102, core::EncodeDate(2024, 3, 10));
    };
    // The supplier without a form of its own gives none; with the rules off only it counts.
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = NULL WHERE CODIGO_FORNECEDOR = 10");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0");
    EXPECT_EQ(forma(), "");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 1, INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    EXPECT_EQ(forma(), "");

    // The ranks: a rule beats a less specific one of a lower id; an item of nature 2,
    // framework 1 and NCM 77.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/03/2024', 'DD/MM/YYYY')");
    struct Chaves {
        int natureza, enquadramento, ncm;
    };
    struct Degrau {
        const char* nome;
        Chaves especifica, geral;
    };
    const Degrau degraus[] = {
        {"all three over nature and framework", {2, 1, 77}, {2, 1, 0}},
        {"nature and framework over nature", {2, 1, 0}, {2, 0, 0}},
        {"nature and NCM over nature", {2, 0, 77}, {2, 0, 0}},
        {"framework and NCM over NCM", {0, 1, 77}, {0, 0, 77}},
        {"nature over none", {2, 0, 0}, {0, 0, 0}},
        {"NCM over none", {0, 0, 77}, {0, 0, 0}},
        {"framework over none", {0, 1, 0}, {0, 0, 0}},
    };
    for (const Degrau& g : degraus) {
        SCOPED_TRACE(g.nome);
        t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS");
        for (auto [id, k, difal] : {std::tuple{100, g.geral, "G"}, {200, g.especifica, "E"}})
            t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
                     {{"ID_PARAMETRO_IMP_ENT_ICMS", id}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1}, {"UF_ORIGEM", "SP"},
                      {"UF_DESTINO", "MS"}, {"NATUREZA_ESTABELECIMENTO", k.natureza},
                      {"ENQUADRAMENTO_ESTABELECIMENTO", k.enquadramento}, {"ID_CLASSIFICACAO_FISCAL", k.ncm},
                      {"DIFAL_FORMA_CALCULO", difal}});
        EXPECT_EQ(forma(), "E");
    }
    // A rule of another framework does not suit the item.
    t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS");
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS", {{"ID_PARAMETRO_IMP_ENT_ICMS", 300}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                                                  {"UF_ORIGEM", "SP"}, {"UF_DESTINO", "MS"},
                                                  {"ENQUADRAMENTO_ESTABELECIMENTO", 2}, {"DIFAL_FORMA_CALCULO", "W"}});
    EXPECT_EQ(forma(), "");
}

// The rules' mode holds from the day they start; a release clicked under it keeps the rules'
// fields locked.
TEST_F(ImpostosItem, TheRulesHoldFromTheirFirstDayAndAReleaseKeepsTheirLocks) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('10/03/2024', 'DD/MM/YYYY')");
    f->ConfiguraImpostoEntradaAutomatico();
    EXPECT_TRUE(f->vImpostoEntradaAutomatico);
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("000");
    f->DBEdit4->SetEnabled(true);
    f->chkLiberadoICMS->SetChecked(true);
    EXPECT_FALSE(f->DBEdit4->Enabled());
    EXPECT_FALSE(f->DBEdit20->Enabled());
}

// The switchboard as a table of cases over the item of 1,000.00.
TEST_F(ImpostosItem, TheSwitchboardFollowsTheSituations) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::function<void()> confere;
    };
    auto situacoes = [&](const char* icms, const char* ipi, const char* pis) {
        Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(icms);
        Item("SITUACAO_TRIBUTARIA_IPI")->SetAsString(ipi);
        Item("SITUACAO_TRIBUTARIA_PIS")->SetAsString(pis);
    };
    const Caso casos[] = {
        {"IPI 5 % and PIS/COFINS 1.65 % and 7.6 %",
         [&] {
             situacoes("000", "00", "50");
             Poe("ICMS", 12);
             Poe("IPI", 5);
             Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
             Poe("ALIQUOTA_PERCENTUAL_COFINS", 7.6);
         },
         [&] {
             EXPECT_DOUBLE_EQ(N("BASE_CALCULO_ICMS"), 1000);
             EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 120);
             EXPECT_DOUBLE_EQ(N("BASE_CALCULO_IPI"), 1000);
             EXPECT_DOUBLE_EQ(N("VALOR_IPI_NFE"), 50);
             EXPECT_DOUBLE_EQ(N("VALOR_PIS_NFE"), 16.50);
             EXPECT_DOUBLE_EQ(N("VALOR_COFINS_NFE"), 76.00);
             EXPECT_DOUBLE_EQ(N("CODIGO_TIPO_TRIBUTACAO"), 1);
         }},
        {"the supplier's injunction takes the 120.00 out: 880.00",
         [&] {
             t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 10");
             t.Exec("UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 WHERE CODIGO_EMPRESA = 1");
             situacoes("000", "00", "50");
             Poe("ICMS", 12);
             Poe("VALOR_ICMS_DESTACADO_NFE", 120);
             Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
             Poe("ALIQUOTA_PERCENTUAL_COFINS", 7.6);
         },
         [&] {
             EXPECT_DOUBLE_EQ(N("BASE_CALCULO_PIS"), 880);
             EXPECT_DOUBLE_EQ(N("BASE_CALCULO_COFINS"), 880);
             EXPECT_DOUBLE_EQ(N("VALOR_PIS_NFE"), 14.52);
             EXPECT_DOUBLE_EQ(N("VALOR_COFINS_NFE"), 66.88);
         }},
        {"another supplier's injunction leaves the bases whole",
         [&] {
             t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = DECODE(CODIGO_FORNECEDOR, 10, 0, 1)");
             t.Exec("UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1");
             situacoes("000", "00", "50");
             Poe("ICMS", 12);
             Poe("VALOR_ICMS_DESTACADO_NFE", 120);
         },
         [&] {
             EXPECT_DOUBLE_EQ(N("BASE_CALCULO_PIS"), 1000);
             EXPECT_DOUBLE_EQ(N("BASE_CALCULO_COFINS"), 1000);
         }},
        {"an out-of-state CFOP opens the internal rate",
         [&] {
             situacoes("000", "00", "50");
             Poe("CODIGO_NATUREZA_OPERACAO", 2102);
         },
         [&] {
             EXPECT_TRUE(f->DBEdit37->Enabled());
             Poe("CODIGO_NATUREZA_OPERACAO", 1102);
             Recalcula();
             EXPECT_FALSE(f->DBEdit37->Enabled());
         }},
        {"an untaxed ICMS zeroes rate and reduction",
         [&] {
             situacoes("040", "03", "50");
             Poe("ICMS", 12);
             Poe("REDUCAO_ICMS", 10);
             Poe("IPI", 5);
         },
         [&] {
             EXPECT_DOUBLE_EQ(N("ICMS"), 0);
             EXPECT_DOUBLE_EQ(N("REDUCAO_ICMS"), 0);
             EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 0);
             EXPECT_DOUBLE_EQ(N("IPI"), 0);
             EXPECT_DOUBLE_EQ(N("VALOR_IPI_NFE"), 0);
         }},
        {"090 on an ICMS transfer keeps the rate last typed",
         [&] {
             t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = 1 WHERE NUMERO_CATEGORIA = 1");
             f->Q_Categoria->Close();
             f->Q_Categoria->Open();
             situacoes("090", "00", "50");
             f->aliq_New = 7;
             Poe("ICMS", 7);
         },
         [&] {
             EXPECT_DOUBLE_EQ(N("ICMS"), 7);
             EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 70);
         }},
        {"PIS/COFINS of type 2 zeroes rates and values",
         [&] {
             situacoes("000", "00", "70");
             Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
             Poe("ALIQUOTA_PERCENTUAL_COFINS", 7.6);
             Poe("VALOR_PIS_NFE", 16.5);
             Poe("VALOR_COFINS_NFE", 76);
         },
         [&] {
             for (const char* c :
                  {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
                 EXPECT_DOUBLE_EQ(N(c), 0) << c;
         }},
        {"a CIAP credit skips the ICMS",
         [&] {
             q->FieldByName("CREDITO_CIAP")->SetAsFloat(1);
             situacoes("040", "00", "50");
             Poe("ICMS", 12);
             Poe("VALOR_ICMS_NFE", 99);
             Poe("IPI", 5);
         },
         [&] {
             EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 99);
             EXPECT_DOUBLE_EQ(N("VALOR_IPI_NFE"), 50);
         }},
        {"an import invoice keeps the base typed",
         [&] {
             t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1 WHERE NUMERO_CATEGORIA = 1");
             situacoes("000", "00", "50");
             Poe("ICMS", 12);
             Poe("BASE_CALCULO_ICMS", 500);
         },
         [&] { EXPECT_DOUBLE_EQ(N("BASE_CALCULO_ICMS"), 500); }},
        {"a closed invoice changes nothing",
         [&] {
             q->FieldByName("SITUACAO")->SetAsString("F");
             situacoes("040", "03", "70");
             Poe("ICMS", 12);
             Poe("IPI", 5);
             Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
         },
         [&] {
             EXPECT_DOUBLE_EQ(N("ICMS"), 12);
             EXPECT_DOUBLE_EQ(N("IPI"), 5);
             EXPECT_DOUBLE_EQ(N("ALIQUOTA_PERCENTUAL_PIS"), 1.65);
         }},
        {"relief of 10 % under a special regime: 108.00 and 12.00",
         [&] {
             t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 WHERE NUMERO_CATEGORIA = 1");
             f->Q_Categoria->Close();
             f->Q_Categoria->Open();
             situacoes("000", "00", "50");
             Poe("ICMS", 12);
             Poe("ALIQUOTA_DESONERACAO", 10);
         },
         [&] {
             EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 108.00);
             EXPECT_DOUBLE_EQ(N("VALOR_DESONERACAO"), 12.00);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        Recalcula();
        c.confere();
        // Each case starts from an open invoice on an ordinary category.
        q->FieldByName("SITUACAO")->SetAsString("A");
        q->FieldByName("CREDITO_CIAP")->SetAsFloat(0);
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = 0, POSSUI_REGIME_ESPECIAL = 0, IMPORTACAO = 0");
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 0");
        f->Q_Categoria->Close();
        f->Q_Categoria->Open();
        for (const char* col : {"VALOR_ICMS_DESTACADO_NFE", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "REDUCAO_ICMS"})
            Poe(col, 0);
    }
}

// The form applies its codes' decision to the screen: a reduced base opens the reduction
// and keeps it, a plain taxed code closes and clears it (the differential rate stays closed);
// ST with credit opens its own group and clears the withheld one; with the automatic entry
// taxes the rate edits are left as they were.
TEST_F(ImpostosItem, TheFormAppliesTheDecisionOfItsCodes) {
    auto situacoes = [&](const char* icms) {
        Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(icms);
        Item("SITUACAO_TRIBUTARIA_IPI")->SetAsString("00");
        Item("SITUACAO_TRIBUTARIA_PIS")->SetAsString("50");
    };
    f->DBEdit45->SetEnabled(true);
    situacoes("020");
    Poe("ICMS", 12);
    Poe("REDUCAO_ICMS", 10);
    Recalcula();
    EXPECT_TRUE(f->DBEdit16->Enabled());
    EXPECT_DOUBLE_EQ(N("REDUCAO_ICMS"), 10);
    EXPECT_FALSE(f->DBEdit45->Enabled());
    EXPECT_FALSE(f->DbEdtBaseCalculoAproveitamentoICMSST->Enabled());

    situacoes("000");
    Recalcula();
    EXPECT_FALSE(f->DBEdit16->Enabled());
    EXPECT_DOUBLE_EQ(N("REDUCAO_ICMS"), 0);

    situacoes("010");
    Poe("BASE_CALCULO_ICMS_ST_RETIDO", 300);
    Recalcula();
    EXPECT_TRUE(f->DbEdtBaseCalculoAproveitamentoICMSST->Enabled());
    EXPECT_TRUE(f->DbEdtAliquotaAproveitamentoICMSST->Enabled());
    EXPECT_DOUBLE_EQ(N("BASE_CALCULO_ICMS_ST_RETIDO"), 0);

    f->vImpostoEntradaAutomatico = true;
    f->DBEdit16->SetEnabled(true);
    f->DbEdtAliquotaAproveitamentoICMSST->SetEnabled(false);
    situacoes("000");
    Poe("REDUCAO_ICMS", 10);
    Recalcula();
    EXPECT_TRUE(f->DBEdit16->Enabled());
    EXPECT_DOUBLE_EQ(N("REDUCAO_ICMS"), 10);
    EXPECT_FALSE(f->DbEdtAliquotaAproveitamentoICMSST->Enabled());
}

}  // namespace

namespace {

class LiberacaoItem : public ImpostosItem {
protected:
    // The clerk's click: the box is the active control when it toggles.
    void Clica(ui::DBCheckBox* caixa) {
        for (ui::Control* c = caixa; c; c = c->Parent())
            if (auto* aba = dynamic_cast<ui::TabSheet*>(c)) aba->GetPageControl()->SetActivePage(aba);
        f->SetActiveControl(caixa);
        caixa->SetChecked(!caixa->Checked());
    }
};

// Ticking the ICMS value box without a situation unticks it and leaves the value locked.
TEST_F(LiberacaoItem, AValueBoxWithoutItsSituationUnticksItself) {
    Item("CODIGO_SITUACAO_TRIBUTARIA")->Clear();
    Clica(f->chkLiberadoICMS);
    EXPECT_FALSE(f->chkLiberadoICMS->Checked());
    EXPECT_DOUBLE_EQ(N("LIBERADO_VALOR_ICMS_NFE1"), 0);
    EXPECT_TRUE(f->DBEdit44->ReadOnly());
    Item("SITUACAO_TRIBUTARIA_PIS")->Clear();
    Clica(f->chkLiberadoCOFINS);
    EXPECT_FALSE(f->chkLiberadoCOFINS->Checked());
    EXPECT_FALSE(f->chkLiberadoPIS->Checked());
}

// A released ICMS value keeps the typed 99.00 while the goods value is unchanged; unticked by
// the clerk, exactly the ICMS value is worked out again (12 % of 1,000.00), the IPI figure stays.
TEST_F(LiberacaoItem, UntickedByHandTheBoxRecomputesItsOneFigure) {
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("000");
    Item("SITUACAO_TRIBUTARIA_IPI")->SetAsString("00");
    Poe("ICMS", 12);
    Poe("IPI", 5);
    Recalcula();
    Clica(f->chkLiberadoICMS);
    ASSERT_TRUE(f->chkLiberadoICMS->Checked());
    EXPECT_FALSE(f->DBEdit44->ReadOnly());
    EXPECT_EQ(f->DBEdit44->Color(), 0x00AEFFFF);
    Poe("VALOR_ICMS_NFE", 99);
    f->valor_total_Old = 1000;
    f->DBEdit14Exit(f->DBEdit14);  // the goods value left unchanged
    Poe("VALOR_IPI_NFE", 77);
    EXPECT_TRUE(f->chkLiberadoICMS->Checked());
    EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 99);
    Clica(f->chkLiberadoICMS);
    EXPECT_FALSE(f->chkLiberadoICMS->Checked());
    EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 120);
    EXPECT_DOUBLE_EQ(N("VALOR_IPI_NFE"), 77);
    EXPECT_TRUE(f->DBEdit44->ReadOnly());
}

// A changed goods value unticks the six boxes; code unticking them stores 0.
TEST_F(LiberacaoItem, AChangedGoodsValueUnticksTheBoxes) {
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("000");
    Item("SITUACAO_TRIBUTARIA_IPI")->SetAsString("00");
    Poe("ICMS", 12);
    Poe("IPI", 5);
    Recalcula();
    for (ui::DBCheckBox* c : {f->chkLiberadoICMS, f->chkLiberadoIPI, f->chkLiberadoPIS}) Clica(c);
    Clica(f->chkLiberadaBaseICMS);
    EXPECT_TRUE(f->chkLiberadoIPI->Checked());
    f->SetActiveControl(f->DBEdit14);
    f->valor_total_Old = 1000;
    Poe("VALOR_MERCADORIA", 2000);
    f->DBEdit14Exit(f->DBEdit14);
    for (ui::DBCheckBox* c : {f->chkLiberadaBaseICMS, f->chkLiberadoICMS, f->chkLiberadoIPI, f->chkLiberadoPIS}) {
        EXPECT_FALSE(c->Checked()) << c->Name();
        EXPECT_DOUBLE_EQ(N(c->DataField().c_str()), 0) << c->Name();
    }
    EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 240);
    EXPECT_DOUBLE_EQ(N("VALOR_IPI_NFE"), 100);
}

}  // namespace

namespace {

class CFOPItem : public ImpostosItem {
protected:
    void Cfop(std::int64_t cfop) {
        itens->FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(cfop);
        f->DBEdit18Exit(f->DBEdit18);
    }
};

// The supplier (SP) and the company (MS) are in different states: 2102 (out of the state)
// passes and proposes the credit base 13 it allows; 1102 is refused as not out of the state;
// a CFOP with no credit type set up clears the four credit fields and is refused.
TEST_F(CFOPItem, TheCFOPSuitsTheStatesAndProposesItsCredits) {
    q->FieldByName("UF_EMPRESA")->SetAsString("MS");
    q->FieldByName("UF_CLIENTE_FORNECEDOR")->SetAsString("SP");
    Poe("CODIGO_BASE_CREDITO", 1);
    f->Cfop_Old = "1102";
    Cfop(2102);
    EXPECT_DOUBLE_EQ(N("CODIGO_BASE_CREDITO"), 13);  // a new CFOP replaces the item's base
    EXPECT_DOUBLE_EQ(N("CODIGO_TIPO_CREDITO"), 101);
    EXPECT_EQ(Item("DESCRICAO_NATUREZA_OPERACAO")->AsString(), "COMPRA PARA COMERCIALIZACAO FORA DO ESTADO");
    Poe("CODIGO_BASE_CREDITO", 1);
    Cfop(2102);  // the same CFOP keeps what the item has
    EXPECT_DOUBLE_EQ(N("CODIGO_BASE_CREDITO"), 1);

    robot.ExpectMessage(ui::mtError, "Não pode utilizar este CFOP, pois não é Fora do Estado!");
    EXPECT_TRUE(Aborta([&] { Cfop(1102); }));
    t.Exec("DELETE FROM KORVA_FIS.TIPO_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = 1102");
    q->FieldByName("UF_EMPRESA")->SetAsString("SP");
    robot.ExpectMessage(ui::mtError, "É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de "
                                     "Natureza de Operação, para o CFOP 1102! Por favor, verifique!");
    EXPECT_TRUE(Aborta([&] { Cfop(1102); }));
    EXPECT_TRUE(Item("CODIGO_BASE_CREDITO")->IsNull());
    EXPECT_TRUE(Item("CODIGO_TIPO_CREDITO")->IsNull());
    // The proposal's descriptions are the proposed codes' (type 102 now the smallest of 2102).
    t.Exec("UPDATE KORVA_FIS.TIPO_CREDITO_CFOP SET CODIGO_TIPO_CREDITO = 102 WHERE CODIGO_NATUREZA_OPERACAO = 2102");
    q->FieldByName("UF_EMPRESA")->SetAsString("MS");
    f->Cfop_Old = "1102";
    Cfop(2102);
    EXPECT_EQ(Item("DESCRICAO_BASE_CREDITO")->AsString(), "OUTRAS OPERACOES");
    EXPECT_DOUBLE_EQ(N("CODIGO_TIPO_CREDITO"), 102);
    EXPECT_EQ(Item("DESCRICAO_TIPO_CREDITO")->AsString(), "ALIQUOTAS DIFERENCIADAS");
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

}  // namespace

namespace {

// The PIS/COFINS page over the item of 1,000.00: situation 50 brings 1.65 % and 7.6 % on a
// non-cumulative company (0.65 % and 3 % on a cumulative one), situation 98 its own 0.99 % and
// 4.5 %; each with the situation's deductions.
class PaginaPisCofins : public ImpostosItem {
protected:
    PaginaPisCofins() {
        t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET ALIQ_PIS_NAO_CUMULATIVO = 1.65, "
               "ALIQ_COFINS_NAO_CUMULATIVO = 7.6, ALIQ_PIS_CUMULATIVO = 0.65, ALIQ_COFINS_CUMULATIVO = 3, "
               "POSSUI_EXCECAO_BASE_PIS_COFINS = 1, DEDUZ_ICMS_BASE_PIS = 1 WHERE CODIGO_SITUACAO_PIS_COFINS = 50");
        t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET ALIQ_PIS_NAO_CUMULATIVO = 0.99, "
               "ALIQ_COFINS_NAO_CUMULATIVO = 4.5, DEDUZ_FECP_BASE_COFINS = 1 WHERE CODIGO_SITUACAO_PIS_COFINS = 98");
        Poe("CODIGO_NATUREZA_OPERACAO", 1102);
    }
    // The situation typed over the one the edit was entered with.
    void Situacao(const std::string& antes, const std::string& codigo) {
        Item("SITUACAO_TRIBUTARIA_PIS")->SetAsString(antes);
        f->DBEditEnter(f->DBEdit51);
        Item("SITUACAO_TRIBUTARIA_PIS")->SetAsString(codigo);
        f->DBEdit51Exit(f->DBEdit51);
    }
};

// A new situation brings its rates by the company's incidence, its deductions and the stock
// credit, and works out both values; leaving it unchanged keeps typed rates; a company
// without its row changes no rate.
TEST_F(PaginaPisCofins, ASituationBringsItsRatesByTheCompanysIncidence) {
    struct Caso {
        const char* nome;
        const char* incidencia;
        const char* codigo;
        double pis, cofins, valorPis, valorCofins;
    };
    for (const Caso& c : {Caso{"non-cumulative", "1", "50", 1.65, 7.6, 16.50, 76.00},
                          Caso{"incidence not set", "NULL", "50", 1.65, 7.6, 16.50, 76.00},
                          Caso{"cumulative", "2", "50", 0.65, 3, 6.50, 30.00},
                          Caso{"situation 98", "1", "98", 0.99, 4.5, 9.90, 45.00}}) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET INCIDENCIA_TRIB_PIS_COFINS = ") + c.incidencia);
        Situacao("", c.codigo);
        EXPECT_DOUBLE_EQ(N("ALIQUOTA_PERCENTUAL_PIS"), c.pis);
        EXPECT_DOUBLE_EQ(N("ALIQUOTA_PERCENTUAL_COFINS"), c.cofins);
        EXPECT_DOUBLE_EQ(N("BASE_CALCULO_PIS"), 1000);
        EXPECT_DOUBLE_EQ(N("VALOR_PIS_NFE"), c.valorPis);
        EXPECT_DOUBLE_EQ(N("VALOR_COFINS_NFE"), c.valorCofins);
        EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_COFINS")->AsString(), c.codigo);
    }
    // 98 is of kind 3: no stock credit; its own deductions.
    EXPECT_DOUBLE_EQ(N("CREDITA_PIS"), 0);
    EXPECT_DOUBLE_EQ(N("DEDUZ_ICMS_BASE_PIS"), 0);
    EXPECT_DOUBLE_EQ(N("DEDUZ_FECP_BASE_COFINS"), 1);
    Situacao("98", "50");
    EXPECT_DOUBLE_EQ(N("CREDITA_PIS"), 1);
    EXPECT_DOUBLE_EQ(N("CREDITA_COFINS"), 1);
    EXPECT_FALSE(f->cbPis->Enabled());
    EXPECT_DOUBLE_EQ(N("POSSUI_EXCECAO_BASE_PIS_COFINS"), 1);
    EXPECT_DOUBLE_EQ(N("DEDUZ_ICMS_BASE_PIS"), 1);
    EXPECT_EQ(Item("DESCRICAO_SITUACAO_PIS_COFINS")->AsString(), "CREDITO VINCULADO A RECEITA TRIBUTADA");
    // The same code again keeps the typed rates and works the values out from them.
    Poe("ALIQUOTA_PERCENTUAL_PIS", 2);
    Poe("ALIQUOTA_PERCENTUAL_COFINS", 9);
    Situacao("50", "50");
    EXPECT_DOUBLE_EQ(N("VALOR_PIS_NFE"), 20.00);
    EXPECT_DOUBLE_EQ(N("VALOR_COFINS_NFE"), 90.00);
    // A company without its row: the situation's rates do not come.
    q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(99);
    Situacao("", "98");
    EXPECT_DOUBLE_EQ(N("ALIQUOTA_PERCENTUAL_PIS"), 2);
    // An unknown code: the message (from each release box the change drops, then from the
    // exit), the page, nothing recomputed.
    for (int i = 0; i < 3; ++i)
        robot.ExpectMessage(ui::mtError, "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!");
    f->PageControl4->SetActivePage(f->TabSheet10);
    Situacao("98", "77");
    EXPECT_EQ(f->PageControl4->ActivePage(), f->TabSheet13);
    // Emptied: the description goes, silently.
    Situacao("77", "");
    EXPECT_TRUE(Item("DESCRICAO_SITUACAO_PIS_COFINS")->IsNull());
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// The searches offer the credit bases and types of the item's CFOP (1102: base 1, type 101)
// and the entry situations; the situation picked goes into both contributions.
TEST_F(PaginaPisCofins, TheSearchesOfferWhatTheCFOPAllows) {
    ui::CreateForm<TF_PesquisaGlobal2>(ui::Application, F_PesquisaGlobal2);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_PesquisaGlobal2); }
    } libera;
    const auto oferece = [&](const std::function<void()>& busca, const db::Value& escolhido) {
        std::string codigos;
        robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& janela) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(janela);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) codigos += p.Query->Fields(0)->AsString() + " ";
            EXPECT_TRUE(p.Query->Locate("Código", escolhido));
            robot.Click(*p.B_OK);
        });
        busca();
        return codigos;
    };
    EXPECT_EQ(oferece([&] { f->b_base_creditoClick(f->b_base_credito); }, db::Value(1)), "1 ");
    EXPECT_EQ(Item("DESCRICAO_BASE_CREDITO")->AsString(), "AQUISICAO DE BENS PARA REVENDA");
    EXPECT_EQ(oferece([&] { f->b_tipo_creditoClick(f->b_tipo_credito); }, db::Value(101)), "101 ");
    EXPECT_DOUBLE_EQ(N("CODIGO_TIPO_CREDITO"), 101);
    EXPECT_EQ(oferece([&] { f->b_sit_pis_cofinsClick(f->b_sit_pis_cofins); }, db::Value(std::string("98"))),
              "50 70 98 99 ");
    EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), "98");
    EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_COFINS")->AsString(), "98");
    EXPECT_DOUBLE_EQ(N("ALIQUOTA_PERCENTUAL_PIS"), 0.99);
    // The CFOPs of entry of the invoice's states (an exit CFOP of the same kind is not), and
    // the entry IPI situations.
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 6102}, {"DESCRICAO", "VENDA FORA DO ESTADO"},
                                             {"OPERACAO", "S"}, {"TIPO_NATUREZA", "FE"}});
    q->FieldByName("UF_EMPRESA")->SetAsString("MS");
    q->FieldByName("UF_CLIENTE_FORNECEDOR")->SetAsString("SP");
    const auto codigos = [&](const std::function<void()>& busca, int coluna) {
        std::set<std::string> vistos;
        robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& janela) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(janela);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) vistos.insert(p.Query->Fields(coluna)->AsString());
            robot.Click(robot.Get(janela, "B_Cancela"));
        });
        busca();
        return vistos;
    };
    EXPECT_EQ(codigos([&] { f->b_cfopClick(f->b_cfop); }, 1), (std::set<std::string>{"2102"}));
    EXPECT_EQ(codigos([&] { f->SpeedButton11Click(f->SpeedButton11); }, 1),
              (std::set<std::string>{"00", "02", "03"}));
}

// For a company of country 5860 an exit situation still goes on, with no description.
TEST_F(PaginaPisCofins, AnExitSituationHasNoDescription) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET DESCRICAO = 'OPERACAO TRIBUTAVEL' WHERE CODIGO_SITUACAO_PIS_COFINS = 1");
    for (int i = 0; i < 3; ++i)
        robot.ExpectMessage(ui::mtError, "Código Situação Tributária de PIS/Cofins informado não é de operações de "
                                         "entrada. Por Favor verifique!");
    Situacao("", "01");
    EXPECT_EQ(Item("DESCRICAO_SITUACAO_PIS_COFINS")->AsString(), "");
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// The ICMS base is typed on an import or complement invoice: the invoice's own category says.
TEST_F(PaginaPisCofins, TheICMSBaseIsTypedByTheInvoicesOwnCategory) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = DECODE(NUMERO_CATEGORIA, 2, 1, 0)");
    Poe("SEQUENCIAL_NOTA_ENTRADA", 1);
    EXPECT_TRUE(f->BuscaBaseICMS());
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 2 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    EXPECT_FALSE(f->BuscaBaseICMS());
}

// The credit base and type must be the CFOP's; emptied, their description goes without a word.
TEST_F(PaginaPisCofins, TheCreditBaseAndTypeMustBeTheCFOPs) {
    Poe("CODIGO_BASE_CREDITO", 1);
    f->DBEdit49Exit(f->DBEdit49);
    EXPECT_EQ(Item("DESCRICAO_BASE_CREDITO")->AsString(), "AQUISICAO DE BENS PARA REVENDA");
    Poe("CODIGO_BASE_CREDITO", 13);
    robot.ExpectMessage(ui::mtError, "Base de Crédito não permitido para o CFOP 1102! ");
    EXPECT_TRUE(Aborta([&] { f->DBEdit49Exit(f->DBEdit49); }));
    EXPECT_TRUE(Item("DESCRICAO_BASE_CREDITO")->AsString().empty());
    Poe("CODIGO_TIPO_CREDITO", 101);
    f->DBEdit50Exit(f->DBEdit50);
    EXPECT_EQ(Item("DESCRICAO_TIPO_CREDITO")->AsString(), "ALIQUOTA BASICA");
    Item("CODIGO_TIPO_CREDITO")->Clear();
    f->DBEdit50Exit(f->DBEdit50);
    EXPECT_TRUE(Item("DESCRICAO_TIPO_CREDITO")->IsNull());
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// The bases and rates: a changed PIS base unticks both releases and works both values out; a
// changed COFINS rate only COFINS; an unchanged exit keeps a released value.
TEST_F(PaginaPisCofins, TheBasesAndRatesWorkOutTheirValues) {
    Situacao("", "50");
    Poe("LIBERADO_VALOR_PIS_NFE1", 1);
    Poe("LIBERADO_VALOR_COFINS_NFE1", 1);
    Poe("VALOR_PIS_NFE", 17);
    Poe("VALOR_COFINS_NFE", 77);
    f->DBEditEnter(f->DBEdit54);
    f->DBEdit54Exit(f->DBEdit54);
    EXPECT_DOUBLE_EQ(N("VALOR_COFINS_NFE"), 77);
    Poe("ALIQUOTA_PERCENTUAL_COFINS", 3);
    f->DBEdit54Exit(f->DBEdit54);
    EXPECT_DOUBLE_EQ(N("LIBERADO_VALOR_COFINS_NFE1"), 0);
    EXPECT_DOUBLE_EQ(N("VALOR_COFINS_NFE"), 30.00);
    EXPECT_DOUBLE_EQ(N("VALOR_PIS_NFE"), 17);
    f->DBEditEnter(f->DBEdit52);
    Poe("BASE_CALCULO_PIS", 800);
    f->DBEdit52Exit(f->DBEdit52);
    EXPECT_DOUBLE_EQ(N("LIBERADO_VALOR_PIS_NFE1"), 0);
    EXPECT_DOUBLE_EQ(N("VALOR_PIS_NFE"), 13.20);
    EXPECT_DOUBLE_EQ(N("VALOR_COFINS_NFE"), 24.00);
}

// The company's deductions count only for the invoice's company (company 2 deducts, 1 does not).
TEST_F(PaginaPisCofins, TheCompanysDeductionsAreTheInvoicesCompanys) {
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 10");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = DECODE(CODIGO_EMPRESA, 2, 1, 0)");
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("000");
    Item("SITUACAO_TRIBUTARIA_PIS")->SetAsString("50");
    Poe("ICMS", 12);
    Poe("VALOR_ICMS_DESTACADO_NFE", 120);
    Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
    for (auto [empresa, base] : {std::pair{std::int64_t{2}, 880.0}, {std::int64_t{1}, 1000.0}}) {
        SCOPED_TRACE(empresa);
        q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        Recalcula();
        EXPECT_DOUBLE_EQ(N("BASE_CALCULO_PIS"), base);
    }
}

// The ICMS edits: a typed base gives the ICMS value and the PIS/COFINS bases again; a taxed
// situation states its ICMS value; the stated edit opens only for untaxed situations of an
// open invoice; the relief fields by the special regime.
TEST_F(PaginaPisCofins, TheICMSEditsStateAndRelieve) {
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("000");
    Poe("ICMS", 12);
    Situacao("", "50");
    Recalcula();
    f->DBEditEnter(f->DBEdit43);
    Poe("TRIBUTACAO_ALTERADA_MANUAL", 1);
    Poe("BASE_CALCULO_ICMS", 900);
    f->DBEdit43Exit(f->DBEdit43);
    EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 108.00);
    EXPECT_DOUBLE_EQ(N("BASE_CALCULO_PIS"), 1000);
    f->V_CodigoTipoTributacao = 1;
    f->CopiaIcmsDestacado();
    EXPECT_DOUBLE_EQ(N("VALOR_ICMS_DESTACADO_NFE"), 108.00);
    struct Caso {
        const char* situacao;
        int tipo;
        bool aberto;
    };
    for (const Caso& c : {Caso{"A", 2, true}, Caso{"A", 1, false}, Caso{"A", -1, false}, Caso{"F", 2, false},
                          Caso{"C", 3, false}, Caso{"R", 2, false}, Caso{"O", 2, false}}) {
        SCOPED_TRACE(std::string(c.situacao) + std::to_string(c.tipo));
        q->FieldByName("SITUACAO")->SetAsString(c.situacao);
        f->HabilitaICMSDestacado(c.tipo);
        EXPECT_EQ(f->Edt_ValorIcmsDestacadoNfe->Enabled(), c.aberto);
        EXPECT_EQ(f->Edt_ValorIcmsDestacadoNfe->ReadOnly(), !c.aberto);
    }
    q->FieldByName("SITUACAO")->SetAsString("A");
    Poe("ALIQUOTA_DESONERACAO", 10);
    Poe("VALOR_DESONERACAO", 12);
    f->ConfiguraCamposDesoneracao(f->Edt_AliquotaDesoneracao, f->Edt_ValorDesoneracao, 1, f->chkLiberadaValorDesoneracao);
    EXPECT_TRUE(f->Edt_AliquotaDesoneracao->Enabled());
    EXPECT_TRUE(f->chkLiberadaValorDesoneracao->Enabled());
    EXPECT_FALSE(f->Edt_ValorDesoneracao->Enabled());
    EXPECT_DOUBLE_EQ(N("ALIQUOTA_DESONERACAO"), 10);
    f->ConfiguraCamposDesoneracao(f->Edt_AliquotaDesoneracao, f->Edt_ValorDesoneracao, 0, f->chkLiberadaValorDesoneracao);
    EXPECT_FALSE(f->Edt_AliquotaDesoneracao->Enabled());
    EXPECT_FALSE(f->chkLiberadaValorDesoneracao->Enabled());
    EXPECT_DOUBLE_EQ(N("ALIQUOTA_DESONERACAO"), 0);
    EXPECT_DOUBLE_EQ(N("VALOR_DESONERACAO"), 0);
}

// A freight change unticks the six releases and works every figure out again; leaving it
// unchanged keeps a released figure.
TEST_F(PaginaPisCofins, AFreightChangeUnticksTheSixReleases) {
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("000");
    Poe("ICMS", 12);
    Situacao("", "50");
    Recalcula();
    Poe("LIBERADO_VALOR_ICMS_NFE1", 1);
    Poe("VALOR_ICMS_NFE", 100);
    f->DBEditEnter(f->DBEdit46);
    f->DBEdit46Exit(f->DBEdit46);
    EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 100);
    Poe("VALOR_FRETE", 100);
    f->DBEdit46Exit(f->DBEdit46);
    EXPECT_DOUBLE_EQ(N("LIBERADO_VALOR_ICMS_NFE1"), 0);
    // (1,000.00 + 100.00) × 12 % and × 1.65 %.
    EXPECT_DOUBLE_EQ(N("BASE_CALCULO_ICMS"), 1100);
    EXPECT_DOUBLE_EQ(N("VALOR_ICMS_NFE"), 132.00);
    EXPECT_DOUBLE_EQ(N("VALOR_PIS_NFE"), 18.15);
}

// Direct application: unticking it with distribution rows is refused; without rows the
// item's distribution (and only the item's) goes at once.
TEST_F(PaginaPisCofins, DirectApplicationKeepsOrDropsTheDistribution) {
    f->Show();
    struct Fecha {
        ~Fecha() { f->Hide(); }
        TF_Nota_Entrada_Detalhe_Item_Novo* f;
    } fecha{f};
    Poe("CODIGO_ALMOXARIFADO", 5);
    int id = 1;
    const auto distribui = [&](int chave, int nota, int material, int almoxarifado) {
        t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
                 {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", chave}, {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"CODIGO_MATERIAL", material},
                  {"CODIGO_ALMOXARIFADO", almoxarifado}, {"VALOR", 100.0}});
    };
    // Other items' rows (another material, warehouse or invoice) do not hold this one.
    for (auto [nota, material, almoxarifado] : {std::tuple{1, 1002, 5}, {1, 1001, 6}, {2, 1001, 5}})
        distribui(++id, nota, material, almoxarifado);
    Item("APLICACAO_DIRETA")->SetAsString("0");
    for (auto [nota, material, almoxarifado] : {std::tuple{1, 1002, 5}, {1, 1001, 6}, {2, 1001, 5}}) {
        SCOPED_TRACE(material * 10 + almoxarifado);
        t.Exec("DELETE FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
        distribui(9, nota, material, almoxarifado);
        EXPECT_FALSE(Aborta([&] { f->cbTipoAplicacaoClick(f->cbTipoAplicacao); }));
    }
    t.Exec("DELETE FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
    id = 1;
    for (auto [nota, material, almoxarifado] : {std::tuple{1, 1002, 5}, {1, 1001, 6}, {2, 1001, 5}})
        distribui(++id, nota, material, almoxarifado);
    distribui(1, 1, 1001, 5);
    robot.ExpectMessage(ui::mtError, "Não é possível desabilitar esta opção, pois existe uma ou mais distribuições "
                                     "financeiras relacionadas !");
    EXPECT_TRUE(Aborta([&] { f->cbTipoAplicacaoClick(f->cbTipoAplicacao); }));
    EXPECT_EQ(Item("APLICACAO_DIRETA")->AsString(), "1");
    f->Novo = true;  // a new item has no rows of its own yet
    Item("APLICACAO_DIRETA")->SetAsString("0");
    f->cbTipoAplicacaoClick(f->cbTipoAplicacao);
    EXPECT_FALSE(f->TabSheet2->TabVisible());
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA")), 3);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 1")), 0);
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

}  // namespace
