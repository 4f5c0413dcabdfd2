#pragma once
// The taxpayer registration lookup: the registration of a CNPJ in a state, asked of the
// document-manager server ("/ManagerAPIWeb/nfe/conscad", which relays the tax
// authority's answer) and kept one day in KORVA.CACHE_CADASTRO, so a customer on many
// orders is asked for once. `TF_SEFAZ` of the order list runs it without a window.
// The server's user and password go only into the request's authorisation header; no
// text this writes (progress, reason, error) carries them.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/Http.h"

namespace integrations {

// What one lookup read from the answer (all text, empty when absent).
struct TXMLCadastro {
    std::string XML, SituacaoRetorno, MotivoRetorno, SituacaoCadastro, Nome, Fantasia, CNPJ, IE, Endereco, Numero,
        Bairro, Cidade, CEP, UF, RegimeApuracao, CNAE;
};

// The text between the first "<tag>" and the first "</tag>"; empty when either is missing.
std::string GetValueTag(const std::string& tag, const std::string& xml);
// The text in base64 (HTTP basic authentication).
std::string Base64(const std::string& s);
// Whether `parte` occurs in `texto` (case-sensitive).
bool FindString(const std::string& parte, const std::string& texto);
// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and numeric entities decoded.
std::string DecodificaEntidades(const std::string& texto);

class ConsultaCadastro {
public:
    // `opcoes` carries the trusted CA file (tests); the time limits are set here.
    explicit ConsultaCadastro(net::OpcoesHttp opcoes = {});
    virtual ~ConsultaCadastro() = default;

    // The registration of `cnpj` in `uf`: 0 enabled (cSit 1), 1 any other situation, -1
    // no registration (not a taxpayer, or with FalhaComunicacao no answer at all). Raises
    // nothing; the answer stays in XMLCadastro.
    virtual int ConsultaCNPJ(std::int64_t codigoEmpresa, const std::string& cnpj, const std::string& uf);

    TXMLCadastro XMLCadastro;
    // The last lookup never reached a registration answer: settings missing, no
    // connection, time-out, an HTTP error, the server's own failure, or the authority
    // refusing the query (any status but 111, 112 and "not a taxpayer" 259/261/264). Its
    // -1 then means "not consulted", never an exempt taxpayer; nothing of it is cached.
    bool FalhaComunicacao = false;
    // Each step's progress text (the window's label).
    std::function<void(const std::string&)> Progresso;

    // Seconds the server may take to answer; the connection gets the same bound.
    static constexpr long kTempoLimiteSegundos = 12;

private:
    void Mostra(const std::string& texto);
    // The request with its cache; a failure leaves its reason in MotivoRetorno.
    void ConsultaCadastroManager(const std::string& cnpj, const std::string& uf, TXMLCadastro& r);
    net::OpcoesHttp opcoes_;
};

}  // namespace integrations
