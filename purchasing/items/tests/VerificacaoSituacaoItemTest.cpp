// The item's situation checks over values, with no window: for each ICMS, IPI and PIS/COFINS
// code what the check tells, whether it refuses, and how it leaves the rates and release box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "purchasing/items/ValidacoesImpostoItem.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

// Writes a check's result on one line for the failure message. abreAliquotas has three states: "1"
// opens the rates, "0" closes them and "-" leaves them alone. The quotes around erro make an empty
// message visible. The leading std::string is needed for the + signs to join text.
std::string Descreve(const TVerificacaoSituacao& v) {
    return std::string("aceita ") + (v.aceita ? "1" : "0") + " erro \"" + v.erro + "\" ajustaTela " +
           (v.ajustaTela ? "1" : "0") + " abreAliquotas " + (v.abreAliquotas ? (*v.abreAliquotas ? "1" : "0") : "-") +
           " caixa " + (v.caixaHabilitada ? "1" : "0");
}

// Fills the three tax tables and one category before each test, so the checks find their codes
// without a window or an item.
class VerificacaoSituacaoItem : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    // 060 and 090 are stored with the same type and no deferral, yet on a transfer 090 is expected
    // to open the rates and 060 to close them, so that difference has to come from the code
    // itself. The exit codes, IPI 50 and PIS/COFINS 1, match the taxed entry codes 00 and 50 in
    // type and rate flag, which leaves the operation "S" as the ground for refusing them.
    VerificacaoSituacaoItem() {
        // ICMS: 000 taxed, 040 exempt, 051 deferred, 060 ST charged before, 090 "other".
        for (auto [cst, tipo, diferimento] :
             {std::tuple{"000", 1, 0}, {"040", 2, 0}, {"051", 1, 1}, {"060", 3, 0}, {"090", 3, 0}})
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", cst}, {"DESCRICAO", cst},
                                                       {"CODIGO_TIPO_TRIBUTACAO", tipo}, {"DIFERIMENTO", diferimento}});
        // IPI: 00 taxed, 02 taxed at rate zero, 03 not taxed, 50 an exit code.
        for (auto [cst, operacao, tipo, zero] :
             {std::tuple{"00", "E", 1, 0}, {"02", "E", 1, 1}, {"03", "E", 2, 0}, {"50", "S", 1, 0}})
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", cst}, {"DESCRICAO", cst},
                                                           {"OPERACAO", operacao}, {"CODIGO_TIPO_TRIBUTACAO", tipo},
                                                           {"TRIBUTADO_ALIQUOTA_ZERO", zero}});
        // PIS/COFINS: 50 taxed, 73 taxed at rate zero, 70 of type 2, 98 of type 3, 99 of a
        // kind the check knows not, 1 an exit code.
        for (auto [cst, operacao, tipo, zero] : {std::tuple{50, "E", 1, 0}, {73, "E", 1, 1}, {70, "E", 2, 0},
                                                 {98, "E", 3, 0}, {99, "E", 9, 0}, {1, "S", 1, 0}})
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                     {{"CODIGO_SITUACAO_PIS_COFINS", cst}, {"DESCRICAO", std::to_string(cst)}, {"OPERACAO", operacao},
                      {"CODIGO_TIPO_TRIBUTACAO", tipo}, {"TRIBUTADO_ALIQUOTA_ZERO", zero}});
        // Category 9 is for the case where a required ICMS with rate 0 and value 0 brings no
        // message; the other ICMS cases pass category "1".
        Categoria(9, "RESSARCIMENTO ST", {{"RESSARCIMENTO_ST", 1}});
    }
};

// Accepted doesn't mean silent: a required ICMS with no rate passes with a message in erro. Both
// flags are bool, so swapping them still compiles; the rates come first, the release box second.
TVerificacaoSituacao Aceita(bool abre, bool caixa, std::string erro = "") {
    return {.aceita = true, .erro = std::move(erro), .ajustaTela = true, .abreAliquotas = abre, .caixaHabilitada = caixa};
}
// Refused before anything on the screen is touched: ajustaTela is false, so the rates and the box
// are not to be changed. Unknown codes end here, and so do the IPI refusals.
TVerificacaoSituacao Recusa(std::string erro) {
    return {.aceita = false, .erro = std::move(erro), .ajustaTela = false, .abreAliquotas = {}, .caixaHabilitada = false};
}
// Refused, the rates left as they are, the release boxes still set.
TVerificacaoSituacao RecusaComCaixa(bool caixa, std::string erro = "") {
    // An empty abreAliquotas beside a true ajustaTela tells this refusal from Recusa. The default
    // empty message serves PIS/COFINS 99, which is refused without a word.
    return {.aceita = false, .erro = std::move(erro), .ajustaTela = true, .abreAliquotas = {}, .caixaHabilitada = caixa};
}

