// The decision an item's tax codes make, read from the four tax tables and worked out with
// no window: one row per combination of codes, CFOP and entry-tax mode.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <tuple>

#include "purchasing/items/SituacaoTributariaItem.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

// Turns a decision into one line for the failure message. The bar parts what was read for the
// codes from what is decided from it, which is why "ipi" appears twice: the code's type before the
// bar, the calculaIPI flag after it.
std::string Descreve(const TDecisaoTributaria& d) {
    const TSituacaoTributaria& s = d.situacao;
    std::ostringstream o;
    // An empty ICMS rate prints as "-", so a rate left alone can be told from one set to zero.
    o << "icms " << s.tipoIcms << " st " << s.substituicao << " reducao " << s.reducao << " diferimento "
      << s.diferimento << " ipi " << s.tipoIpi << " pis " << s.tipoPisCofins << " custo " << s.incideCusto
      << " foraEstado " << s.foraEstado << " | manuais " << d.aliquotasManuais << " interestaduais "
      << d.abreAliquotasInterestaduais << " abreReducao " << d.abreReducaoICMS << " aliquotaICMS "
      << (d.aliquotaICMS ? std::to_string(*d.aliquotaICMS) : "-") << " zeraReducao " << d.zeraReducaoICMS
      << " stComCredito " << d.icmsSTComCredito << " ipi " << d.calculaIPI << " pisCofins " << d.calculaPisCofins;
    return o.str();
}

// GoogleTest builds a fresh fixture for each test, and BaseCompras is constructed before this
// class's own constructor runs, so t is ready to take the rows there.
class SituacaoTributariaItem : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    // The first element fixes the tuple type of the whole list, so the braces after it must fit a
    // text and four whole numbers. The codes 999, 99 and 9999 are not inserted here: the last case
    // of the test depends on their absence.
    SituacaoTributariaItem() {
        // 000 taxed, 010 taxed with ST credit, 020 taxed on a reduced base, 040 exempt, 051
        // deferred, 090 "other" (a kind of its own).
        for (auto [cst, tipo, st, reducao, diferimento] :
             {std::tuple{"000", 1, 0, 0, 0}, {"010", 1, 1, 0, 0}, {"020", 1, 0, 1, 0}, {"040", 2, 0, 0, 0},
              {"051", 1, 0, 0, 1}, {"090", 3, 0, 0, 0}})
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA",
                     {{"CODIGO_SITUACAO_TRIBUTARIA", cst}, {"DESCRICAO", cst}, {"CODIGO_TIPO_TRIBUTACAO", tipo},
                      {"SUBSTITUICAO_TRIBUTARIA", st}, {"CODIGO_TIPO_REDUCAO", reducao},
                      {"DIFERIMENTO", diferimento}});
        // One code for each side of the IPI decision: 00, of type 1, is expected to have the IPI
        // worked out, and 03, of type 2, is not.
        for (auto [cst, tipo] : {std::pair{"00", 1}, {"03", 2}})
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", cst}, {"DESCRICAO", cst},
                                                           {"OPERACAO", "E"}, {"CODIGO_TIPO_TRIBUTACAO", tipo}});
        // These codes are numbers, while the ICMS and IPI ones are text. Of the three just 50 has
        // INCIDE_CUSTO_MEDIO, so incideCusto is expected in the cases that use 50; 98 is charged
        // and still does not expect it.
        for (auto [cst, tipo, custo] : {std::tuple{50, 1, 1}, {70, 2, 0}, {98, 3, 0}})
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                     {{"CODIGO_SITUACAO_PIS_COFINS", cst}, {"DESCRICAO", std::to_string(cst)}, {"OPERACAO", "E"},
                      {"CODIGO_TIPO_TRIBUTACAO", tipo}, {"INCIDE_CUSTO_MEDIO", custo}});
        // The cases expect foraEstado with 2102, stored as FE, and not with 1102, stored as DE.
        for (auto [cfop, tipo] : {std::pair{1102, "DE"}, {2102, "FE"}})
            t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", cfop}, {"DESCRICAO", tipo},
                                                     {"OPERACAO", "E"}, {"TIPO_NATUREZA", tipo}});
    }
};

