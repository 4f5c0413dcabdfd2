// The transport-management window against the loopback service (testing/fake_tms, which
// checks every request as the service does and does its work): a load list of two
// customers' NF-e sent as one load, the documents brought back, the call log, the
// configuration and the service's failures, the cancellation, the PDFs and the CT-e import.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "freight/multicte/U_MultiCTe.h"
#include "freight/multicte/U_MultiCTeMotivoCancelamento.h"
#include "platform/net/contract/Serializador.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_tms/CargasFake.h"
#include "testing/ui/Robot.h"
#include "shell/GlobalSessao.h"
#include "tms/cargas/Cargas.h"
#include "tms/cte/CTe.h"
#include "tms/mdfe/MDFe.h"
#include "tms/nfe/NFe.h"

namespace {

using net::contrato::Objeto;

// The order matters: Configura numbers the resources from 1 in this order, and tests look log rows
// up by those numbers. AdicionarCarga is resource 1 and BuscarCTesPorCarga is resource 7.
// Inserting a name in the middle shifts the later ones and breaks those queries; append instead.
constexpr const char* kOperacoes[] = {"AdicionarCarga",
                                      "BuscarSituacaoCarga",
                                      "SolicitarCancelamentoDaCarga",
                                      "ConsultarDetalhesCancelamentoDaCarga",
                                      "EnviarArquivoXMLNFe",
                                      "IntegrarNotasFiscais",
                                      "BuscarCTesPorCarga",
                                      "BuscarMDFesPorCarga"};

// The CT-e import as the purchase entry will do it: what it was handed, and the rules and
// failure a test gives it.
struct ImportacaoGravada : freight::ImportacaoCTe {
    // The default lets an import through: rules active and no start date. A test replaces it with
    // inactive rules or a start date to make the window's own check fail before Importa is
    // reached.
    std::optional<freight::RegrasImpostoEntrada> regras = freight::RegrasImpostoEntrada{true, std::nullopt};
    // Empty means the import succeeds. Otherwise this text is what Importa throws, and tests then
    // look for it in CTE_LOG_ERROS of the CT-e's row.
    std::string falha;
    std::vector<freight::CTeParaImportar> importados;
    std::optional<freight::RegrasImpostoEntrada> Regras() override { return regras; }
    void Importa(const freight::CTeParaImportar& c) override {
        // Recorded before the throw, so importados counts attempts and not successes. A test that
        // sets falha and then wants to count later imports has to clear this list as well as
        // falha.
        importados.push_back(c);
        if (!falha.empty()) throw core::Exception(falha);
    }
};

// Fixture shared by the window tests: a seeded database, the fake service with its four areas, a
// robot for modal dialogs and one window at a time. The constructor seeds load list 40 with three
// NF-e, then Vizinhos adds rows that a correct query must leave out. A test changes rows or the
// fake's answers, opens the window through Janela, clicks, and reads the result from the tables,
// the captions, the log lines or the requests the fake received.
class MultiCTe : public ::testing::Test {
protected:
    MultiCTe() {
        // Runs in the constructor body, when the members are already built, because it stores the
        // fake's address and token in the settings.
        Configura();
        // Another town first, so a join that loses its condition reads it.
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 0}, {"NOME", "DOURADOS"}, {"UF", "MS"},
                                      {"CODIGO_MUNICIPIO_IBGE", 5003702}});
        // This CEP leads to the other town. The carrier and the company use 79000000, so their
        // requests must carry 5002704; a 5003702 there would mean the CEP or city join matched the
        // wrong row.
        t.Insert("KORVA_FIN.CEP", {{"CEP", "79800000"}, {"CODIGO_CIDADE", 0}});
        // Company 1, the service's API 9 and its branch code 12.
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "CAMPO GRANDE"}, {"UF", "MS"},
                                      {"CODIGO_MUNICIPIO_IBGE", 5002704}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "79000000"}, {"CODIGO_CIDADE", 1}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO KORVA LTDA"},
                                       {"NOME_FANTASIA", "KORVA"}, {"CGC", "11222333000144"}, {"CEP", "79000000"},
                                       {"ENDERECO", "RODOVIA BR 163"}, {"NUMERO", "KM 5"}, {"BAIRRO", "INDUSTRIAL"},
                                       {"CIDADE", "CAMPO GRANDE"}, {"UF", "MS"}, {"TIPO_PESSOA", "J"},
                                       {"INSCRICAO_ESTADUAL", "283000001"}});
        t.Insert("KORVA_VEN.TIPO_OPERACAO_TRANSP",
                 {{"ID_TIPO_OPERACAO_TRANSP", 4}, {"DESCRICAO", "VENDA"}, {"CODIGO_INTEGRACAO_MULTICTE", "VND"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}, {"NOME", "TRANSPORTES RAPIDO LTDA"}, {"CEP", "79000000"},
                                        {"BAIRRO", "CENTRO"}, {"FANTASIA", "RAPIDO"}, {"TIPO_ENTIDADE", "J"}});
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 3}, {"ID_ENTIDADE", 70},
                                              {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO LTDA"}, {"CGC", "44555666000177"},
                                              {"RNTRC", "12345678"}, {"LIBERACAO_PAGAMENTO", 1}});
        t.Insert("KORVA_FRO.TIPO_FROTA", {{"CODIGO_TIPO", 5}, {"DESCRICAO", "CAVALO"}});
        t.Insert("KORVA_FRO.TIPO_FROTA", {{"CODIGO_TIPO", 6}, {"DESCRICAO", "CARRETA BAU"}});
        t.Insert("KORVA_FRO.TIPO_FROTA", {{"CODIGO_TIPO", 7}, {"DESCRICAO", "CARRETA SIDER"}});
        // The plates are stored in three spellings: with a hyphen, with a space and plain. The
        // request must carry ABC1D23 and CAR0001, so punctuation has to go both when matching the
        // plate and when sending it. The capacity of 27000.6 is there to tell truncation from
        // rounding: 27000 is expected.
        for (auto [codigo, placa, tipo, carroceria] :
             {std::tuple{20, "ABC-1D23", 5, "00"}, {21, "CAR 0001", 6, "02"}, {22, "CAR0002", 7, "05"}})
            t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", codigo}, {"PLACA", placa}, {"CODIGO_TIPO", tipo},
                                               {"TIPO_RODADO", "03"}, {"TIPO_CARROCERIA", carroceria},
                                               {"CAPACIDADE_CARGA", 27000.6}, {"RENAVAM", "0098765432"},
                                               {"RNTRC", "12345678"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"NOME", "JOAO DA SILVA"}, {"CPF_CNPJ", "12345678901"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 30}, {"NOME", "JOAO DA SILVA"}, {"ID_ENTIDADE", 50}});
        // The odometer gives the distance sent, 1412.5 - 1000 = 412.5. The plates repeat the
        // spelling of the fleet rows, and TIPO_TRANSPORTE "TE" is what must reach the request as
        // "Terceiros".
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 40}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "I"},
                                        {"SEQUENCIAL_TRANSPORTADORA", 3}, {"PLACA_VEICULO", "ABC-1D23"},
                                        {"PLACA_CARRETA", "CAR 0001"}, {"PLACA_CARRETA2", "CAR0002"},
                                        {"UF_PLACA", "MS"}, {"CODIGO_MOTORISTA", 30}, {"TIPO_TRANSPORTE", "TE"},
                                        {"KM_INICIAL", 1000}, {"KM_FINAL", 1412.5}, {"ID_TIPO_OPERACAO_TRANSP", 4}});
        // Two customers: one in Brazil (two NF-e) and one abroad.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 60}, {"NOME", "ACOUGUE SAO JOAO"}, {"CODIGO_ENTIDADE", 600},
                                        {"TIPO_ENTIDADE", "J"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 61}, {"NOME", "IMPORTADORA URUGUAYA"}, {"CODIGO_ENTIDADE", 610},
                                        {"TIPO_ENTIDADE", "J"}});
        t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 8}, {"NOME", "BOVINOS"}});
        t.Insert("KORVA_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 1}, {"DESCRICAO", "Resfriado"}});
        t.Insert("KORVA_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 2}, {"DESCRICAO", "CONGELADO"}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 900}, {"DESCRICAO", "PICANHA"}, {"CODIGO_GRUPO", 8}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 901}, {"DESCRICAO", "COSTELA"}, {"CODIGO_GRUPO", 8}});
        // The rib has two sales products, one chilled and one frozen: it goes twice, a mixed cargo.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 90}, {"CODIGO_MATERIAL", 900}, {"PESO_LIQUIDO", 1.25},
                                       {"PESO_BRUTO", 1.3}, {"ID_TIPO_CONSERVACAO", 1}});
        // Two product rows for material 901 differ in conservation type alone. The join from the
        // note's item goes by material, so one item line of COSTELA becomes two products in the
        // request, while PICANHA, with one product row, stays single.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 91}, {"CODIGO_MATERIAL", 901}, {"PESO_LIQUIDO", 20},
                                       {"PESO_BRUTO", 20.5}, {"ID_TIPO_CONSERVACAO", 1}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 92}, {"CODIGO_MATERIAL", 901}, {"PESO_LIQUIDO", 20},
                                       {"PESO_BRUTO", 20.5}, {"ID_TIPO_CONSERVACAO", 2}});
        // One row of the table below yields an order, its outgoing note, the NF-e and one item.
        // The other keys are derived from these numbers, so a new row needs an id and an order
        // number not used here or in Vizinhos.
        struct Nota {
            int id, numero, pedido, entidade, pais, material;
            const char* situacao;
        };
        for (const Nota& n : {Nota{501, 1001, 101, 60, 1058, 900, "A"}, Nota{502, 1002, 102, 60, 1058, 901, "A"},
                              Nota{503, 1003, 103, 61, 8451, 900, "A"}}) {
            // The loading order is the order number less 100, so 101, 102 and 103 load as 1, 2 and
            // 3. That fixes the sequence in which the tests expect the requests, and the first
            // one's OrdemEntrega of 1.
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", n.pedido}, {"NUMERO_PEDIDO", n.pedido + 5000},
                                          {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 40},
                                          {"ORDEM_CARREGAMENTO", n.pedido - 100}});
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n.id}, {"SEQUENCIAL_ROMANEIO", 40},
                                              {"ID_NOTA_FISCAL", n.id}, {"SEQUENCIAL_PEDIDO", n.pedido},
                                              {"CODIGO_EMPRESA", 1}});
            // The recipient's street has blanks on both sides to check that the request trims it.
            // The weight has three decimals so that any rounding on the way shows. The XML has an
            // accented letter, which the upload test needs to tell UTF-16 from a byte-by-byte
            // copy.
            t.Insert("KORVA_NFE.NOTA_FISCAL",
                     {{"ID_NOTA_FISCAL", n.id}, {"CODIGO_EMPRESA", 1}, {"NUMERO_DOCUMENTO", n.numero}, {"SERIE", "1"},
                      {"MODELO", "55"}, {"ESPECIE", "NFE"}, {"SITUACAO", n.situacao}, {"ID_ENTIDADE_DEST", n.entidade},
                      {"NOME_DEST", n.entidade == 60 ? "ACOUGUE SAO JOAO" : "IMPORTADORA URUGUAYA"},
                      {"CPF_CNPJ_DEST", n.entidade == 60 ? "99888777000166" : "EX0001"}, {"CODIGO_PAIS_DEST", n.pais},
                      {"ENDERECO_DEST", " RUA DAS FLORES "}, {"NUMERO_DEST", "10"}, {"BAIRRO_DEST", "CENTRO"},
                      {"CEP_DEST", "79002000"}, {"CODIGO_MUNICIPIO_DEST", 5002704}, {"CIDADE_DEST", "CAMPO GRANDE"},
                      {"IE_DEST", "283111222"}, {"PESO_BRUTO", 1250.755}, {"PESO_LIQUIDO", 1200.5},
                      {"VALOR_TOTAL", 35120.4},
                      {"ARQUIVO_NFE", "<nfeProc versao=\"4.00\"><NFe><infNFe nNF=\"" + std::to_string(n.numero) +
                                          "\">São Paulo</infNFe></NFe></nfeProc>"}});
            // The item key is the note's id times ten: 5010, 5020 and 5030. Vizinhos takes 5040
            // for note 504, so the two sets do not collide.
            t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", n.id * 10}, {"ID_NOTA_FISCAL", n.id}, {"NUMERO_ITEM", 1},
                                             {"CODIGO_MATERIAL", n.material}, {"CODIGO_PRODUTO", "P" + std::to_string(n.material)},
                                             {"DESCRICAO", n.material == 900 ? "PICANHA" : "COSTELA"},
                                             {"QUANTIDADE", 48.9}, {"UNIDADE_MEDIDA", "KG"}, {"VALOR_UNITARIO", 147.95}});
        }
        // Comes last so that every test runs with the neighbouring rows present, not just those
        // written to look for them.
        Vizinhos();
    }

    // What must stay out: another load list of another carrier, operation type and driver,
    // with its NF-e, its order's item row and its load at the service; another company's API
    // with resources of the same names; another city, trailer plate and group.
    void Vizinhos() {
        t.Insert("KORVA_VEN.TIPO_OPERACAO_TRANSP",
                 {{"ID_TIPO_OPERACAO_TRANSP", 5}, {"DESCRICAO", "TRANSFERENCIA"}, {"CODIGO_INTEGRACAO_MULTICTE", "TRF"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 71}, {"NOME", "OUTRA TRANSPORTADORA"}, {"CEP", "79800000"}});
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 4}, {"ID_ENTIDADE", 71},
                                              {"RAZAO_SOCIAL", "OUTRA TRANSPORTADORA"}, {"CGC", "77888999000100"}});
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 23}, {"PLACA", "ZZZ9Z99"}, {"CODIGO_TIPO", 5}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 51}, {"NOME", "PEDRO SOUZA"}, {"CPF_CNPJ", "98765432100"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 31}, {"NOME", "PEDRO SOUZA"}, {"ID_ENTIDADE", 51}});
        // Same company and same situation as load list 40, so a filter on those two columns alone
        // would bring both. Its trailer plate has no row in EQUIPAMENTO.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 41}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "I"},
                                        {"SEQUENCIAL_TRANSPORTADORA", 4}, {"PLACA_VEICULO", "ZZZ9Z99"},
                                        {"PLACA_CARRETA", "ZZZ9Z98"}, {"CODIGO_MOTORISTA", 31}, {"TIPO_TRANSPORTE", "PR"},
                                        {"ID_TIPO_OPERACAO_TRANSP", 5}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 104}, {"NUMERO_PEDIDO", 5104}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_ROMANEIO", 41}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 504}, {"SEQUENCIAL_ROMANEIO", 41},
                                          {"ID_NOTA_FISCAL", 504}, {"SEQUENCIAL_PEDIDO", 104}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 504}, {"CODIGO_EMPRESA", 1}, {"NUMERO_DOCUMENTO", 1004},
                                           {"SITUACAO", "A"}, {"ID_ENTIDADE_DEST", 61}, {"PESO_BRUTO", 10}});
        t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", 5040}, {"ID_NOTA_FISCAL", 504}, {"NUMERO_ITEM", 1},
                                         {"CODIGO_MATERIAL", 901}, {"QUANTIDADE", 1}});
        // A load already under way for list 41, with its own protocol and an authorised MDF-e. If
        // the header query lost its load list condition, a list that was not sent would show this
        // load's situation or offer this MDF-e for printing.
        t.Insert("KORVA_VEN.ROMANEIO_MULTICTE", {{"ID_ROMANEIO_MULTICTE", 800}, {"SEQUENCIAL_ROMANEIO", 41},
                                                 {"PROTOCOLO_INTEGRACAO", 555}, {"SITUACAO_CARGA_MULTICTE", "EmTransporte"},
                                                 {"MDFE_SITUACAO", "A"}});
        t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", 800}, {"SEQUENCIAL_ROMANEIO", 41},
                                             {"SEQUENCIAL_PEDIDO", 104}, {"INTEGRADO", 1}, {"PROTOCOLO_INTEGRACAO", 556},
                                             {"PROTOCOLO_INTEGRACAO_CARGA", 555}, {"CTE_SITUACAO", "A"}});
        t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 9}, {"NOME", "SUINOS"}});
        // Material 902 has a product but no MATERIAL row and no note item, so it may appear in no
        // request.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 93}, {"CODIGO_MATERIAL", 902}, {"PESO_LIQUIDO", 3}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "SABOARIA KORVA"}, {"CGC", "55666777000188"},
                                       {"CEP", "79800000"}});
        // Category 0, branch 77 and API 8 belong to company 2. Several tests update PARAMETROS or
        // INTEGRACAO_API without a WHERE and so change these rows too; that does no harm there,
        // since the load list under test belongs to company 1.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"ID_INTEGRACAO_API_MULTI_CTE", 8},
                                          {"CODIGO_FILIAL_INTEG_MULTI_CTE", 77}, {"MULTICTE_CATEGORIA", 0}});
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 8}, {"NOME", "Outra"}, {"URL", "https://outra.invalid"},
                                              {"TOKEN", "outro-token"}});
        // These become resources 101 to 108 under API 8, with the same names as 1 to 8 under API
        // 9. A lookup by name without the API could log against the wrong one, which the tests
        // notice because they query numbers 1 and 7.
        int id = 100;
        for (const char* op : kOperacoes)
            t.Insert("KORVA_MAT.INTEGRACAO_RECURSO",
                     {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 8}, {"NOME_RECURSO", op}});
        // Another account, with cost centres, and two cost objects.
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 43}, {"CONTA", 3100}, {"DESCRICAO", "DESPESAS"},
                                              {"POSSUI_CENTRO_CUSTO", 1}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 1}, {"DESCRICAO", "ADMINISTRACAO"}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 2}, {"DESCRICAO", "FRETE SAIDA"}});
        // Order 103 has a finished re-delivery on list 41 but is not itself marked REENTREGA, so
        // it must still come with list 40. The grid's count of three depends on that.
        t.Insert("KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", {{"ID_CONTROLE_PEDIDO_ENTREGAS", 1}, {"SEQUENCIAL_PEDIDO", 103},
                                                         {"SITUACAO", "F"}, {"SEQUENCIAL_ROMANEIO_REENTREGA", 41}});
        // The order of the first NF-e went out once before on load list 41: that row is not this one's.
        t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", 801}, {"SEQUENCIAL_ROMANEIO", 41},
                                             {"SEQUENCIAL_PEDIDO", 101}, {"INTEGRADO", 1}, {"PROTOCOLO_INTEGRACAO", 557},
                                             {"PROTOCOLO_INTEGRACAO_CARGA", 555}, {"CTE_SITUACAO", "A"}});
        // Load list 40 names no sector at first. The distance test points it at sector 2, 88.4 km;
        // 999 would show that the sector join had lost its key.
        t.Insert("KORVA_VEN.SETOR_ENTREGA", {{"ID_SETOR_ENTREGA", 1}, {"DESCRICAO", "OUTRO"}, {"DISTANCIA_KM", 999}});
        t.Insert("KORVA_VEN.SETOR_ENTREGA", {{"ID_SETOR_ENTREGA", 2}, {"DESCRICAO", "CAPITAL"}, {"DISTANCIA_KM", 88.4}});
    }

    // The settings and resources of the service (each test may take one away).
    void Configura(const std::string& url = {}) {
        // Account and cost object are stored as codes here, 44 and 2. The import is expected to
        // receive the account's number, 3110, and both descriptions, so the window has to resolve
        // the codes first.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ID_INTEGRACAO_API_MULTI_CTE", 9},
                                          {"CODIGO_FILIAL_INTEG_MULTI_CTE", 12}, {"MULTICTE_CATEGORIA", 3},
                                          {"MULTICTE_CONTA_CONTABIL", 44}, {"MULTICTE_OBJETO_CUSTO", 2}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 44}, {"CONTA", 3110}, {"DESCRICAO", "FRETES"}});
        // Without an argument the address is the fake's own, so the window's calls stay on the
        // loopback. The token must be the fake's, since tests compare it with the one that
        // arrives.
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 9}, {"NOME", "MultiCTe"},
                                              {"URL", url.empty() ? fake.Base() : url}, {"TOKEN", fake.Token()}});
        int id = 0;
        for (const char* op : kOperacoes)
            t.Insert("KORVA_MAT.INTEGRACAO_RECURSO",
                     {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 9}, {"NOME_RECURSO", op}});
    }

    TF_MultiCTe& Janela(long tempoLimite = 20) {
        // Builds a new window on load list 40 and searches once, so the caller gets it with the
        // header and grid loaded. A call destroys the window of the call before, and references
        // returned earlier are then dangling.
        TContextoMultiCTe c;
        c.romaneio = 40;
        // The window and the fixture share this object, so a test can change regras, falha or
        // importados while the window is open and the next click sees it.
        c.importacao = importacao;
        // The client takes the fake's certificate file as its list of authorities, which lets it
        // verify the loopback server without touching the machine's own store.
        c.http.arquivoAutoridades = fake.ArquivoCertificado();
        c.http.tempoLimiteSegundos = tempoLimite;
        // The old window goes before the new one is built. With the second reset alone, the new
        // window would be constructed while the old one was still alive, since reset evaluates its
        // argument first.
        janela.reset();
        janela.reset(new TF_MultiCTe(ui::Application, std::move(c)));
        janela->B_LocalizaClick();
        return *janela;
    }

    // The requests of an operation that passed the fake's checks.
    std::vector<std::shared_ptr<const fake_tms::Chamada>> Pedidos(const std::string& op) const {
        // Leaves out requests that the fake turned down as malformed, not those answered with a
        // refusal code: an order refused with 400 because its load is closed is still returned.
        // The shared pointers keep each call alive for as long as the test holds the vector.
        std::vector<std::shared_ptr<const fake_tms::Chamada>> r;
        for (const auto& c : fake.Chamadas())
            if (c->operacao == op && c->recusa.empty()) r.push_back(c);
        return r;
    }

    db::Value V(const std::string& sql) { return t.Scalar(sql); }
    // NULL and a query that yields NULL come back as -1, so a missing value cannot pass for a
    // count or protocol of 0. A floating value is cut, not rounded.
    std::int64_t N(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsNull() ? -1 : v.IsInteger() ? v.Integer() : std::int64_t(v.Float());
    }
    // NULL becomes the text "<null>", so a test can tell it from an empty column. Blobs come back
    // byte for byte, which lets a stored PDF be compared or inspected as a string; a float gets
    // six decimals from to_string.
    std::string S(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        if (v.IsNull()) return "<null>";
        if (v.IsText()) return v.Text();
        if (v.IsBlob()) return std::string(v.Bytes().begin(), v.Bytes().end());
        return v.IsInteger() ? std::to_string(v.Integer()) : std::to_string(v.Float());
    }

    // Declaration order is construction order, and destruction runs backwards. The database and
    // the fake come first because the rest uses them, and the window comes last so that it is
    // destroyed while they still exist.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_tms::FakeTms fake;
    fake_tms::NFeFake nfe{fake, tms::nfe::Registro()};
    fake_tms::CTeFake cte{fake, tms::cte::Registro()};
    fake_tms::MDFeFake mdfe{fake, tms::mdfe::Registro()};
    // Takes the NF-e, CT-e and MDF-e fakes as arguments, so it has to be declared after them. A
    // load closed here is what gives the other three their documents.
    fake_tms::CargasFake cargas{fake, tms::cargas::Registro(), nfe, cte, mdfe};
    std::shared_ptr<ImportacaoGravada> importacao = std::make_shared<ImportacaoGravada>();
    std::unique_ptr<TF_MultiCTe> janela;
};

