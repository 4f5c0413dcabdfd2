// The boleto component's numbers against the banks' published rules, worked out by hand:
// Bradesco's base-7 digit (with its "P"), the barcode's general digit and the typed line's
// three field digits, the due-date factor on each side of its restart, and the slip's PDF.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "receivables/boleto/gbTitulo.h"
#include "shell/GlobalDigitos.h"

namespace {

using core::EncodeDate;

boleto::TgbTitulo Bradesco() {
    boleto::TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.Codigo = "237";
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Carteira = "09";
    t.NossoNumero = "12";
    t.ValorDocumento = core::Currency(202.45);
    t.DataVencimento = EncodeDate(2024, 4, 12);
    return t;
}

boleto::TgbTitulo BancoDoBrasil(core::TDateTime vencimento) {
    boleto::TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.Codigo = "1";
    t.Cedente.CodigoConvenio = "1234567";
    t.Carteira = "17";
    t.NossoNumero = "12";
    t.ValorDocumento = core::Currency(202.44);
    t.DataVencimento = vencimento;
    return t;
}

TEST(gbTitulo, TheDueDateFactorRestartsAtOneThousandAfter9999) {
    const struct {
        core::TDateTime data;
        const char* fator;
    } casos[] = {
        {0, "0000"},                            // no due date
        {EncodeDate(1997, 10, 7), "0000"},      // the base day itself
        {EncodeDate(2000, 7, 3), "1000"},       // 1000 days after it
        {EncodeDate(2024, 4, 12), "9684"},
        {EncodeDate(2025, 2, 21), "9999"},
        {EncodeDate(2025, 2, 22), "1000"},      // the restart
        {EncodeDate(2025, 3, 10), "1016"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fator);
        EXPECT_EQ(boleto::FatorVencimento(c.data), c.fator);
    }
}

TEST(gbTitulo, BradescosNossoNumeroDigitIsBaseSevenWithP) {
    // "09" + "00000000012": from the right 2x2 + 1x3 + 9x7 = 70; 70 mod 11 = 4; 11 - 4 = 7.
    // "...01": 1x2 + 9x7 = 65, remainder 10, digit 1; "...02": 4 + 63 = 67, remainder 1: "P".
    const struct {
        const char* numero;
        const char* digito;
    } casos[] = {{"12", "7"}, {"1", "1"}, {"2", "P"}, {"3", "8"}, {"8", "9"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        boleto::TgbTitulo t = Bradesco();
        t.NossoNumero = c.numero;
        EXPECT_EQ(t.DigitoNossoNumero(), c.digito);
    }
    EXPECT_EQ(Bradesco().NossoNumeroImpresso(), "00000000012-7");
}

TEST(gbTitulo, BarcodeAndTypedLineCarryTheirCheckDigits) {
    const struct {
        const char* nome;
        boleto::TgbTitulo titulo;
        const char* barras;
        const char* linha;
    } casos[] = {
        // Free field 1234 09 00000000012 0012345 0; general digit 1 over the other 43 digits.
        {"Bradesco", Bradesco(), "23791968400000202451234090000000001200123450",
         "23791.23405 90000.000001 12001.234504 1 96840000020245"},
        // Agreement 1234567 + 0000000012, portfolio 17; the last day before the restart...
        {"BB 9999", BancoDoBrasil(EncodeDate(2025, 2, 21)), "00198999900000202440000001234567000000001217",
         "00190.00009 01234.567004 00000.012179 8 99990000020244"},
        // ... and the first after it.
        {"BB 1000", BancoDoBrasil(EncodeDate(2025, 2, 22)), "00193100000000202440000001234567000000001217",
         "00190.00009 01234.567004 00000.012179 3 10000000020244"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.titulo.CodigoBarras(), c.barras);
        EXPECT_EQ(c.titulo.LinhaDigitavel(), c.linha);
        EXPECT_TRUE(ValidaCodigoBarras(c.titulo.CodigoBarras()));
        EXPECT_TRUE(ValidaLinhaDigitavel(c.titulo.LinhaDigitavelNumeros()));
    }
}

TEST(gbTitulo, ABankWithoutARuleOrANumberTooLongIsRefused) {
    boleto::TgbTitulo t = Bradesco();
    t.Cedente.ContaBancaria.Banco.Codigo = "341";
    try {
        t.CodigoBarras();
        FAIL();
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "Não há regra de código de barras para o banco 341.");
    }
    t = Bradesco();
    t.NossoNumero = "123456789012";
    EXPECT_THROW(t.CodigoBarras(), core::Exception);
}

TEST(gbTitulo, TheSlipGoesToThePrintDestinationAsAPdfWithItsTypedLine) {
    print::ScopedHeadlessPrinting impressao;
    boleto::TgbTitulo t = Bradesco();
    t.Cedente.Nome = "FRIGORÍFICO UM S/A";
    t.Sacado.Nome = "AÇOUGUE BOA CARNE LTDA";
    t.NumeroDocumento = "1-1";
    t.Instrucoes = {"PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"};
    t.Imprimir();
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    std::string texto;
    for (const auto& p : print::testing::InspectPdf(impressao.Sink().Pdfs()[0]))
        for (const std::string& s : p.texts) texto += s + "\n";
    EXPECT_NE(texto.find("23791.23405 90000.000001 12001.234504 1 96840000020245"), std::string::npos) << texto;
    EXPECT_NE(texto.find("00000000012-7"), std::string::npos);
    EXPECT_NE(texto.find("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"), std::string::npos);
    EXPECT_NE(texto.find("202,45"), std::string::npos);
}

}  // namespace
