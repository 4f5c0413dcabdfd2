// Boleto and collection barcodes worked out by hand from FEBRABAN's rules (the digits also
// by tests/febraban.py, which shares nothing with the code): each code is written with its
// pieces, and every check digit is named where it sits.
#include <gtest/gtest.h>

#include <string>

#include "payables/modality/CodigoBarras.h"
#include "platform/core/Format.h"

using modalidade::ChecaBlocoLinhaDigitavel;
using modalidade::ChecaCodigoBoleto;
using modalidade::CortaCodBarBoleto;
using modalidade::DecodificaCodBarFEBRABAN;
using modalidade::LinhaDigitavelParaCodBar;
using modalidade::TCampoLeiaute;
using modalidade::TCodBarFEBRABAN;
using modalidade::TErroBloco;
using modalidade::VencimentoDoFator;

namespace {

// Itaú 341, currency 9, due factor 1000, 150,75, free field 1570000012345678901234567.
// General digit: modulo 11 of the other 43 digits (weights 2..9 from the right) = 4.
const std::string kLivreItau = "1570000012345678901234567";
const std::string kBarrasItau = std::string("341") + "9" + "4" + "1000" + "0000015075" + kLivreItau;
// Typed line: field 1 = 3419 + 15700 + digit 7; field 2 = 0001234567 + 4; field 3 = 8901234567
// + 7; then the general digit 4, factor and value.
const std::string kLinhaItau = std::string("341915700") + "7" + "0001234567" + "4" + "8901234567" + "7" + "4" +
                               "1000" + "0000015075";

// Bradesco 237, factor 9999, 1.000,00, free field 1234567890123456789012345: general digit 7,
// field digits 4, 7, 7.
const std::string kBarrasBradesco =
    std::string("237") + "9" + "7" + "9999" + "0000100000" + "1234567890123456789012345";
const std::string kLinhaBradesco = std::string("237912345") + "4" + "6789012345" + "7" + "6789012345" + "7" + "7" +
                                   "9999" + "0000100000";

core::TDateTime Dia(int a, int m, int d) { return core::EncodeDate(a, m, d); }

}  // namespace

TEST(CodigoBarras, LinhaDigitavelDeBoletosReais) {
    EXPECT_EQ(kBarrasItau.size(), 44u);
    EXPECT_EQ(kLinhaItau.size(), 47u);
    EXPECT_EQ(LinhaDigitavelParaCodBar(kLinhaItau), kBarrasItau);
    EXPECT_EQ(LinhaDigitavelParaCodBar(kLinhaBradesco), kBarrasBradesco);
    // Short texts give what they hold of those positions.
    EXPECT_EQ(LinhaDigitavelParaCodBar("34191570070"), "3419157000");
    EXPECT_EQ(LinhaDigitavelParaCodBar(""), "");
}

