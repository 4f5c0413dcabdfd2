/*
 * Covers what happens to load lists once their notes are sent or cancelled: trips go to the
 * monitoring provider or are called off there, are handed to the trip window, or are exported for
 * traceability. The callers pass note ids, and the code under test works out the load lists. Most
 * tests use ServicoLogisticaDuplo, which records the calls and fails for load list 41 in some of
 * them. Two others run the service from ServicoLogisticaPadrao against loopback providers. Log
 * lines, recorded calls and the load list's status in the database show the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "edoc/integrations/Logistica.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_ravex_soap/FakeRavexSoap.h"
#include "testing/fake_trips/FakeTrips.h"

namespace {

// The monitoring provider and the traceability service, recording what reached them.
class ServicoLogisticaDuplo : public edoc::integracoes::ServicoLogistica {
public:
    Resultado EnviarViagemMonitoramento(std::int64_t romaneio, std::int64_t) override {
        chamadas.push_back("envia " + std::to_string(romaneio));
        return {1, "Viagem 77 importada", ""};
    }
    Resultado CancelarViagemMonitoramento(const std::string& protocolo, std::int64_t romaneio, std::int64_t) override {
        chamadas.push_back("cancela " + std::to_string(romaneio) + " " + protocolo);
        return {1, "", "Cancelada"};
    }
    void ExportarSafeTrace(std::int64_t romaneio, std::int64_t) override {
        chamadas.push_back("safe " + std::to_string(romaneio));
        // The call is recorded before it fails, so a refused export still shows in chamadas.
        // Failure is an exception here, while IntegrarViagem reports it in its result; the callers
        // have to turn both into a red line.
        if (romaneio == 41) throw std::runtime_error("servidor recusou");
    }
    Integracao IntegrarViagem(std::int64_t romaneio, std::int64_t) override {
        chamadas.push_back("integra " + std::to_string(romaneio));
        if (romaneio == 41) return {false, "Motorista sem cadastro"};
        return {true, "Viagem 88 integrada"};
    }
    std::vector<std::string> chamadas;
};

// Load lists 40 and 41 of a monitored carrier, two invoices each (notes 401, 402, 411,
// 412) to a customer of the traceability service.
struct CenarioLogistica {
    CenarioLogistica() {
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"UTILIZA_SISTEMA_MONITORAMENTO", 1}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ENTIDADE", 50}});
        t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 50}, {"ATIVO_SAFE_TRACE", 1}});
        // Note ids are load list * 10 + n, so load list 40 has 401 and 402. Status "I" counts as
        // settled, while the cases below use null and "G" for an invoice still waiting.
        // STATUS_MONITORAMENTO stays null, which counts as a trip not yet sent.
        for (int r = 40; r <= 41; ++r) {
            t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", r},
                                            {"CODIGO_EMPRESA", 1},
                                            {"SEQUENCIAL_TRANSPORTADORA", 1},
                                            {"PROTOCOLO_ENVIO_MONI", "PR" + std::to_string(r)}});
            for (int n = 1; n <= 2; ++n)
                t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", r * 10 + n},
                                                  {"SEQUENCIAL_ROMANEIO", r},
                                                  {"ID_NOTA_FISCAL", r * 10 + n},
                                                  {"CODIGO_CLIENTE", 5},
                                                  {"SITUACAO", "I"}});
        }
    }
    testing_db::TestDatabase t;
    ServicoLogisticaDuplo servico;
    std::vector<std::string> vermelhas;
    // Keeps only the red lines, which are the errors. The lambda captures this, so a scenario must
    // not be copied or moved: the copy's log would still write to the first object.
    edoc::integracoes::Log log = [this](const std::string& s, ui::TColor c) {
        if (c == ui::clRed) vermelhas.push_back(s);
    };
};

TEST(Monitoramento, WhichTripsGoAndWhichAreCancelled) {
    const struct {
        const char* caso;
        // SQL run before the call to bend the scenario. It may hold several statements, parted by
        // a semicolon and one space.
        const char* preparo;
        bool cancelar;
        std::vector<std::string> chamadas;
    } casos[] = {
        {"both load lists ready", "", false, {"envia 40", "envia 41"}},
        {"an invoice still waiting", "UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 402",
         false, {"envia 41"}},
        {"a trip already sent", "UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A' WHERE SEQUENCIAL_ROMANEIO = 40",
         false, {"envia 41"}},
        {"a carrier without monitoring", "UPDATE KORVA_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 0", false,
         {}},
        {"a transshipped load list goes as its master",
         "UPDATE KORVA_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1, SEQUENCIAL_ROMANEIO_MESTRE = 40 WHERE SEQUENCIAL_ROMANEIO = 41",
         false, {"envia 40"}},
        {"cancelled notes cancel a sent trip",
         "UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 40; "
         "UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A'",
         true, {"cancela 40 PR40"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        CenarioLogistica c;
        std::string sql = caso.preparo;
        // Runs the statements one at a time. The body sets p before the loop step reads it: if a
        // separator was found, the text after its two characters is next, otherwise the text
        // becomes empty and the loop ends. An empty preparo runs nothing.
        for (std::size_t p; !sql.empty(); sql = p == std::string::npos ? "" : sql.substr(p + 2)) {
            p = sql.find("; ");
            c.t.Exec(sql.substr(0, p));
        }
        // One note from each load list. In the waiting case it is note 402 that holds back load
        // list 40, though only 401 is passed, so the check covers the whole load list and not just
        // the selection. In the transshipment case both notes lead to load list 40, which must go
        // only once.
        const std::vector<std::int64_t> notas = {401, 411};
        if (caso.cancelar)
            edoc::integracoes::CancelarViagensMonitoramento(c.t.Database(), notas, 1, c.servico, c.log);
        else
            edoc::integracoes::EnviarViagensMonitoramento(c.t.Database(), notas, 1, c.servico, c.log);
        EXPECT_EQ(c.servico.chamadas, caso.chamadas);
        // A load list that is passed over is no error and leaves no red line.
        EXPECT_TRUE(c.vermelhas.empty());
    }
}

// The hand-off to the trip-monitoring window: the company's flag, no invoice waiting, a
// trip not sent ("P", empty or 0); a load list the send of this run already gave to the
// provider does not go twice; a trip the window could not bill is a red line.
TEST(Monitoramento, HandOffToTheTripWindow) {
    const struct {
        const char* caso;
        const char* preparo;
        // Load lists that the run has given to the provider before the hand-off; they must be left
        // out.
        std::vector<std::int64_t> jaEnviados;
        std::vector<std::string> chamadas;
    } casos[] = {
        {"both ready", "", {}, {"integra 40", "integra 41"}},
        {"a status of 0 counts as not sent", "UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0'", {},
         {"integra 40", "integra 41"}},
        {"a trip already sent", "UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A' WHERE SEQUENCIAL_ROMANEIO = 40",
         {}, {"integra 41"}},
        {"an invoice still waiting", "UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 411",
         {}, {"integra 40"}},
        {"sent by this run already", "", {40}, {"integra 41"}},
        {"a company without monitoring", "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 0", {}, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        CenarioLogistica c;
        // The hand-off reads the company's flag from this row. It must be there before preparo
        // runs, because one case switches the flag off with an UPDATE.
        c.t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"UTILIZA_MONITORAMENTO_VIAGEM", 1}});
        if (*caso.preparo) c.t.Exec(caso.preparo);
        edoc::integracoes::IntegrarViagensMonitoramento(c.t.Database(), {401, 411}, 1, caso.jaEnviados, c.servico,
                                                        c.log);
        EXPECT_EQ(c.servico.chamadas, caso.chamadas);
        // The double refuses load list 41 whenever it is asked, so a red line is due exactly when
        // "integra 41" is among the expected calls. With 40 already sent, 41 is still tried and
        // gives one; with note 411 waiting, only 40 is tried and there is none.
        const bool falhou41 = std::find(caso.chamadas.begin(), caso.chamadas.end(), "integra 41") != caso.chamadas.end();
        EXPECT_EQ(c.vermelhas, falhou41 ? std::vector<std::string>{"Erro: Motorista sem cadastro"}
                                        : std::vector<std::string>{});
    }
}

TEST(Rastreabilidade, AFailingLoadListIsToldAndTheNextFollows) {
    CenarioLogistica c;
    // A waiting invoice holds back a monitored trip but not the traceability export: load list 40
    // is still expected among the calls.
    c.t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 401");
    edoc::integracoes::EnviarRastreabilidade(c.t.Database(), {401, 402, 411, 412}, 1, c.servico, c.log);
    // Four notes from two load lists lead to two calls, one for each load list.
    EXPECT_EQ(c.servico.chamadas, (std::vector<std::string>{"safe 40", "safe 41"}));
    EXPECT_EQ(c.vermelhas,
              (std::vector<std::string>{"Falha ao enviar o XML da Safe Trace do Romaneio: 41. Erro: servidor recusou"}));
}

TEST(Monitoramento, WithoutTheProviderTheLogSaysSo) {
    CenarioLogistica c;
    // This service stands for an installation without monitoring. The send must come back normally
    // and put the reason in the log, with the load list named.
    auto servico = edoc::integracoes::ServicoLogisticaIndisponivel();
    edoc::integracoes::EnviarViagensMonitoramento(c.t.Database(), {401}, 1, *servico, c.log);
    EXPECT_EQ(c.vermelhas, (std::vector<std::string>{"Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 40. "
                                                     "Erro: O monitoramento de viagens não está disponível nesta "
                                                     "instalação."}));
}

// The document manager's run of the trip-monitoring window, without showing it, against
// a loopback Trafegus that knows the vehicle, driver and carrier: the trip is taken, the
// run is a success with the window's log, and the load list is marked confirmed. A second
// run finds the trip sent and is an error line.
TEST(Monitoramento, TheDocumentManagersRunSendsTheTripThroughTheWindow) {
    CenarioLogistica c;
    fake_trips::FakeTrips f;
    // These three must match the rows below: the plate of vehicle 20, the document of the driver's
    // entity 60 and the carrier's CGC. A difference would leave the provider without the vehicle,
    // driver or carrier of the trip.
    f.AdicionaVeiculo("QWE1R23", "11");
    f.AdicionaMotorista("11122233344", "12");
    f.AdicionaTransportador("44555666000177", "13");
    auto& t = c.t;
    // ID_API_CARGA_TRAFEGUS points to the INTEGRACAO_API row with id 5, which holds the address
    // and login of the loopback provider.
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"LAYOUT_INTEGRACAO", "T"}, {"UTILIZA_MONITORAMENTO_VIAGEM", 1},
                                      {"ID_API_CARGA_TRAFEGUS", 5}, {"CODIGO_PGR_PADRAO", 9}});
    t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 5}, {"URL", f.Endereco()},
                                          {"USUARIO", f.Configuracao().usuario}, {"SENHA", f.Configuracao().senha}});
    int id = 0;
    // Stores the fake's resources under API 5, one row each, with the path in the STORED_PROCEDURE
    // column.
    for (const auto& [nome, caminho] : fake_trips::Recursos())
        t.Insert("KORVA_MAT.INTEGRACAO_RECURSO", {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 5},
                                                  {"NOME_RECURSO", nome}, {"STORED_PROCEDURE", caminho}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"NOME_FANTASIA", "FRIGORIFICO"}, {"UF", "MT"}});
    t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '44555666000177', RAZAO_SOCIAL = 'TRANSPORTES'");
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET NOME_FANTASIA = 'MERCADO', UF = 'MT'");
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 20}, {"PLACA", "QWE1R23"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 60}, {"CPF_CNPJ", "11122233344"}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 30}, {"NOME", "JOAO"}, {"ID_ENTIDADE", 60}});
    // Gives both load lists the vehicle and driver and marks them not sent. Only 40 is acted on,
    // since note 401 is the only one passed.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_VEICULO = 20, CODIGO_MOTORISTA = 30, STATUS_MONITORAMENTO = 'P'");
    // Ties customer 5 to load list 40 by way of an order, with a loading position.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 400}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 5},
                                  {"SEQUENCIAL_ROMANEIO", 40}, {"ORDEM_CARREGAMENTO", 1}});
    integrations::viagens::TContextoMonitoramento modelo;
    // The loopback provider shows its own certificate, so the client gets that same file as its
    // authority file; without it the connection could not be verified.
    modelo.opcoes.arquivoAutoridades = f.ArquivoCertificado();
    modelo.aplicacaoTrafegus = f.Configuracao().aplicacao;
    auto servico = edoc::integracoes::ServicoLogisticaPadrao(modelo);
    std::vector<std::string> verdes;
    // Used in place of the scenario's log, which would drop the success lines. Whatever is not red
    // goes to verdes.
    edoc::integracoes::Log log = [&](const std::string& s, ui::TColor cor) {
        (cor == ui::clRed ? c.vermelhas : verdes).push_back(s);
    };
    edoc::integracoes::IntegrarViagensMonitoramento(t.Database(), {401}, 1, {}, *servico, log);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(c.vermelhas.empty()) << c.vermelhas.front();
    // Stops the test here if there are fewer than two lines, because the next checks index from
    // the end.
    ASSERT_GE(verdes.size(), 2u);
    EXPECT_EQ(verdes[verdes.size() - 2], "Envio da Integração da Viagem Concluída!");
    EXPECT_NE(verdes.back().find("Viagem enviado com sucesso!"), std::string::npos) << verdes.back();
    // Reads status and trip number in one go: 2 for the confirmed trip and 1001 as the number kept
    // from the provider.
    EXPECT_EQ(t.Scalar("SELECT STATUS_MONITORAMENTO || ':' || ID_VIAGEM_TRAFEGUS FROM KORVA_VEN.ROMANEIO WHERE "
                       "SEQUENCIAL_ROMANEIO = 40")
                  .Text(),
              "2:1001");
    ASSERT_EQ(f.Viagens().size(), 1u);

    // The trip is sent: a load list in state 2 is no longer a candidate of the run.
    const size_t chamadas = f.Chamadas().size();
    edoc::integracoes::IntegrarViagensMonitoramento(t.Database(), {401}, 1, {}, *servico, log);
    EXPECT_EQ(f.Chamadas().size(), chamadas);
}

// The shipped service for real against the loopback SOAP provider: the send after the
// notes went gives the trip to the provider and records it accepted; once the notes are
// cancelled the trip is called off at the provider and the load list marked cancelled.
TEST(Monitoramento, TheShippedServiceSendsAndCancelsTheTripAtTheSoapProvider) {
    CenarioLogistica c;
    fake_ravex_soap::FakeRavexSoap f;
    auto& t = c.t;
    // The layout is "R" here, and address and login sit in the parameters row itself instead of an
    // API row. The cancellation code 12 is expected back at the provider further down.
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"UTILIZA_MONITORAMENTO_VIAGEM", 1},
                                      {"LAYOUT_INTEGRACAO", "R"}, {"WEB_SERVICE_URL", f.Endereco()},
                                      {"WEB_SERVICE_USUARIO", f.Configuracao().login},
                                      {"WEB_SERVICE_SENHA", f.Configuracao().senha}, {"CODIGO_CANCELAMENTO", "12"}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "11.222.333/0001-81"}, {"CEP", "78000-000"}});
    // The company's town is reached by way of its CEP: 78000-000 leads to city 10, which carries
    // the IBGE municipality code.
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 10}, {"CODIGO_MUNICIPIO_IBGE", 5103403}});
    t.Insert("KORVA_FIN.CEP", {{"CEP", "78000-000"}, {"CODIGO_CIDADE", 10}});
    t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 4}, {"DESCRICAO", "NORTE"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 50}, {"NOME", "VENDAS"}});
    // The scenario fills in "PR40" as protocol. Clearing it makes sure that the 5501 checked later
    // was written by this send.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_REGIAO_VENDA = 4, PROTOCOLO_ENVIO_MONI = NULL");
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET RAZAO_SOCIAL = 'MERCADO', CGC = '04.252.011/0001-10'");
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 400}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 5},
                                  {"CODIGO_REPRESENTANTE", 50}, {"SEQUENCIAL_ROMANEIO", 40}, {"ORDEM_CARREGAMENTO", 1}});
    // Puts notes 401 and 402 on order 400 and gives them the value and weights that the scenario
    // leaves out.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 400, VALOR_TOTAL = 100, PESO_BRUTO = 10, "
           "PESO_LIQUIDO = 9 WHERE SEQUENCIAL_ROMANEIO = 40");
    integrations::viagens::TContextoMonitoramento modelo;
    modelo.opcoes.arquivoAutoridades = f.ArquivoCertificado();
    auto servico = edoc::integracoes::ServicoLogisticaPadrao(modelo);
    std::vector<std::string> linhas;
    // Puts the colour in front of the text, so one comparison checks wording, order and colour.
    // "B" stands for whatever is neither red nor green.
    edoc::integracoes::Log log = [&](const std::string& s, ui::TColor cor) {
        linhas.push_back((cor == ui::clRed ? "R " : cor == ui::clGreen ? "G " : "B ") + s);
    };
    // The result names the load lists that went to the provider, in the form
    // IntegrarViagensMonitoramento takes as its list of those already sent.
    const auto enviados = edoc::integracoes::EnviarViagensMonitoramento(t.Database(), {401}, 1, *servico, log);
    EXPECT_EQ(enviados, (std::vector<std::int64_t>{40}));
    EXPECT_EQ(linhas, (std::vector<std::string>{"B ", "B Iniciando o envio do XML da Viagem... Romaneio: 40",
                                                "G Envio do XML Concluído!", "G 5501 - Viagem importada com sucesso."}));
    // Status "A" and the provider's number are both needed later: the cancel looks for a sent trip
    // and passes on its protocol.
    EXPECT_EQ(t.Scalar("SELECT STATUS_MONITORAMENTO || ':' || PROTOCOLO_ENVIO_MONI FROM KORVA_VEN.ROMANEIO WHERE "
                       "SEQUENCIAL_ROMANEIO = 40")
                  .Text(),
              "A:5501");

    // Drops the lines of the send, so the next comparison sees only those of the cancellation.
    linhas.clear();
    // Cancels both notes of the load list. Together with the status "A" left by the send, this
    // makes the trip one to call off.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 40");
    edoc::integracoes::CancelarViagensMonitoramento(t.Database(), {401}, 1, *servico, log);
    EXPECT_EQ(linhas, (std::vector<std::string>{"B ", "B Iniciando o cancelamento da Integração da Viagem...",
                                                "G Integração Viagem Cancelada! 5501 - Viagem cancelada.",
                                                "G 5501 - Viagem cancelada."}));
    EXPECT_EQ(t.Scalar("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 40").Text(), "C");
    // Still one trip at the provider: the cancellation marks the one that was sent and adds no
    // other.
    ASSERT_EQ(f.Viagens().size(), 1u);
    EXPECT_TRUE(f.Viagens()[0].cancelada);
    EXPECT_EQ(f.Viagens()[0].anomalia, "12");

    // Cancelled: not cancellable again, nothing more reaches the provider.
    const auto chamadas = f.Chamadas().size();
    // The notes are still cancelled, but the load list is now at "C" and no longer at "A", so the
    // same call finds nothing to do.
    edoc::integracoes::CancelarViagensMonitoramento(t.Database(), {401}, 1, *servico, log);
    EXPECT_EQ(f.Chamadas().size(), chamadas);
}

}  // namespace
