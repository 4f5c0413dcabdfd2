#pragma once
// A SOAP client for document-style services described by a contract unit
// (platform/net/contract): SOAP 1.2 ("application/soap+xml; charset=utf-8;
// action=...") or 1.1 ("text/xml" with SOAPAction), document/literal wrapped or rpc, text
// header elements, over the HTTP client (its time limits and verified TLS). The body is
// written and the answer read by the contract's one writer and reader; the answer is read
// with the project's XML reader (bounded, no DOCTYPE).
//
// Failures: a transport failure raises EHttp; a fault of either version, an HTTP status
// other than 200 and an answer that is not a readable envelope raise ESoap; a business
// code comes back inside the answer object. No error text holds the request or a header's
// value (the access token travels in one).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Http.h"
#include "platform/net/Soap.h"
#include "platform/net/contract/Objeto.h"
#include "platform/net/contract/Registro.h"

namespace net {

enum class VersaoSoap { Soap11, Soap12 };

inline constexpr const char* kEnvelopeSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kEnvelopeSoap12 = "http://www.w3.org/2003/05/soap-envelope";

// One element of the SOAP header: <nome xmlns="espaco">valor</nome>. A secret value
// (the default) is shown as "******" to the hooks.
struct CabecalhoSoap {
    std::string nome;
    std::string espaco;
    std::string valor;
    bool secreto = true;
};

struct OpcoesSoapDocumento {
    VersaoSoap versao = VersaoSoap::Soap12;
    std::vector<CabecalhoSoap> cabecalhos;
    // They see the request just before it goes (secret header values masked) and the
    // answer's text as it came, for the caller's own log.
    std::function<void(std::string_view operacao, const std::string& pedido)> antesDeEnviar;
    std::function<void(std::string_view operacao, const std::string& resposta)> depoisDeReceber;
    OpcoesHttp http;
};

// Text for an XML element: "&", "<" and ">" escaped, and the control characters XML
// cannot carry written as "?" (a fault's or a header's text, never a contract's value,
// which the writer refuses instead).
std::string EscapaTextoXml(std::string_view texto);

// The whole envelope of one call (exposed for the fakes' tests); `mascarar` puts
// "******" in place of the secret header values.
std::string EnvelopeDocumento(const contrato::Registro& registro, VersaoSoap versao,
                              const std::vector<CabecalhoSoap>& cabecalhos, const contrato::Operacao& op,
                              const std::vector<contrato::Valor>& parametros, bool mascarar = false);

// The operation's result from an answer's text: nullptr when the result element is
// absent or nil; ESoap for a fault (its text), an envelope of the other version or an
// unreadable answer. `endereco` names the service in the messages. The text may hold up
// to `limite` bytes (never less than the XML reader's own cap): the answer's HTTP cap.
std::unique_ptr<contrato::Objeto> LeRespostaDocumento(const contrato::Registro& registro, VersaoSoap versao,
                                                      const contrato::Operacao& op, const std::string& corpo,
                                                      const std::string& endereco, std::size_t limite = 0);

class ClienteSoapDocumento {
public:
    ClienteSoapDocumento(const contrato::Registro& registro, OpcoesSoapDocumento opcoes = {});

    const contrato::Registro& Unidade() const { return *registro_; }
    OpcoesSoapDocumento& Opcoes() { return opcoes_; }
    void DefineEndereco(std::string endereco) { endereco_ = std::move(endereco); }
    const std::string& Endereco() const { return endereco_; }

    // Posts the call: one value per parameter, in order. An empty address is refused.
    std::unique_ptr<contrato::Objeto> Chamar(std::string_view operacao, const std::vector<contrato::Valor>& parametros);

private:
    const contrato::Registro* registro_;
    OpcoesSoapDocumento opcoes_;
    std::string endereco_;
};

}  // namespace net
