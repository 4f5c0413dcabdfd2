// The NF-e endpoint: what the window writes (the load's and order's protocols, the token,
// the file's bytes), and the upload and the tie of an invoice to its load through GetINFe
// against the loopback service, with its refusals, faults and failures.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Http.h"
#include "platform/net/Soap.h"
#include "platform/net/contract/Serializador.h"
#include "testing/fake_tms/NFeFake.h"
#include "tms/cargas/Cargas.h"
#include "tms/nfe/NFe.h"
#include "tms/tests/ClienteFake.h"

namespace {

using namespace net::contrato;

const std::string kBase = "http://schemas.datacontract.org/2004/07/";

// The request of IntegrarNotasFiscais as the window builds it: the two protocols and one token.
std::string ChamadaIntegrar(std::int32_t carga, std::int32_t pedido, const std::string& token) {
    const Registro& r = tms::nfe::Registro();
    tms::nfe::Protocolos4 protocolo;
    protocolo.protocoloIntegracaoCarga(carga);
    protocolo.protocoloIntegracaoPedido(pedido);
    tms::nfe::TokenNF2 nf;
    nf.Token(token);
    nf.TipoNotaFiscalIntegrada(tms::nfe::TipoNotaFiscalIntegrada::Faturamento);
    std::vector<Valor> tokens;
    tokens.push_back(DeObjeto(nf.Solta()));
    std::vector<Valor> parametros;
    parametros.push_back(DeObjeto(protocolo.Solta()));
    parametros.push_back(Itens(std::move(tokens)));
    return EscreveChamada(r, *r.AchaOperacao("IntegrarNotasFiscais"), parametros);
}

TEST(NFeEscrita, ProtocolosETokenComoAJanelaOsDefine) {
    // Only the two protocols, in that order, in WebService.Carga; the token's type before
    // the token, in Embarcador.NFe, and no AverbacaoNF.
    EXPECT_EQ(ChamadaIntegrar(40417, 88120, "5b1f-77"),
              "<IntegrarNotasFiscais xmlns=\"http://tempuri.org/\" xmlns:q2=\"" + kBase +
                  "Dominio.ObjetosDeValor.Embarcador.NFe\" xmlns:q1=\"" + kBase +
                  "Dominio.ObjetosDeValor.WebService.Carga\"><protocolo><q1:protocoloIntegracaoCarga>40417"
                  "</q1:protocoloIntegracaoCarga><q1:protocoloIntegracaoPedido>88120</q1:protocoloIntegracaoPedido>"
                  "</protocolo><TokensXMLNotasFiscais><q2:TokenNF><q2:TipoNotaFiscalIntegrada>Faturamento"
                  "</q2:TipoNotaFiscalIntegrada><q2:Token>5b1f-77</q2:Token></q2:TokenNF></TokensXMLNotasFiscais>"
                  "</IntegrarNotasFiscais>");
    // An answer without Objeto: the token read is absent and empty; set on a TokenNF2 it is
    // present and written empty.
    const Registro& r = tms::nfe::Registro();
    const Operacao& envia = *r.AchaOperacao("EnviarArquivoXMLNFe");
    const auto d =
        xml::Documento::Le("<EnviarArquivoXMLNFeResponse xmlns=\"http://tempuri.org/\" xmlns:a=\"" + kBase +
                           "ZIZ.WebService\"><EnviarArquivoXMLNFeResult><a:CodigoMensagem>0</a:CodigoMensagem>"
                           "</EnviarArquivoXMLNFeResult></EnviarArquivoXMLNFeResponse>");
    tms::nfe::RetornoOfstring2 resposta(LeResultado(r, envia, d.Raiz()));
    EXPECT_TRUE(resposta.CodigoMensagem_Specified());
    EXPECT_FALSE(resposta.Objeto_Specified());
    EXPECT_EQ(resposta.Objeto(), "");
    EXPECT_NE(ChamadaIntegrar(1, 2, resposta.Objeto()).find("<q2:Token/>"), std::string::npos);
}

TEST(NFeEscrita, PoupancaEmUtf8NaContaDoRemetente) {
    const Registro& r = tms::nfe::Registro();
    auto conta = Objeto::Novo(r, "DadosBancarios2");
    conta->DefineEnum("TipoContaBanco",
                      "Poupan\xC3\xA7"
                      "a");
    auto remetente = Objeto::Novo(r, "Pessoa2");
    remetente->DefineObjeto("DadosBancarios", std::move(conta));
    tms::nfe::Protocolos4 protocolo;
    protocolo.Remetente(std::move(remetente));
    std::vector<Valor> parametros;
    parametros.push_back(DeObjeto(protocolo.Solta()));
    const std::string texto =
        EscreveChamada(r, *r.AchaOperacao("ConfirmarRecebimentoCargaAguardandoNotasFiscais"), parametros);
    EXPECT_NE(texto.find(":TipoContaBanco>Poupan\xC3\xA7"
                         "a</"),
              std::string::npos)
        << texto;
    EXPECT_EQ(texto.find("Destinatario"), std::string::npos);
}

class NFeFake : public ::testing::Test {
protected:
    std::unique_ptr<tms::nfe::INFe> NFe(net::OpcoesSoapDocumento o) const {
        return tms::nfe::GetINFe(false, fake.Endereco(tms::nfe::kArquivoServico),
                                 std::make_shared<net::ClienteSoapDocumento>(tms::nfe::Registro(), std::move(o)));
    }
    std::unique_ptr<tms::nfe::INFe> NFe() const { return NFe(tms::testes::OpcoesDoFake(fake)); }

