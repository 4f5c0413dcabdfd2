// The boleto component's numbers against the banks' published rules, worked out by hand:
// Bradesco's base-7 digit (with its "P"), the barcode's general digit and the typed line's
// three field digits, the due-date factor on each side of its restart, and the slip's PDF.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "receivables/boleto/gbTitulo.h"
#include "receivables/boleto/tests/LeitorBarras.h"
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

// Slips of every bank with a rule, their bar codes and typed lines worked out apart from the
// component (tests/febraban.py, from each bank's published layout).
struct Caso {
    const char* nome;
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* cedente;  // beneficiary / client code
    const char* convenio;
    const char* carteira;
    const char* nosso;
    double valor;
    core::TDateTime vencimento;
    const char* digito;
    const char* impresso;
    const char* linha;
};

boleto::TgbTitulo Titulo(const Caso& c) {
    boleto::TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.Codigo = c.banco;
    t.Cedente.ContaBancaria.CodigoAgencia = c.agencia;
    t.Cedente.ContaBancaria.NumeroConta = c.conta;
    t.Cedente.CodigoCedente = c.cedente;
    t.Cedente.CodigoConvenio = c.convenio;
    t.Carteira = c.carteira;
    t.NossoNumero = c.nosso;
    t.ValorDocumento = core::Currency(c.valor);
    t.DataVencimento = c.vencimento;
    return t;
}

// The typed line's digits put back in bar-code order.
std::string BarrasDaLinha(const std::string& l) {
    return l.substr(0, 4) + l.substr(32, 1) + l.substr(33, 14) + l.substr(4, 5) + l.substr(10, 10) + l.substr(21, 10);
}