// Three authorised NF-e of two customers go as one load of three orders: the last closes
// it; each request carries the recipient, the sender, the carrier, the driver, the
// vehicle with both trailers and the items once per sales product.
TEST_F(MultiCTe, EnviaAsNotasDeDoisClientesComoUmaCargaQueAUltimaFecha) {
    // The test follows one send from start to end: the window before it, the three requests, the
    // rows stored, the captions and at last the call log.
    TF_MultiCTe& f = Janela();
    EXPECT_EQ(f.btnEnviarNFe->Caption(), "Envia");
    EXPECT_FALSE(f.btnResolveNFe->Enabled());
    // The load list alone in the header, with its own carrier; its three NF-e in the grid.
    EXPECT_EQ(f.Q_Romaneio->RecordCount(), 1);
    EXPECT_EQ(f.dbTransportador->Caption(), "3 - TRANSPORTES RAPIDO LTDA");
    EXPECT_EQ(f.Q_Romaneio->FieldByName("DESCRICAO_TIPO_OPERACAO")->AsString(), "VENDA");
    // List 41 does have an MDF-e row, so the empty text also shows that the header did not pick up
    // the neighbour's.
    EXPECT_EQ(f.Q_Romaneio->FieldByName("MDFE_DESCRICAO_NUMERO")->AsString(), "");
    EXPECT_EQ(f.Q_NotasFiscais->RecordCount(), 3);
    EXPECT_EQ(f.Q_NotasFiscais->FieldByName("CTE_INTEGRADO")->AsString(), "NÃO");
    f.btnEnviarNFeClick();
    const auto pedidos = Pedidos("AdicionarCarga");
    // ASSERT, because the checks below index up to pedidos[2]. On failure the window's own log is
    // printed, which usually holds the service's reason.
    ASSERT_EQ(pedidos.size(), 3u) << f.TextoLog();
    std::vector<bool> fecha;
    // Parameter 0 of the operation is the load object. The closing flag is gathered from all three
    // requests so that a failure shows the whole pattern at once.
    for (const auto& p : pedidos) fecha.push_back(p->parametros.at(0).objeto->Booleano("FecharCargaAutomaticamente"));
    EXPECT_EQ(fecha, (std::vector<bool>{false, false, true}));

    const Objeto& c = *pedidos[0]->parametros.at(0).objeto;
    EXPECT_EQ(c.Texto("NumeroCarga"), "40");
    EXPECT_EQ(c.Texto("NumeroPedidoEmbarcador"), "101");
    EXPECT_EQ(c.Filho("Filial")->Texto("CodigoIntegracao"), "12");
    // Decimals are compared as text, so 1250.755 has to arrive with its three places and no binary
    // residue.
    EXPECT_EQ(net::contrato::TextoDecimal(c.Decimal("PesoBruto")), "1250.755");
    EXPECT_EQ(net::contrato::TextoDecimal(c.Decimal("Distancia")), "412.5");
    EXPECT_EQ(c.Inteiro("OrdemEntrega"), 1);
    EXPECT_EQ(c.Enum("TipoPagamento"), "Pago");
    EXPECT_EQ(c.Enum("TipoTomador"), "Remetente");
    EXPECT_EQ(c.Filho("TipoOperacao")->Texto("CodigoIntegracao"), "VND");
    const Objeto& dest = *c.Filho("Destinatario");
    EXPECT_EQ(dest.Enum("TipoPessoa"), "Juridica");
    EXPECT_FALSE(dest.Booleano("ClienteExterior"));
    EXPECT_EQ(dest.Filho("Endereco")->Texto("Logradouro"), "RUA DAS FLORES");
    EXPECT_EQ(dest.Filho("Endereco")->Filho("Cidade")->Inteiro("IBGE"), 5002704);
    EXPECT_EQ(c.Filho("Remetente")->Texto("CPFCNPJ"), "11222333000144");
    // The sender's and carrier's towns come through their CEP, the recipient's from the note
    // itself. The three share the code 5002704, so the other town's 5003702 in any of them points
    // to a join.
    EXPECT_EQ(c.Filho("Remetente")->Filho("Endereco")->Filho("Cidade")->Inteiro("IBGE"), 5002704);
    EXPECT_EQ(c.Filho("TransportadoraEmitente")->Filho("Endereco")->Filho("Cidade")->Inteiro("IBGE"), 5002704);
    EXPECT_TRUE(c.Filho("Remetente")->Booleano("AtualizarEnderecoPessoa"));
    EXPECT_EQ(c.Filho("TransportadoraEmitente")->Texto("CNPJ"), "44555666000177");
    EXPECT_TRUE(c.Filho("TransportadoraEmitente")->Booleano("LiberacaoParaPagamentoAutomatico"));
    ASSERT_EQ(c.ItensDe("Motoristas").size(), 1u);
    EXPECT_EQ(c.ItensDe("Motoristas")[0].objeto->Texto("CPF"), "12345678901");
    // The vehicle with both trailers, carrying the second trailer's model, which is the load's too.
    const Objeto& v = *c.Filho("Veiculo");
    EXPECT_EQ(v.Texto("Placa"), "ABC1D23");
    EXPECT_EQ(v.Enum("TipoVeiculo"), "Tracao");
    EXPECT_EQ(v.Enum("TipoPropriedadeVeiculo"), "Terceiros");
    // 27000.6 in the fleet row is cut to a whole number of kilograms; rounding would give 27001.
    EXPECT_EQ(v.Inteiro("CapacidadeKG"), 27000);
    ASSERT_EQ(v.ItensDe("Reboques").size(), 2u);
    EXPECT_EQ(v.ItensDe("Reboques")[0].objeto->Texto("Placa"), "CAR0001");
    EXPECT_EQ(v.ItensDe("Reboques")[0].objeto->Enum("TipoCarroceria"), "FechadaBau");
    EXPECT_EQ(v.ItensDe("Reboques")[1].objeto->Enum("TipoCarroceria"), "Sider");
    // Type 7 belongs to the second trailer, CAR0002. The vehicle is type 5 and the first trailer
    // type 6, so the number shows which of the three supplied the model.
    EXPECT_EQ(v.Filho("ModeloVeicular")->Texto("CodigoIntegracao"), "7");
    EXPECT_EQ(v.Filho("ModeloVeicular")->Enum("TipoModeloVeicular"), "Reboque");
    EXPECT_EQ(c.Filho("ModeloVeicular")->Texto("CodigoIntegracao"), "7");
    // Products: the picanha once, chilled.
    ASSERT_EQ(c.ItensDe("Produtos").size(), 1u);
    const Objeto& p = *c.ItensDe("Produtos")[0].objeto;
    EXPECT_EQ(net::contrato::TextoDecimal(p.Decimal("ValorUnitario")), "147.95");
    EXPECT_EQ(net::contrato::TextoDecimal(p.Decimal("PesoLiquidoUnitario")), "1.25");
    EXPECT_TRUE(p.Presente("ProdutoLotes"));
    // Stored as "Resfriado" and sent in capitals. With a single conservation type in the order,
    // its own description goes.
    EXPECT_EQ(c.Filho("TipoCargaEmbarcador")->Texto("Descricao"), "RESFRIADO");
    // The rib twice (two sales products), a mixed cargo; the customer abroad is a company abroad.
    const Objeto& c2 = *pedidos[1]->parametros.at(0).objeto;
    EXPECT_EQ(c2.ItensDe("Produtos").size(), 2u);
    // Order 102 mixes conservation types 1 and 2. The request then carries code 3 and "MISTA",
    // which no row of TIPO_CONSERVACAO holds.
    EXPECT_EQ(c2.Filho("TipoCargaEmbarcador")->Texto("CodigoIntegracao"), "3");
    EXPECT_EQ(c2.Filho("TipoCargaEmbarcador")->Texto("Descricao"), "MISTA");
    const Objeto& d3 = *pedidos[2]->parametros.at(0).objeto->Filho("Destinatario");
    EXPECT_EQ(d3.Enum("TipoPessoa"), "Juridica");
    EXPECT_TRUE(d3.Booleano("ClienteExterior"));

    // What was stored: the orders' and the load's protocols, the load's situation.
    const auto carga = cargas.Cargas().at(0);
    // INTEGRADO stays 0 after a send: the orders exist at the service, but their NF-e are not tied
    // to them yet. "Resolve" is the step that sets it to 1.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40 AND INTEGRADO = 0 "
                "AND PROTOCOLO_INTEGRACAO_CARGA = " + std::to_string(carga.protocolo)),
              3);
    // Each order has a protocol of its own besides the load's. Checking the middle one would
    // reveal protocols stored against a neighbouring row.
    EXPECT_EQ(N("SELECT PROTOCOLO_INTEGRACAO FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 102 AND SEQUENCIAL_ROMANEIO = 40"),
              carga.pedidos[1].protocolo);
    EXPECT_EQ(N("SELECT PROTOCOLO_INTEGRACAO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"),
              carga.protocolo);
    EXPECT_EQ(S("SELECT SITUACAO_CARGA_MULTICTE FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), "AgNFe");
    // With a live load stored, the same button becomes a resend, and resolving and cancelling
    // become possible.
    EXPECT_EQ(f.btnEnviarNFe->Caption(), "Reenvia");
    EXPECT_TRUE(f.btnResolveNFe->Enabled());
    EXPECT_TRUE(f.btnCancelaNFe->Enabled());
    EXPECT_EQ(f.dbSituacaoCarga->Caption(), "Aguardando NFe");
    // Three calls logged as concluded, none for the situation, and no token anywhere.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE SITUACAO = 'Integração Concluída' "
                "AND RESOLVE_INTEGRACAO = 0 AND ID_INTEGRACAO_RECURSO = 1"),
              3);
    // The situation was asked, since it is stored above, yet it leaves no row here. The count
    // covers the whole table, so the neighbour API's resources 101 to 108 are ruled out as well.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_RECURSO <> 1"), 0);
    // CHAVE is the NF-e's internal id, 502, while the identifier shows its document number, 1002.
    // Queries on the log have to use the first.
    EXPECT_EQ(S("SELECT IDENTIFICADOR FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '502'"),
              "Adicionar Cargar: Romaneio(40) Nota Fiscal (1002) Protocolo Integracao (" +
                  std::to_string(carga.pedidos[1].protocolo) + ")");
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE JSON_ENVIO LIKE '%" + fake.Token() +
                "%' OR JSON_RETORNO LIKE '%" + fake.Token() + "%' OR MENSAGEM_RETORNO LIKE '%" + fake.Token() + "%'"),
              0);
    // Although the column is called JSON_ENVIO, it holds the XML sent. The asterisks stand where
    // the token was, so the masking happens before the row is written.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE JSON_ENVIO LIKE '%<cargaIntegracao>%' "
                "AND JSON_ENVIO LIKE '%******%' AND JSON_RETORNO LIKE '%protocoloIntegracaoCarga%'"),
              3);
    // Counterpart of the masking checks: the real token must still reach the service, so only the
    // logged copy may be changed.
    EXPECT_EQ(pedidos[0]->token, fake.Token());
}

