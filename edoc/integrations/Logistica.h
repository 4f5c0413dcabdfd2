#pragma once
// The load lists' trips at the monitoring provider and their shipments at the
// traceability service, after a send or a cancellation of their notes. The clients are
// behind `ServicoLogistica`: the shipped one sends and cancels trips at the SOAP provider,
// exports to the traceability service and runs the trip-monitoring window without showing it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edoc/integrations/Integracoes.h"
#include "integrations/safetrace/U_IntegracaoSafeTrace.h"
#include "integrations/trips/ContextoMonitoramento.h"

namespace db {
class Database;
}

namespace edoc::integracoes {

class ServicoLogistica {
public:
    struct Resultado {
        int codigo = 0;  // below 1: failure
        std::string texto;
        std::string resposta;
    };
    virtual ~ServicoLogistica() = default;
    virtual Resultado EnviarViagemMonitoramento(std::int64_t romaneio, std::int64_t empresa) = 0;
    virtual Resultado CancelarViagemMonitoramento(const std::string& protocolo, std::int64_t romaneio, std::int64_t empresa) = 0;
    // Raises on failure.
    virtual void ExportarSafeTrace(std::int64_t romaneio, std::int64_t empresa) = 0;
    // The trip-monitoring window run without showing it: `faturada` after a send the
    // provider took, `texto` its log of the run.
    struct Integracao {
        bool faturada = false;
        std::string texto;
    };
    virtual Integracao IntegrarViagem(std::int64_t romaneio, std::int64_t empresa) = 0;
};

// Every call raises "... não está disponível nesta instalação.".
std::unique_ptr<ServicoLogistica> ServicoLogisticaIndisponivel();
// The calls for real: the trip sent and cancelled at the SOAP provider
// (integrations/trips/U_IntegracaoMonitoramento.h, recording on; the answer's message is
// `texto`), the traceability export (integrations/safetrace, raising on failure) and
// `IntegrarViagem` through the trip-monitoring window, never shown: its "Envia" for the
// load list, the provider's acceptance and the window's log. `modelo` gives the calls'
// TLS, bounds and application id (its company, load list and log are the run's);
// `rastreio` the traceability library and units (empty: the installation's settings).
std::unique_ptr<ServicoLogistica> ServicoLogisticaPadrao(integrations::viagens::TContextoMonitoramento modelo = {},
                                                         integrations::safetrace::TOpcoesSafeTrace rastreio = {});

// The trips of the load lists of `notas` (their master load list when the cargo was
// transshipped): sent once no invoice of the load list waits ('G') and the trip was not
// sent yet; cancelled once none is approved ('I') any more. Failures are red lines.
// Returns the load lists whose trip the provider was asked to take.
std::vector<std::int64_t> EnviarViagensMonitoramento(db::Database& banco, const std::vector<std::int64_t>& notas, std::int64_t empresa,
                                               ServicoLogistica& servico, const Log& log);
void CancelarViagensMonitoramento(db::Database& banco, const std::vector<std::int64_t>& notas, std::int64_t empresa,
                                  ServicoLogistica& servico, const Log& log);

// The hand-off to the trip-monitoring window of the load lists of `notas` whose
// company monitors trips, with no invoice waiting and a trip not sent (status "P" or 0);
// `jaEnviados` are left out (the send of this run already gave them to the provider).
void IntegrarViagensMonitoramento(db::Database& banco, const std::vector<std::int64_t>& notas, std::int64_t empresa,
                                  const std::vector<std::int64_t>& jaEnviados, ServicoLogistica& servico, const Log& log);

// The shipments of the load lists whose approved invoices go to customers of the
// traceability service; a load list that fails is a red line and the next follows.
void EnviarRastreabilidade(db::Database& banco, const std::vector<std::int64_t>& notas, std::int64_t empresa,
                           ServicoLogistica& servico, const Log& log);

}  // namespace edoc::integracoes
