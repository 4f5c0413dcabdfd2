#pragma once
// A loopback stand-in of the trip-monitoring provider Trafegus, always on TLS with a
// certificate made at start for 127.0.0.1. It checks what Trafegus checks (basic
// credentials, the application header, the members and types of each body, that a trip
// names a vehicle, driver and carrier it knows), keeps vehicles, drivers, assistants,
// carriers and trips, answers refusals as Trafegus does ({"error":[...]}), and records
// every request it received. A login resource of the OAuth2 password grant serves the
// token tests of the providers that use a bearer token.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "testing/tls/ServidorHttps.h"

namespace fake_trips {

using testing_tls::Falha;
using testing_tls::Resposta;

// One request as the service read it.
struct Chamada {
    std::string metodo, caminho, autorizacao, aplicacao, tipo, corpo;
};

struct Opcoes {
    std::filesystem::path pasta = std::filesystem::temp_directory_path();  // for the certificate
    std::string usuario = "korva-trafegus";
    std::string senha = "s3nh@-trafegus";
    std::string aplicacao = "417";  // the application id Trafegus gave the system
};

struct Viagem {
    std::string codigo, status;  // status: "agendada", "efetivada", "cancelada"
    std::string documento;       // the body that created it
};

// The resources it serves, by the names the integration settings give them
// (KORVA_MAT.INTEGRACAO_RECURSO.NOME_RECURSO and the path under Endereco() in
// STORED_PROCEDURE):
//   GET  veiculo/<placa>            {"veiculo":[{"codigo":..}]} or 404 {"error":[..]}
//   GET  ajudante/<cpf>             {"codigo":..} (at the top) or 404
//   POST veiculo                    {"veiculo":[{"placa","tipo_veiculo"}]} -> codigo_veiculo
//   GET  motorista/<cpf>, POST motorista   {"motorista":[{"cpf_motorista","nome"}]} -> codigo_motorista
//   GET  ajudante/<cpf>,  POST ajudante    {"ajudante":[{"cpf_ajudante","nome"}]} -> codigo_embarcador
//   GET  transportador/<documento>, POST transportador -> codigo_transportador
//   POST viagem                     the trip document -> {"viagem":[{"cod_viagem":..}]}
//   PUT  viagem/<id>/status         {"status_viagem":{"id_novo_status":1|2}} -> 201
//   POST oauth/token                form grant_type=password&username&password -> access_token
std::vector<std::pair<std::string, std::string>> Recursos();

class FakeTrips {
public:
    explicit FakeTrips(Opcoes opcoes = {});
    ~FakeTrips();
    FakeTrips(const FakeTrips&) = delete;
    FakeTrips& operator=(const FakeTrips&) = delete;

    // "https://127.0.0.1:<port>/ws/".
    std::string Endereco() const;
    std::string ArquivoCertificado() const;
    const Opcoes& Configuracao() const;

    // Every later request of `metodo` whose path (below the base) begins with `prefixo`
    // answers this instead.
    void DefineResposta(const std::string& metodo, const std::string& prefixo, Resposta resposta);
    // Records Trafegus already holds: a vehicle by plate, a person by CPF, a carrier by document.
    void AdicionaVeiculo(const std::string& placa, const std::string& codigo);
    void AdicionaMotorista(const std::string& cpf, const std::string& codigo);
    void AdicionaTransportador(const std::string& documento, const std::string& codigo);

    std::vector<Chamada> Chamadas() const;
    std::vector<Viagem> Viagens() const;
    // Tokens handed out so far.
    int TokensEmitidos() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_trips