// The countdown counts every authorised row, sent or not: with the first NF-e already
// tied and no resend, the second closes the load; on a resend of a load whose NF-e are all
// tied, none does.
TEST_F(MultiCTe, AContagemFechaNaLinhaQueChegaAUm) {
    // Order 101 is tied by hand, without a load row, as if an earlier run had done it. It must be
    // skipped on the send, which leaves 102 and 103.
    t.Insert("KORVA_VEN.ITEM_MULTICTE",
             {{"ID_ITEM_MULTICTE", 900}, {"SEQUENCIAL_ROMANEIO", 40}, {"SEQUENCIAL_PEDIDO", 101}, {"INTEGRADO", 1}});
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    auto pedidos = Pedidos("AdicionarCarga");
    // Both orders reach the service although the first closes the load. The request for 103 is
    // well formed and refused only by the load's state, so Pedidos still returns it.
    ASSERT_EQ(pedidos.size(), 2u) << f.TextoLog();
    EXPECT_EQ(pedidos[0]->parametros.at(0).objeto->Texto("NumeroPedidoEmbarcador"), "102");
    EXPECT_TRUE(pedidos[0]->parametros.at(0).objeto->Booleano("FecharCargaAutomaticamente"));
    EXPECT_FALSE(pedidos[1]->parametros.at(0).objeto->Booleano("FecharCargaAutomaticamente"));
    // The service keeps a closed load closed: the third order is refused in its words.
    EXPECT_NE(f.TextoLog().find("Código Retorno: 400 Mensagem: A carga 40 já foi fechada"), std::string::npos)
        << f.TextoLog();
    // A refused order has no protocol, so the identifier ends right after the document number. The
    // row stays pending with RESOLVE_INTEGRACAO 1, and a later send of this NF-e can find it
    // again.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '503' AND RESOLVE_INTEGRACAO = 1 "
                "AND SITUACAO = 'Integração Pendente' AND IDENTIFICADOR = 'Adicionar Cargar: Romaneio(40) Nota "
                "Fiscal (1003) )'"),
              1);

    t.Exec("UPDATE KORVA_VEN.ITEM_MULTICTE SET INTEGRADO = 1");
    // Order 103 was refused and so never got an item row. Adding one here makes all three NF-e
    // tied, which is the case the second half needs.
    t.Exec("INSERT INTO KORVA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO) "
           "VALUES (99, 40, 103, 1)");
    cargas.DefineDecisaoCancelamento("Cancelada");
    // The rows were changed behind the window's back. Searching again makes the grid and the
    // button's caption follow them before the resend.
    f.B_LocalizaClick();
    ASSERT_EQ(f.btnEnviarNFe->Caption(), "Reenvia");
    // The fake keeps every call of the test, so the resend's requests are those from this index
    // on.
    const std::size_t antes = Pedidos("AdicionarCarga").size();
    f.btnEnviarNFeClick();
    pedidos = Pedidos("AdicionarCarga");
    // Without this check a resend that sent nothing would leave the loop with no turns, and the
    // test would pass without having looked at a flag.
    ASSERT_GT(pedidos.size(), antes);
    for (std::size_t i = antes; i < pedidos.size(); ++i)
        EXPECT_FALSE(pedidos[i]->parametros.at(0).objeto->Booleano("FecharCargaAutomaticamente"));
}

