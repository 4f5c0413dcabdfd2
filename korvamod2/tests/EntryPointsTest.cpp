/*
 * Pins down how host-callable names are looked up and what a failed lookup tells the user. Procura
 * answers with an entry or a null pointer, while ExigeDaFamilia wraps the same kind of lookup with
 * a family check and reports refusal by exception. The last test goes through the table itself,
 * since a lookup by name is only unambiguous while names are unique.
 */
#include <gtest/gtest.h>

#include "korvamod2/HostEntryPoints.h"
#include "korvamod2/tests/StandInLayouts.h"
#include "platform/core/Exceptions.h"
#include "shell/EntryPoints.h"

using entrypoints::Familia;

namespace {

TEST(EntryPoints, LookupIsExactAndCaseSensitiveOnTheTrimmedName) {
    struct Caso {
        const char* nome;
        bool achado;
    } casos[] = {
        {"ex_teste_boleto", true},
        {"  ex_teste_boleto\t", true},
        {"EX_TESTE_BOLETO", false},
        {"ex_testeboleto", false},
        {"ExTesteBoleto", false},
        {"", false},
        {"DBSync", true},
        {"dbsync", false},
        {"ex_TesteNotaAvulsa", true},
        {"ex_teste_nota_avulsa", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(entrypoints::Procura(c.nome) != nullptr, c.achado);
    }
}

// The order of the checks shows in the messages: a blank name is reported as not informed, an
// unknown one as not found, and a known one of another family as being of the wrong type.
TEST(EntryPoints, AFamilyLookupRefusesOtherFamiliesAndForeignSymbolsByName) {
    struct Caso {
        const char* nome;
        Familia familia;
        const char* mensagem;  // empty: found
    } casos[] = {
        {"ex_teste_boleto", Familia::boleto, ""},
        {"ex_teste_duplicata", Familia::boleto, "Ponto de entrada \"ex_teste_duplicata\" não é do tipo boleto."},
        {"DBSync", Familia::nota_saida, "Ponto de entrada \"DBSync\" não é do tipo nota_saida."},
        {"printf", Familia::nota_saida, "Ponto de entrada \"printf\" não encontrado."},
        {"   ", Familia::nota_saida, "Nenhum ponto de entrada informado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!*c.mensagem) {
            EXPECT_NO_THROW(entrypoints::ExigeDaFamilia(c.nome, c.familia));
            continue;
        }
        try {
            entrypoints::ExigeDaFamilia(c.nome, c.familia);
            // Reached only when no exception was thrown. The failure is recorded rather than
            // thrown, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const core::Exception& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

TEST(EntryPoints, TheTableHoldsTheHostEntryPointsAndNoNameTwice) {
    auto tabela = entrypoints::Tabela();
    for (const char* host : {"DBSync", "executa_faturamento", "LibExit"}) {
        // The fatal assertion guards the dereference below it, and also the unchecked one on
        // "DBSync" after the loop.
        const auto* e = entrypoints::Procura(host);
        ASSERT_NE(e, nullptr) << host;
        EXPECT_EQ(e->familia, Familia::host);
    }
    EXPECT_EQ(entrypoints::Procura("DBSync")->endereco, reinterpret_cast<entrypoints::Endereco>(&DBSync));
    // Starting j at i + 1 compares every pair once and never an entry with itself.
    for (size_t i = 0; i < tabela.size(); ++i)
        for (size_t j = i + 1; j < tabela.size(); ++j) EXPECT_STRNE(tabela[i].nome, tabela[j].nome);
}

}  // namespace
