#include "testing/fake_sat/FakeSat.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/net/Http.h"

namespace {

std::string Url(const fake_sat::FakeSat& f, const std::string& caminho) {
    return "http://127.0.0.1:" + std::to_string(f.Porta()) + caminho;
}

net::ClienteHttp Cliente(bool comCookie) {
    net::ClienteHttp c;
    if (comCookie) c.DefineCabecalhos({"Cookie: ManagerAPIWeb=cnpj=1&grupo=g&usuario=u&senha=s%26x;"});
    return c;
}

// A CF-e's life at the SAT: sent, consulted by its integration id, cancelled once.
TEST(FakeSat, IssuesConsultsAndCancelsACFe) {
    fake_sat::FakeSat f;
    const auto c = Cliente(true);
    const std::string envio = c.Post(Url(f, "/ManagerAPIWeb/nfce/envia"), "Formato%3Dtx2%0D%0AIdIntegracao%3D77").corpo;
    const auto cfe = f.BuscaCFe("77");
    ASSERT_TRUE(cfe);
    EXPECT_EQ(envio.substr(envio.find('|')), "|" + cfe->chave + "|06000|Emitido com sucesso");
    EXPECT_EQ(cfe->chave.size(), 44u);
    const std::string consulta =
        c.Get(Url(f, "/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=77")).corpo;
    EXPECT_EQ(consulta.substr(0, 44), cfe->chave);
    EXPECT_NE(consulta.find("|06000|"), std::string::npos);
    struct Caso {
        const char* nome;
        std::string esperado;
    };
    for (const Caso& k : {Caso{"first", "07000"}, Caso{"again", "07007"}}) {
        SCOPED_TRACE(k.nome);
        const std::string r = c.Post(Url(f, "/ManagerAPIWeb/nfce/cancela"), "chavenota%3D" + cfe->chave).corpo;
        EXPECT_NE(r.find("|" + k.esperado + "|"), std::string::npos) << r;
    }
    EXPECT_EQ(f.BuscaCFe("77")->status, "07000");
    EXPECT_EQ(c.Get(Url(f, "/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=78")).corpo,
              "Nenhum registro foi encontrado");
    EXPECT_EQ(f.Requisicoes().front().cookie.at("senha"), "s&x");
}

TEST(FakeSat, RefusesWithoutTheCookieAndPlaysScripts) {
    fake_sat::FakeSat f;
    EXPECT_NE(Cliente(false).Post(Url(f, "/ManagerAPIWeb/nfce/envia"), "x").corpo.find("Authentication"),
              std::string::npos);
    f.Roteiro("/ManagerAPIWeb/nfce/envia", "roteiro");
    EXPECT_EQ(Cliente(true).Post(Url(f, "/ManagerAPIWeb/nfce/envia"), "x").corpo, "roteiro");
    f.DefineStatusEnvio("5", "06010");
    EXPECT_NE(Cliente(true).Post(Url(f, "/ManagerAPIWeb/nfce/envia"), "IdIntegracao%3D5").corpo.find("|06010|"),
              std::string::npos);
    EXPECT_FALSE(f.BuscaCFe("5"));
}

}  // namespace
