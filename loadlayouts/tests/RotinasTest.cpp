// The text routines of the certificate windows, as tables of their edge cases.
#include <gtest/gtest.h>

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/RotinasCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/U_CertificadoInspecaoAvulsa.h"

namespace {

TEST(RotinasCertificado, RemoveCharTurnsLineBreaksWithinTheTrimmedLengthIntoBlanks) {
    struct Caso {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"A\r\nB", "A  B"},
        // The trimmed length is 2 ("AB"): the line feed at the end lies beyond it.
        {"  AB\n", "  AB\n"},
        {"", ""},
        {"\r\n", "\r\n"},
        {"LINHA UM\rLINHA DOIS\nTRES", "LINHA UM LINHA DOIS TRES"},
        // Counted in characters, not bytes: the accents do not move the limit.
        {"ÇÃO\nÉ", "ÇÃO É"},
        {"SEM QUEBRA", "SEM QUEBRA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(RemoveQuebrasLinha(c.entrada), c.saida);
        EXPECT_EQ(TF_CertificadoInspecao::RemoveChar(c.entrada), c.saida);
        EXPECT_EQ(TF_CertificadoInspecaoAvulsa::RemoveChar(c.entrada), c.saida);
    }
}

TEST(RotinasCertificado, JustificaTextoWidensFromTheLeftAndNeverStartsAgain) {
    struct Caso {
        const char* texto;
        int largura;
        const char* saida;
    } casos[] = {
        {"A B C", 8, "A  B   C"},
        {"ABC", 8, "ABC"},
        {"ABCDEFGHIJ", 8, "ABCDEFGH"},
        {"ABCDEFGH", 8, "ABCDEFGH"},
        {"A B", 3, "A B"},
        {"A B", 4, "A  B"},
        // One gap, four blanks to insert: after the gap, then all in front of the last word.
        {"AB CD", 9, "AB     CD"},
        {"UM DOIS TRES", 14, "UM  DOIS  TRES"},
        // Accented text counts characters.
        {"SÃO JOÃO", 10, "SÃO   JOÃO"},
        {"", 5, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " / " + std::to_string(c.largura));
        EXPECT_EQ(JustificaTexto(c.texto, c.largura), c.saida);
    }
}

TEST(RotinasCertificado, ObservationChunksStartWhereTheTextReaches) {
    EXPECT_EQ(PedacosObservacao("X", 82), std::vector<std::string>{"X"});
    EXPECT_TRUE(PedacosObservacao("", 82).empty());
    const std::string cem(100, 'A');
    auto p = PedacosObservacao(cem, 82);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], std::string(82, 'A'));
    EXPECT_EQ(p[1], std::string(18, 'A'));
    // Each chunk trimmed and made one line.
    p = PedacosObservacao(" AB\nCD  EF", 5);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], "AB C");
    EXPECT_EQ(p[1], "D  EF");
}

}  // namespace
