#include "platform/net/Soap.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_insurer/FakeInsurer.h"

namespace {

net::ServicoSoap Servico(const std::string& endereco) {
    return {endereco, "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#%operationName%"};
}

// The call reaches the service in its encoding with its action, the values escaped; the
// answer comes back unescaped in UTF-8.
TEST(Soap, CallOverVerifiedTlsInLatin1) {
    fake_insurer::FakeInsurer seguradora;
    net::OpcoesHttp opcoes;
    opcoes.arquivoAutoridades = seguradora.ArquivoCertificado();
    net::ClienteSoap cliente(Servico(seguradora.Endereco()), opcoes);
    const std::string xml = "<cteProc><CTe><infCte Id=\"CTe50261211222333000144570010000008121000008125\"/>"
                            "<xObs>Carne & osso, São Paulo</xObs></CTe></cteProc>";
    const std::string resposta = cliente.Chamar(
        "averbaCTe20", {{"usuario", "averba"}, {"senha", "S3nh@ç"}, {"codatm", "12345678"}, {"xmlCTe", xml}});
    EXPECT_NE(resposta.find("<AVERBADO><NUMDOC>812</NUMDOC>"), std::string::npos) << resposta;

    const auto chamadas = seguradora.Chamadas();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].soapAction, "\"urn:ATMWebSvr#averbaCTe20\"");
    EXPECT_EQ(chamadas[0].xmlCTe, xml);
    EXPECT_EQ(chamadas[0].senha, "S3nh@ç");
    // "São" in one byte: the envelope is Latin-1, not UTF-8.
    EXPECT_NE(chamadas[0].corpo.find("S\xE3o Paulo"), std::string::npos);
    EXPECT_NE(chamadas[0].corpo.find("Carne &amp; osso"), std::string::npos);
}

// A server whose certificate is not trusted gets nothing; the error names no password.
TEST(Soap, UntrustedServerIsRefused) {
    fake_insurer::FakeInsurer seguradora;
    net::ClienteSoap cliente(Servico(seguradora.Endereco()));
    try {
        cliente.Chamar("averbaCTe20", {{"usuario", "averba"}, {"senha", "S3nh@ç"}, {"codatm", "1"}, {"xmlCTe", "<x/>"}});
        FAIL() << "no error";
    } catch (const net::EHttp& e) {
        EXPECT_EQ(std::string(e.what()).find("S3nh"), std::string::npos);
    }
    EXPECT_TRUE(seguradora.Chamadas().empty());
}

TEST(Soap, AnswersRead) {
    struct Caso {
        const char* nome;
        std::string corpo;
        std::string texto;  // empty: ESoap
    };
    const std::vector<Caso> casos = {
        {"escaped answer", "<E:Envelope><E:Body><ns1:opResponse><return>&lt;a&gt;1 &amp; 2&lt;/a&gt;</return></ns1:opResponse></E:Body></E:Envelope>",
         "<a>1 & 2</a>"},
        {"latin-1 answer", "<Envelope><Body><opResponse><Response>S\xE3o</Response></opResponse></Body></Envelope>", "São"},
        {"fault", "<Envelope><Body><Fault><faultcode>x</faultcode><faultstring>bad</faultstring></Fault></Body></Envelope>", ""},
        {"no response element", "<Envelope><Body></Body></Envelope>", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.texto.empty())
            EXPECT_THROW(net::LerRespostaSoap(c.corpo, "op"), net::ESoap);
        else
            EXPECT_EQ(net::LerRespostaSoap(c.corpo, "op"), c.texto);
    }
}

}  // namespace
