// The editor's side of the modality lines: the typed line turned into the barcode, the
// wallet value, a new line's value and the save checks in their order, over lines and
// amounts composed by hand.
#include <gtest/gtest.h>

#include <map>

#include "payables/modality/CodigoBarras.h"
#include "payables/modality/LinhaModalidade.h"

namespace {

class TLinhaFalsa : public modalidade::TLinha {
public:
    std::map<std::string, std::string> c;
    TLinhaFalsa(std::initializer_list<std::pair<const std::string, std::string>> v) : c(v) {}
    std::string Texto(std::string_view k) const override {
        auto it = c.find(std::string(k));
        return it == c.end() ? std::string() : it->second;
    }
    double Numero(std::string_view k) const override {
        const std::string t = Texto(k);
        return t.empty() ? 0 : std::stod(t);
    }
    void Escreve(std::string_view k, const std::string& v) override { c[std::string(k)] = v; }
    void Limpa(std::string_view k) override { c.erase(std::string(k)); }
};

// A title of 1,000.00 with nothing stored against it.
modalidade::TContextoGravacao Titulo() {
    modalidade::TContextoGravacao t;
    t.valor = 1000;
    t.valorAberto = 1000;
    t.valorAtualizado = 1000;
    t.valorLiquido = 1000;
    return t;
}

std::string Recusa(modalidade::TLinha& l, const modalidade::TContextoGravacao& c) {
    const auto r = modalidade::ChecaLinhaModalidade(l, c);
    return r ? r->mensagem : "";
}

}  // namespace

// Barcode: bank 341, currency 9, general digit 7, due factor 9876, value 0000012345, free
// field 1234567890123456789012345. The typed line carries bank and currency with the free
// field's first five digits and a check digit (a), the next ten with one (b), the last ten
// with one (c), the general digit and factor and value.
TEST(CodigoBarras, LinhaDigitavelParaCodBar) {
    const std::string linha = std::string("3419") + "12345" + "a" + "6789012345" + "b" + "6789012345" + "c" + "7" +
                              "9876" + "0000012345";
    ASSERT_EQ(linha.size(), 47u);
    EXPECT_EQ(modalidade::LinhaDigitavelParaCodBar(linha),
              std::string("3419") + "7" + "9876" + "0000012345" + "1234567890123456789012345");
    // A short text gives what it holds of those positions.
    EXPECT_EQ(modalidade::LinhaDigitavelParaCodBar("34191234"), "34191234");
    EXPECT_EQ(modalidade::LinhaDigitavelParaCodBar(""), "");
}

// A collection barcode's due date: the free field starts at 24 for segment "6" and at 20
// for any other; a date before the title's issue, an impossible date or a barcode that is
// not 44 long carries none.
TEST(CodigoBarras, VencimentoNoCodBar) {
    const core::TDateTime emissao = core::EncodeDate(2024, 3, 1);
    // Product 8, segment, value type 6, check digit, value 150,75 in 5-15, then the company.
    const auto codigo = [](char segmento, const std::string& depois15) {
        return std::string("8") + segmento + "60" + "00000015075" + depois15;
    };
    struct Caso {
        std::string codigo;
        bool vencimento;
    } casos[] = {
        {codigo('6', "00000000" + std::string("20240320") + "1234567890123"), true},
        {codigo('6', "00000000" + std::string("20240301") + "1234567890123"), true},  // the issue day itself
        {codigo('6', "00000000" + std::string("20240229") + "1234567890123"), false},
        {codigo('6', "20240320" + std::string("00000000") + "1234567890123"), false},  // segment 6 reads from 24
        {codigo('1', "0000" + std::string("20240320") + "12345678901234567"), true},
        {codigo('1', "0000" + std::string("20241332") + "12345678901234567"), false},
        {codigo('1', "0000" + std::string("2024032A") + "12345678901234567"), false},
        {codigo('1', "0000" + std::string("20240320") + "1234567890123456"), false},  // 43 long
    };
    for (const Caso& c : casos) EXPECT_EQ(modalidade::VencimentoNoCodBar(c.codigo, emissao), c.vencimento) << c.codigo;
}

