// Trip monitoring and route planning of the soap works (company 2, Pathfind) and the
// agribusiness company (3, Ravex), added by SQL after the other rows (no draw): each provider's
// API with its login and resources, the company's settings pointing at it, the customers of
// the two companies' orders with a type (retail or wholesale) and the coordinates of their
// town on their own and their delivery place's address, and the Pathfind company's orders on
// load lists with a route and a point of interest each. The frigorífico (company 1) keeps its
// settings, so nothing of its invoices calls a provider. Keys no row holds; no NF-e row.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"

namespace demo {

namespace {

struct Recurso {
    const char* nome;
    const char* caminho;
};

// What each provider answers, as paths below its address.
const std::vector<Recurso> kRecursosPathfind{{"Authenticate", "login"},
                                              {"confirmarCarregamento", "carregamento"},
                                              {"consultarliberacaoViagem", "rota/:idRoute/liberacao"},
                                              {"liberarViagem", "rota/:idRoute/liberacao"},
                                              {"consultaliberacaoViagem", "rota/:idRoute/liberacao"},
                                              {"reverterliberacaoViagem", "rota/:idRoute/reversao"}};

const std::vector<Recurso> kRecursosRavex{
    {"Authenticate", "oauth/token"},
    {"localizarViagemFaturadaIdentificador", "viagem/identificador/"},
    {"enviarViagemFaturada", "viagem"},
    {"cancelarViagemFaturada", "viagem/:id_viagem_monitoramento/cancelamento"},
    {"localizarEntrega", "viagem/:id_viagem_monitoramento/entrega/:id_integracao_ravex_pedido"},
    {"enviarEntregas", "viagem/:id_viagem_monitoramento/entrega"},
    {"enviarNotasFiscais", "viagem/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota"},
    {"enviarItensNotasFiscais",
     "viagem/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota/:id_integracao_monitoramento_nota/item"},
    {"obterRotas", "rotas?"},
    {"obterItensRota", "rotas/:id_rota/pedidos"},
    {"cancelarRota", "rotas/:roteiro_integracao_ravex/cancelamento"},
    {"cancelarPedido", "rotas/:roteiro_integracao_ravex/pedidos/cancelamento"},
    {"enviarTipoVeiculo", "tipoveiculo"},
    {"localizarTransportadora", "transportadora/documento/"},
    {"enviarVeiculo", "veiculo"},
    {"enviarGrupoReferencia", "gruporeferencia"},
    {"enviarProdutos", "produto"},
    {"enviarPedido", "pedido"},
    {"enviarItensPedido", "pedido/:id_pedido/item"},
    {"obterEstado", "estado?sigla=:sigla&pais=:pais"},
    {"obterCidade", "cidade?estadoId=:estadoId&nome=:nome"},
    {"enviarPontoReferencia", "pontoreferencia"}};

struct Coordenada {
    const char* cidade;
    const char* latitude;
    const char* longitude;
    const char* norte;  // the delivery place's latitude, a kilometre north
};

// The centre of each town of the demo's parties.
const std::vector<Coordenada> kCoordenadas{
    {"CAMPO GRANDE", "-20.4697", "-54.6201", "-20.4607"}, {"DOURADOS", "-22.2231", "-54.8118", "-22.2141"},
    {"TRES LAGOAS", "-20.7849", "-51.7007", "-20.7759"},  {"CUIABA", "-15.6014", "-56.0979", "-15.5924"},
    {"RONDONOPOLIS", "-16.4673", "-54.6372", "-16.4583"}, {"GOIANIA", "-16.6869", "-49.2648", "-16.6779"},
    {"RIO VERDE", "-17.7923", "-50.9192", "-17.7833"},    {"SAO PAULO", "-23.5505", "-46.6333", "-23.5415"},
    {"CAMPINAS", "-22.9099", "-47.0626", "-22.9009"},     {"LONDRINA", "-23.3045", "-51.1696", "-23.2955"},
    {"UBERLANDIA", "-18.9186", "-48.2772", "-18.9096"},   {"PRESIDENTE PRUDENTE", "-22.1256", "-51.3889", "-22.1166"}};

// The customers of the provider companies' orders.
const char* const kClientesMonitorados =
    "SELECT DISTINCT P.CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA IN (2, 3)";

std::int64_t Api(db::Engine& e, const char* nome, const char* url, const char* dominio, const char* usuario,
                 const char* senha, const std::vector<Recurso>& recursos) {
    const std::int64_t api = ChavesLivres(e, "KORVA_MAT.INTEGRACAO_API", "ID_INTEGRACAO_API", 1)[0];
    Executa(e,
            "INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, DOMINIO, USUARIO, SENHA) "
            "VALUES (:A, :N, :U, :D, :US, :S)",
            {BindNumero("A", double(api)), BindTexto("N", nome), BindTexto("U", url),
             dominio ? BindTexto("D", dominio) : db::Bind{"D", db::FieldType::String, db::ParamDir::In, db::Value()},
             BindTexto("US", usuario), BindTexto("S", senha)});
    const std::vector<std::int64_t> chaves =
        ChavesLivres(e, "KORVA_MAT.INTEGRACAO_RECURSO", "ID_INTEGRACAO_RECURSO", recursos.size());
    for (size_t k = 0; k < recursos.size(); ++k)
        Executa(e,
                "INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                "STORED_PROCEDURE) VALUES (:R, :A, :N, :C)",
                {BindNumero("R", double(chaves[k])), BindNumero("A", double(api)),
                 BindTexto("N", recursos[k].nome), BindTexto("C", recursos[k].caminho)});
    return api;
}

}  // namespace

