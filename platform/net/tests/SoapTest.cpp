#include "platform/net/Soap.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/net/tests/ServidorFalho.h"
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
        {"character references", "<Envelope><Body><opResponse><r>&#233;&#xE9;&#XE9;</r></opResponse></Body></Envelope>",
         "ééé"},
        {"an unknown entity kept as it came", "<Envelope><Body><opResponse><r>a&nbsp;b</r></opResponse></Body></Envelope>",
         "a&nbsp;b"},
    };
    // A reference that names no character is an answer refused in words, never a library error.
    for (const char* ref : {"&#;", "&#x;", "&#xZZ;", "&#12x;", "&#0;", "&#55296;", "&#x110000;", "&#99999999999999999999;"}) {
        SCOPED_TRACE(ref);
        const std::string corpo = std::string("<Envelope><Body><opResponse><r>a") + ref + "b</r></opResponse></Body></Envelope>";
        try {
            net::LerRespostaSoap(corpo, "op");
            ADD_FAILURE() << "read";
        } catch (const net::ESoap& e) {
            EXPECT_NE(std::string(e.what()).find("referência de caractere inválida"), std::string::npos) << e.what();
        }
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.texto.empty())
            EXPECT_THROW(net::LerRespostaSoap(c.corpo, "op"), net::ESoap);
        else
            EXPECT_EQ(net::LerRespostaSoap(c.corpo, "op"), c.texto);
    }
}

// A service that misbehaves: transport failures are EHttp, a service failure ESoap, and
// only a whole answer with its return element is read.
TEST(Soap, ServicesThatMisbehave) {
    using namespace std::chrono_literals;
    const std::string envelope =
        "<Envelope><Body><opResponse><return>feito</return></opResponse></Body></Envelope>";
    enum class Fim { Texto, Http, Soap };
    struct Caso {
        const char* o_que;
        net_test::Falha falha;
        Fim fim;
        std::string trecho;  // the answer, or a part of the error text
    } casos[] = {
        {"a whole answer",
         {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(envelope.size()) + "\r\n\r\n" + envelope},
         Fim::Texto,
         "feito"},
        {"slow past the time-out", {"HTTP/1.1 200 OK\r\n\r\n" + envelope, 4s}, Fim::Http, "Falha na comunicação"},
        {"a server error without a fault", {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\nerro"},
         Fim::Soap, "Erro HTTP 500"},
        {"garbage after a good status", {"HTTP/1.1 200 OK\r\n\r\n\x01\x02lixo"}, Fim::Soap,
         "Resposta sem o retorno de op"},
        {"garbage for a status", {"lixo\r\n\r\n"}, Fim::Http, "Falha na comunicação"},
        {"truncated", {"HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + envelope.substr(0, 40)}, Fim::Http,
         "Falha na comunicação"},
        {"huge", {"HTTP/1.1 200 OK\r\n\r\n<Envelope>", 0ms, 64u << 20}, Fim::Http, "passou do limite de 1 MB"},
        {"closed inside the header lines", {"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n"}, Fim::Http,
         "a conexão foi encerrada antes do fim da resposta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        net_test::ServidorFalho servidor(c.falha);
        net::OpcoesHttp o;
        o.tempoLimiteSegundos = 1;
        o.limiteResposta = 1 << 20;
        net::ClienteSoap cliente({servidor.Url("/ws"), "urn:x", "UTF-8", "urn:x#%operationName%"}, o);
        Fim fim = Fim::Texto;
        std::string texto;
        try {
            texto = cliente.Chamar("op", {{"senha", "S3nh@"}});
        } catch (const net::EHttp& e) {
            fim = Fim::Http, texto = e.what();
        } catch (const net::ESoap& e) {
            fim = Fim::Soap, texto = e.what();
        }
        EXPECT_EQ(fim, c.fim) << texto;
        EXPECT_NE(texto.find(c.trecho), std::string::npos) << texto;
        EXPECT_EQ(texto.find("S3nh"), std::string::npos);
    }
}

}  // namespace
