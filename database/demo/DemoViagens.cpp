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
            {BindChave("A", api), BindTexto("N", nome), BindTexto("U", url),
             dominio ? BindTexto("D", dominio) : db::Bind{"D", db::FieldType::String, db::ParamDir::In, db::Value()},
             BindTexto("US", usuario), BindTexto("S", senha)});
    const std::vector<std::int64_t> chaves =
        ChavesLivres(e, "KORVA_MAT.INTEGRACAO_RECURSO", "ID_INTEGRACAO_RECURSO", recursos.size());
    for (size_t k = 0; k < recursos.size(); ++k)
        Executa(e,
                "INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                "STORED_PROCEDURE) VALUES (:R, :A, :N, :C)",
                {BindChave("R", chaves[k]), BindChave("A", api),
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
            {BindNumero("A", double(pathfind)), BindChave("E", kEmpresaSaboaria)});
    Executa(e,
            "UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X', UTILIZA_MONITORAMENTO_VIAGEM = 1, "
            "ID_API_RAVEX = :A, ID_EMPRESA_RAVEX = '77', ID_EMBARCADOR_RAVEX = '88', FRETE_PADRAO = 1 "
            "WHERE CODIGO_EMPRESA = :E",
            {BindNumero("A", double(ravex)), BindChave("E", kEmpresaAgro)});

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
            {BindChave("E", kEmpresaSaboaria)});
}

}  // namespace demo

