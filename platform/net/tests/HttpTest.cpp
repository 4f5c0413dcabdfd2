#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