// What the header and the grid show for each stored letter or situation name.
TEST_F(MultiCTe, LegendasDasSituacoesGuardadas) {
    // The load and item rows are put in by hand, so the captions can be tested for stored values
    // without any call to the service.
    t.Insert("KORVA_VEN.ROMANEIO_MULTICTE", {{"ID_ROMANEIO_MULTICTE", 900}, {"SEQUENCIAL_ROMANEIO", 40}});
    t.Insert("KORVA_VEN.ITEM_MULTICTE",
             {{"ID_ITEM_MULTICTE", 900}, {"SEQUENCIAL_ROMANEIO", 40}, {"SEQUENCIAL_PEDIDO", 101}, {"INTEGRADO", 1}});
    // This local array hides the fixture's cargas, the fake of the loads, for the whole test. The
    // first of each pair is the stored name letter for letter. "Outra" stands for a name with no
    // caption and must fall back to "Aguardando Envio", the text of a load not sent.
    const std::pair<const char*, const char*> cargas[] = {
        {"NaLogistica", "Na Logística"},
        {"CalculoFrete", "Cálculo de Frete"},
        {"AgTransportador", "Aguardando Transportador"},
        {"AgNFe", "Aguardando NFe"},
        {"PendeciaDocumentos", "Pendência de Documentos"},
        {"AgImpressaoDocumentos", "Aguardando Impressão dos Documentos"},
        {"ProntoTransporte", "Pronto para Transporte"},
        {"EmTransporte", "Em Transporte"},
        {"LiberadoPagamento", "Liberado para Pagamento"},
        {"Encerrada", "Encerrada"},
        {"Cancelada", "Cancelada"},
        {"AgIntegracao", "Aguardando Integração"},
        {"EmTransbordo", "Em Transbordo"},
        {"Anulada", "Anulada"},
        {"Todas", "Todas"},
        {"PermiteCTeManual", "Permite CTe Manual"},
        {"Nova", "Nova"},
        {"Outra", "Aguardando Envio"},
    };
    const std::pair<const char*, const char*> mdfes[] = {{"D", "Digitação"}, {"A", "Autorizada"}, {"G", "Denegada"},
                                                         {"C", "Cancelada"}, {"E", "Encerrada"}, {"P", "Processamento"},
                                                         {"X", "Não Emitido"}};
    // An unknown letter gives an empty text for a CT-e, unlike the MDF-e above, where it reads
    // "Não Emitido".
    const std::pair<const char*, const char*> ctes[] = {{"A", "Autorizada"}, {"C", "Cancelada"}, {"G", "Denegada"},
                                                        {"D", "Digitação"}, {"P", "Processamento"}, {"R", "Rejeitada"},
                                                        {"T", "Transmitida"}, {"V", "Validada"}, {"I", "Incompleta"},
                                                        {"X", ""}};
    TF_MultiCTe& f = Janela();
    for (const auto& [nome, legenda] : cargas) {
        t.Exec(std::string("UPDATE KORVA_VEN.ROMANEIO_MULTICTE SET SITUACAO_CARGA_MULTICTE = '") + nome + "'");
        // The captions come from the query's result, so each changed value needs a new search
        // before it can show.
        f.B_LocalizaClick();
        EXPECT_EQ(f.dbSituacaoCarga->Caption(), legenda) << nome;
    }
    for (const auto& [letra, legenda] : mdfes) {
        // The number and series are written along with the letter so that the header can show them
        // joined, "77 - 2". The WHERE spares the neighbour's load row.
        t.Exec(std::string("UPDATE KORVA_VEN.ROMANEIO_MULTICTE SET MDFE_SITUACAO = '") + letra + "', MDFE_NUMERO = 77, MDFE_SERIE = 2 WHERE ID_ROMANEIO_MULTICTE = 900");
        f.B_LocalizaClick();
        EXPECT_EQ(f.dbMDFeSituacao->Caption(), legenda) << letra;
        EXPECT_EQ(f.dbMDFeNumero->Caption(), "77 - 2");
    }
    for (const auto& [letra, legenda] : ctes) {
        t.Exec(std::string("UPDATE KORVA_VEN.ITEM_MULTICTE SET CTE_SITUACAO = '") + letra + "' WHERE ID_ITEM_MULTICTE = 900");
        f.B_LocalizaClick();
        EXPECT_EQ(f.Q_NotasFiscais->FieldByName("DESCRICAO_CTE_SITUACAO")->AsString(), legenda) << letra;
        EXPECT_EQ(f.Q_NotasFiscais->FieldByName("CTE_INTEGRADO")->AsString(), "SIM");
    }
    // Own fleet is 0 on the vehicle's property; the selection starts ticked on notes in P or D.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET TIPO_TRANSPORTE = 'PR' WHERE SEQUENCIAL_ROMANEIO = 40");
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 502");
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 503");
    f.B_LocalizaClick();
    EXPECT_EQ(f.Q_Romaneio->FieldByName("TIPO_TRANSPORTE")->AsInteger(), 0);
    // Notes 502 and 503 are in P and D and start ticked; 501 is authorised and does not. Hence 2
    // of 3.
    EXPECT_EQ(f.QuantidadeSelecionados(), 2);
}

