#pragma once
// What the tests of every endpoint need to call the loopback service: a client's options
// as the window sets them (the token header, the fake's certificate trusted) and the text
// of an error, which must never carry the access token.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace tms::testes
