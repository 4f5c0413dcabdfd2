// The issuer's side of a slip per bank, as both slip makers fill it: one table of banks,
// correspondents, registration, a found or missing agency and the agency's post, on a
// component that still holds the slip before's values.
#include <gtest/gtest.h>

#include "receivables/boleto/CedenteBanco.h"

namespace {

struct Caso {
    const char* nome;
    std::int64_t banco;
    const char* codigo;  // the component's bank code, as the caller sets it
    const char* correspondente;
    int registrada;
    bool agencia, comPosto;
    // Expected.
    const char* tipoContrato;
    const char* numeroContrato;
    const char* razaoSocial;
    const char* cgc;
    const char* rua;
    const char* complemento;
    const char* cep;
    const char* codigoAgencia;
    const char* posto;
};

TEST(CedenteBanco, TheIssuerPerBank) {
    // "ANTE": what the slip before left, kept where the bank sets nothing.
    const Caso casos[] = {
        {"237, agency found, no post", 237, "237", "", 1, true, false, "ANTE", "ANTE", "ANTE", "ANTE", "ANTE", "ANTE",
         "ANTE", "1234", "ANTE"},
        {"237, agency found, with the post", 237, "237", "", 1, true, true, "ANTE", "ANTE", "ANTE", "ANTE", "ANTE",
         "ANTE", "ANTE", "1234", "03"},
        {"237, no agency", 237, "237", "", 1, false, true, "ANTE", "ANTE", "ANTE", "ANTE", "ANTE", "ANTE", "ANTE",
         "ANTE", "ANTE"},
        // Characters 5-6, 7-13 and 14 of "ABCD12345678901".
        {"453, its contract", 453, "453", "", 1, true, false, "12", "3456789", "ANTE", "ANTE", "ANTE", "ANTE", "ANTE",
         "1234", "ANTE"},
        // The company's register, its CNPJ as 15 digits and the postal code's first 8 characters.
        {"correspondent 320", 237, "237", "320", 1, true, false, "ANTE", "ANTE", "FRIGORIFICO UM S/A",
         "011444777000161", "AV DAS PALMEIRAS 500", "", "79002-00", "1234", "ANTE"},
        {"399 without registration", 399, "399", "", 0, true, false, "ANTE", "ANTE", "ANTE", "ANTE",
         "RUA DO CEDENTE, 10", "79000 CAMPO GRANDE MS", "ANTE", "1234", "ANTE"},
        {"399 registered", 399, "399", "", 1, true, false, "ANTE", "ANTE", "ANTE", "ANTE", "ANTE", "ANTE", "ANTE",
         "1234", "ANTE"},
        // 320's address first, then 399's street and complement over it.
        {"399 without registration, correspondent 320", 399, "399", "320", 0, true, false, "ANTE", "ANTE",
         "FRIGORIFICO UM S/A", "011444777000161", "RUA DO CEDENTE, 10", "79000 CAMPO GRANDE MS", "79002-00", "1234",
         "ANTE"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        boleto::TgbTitulo g;
        boleto::TContaBancaria& c = g.Cedente.ContaBancaria;
        c.Banco.Codigo = k.codigo;
        g.CobrancaRegistrada = k.registrada;
        c.TipoContrato = c.NumeroContrato = c.CodigoAgencia = c.PostoAgencia = "ANTE";
        g.Cedente.RazaoSocial = g.Cedente.NumeroCPFCGC = "ANTE";
        g.Cedente.Endereco.Rua = g.Cedente.Endereco.Complemento = g.Cedente.Endereco.CEP = "ANTE";

        boleto::TCedenteBanco d;
        d.banco = k.banco;
        d.correspondente = k.correspondente;
        d.numeroConta = "67890";
        d.digitoConta = "1";
        d.tipoConta = "CC";
        d.usoBanco = "USO";
        d.cip = "000";
        d.imprimeDigito = 0;
        d.aceite = k.banco == 453;
        d.identificacaoEmpresa = "ABCD12345678901";
        d.enderecoCedente = "RUA DO CEDENTE, 10";
        d.complementoCedente = "79000 CAMPO GRANDE MS";
        d.razaoSocial = "FRIGORIFICO UM S/A";
        d.cgc = "11.444.777/0001-61";
        d.endereco = "AV DAS PALMEIRAS 500";
        d.cep = "79002-000";
        d.bairro = "CENTRO";
        d.cidade = "CAMPO GRANDE";
        d.uf = "MS";
        d.agencia = k.agencia;
        d.codigoAgencia = "1234";
        d.postoAgencia = "03";
        d.comPostoAgencia = k.comPosto;
        boleto::MontaCedenteBanco(g, d);

        EXPECT_EQ(c.NumeroConta, "67890");
        EXPECT_EQ(c.DigitoConta, "1");
        EXPECT_EQ(c.TipoConta, "CC");
        EXPECT_EQ(c.BancoCorrespondente, k.correspondente);
        EXPECT_EQ(c.UsoBanco, "USO");
        EXPECT_EQ(c.CIP, "000");
        EXPECT_EQ(c.ImprimirDigitoBoleto, 0);
        EXPECT_EQ(g.AceiteDocumento, k.banco == 453 ? boleto::TAceite::adSim : boleto::TAceite::adNao);
        EXPECT_EQ(c.TipoContrato, k.tipoContrato);
        EXPECT_EQ(c.NumeroContrato, k.numeroContrato);
        EXPECT_EQ(c.DigitoContrato, k.banco == 453 ? "0" : "");
        EXPECT_EQ(g.Cedente.RazaoSocial, k.razaoSocial);
        EXPECT_EQ(g.Cedente.NumeroCPFCGC, k.cgc);
        EXPECT_EQ(g.Cedente.Endereco.Rua, k.rua);
        EXPECT_EQ(g.Cedente.Endereco.Complemento, k.complemento);
        EXPECT_EQ(g.Cedente.Endereco.CEP, k.cep);
        EXPECT_EQ(c.CodigoAgencia, k.codigoAgencia);
        EXPECT_EQ(c.PostoAgencia, k.posto);
    }
}

}  // namespace