// Without the odometer the distance is the delivery sector's; an order sent out again comes
// only with the load list its finished re-delivery names.
TEST_F(MultiCTe, DistanciaDoSetorEPedidoDeReentrega) {
    // Both odometer readings are cleared, so no difference can be taken and sector 2's 88.4 km
    // must be used instead of the 412.5 seen elsewhere.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET KM_INICIAL = NULL, KM_FINAL = NULL, ID_SETOR_ENTREGA = 2 "
           "WHERE SEQUENCIAL_ROMANEIO = 40");
    // REENTREGA 1 puts this order under the stricter rule. It names load list 40 directly, which
    // for such an order is not enough to bring it.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 105}, {"NUMERO_PEDIDO", 5105}, {"CODIGO_EMPRESA", 1},
                                  {"SEQUENCIAL_ROMANEIO", 40}, {"REENTREGA", 1}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 505}, {"SEQUENCIAL_ROMANEIO", 40}, {"ID_NOTA_FISCAL", 505},
                                      {"SEQUENCIAL_PEDIDO", 105}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_NFE.NOTA_FISCAL",
             {{"ID_NOTA_FISCAL", 505}, {"CODIGO_EMPRESA", 1}, {"NUMERO_DOCUMENTO", 1005}, {"SITUACAO", "C"}});
    // Its re-delivery rows: one not finished for this load list, one finished for another;
    // and another order's finished one for this load list.
    t.Insert("KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", {{"ID_CONTROLE_PEDIDO_ENTREGAS", 2}, {"SEQUENCIAL_PEDIDO", 105},
                                                     {"SITUACAO", "A"}, {"SEQUENCIAL_ROMANEIO_REENTREGA", 40}});
    t.Insert("KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", {{"ID_CONTROLE_PEDIDO_ENTREGAS", 3}, {"SEQUENCIAL_PEDIDO", 105},
                                                     {"SITUACAO", "F"}, {"SEQUENCIAL_ROMANEIO_REENTREGA", 41}});
    // The three decoys miss one condition each: the first is not finished, the second names list
    // 41, the third belongs to order 104. With any of the three conditions dropped, the order
    // would appear and the count would be 4.
    t.Insert("KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", {{"ID_CONTROLE_PEDIDO_ENTREGAS", 4}, {"SEQUENCIAL_PEDIDO", 104},
                                                     {"SITUACAO", "F"}, {"SEQUENCIAL_ROMANEIO_REENTREGA", 40}});
    TF_MultiCTe& f = Janela();
    EXPECT_EQ(f.Q_NotasFiscais->RecordCount(), 3);
    // Order 105, finished, load list 40: all three conditions hold at last, and the fourth NF-e
    // joins the grid.
    t.Insert("KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", {{"ID_CONTROLE_PEDIDO_ENTREGAS", 5}, {"SEQUENCIAL_PEDIDO", 105},
                                                     {"SITUACAO", "F"}, {"SEQUENCIAL_ROMANEIO_REENTREGA", 40}});
    f.B_LocalizaClick();
    EXPECT_EQ(f.Q_NotasFiscais->RecordCount(), 4);
    // The cancelled NF-e is skipped and counts nowhere: the third authorised one closes the load.
    f.btnEnviarNFeClick();
    const auto pedidos = Pedidos("AdicionarCarga");
    ASSERT_EQ(pedidos.size(), 3u) << f.TextoLog();
    // Compared through the request and not the grid, so the test covers the value the service
    // really gets.
    EXPECT_EQ(net::contrato::TextoDecimal(pedidos[0]->parametros.at(0).objeto->Decimal("Distancia")), "88.4");
    EXPECT_TRUE(pedidos[2]->parametros.at(0).objeto->Booleano("FecharCargaAutomaticamente"));
    EXPECT_TRUE(cargas.Cargas().at(0).fechada);
}

// The fleet's codes as the request names them, and the load list's plates: its own three,
// a trailer left empty giving no row.
TEST_F(MultiCTe, RodadoECarroceriaDosCodigosDaFrota) {
    TF_MultiCTe& f = Janela();
    const struct {
        const char* codigo;
        int rodado, carroceria;
    } casos[] = {{"01", 1, 1}, {"02", 2, 2}, {"03", 3, 3}, {"04", 4, 4}, {"05", 5, 6}, {"06", 6, 0}, {"07", 0, 0}, {"", 0, 0}};
    for (const auto& c : casos) {
        // Only equipment 20, the vehicle, is changed. ORDEM 1 is checked below to be sure that the
        // current record is that one and not a trailer.
        t.Exec(std::string("UPDATE KORVA_FRO.EQUIPAMENTO SET TIPO_RODADO = '") + c.codigo + "', TIPO_CARROCERIA = '" +
               c.codigo + "' WHERE CODIGO_EQUIPAMENTO = 20");
        // The query is run directly, without a send. It has to be closed before it is opened
        // again, or it would go on showing the rows of the previous code.
        f.Q_Veiculo->Close();
        f.Q_Veiculo->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(40);
        f.Q_Veiculo->Open();
        ASSERT_EQ(f.Q_Veiculo->RecordCount(), 3);
        EXPECT_EQ(f.Q_Veiculo->FieldByName("ORDEM")->AsInteger(), 1);
        EXPECT_EQ(f.Q_Veiculo->FieldByName("TIPO_RODADO")->AsInteger(), c.rodado) << c.codigo;
        EXPECT_EQ(f.Q_Veiculo->FieldByName("TIPO_CARROCERIA")->AsInteger(), c.carroceria) << c.codigo;
    }
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET PLACA_CARRETA2 = NULL WHERE SEQUENCIAL_ROMANEIO = 40");
    // The parameter still holds load list 40 from the loop, so reopening is enough.
    f.Q_Veiculo->Close();
    f.Q_Veiculo->Open();
    EXPECT_EQ(f.Q_Veiculo->RecordCount(), 2);
}

// The accepted codes per operation: 500 only where the table names it, 300 to 499 and
// negative codes nowhere.
TEST(MultiCTeCodigos, CadaOperacaoAceitaSuaFaixa) {
    // A plain TEST: Aceito is static and needs no database, window or service. The cases sit at
    // the edges of the ranges: 199, 200, 299 and 300 for AdicionarCarga, and 0 and -1 where 0 is
    // accepted. That 0 is good for EnviarArquivoXMLNFe and the searches but bad for AdicionarCarga
    // and SolicitarCancelamentoDaCarga is the difference easiest to lose in a change.
    const struct {
        const char* op;
        int codigo;
        bool aceito;
    } casos[] = {
        {"AdicionarCarga", 200, true},         {"AdicionarCarga", 299, true},
        {"AdicionarCarga", 500, true},         {"AdicionarCarga", 0, false},
        {"AdicionarCarga", 300, false},        {"AdicionarCarga", 199, false},
        {"IntegrarNotasFiscais", 500, true},   {"IntegrarNotasFiscais", 100, false},
        {"EnviarArquivoXMLNFe", 0, true},      {"EnviarArquivoXMLNFe", 500, true},
        {"EnviarArquivoXMLNFe", 300, false},   {"EnviarArquivoXMLNFe", -1, false},
        {"BuscarSituacaoCarga", 0, true},      {"BuscarSituacaoCarga", 500, false},
        {"BuscarCTesPorCarga", 0, true},       {"BuscarCTesPorCarga", 299, true},
        {"BuscarCTesPorCarga", 500, false},    {"BuscarMDFesPorCarga", 500, false},
        {"BuscarMDFesPorCarga", -5, false},    {"SolicitarCancelamentoDaCarga", 0, false},
        {"SolicitarCancelamentoDaCarga", 200, true}, {"SolicitarCancelamentoDaCarga", 500, false},
        {"ConsultarDetalhesCancelamentoDaCarga", 250, true}, {"ConsultarDetalhesCancelamentoDaCarga", 500, false},
        {"ConsultarDetalhesCancelamentoDaCarga", 404, false},
    };
    // The operation and code are printed on failure, because the line number is the same for every
    // case.
    for (const auto& c : casos) EXPECT_EQ(TF_MultiCTe::Aceito(c.op, c.codigo), c.aceito) << c.op << " " << c.codigo;
}

