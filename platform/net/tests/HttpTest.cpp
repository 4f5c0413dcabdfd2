#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/net/tests/ServidorFalho.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

TEST(Http, ErrorTextsKeepNoQueryOrCredentials) {
    EXPECT_EQ(net::EnderecoSemConsulta("http://u:p@host:80/a/b?senha=x#y"), "http://host:80/a/b");
    EXPECT_EQ(net::EnderecoSemConsulta("https://host/a@b"), "https://host/a@b");
}

TEST(Http, AnswersOfAnyStatusAndWholeBodies) {
    fake_edoc::FakeEdoc f;
    const std::string base = "http://127.0.0.1:" + std::to_string(f.Porta());
    net::ClienteHttp c;
    c.DefineCabecalhos({"Cookie: a=1", "Accept: */*"});

    f.Roteiro("/x", "não achei", 404);
    net::RespostaHttp r = c.Get(base + "/x?y=1");
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.corpo, "não achei");

    // A large body goes at once (no waiting for "100 Continue") and arrives byte for byte.
    std::string corpo(1 << 20, 'a');
    corpo[17] = '\0';
    f.Roteiro("/y", "ok");
    r = c.Post(base + "/y", corpo);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.corpo, "ok");
    auto rs = f.Requisicoes();
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].metodo, "GET");
    EXPECT_EQ(rs[0].consulta, "y=1");
    EXPECT_EQ(rs[0].cabecalhos.at("cookie"), "a=1");
    EXPECT_EQ(rs[1].metodo, "POST");
    EXPECT_EQ(rs[1].corpo, corpo);
}

TEST(Http, TlsIsVerified) {
    fake_edoc::Opcoes o;
    o.tls = true;
    fake_edoc::FakeEdoc f(o);
    f.Roteiro("*", "seguro");
    const std::string url = "https://127.0.0.1:" + std::to_string(f.Porta()) + "/z";
    net::ClienteHttp c;
    EXPECT_THROW(c.Get(url), net::EHttp);  // a certificate no authority signed
    c.Opcoes().arquivoAutoridades = f.ArquivoCertificado();
    EXPECT_EQ(c.Get(url).corpo, "seguro");
    // Only HTTP and HTTPS are spoken.
    EXPECT_THROW(c.Get("file:///etc/passwd"), net::EHttp);
}

