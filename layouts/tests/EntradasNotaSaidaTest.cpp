// The outgoing-invoice names the installation may configure: each resolves, by its exact
// name, to an entry point of its family, and the family holds no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "shell/EntryPoints.h"

namespace layouts_testes {
namespace {

using entrypoints::Familia;

// Checks the entry-point table against a fixed list of outgoing-invoice names, in both directions.
// Procura has to find each listed name under the family nota_saida, and a sweep of Tabela then
// gathers what the table holds in that family and compares the two sets. The list mixes two
// spellings, with underscores and with inner capitals, and lookup is exact, so a name goes in
// letter for letter.
const char* const kNotasSaida[] = {
    "ex_ImpressaoNotaSaidaPradalva",          "ex_impressao_nota_saida_nelpora",
    "ex_impressao_nota_saida_nelporanorte",   "ex_impressao_nota_saida_lotavia",
    "ex_ImpressaoNotaSaidaLotaviaNovo",       "ex_impressao_nota_saida_sarvona",
    "ex_impressao_nota_saida_quarvio",        "ex_impressao_nota_saida_quarvio_continuo",
    "ex_impressao_nota_saida_quarvio_colvera", "ex_impressao_nota_saida_dornela",
    "ex_impressao_nota_saida_quarvio_senvara", "ex_impressao_nota_saida_quarvio_olvena",
    "ex_impressao_nota_saida_belmira",        "ex_impressao_nota_saida_belmirast",
    "ex_impressao_nota_saida_dunesca",        "ex_impressao_nota_saida_halvero",
    "ex_ImpressaoNotaSaidaVarenha",           "ex_impressao_nota_saida_tobrina",
    "ex_impressao_nota_saida_quintarel",      "ex_impressao_nota_saida_gravolin",
    "ex_impressao_nota_saida_vastrel",        "ex_impressao_nota_saida_pelunda",
    "ex_impressao_nota_saida_meroka",
};

TEST(EntradasNotaSaida, EveryOutgoingInvoiceNameResolvesToItsFamilyAndNoOtherIsThere) {
    std::set<std::string> esperados(std::begin(kNotasSaida), std::end(kNotasSaida));
    // The set drops duplicates, so a name listed twice would leave 22 and stop here; adding a name
    // means raising this count too.
    ASSERT_EQ(esperados.size(), 23u);
    ASSERT_GT(entrypoints::Tabela().size(), 3u) << "the table is linked";
    for (const std::string& nome : esperados) {
        SCOPED_TRACE(nome);
        const entrypoints::EntryPoint* e = entrypoints::Procura(nome);
        // The null test comes first, so a missing name fails as an expectation and the loop goes
        // on to the others.
        EXPECT_TRUE(e && e->familia == Familia::nota_saida);
    }
    std::set<std::string> tabela;
    for (const auto& e : entrypoints::Tabela())
        if (e.familia == Familia::nota_saida) tabela.insert(e.nome);
    // Equality also catches a table entry of this family that the list lacks, which the lookups
    // above cannot see.
    EXPECT_EQ(tabela, esperados);
    const entrypoints::EntryPoint* servico = entrypoints::Procura("ex_impressao_nota_saida_avulsa_servico_Tomazela");
    ASSERT_NE(servico, nullptr);
    // The service invoice shares the prefix but has its own family, which keeps it out of the set
    // compared above.
    EXPECT_EQ(servico->familia, Familia::nota_saida_servico);
}

TEST(EntradasNotaSaida, ANameInAnotherCaseIsNotFound) {
    // The last name is not a change of case: Varenha is listed only in the spelling without
    // underscores.
    for (const char* nome : {"EX_IMPRESSAO_NOTA_SAIDA_VASTREL", "ex_impressao_nota_saida_Meroka", "ex_impressaonotasaidavarenha",
                             "ex_impressao_nota_saida_varenha"})
        EXPECT_EQ(entrypoints::Procura(nome), nullptr) << nome;
}

}  // namespace
}  // namespace layouts_testes