TEST(gbTitulo, EachBanksSlipMatchesOneWorkedOutApart) {
    const Caso casos[] = {
        {"001 convênio 7", "1", "", "", "", "1234567", "17", "12", 221.45, EncodeDate(2024, 4, 12), "",
         "12345670000000012", "00190.00009 01234.567004 00000.012179 6 96840000022145"},
        {"001 número com convênio", "001", "", "", "", "", "17", "12345670000000012", 221.45, EncodeDate(2024, 4, 12),
         "", "12345670000000012", "00190.00009 01234.567004 00000.012179 6 96840000022145"},
        // The 11-digit number's digit (weights 9 down to 2 from the right): 7x9 + 6x4 + 5x3 +
        // 4x2 + 3x9 + 2x8 + 1x7 = 160 = 14 x 11 + 6.
        {"001 convênio 6", "1", "1234", "56789", "", "123456", "18", "7", 1500, EncodeDate(2024, 4, 12), "6",
         "12345600007-6", "00191.23454 60000.712343 00056.789183 5 96840000150000"},
        {"033", "33", "", "", "000001234567", "", "101", "1", 987.65, EncodeDate(2024, 4, 12), "9", "000000000001-9",
         "03399.12347 56700.000005 00001.901016 5 96840000098765"},
        {"104", "104", "", "", "000123456", "", "RG", "25", 310, EncodeDate(2024, 4, 12), "1", "14000000000000025-1",
         "10491.23456 60000.100044 00000.002501 3 96840000031000"},
        {"237", "237", "1234", "67890", "", "", "09", "1", 221.45, EncodeDate(2025, 3, 10), "1", "00000000001-1",
         "23791.23405 90000.000001 01006.789000 9 10160000022145"},
        {"341", "341", "0057", "12345", "", "", "109", "12345678", 221.45, EncodeDate(2024, 4, 12), "0",
         "109/12345678-0", "34191.09123 34567.800056 71234.570001 7 96840000022145"},
        {"341 segunda volta", "341", "1500", "123", "", "", "109", "1", 0.01, EncodeDate(2050, 1, 1), "7",
         "109/00000001-7", "34191.09008 00000.171504 00012.330007 7 10790000000001"},
        {"756", "756", "4133", "", "1234567", "", "1", "21", 1000, EncodeDate(2025, 2, 22), "8", "0000021-8",
         "75691.41331 01123.456707 00002.180016 9 10000000100000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        boleto::TgbTitulo t = Titulo(c);
        if (std::string(c.banco) == "104") t.Carteira = "";  // the portfolio is not in Caixa's field
        EXPECT_EQ(t.LinhaDigitavel(), c.linha);
        EXPECT_EQ(t.DigitoNossoNumero(), c.digito);
        EXPECT_EQ(t.NossoNumeroImpresso(), c.impresso);
        const std::string barras = t.CodigoBarras();
        ASSERT_EQ(barras.size(), 44u);
        EXPECT_EQ(BarrasDaLinha(t.LinhaDigitavelNumeros()), barras);
        EXPECT_TRUE(ValidaCodigoBarras(barras));
        EXPECT_TRUE(ValidaLinhaDigitavel(t.LinhaDigitavelNumeros()));
    }
}

// Itaú's portfolio families and Banco do Brasil's agreement lengths, each worked by hand from
// the banks' layouts (modulus 10: weights 2, 1 from the right, a product's digits added, digit
// 10 minus the remainder; the general digit: modulus 11, weights 2 to 9 from the right, 11
// minus the remainder, 0, 10 and 11 giving 1), on both sides of the factor's restart.
TEST(gbTitulo, ItausPortfolioFamiliesAndBancoDoBrasilsAgreements) {
    const struct {
        const char* nome;
        const char *banco, *agencia, *conta, *cliente, *convenio, *carteira, *nosso, *documento;
        double valor;
        core::TDateTime vencimento;
        const char *impresso, *barras, *linha;
    } casos[] = {
        // Portfolio 126: the number's digit over portfolio and number only, "12612345678": from
        // the right 8x2=16->7, 7, 6x2=12->3, 5, 4x2=8, 3, 2x2=4, 1, 6x2=12->3, 2, 1x2=2: 45,
        // digit 5 (agency, account and all, 4). Account's digit over "005712345": 23, digit 7.
        // Factor 1833: 22/02/2025 + 833 days = 05/06/2027. The other 43 digits add to 854 =
        // 77 x 11 + 7, general digit 4.
        {"341 carteira 126", "341", "0057", "12345", "", "", "126", "12345678", "", 5555.55, EncodeDate(2027, 6, 5),
         "126/12345678-5", "34194183300005555551261234567850057123457000",
         "34191.26127 34567.850051 71234.570001 4 18330000555555"},
        // Portfolio 131 before the restart: "13100000001" adds to 2 + 2 + 3 + 2 = 9, digit 1;
        // account "150000123": 6 + 2 + 2 + 5 + 2 = 17, digit 3; factor 9979 (01/02/2025 is 20
        // days before 9999); sum 475 = 43 x 11 + 2, general digit 9.
        {"341 carteira 131", "341", "1500", "123", "", "", "131", "1", "", 1000, EncodeDate(2025, 2, 1),
         "131/00000001-1", "34199997900001000001310000000111500001233000",
         "34191.31002 00000.111500 00012.330007 9 99790000100000"},
        // Portfolio 198, after the restart (10/03/2025, factor 1016): portfolio, number, the
        // document's 1234567 and the client's 12345, their digit over those 23 digits: sum 102,
        // digit 8, then "0". The printed number keeps the agency-and-account digit ("0057" +
        // "12345" + "19812345678": 87, digit 3). Sum 808 = 73 x 11 + 5, general digit 6.
        {"341 carteira 198", "341", "0057", "12345", "12345", "", "198", "12345678", "1234567", 221.45,
         EncodeDate(2025, 3, 10), "198/12345678-3", "34196101600000221451981234567812345671234580",
         "34191.98126 34567.812341 56712.345802 6 10160000022145"},
        // Portfolio 107 before it (12/04/2024, factor 9684): "107" + "00000025" + "0000042" +
        // "00777" adds to 37, digit 3; the printed digit over "150000123" + "10700000025": 20,
        // digit 0; sum 572 = 52 x 11, general digit 1.
        {"341 carteira 107", "341", "1500", "123", "777", "", "107", "25", "42", 310, EncodeDate(2024, 4, 12),
         "107/00000025-0", "34191968400000310001070000002500000420077730",
         "34191.07002 00002.500007 04200.777300 1 96840000031000"},
        // A 4-digit agreement: 1234 and a 7-digit sequence, 12340000005, whose digit (weights 9
        // down to 2 from the right) is 5x9 + 4x2 + 3x9 + 2x8 + 1x7 = 103 = 9 x 11 + 4; the free
        // field the number, agency 1234, account 00056789, portfolio 18. Sum 689 = 62 x 11 + 7,
        // general digit 4; after the restart (1016) 551 = 50 x 11 + 1, digit 1.
        {"001 convênio 4", "1", "1234", "56789", "", "1234", "18", "5", "", 1500, EncodeDate(2024, 4, 12),
         "12340000005-4", "00194968400001500001234000000512340005678918",
         "00191.23405 00000.512343 00056.789183 4 96840000150000"},
        {"001 convênio 4 segunda volta", "1", "1234", "56789", "", "1234", "18", "5", "", 1500, EncodeDate(2025, 3, 10),
         "12340000005-4", "00191101600001500001234000000512340005678918",
         "00191.23405 00000.512343 00056.789183 1 10160000150000"},
        // A 6-digit agreement after the restart: sum 627 = 57 x 11, general digit 1.
        {"001 convênio 6 segunda volta", "1", "1234", "56789", "", "123456", "18", "7", "", 1500,
         EncodeDate(2025, 3, 10), "12345600007-6", "00191101600001500001234560000712340005678918",
         "00191.23454 60000.712343 00056.789183 1 10160000150000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        boleto::TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.Codigo = c.banco;
        t.Cedente.ContaBancaria.CodigoAgencia = c.agencia;
        t.Cedente.ContaBancaria.NumeroConta = c.conta;
        t.Cedente.CodigoCedente = c.cliente;
        t.Cedente.CodigoConvenio = c.convenio;
        t.Carteira = c.carteira;
        t.NossoNumero = c.nosso;
        t.NumeroDocumento = c.documento;
        t.ValorDocumento = core::Currency(c.valor);
        t.DataVencimento = c.vencimento;
        EXPECT_EQ(t.NossoNumeroImpresso(), c.impresso);
        EXPECT_EQ(t.CodigoBarras(), c.barras);
        EXPECT_EQ(t.LinhaDigitavel(), c.linha);
    }
}

// HSBC without registration, from the bank's CNR layout: beneficiary code (7), the document
// code (13), the due date's Julian form (day of the year, the year's last digit) and "2".
TEST(gbTitulo, HsbcWithoutRegistrationFollowsTheCnrLayout) {
    const struct {
        const char* nome;
        const char *cedente, *nosso;
        double valor;
        core::TDateTime vencimento;
        const char *impresso, *barras, *linha;
    } casos[] = {
        // The CNR manual's own example: 04/07/2008 is factor 3923 and day 186 ("1868"); the
        // bank gives the check digit 4 (the other 43 digits weigh 689 = 62 x 11 + 7) and this
        // typed line. The printed number: "0000239104761" weighs 178 = 16 x 11 + 2, first digit
        // 9; type 4; 23910476194 + 8351202 + 040708 = 23918868104 weighs 252 = 22 x 11 + 10,
        // second digit 1.
        {"manual", "008351202", "239104761", 1200, EncodeDate(2008, 7, 4), "0000239104761-941",
         "39994392300001200008351202000023910476118682", "39998.35121 02000.023917 04761.186826 4 39230000120000"},
        // A slip the bank issued, 15/11/2016 (factor 6979, day 320: "3206"): 836 = 76 x 11,
        // check digit 1.
        {"boleto emitido", "4295579", "130741", 185.33, EncodeDate(2016, 11, 15), nullptr,
         "39991697900000185334295579000000013074132062", "39994.29552 79000.000012 30741.320623 1 69790000018533"},
        // The same title due 10/03/2025, after the restart: factor 1016, day 69 ("0695"); 717 =
        // 65 x 11 + 2, check digit 9; the third field "3074106952" adds to 43, digit 7.
        {"depois do reinício", "4295579", "130741", 185.33, EncodeDate(2025, 3, 10), nullptr,
         "39999101600000185334295579000000013074106952", "39994.29552 79000.000012 30741.069527 9 10160000018533"},
        // The last day before the restart (9999, day 52: "0525") and the first after it (1000,
        // "0535"): 1025 = 93 x 11 + 2, digit 9; 803 = 73 x 11, digit 1. The number
        // "0000987654321" weighs 258 = 23 x 11 + 5, first digit 6; 98765432164 + 1234567 +
        // 210225 = 98766876956 weighs 367 = 33 x 11 + 4, second digit 7; with 220225 the sum
        // 98766886956 weighs 373 = 33 x 11 + 10, digit 1.
        {"9999", "1234567", "987654321", 999.90, EncodeDate(2025, 2, 21), "0000987654321-647",
         "39999999900000999901234567000098765432105252", "39991.23452 67000.098763 54321.052521 9 99990000099990"},
        {"1000", "1234567", "987654321", 999.90, EncodeDate(2025, 2, 22), "0000987654321-641",
         "39991100000000999901234567000098765432105352", "39991.23452 67000.098763 54321.053529 1 10000000099990"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        boleto::TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.Codigo = "399";
        t.CobrancaRegistrada = 0;
        t.Carteira = "CNR";
        t.Cedente.CodigoCedente = c.cedente;
        t.NossoNumero = c.nosso;
        t.ValorDocumento = core::Currency(c.valor);
        t.DataVencimento = c.vencimento;
        t.DataJuliana = "0011";  // left from another title: the bars take the due date's own
        EXPECT_EQ(t.CodigoBarras(), c.barras);
        EXPECT_EQ(t.LinhaDigitavel(), c.linha);
        if (c.impresso) {
            EXPECT_EQ(t.NossoNumeroImpresso(), c.impresso);
        }
    }
}

// Registered HSBC collection, a CNR slip without a due date and an identifier type other than
// 4 have no rule: each is refused in words, never printed with a guessed code.
TEST(gbTitulo, HsbcWithoutARuleIsRefusedInWords) {
    boleto::TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.Codigo = "399";
    t.Cedente.CodigoCedente = "8351202";
    t.NossoNumero = "239104761";
    t.ValorDocumento = core::Currency(1200.0);
    t.DataVencimento = EncodeDate(2008, 7, 4);
    auto recusa = [](const boleto::TgbTitulo& titulo, auto&& chamada) {
        try {
            chamada(titulo);
        } catch (const core::Exception& e) {
            return std::string(e.what());
        }
        return std::string("aceito");
    };
    auto barras = [](const boleto::TgbTitulo& x) { x.CodigoBarras(); };
    auto impresso = [](const boleto::TgbTitulo& x) { x.NossoNumeroImpresso(); };
    t.CobrancaRegistrada = 1;
    EXPECT_EQ(recusa(t, barras), "Não há regra de código de barras para a cobrança registrada do banco 399.");
    t.CobrancaRegistrada = 0;
    t.DataVencimento = 0;
    EXPECT_EQ(recusa(t, barras), "O boleto do banco 399 sem registro precisa da data de vencimento.");
    t.DataVencimento = EncodeDate(2008, 7, 4);
    t.TipoIdentificadorBoleto = 5;
    EXPECT_EQ(recusa(t, impresso), "Não há regra para o tipo identificador 5 do nosso número do banco 399.");
    t.TipoIdentificadorBoleto = 4;
    EXPECT_EQ(recusa(t, impresso), "aceito");
}

TEST(gbTitulo, CaixasNumberCarriesTheUnregisteredConstant) {
    boleto::TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.Codigo = "104";
    t.Cedente.CodigoCedente = "123456";
    t.NossoNumero = "25";
    t.CobrancaRegistrada = 0;
    EXPECT_EQ(t.NossoNumeroImpresso().substr(0, 17), "24000000000000025");
    EXPECT_EQ(t.CampoLivre().substr(7, 8), "00020004");
}

TEST(gbTitulo, ABankWithoutARuleOrANumberTooLongIsRefused) {
    boleto::TgbTitulo t = Bradesco();
    for (const char* banco : {"422", "224", "707", "320", "246", "453", "604", "643"}) {
        t.Cedente.ContaBancaria.Banco.Codigo = banco;
        try {
            t.CodigoBarras();
            FAIL() << banco;
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Não há regra de código de barras para o banco " + std::string(banco) + ".");
        }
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
    // The windows hand a company's CNPJ padded to 15 digits.
    t.Sacado.TipoInscricao = boleto::TTipoInscricao::tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = "048483354000160";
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
    EXPECT_NE(texto.find("AÇOUGUE BOA CARNE LTDA  48.483.354/0001-60"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("048483354000160"), std::string::npos);
    // The bars, read back, are the 44 digits.
    EXPECT_EQ(boleto::testing::LeCodigoBarras(impressao.Sink().Pdfs()[0]), t.CodigoBarras());
}

// A person's CPF prints as one, typed with or without its dots.
TEST(gbTitulo, APayersCpfPrintsMasked) {
    print::ScopedHeadlessPrinting impressao;
    for (const char* cpf : {"12345678909", "123.456.789-09"}) {
        SCOPED_TRACE(cpf);
        boleto::TgbTitulo t = Bradesco();
        t.Sacado.Nome = "JOAO DA SILVA";
        t.Sacado.TipoInscricao = boleto::TTipoInscricao::tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = cpf;
        t.Imprimir();
        std::string texto;
        for (const auto& p : print::testing::InspectPdf(impressao.Sink().Pdfs().back()))
            for (const std::string& s : p.texts) texto += s + "\n";
        EXPECT_NE(texto.find("JOAO DA SILVA  123.456.789-09"), std::string::npos) << texto;
    }
}

TEST(gbTitulo, EachBanksBarsReadBackAsItsBarcode) {
    print::ScopedHeadlessPrinting impressao;
    const char* bancos[] = {"1", "33", "104", "237", "341", "756"};
    for (const char* banco : bancos) {
        SCOPED_TRACE(banco);
        boleto::TgbTitulo t = Bradesco();
        t.Cedente.ContaBancaria.Banco.Codigo = banco;
        t.Cedente.CodigoCedente = std::string(banco) == "104" ? "123456" : "1234567";
        t.Cedente.CodigoConvenio = "1234567";
        t.Carteira = std::string(banco) == "756" ? "1" : "109";
        if (std::string(banco) == "1" || std::string(banco) == "237") t.Carteira = "17";
        t.Imprimir();
        const std::string lido = boleto::testing::LeCodigoBarras(impressao.Sink().Pdfs().back());
        EXPECT_EQ(lido, t.CodigoBarras());
        EXPECT_TRUE(ValidaCodigoBarras(lido));
    }
}

}  // namespace