TEST(LinhaModalidade, ValorCarteira) {
    // No lines: net 1,000.00, 200.00 paid outside the lines.
    auto c = modalidade::ValorCarteira(1000, 200, 0, 0, false, true);
    EXPECT_TRUE(c.adiciona);
    ASSERT_TRUE(c.valorCarteira);
    EXPECT_DOUBLE_EQ(*c.valorCarteira, 800);
    c = modalidade::ValorCarteira(1000, 1000, 0, 0, false, true);
    EXPECT_FALSE(c.adiciona);
    EXPECT_DOUBLE_EQ(*c.valorCarteira, 0);
    // Lines of 300.00, 100.00 of them rejected: 1,000.00 - 200.00 launched = 800.00 left.
    c = modalidade::ValorCarteira(1000, 0, 300, 100, true, true);
    EXPECT_TRUE(c.adiciona);
    EXPECT_DOUBLE_EQ(*c.valorCarteira, 800);
    // Paid in full outside with lines: nothing written.
    c = modalidade::ValorCarteira(1000, 1000, 300, 0, true, true);
    EXPECT_FALSE(c.adiciona);
    EXPECT_FALSE(c.valorCarteira);
    // A settled title is worth 0 and keeps its wallet value.
    c = modalidade::ValorCarteira(0, 0, 0, 0, false, false);
    EXPECT_FALSE(c.adiciona);
    EXPECT_FALSE(c.valorCarteira);
    // A new line proposes the updated value less the open lines: 1,050.00 - (300.00 - 100.00).
    EXPECT_DOUBLE_EQ(modalidade::ValorNovaLinha(1050, 300, 100), 850);
}

TEST(LinhaModalidade, TotalNaoPassaDoValorLiquido) {
    auto c = Titulo();
    c.totalLinhas = 600;
    TLinhaFalsa acima{{"CODIGO_BANCO_MODALIDADE", "1"}, {"MODALIDADE_PAGAMENTO", "30"}, {"VALOR", "400.01"}};
    const auto r = modalidade::ChecaLinhaModalidade(acima, c);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, "O valor a pagar não pode ser maior que o valor do título!");
    EXPECT_EQ(r->foco, "VALOR");
    TLinhaFalsa igual{{"CODIGO_BANCO_MODALIDADE", "1"}, {"MODALIDADE_PAGAMENTO", "30"}, {"VALOR", "400.00"}};
    EXPECT_EQ(Recusa(igual, c), "");
    // The settled lines do not count again: 600.00 stored, 100.00 of it settled.
    c.totalBaixado = 100;
    TLinhaFalsa com{{"CODIGO_BANCO_MODALIDADE", "1"}, {"MODALIDADE_PAGAMENTO", "30"}, {"VALOR", "500.00"}};
    EXPECT_EQ(Recusa(com, c), "");
    // A line changed from 100.00 to 150.00: 900.00 stored - 100.00 + 150.00 = 950.00.
    c = Titulo();
    c.valorLiquido = 950;
    c.totalLinhas = 900;
    c.valorGravado = 100;
    TLinhaFalsa mudada{{"CODIGO_BANCO_MODALIDADE", "1"}, {"MODALIDADE_PAGAMENTO", "30"}, {"VALOR", "150"}};
    EXPECT_EQ(Recusa(mudada, c), "");
    c.valorLiquido = 949.99;
    EXPECT_NE(Recusa(mudada, c), "");
}