// Rates typed by hand (the default mode) or given by the automatic entry taxes; an untaxed
// ICMS keeps the typed rate only as "090" on a transfer or special-regime category.
TEST_F(SituacaoTributariaItem, TheCodesDecideWhatOpensAndWhatIsZeroed) {
    // The same code shows the difference between the modes: 040 sets the ICMS rate to 0 in this
    // one and leaves it empty under automatico.
    const TModoSituacao manual{};
    const TModoSituacao automatico{.impostoAutomatico = true};
    // The typed rate is 7 so that keeping it can't be mistaken for zeroing it: 090 gives 7 back in
    // this mode and 0 in the manual one.
    const TModoSituacao especial090{.especial090 = true, .aliquotaDigitada = 7};
    struct Caso {
        const char* nome;
        const char *icms, *ipi, *pis;
        // Empty when the item has no CFOP, which is a different case from a CFOP that was not
        // inserted, such as 9999; neither is expected to count as out of state.
        std::optional<double> cfop;
        TModoSituacao modo;
        TDecisaoTributaria esperado;
    };
    // In the manual rows the reduction is either opened or cleared, not both: 020 has reducao 1
    // and opens it, 000 has 0 and clears it. With automatic taxes neither happens. Members a row
    // doesn't name keep their defaults, so an aliquotaICMS left out means no new rate is given.
    const Caso casos[] = {
        {"taxed in the state: the reduction closed and cleared", "000", "00", "50", 1102, manual,
         {.situacao = {.tipoIcms = 1, .tipoIpi = 1, .tipoPisCofins = 1, .incideCusto = 1},
          .aliquotasManuais = true, .zeraReducaoICMS = true, .calculaIPI = true, .calculaPisCofins = true}},
        {"a reduced base opens the reduction and keeps it", "020", "00", "50", 1102, manual,
         {.situacao = {.tipoIcms = 1, .reducao = 1, .tipoIpi = 1, .tipoPisCofins = 1, .incideCusto = 1},
          .aliquotasManuais = true, .abreReducaoICMS = true, .calculaIPI = true, .calculaPisCofins = true}},
        {"an out-of-state CFOP opens the internal and origin rates", "000", "00", "50", 2102, manual,
         {.situacao = {.tipoIcms = 1, .tipoIpi = 1, .tipoPisCofins = 1, .incideCusto = 1, .foraEstado = true},
          .aliquotasManuais = true, .abreAliquotasInterestaduais = true, .zeraReducaoICMS = true,
          .calculaIPI = true, .calculaPisCofins = true}},
        {"no CFOP is not from another state", "000", "00", "50", std::nullopt, manual,
         {.situacao = {.tipoIcms = 1, .tipoIpi = 1, .tipoPisCofins = 1, .incideCusto = 1},
          .aliquotasManuais = true, .zeraReducaoICMS = true, .calculaIPI = true, .calculaPisCofins = true}},
        {"exempt, IPI untaxed, PIS/COFINS of type 2: rates to zero", "040", "03", "70", 1102, manual,
         {.situacao = {.tipoIcms = 2, .tipoIpi = 2, .tipoPisCofins = 2},
          .aliquotasManuais = true, .aliquotaICMS = 0, .zeraReducaoICMS = true}},
        {"deferred is taxed", "051", "00", "50", 1102, manual,
         {.situacao = {.tipoIcms = 1, .diferimento = 1, .tipoIpi = 1, .tipoPisCofins = 1, .incideCusto = 1},
          .aliquotasManuais = true, .zeraReducaoICMS = true, .calculaIPI = true, .calculaPisCofins = true}},
        {"090 on a special category keeps the typed rate; PIS/COFINS of type 3 is charged", "090", "00", "98", 1102,
         especial090,
         {.situacao = {.tipoIcms = 3, .tipoIpi = 1, .tipoPisCofins = 3},
          .aliquotasManuais = true, .aliquotaICMS = 7, .zeraReducaoICMS = true, .calculaIPI = true,
          .calculaPisCofins = true}},
        {"090 on an ordinary category zeroes the rate", "090", "00", "98", 1102, manual,
         {.situacao = {.tipoIcms = 3, .tipoIpi = 1, .tipoPisCofins = 3},
          .aliquotasManuais = true, .aliquotaICMS = 0, .zeraReducaoICMS = true, .calculaIPI = true,
          .calculaPisCofins = true}},
        {"ST with credit", "010", "00", "50", 1102, manual,
         {.situacao = {.tipoIcms = 1, .substituicao = 1, .tipoIpi = 1, .tipoPisCofins = 1, .incideCusto = 1},
          .aliquotasManuais = true, .zeraReducaoICMS = true, .icmsSTComCredito = true, .calculaIPI = true,
          .calculaPisCofins = true}},
        {"automatic taxes leave the rate edits and the ICMS rate alone", "040", "03", "70", 2102, automatico,
         {.situacao = {.tipoIcms = 2, .tipoIpi = 2, .tipoPisCofins = 2, .foraEstado = true}}},
        {"automatic taxes still follow ST, IPI and PIS/COFINS", "010", "00", "50", 1102, automatico,
         {.situacao = {.tipoIcms = 1, .substituicao = 1, .tipoIpi = 1, .tipoPisCofins = 1, .incideCusto = 1},
          .icmsSTComCredito = true, .calculaIPI = true, .calculaPisCofins = true}},
        {"unknown codes read as untaxed; a PIS/COFINS code in letters reads nothing", "999", "99", "AB", 9999, manual,
         {.aliquotasManuais = true, .aliquotaICMS = 0, .zeraReducaoICMS = true}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TDecisaoTributaria d = AvaliaSituacao(t.Database(), c.icms, c.ipi, c.pis, c.cfop, c.modo);
        // A mismatch doesn't stop the test, so the remaining rows still run, and Descreve is
        // called just for the rows that fail.
        EXPECT_EQ(d, c.esperado) << "got      " << Descreve(d) << "\nexpected " << Descreve(c.esperado);
    }
}

}  // namespace