    std::unique_ptr<Objeto> Integra(tms::nfe::INFe& nfe, std::int32_t carga, std::int32_t pedido, std::string token) {
        tms::nfe::Protocolos4 protocolo;
        protocolo.protocoloIntegracaoCarga(carga);
        protocolo.protocoloIntegracaoPedido(pedido);
        tms::nfe::TokenNF2 nf;
        nf.TipoNotaFiscalIntegrada(tms::nfe::TipoNotaFiscalIntegrada::Faturamento);
        nf.Token(std::move(token));
        std::vector<Valor> tokens;
        tokens.push_back(DeObjeto(nf.Solta()));
        return nfe.IntegrarNotasFiscais(protocolo.Solta(), std::move(tokens));
    }

    fake_tms::FakeTms fake;
    fake_tms::NFeFake servico{fake, tms::nfe::Registro()};
};

// The stored XML of an invoice read as text and sent as its UTF-16 code units, low byte first.
std::string Utf16(const std::u16string& s) {
    std::string b;
    for (char16_t c : s) {
        b.push_back(char(c & 0xFF));
        b.push_back(char(c >> 8));
    }
    return b;
}

TEST_F(NFeFake, ArquivoEnviadoEAmarradoACargaEAoPedido) {
    auto nfe = NFe();
    const std::u16string xml =
        u"<?xml version=\"1.0\"?><nfeProc><NFe><infNFe Id=\"NFe35261212345678000199550010000513011\">"
        u"<emit><xNome>Frigorífico São João Ltda</xNome></emit><det nItem=\"1\"><prod><xProd>"
        u"Contrafilé resfriado – peça</xProd></prod></det></infNFe></NFe></nfeProc>";
    const std::string bytes = Utf16(xml);
    ASSERT_EQ(bytes.size(), xml.size() * 2);
    tms::nfe::RetornoOfstring2 enviado(nfe->EnviarArquivoXMLNFe(bytes));
    EXPECT_EQ(enviado.CodigoMensagem(), 200);
    ASSERT_TRUE(enviado.Objeto_Specified());
    const std::string token = enviado.Objeto();
    EXPECT_FALSE(token.empty());
    // The bytes arrive as they were, byte for byte, under the token answered.
    ASSERT_EQ(servico.Arquivos().size(), 1u);
    EXPECT_EQ(servico.Arquivos()[0].token, token);
    EXPECT_EQ(servico.Arquivos()[0].bytes, bytes);
    EXPECT_NE(fake.Chamadas().back()->corpo.find("<arquivo>" + Base64(bytes) + "</arquivo>"), std::string::npos);
    // A second file gets a token of its own; UTF-8 bytes with accents travel unchanged too.
    const std::string utf8 = "<xNome>A\xC3\xA7ougue Concei\xC3\xA7\xC3\xA3o</xNome>";
    tms::nfe::RetornoOfstring2 segundo(nfe->EnviarArquivoXMLNFe(utf8));
    EXPECT_NE(segundo.Objeto(), token);
    EXPECT_EQ(servico.Arquivos().at(1).bytes, utf8);

    tms::nfe::RetornoOfboolean2 integrado(Integra(*nfe, 40417, 88120, token));
    EXPECT_EQ(integrado.CodigoMensagem(), 200);
    EXPECT_TRUE(integrado.Objeto());
    EXPECT_EQ(integrado.Mensagem(), "");
    ASSERT_EQ(servico.Integracoes().size(), 1u);
    const auto n = servico.Integracoes()[0];
    EXPECT_EQ(n.protocoloCarga, 40417);
    EXPECT_EQ(n.protocoloPedido, 88120);
    EXPECT_EQ(n.tokens, std::vector<std::string>{token});
    EXPECT_EQ(n.tipos, std::vector<std::string>{"Faturamento"});
}

// The service's own refusals come back as a code and message, not a fault, and tie nothing.
TEST_F(NFeFake, RecusasDoServicoNoCodigoDeRetorno) {
    auto nfe = NFe();
    tms::nfe::RetornoOfstring2 vazio(nfe->EnviarArquivoXMLNFe(""));
    EXPECT_EQ(vazio.CodigoMensagem(), fake_tms::NFeFake::kRecusa);
    EXPECT_FALSE(vazio.Objeto_Specified());
    EXPECT_TRUE(servico.Arquivos().empty());
    const std::string token = tms::nfe::RetornoOfstring2(nfe->EnviarArquivoXMLNFe("<NFe/>")).Objeto();

    tms::nfe::RetornoOfboolean2 desconhecido(Integra(*nfe, 40417, 88120, token + "x"));
    EXPECT_EQ(desconhecido.CodigoMensagem(), fake_tms::NFeFake::kRecusa);
    EXPECT_NE(desconhecido.Mensagem().find("não corresponde a nenhum arquivo"), std::string::npos);
    // Without the order's protocol the service cannot tie the invoice.
    tms::nfe::Protocolos4 soCarga;
    soCarga.protocoloIntegracaoCarga(40417);
    tms::nfe::TokenNF2 nf;
    nf.Token(token);
    std::vector<Valor> tokens;
    tokens.push_back(DeObjeto(nf.Solta()));
    tms::nfe::RetornoOfboolean2 semPedido(nfe->IntegrarNotasFiscais(soCarga.Solta(), std::move(tokens)));
    EXPECT_EQ(semPedido.CodigoMensagem(), fake_tms::NFeFake::kRecusa);
    tms::nfe::RetornoOfboolean2 semTokens(nfe->IntegrarNotasFiscais(tms::nfe::Protocolos4().Solta(), {}));
    EXPECT_EQ(semTokens.CodigoMensagem(), fake_tms::NFeFake::kRecusa);
    EXPECT_TRUE(servico.Integracoes().empty());
}

// Code 500 is an envelope the window reads (and accepts); a fault, HTTP 500, an answer
// past the time limit and garbage are errors in words without the token.
TEST_F(NFeFake, Codigo500FalhaHttp500TempoELixo) {
    fake_tms::Resposta quinhentos;
    quinhentos.codigo = 500;
    quinhentos.mensagem = "Arquivo já recebido";
    quinhentos.preenche = [](Objeto& envelope, const Registro&) { envelope.DefineTexto("Objeto", "tok-500"); };
    fake.DefineResposta("EnviarArquivoXMLNFe", quinhentos);
    tms::nfe::RetornoOfstring2 r500(NFe()->EnviarArquivoXMLNFe("<NFe/>"));
    EXPECT_EQ(r500.CodigoMensagem(), 500);
    EXPECT_EQ(r500.Objeto(), "tok-500");
    fake_tms::Resposta b500;
    b500.codigo = 500;
    fake.DefineResposta("IntegrarNotasFiscais", b500);
    EXPECT_EQ(tms::nfe::RetornoOfboolean2(Integra(*NFe(), 1, 2, "qualquer")).CodigoMensagem(), 500);

    tms::testes::ConfereFalhas(fake, "EnviarArquivoXMLNFe",
                               [&](const auto& opcoes) { NFe(opcoes)->EnviarArquivoXMLNFe("<NFe/>"); });
    tms::testes::ConfereFalhas(fake, "IntegrarNotasFiscais",
                               [&](const auto& opcoes) { Integra(*NFe(opcoes), 1, 2, "t"); });
}

TEST_F(NFeFake, GetINFeSoPeloEnderecoConfigurado) {
    EXPECT_NE(tms::testes::ErroSemToken<core::Exception>(fake, [] { tms::nfe::GetINFe(false, ""); })
                  .find("O endereço do serviço de NF-e (NFe.svc) não foi configurado"),
              std::string::npos);
    EXPECT_THROW(tms::nfe::GetINFe(true, fake.Endereco("NFe.svc")), core::Exception);
    EXPECT_THROW(tms::nfe::GetINFe(false, fake.Endereco("NFe.svc"),
                                   std::make_shared<net::ClienteSoapDocumento>(tms::cargas::Registro())),
                 core::Exception);
    // A client of its own with the verified certificate only: the fake's is not trusted.
    net::OpcoesSoapDocumento semAutoridade = tms::testes::OpcoesDoFake(fake);
    semAutoridade.http.arquivoAutoridades.clear();
    const std::string texto =
        tms::testes::ErroSemToken<net::EHttp>(fake, [&] { NFe(semAutoridade)->EnviarArquivoXMLNFe("<NFe/>"); });
    EXPECT_NE(texto.find("o certificado do servidor não é de confiança"), std::string::npos) << texto;
    EXPECT_TRUE(servico.Arquivos().empty());
}

}  // namespace