// A code 500 to AdicionarCarga is stored as a success; two refusals of one NF-e are one
// pending row of the call log, updated in place, and a later success closes that row.
TEST_F(MultiCTe, ORegistroDeChamadasReusaALinhaPendenteDaNota) {
    TF_MultiCTe& f = Janela();
    fake_tms::Resposta recusa;
    recusa.codigo = 422;
    recusa.mensagem = "Destinatário sem endereço.";
    // The prepared answer replaces the fake's normal handling of this operation, so no load is
    // opened there while it applies.
    fake.DefineResposta("AdicionarCarga", recusa);
    f.btnEnviarNFeClick();
    recusa.mensagem = "Destinatário sem cidade.";
    fake.DefineResposta("AdicionarCarga", recusa);
    f.btnEnviarNFeClick();
    // One row after two sends with three NF-e each: the run ends at the first refusal, so 502 and
    // 503 leave nothing, and the second refusal of 501 overwrites the first.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG"), 1);
    // The row holds the latest message with its code in front. RESOLVE_INTEGRACAO 1 marks it as
    // the pending one that the next attempt will reuse.
    EXPECT_EQ(S("SELECT MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '501' AND RESOLVE_INTEGRACAO = 1"),
              "422 - Destinatário sem cidade.");
    EXPECT_NE(f.TextoLog().find("Erro no envio da Carga. (\nCódigo Retorno: 422 Mensagem: Destinatário sem cidade.)"),
              std::string::npos)
        << f.TextoLog();
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 0);

    fake_tms::Resposta quinhentos;
    quinhentos.codigo = 500;
    quinhentos.mensagem = "";
    // Writes the answer's protocols into the envelope, as the normal handling would. The load gets
    // 880 and the order 881, deliberately different, so that storing one in the other's place
    // shows in the two checks on PROTOCOLO_INTEGRACAO below.
    quinhentos.preenche = [](Objeto& envelope, const net::contrato::Registro& u) {
        auto p = Objeto::Novo(u, "Protocolos4");
        p->DefineInteiro("protocoloIntegracaoCarga", 880);
        p->DefineInteiro("protocoloIntegracaoPedido", 881);
        envelope.DefineObjeto("Objeto", std::move(p));
    };
    fake.DefineResposta("AdicionarCarga", quinhentos);
    f.btnEnviarNFeClick();
    // Still one row for this NF-e: the success turned the pending row into a concluded one and did
    // not add a second.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '501'"), 1);
    EXPECT_EQ(S("SELECT SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '501'"), "Integração Concluída");
    EXPECT_EQ(S("SELECT MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '501'"),
              "500 - Integração realizada com sucesso!");
    EXPECT_EQ(N("SELECT RESOLVE_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '501'"), 0);
    EXPECT_EQ(N("SELECT PROTOCOLO_INTEGRACAO FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 101 AND SEQUENCIAL_ROMANEIO = 40"), 881);
    EXPECT_EQ(N("SELECT PROTOCOLO_INTEGRACAO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 880);
    // A concluded row is never reopened: a new failure of that NF-e is a new pending row,
    // and the next failure updates that one alone.
    recusa.mensagem = "Serviço em manutenção.";
    fake.DefineResposta("AdicionarCarga", recusa);
    f.btnEnviarNFeClick();
    recusa.mensagem = "Serviço ainda em manutenção.";
    fake.DefineResposta("AdicionarCarga", recusa);
    f.btnEnviarNFeClick();
    // One concluded and one pending row. The two refusals before this share the pending one, which
    // is why the count is 2 and not 3.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '501'"), 2);
    EXPECT_EQ(S("SELECT MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '501' AND RESOLVE_INTEGRACAO = 0"),
              "500 - Integração realizada com sucesso!");
    EXPECT_EQ(S("SELECT MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '501' AND RESOLVE_INTEGRACAO = 1"),
              "422 - Serviço ainda em manutenção.");
}

// Without the operation's resource the call still runs; only its log line is a red one.
TEST_F(MultiCTe, SemORecursoAChamadaSegueEOLogFicaVermelho) {
    // Removes the name from both APIs. Were API 8's resource left in place, a lookup by name alone
    // could still find it and hide the problem.
    t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'AdicionarCarga'");
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    EXPECT_EQ(Pedidos("AdicionarCarga").size(), 3u);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 3);
    // Zero for the whole table, although three orders were sent and stored: the log row needs the
    // resource, the integration itself does not.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG"), 0);
    int vermelhas = 0;
    for (const auto& l : f.RichProgresso->LogLines()) {
        if (l.color != ui::clRed) continue;
        ++vermelhas;
        // The text names the resource, which tells the user what to register. It is compared in
        // full because it is the only trace of a call that could not be logged.
        EXPECT_EQ(l.text, "Erro na Geração do Log. (\nNão foi possível gerar log do recurso:AdicionarCarga. "
                          "Verifique se está cadastrado no Console de Integração.\n)");
    }
    // One red line for each of the three calls, so the failure to log the first does not silence
    // the others.
    EXPECT_EQ(vermelhas, 3);
}

// Each missing setting stops the send before any call with its "Processo abortado!".
TEST_F(MultiCTe, ConfiguracaoQueFaltaParaOEnvioAntesDeQualquerChamada) {
    // Each case is the statement that takes one setting away and the message it must produce. API,
    // branch and token are tried apart, so a check that went missing cannot hide behind another.
    const struct {
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {"UPDATE KORVA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = NULL",
         "Processo abortado! É necessário configurar a API de Integração Multi CTe."},
        {"UPDATE KORVA_VEN.PARAMETROS SET CODIGO_FILIAL_INTEG_MULTI_CTE = 0",
         "Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe."},
        {"UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = NULL",
         "Processo abortado! É necessário configurar o Token de Integração Multi CTe na API MultiCTe."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // The previous case's damage is undone first, so exactly one setting is missing at a time.
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = 9, CODIGO_FILIAL_INTEG_MULTI_CTE = 12");
        t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = '" + fake.Token() + "'");
        t.Exec(c.sql);
        // A new window for each case starts with an empty log, so its last line belongs to this
        // send.
        TF_MultiCTe& f = Janela();
        f.btnEnviarNFeClick();
        EXPECT_EQ(f.RichProgresso->LogLines().back().text, std::string("Erro no envio da Carga. (\n") + c.mensagem + ")");
        EXPECT_EQ(f.RichProgresso->LogLines().back().color, ui::clRed);
    }
    EXPECT_TRUE(Pedidos("AdicionarCarga").empty());
    // A note not yet authorised stops it too.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = 9, CODIGO_FILIAL_INTEG_MULTI_CTE = 12");
    // The last case left the token NULL. Without this repair the send below would stop at the
    // token and never reach the check on the notes.
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = '" + fake.Token() + "'");
    // The unauthorised note is the third. That no request went out for the first two shows that
    // all notes are checked before the first call.
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 503");
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    EXPECT_NE(f.RichProgresso->LogLines().back().text.find(
                  ". Para o envio do Multi CTe todas as notas deverão estar com a situação \"Autorizada\"."),
              std::string::npos);
    EXPECT_TRUE(Pedidos("AdicionarCarga").empty());
}

// The address is the configured URL, "/" and the file: a trailing "/" gives two.
TEST_F(MultiCTe, OEnderecoJuntaAURLEOArquivoSemAparar) {
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = 'https://tms.exemplo/ZIZ.WebService/'");
    TF_MultiCTe& f = Janela();
    // The index chooses the service file: 0 loads, 1 NF-e, 2 CT-e, 3 MDF-e. Callers pass the
    // number, so the order is part of the contract.
    EXPECT_EQ(f.URLServico(0), "https://tms.exemplo/ZIZ.WebService//Cargas.svc");
    EXPECT_EQ(f.URLServico(1), "https://tms.exemplo/ZIZ.WebService//NFe.svc");
    EXPECT_EQ(f.URLServico(2), "https://tms.exemplo/ZIZ.WebService//CTe.svc");
    EXPECT_EQ(f.URLServico(3), "https://tms.exemplo/ZIZ.WebService//MDFe.svc");
}

// Faults, a slow answer and garbage each end the send with a red line; the window stays
// usable and the next send goes through.
TEST_F(MultiCTe, FalhasDoServicoViramLinhasVermelhas) {
    // A limit of one second against the two seconds of the slow answer below makes that case time
    // out, without holding the test up for the default 20.
    TF_MultiCTe& f = Janela(1);
    for (fake_tms::Tipo tipo : {fake_tms::Tipo::Falha, fake_tms::Tipo::Http500, fake_tms::Tipo::NaoXml,
                                fake_tms::Tipo::Cortada, fake_tms::Tipo::Lenta, fake_tms::Tipo::SemObjeto}) {
        fake_tms::Resposta r;
        r.tipo = tipo;
        r.segundos = 2;
        // The service's own words contain the token here, so the window has to mask it in text it
        // merely passes on, not just in what it writes itself.
        r.texto = "Recusado para " + fake.Token();
        fake.DefineResposta("AdicionarCarga", r);
        f.btnEnviarNFeClick();
        const auto& linha = f.RichProgresso->LogLines().back();
        EXPECT_EQ(linha.color, ui::clRed);
        // rfind from position 0 is a test for "begins with"; what follows depends on the kind of
        // failure and is not fixed here.
        EXPECT_EQ(linha.text.rfind("Erro no envio da Carga. (\n", 0), 0u) << linha.text;
        EXPECT_EQ(linha.text.find(fake.Token()), std::string::npos) << linha.text;
    }
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 0);
    fake.DefineResposta("AdicionarCarga", fake_tms::Resposta{});
    // Opening a second window destroys the first, so f must not be used from here on. This one has
    // the normal time limit again.
    TF_MultiCTe& g = Janela();
    g.btnEnviarNFeClick();
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 3) << g.TextoLog();
}

// A service that answers a situation for any protocol, even 0.
fake_tms::Resposta SituacaoQualquer(const std::string& situacao) {
    fake_tms::Resposta r;
    // The name is captured by value because the fake calls this after the function has returned.
    // The situation goes in as a one-item list, built from the registry the fake passes in so that
    // its types match the envelope.
    r.preenche = [situacao](net::contrato::Objeto& envelope, const net::contrato::Registro& u) {
        auto s = net::contrato::Objeto::Novo(u, "CargaSituacao2");
        s->DefineTexto("NumeroCarga", "40");
        s->DefineEnum("SituacaoCarga", situacao);
        std::vector<net::contrato::Valor> itens;
        itens.push_back(net::contrato::DeObjeto(std::move(s)));
        envelope.DefineItens("Objeto", std::move(itens));
    };
    return r;
}

// The first NF-e refused, however: no load protocol, so its situation is not asked and no
// load row starts; the load list stays not sent, with nothing to resolve or cancel.
TEST_F(MultiCTe, PrimeiraNotaRecusadaNaoAbreLinhaDeCargaSemProtocolo) {
    // Set up as a trap: if the window did ask, it would be told "Nova" for protocol 0 and could
    // open a load row. With the normal fake a wrong question might go unnoticed.
    fake.DefineResposta("BuscarSituacaoCarga", SituacaoQualquer("Nova"));
    fake_tms::Resposta falha;
    falha.tipo = fake_tms::Tipo::Falha;
    falha.texto = "Falha interna";
    fake_tms::Resposta http500;
    http500.tipo = fake_tms::Tipo::Http500;
    // Three ways for the first NF-e to fail: a refusal in the normal envelope, a fault and an HTTP
    // 500. They reach the window by different paths and must leave it in the same state.
    for (const fake_tms::Resposta& r :
         {fake_tms::Recusa(fake_tms::CargasFake::kRecusa, "Filial não encontrada."), falha, http500}) {
        fake.DefineResposta("AdicionarCarga", r);
        TF_MultiCTe& f = Janela(5);
        f.btnEnviarNFeClick();
        const auto& linha = f.RichProgresso->LogLines().back();
        EXPECT_EQ(linha.color, ui::clRed);
        EXPECT_EQ(linha.text.rfind("Erro no envio da Carga. (\n", 0), 0u) << linha.text;
        EXPECT_TRUE(Pedidos("BuscarSituacaoCarga").empty()) << f.TextoLog();
        // No load row and no item row for list 40. The window's state below follows from that:
        // without a live row it offers "Envia" again and nothing to resolve or cancel.
        EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 0);
        EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 0);
        EXPECT_EQ(f.btnEnviarNFe->Caption(), "Envia");
        EXPECT_FALSE(f.btnResolveNFe->Enabled());
        EXPECT_FALSE(f.btnCancelaNFe->Enabled());
        EXPECT_EQ(f.dbSituacaoCarga->Caption(), "Aguardando Envio");
    }
}

