#pragma once
// The load lists' trips at the monitoring provider and their shipments at the
// traceability service, after a send or a cancellation of their notes. The clients are
// behind `ServicoLogistica`; the shipped one says they are not available here.
#include <memory>
#include <string>
#include <vector>

#include "edoc/integrations/Integracoes.h"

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
    virtual Resultado EnviarViagemMonitoramento(double romaneio, int empresa) = 0;
    virtual Resultado CancelarViagemMonitoramento(const std::string& protocolo, double romaneio, int empresa) = 0;
    // Raises on failure.
    virtual void ExportarSafeTrace(double romaneio, int empresa) = 0;
};

// Every call raises "... não está disponível nesta instalação.".
std::unique_ptr<ServicoLogistica> ServicoLogisticaIndisponivel();

// The trips of the load lists of `notas` (their master load list when the cargo was
// transshipped): sent once no invoice of the load list waits ('G') and the trip was not
// sent yet; cancelled once none is approved ('I') any more. Failures are red lines.
void EnviarViagensMonitoramento(db::Database& banco, const std::vector<double>& notas, int empresa,
                                ServicoLogistica& servico, const Log& log);
void CancelarViagensMonitoramento(db::Database& banco, const std::vector<double>& notas, int empresa,
                                  ServicoLogistica& servico, const Log& log);

// The shipments of the load lists whose approved invoices go to customers of the
// traceability service; a load list that fails is a red line and the next follows.
void EnviarRastreabilidade(db::Database& banco, const std::vector<double>& notas, int empresa,
                           ServicoLogistica& servico, const Log& log);

}  // namespace edoc::integracoes
