#pragma once
// A loopback stand-in of the postal-code SOAP service (ISDMCep), always on TLS with a
// certificate made at start for 127.0.0.1. It checks each request as the service does
// (POST to its SOAP path, a SOAP 1.1 content type, the action "urn:U_SDM-ISDMCep#" and a
// known operation, the installation's authentication values, the call read strictly
// against the contract)
// and answers the addresses it holds: a code's address, or the addresses matching a
// search. A refused request gets a SOAP fault. Every request is recorded.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fake_cep {

struct Endereco {
    std::string cod_munic, cep, endereco, uf, nome_munic, bairro;  // cep: eight digits
};

struct Opcoes {
    std::filesystem::path pasta = std::filesystem::temp_directory_path();  // for the certificate
    std::string hashAut = "hash-da-instalacao";
    std::string info = "info-da-instalacao";
    std::vector<Endereco> enderecos;
};

struct Chamada {
    std::string operacao;  // empty when the request was not read
    std::string cep;       // ConsultaCep's code as sent
    std::string recusa;    // why it was refused; empty when answered
};

// How every later answer goes wrong.
enum class Falha { Nenhuma, Http500, Fecha, Demora };

// The service's SOAP path below its host.
inline constexpr const char* kCaminho = "/WS/ConsultaCepWS.dll/soap/ISDMCep";

class FakeCep {
public:
    explicit FakeCep(Opcoes opcoes = {});
    ~FakeCep();
    FakeCep(const FakeCep&) = delete;
    FakeCep& operator=(const FakeCep&) = delete;

    // "https://127.0.0.1:<port>".
    std::string Host() const;
    std::string ArquivoCertificado() const;
    void DefineFalha(Falha falha);
    std::vector<Chamada> Chamadas() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// The small set of addresses the scripted sessions and the demo use.
std::vector<Endereco> EnderecosExemplo();

}  // namespace fake_cep
