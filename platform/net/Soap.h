#pragma once
// A small SOAP 1.1 client for RPC-style services over the HTTP client: one operation with
// text parameters, one text answer. The envelope goes in the service's encoding (the
// insurers' services speak ISO-8859-1); the answer comes back as UTF-8. The request holds
// the caller's credentials, so it is never logged, kept or put into an error text.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/net/Http.h"

namespace net {

// The service answered with a SOAP fault, another status than 200, or no answer element.
class ESoap : public core::Exception {
public:
    using core::Exception::Exception;
};

struct ServicoSoap {
    std::string endereco;      // the endpoint ("https://..."); the request is posted there
    std::string espacoNomes;   // "urn:ATMWebSvr"
    std::string codificacao = "ISO-8859-1";
    // The SOAP action; "%operationName%" is replaced by the operation's name.
    std::string acao;
};

// The envelope of one call (exposed for tests: the fakes and the tests read it).
std::string EnvelopeSoap(const ServicoSoap& servico, const std::string& operacao,
                         const std::vector<std::pair<std::string, std::string>>& parametros);

// The text of the answer's first element inside "<operation>Response", unescaped and in
// UTF-8; raises ESoap for a fault (its faultstring) or an answer without it.
std::string LerRespostaSoap(const std::string& corpo, const std::string& operacao);

class ClienteSoap {
public:
    explicit ClienteSoap(ServicoSoap servico, OpcoesHttp opcoes = {})
        : servico_(std::move(servico)), http_(std::move(opcoes)) {}

    // Posts the call and returns the answer's text. Transport failures raise EHttp (whose
    // text names the address without its query), service failures ESoap.
    std::string Chamar(const std::string& operacao, const std::vector<std::pair<std::string, std::string>>& parametros);

private:
    ServicoSoap servico_;
    ClienteHttp http_;
};

}  // namespace net