// The three checks treat a missing rate on a required, taxed code differently. ICMS 000 is
// accepted with a message, IPI 00 is refused with the screen untouched, and PIS/COFINS 50 is
// refused with its box still enabled. Keep these apart when changing one of them.
TEST_F(VerificacaoSituacaoItem, EachCodeTellsRefusesOpensOrClosesOverValues) {
    // The messages are compared whole, so a change of wording, accent or punctuation in a check
    // has to be made here as well.
    const std::string icmsNaoCadastrado = "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!";
    const std::string icmsAliquota = "A alíquota de ICMS deve ser maior que zero. Por favor verifique!";
    const std::string icmsValor = "O valor de ICMS deve ser maior que zero. Por favor verifique!";
    // One message covers both taxes, and one gap is enough to bring it: the rate case has PIS at
    // 1.65 and COFINS at 0, the value case has PIS at 0 and COFINS at 76.
    const std::string pisAliquota = "A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!";
    const std::string pisValor = "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!";
    struct Caso {
        const char* nome;
        // Holds the call instead of its result, so the check runs inside the loop, under the trace
        // that names its case.
        std::function<TVerificacaoSituacao()> verifica;
        TVerificacaoSituacao esperado;
    };
    // The transfer flag sits between the rate and the value and all three are double, so a swap
    // compiles. In the 090 case, 12, 1, 120 is a rate of 12, a transfer, and a value of 120.
    auto icms = [](const char* cst, bool obrigatorio, double aliquota, double transferencia, double valor,
                   const char* categoria, double regime) {
        // The copy is needed: the returned function runs after this builder has ended, when
        // references to its parameters would no longer be valid.
        return [=] { return VerificaSituacaoICMS(cst, obrigatorio, aliquota, transferencia, valor, categoria, regime); };
    };
    auto ipi = [](const char* cst, bool obrigatorio, double aliquota, double valor) {
        return [=] { return VerificaSituacaoIPI(cst, obrigatorio, aliquota, valor); };
    };
    // Rate and value go in pairs, PIS first and then COFINS. The filled-in amounts fit a base of
    // 1,000: 1.65 % is 16.5 and 7.6 % is 76, as 12 % gives the 120 of ICMS and 5 % the 50 of IPI.
    auto pis = [](const char* cst, bool obrigatorio, double aliquotaPis, double valorPis, double aliquotaCofins,
                  double valorCofins) {
        return [=] {
            return VerificaSituacaoPisCofins(cst, obrigatorio, aliquotaPis, valorPis, aliquotaCofins, valorCofins);
        };
    };
    // The required flag can change the outcome for one code: ICMS 040 and IPI 02 are open when it
    // is set and closed when it is not. It doesn't open ICMS 060 under a special regime. Deferral
    // silences the missing value: 051 with value 0 says nothing where 000 is told.
    const Caso casos[] = {
        {"ICMS unknown", icms("999", false, 12, 0, 120, "1", 0), Recusa(icmsNaoCadastrado)},
        {"ICMS taxed", icms("000", false, 12, 0, 120, "1", 0), Aceita(true, true)},
        {"ICMS exempt, left by hand: closed", icms("040", false, 12, 0, 120, "1", 0), Aceita(false, false)},
        {"ICMS exempt, required: open", icms("040", true, 12, 0, 120, "1", 0), Aceita(true, false)},
        {"ICMS 090 on a transfer: open with its box", icms("090", false, 12, 1, 120, "1", 0), Aceita(true, true)},
        {"ICMS 060 on a transfer: closed", icms("060", false, 12, 1, 120, "1", 0), Aceita(false, false)},
        {"ICMS 060 under a special regime: closed", icms("060", true, 12, 0, 120, "1", 1), Aceita(false, false)},
        {"ICMS taxed, required, no rate: told", icms("000", true, 0, 0, 120, "1", 0),
         Aceita(true, true, icmsAliquota)},
        {"ICMS taxed, required, no value: told", icms("000", true, 12, 0, 0, "1", 0), Aceita(true, true, icmsValor)},
        {"ICMS deferred, required, no value: nothing told", icms("051", true, 12, 0, 0, "1", 0), Aceita(true, true)},
        {"ICMS on a category refunding ST: nothing told", icms("000", true, 0, 0, 0, "9", 0), Aceita(true, true)},
        {"IPI unknown", ipi("77", false, 5, 50),
         Recusa("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!")},
        {"IPI exit code", ipi("50", false, 5, 50),
         Recusa("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!")},
        {"IPI taxed, required, no rate", ipi("00", true, 0, 50),
         Recusa("A alíquota de IPI deve ser maior que zero. Por favor verifique!")},
        {"IPI taxed, required, no value", ipi("00", true, 5, 0),
         Recusa("O valor de IPI deve ser maior que zero. Por favor verifique!")},
        {"IPI taxed", ipi("00", false, 5, 50), Aceita(true, true)},
        {"IPI at rate zero, required: open", ipi("02", true, 0, 0), Aceita(true, true)},
        {"IPI at rate zero, by hand: closed", ipi("02", false, 5, 50), Aceita(false, true)},
        {"IPI not taxed: closed without its box", ipi("03", false, 5, 50), Aceita(false, false)},
        {"PIS/COFINS unknown", pis("77", false, 1.65, 16.5, 7.6, 76),
         Recusa("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!")},
        {"PIS/COFINS in letters", pis("AB", false, 1.65, 16.5, 7.6, 76),
         Recusa("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!")},
        {"PIS/COFINS exit code: refused, its box still set", pis("1", false, 1.65, 16.5, 7.6, 76),
         RecusaComCaixa(true, "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por "
                              "Favor verifique!")},
        {"PIS/COFINS taxed, required, a rate missing", pis("50", true, 1.65, 16.5, 0, 76),
         RecusaComCaixa(true, pisAliquota)},
        {"PIS/COFINS taxed, required, a value missing", pis("50", true, 1.65, 0, 7.6, 76),
         RecusaComCaixa(true, pisValor)},
        {"PIS/COFINS taxed", pis("50", false, 1.65, 16.5, 7.6, 76), Aceita(true, true)},
        {"PIS/COFINS at rate zero: closed, its box on", pis("73", true, 0, 0, 0, 0), Aceita(false, true)},
        {"PIS/COFINS of type 2: closed", pis("70", false, 1.65, 16.5, 7.6, 76), Aceita(false, false)},
        {"PIS/COFINS of type 3: open", pis("98", false, 1.65, 16.5, 7.6, 76), Aceita(true, true)},
        {"PIS/COFINS of another kind: refused untold", pis("99", false, 1.65, 16.5, 7.6, 76), RecusaComCaixa(false)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TVerificacaoSituacao v = c.verifica();
        EXPECT_EQ(v, c.esperado) << "got      " << Descreve(v) << "\nexpected " << Descreve(c.esperado);
    }
}

// A credit type or base passes with its description when the CFOP allows it; otherwise it
// is refused with the CFOP named and no description.
TEST_F(VerificacaoSituacaoItem, ACreditTypeOrBaseMustBeTheCFOPs) {
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 1102}, {"DESCRICAO", "COMPRA"}, {"OPERACAO", "E"}});
    t.Insert("KORVA_FIS.TIPO_CREDITO_PIS_COFINS", {{"CODIGO_CREDITO", 101}, {"DESCRICAO", "ALIQUOTA BASICA"}});
    // This row is what allows type 101 on CFOP 1102. Type 102 and CFOP 2102 have no such row here,
    // and the cases that use them expect a refusal.
    t.Insert("KORVA_FIS.TIPO_CREDITO_CFOP", {{"CODIGO_NATUREZA_OPERACAO", 1102}, {"CODIGO_TIPO_CREDITO", 101}});
    t.Insert("KORVA_FIS.BASE_CREDITO_PIS_COFINS", {{"CODIGO_CREDITO", 1}, {"DESCRICAO", "AQUISICAO DE BENS PARA REVENDA"}});
    t.Insert("KORVA_FIS.BASE_CREDITO_CFOP", {{"CODIGO_NATUREZA_OPERACAO", 1102}, {"CODIGO_BASE_CREDITO", 1}});
    struct Caso {
        const char* nome;
        // Unlike the test above, obtido holds a finished result: the checks run while the table is
        // being built, so the rows have to be inserted before it.
        TVerificacaoCredito obtido, esperado;
    };
    // The refusal text carries the CFOP that was asked for, 1102 or 2102, and ends in a space
    // after the exclamation mark, which the comparison includes.
    const Caso casos[] = {
        {"the type of the CFOP", VerificaTipoCreditoPisCofins(1102, 101), {.aceita = true, .descricao = "ALIQUOTA BASICA"}},
        {"a type of no CFOP", VerificaTipoCreditoPisCofins(1102, 102),
         {.aceita = false, .erro = "Tipo de Crédito não permitido para o CFOP 1102! "}},
        {"the type on another CFOP", VerificaTipoCreditoPisCofins(2102, 101),
         {.aceita = false, .erro = "Tipo de Crédito não permitido para o CFOP 2102! "}},
        {"the base of the CFOP", VerificaBaseCreditoPisCofins(1102, 1),
         {.aceita = true, .descricao = "AQUISICAO DE BENS PARA REVENDA"}},
        {"the base on another CFOP", VerificaBaseCreditoPisCofins(2102, 1),
         {.aceita = false, .erro = "Base de Crédito não permitido para o CFOP 2102! "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The fields are compared one by one, so a failure shows which of them differs. Refused
        // cases name no descricao and accepted ones no erro, so those are checked against the
        // defaults.
        EXPECT_EQ(c.obtido.aceita, c.esperado.aceita);
        EXPECT_EQ(c.obtido.descricao, c.esperado.descricao);
        EXPECT_EQ(c.obtido.erro, c.esperado.erro);
    }
}

}  // namespace
