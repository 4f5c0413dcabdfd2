#pragma once
// A loopback stand-in of the trip-monitoring providers Trafegus, Pathfind and Ravex, always
// on TLS with a certificate made at start for 127.0.0.1. Pathfind and Ravex are described
// beside their resources below; what follows is Trafegus. It checks what Trafegus checks (basic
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
    // Pathfind's login ("operationCode" is the API's domain) and Ravex's password grant.
    std::string operadorPathfind = "frigorifico-modelo";
    std::string usuarioPathfind = "korva-pathfind";
    std::string senhaPathfind = "s3nh@-pathfind";
    std::string usuarioRavex = "korva-ravex";
    std::string senhaRavex = "s3nh@-ravex";
};

// A route Pathfind planned: its points of interest and how far its release went
// ("planejada", "carregada", "liberando", "liberada").
struct RotaPathfind {
    std::string id;
    std::vector<std::string> pois;
    std::string estado = "planejada";
    int consultasPendentes = 0;  // release queries answered "PENDING" before "DONE"
};

// What Ravex holds of an invoiced trip: its deliveries, invoices and items by their ids.
struct ViagemRavex {
    std::string id, identificador, documento;
    bool cancelada = false;
    std::vector<std::pair<std::string, std::string>> entregas;  // id, pontoReferenciaId
    std::vector<std::pair<std::string, std::string>> notas;     // id, entrega id
    std::vector<std::pair<std::string, std::string>> itens;     // id, nota id
};

// A route of Ravex's planner: its plate, distance and orders (loading order; empty: null).
struct RotaRavex {
    std::string id, placa;
    std::string metros;  // as the planner writes it ("12500", "12500.0")
    std::vector<std::pair<std::string, std::string>> pedidos;
};

// A registration Ravex took for route planning: its kind ("tipoveiculo", "veiculo", ...),
// its id, its key (the plate, the code, the order number) and the body that made it.
struct CadastroRavex {
    std::string tipo, id, chave, corpo;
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

// Pathfind, below EnderecoPathfind() (bearer token from its JSON login):
//   POST login                      {"operationCode","userCode","uuid"} -> {"token":..}
//   POST carregamento               [{"idRoute":"<id>","pois":["<poi>",..]}] -> 200 {}
//   POST rota/<id>/liberacao        {} -> 202 {"status":"PENDING"} (the route loaded first)
//   GET  rota/<id>/liberacao        -> {"status":"PENDING"|"DONE"}
//   POST rota/<id>/reversao         {} -> {"status":"REVERTED"} (a released route only)
std::vector<std::pair<std::string, std::string>> RecursosPathfind();
// Ravex, below EnderecoRavex() (bearer token from the password grant; every answer
// {"success":true|false,"data":..}):
//   POST oauth/token                                 form grant_type=password -> access_token
//   GET  viagem/identificador/<n>                    the trip of a load list, 404 when none
//   POST viagem                                      the trip -> its id
//   PUT  viagem/<id>/cancelamento                    {"motivoId":20020}
//   GET  viagem/<id>/entrega/<ponto>                 the delivery to a point, 404 when none
//   POST viagem/<id>/entrega                         a delivery -> its id
//   POST viagem/<id>/entrega/<e>/nota                an invoice of delivery e -> its id
//   POST viagem/<id>/entrega/<e>/nota/<n>/item       an item of invoice n -> its id
//   GET  rotas?pDataInicial=..&pDataFinal=..         the planned routes of one day
//   GET  rotas/<id>/pedidos                          the orders of a route
//   PUT  rotas/<id>/cancelamento, PUT rotas/<id>/pedidos/cancelamento   {}
//   POST tipoveiculo                                 a vehicle type -> its id
//   GET  transportadora/documento/<cnpj>             {"id":..} of a carrier, 404 when none
//   POST veiculo                                     a vehicle of a known type and carrier -> its id
//   POST gruporeferencia, POST produto               a reference group, a product -> its id
//   GET  estado?sigla=..&pais=Brasil, GET cidade?estadoId=..&nome=..   {"id":..}, 404 when none
//   POST pontoreferencia                             a customer of a group in a city -> its id
//   POST pedido                                      an order of a reference point -> its id
//   POST pedido/<id>/item                            an item of an order Ravex holds -> its id
std::vector<std::pair<std::string, std::string>> RecursosRavex();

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
    // Drops every answer DefineResposta gave: the service answers as itself again.
    void LimpaRespostas();
    // Records Trafegus already holds: a vehicle by plate, a person by CPF, a carrier by document.
    void AdicionaVeiculo(const std::string& placa, const std::string& codigo);
    void AdicionaMotorista(const std::string& cpf, const std::string& codigo);
    void AdicionaTransportador(const std::string& documento, const std::string& codigo);

    // "https://127.0.0.1:<port>/pathfind/" and "…/ravex/".
    std::string EnderecoPathfind() const;
    std::string EnderecoRavex() const;
    void AdicionaRotaPathfind(RotaPathfind rota);
    std::vector<RotaPathfind> RotasPathfind() const;
    void AdicionaRotaRavex(RotaRavex rota);
    std::vector<ViagemRavex> ViagensRavex() const;
    // A carrier Ravex already knows by its document, and the registrations it took.
    void AdicionaTransportadoraRavex(const std::string& documento, const std::string& id);
    std::vector<CadastroRavex> CadastrosRavex() const;
    // Route ids whose route, and whose orders, were cancelled at the planner.
    std::vector<std::string> RotasCanceladas() const;
    std::vector<std::string> PedidosCancelados() const;

    std::vector<Chamada> Chamadas() const;
    std::vector<Viagem> Viagens() const;
    // Tokens handed out so far.
    int TokensEmitidos() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_trips