// After the cancellation the service may call the load "Anulada": history as "Cancelada"
// is, so it starts no new live row.
TEST_F(MultiCTe, CargaAnuladaAposOCancelamentoNaoAbreNovaLinha) {
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    ASSERT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 1) << f.TextoLog();
    // Set only after the send, which needed the real situation to open its load row. From here on,
    // every question about the situation is answered "Anulada".
    fake.DefineResposta("BuscarSituacaoCarga", SituacaoQualquer("Anulada"));
    // Registered before the click, because the click opens the dialog and does not return until it
    // is closed. The cast is valid since the handler is bound to that class name.
    robot.OnModal("TF_MultiCTeMotivoCancelamento", [&](ui::Form& j) {
        auto& m = static_cast<TF_MultiCTeMotivoCancelamento&>(j);
        m.edtMotivo->SetText("Carga montada com o caminhão errado");
        robot.Click(*m.B_Confirmar);
    });
    f.btnCancelaNFeClick();
    EXPECT_EQ(S("SELECT SITUACAO_CANCELAMENTO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), "C")
        << f.TextoLog();
    // One question after the send and one after the cancellation. The second proves that "Anulada"
    // did reach the window, so the unchanged row count below means something.
    EXPECT_EQ(Pedidos("BuscarSituacaoCarga").size(), 2u);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 1);
    EXPECT_EQ(f.btnEnviarNFe->Caption(), "Envia");
    EXPECT_FALSE(f.btnCancelaNFe->Enabled());
}

// "Resolve" after the send: each NF-e's XML uploaded (as UTF-16 code units) and tied, then
// the load's CT-e and MDF-e stored with their PDFs; the authorised CT-e go to the import,
// once each.
TEST_F(MultiCTe, ResolveTrazOsCTeEOMDFeComSeusPDFsEImportaCadaCTeUmaVez) {
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    // Needs the send before it: the send creates the orders and closes the load, and only then are
    // there protocols to tie the notes to.
    f.btnResolveNFeClick();
    ASSERT_EQ(nfe.Arquivos().size(), 3u) << f.TextoLog();
    std::string utf16;
    // Builds the expected bytes in UTF-16, low byte first and without a byte order mark: "<"
    // becomes 3C 00 and "ã" becomes E3 00. Two bytes a character are enough because the text has
    // nothing above U+FFFF.
    for (char32_t c : std::u32string(U"<nfeProc versao=\"4.00\"><NFe><infNFe nNF=\"1001\">São Paulo</infNFe></NFe></nfeProc>"))
        utf16 += char(c & 0xFF), utf16 += char(c >> 8);
    EXPECT_EQ(nfe.Arquivos()[0].bytes, utf16);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE INTEGRADO = 1 AND TOKEN_NF IS NOT NULL"), 3);
    const auto carga = cargas.Cargas().at(0);
    // The fake has issued the load's documents, which is what the CT-e and MDF-e checks below rely
    // on.
    ASSERT_TRUE(carga.documentos);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_SITUACAO = 'A' AND CTE_NUMERO > 0 "
                "AND CTE_CHAVE_ACESSO IS NOT NULL AND CTE_XML LIKE '<cteProc%'"),
              3);
    EXPECT_EQ(S("SELECT SITUACAO_CARGA_MULTICTE FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), "AgImpressaoDocumentos");
    EXPECT_EQ(S("SELECT MDFE_SITUACAO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), "A");
    EXPECT_EQ(f.dbMDFeSituacao->Caption(), "Autorizada");
    EXPECT_TRUE(f.btnImprimeMDFe->Enabled());
    // The PDFs are the service's bytes.
    auto pdf = print::testing::InspectPdf(S("SELECT CTE_PDF FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 102 AND SEQUENCIAL_ROMANEIO = 40"));
    ASSERT_EQ(pdf.size(), 1u);
    EXPECT_EQ(pdf[0].texts.at(0), "DACTE CTe 1002 Pedido 102");
    // The calls of the resolve, each logged concluded; the fetches' answers are not kept.
    for (const char* op : {"EnviarArquivoXMLNFe", "IntegrarNotasFiscais", "BuscarCTesPorCarga", "BuscarMDFesPorCarga"})
        EXPECT_GE(N("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG L JOIN KORVA_MAT.INTEGRACAO_RECURSO R ON "
                    "R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO WHERE R.NOME_RECURSO = '" +
                    std::string(op) + "' AND L.SITUACAO = 'Integração Concluída'"),
                  1)
            << op;
    // Resource 7 is BuscarCTesPorCarga. A single blank is stored in place of the answer, which
    // would otherwise put every PDF into the log table.
    EXPECT_EQ(S("SELECT JSON_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_RECURSO = 7"), " ");
    // Imported once each, with the company's settings, and the rows' errors empty.
    ASSERT_EQ(importacao->importados.size(), 3u) << f.TextoLog();
    EXPECT_EQ(importacao->importados[0].categoria, 3);
    // The account's number, looked up from code 44 in the settings; the code itself is not what
    // the import takes.
    EXPECT_EQ(importacao->importados[0].conta, 3110);
    EXPECT_EQ(importacao->importados[0].ufEmpresa, "MS");
    EXPECT_EQ(importacao->importados[0].descricaoConta, "FRETES");
    EXPECT_EQ(importacao->importados[0].descricaoObjetoCusto, "FRETE SAIDA");
    // These rows are the memory of what has been handed over. As long as a CT-e has one, later
    // runs pass over it.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE TIPO_CONSULTA = 'CTE' AND CODIGO_EMPRESA = 1 "
                "AND CNPJ_EMITENTE = '11222333000144' AND WEBSERVICE_RETORNO = 'Inserção Multi Cte'"),
              3);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_LOG_ERROS IS NOT NULL"), 0);
    f.btnResolveNFeClick();
    // Still three after a second "Resolve", which finds a key for each CT-e.
    EXPECT_EQ(importacao->importados.size(), 3u);
}

// A page of CT-e with large PDFs passes the text cap of one answer: its cap follows the
// documents the page asked for.
TEST_F(MultiCTe, UmaPaginaDeCTeComPDFsGrandesPassaDoLimiteDeTexto) {
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    f.btnResolveNFeClick();
    const auto carga = cargas.Cargas().at(0);
    // 2500 << 10 is 2,560,000 bytes for each PDF, so a page of three carries 7,680,000 before any
    // encoding.
    const std::string pdf(std::size_t(2500) << 10, 'p');
    std::vector<fake_tms::ConhecimentoFake> ctes;
    int n = 0;
    for (const auto& p : carga.pedidos) {
        fake_tms::ConhecimentoFake c;
        c.numero = 2001 + n++;
        c.serie = 1;
        // 40 fives and the four digits of the number make a key of 44 characters, different for
        // each CT-e.
        c.chave = std::string(40, '5') + std::to_string(c.numero);
        c.dataEmissao = "19/12/2026 10:15:00";
        // The order's protocol is the link by which the window finds the row for this CT-e.
        c.protocolosDePedidos = {p.protocolo};
        c.pdf = pdf;
        c.xml = "<cteProc/>";
        ctes.push_back(std::move(c));
    }
    ASSERT_EQ(ctes.size(), 3u);
    // Replaces the CT-e that the first "Resolve" fetched. Their numbers start at 2001 and the
    // fake's own at 1001, so "> 2000" below proves that the rows were updated with the new ones.
    cte.DefineCTes(carga.protocolo, std::move(ctes));
    f.btnResolveNFeClick();
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40 AND CTE_NUMERO > 2000"), 3)
        << f.TextoLog();
    EXPECT_EQ(S("SELECT CTE_PDF FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 101 AND SEQUENCIAL_ROMANEIO = 40"),
              pdf);
}

// An import error goes to its own CT-e's row and nowhere else; a failed check ends the
// run there and keeps its key, so the CT-e is not tried again. This version's import
// refuses in words.
TEST_F(MultiCTe, OErroDaImportacaoFicaNaLinhaDoProprioCTe) {
    // Makes the import itself throw. All three CT-e are tried and each row gets the text, so an
    // error of this kind does not end the run, unlike a failed check further down.
    importacao->falha = "Fornecedor não cadastrado.";
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    f.btnResolveNFeClick();
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_LOG_ERROS = 'Fornecedor não cadastrado.'"), 3);
    t.Exec("UPDATE KORVA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = NULL");
    // The key of CT-e 1002 is kept, so the next run hands over just 1001 and 1003, and order 102's
    // row must stay without an error.
    t.Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE NNF <> 1002");
    importacao->falha.clear();
    importacao->importados.clear();
    f.btnResolveNFeClick();
    ASSERT_EQ(importacao->importados.size(), 2u);
    EXPECT_EQ(S("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 102 AND SEQUENCIAL_ROMANEIO = 40"), "<null>");

    // A failed check: the first CT-e keeps its message, the others are not tried.
    t.Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = NULL");
    importacao->importados.clear();
    f.btnResolveNFeClick();
    EXPECT_TRUE(importacao->importados.empty());
    EXPECT_EQ(S("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 101 AND SEQUENCIAL_ROMANEIO = 40"),
              "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\rVerifique em: "
              "Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".");
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_LOG_ERROS IS NOT NULL"), 1);
    // The key is written although the check failed. This is why CT-e 1001 is passed over in the
    // next run, once the category is back.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_FIS.MDE_CONSULTARETORNO"), 1);
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 3");
    f.btnResolveNFeClick();
    // 1002 and 1003 go through; they were never tried in the failed run and so had no key.
    ASSERT_EQ(importacao->importados.size(), 2u);
    EXPECT_NE(importacao->importados[0].chave,
              S("SELECT CTE_CHAVE_ACESSO FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 101 AND SEQUENCIAL_ROMANEIO = 40"));

    // The rules of the import: off, or starting after the CT-e's date.
    t.Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    importacao->regras = freight::RegrasImpostoEntrada{false, std::nullopt};
    f.btnResolveNFeClick();
    EXPECT_EQ(S("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 101 AND SEQUENCIAL_ROMANEIO = 40"),
              "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte");
    t.Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    // The rules are active, but they start after the CT-e's issue date, so it is the date that
    // must be named and not the activation.
    importacao->regras = freight::RegrasImpostoEntrada{true, core::EncodeDate(2026, 12, 20)};
    f.btnResolveNFeClick();
    EXPECT_EQ(S("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 101 AND SEQUENCIAL_ROMANEIO = 40"),
              "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático");

    // This version's import.
    t.Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    TContextoMultiCTe c;
    c.romaneio = 40;
    c.http.arquivoAutoridades = fake.ArquivoCertificado();
    // Janela always passes the recording import, so this window is built by hand without one and
    // falls back to the built-in import. The references taken from Janela end here.
    janela.reset();
    janela.reset(new TF_MultiCTe(ui::Application, std::move(c)));
    janela->B_LocalizaClick();
    janela->btnResolveNFeClick();
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_LOG_ERROS = '" +
                std::string(freight::kImportacaoIndisponivel) + "'"),
              3);
}

