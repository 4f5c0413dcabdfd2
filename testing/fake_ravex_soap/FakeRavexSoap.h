#pragma once
// A loopback stand-in of Ravex's SOAP trip-monitoring service (SOAP 1.1, ASMX style),
// always on TLS with a certificate made at start for 127.0.0.1. It checks what the service
// checks: a POST of "text/xml" with the SOAPAction of the operation, a SOAP 1.1 envelope
// whose body is read strictly against the Ravex contract unit (unknown, missing or
// out-of-order elements, wrong namespaces and values not of their kind are a fault), and the
// login and password (refused with Id 0). It keeps the trips it took by their identifier
// (the load list): a second trip of one identifier is refused (Id 0), and a cancellation
// must name a trip it holds, with its identifier, not cancelled yet (Id 0 otherwise).
// Accepted trips get ids from 5501 up. Scripted answers replace the next ones: a given Id
// and message, a SOAP fault, a late answer (past a client's time-out) or garbage.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fake_ravex_soap {

struct Opcoes {
    std::filesystem::path pasta = std::filesystem::temp_directory_path();  // for the certificate
    std::string login = "korva-ravex-soap";
    std::string senha = "s3nh@-ravex-soap";
};

// One request as the service read it.
struct Chamada {
    std::string operacao, acao, tipo, corpo;
};

// A trip the service holds, with the request's text that made it.
struct Viagem {
    int id = 0;
    std::string identificador, corpo;
    bool cancelada = false;
    std::string anomalia;  // of the cancellation
};

// What the next call answers instead of the service's own answer.
struct Roteiro {
    enum class Tipo { Retorno, Falha, Demora, Lixo } tipo = Tipo::Retorno;
    int id = 0;              // Retorno: the answer's Id
    std::string mensagem;    // Retorno: its Mensagem; Falha: the faultstring
    int segundos = 0;        // Demora
};

class FakeRavexSoap {
public:
    explicit FakeRavexSoap(Opcoes opcoes = {});
    ~FakeRavexSoap();
    FakeRavexSoap(const FakeRavexSoap&) = delete;
    FakeRavexSoap& operator=(const FakeRavexSoap&) = delete;

    // "https://127.0.0.1:<port>/sivirafull/Service.asmx".
    std::string Endereco() const;
    std::string ArquivoCertificado() const;
    const Opcoes& Configuracao() const;

    // The next calls, in order, answer these.
    void Roteiriza(Roteiro r);
    // A trip the service already holds (sent by an earlier session).
    void AdicionaViagem(int id, const std::string& identificador);
    std::vector<Chamada> Chamadas() const;
    std::vector<Viagem> Viagens() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_ravex_soap
