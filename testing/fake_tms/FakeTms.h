#pragma once
// A loopback stand-in of the transport-management service's SOAP endpoints, always on TLS
// with a certificate made at start for 127.0.0.1. It serves each registered contract unit
// under its service file ("/ZIZ.WebService/Cargas.svc") and checks every request as the
// service does: the method and path, the content type and action of the SOAP version the
// envelope is in, the access token in the header, and the body against the unit's
// registry (the operation of the action, its parameters in order and namespace, their
// members' order, namespaces, required elements, kinds and enumeration values). A request
// that fails a check gets the answer the service gives it (HTTP 404, 405 or 415, or a SOAP
// fault naming the fault); one that passes gets the answer a test scripted for its
// operation, by default an envelope with code 200. Every request is recorded.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/contract/Objeto.h"
#include "platform/net/contract/Registro.h"

namespace fake_tms {

// What the answer to an operation is.
enum class Tipo {
    Envelope,    // the result class with the code, message, date and status below
    SemObjeto,   // a response without its result element
    Falha,       // a SOAP fault (of the request's version) with `texto`
    Http500,     // HTTP 500 with a page that is no envelope
    Lenta,       // the envelope, after `segundos`
    NaoXml,      // a body that is not XML
    Cortada,     // the envelope cut in the middle
};

struct Resposta {
    Tipo tipo = Tipo::Envelope;
    int codigo = 200;
    std::string mensagem = "Sucesso";
    std::string dataRetorno = "19/12/2026 10:15:00";
    bool status = true;
    // Fills the envelope's payload (Objeto) and anything else a test wants in it.
    std::function<void(net::contrato::Objeto& envelope, const net::contrato::Registro& unidade)> preenche;
    std::string texto = "Erro interno do serviço";
    int segundos = 3;
};

// The service's refusal of a request it read: its business code and message, status false.
Resposta Recusa(int codigo, std::string mensagem);

// One request as the fake read it.
struct Chamada {
    std::string servico;      // "Cargas.svc"
    std::string metodo, caminho, tipoConteudo, soapAction;
    std::string versao;       // "1.1", "1.2" or empty when the envelope was not read
    std::string operacao;
    std::string token;
    std::string corpo;
    // The values of the parameters, in order, when the request passed every check.
    std::vector<net::contrato::Valor> parametros;
    // Empty when the request was accepted; otherwise what the fake refused it for.
    std::string recusa;
};

struct Opcoes {
    std::filesystem::path pasta = std::filesystem::temp_directory_path();  // for the certificate
    std::string token = "7f3c9a1e-5b2d-4c8e-9a6f-tms-demo";
};

class FakeTms {
public:
    explicit FakeTms(Opcoes opcoes = {});
    ~FakeTms();
    FakeTms(const FakeTms&) = delete;
    FakeTms& operator=(const FakeTms&) = delete;

    // Serves a unit under "/ZIZ.WebService/<servico>".
    void Registra(const std::string& servico, const net::contrato::Registro& unidade);

    // "https://127.0.0.1:<port>/ZIZ.WebService": the base address the window configures.
    std::string Base() const;
    std::string Endereco(const std::string& servico) const { return Base() + "/" + servico; }
    std::string ArquivoCertificado() const;
    const std::string& Token() const;

    void DefineResposta(const std::string& operacao, Resposta resposta);
    // What an endpoint does with a request that passed every check, from the parameters
    // read: the answer it gives (an envelope of the operation's result class, filled as it
    // sees fit, or a refusal in its code and message). It runs under the fake's lock. A
    // scripted answer for the operation (DefineResposta) comes before it.
    using Comportamento = std::function<Resposta(const Chamada& chamada)>;
    void DefineComportamento(const std::string& servico, const std::string& operacao, Comportamento comportamento);
    std::vector<std::shared_ptr<const Chamada>> Chamadas() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_tms