// "Cancela": the reason dialog, the request (E), the follow-up (C, R with its reason, or
// still E, which "Resolve" follows). A cancelled load is history: the load list shows as
// not sent, its item rows drop out, and the next send starts a new load.
TEST_F(MultiCTe, CancelamentoSolicitadoAcompanhadoEHistorico) {
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    const std::string motivo = "Carga montada com o caminhão errado";
    // Prepares the answer to one dialog and has to be called before each click on "Cancela". The
    // text is captured by value, since the handler runs after this call has returned.
    auto responde = [&](const std::string& texto) {
        robot.OnModal("TF_MultiCTeMotivoCancelamento", [&, texto](ui::Form& j) {
            auto& m = static_cast<TF_MultiCTeMotivoCancelamento&>(j);
            EXPECT_EQ(m.Caption(), "Motivo Cancelamento Carga MultiCTe");
            m.edtMotivo->SetText(texto);
            robot.Click(*m.B_Confirmar);
        });
    };
    // The service accepts the request but leaves it undecided, which keeps the load in E for the
    // "Resolve" that follows.
    cargas.DefineDecisaoCancelamento("EmCancelamento");
    responde(motivo);
    f.btnCancelaNFeClick();
    EXPECT_EQ(S("SELECT SITUACAO_CANCELAMENTO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), "E") << f.TextoLog();
    // The reason is the second parameter. The line break at its end comes from Motivo(), which
    // adds one after each line, even the last.
    EXPECT_EQ(Pedidos("SolicitarCancelamentoDaCarga").at(0)->parametros.at(1).texto, motivo + "\r\n");
    // "Resolve" only follows it: rejected, with the service's reason.
    cargas.DefineDecisaoCancelamento("CancelamentoRejeitado", "CT-e já autorizado.");
    f.btnResolveNFeClick();
    // While a cancellation is open, "Resolve" must not upload notes to the load being cancelled.
    EXPECT_TRUE(Pedidos("EnviarArquivoXMLNFe").empty());
    EXPECT_EQ(S("SELECT SITUACAO_CANCELAMENTO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), "R");
    EXPECT_EQ(S("SELECT MOTIVO_REJEICAO_CANCELAMENTO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), "CT-e já autorizado.");
    EXPECT_EQ(S("SELECT USUARIO_CANCELAMENTO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), UsuarioAtual());

    // A rejected cancellation may be asked for again. This time it is granted, and the old
    // rejection reason must be cleared from the row.
    cargas.DefineDecisaoCancelamento("Cancelada");
    responde(motivo);
    f.btnCancelaNFeClick();
    EXPECT_EQ(S("SELECT SITUACAO_CANCELAMENTO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), "C");
    EXPECT_EQ(S("SELECT MOTIVO_REJEICAO_CANCELAMENTO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), "<null>");
    // Request, rejection and second request all wrote to the same load row; only a new send adds
    // another.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 1);
    EXPECT_EQ(f.btnEnviarNFe->Caption(), "Envia");
    EXPECT_EQ(f.dbSituacaoCarga->Caption(), "Aguardando Envio");
    EXPECT_EQ(f.Q_NotasFiscais->FieldByName("CTE_INTEGRADO")->AsString(), "NÃO");
    // The three item rows are still in the table, as the count of 6 below shows; it is the grid's
    // query that no longer joins them.
    EXPECT_TRUE(f.Q_NotasFiscais->FieldByName("ID_ITEM_MULTICTE")->IsNull());
    f.btnEnviarNFeClick();
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 2);
    // Three rows of the cancelled load and three of the new one. The two distinct load protocols
    // tell them apart, so neither send overwrote the other.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 6);
    EXPECT_EQ(N("SELECT COUNT(DISTINCT PROTOCOLO_INTEGRACAO_CARGA) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 2);
    // The grid holds the new load's rows, not the cancelled one's.
    f.Q_NotasFiscais->First();
    // back() is the load opened last, so the protocol in the grid must be the new one.
    EXPECT_EQ(f.Q_NotasFiscais->FieldByName("PROTOCOLO_INTEGRACAO_CARGA")->AsInteger(), cargas.Cargas().back().protocolo);
    f.btnResolveNFeClick();
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40"), 6) << f.TextoLog();
    // "Resolve" ties the notes on the new load's rows and adds none, so the total above stays at
    // 6.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 40 AND INTEGRADO = 1 "
                "AND PROTOCOLO_INTEGRACAO_CARGA = " + std::to_string(cargas.Cargas().back().protocolo)),
              3);
    EXPECT_EQ(f.btnEnviarNFe->Caption(), "Reenvia");
}

// The reason needs 20 characters, line breaks counted: 18 on one line go, 17 do not.
TEST_F(MultiCTe, OMotivoTemAoMenosVinteCaracteresComAQuebra) {
    // Built directly and never shown, so FormShow does not run and the text set here stays in
    // place.
    TF_MultiCTeMotivoCancelamento m(ui::Application);
    m.edtMotivo->SetText("Carga de outro di");
    // The expected message is registered first because the click raises it. With 17 characters and
    // a break of 2 the reason has 19; the next text has 18 and reaches 20.
    robot.ExpectMessage(ui::mtError, "O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres.");
    m.B_ConfirmarClick();
    EXPECT_NE(m.ModalResult(), ui::mrOk);
    m.edtMotivo->SetText("Carga de outro dia");
    m.B_ConfirmarClick();
    EXPECT_EQ(m.ModalResult(), ui::mrOk);
}

// "Imprimir" of the CT-e merges the ticked rows that have a CT-e, in grid order, and hands
// the file to the module's print session; nothing ticked is a red line.
TEST_F(MultiCTe, ImprimeOsCTeMarcadosPelaSessaoDeImpressao) {
    // Catches what would go to a printer for as long as this object lives, so the test can read
    // the PDFs from its sink.
    print::ScopedHeadlessPrinting impressao;
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    f.btnResolveNFeClick();
    // Order 102 keeps its row and its PDF but loses the CT-e number, which is what makes it count
    // as having no CT-e.
    t.Exec("UPDATE KORVA_VEN.ITEM_MULTICTE SET CTE_NUMERO = NULL WHERE SEQUENCIAL_PEDIDO = 102 AND SEQUENCIAL_ROMANEIO = 40");
    f.B_LocalizaClick();
    ASSERT_TRUE(f.btnImprimeCTe->Enabled());
    // Authorised notes start without a tick, so this first click finds nothing selected although
    // the button is enabled.
    f.btnImprimeCTeClick();
    EXPECT_EQ(f.RichProgresso->LogLines().back().text,
              "Erro ao Imprimir CTe. (\nNão foi selecionado nenhum CTe para está operação. Por favor selecione ao "
              "menos um CTe\n)");
    f.b_SelecionarTodosClick();
    EXPECT_EQ(f.QuantidadeSelecionados(), 3);
    f.btnImprimeCTeClick();
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u) << f.TextoLog();
    const auto paginas = print::testing::InspectPdf(impressao.Sink().Pdfs()[0]);
    // Three rows are ticked but two pages come out: the row without a number is passed over in
    // silence and does not stop the others.
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(paginas[0].texts.at(0), "DACTE CTe 1001 Pedido 101");
    EXPECT_EQ(paginas[1].texts.at(0), "DACTE CTe 1003 Pedido 103");
    // The MDF-e belongs to the load and not to a row, so it prints whatever is ticked, as a job of
    // its own.
    f.btnImprimeMDFeClick();
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 2u);
    EXPECT_EQ(print::testing::InspectPdf(impressao.Sink().Pdfs()[1]).at(0).texts.at(0), "DAMDFE MDFe 501 Carga 40");
    f.b_InverterSelecaoClick();
    // All three were ticked, so inverting leaves none.
    EXPECT_EQ(f.QuantidadeSelecionados(), 0);
}

// An NF-e without its net weight leaves the optional member out; the others carry theirs.
TEST_F(MultiCTe, SemPesoLiquidoNaNotaOMembroNaoVai) {
    // Only the first note loses the weight; the other two show that leaving it out is decided note
    // by note.
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET PESO_LIQUIDO = NULL WHERE ID_NOTA_FISCAL = 501");
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    const auto pedidos = Pedidos("AdicionarCarga");
    ASSERT_EQ(pedidos.size(), 3u) << f.TextoLog();
    EXPECT_FALSE(pedidos[0]->parametros.at(0).objeto->Presente("PesoLiquido"));
    // The ">" ends the name, so this finds the element with any prefix and does not match
    // PesoLiquidoUnitario, the product's weight, which must still be there.
    EXPECT_EQ(pedidos[0]->corpo.find("PesoLiquido>"), std::string::npos) << pedidos[0]->corpo;
    EXPECT_NE(pedidos[0]->corpo.find("PesoLiquidoUnitario>"), std::string::npos);
    for (std::size_t i : {1u, 2u})
        EXPECT_EQ(net::contrato::TextoDecimal(pedidos[i]->parametros.at(0).objeto->Decimal("PesoLiquido")), "1200.5");
}

// The request of one NF-e as it goes on the wire, one element a line, against the
// committed envelope (the token masked as the log keeps it).
TEST_F(MultiCTe, EnvelopeDeUmaNotaNoFio) {
    // Leaves load list 40 with a single NF-e, so there is one request and it also closes the load.
    // The remaining note's data is what the committed envelope was made from.
    t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL <> 501");
    TF_MultiCTe& f = Janela();
    f.btnEnviarNFeClick();
    // Read from the call log and not from the fake, because the token there is already masked and
    // the golden file must not contain one.
    const std::string enviado = S("SELECT JSON_ENVIO FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '501'");
    std::string linhas;
    for (std::size_t i = 0; i < enviado.size(); ++i) {
        linhas += enviado[i];
        // Breaks only where one tag directly follows another: "<a><b>1</b></a>" becomes "<a>",
        // "<b>1</b>" and "</a>" on three lines. Text inside an element is never split, so a
        // difference can be read line by line.
        if (enviado[i] == '>' && i + 1 < enviado.size() && enviado[i + 1] == '<') linhas += '\n';
    }
    linhas += '\n';
    const std::string caminho = std::string(KORVA_TEST_SOURCE_DIR) + "/multicte/tests/golden/AdicionarCarga.xml";
    // Read before the rewrite below, which truncates the file. A run with KORVA_REGRAVA_GOLDEN set
    // therefore still compares with the old content: after a change it fails once, and the next
    // run compares with the new file.
    std::ifstream g(caminho);
    std::stringstream esperado;
    esperado << g.rdbuf();
    if (std::getenv("KORVA_REGRAVA_GOLDEN")) std::ofstream(caminho) << linhas;
    EXPECT_EQ(linhas, esperado.str());
}

}  // namespace
