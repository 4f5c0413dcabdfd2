#pragma once
// A loopback stand-in of the card acquirer's checkout API (payment links), always on TLS
// with a certificate made at start for 127.0.0.1. It hands out bearer tokens for the
// client's basic credentials, creates links, deletes them, answers the payments made
// through a link and voids an order, and keeps every request it received.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testing/tls/ServidorHttps.h"

namespace fake_checkout {

// One request as the service read it.
struct Chamada {
    std::string metodo, caminho, autorizacao, corpo;
};

// A scripted answer (status and body as sent) and how it goes wrong on the wire.
using testing_tls::Falha;
using testing_tls::Resposta;

struct Opcoes {
    std::filesystem::path pasta = std::filesystem::temp_directory_path();  // for the certificate
    std::string usuario = "cliente-checkout";
    std::string senha = "s3gr3do-do-cliente";
};

// The paths it serves, under Endereco():
//   POST   token                         basic credentials -> access_token, expires_in
//   POST   products                      a link: id, shortUrl, price (as sent), expirationDate
//   DELETE products/<id>                 204
//   GET    products/<id>/payments        the payments scripted for the link ({"orders":[]})
//   PUT    products/<id>                 the link updated: id, shortUrl, price (as sent)
//   GET    products/<id>                 the link: id, shortUrl, price
//   PUT    orders/<number>/void[?amount] {"status":5}
//   PUT    orders/<number>/capture[?amount]  {"status":2}; refused (400) above the
//                                        authorised amount, for an order not authorised
//                                        (404) and for one already captured (400)
//   GET    orders/<number>               the order: cart item price, payment status,
//                                        dates, brand and authorisation code
// Any other request, or one without the current bearer token, answers 401 or 404.
class FakeCheckout {
public:
    explicit FakeCheckout(Opcoes opcoes = {});
    ~FakeCheckout();
    FakeCheckout(const FakeCheckout&) = delete;
    FakeCheckout& operator=(const FakeCheckout&) = delete;

    // "https://127.0.0.1:<port>/api".
    std::string Endereco() const;
    std::string ArquivoCertificado() const;

    // Every later request of `metodo` whose path begins with `prefixo` (below the base)
    // answers this instead.
    void DefineResposta(const std::string& metodo, const std::string& prefixo, Resposta resposta);
    // A link made earlier (a demo's order that already holds one).
    void AdicionaLink(const std::string& idLink);
    // The payments a link's query answers.
    void DefinePagamentos(const std::string& idLink, const std::string& json);
    // A checkout order whose payment of `centavos` the customer authorised.
    void DefineAutorizacao(const std::string& orderNumber, long long centavos);
    // The amount captured of an order (-1: none).
    long long Capturado(const std::string& orderNumber) const;
    std::vector<Chamada> Chamadas() const;
    // Links alive at the service (created and not deleted).
    std::vector<std::string> LinksAtivos() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_checkout