TEST(LinhaModalidade, BoletoContraOsValoresDoTitulo) {
    auto c = Titulo();
    c.valorAtualizado = 1050;
    c.valorLiquido = 1050;
    const std::string aviso =
        "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!";
    struct {
        const char* fornecedor;
        const char* documento;
        const char* recusa;
    } casos[] = {
        {"341", "1050.00", ""},       // the updated value
        {"341", "1000.00", ""},       // the title's value
        {"341", "1049.99", "aviso"},  // none of them
        {"33", "1049.99", ""},        // Santander's boletos are not compared
        {"341", "0", ""},             // no boleto
        {"341", "1049.995", ""},      // rounds to 1,050.00
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.fornecedor) + " " + k.documento);
        TLinhaFalsa l{{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "31"}, {"VALOR", "1000"},
                      {"CODIGO_BANCO_FORNECEDOR", k.fornecedor}, {"VALOR_DOCUMENTO", k.documento}};
        const auto r = modalidade::ChecaLinhaModalidade(l, c);
        EXPECT_EQ(r ? r->mensagem : "", *k.recusa ? aviso : "");
        if (r) {
            EXPECT_EQ(r->foco, "DESCRICAO_MODALIDADE");
        }
    }
}

TEST(LinhaModalidade, ChavesPix) {
    const auto c = Titulo();
    const std::string cpfCnpj = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
    struct {
        const char* banco;
        const char* tipo;
        const char* chave;
        const char* conta;
        std::string recusa;
    } casos[] = {
        {"237", "03", "12345678909", "1", ""},
        {"237", "03", " 04252011000110 ", "1", ""},
        {"237", "03", "123456789012", "1", cpfCnpj},
        {"237", "02", "financeiro.carnes.com", "1", "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."},
        {"237", "02", "financeiro@carnes.com", "1", ""},
        {"237", "01", "", "1", "O tipo de chave está marcado, necessário informar a chave pix."},
        {"237", "04", "a1b2", "", "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios "
                                  "para a modalidade 45.\r\nFavor Verificar!"},
        {"341", "04", "a1b2", "", ""},
        {"341", "03", "123456789012", "", cpfCnpj},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.banco) + " " + k.tipo + " " + k.chave);
        TLinhaFalsa l{{"CODIGO_BANCO_MODALIDADE", k.banco}, {"MODALIDADE_PAGAMENTO", "45"}, {"VALOR", "10"},
                      {"TIPO_CHAVE", k.tipo}, {"CHAVE_PIX", k.chave}, {"TIPO_CONTA", k.conta}, {"FINALIDADE_DOC", "01"}};
        EXPECT_EQ(Recusa(l, c), k.recusa);
        if (*k.conta && k.recusa.empty()) {
            EXPECT_EQ(l.Texto("TIPO_CONTA"), "01");
        }
    }
    // QR code: the account type "2" is sent as "02"; Bradesco asks for it, Itaú does not.
    TLinhaFalsa itau{{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "47"}, {"VALOR", "10"},
                     {"PIX_QRCODE", "000201"}, {"TIPO_CONTA", "2"}, {"FINALIDADE_DOC", "20"}};
    EXPECT_EQ(Recusa(itau, c), "");
    EXPECT_EQ(itau.Texto("TIPO_CONTA"), "02");
    TLinhaFalsa bradesco{{"CODIGO_BANCO_MODALIDADE", "237"}, {"MODALIDADE_PAGAMENTO", "47"}, {"VALOR", "10"},
                         {"PIX_QRCODE", "000201"}, {"FINALIDADE_DOC", "01"}};
    EXPECT_EQ(Recusa(bradesco, c), "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                                   "modalidade 47.\r\nFavor Verificar!");
}