// What the client makes of a server that misbehaves: an answer it can trust, or EHttp
// with a text that says why. Nothing half-read comes back as a success.
TEST(Http, ServersThatMisbehave) {
    using namespace std::chrono_literals;
    const std::string mega(1 << 20, 'p');
    struct Caso {
        const char* o_que;
        net_test::Falha falha;
        long status;           // 0: EHttp
        std::string corpo;     // the answer's body, or a part of the error text
    } casos[] = {
        {"a plain answer", {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}, 200, "ok"},
        {"a body ended by the close", {"HTTP/1.1 200 OK\r\n\r\nok"}, 200, "ok"},
        {"a server error is an answer",
         {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\nfalha"},
         500,
         "falha"},
        {"slow past the time-out", {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 4s}, 0,
         ": o servidor não respondeu dentro do tempo limite de 1 s."},
        {"garbage", {"lixo sem protocolo\r\n\r\n"}, 0, ": o protocolo não é HTTP nem HTTPS."},
        {"a body shorter than declared", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"}, 0,
         ": a conexão foi encerrada antes do fim da resposta."},
        {"closed inside the header lines", {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"}, 0,
         "a conexão foi encerrada antes do fim da resposta"},
        {"closed after the status line", {"HTTP/1.1 200 OK\r\n"}, 0, "a conexão foi encerrada antes do fim da resposta"},
        {"closed before anything", {""}, 0, ": o servidor encerrou a conexão sem responder."},
        {"closed inside a chunk", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab"}, 0,
         ": a conexão foi encerrada antes do fim da resposta."},
        {"huge, without a length", {"HTTP/1.1 200 OK\r\n\r\n", 0ms, 64u << 20}, 0,
         "passou do limite de 1 MB e foi recusada"},
        {"huge, with its length",
         {"HTTP/1.1 200 OK\r\nContent-Length: 67108864\r\n\r\n", 0ms, 64u << 20},
         0,
         "passou do limite de 1 MB e foi recusada"},
        {"exactly at the cap", {"HTTP/1.1 200 OK\r\nContent-Length: 1048576\r\n\r\n" + mega}, 200, mega},
        {"a PDF past the text cap, within its own",
         {"HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\n\r\n" + mega + mega},
         200,
         mega + mega},
        {"a PDF past its own cap", {"HTTP/1.1 200 OK\r\nContent-Type: Application/PDF\r\n\r\n", 0ms, 64u << 20},
         0, "passou do limite de 3 MB e foi recusada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        net_test::ServidorFalho servidor(c.falha);
        net::OpcoesHttp o;
        o.tempoLimiteSegundos = 1;
        o.limiteResposta = 1 << 20;
        o.limiteRespostaPdf = 3 << 20;
        net::ClienteHttp cliente(o);
        try {
            net::RespostaHttp r = cliente.Get(servidor.Url("/consulta?senha=x"));
            EXPECT_EQ(r.status, c.status);
            EXPECT_TRUE(r.corpo == c.corpo) << r.corpo.size() << " bytes";
        } catch (const net::EHttp& e) {
            const std::string texto = e.what();
            EXPECT_EQ(c.status, 0) << texto;
            EXPECT_NE(texto.find(c.corpo), std::string::npos) << texto;
            EXPECT_NE(texto.find(servidor.Url("/consulta")), std::string::npos) << texto;
            EXPECT_EQ(texto.find("senha"), std::string::npos) << texto;
            // The library's English text is the detail for the log, never the user's message.
            if (!e.Detalhe().empty()) {
                EXPECT_EQ(texto.find(e.Detalhe()), std::string::npos) << texto;
            }
        }
    }
}

// The failure a clerk met with a document cut short: said in Portuguese, with libcurl's
// own words kept as the detail.
TEST(Http, ARespostaCortadaDizSeEmPortugues) {
    net_test::ServidorFalho servidor({"HTTP/1.1 200 OK\r\nContent-Length: 4990\r\n\r\n0123456789"});
    try {
        net::ClienteHttp().Get(servidor.Url("/pdf"));
        ADD_FAILURE() << "no failure";
    } catch (const net::EHttp& e) {
        EXPECT_EQ(std::string(e.what()), "Falha na comunicação com " + servidor.Url("/pdf") +
                                             ": a conexão foi encerrada antes do fim da resposta.");
        EXPECT_NE(e.Detalhe().find("4980 bytes remaining"), std::string::npos) << e.Detalhe();
    }
}

TEST(Http, TheDefaultCapsLetOrdinaryAnswersThrough) {
    const net::OpcoesHttp o;
    EXPECT_EQ(o.limiteResposta, 8u << 20);
    EXPECT_EQ(o.limiteRespostaPdf, 64u << 20);
    EXPECT_EQ(net::TamanhoLegivel(8u << 20), "8 MB");
    EXPECT_EQ(net::TamanhoLegivel(1536), "1536 bytes");
    EXPECT_EQ(net::TamanhoLegivel(512 * 1024), "512 KB");
    // Seven megabytes of JSON come whole through a client left as it is.
    const std::string grande(7u << 20, 'j');
    net_test::ServidorFalho servidor({"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n" + grande});
    EXPECT_TRUE(net::ClienteHttp().Get(servidor.Url()).corpo == grande);
}

}  // namespace

// The reason of a failed request comes from libcurl's code, so callers tell a refused
// connection from a time-out or an untrusted server without reading the text.
TEST(Http, AFailureCarriesItsReason) {
    using namespace std::chrono_literals;
    auto motivo = [](const std::string& url, net::OpcoesHttp o = {}) {
        o.tempoLimiteSegundos = 1;
        try {
            net::ClienteHttp(o).Get(url);
        } catch (const net::EHttp& e) {
            return e.Motivo();
        }
        ADD_FAILURE() << "no failure";
        return net::MotivoHttp::Outro;
    };
    // A port nobody listens on: a server that closed its listener a moment ago.
    std::string fechado;
    {
        net_test::ServidorFalho s({"HTTP/1.1 200 OK\r\n\r\n"});
        fechado = s.Url("/x");
    }
    EXPECT_EQ(motivo(fechado), net::MotivoHttp::Recusada);
    net_test::ServidorFalho lento({"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 4s});
    EXPECT_EQ(motivo(lento.Url("/x")), net::MotivoHttp::TempoEsgotado);
    net_test::ServidorFalho lixo({"lixo sem protocolo\r\n\r\n"});
    EXPECT_EQ(motivo(lixo.Url("/x")), net::MotivoHttp::Outro);
    fake_edoc::Opcoes o;
    o.tls = true;
    fake_edoc::FakeEdoc f(o);
    EXPECT_EQ(motivo("https://127.0.0.1:" + std::to_string(f.Porta()) + "/z"), net::MotivoHttp::Tls);
}