void MonitoramentoViagens(db::Engine& e) {
    if (Numero(Escalar(e, "SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA IN (2, 3)")) < 2) return;
    // The address is the providers' stand-in on this machine; a session that runs the fake
    // points the rows at its port.
    const std::int64_t pathfind = Api(e, "Pathfind", "http://127.0.0.1/pathfind/", "frigorifico-modelo",
                                      "korva-pathfind", "demo-pathfind", kRecursosPathfind);
    const std::int64_t ravex =
        Api(e, "Ravex", "http://127.0.0.1/ravex/", nullptr, "korva-ravex", "demo-ravex", kRecursosRavex);
    Executa(e,
            "UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'P', UTILIZA_MONITORAMENTO_VIAGEM = 1, "
            "ID_API_CARGA_PATHFIND = :A WHERE CODIGO_EMPRESA = :E",
            {BindNumero("A", double(pathfind)), BindNumero("E", kEmpresaSaboaria)});
    Executa(e,
            "UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X', UTILIZA_MONITORAMENTO_VIAGEM = 1, "
            "ID_API_RAVEX = :A, ID_EMPRESA_RAVEX = '77', ID_EMBARCADOR_RAVEX = '88', FRETE_PADRAO = 1 "
            "WHERE CODIGO_EMPRESA = :E",
            {BindNumero("A", double(ravex)), BindNumero("E", kEmpresaAgro)});

    // Retail for people and stores, wholesale for the companies that buy by the load: a
    // customer with an even code is retail.
    const std::vector<std::int64_t> tipos = ChavesLivres(e, "KORVA_FIN.TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE", 2);
    Executa(e, "INSERT INTO KORVA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (:T, 'VAREJO')",
            {BindNumero("T", double(tipos[0]))});
    Executa(e, "INSERT INTO KORVA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (:T, 'ATACADO')",
            {BindNumero("T", double(tipos[1]))});
    Executa(e,
            std::string("INSERT INTO KORVA_FIN.CLIENTE (ID_ENTIDADE, SEQUENCIAL_TIPO_CLIENTE) "
                        "SELECT C.ID_ENTIDADE, CASE WHEN MOD(C.CODIGO_CLIENTE, 2) = 0 THEN :V ELSE :A END "
                        "FROM KORVA_VEN.CLIENTE C WHERE C.ID_ENTIDADE IS NOT NULL AND C.CODIGO_CLIENTE IN (") +
                kClientesMonitorados +
                ") AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE F WHERE F.ID_ENTIDADE = C.ID_ENTIDADE)",
            {BindNumero("V", double(tipos[0])), BindNumero("A", double(tipos[1]))});
    // The delivery place is the customer's branch across town: a kilometre or so north.
    for (const Coordenada& c : kCoordenadas) {
        Executa(e,
                std::string("UPDATE KORVA_VEN.CLIENTE SET LATITUDE = :LA, LONGITUDE = :LO WHERE CIDADE = :C AND "
                            "CODIGO_CLIENTE IN (") + kClientesMonitorados + ")",
                {BindTexto("LA", c.latitude), BindTexto("LO", c.longitude), BindTexto("C", c.cidade)});
        Executa(e,
                std::string("UPDATE KORVA_FIN.LOCAL_ENTREGA SET LATITUDE = :LA, LONGITUDE = :LO WHERE CIDADE = :C "
                            "AND CODIGO_CLIENTE IN (") + kClientesMonitorados + ")",
                {BindTexto("LA", c.norte), BindTexto("LO", c.longitude), BindTexto("C", c.cidade)});
    }
    // Pathfind plans the soap works' routes: a route per load list, a point of interest per order.
    Executa(e,
            "UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = TO_CHAR(4000 + SEQUENCIAL_ROMANEIO), "
            "ROTA_MONITORAMENTO_POI = 'POI-' || SEQUENCIAL_PEDIDO WHERE CODIGO_EMPRESA = :E AND "
            "SEQUENCIAL_ROMANEIO IS NOT NULL",
            {BindNumero("E", kEmpresaSaboaria)});
}

}  // namespace demo

namespace demo {

// Placeholder filled below.
void RastreioViagens(db::Engine&) {}

}  // namespace demo