TEST(LinhaModalidade, PagamentosEntreBancos) {
    const auto c = Titulo();
    const std::string mesmo = "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco";
    const std::string diferentes = "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes";
    const std::string unibanco = "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.";
    struct {
        const char* banco;
        const char* forma;
        const char* fornecedor;
        std::string recusa;
    } casos[] = {
        {"399", "03", "399", diferentes}, {"399", "03", "1", ""},       {"399", "31", "399", diferentes},
        {"399", "01", "1", mesmo},        {"399", "01", "399", ""},     {"399", "02", "237", mesmo},
        {"399", "34", "1", mesmo},        {"409", "02", "237", unibanco}, {"409", "02", "409", ""},
        {"409", "04", "1", unibanco},     {"409", "01", "1", ""},       {"1", "02", "237", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.banco) + " " + k.forma + " " + k.fornecedor);
        TLinhaFalsa l{{"CODIGO_BANCO_MODALIDADE", k.banco}, {"MODALIDADE_PAGAMENTO", k.forma}, {"VALOR", "10"},
                      {"CODIGO_BANCO_FORNECEDOR", k.fornecedor}, {"FINALIDADE_DOC", "22"}};
        EXPECT_EQ(Recusa(l, c), k.recusa);
    }
    TLinhaFalsa semBanco{{"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", "10"}};
    EXPECT_EQ(Recusa(semBanco, c), "É necessário informar o Banco! ");
}