TEST(CodigoBarras, ChecaCodigoBoleto) {
    const std::string barraErrada = "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!";
    const std::string linhaErrada = "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!";
    EXPECT_EQ(ChecaCodigoBoleto(kBarrasItau, false), std::nullopt);
    EXPECT_EQ(ChecaCodigoBoleto(kBarrasBradesco, false), std::nullopt);
    EXPECT_EQ(ChecaCodigoBoleto(kLinhaItau, true), std::nullopt);
    EXPECT_EQ(ChecaCodigoBoleto(kLinhaBradesco, true), std::nullopt);
    // A wrong digit in each position of the barcode: the general digit no longer matches.
    for (size_t i = 0; i < kBarrasItau.size(); ++i) {
        std::string s = kBarrasItau;
        s[i] = s[i] == '9' ? '0' : char(s[i] + 1);
        EXPECT_EQ(ChecaCodigoBoleto(s, false), barraErrada) << i;
    }
    // A wrong digit anywhere in the typed line: in the three fields (or their digit) by the
    // field digits, in the general digit (33), the due factor (34-37) or the value (38-47) by
    // the barcode the line stands for. Its general digit is 4 (remainder 7): a changed digit
    // changes the remainder, and no other remainder gives 4.
    for (size_t i = 0; i < kLinhaItau.size(); ++i) {
        std::string s = kLinhaItau;
        s[i] = s[i] == '9' ? '0' : char(s[i] + 1);
        EXPECT_EQ(ChecaCodigoBoleto(s, true), linhaErrada) << i;
    }
    // Too long; too short; not digits: refused with the Portuguese texts, nothing read past the end.
    EXPECT_EQ(ChecaCodigoBoleto(kBarrasItau + "1", false), "Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    EXPECT_EQ(ChecaCodigoBoleto(kLinhaItau + "1", true), "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
    EXPECT_EQ(ChecaCodigoBoleto(kBarrasItau.substr(0, 43), false), barraErrada);
    EXPECT_EQ(ChecaCodigoBoleto("3", false), barraErrada);
    EXPECT_EQ(ChecaCodigoBoleto("", true), linhaErrada);
    std::string letra = kBarrasItau;
    letra[20] = 'A';
    EXPECT_EQ(ChecaCodigoBoleto(letra, false), barraErrada);
    std::string letraLinha = kLinhaItau;
    letraLinha[12] = ' ';
    EXPECT_EQ(ChecaCodigoBoleto(letraLinha, true), linhaErrada);
}

TEST(CodigoBarras, CorteDoBoletoPeloLeiaute) {
    const std::vector<std::string> decimais = {"VALOR_DOCUMENTO", "VALOR"};
    // Bradesco "CNAB 240" by barcode: bank, currency, due factor, value in cents, free field.
    const std::vector<TCampoLeiaute> bradesco = {{"CODIGO_BANCO", 1, 3},      {"MOEDA", 4, 1},
                                                 {"DIGITO_CODIGO_BARRA", 5, 1}, {"FATOR_VENCIMENTO", 6, 4},
                                                 {"VALOR_DOCUMENTO", 10, 10}, {"CAMPO_LIVRE", 20, 25}};
    auto c = CortaCodBarBoleto(kBarrasBradesco, bradesco, decimais);
    ASSERT_EQ(c.erro, "");
    EXPECT_EQ(c.posicaoMaxima, 44);
    ASSERT_EQ(c.valores.size(), 6u);
    EXPECT_EQ(c.valores[0].texto, "237");
    EXPECT_EQ(c.valores[1].texto, "9");
    EXPECT_EQ(c.valores[2].texto, "7");
    EXPECT_EQ(c.valores[3].texto, "9999");  // the factor stays digits
    EXPECT_TRUE(c.valores[4].decimal);
    EXPECT_EQ(c.valores[4].valor, core::Currency(1000));
    EXPECT_EQ(c.valores[5].texto, "1234567890123456789012345");
    // Santander by typed line: the barcode it gives is cut from the converted line elsewhere;
    // here its typed-line layout takes the value from 38-47.
    auto l = CortaCodBarBoleto(kLinhaItau, {{"VALOR_DOCUMENTO", 38, 10}, {"NOSSO_NUMERO", 11, 10}}, decimais);
    ASSERT_EQ(l.erro, "");
    EXPECT_EQ(l.valores[0].valor, core::Currency::FromRaw(1507500));
    EXPECT_EQ(l.valores[1].texto, "0001234567");

    struct Caso {
        const char* texto;
        std::vector<TCampoLeiaute> campos;
        const char* coluna;
        const char* esperado;  // text, or the amount written with a decimal comma
    } casos[] = {
        // Ten digits holding fifteen thousand and seventy-five cents.
        {"0000015075", {{"VALOR_DOCUMENTO", 1, 10}}, "VALOR_DOCUMENTO", "150,75"},
        // Two rows for one text column append in order; a decimal column appends to "0.##".
        {"1234", {{"NOSSO_NUMERO", 1, 2}, {"NOSSO_NUMERO", 3, 2}}, "NOSSO_NUMERO", "1234"},
        {"3412", {{"NOSSO_NUMERO", 3, 2}, {"NOSSO_NUMERO", 1, 2}}, "NOSSO_NUMERO", "1234"},
        {"00125", {{"VALOR", 1, 4}, {"VALOR", 5, 1}}, "VALOR", "125"},
        // The cents of VALOR_DOCUMENTO and a piece appended to them.
        {"00000150755", {{"VALOR_DOCUMENTO", 1, 10}, {"VALOR_DOCUMENTO", 11, 1}}, "VALOR_DOCUMENTO", "150,755"},
    };
    for (const Caso& k : casos) {
        auto r = CortaCodBarBoleto(k.texto, k.campos, decimais);
        ASSERT_EQ(r.erro, "") << k.texto;
        ASSERT_EQ(r.valores.size(), 1u) << k.texto;
        EXPECT_EQ(r.valores[0].nome, k.coluna);
        EXPECT_EQ(r.valores[0].decimal ? r.valores[0].valor.ToString() : r.valores[0].texto, k.esperado) << k.texto;
    }
    // 40 characters on a layout reaching 44: the message names both and nothing is cut.
    auto curto = CortaCodBarBoleto(kBarrasBradesco.substr(0, 40), bradesco, decimais);
    EXPECT_EQ(curto.erro,
              "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\n"
              "Existem campos parametrizados que vão até a posição 44 e o código de barras informado possui apenas 40 "
              "posições.");
    EXPECT_TRUE(curto.valores.empty());
    // A 44-character text exactly reaches the layout.
    EXPECT_EQ(CortaCodBarBoleto(kBarrasBradesco, {{"CAMPO_LIVRE", 44, 1}}, decimais).erro, "");
    // An amount piece that is not a number: refused, nothing to write.
    auto letra = CortaCodBarBoleto("ABC0015075", {{"NOSSO_NUMERO", 1, 3}, {"VALOR_DOCUMENTO", 1, 10}}, decimais);
    EXPECT_NE(letra.erro, "");
    EXPECT_TRUE(letra.valores.empty());
    // No rows: nothing cut, no message.
    EXPECT_EQ(CortaCodBarBoleto("123", {}, decimais).erro, "");
}

TEST(CodigoBarras, DecodificaCodBarFEBRABAN) {
    // Each code: '8', segment, value type, general digit, 11-digit amount, company, free field.
    struct Caso {
        std::string codigo;
        core::Currency valor;
        core::TDateTime vencimento;
        std::string linha;  // the four blocks, each with its digit
    } casos[] = {
        // Segment 6, value type 6 (modulo 10), general digit 7; company 00010002 at 16-23 and
        // the due date at 24-31. Block digits 5, 8, 1, 1.
        {std::string("8") + "6" + "6" + "7" + "00000015075" + "00010002" + "20240320" + "1234567890123",
         core::Currency::FromRaw(1507500), Dia(2024, 3, 20),
         std::string("86670000001") + "5" + "50750001000" + "8" + "22024032012" + "1" + "34567890123" + "1"},
        // Segment 2, value type 8 (modulo 11), general digit 1; company 0043, date at 20-27.
        // Block digits 0, 2, 4, 2.
        {std::string("8") + "2" + "8" + "1" + "00000023990" + "0043" + "20240415" + "00000000098765432",
         core::Currency::FromRaw(2399000), Dia(2024, 4, 15),
         std::string("82810000002") + "0" + "39900043202" + "2" + "40415000000" + "4" + "00098765432" + "2"},
        // Value type 7 (modulo 10), general digit 6; date 31/12/2023.
        {std::string("8") + "5" + "7" + "6" + "00000001000" + "0101" + "20231231" + "11112222333344445",
         core::Currency::FromRaw(100000), Dia(2023, 12, 31),
         std::string("85760000000") + "7" + "10000101202" + "8" + "31231111122" + "2" + "22333344445" + "1"},
        // Value type 9 (modulo 11), general digit 5; "00001234" is not a date.
        {std::string("8") + "1" + "9" + "5" + "00000099999" + "0077" + "00001234" + "55556666777788889",
         core::Currency::FromRaw(9999900), 0,
         std::string("81950000009") + "5" + "99990077000" + "3" + "01234555566" + "3" + "66777788889" + "0"},
    };
    for (const Caso& k : casos) {
        ASSERT_EQ(k.codigo.size(), 44u);
        TCodBarFEBRABAN r;
        EXPECT_EQ(DecodificaCodBarFEBRABAN(k.codigo, Dia(2023, 1, 1), r), std::nullopt) << k.codigo;
        EXPECT_EQ(r.codigoBarra, k.codigo);
        EXPECT_EQ(r.Valor, k.valor) << k.codigo;
        EXPECT_EQ(r.DataVencimento, k.vencimento) << k.codigo;
        EXPECT_EQ(r.LinhaDigitavel(), k.linha) << k.codigo;
        EXPECT_EQ(r.linhaDigitavelBloco1, k.linha.substr(0, 12));
        EXPECT_EQ(r.linhaDigitavelBloco4, k.linha.substr(36, 12));
        EXPECT_EQ(modalidade::VencimentoNoCodBar(k.codigo, Dia(2023, 1, 1)), k.vencimento > 0);
        // Every block passes the block check with its block 1.
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(ChecaBlocoLinhaDigitavel(k.linha.substr(12 * b, 12), k.linha.substr(0, 12)), TErroBloco::Nenhum);
        // A wrong digit anywhere but position 4 makes the general digit fail.
        for (size_t i = 0; i < 44; ++i) {
            if (i == 3) continue;
            std::string s = k.codigo;
            s[i] = s[i] == '9' ? '0' : char(s[i] + 1);
            // Position 3 changes the modulus itself; a 0/9 swap at a weight-1 place of a
            // modulo-10 code keeps the sum: both may pass by chance, the rest may not.
            TCodBarFEBRABAN e;
            const auto erro = DecodificaCodBarFEBRABAN(s, 0, e);
            if (i != 2) {
                EXPECT_EQ(erro, "Atenção! Dígito Verificador não confere!") << k.codigo << " " << i;
            }
        }
    }
    // A due date before the title's issue is none.
    TCodBarFEBRABAN r;
    EXPECT_EQ(DecodificaCodBarFEBRABAN(casos[0].codigo, Dia(2024, 3, 21), r), std::nullopt);
    EXPECT_EQ(r.DataVencimento, 0);
    EXPECT_FALSE(modalidade::VencimentoNoCodBar(casos[0].codigo, Dia(2024, 3, 21)));
    EXPECT_TRUE(modalidade::VencimentoNoCodBar(casos[0].codigo, Dia(2024, 3, 20)));
    // Too long: refused and the record empty.
    EXPECT_EQ(DecodificaCodBarFEBRABAN(casos[0].codigo + "0", 0, r), "Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    EXPECT_EQ(r.codigoBarra, "");
    // Shorter texts are decoded as far as they go; the due-date rule needs 44 characters.
    EXPECT_FALSE(modalidade::VencimentoNoCodBar(casos[0].codigo.substr(0, 43), 0));
    EXPECT_EQ(DecodificaCodBarFEBRABAN("", 0, r), "Atenção! Dígito Verificador não confere!");
    EXPECT_EQ(DecodificaCodBarFEBRABAN("866", 0, r), "Atenção! Dígito Verificador não confere!");
    // An amount that is not digits reads 0.
    std::string letra = casos[1].codigo;
    letra[6] = 'X';
    DecodificaCodBarFEBRABAN(letra, 0, r);
    EXPECT_EQ(r.Valor, core::Currency());
}

TEST(CodigoBarras, BlocosDaLinhaDigitavel) {
    const std::string b1 = "866700000015", b2 = "507500010008";
    EXPECT_EQ(ChecaBlocoLinhaDigitavel(b2, b1), TErroBloco::Nenhum);
    EXPECT_EQ(ChecaBlocoLinhaDigitavel("50750001000", b1), TErroBloco::Tamanho);
    EXPECT_EQ(ChecaBlocoLinhaDigitavel("5075000100080", b1), TErroBloco::Tamanho);
    EXPECT_EQ(ChecaBlocoLinhaDigitavel(b2, "86670000001"), TErroBloco::Bloco1);
    EXPECT_EQ(ChecaBlocoLinhaDigitavel("507500010009", b1), TErroBloco::Digito);
    // Block 1's third digit names the modulus: 8 makes it modulo 11, where 8 is not the digit.
    EXPECT_EQ(ChecaBlocoLinhaDigitavel(b2, "868700000015"), TErroBloco::Digito);
    EXPECT_EQ(modalidade::MensagemBloco(TErroBloco::Digito), "Atenção! Dígito Verificardo não confere!");
}

// The due factor counts days from 07/10/1997 (1000 = 03/07/2000, 9999 = 21/02/2025, as
// FEBRABAN publishes them); on 22/02/2025 it started again at 1000. Worked by hand:
// - 9681 = 9999 - 318: 21/02/2025 less 52 days is 31/12/2024 (day 366 of 2024), less 266
//   more is day 100 of 2024 = 09/04/2024 (31 + 29 + 31 = 91, then 9 days of April);
//   9691 is ten days on, 19/04/2024; in the new cycle 9681 would be 2048.
// - 1500 in the new cycle: 22/02/2025 + 500 = 22/02/2026 + 135 = 07/07/2026 (6 days of
//   February, 31 + 30 + 31 + 30 of March to June, 7 of July); in the old one 03/07/2000 +
//   500 = 15/11/2001.
// - 1000 and 1001 right after the restart: 22/02/2025 and 23/02/2025; 9999 the day before.
// The cycle is the one whose day lies nearer the title's issue.
TEST(CodigoBarras, VencimentoDoFatorNosDoisCiclos) {
    const struct {
        const char* fator;
        core::TDateTime emissao, vencimento;
    } casos[] = {
        {"9681", Dia(2024, 3, 1), Dia(2024, 4, 9)},   {"9691", Dia(2024, 3, 1), Dia(2024, 4, 19)},
        {"9999", Dia(2025, 2, 1), Dia(2025, 2, 21)},  {"1000", Dia(2025, 2, 1), Dia(2025, 2, 22)},
        {"1001", Dia(2025, 2, 20), Dia(2025, 2, 23)}, {"1500", Dia(2026, 6, 1), Dia(2026, 7, 7)},
        {"1500", Dia(2001, 10, 1), Dia(2001, 11, 15)}, {"1000", Dia(2000, 6, 1), Dia(2000, 7, 3)},
        {"0000", Dia(2024, 3, 1), 0},                 {"96a1", Dia(2024, 3, 1), 0},
        {"968", Dia(2024, 3, 1), 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VencimentoDoFator(c.fator, c.emissao), c.vencimento) << c.fator << " " << core::FormatDateTime("dd/mm/yyyy", c.emissao);
}
