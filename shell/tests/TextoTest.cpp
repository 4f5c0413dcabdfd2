/*
 * Checks the text helpers for padding, trimming, cutting, dates, rounding, accents, document
 * numbers, file names and URLs by comparing results with fixed expectations. Longer groups run
 * over tables of cases, and SCOPED_TRACE names the failing row. The one state touched outside a
 * test is the global format settings, which a scoped object puts back.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "shell/GlobalTexto.h"

namespace {

TEST(Texto, PaddingCountsTheUntrimmedLength) {
    struct Case {
        std::string texto;
        int n;
        std::string direita, esquerda, zeros;
    };
    // The fill is worked out from the length before trimming: " ab " has 4 characters, so width 5
    // adds just one to the trimmed "ab". A text as long as the width or longer is never cut, and a
    // negative width adds nothing.
    const Case cases[] = {
        {"ab", 5, "   ab", "ab   ", "000ab"},
        {" ab ", 5, " ab", "ab ", "0ab"},
        {"123", 6, "   123", "123   ", "000123"},
        {"1234567", 6, "1234567", "1234567", "1234567"},
        {"abcde", 5, "abcde", "abcde", "abcde"},
        {"", 3, "   ", "   ", "000"},
        {"ção", 5, "  ção", "ção  ", "00ção"},  // characters, not bytes
        {"x", -1, "x", "x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto + "/" + std::to_string(c.n));
        EXPECT_EQ(AlinhaDireita(c.texto, c.n), c.direita);
        EXPECT_EQ(AlinhaEsquerda(c.texto, c.n), c.esquerda);
        EXPECT_EQ(ZerosEsquerda(c.texto, c.n), c.zeros);
    }
}

TEST(Texto, BlankTrimmingTouchesOnlyTheBlank) {
    EXPECT_EQ(TiraEspacosEsquerda("   abc"), "abc");
    EXPECT_EQ(TiraEspacosDireita("abc   "), "abc");
    EXPECT_EQ(TiraEspacos("  a b  "), "a b");
    // Tabs and line breaks are not blanks here and stay at the ends.
    EXPECT_EQ(TiraEspacos("\tabc\n"), "\tabc\n");
    EXPECT_EQ(TiraEspacos("    "), "");
}

TEST(Texto, RepetitionAndPieces) {
    EXPECT_EQ(ReplicaCaractere('-', 3), "---");
    // The U prefix passes a whole code point, so the result is two characters although é takes two
    // bytes in UTF-8.
    EXPECT_EQ(ReplicaCaractere(U'é', 2), "éé");
    EXPECT_EQ(ReplicaCaractere('-', 0), "");
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(ReplicaTexto("ab", -2), "");
    EXPECT_EQ(Espacos(4), "    ");
    EXPECT_EQ(Espacos(-1), "");
    EXPECT_EQ(SubstituiCaractere("1.234.567", '.', ','), "1,234,567");
    EXPECT_EQ(SomenteNumeros("12.345.678/0001-90 x"), "12345678000190");
    struct Case {
        std::string texto;
        int pos, count;
        std::string expected;
    };
    // Positions start at 1 and count characters: 2 and 3 take "bcd" out of "abcdef". A count past
    // the end stops at the end; position 0 or one past the last character removes nothing.
    const Case cortes[] = {
        {"abcdef", 2, 3, "aef"},    {"abcdef", 5, 10, "abcd"}, {"abcdef", 7, 1, "abcdef"},
        {"abcdef", 0, 2, "abcdef"}, {"ação", 2, 1, "aão"},
    };
    for (const auto& c : cortes) {
        SCOPED_TRACE(c.texto + " " + std::to_string(c.pos));
        EXPECT_EQ(RemoveTrecho(c.texto, c.pos, c.count), c.expected);
    }
}

TEST(Texto, MonthsAndDates) {
    EXPECT_EQ(MesExtenso(3), "Março");
    EXPECT_EQ(NomeMes(12), "Dezembro");
    // Months outside 1 to 12 give an empty text, not an exception.
    EXPECT_EQ(MesExtenso(0), "");
    EXPECT_EQ(NomeMes(13), "");
    auto d = DecodificaDataHora(core::EncodeDateTime(2024, 2, 29, 13, 45, 7, 250));
    EXPECT_EQ(d, (TDataHoraDecodificada{2024, 2, 29, 13, 45, 7, 250}));
    // The time of day is dropped along with the day.
    EXPECT_EQ(PrimeiroDiaMes(core::EncodeDateTime(2024, 2, 29, 13, 45, 0)), core::EncodeDate(2024, 2, 1));
}

TEST(Texto, Rounding) {
    struct Case {
        int d;
        double v, expected;
    };
    // Exact halves go to the even neighbour: 0.125 gives 0.12, 0.375 gives 0.38 and 2.5 gives 2.
    // These values are exact in binary, so they are true ties.
    const Case cases[] = {{2, 0.125, 0.12}, {2, 0.375, 0.38}, {0, 2.5, 2}, {0, 3.5, 4}, {1, -1.25, -1.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_DOUBLE_EQ(ArredondaDecimais(c.d, c.v), c.expected);
    }
    struct Int {
        double v;
        int expected;
    };
    // Unlike the decimals above, a half goes up: 2.5 gives 3. The results agree with adding 0.5
    // and cutting the fraction, so -2.7 becomes -2.2 and then -2.
    const Int inteiros[] = {{2.5, 3}, {2.4999, 2}, {-2.5, -2}, {-2.7, -2}, {0, 0}, {7.0, 7}};
    for (const auto& c : inteiros) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(ArredondaInteiro(core::Currency(c.v)), c.expected);
    }
}

TEST(Texto, TextoParaValorNeedsTheCommaSeparator) {
    // The destructor of this object restores the separators, including the one changed directly
    // further down.
    core::ScopedFormatSettings keep(',', '.');
    EXPECT_DOUBLE_EQ(TextoParaValor("1.234,56", -1), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaValor("abc", -1), -1);
    EXPECT_DOUBLE_EQ(TextoParaValor("", 7), 7);
    core::Settings().DecimalSeparator = '.';
    // With a point as decimal separator the default comes back even though the text is well formed
    // for that setting.
    EXPECT_DOUBLE_EQ(TextoParaValor("1234.56", -1), -1);
}

TEST(Texto, RemoveAcentosEveryPortugueseLetter) {
    EXPECT_EQ(RemoveAcentos(""), "");
    EXPECT_EQ(RemoveAcentos("Ação"), "Acao");
    EXPECT_EQ(RemoveAcentos("ÀÁÂÃÄÅ àáâãäå ÈÉÊË èéêë ÌÍÎÏ ìíîï ÒÓÔÕÖ òóôõö ÙÚÛ ùúû Çç Ññ"),
              "AAAAAA aaaaaa EEEE eeee IIII iiii OOOOO ooooo UUU uuu Cc Nn");
    // Both kinds of quote become blanks, so the length is kept.
    EXPECT_EQ(RemoveAcentos("\"x'"), " x ");
    EXPECT_EQ(RemoveAcentos("Nº 5 ª 2° ²³ ß ƒ Œœ Šš Žž Ÿ"), "No 5 a 2o 23 b f RS Sš Zz Y");
    // Left as they are.
    EXPECT_EQ(RemoveAcentos("Üü×ð"), "Üü×ð");
    // This variant covers another set: it changes ü but leaves Å, the reverse of RemoveAcentos,
    // and keeps quotes and º.
    EXPECT_EQ(RemoveAcentosLetras("Åü Ação ÿ"), "Åu Acao ÿ");
    EXPECT_EQ(RemoveAcentosLetras("ÜÇÑ\"º"), "UCN\"º");
}

TEST(Texto, DocumentNumbers) {
    std::string cpf = "123.456.789-09";
    EXPECT_EQ(FormataCPF(cpf), "123.456.789-09");
    EXPECT_EQ(cpf, "123.456.789-09");
    std::string cpf2 = "12345678909";
    EXPECT_EQ(FormataCPF(cpf2), "123.456.789-09");
    std::string cnpj = "1";
    // Missing digits are filled with zeros on the left, and the argument itself is rewritten with
    // the mask.
    EXPECT_EQ(FormataCNPJ(cnpj), "00.000.000/0000-01");
    EXPECT_EQ(cnpj, "00.000.000/0000-01");
    std::string cnpj2 = "11222333000181";
    EXPECT_EQ(FormataCNPJ(cnpj2), "11.222.333/0001-81");
    std::string vazio = "abc";
    // A text without digits is refused here, while FormataCGC15 below answers with fifteen zeros.
    // That one also leaves sixteen digits uncut.
    EXPECT_THROW(FormataCNPJ(vazio), core::EConvertError);
    EXPECT_THROW(FormataCPF(vazio), core::EConvertError);
    EXPECT_EQ(FormataCGC15("abc"), "000000000000000");
    EXPECT_EQ(FormataCGC15("11.222.333/0001-81"), "011222333000181");
    EXPECT_EQ(FormataCGC15("1234567890123456"), "1234567890123456");
}

TEST(Texto, SeparatorsAndFileNames) {
    EXPECT_EQ(RemoveSeparadoresCMC7("<00100011<0180000625>820000000000:"), "001000110180000625820000000000");
    EXPECT_EQ(RemoveSeparadoresCMC7("a!b?cÇçd"), "abcd");
    // Each character not allowed becomes one hyphen; blanks and the dot before the extension stay.
    EXPECT_EQ(NomeArquivoValido("NF 1/2: boleto?.pdf"), "NF 1-2- boleto-.pdf");
    EXPECT_EQ(NomeArquivoValido("a\"b*c<d>e\\f|g"), "a-b-c-d-e-f-g");
}

TEST(Texto, CodificaURL) {
    struct Case {
        std::string in, out;
    };
    // A blank becomes a plus sign, and other characters outside the kept set are written as the
    // hex of each UTF-8 byte, so ç gives %C3%A7.
    const Case cases[] = {
        {"a b/ç", "a+b%2F%C3%A7"},
        {"AZaz09!$'()*-.@_", "AZaz09!$'()*-.@_"},
        {"a&b=c?d#e%", "a%26b%3Dc%3Fd%23e%25"},
        {"\r\n", "%0D%0A"},
        {"ĩ", "%C4%A9"},        // its low byte is '!', which must not be copied
        {"😀", "%F0%9F%98%80"},  // one four-byte sequence
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CodificaURL(c.in), c.out);
    }
}

}  // namespace
