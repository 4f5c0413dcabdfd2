#pragma once
// What the tests of every endpoint need to call the loopback service: a client's options
// as the window sets them (the token header, the fake's certificate trusted) and the text
// of an error, which must never carry the access token.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Http.h"
#include "platform/net/Soap.h"
#include "platform/net/SoapDocumento.h"
#include "testing/fake_tms/FakeTms.h"

namespace tms::testes {

inline net::OpcoesSoapDocumento OpcoesDoFake(const fake_tms::FakeTms& fake,
                                             net::VersaoSoap versao = net::VersaoSoap::Soap12) {
    net::OpcoesSoapDocumento o;
    o.versao = versao;
    o.cabecalhos = {{"Token", "Token", fake.Token()}};
    o.http.arquivoAutoridades = fake.ArquivoCertificado();
    o.http.tempoLimiteSegundos = 20;
    return o;
}

template <class E, class F>
std::string ErroSemToken(const fake_tms::FakeTms& fake, F&& chamada) {
    try {
        chamada();
    } catch (const E& e) {
        const std::string texto = e.what();
        EXPECT_EQ(texto.find(fake.Token()), std::string::npos) << texto;
        return texto;
    }
    ADD_FAILURE() << "a chamada não falhou";
    return {};
}

// The service's failures on one operation, each an error in words without the token: a
// fault (whose text echoes the token, masked), HTTP 500, a body that is not XML, an envelope
// cut short and an answer past a 1 s time limit. `chama(opcoes)` makes the call on a client
// with those options. The operation is left scripted with a plain envelope (code 200).
template <class F>
void ConfereFalhas(fake_tms::FakeTms& fake, const std::string& operacao, F&& chama) {
    const struct {
        fake_tms::Tipo tipo;
        std::string texto;
    } casos[] = {
        {fake_tms::Tipo::Falha, "O serviço recusou a chamada " + operacao + ": Recusado para o token ******"},
        {fake_tms::Tipo::Http500, "respondeu HTTP 500 à chamada " + operacao},
        {fake_tms::Tipo::NaoXml, "O texto não é um XML legível"},
        {fake_tms::Tipo::Cortada, "O texto não é um XML legível"},
        {fake_tms::Tipo::Lenta, "não respondeu dentro do tempo limite de 1 s"},
    };
    auto opcoes = OpcoesDoFake(fake);
    opcoes.http.tempoLimiteSegundos = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(operacao + ": " + c.texto);
        fake_tms::Resposta r;
        r.tipo = c.tipo;
        r.texto = "Recusado para o token " + fake.Token();
        fake.DefineResposta(operacao, r);
        auto chamada = [&] { chama(opcoes); };
        const std::string texto = c.tipo == fake_tms::Tipo::Lenta ? ErroSemToken<net::EHttp>(fake, chamada)
                                                                  : ErroSemToken<net::ESoap>(fake, chamada);
        EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
    }
    // A plain envelope again, on a client that waits out the slow answer still being served.
    fake.DefineResposta(operacao, fake_tms::Resposta{});
    chama(OpcoesDoFake(fake));
}

}  // namespace tms::testes