namespace demo {

namespace {

// One registration of a slaughter lot: its carcass sides' weights.
struct Animal {
    const char* sexo;
    int dentes;
    double peso1, peso2;
};
const Animal kLoteAbate[] = {{"M", 4, 131.20, 129.85}, {"M", 2, 127.40, 126.10}, {"F", 4, 118.75, 117.90},
                             {"M", 6, 136.05, 134.60}, {"M", 4, 129.30, 128.45}, {"F", 2, 115.60, 114.95}};

std::int64_t Livre(db::Engine& e, const char* tabela, const char* coluna) {
    return ChavesLivres(e, tabela, coluna, 1)[0];
}

// Boxes of the order's boxed cuts (products 4 to 8), as the closing counted them: as many as
// it invoices, their kilos adding up to the item's to the gram, each a batch of production
// table `tabela` of plant `sif`, made the day before the note left and good for a month.
void Caixas(db::Engine& e, std::int64_t pedido, std::int64_t tabela, const char* sif) {
    const std::string itens = "SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :P "
                              "AND I.SEQUENCIAL_PRODUTO BETWEEN 4 AND 8 AND NVL(I.QUANTIDADE_FATURAR, 0) > 0 "
                              "ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";
    std::vector<std::int64_t> chaves;
    for (std::int64_t anterior = 0;;) {
        const db::Value v = Escalar(e, "SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM (" + itens + ") X WHERE "
                                       "X.SEQUENCIAL_ITEM_PEDIDO > :A",
                                    {BindChave("P", pedido), BindNumero("A", double(anterior))});
        if (v.IsNull()) break;
        anterior = Chave64(v);
        chaves.push_back(anterior);
    }
    int caixa = 0;
    for (std::int64_t item : chaves) {
        const db::Binds b{BindChave("I", item)};
        const auto n = std::int64_t(Numero(
            Escalar(e, "SELECT QUANTIDADE_FATURAR FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :I", b)));
        const auto gramas = std::int64_t(
            Numero(Escalar(e, "SELECT ROUND(QUANTIDADE_PESO * 1000) FROM KORVA_VEN.ITEM_PEDIDO "
                              "WHERE SEQUENCIAL_ITEM_PEDIDO = :I", b)));
        const std::vector<std::int64_t> lotes = ChavesLivres(e, "KORVA_VEN.ITEM_PEDIDO_LOTE", "ID_ITEM_PEDIDO_LOTE", n);
        const std::vector<std::int64_t> entradas = ChavesLivres(e, "KORVA_PCP.LOTE_ENTRADA", "ID_LOTE_ENTRADA", n);
        for (std::int64_t k = 0; k < n; ++k) {
            const std::int64_t peso = k + 1 < n ? gramas / n : gramas - (gramas / n) * (n - 1);
            Executa(e, "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) "
                       "VALUES (:L, :I, :K / 1000)",
                    {BindChave("L", lotes[k]), BindChave("I", item), BindNumero("K", double(peso))});
            Executa(e,
                    "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, "
                    "SEQUENCIAL_PRODUTO, ID_TABELA_PCP, DATA_ETIQUETA, DATA_PRODUCAO, DATA_VALIDADE, DATA_ABATE, "
                    "CODIGO_SIF, EXPEDIDO, QUANTIDADE, PESO_LIQUIDO) "
                    "SELECT :E, :L, LPAD(TO_CHAR(P.SEQUENCIAL_ROMANEIO), 6, '0') || LPAD(TO_CHAR(P.SEQUENCIAL_PEDIDO), 6, "
                    "'0') || LPAD(TO_CHAR(:C), 3, '0'), I.SEQUENCIAL_PRODUTO, :T, TRUNC(N.DATA_SAIDA) - 1 + 14.0 / 24, "
                    "TRUNC(N.DATA_SAIDA) - 1 + 14.0 / 24, TRUNC(N.DATA_SAIDA) + 29, TRUNC(N.DATA_SAIDA) - 3, :S, 1, 1, "
                    ":K / 1000 FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = "
                    "I.SEQUENCIAL_PEDIDO JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                    "WHERE I.SEQUENCIAL_ITEM_PEDIDO = :I",
                    {BindChave("E", entradas[k]), BindChave("L", lotes[k]),
                     BindNumero("C", double(++caixa)), BindChave("T", tabela), BindTexto("S", sif),
                     BindNumero("K", double(peso)), BindChave("I", item)});
        }
    }
}

// A production table of hindquarter cuts and its production order: the deboning of the
// quarters of six animals (registrations `registros`), each side a weighed batch of plant
// `sif` on the day before the order's note left; `origem`, when not 0, the company the
// quarters were received from.
std::int64_t Desossa(db::Engine& e, std::int64_t familia, const std::vector<std::int64_t>& registros, const char* sif,
                     std::int64_t origem, std::int64_t pedido) {
    const std::int64_t tabela = Livre(e, "KORVA_PCP.TABELA_PCP", "ID_TABELA_PCP");
    const std::int64_t ordem = Livre(e, "KORVA_PCP.ORDEM_PRODUCAO", "ID_ORDEM_PRODUCAO");
    const std::string dia = "(SELECT TRUNC(MIN(N.DATA_SAIDA)) - 1 FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = :P)";
    Executa(e, "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_FAMILIA, DATA) SELECT :T, :F, " + dia + " FROM DUAL",
            {BindChave("T", tabela), BindChave("F", familia), BindChave("P", pedido)});
    Executa(e,
            "INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, DATA_ABATE, SIF) "
            "SELECT :O, :T, " + dia + " - 2, :S FROM DUAL",
            {BindNumero("O", double(ordem)), BindChave("T", tabela), BindTexto("S", sif),
             BindChave("P", pedido)});
    for (size_t a = 0; a < registros.size(); ++a) {
        const std::int64_t lote = Livre(e, "KORVA_PCP.LOTE_ENTRADA", "ID_LOTE_ENTRADA");
        Executa(e, "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF, QUANTIDADE) VALUES (:L, :S, 1)",
                {BindChave("L", lote), BindTexto("S", sif)});
        Executa(e,
                "INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA, "
                "ID_REGISTRO_ABATE, DATA_MOVIMENTO) SELECT :D, :O, :L, :R, " + dia + " + (7.0 + :A / 4) / 24 FROM DUAL",
                {BindChave("D", Livre(e, "KORVA_PEC.PESAGEM_DESOSSA", "ID_PESAGEM_DESOSSA")),
                 BindNumero("O", double(ordem)), BindChave("L", lote), BindChave("R", registros[a]),
                 BindNumero("A", double(a)), BindChave("P", pedido)});
        Executa(e, "INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) "
                   "VALUES (:Q, :L, :R, :B)",
                {BindChave("Q", Livre(e, "KORVA_PCP.QUARTEIO", "ID_QUARTEIO")), BindChave("L", lote),
                 BindChave("R", registros[a]), BindNumero("B", double(1 + a % 2))});
        if (origem)
            Executa(e,
                    "INSERT INTO KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, ID_LOTE_ENTRADA, "
                    "CODIGO_EMPRESA_ORIGEM) VALUES (:C, :L, :E)",
                    {BindNumero("C", double(Livre(e, "KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                                                  "ID_CONSISTENCIA_ITEM_RECEPCAO"))),
                     BindChave("L", lote), BindChave("E", origem)});
    }
    return tabela;
}

}  // namespace

// What the trip and traceability services read that the draws leave empty (SQL alone, no
// draw, last): the meat distributor (company 4) reports its trips to Ravex's SOAP service
// (layout "R") at a stand-in address; the agribusiness company's own fleet is a monitored
// carrier; the frigorífico's two plants are units, the second (SIF 4567) with its database
// link "NAVIRAI", and the agribusiness and distributor companies with theirs; every product of the
// frigorífico carries its EAN-13 as its barcode. The supermarket network is in the traceability service:
// its newest invoiced order of the frigorífico with boxed cuts ships boxes deboned here from a
// lot of six animals of JOAO BATISTA FERREIRA's farm, slaughtered here; the one before ships
// boxes deboned from quarters received from the second plant, whose slaughter records are
// that plant's (read through its link). Keys no row holds; no note, NF-e or load list.
void RastreioViagens(db::Engine& e) {
    if (Numero(Escalar(e, "SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                       {BindChave("E", kEmpresaDistribuidora)})) == 0)
        return;
    Executa(e,
            "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R', "
            "WEB_SERVICE_URL = 'http://127.0.0.1/ravex-soap/SiviraFullWebService.asmx', "
            "WEB_SERVICE_USUARIO = 'korva-distribuidora', WEB_SERVICE_SENHA = 'demo-ravex-soap', "
            "CODIGO_CANCELAMENTO = '12', TEMPERATURA_MINIMA = 0, TEMPERATURA_MAXIMA = 7 WHERE CODIGO_EMPRESA = :E",
            {BindChave("E", kEmpresaDistribuidora)});
    Executa(e, "UPDATE KORVA_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1 WHERE CGC = "
               "(SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E)",
            {BindChave("E", kEmpresaAgro)});

    const struct {
        std::int64_t empresa;
        const char* descricao;
        const char* link;
    } unidades[] = {{kEmpresaFrigorifico, "FRIGORIFICO KORVA - CAMPO GRANDE (SIF 1234)", nullptr},
                    {kEmpresaFrigorifico, "FRIGORIFICO KORVA - NAVIRAI (SIF 4567)", "NAVIRAI"},
                    {kEmpresaAgro, "KORVA AGRONEGOCIOS - DOURADOS", "DOURADOS"},
                    {kEmpresaDistribuidora, "KORVA DISTRIBUIDORA - CAMPO GRANDE", "DISTRIBUIDORA"}};
    for (const auto& u : unidades)
        Executa(e, "INSERT INTO KORVA.UNIDADE (ID_UNIDADE, CODIGO_EMPRESA, DESCRICAO, DBLINK) VALUES (:U, :E, :D, :L)",
                {BindNumero("U", Numero(Escalar(e, "SELECT KORVA.SQ_UNIDADE.NEXTVAL FROM DUAL"))),
                 BindChave("E", u.empresa), BindTexto("D", u.descricao),
                 u.link ? BindTexto("L", u.link) : db::Bind{"L", db::FieldType::String, db::ParamDir::In, db::Value()}});

    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET CODIGO_BARRA = (SELECT MIN(P.CODIGO_EAN) FROM KORVA_VEN.PRODUTO_EAN P "
               "WHERE P.SEQUENCIAL_PRODUTO = KORVA_MAT.PRODUTO.SEQUENCIAL_PRODUTO AND P.CODIGO_EMPRESA = :E) "
               "WHERE CODIGO_BARRA IS NULL",
            {BindChave("E", kEmpresaFrigorifico)});

    // The network: a head office (its own CNPJ as head office) and its stores.
    const db::Value matriz = Escalar(e, "SELECT MIN(CGC_MATRIZ) FROM KORVA_VEN.CLIENTE WHERE CGC_MATRIZ = CGC");
    if (matriz.IsNull()) return;
    const db::Binds rede{BindTexto("M", matriz.Text())};
    Executa(e,
            "UPDATE KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE ID_ENTIDADE IN (SELECT C.ID_ENTIDADE FROM "
            "KORVA_VEN.CLIENTE C WHERE C.CGC_MATRIZ = :M)",
            rede);
    Executa(e,
            "INSERT INTO KORVA_FIN.CLIENTE (ID_ENTIDADE, ATIVO_SAFE_TRACE) SELECT C.ID_ENTIDADE, 1 FROM KORVA_VEN.CLIENTE C "
            "WHERE C.CGC_MATRIZ = :M AND C.ID_ENTIDADE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE F "
            "WHERE F.ID_ENTIDADE = C.ID_ENTIDADE)",
            rede);
    const std::string pedidos =
        "SELECT P.SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO P JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "WHERE C.CGC_MATRIZ = :M AND P.CODIGO_EMPRESA = " + std::to_string(kEmpresaFrigorifico) +
        " AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) "
        "AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND "
        "I.SEQUENCIAL_PRODUTO BETWEEN 4 AND 8 AND NVL(I.QUANTIDADE_FATURAR, 0) > 0) "
        "AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_VEN.ITEM_PEDIDO_LOTE L ON "
        "L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)";
    const db::Value local = Escalar(e, "SELECT MAX(SEQUENCIAL_PEDIDO) FROM (" + pedidos + ") X", rede);
    if (local.IsNull()) return;
    db::Binds antes = rede;
    antes.push_back(BindNumero("L", Numero(local)));
    const db::Value recebido =
        Escalar(e, "SELECT MAX(SEQUENCIAL_PEDIDO) FROM (" + pedidos + ") X WHERE X.SEQUENCIAL_PEDIDO < :L", antes);

    // The cattle: species, quality, the producer's farm and its purchase, invoice and guide.
    const std::int64_t grupo = Livre(e, "KORVA_PEC.GRUPO_ESPECIE", "ID_GRUPO_ESPECIE");
    Executa(e, "INSERT INTO KORVA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (:G, 'BOVINO')",
            {BindChave("G", grupo)});
    const std::int64_t especie = Livre(e, "KORVA_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO");
    Executa(e, "INSERT INTO KORVA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, ID_GRUPO_ESPECIE) VALUES (:S, :G)",
            {BindChave("S", especie), BindChave("G", grupo)});
    const std::int64_t qualidade = Livre(e, "KORVA_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA");
    Executa(e, "INSERT INTO KORVA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (:Q, 'MEDIANA')",
            {BindNumero("Q", double(qualidade))});
    const std::int64_t fazenda = Livre(e, "KORVA_AGR.PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL");
    Executa(e,
            "INSERT INTO KORVA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, "
            "CODIGO_PAIS, ID_ENTIDADE, NIRF, NUMERO_CAR) SELECT :F, F.NOME_FANTASIA, E.ENDERECO, E.NUMERO, E.BAIRRO, "
            "E.CEP, E.CIDADE, E.UF, 1058, E.ID_ENTIDADE, '8.123.456-2', "
            "'MS-5002704-3F1A2B4C6D8E0F1A2B3C4D5E6F7A8B9C' FROM KORVA_MAT.FORNECEDOR F JOIN KORVA_VEN.ENTIDADE E ON "
            "E.ID_ENTIDADE = F.ID_ENTIDADE WHERE F.NOME_FANTASIA = 'FAZENDA SANTA LUZIA'",
            {BindChave("F", fazenda)});
    const std::int64_t compra = Livre(e, "KORVA_PEC.ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO");
    Executa(e,
            "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE_PROPRIETARIO) "
            "SELECT :C, ID_PROPRIEDADE_RURAL, ID_ENTIDADE FROM KORVA_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :F",
            {BindChave("C", compra), BindChave("F", fazenda)});
    Executa(e, "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
               "NUMERO_NOTA_FISCAL_PRODUTOR) VALUES (:N, :C, '000457')",
            {BindChave("N", Livre(e, "KORVA_PEC.NOTA_FISCAL_PRODUTOR", "ID_NOTA_FISCAL_PRODUTOR")),
             BindChave("C", compra)});
    const std::int64_t gta = Livre(e, "KORVA_PEC.GTA", "ID_GTA");
    Executa(e, "INSERT INTO KORVA_PEC.GTA (ID_GTA, NUMERO_GTA) VALUES (:G, 'MS-0218437')", {BindChave("G", gta)});
    const std::int64_t recebimento = Livre(e, "KORVA_PEC.RECEBIMENTO_GADO", "ID_RECEBIMENTO_GADO");
    Executa(e, "INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_GTA) VALUES (:R, :C, :G)",
            {BindChave("R", recebimento), BindChave("C", compra), BindChave("G", gta)});
    Executa(e, "INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, "
               "ID_ESPECIE_GADO) VALUES (:I, :R, :S)",
            {BindChave("I", Livre(e, "KORVA_PEC.ITEM_RECEBIMENTO_GADO", "ID_ITEM_RECEBIMENTO_GADO")),
             BindChave("R", recebimento), BindChave("S", especie)});
    // Slaughtered here three days before the local order's note left.
    const std::int64_t loteAbate = Livre(e, "KORVA_PEC.LOTE_ABATE", "ID_LOTE_ABATE");
    Executa(e,
            "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE, DATA, SEQUENCIA, ID_ORDEM_COMPRA_GADO) "
            "SELECT :L, TRUNC(MIN(N.DATA_SAIDA)) - 3, TRUNC(MIN(N.DATA_SAIDA)) - 3 + 6.25 / 24, 1, :C "
            "FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = :P",
            {BindChave("L", loteAbate), BindChave("C", compra), BindNumero("P", Numero(local))});
    const std::vector<std::int64_t> registros =
        ChavesLivres(e, "KORVA_PEC.REGISTRO_ABATE", "ID_REGISTRO_ABATE", std::size(kLoteAbate));
    const std::vector<std::int64_t> carcacas =
        ChavesLivres(e, "KORVA_PEC.CARCACA_PESAGEM", "ID_CARCACA_PESAGEM", std::size(kLoteAbate));
    for (size_t a = 0; a < std::size(kLoteAbate); ++a) {
        Executa(e,
                "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, ID_LOTE_ABATE, SEQUENCIA_ABATE, "
                "SEXO, NUMERO_DENTES, ID_QUALIDADE_CARCACA) VALUES (:R, :E, :L, :S, :X, :D, :Q)",
                {BindChave("R", registros[a]), BindChave("E", kEmpresaFrigorifico),
                 BindChave("L", loteAbate), BindNumero("S", double(a + 1)), BindTexto("X", kLoteAbate[a].sexo),
                 BindNumero("D", kLoteAbate[a].dentes), BindNumero("Q", double(qualidade))});
        Executa(e, "INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_REGISTRO_ABATE, PESO1, PESO2) "
                   "VALUES (:C, :R, :P1, :P2)",
                {BindNumero("C", double(carcacas[a])), BindChave("R", registros[a]),
                 BindNumero("P1", kLoteAbate[a].peso1), BindNumero("P2", kLoteAbate[a].peso2)});
    }
    const std::int64_t traseiro = Livre(e, "KORVA_PCP.FAMILIA", "ID_FAMILIA");
    Executa(e, "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (:F, 'TRASEIRO')",
            {BindNumero("F", double(traseiro))});
    Caixas(e, Chave64(local), Desossa(e, traseiro, registros, "1234", 0, Chave64(local)), "1234");
    if (recebido.IsNull()) return;
    // The second plant's registrations, as its own database numbers them.
    Caixas(e, Chave64(recebido),
           Desossa(e, traseiro, {30411, 30412, 30413, 30414, 30415, 30416}, "4567", kEmpresaFrigorifico,
                   Chave64(recebido)),
           "1234");
}

}  // namespace demo
