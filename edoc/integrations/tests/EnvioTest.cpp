/*
 * Runs IntegrarAposCancelamento for a cancelled note and checks its two effects: the cancellation
 * date of the financing platform is stored on the fiscal note, and the monitored trip is called
 * off through the logistics service. Provedor stands in for that service and writes cancellations
 * to a list owned by the test. The scenario runs with and without trip monitoring, and only the
 * second effect may change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edoc/integrations/Envio.h"
#include "testing/db/DatabaseFixture.h"

namespace {

namespace si = edoc::integracoes;

class Provedor : public si::ServicoLogistica {
public:
    // Holds a reference, so the test can still read the calls after ownership of the service has
    // gone to servicos. The list must outlive the service, which holds because it is declared
    // first.
    explicit Provedor(std::vector<std::string>& c) : chamadas(c) {}
    Resultado EnviarViagemMonitoramento(std::int64_t, std::int64_t) override { return {1, "", ""}; }
    Resultado CancelarViagemMonitoramento(const std::string& protocolo, std::int64_t romaneio, std::int64_t) override {
        chamadas.push_back("cancela " + std::to_string(static_cast<int>(romaneio)) + " " + protocolo);
        return {1, "", "Cancelada"};
    }
    void ExportarSafeTrace(std::int64_t, std::int64_t) override {}
    Integracao IntegrarViagem(std::int64_t, std::int64_t) override { return {}; }
    std::vector<std::string>& chamadas;
};

// Note 1 of load list 40 (a sent trip of a monitored carrier), financed by Supplier Pay,
// just cancelled; the load list's other invoice is cancelled already.
TEST(Integracoes, AfterACancellationThePlatformTakesTheInvoicingBackAndTheTripIsCancelled) {
    for (const bool monitora : {true, false}) {
        SCOPED_TRACE(monitora ? "the company monitors trips" : "no trip monitoring");
        testing_db::TestDatabase t;
        // The financing is found by way of the customer: note to customer 5, to entity 50, to its
        // credit analysis type 1.
        t.Insert("KORVA_FIN.TIPO_ANALISE_CREDITO", {{"ID_TIPO_ANALISE_CREDITO", 1}, {"FORMA_ANALISE_CREDITO", 2}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ENTIDADE", 50}});
        t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 50}, {"ID_TIPO_ANALISE_CREDITO", 1}});
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"UTILIZA_SISTEMA_MONITORAMENTO", 1}});
        // Status "A" marks the trip as sent, and "PR40" is the protocol that has to reach the
        // provider in the cancel call.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 40},
                                        {"SEQUENCIAL_TRANSPORTADORA", 1},
                                        {"STATUS_MONITORAMENTO", "A"},
                                        {"PROTOCOLO_ENVIO_MONI", "PR40"}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1}, {"SUPPLIER_CODIGO_TRANSACAO", "SP-1"}});
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", 1}, {"SITUACAO", "C"}, {"DATA_CANCELAMENTO", "14/12/2026 10:00"}});
        // Both outgoing notes are cancelled, so no live invoice keeps the trip going.
        for (int n = 1; n <= 2; ++n)
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n},
                                              {"ID_NOTA_FISCAL", n},
                                              {"SEQUENCIAL_PEDIDO", n},
                                              {"CODIGO_CLIENTE", 5},
                                              {"SEQUENCIAL_ROMANEIO", 40},
                                              {"SITUACAO", "C"}});
        std::vector<std::string> chamadas, linhas;
        si::ServicosIntegracao servicos;
        servicos.logistica = std::make_unique<Provedor>(chamadas);
        si::Operacao op;
        op.monitoramento = monitora;
        op.empresa = 1;
        si::IntegrarAposCancelamento(t.Database(), 1, op, servicos,
                                     [&](const std::string& s, ui::TColor) { linhas.push_back(s); });
        // The only fiscal note row is number 1, so the query needs no WHERE. The date must be
        // there in both rounds, as monitoring has no say in the financing.
        EXPECT_FALSE(t.Scalar("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM KORVA_NFE.NOTA_FISCAL").IsNull());
        EXPECT_EQ(chamadas, monitora ? std::vector<std::string>{"cancela 40 PR40"} : std::vector<std::string>{});
        ASSERT_FALSE(linhas.empty());
        EXPECT_EQ(linhas.front(), "Supplier Pay - Solicitando Cancelamento ...");
    }
}

}  // namespace