TEST(LinhaModalidade, ColunasQueAGravacaoAcerta) {
    const auto c = Titulo();
    // Santander sends a barcode only with its boleto and bills forms.
    for (const char* forma : {"01", "11", "30", "31", "03"}) {
        TLinhaFalsa l{{"CODIGO_BANCO_MODALIDADE", "33"}, {"MODALIDADE_PAGAMENTO", forma}, {"VALOR", "10"},
                      {"CODIGO_BARRA_BOLETO", "34197987600000123451234567890123456789012345"}};
        EXPECT_EQ(Recusa(l, c), "");
        const bool fica = std::string(forma) == "11" || std::string(forma) == "30" || std::string(forma) == "31";
        EXPECT_EQ(l.c.count("CODIGO_BARRA_BOLETO"), fica ? 1u : 0u) << forma;
    }
    // Sicoob keeps the tribute reference and payment code only for "16".
    for (const char* forma : {"16", "17"}) {
        TLinhaFalsa l{{"CODIGO_BANCO_MODALIDADE", "756"}, {"MODALIDADE_PAGAMENTO", forma}, {"VALOR", "10"},
                      {"NUMERO_REFERENCIA_TRIBUTO", "123"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "5"},
                      {"CODIGO_PARAMETRO_PAG_INSS", "2100"}};
        EXPECT_EQ(Recusa(l, c), "");
        EXPECT_EQ(l.c.count("NUMERO_REFERENCIA_TRIBUTO") + l.c.count("ID_PARAMETRO_PAGAMENTO_INSS") +
                      l.c.count("CODIGO_PARAMETRO_PAG_INSS"),
                  std::string(forma) == "16" ? 3u : 0u)
            << forma;
        EXPECT_EQ(l.Texto("CODIGO_BANCO"), "756");
    }
    // Bradesco's own boleto: the account's digits, weights 2 7 6 5 4 3 2 over seven digits,
    // modulo 11: agency 0001234 sums 30, remainder 8, digit 3; account 0098765 sums 150,
    // remainder 7, digit 4.
    TLinhaFalsa digitos{{"CODIGO_BANCO_MODALIDADE", "1"}, {"MODALIDADE_PAGAMENTO", "31"}, {"VALOR", "10"},
                        {"CODIGO_BANCO_FORNECEDOR", "237"}, {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                        {"CONTA_CORRENTE_FORNECEDOR", "98765"}};
    EXPECT_EQ(Recusa(digitos, c), "");
    EXPECT_EQ(digitos.Texto("DIGITO_AGENCIA_FORNECEDOR"), "3");
    EXPECT_EQ(digitos.Texto("DIGITO_CONTA_FORNECEDOR"), "4");
    TLinhaFalsa hifen{{"CODIGO_BANCO_MODALIDADE", "1"}, {"MODALIDADE_PAGAMENTO", "31"}, {"VALOR", "10"},
                      {"CODIGO_BANCO_FORNECEDOR", "237"}, {"CONTA_CORRENTE_FORNECEDOR", "98765-4"}};
    EXPECT_EQ(Recusa(hifen, c), "Atenção! A Conta Corrente informada(98765-4) possui caracteres especiais. Verifique o "
                                "cadastro de Entidades!");
    // Bradesco CNAB 240 bills need the barcode and both dates; the boleto's bank is the payer's.
    auto cnab = c;
    cnab.leiaute = "CNAB 240";
    TLinhaFalsa conta{{"CODIGO_BANCO_MODALIDADE", "237"}, {"MODALIDADE_PAGAMENTO", "11"}, {"VALOR", "10"}};
    EXPECT_EQ(Recusa(conta, cnab), "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.");
    EXPECT_EQ(conta.Texto("CODIGO_BANCO"), "237");
    conta.c["CODIGO_BARRA_BOLETO"] = "8";
    EXPECT_EQ(Recusa(conta, cnab), "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.");
    conta.c["DATA_VENCIMENTO_BOLETO"] = "45000";
    EXPECT_EQ(Recusa(conta, cnab), "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.");
    conta.c["DATA_PAGAMENTO_BOLETO"] = "45000";
    EXPECT_EQ(Recusa(conta, cnab), "");
    TLinhaFalsa semCnab{{"CODIGO_BANCO_MODALIDADE", "237"}, {"MODALIDADE_PAGAMENTO", "11"}, {"VALOR", "10"}};
    EXPECT_EQ(Recusa(semCnab, c), "");
    EXPECT_EQ(semCnab.Texto("CODIGO_BANCO"), "");
}

TEST(LinhaModalidade, DocumentoDoFavorecido) {
    auto c = Titulo();
    struct {
        const char* banco;
        const char* forma;
        const char* pessoa;
        const char* documento;
        bool validar;
        std::string recusa;
    } casos[] = {
        {"1", "01", "J", "12345678909", false, ""},
        {"1", "01", "J", "12345678909", true, "CNPJ do Favorecido inválido !"},
        {"1", "01", "J", "11.222.333/0001-81", true, ""},
        {"1", "01", "F", "123.456.789-09", true, ""},
        {"1", "01", "F", "12345678900", true, "CPF do Favorecido inválido !"},
        {"1", "16", "J", "12345678909", true, ""},     // tributes name no party
        {"341", "16", "J", "1", true, ""},
        {"409", "05", "J", "1", true, ""},
        {"399", "01", "J", "1", true, "CNPJ do Favorecido inválido !"},
        {"756", "01", "F", "1", true, "CPF do Favorecido inválido !"},
        {"237", "03", "J", "1", true, "CNPJ do Favorecido inválido !"},
        {"104", "01", "J", "1", true, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.banco) + " " + k.forma + " " + k.documento);
        c.validarCnpjCpf = k.validar;
        TLinhaFalsa l{{"CODIGO_BANCO_MODALIDADE", k.banco}, {"MODALIDADE_PAGAMENTO", k.forma}, {"VALOR", "10"},
                      {"CODIGO_BANCO_FORNECEDOR", k.banco}, {"RAZAO_SOCIAL_FAVORECIDO", "FAVORECIDO"},
                      {"TIPO_PESSOA_FAVORECIDO", k.pessoa}, {"CNPJ_CPF_FAVORECIDO", k.documento}};
        EXPECT_EQ(Recusa(l, c), k.recusa);
    }
    // No name and no document: nothing to check.
    c.validarCnpjCpf = true;
    TLinhaFalsa vazio{{"CODIGO_BANCO_MODALIDADE", "1"}, {"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", "10"},
                      {"CODIGO_BANCO_FORNECEDOR", "1"}};
    EXPECT_EQ(Recusa(vazio, c), "");
}
