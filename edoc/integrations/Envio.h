#pragma once
// The integrations around the document manager's send, resolve and cancellation of NF-e,
// in the order they run, over the outside services the window holds. Every step after a
// send logs and lets the next run; nothing here undoes the send.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edoc/integrations/Boletos.h"
#include "edoc/integrations/Cartao.h"
#include "edoc/integrations/Integracoes.h"
#include "edoc/integrations/Logistica.h"
#include "edoc/integrations/SupplierPay.h"

namespace db {
class Database;
}

namespace edoc::integracoes {

// The outside services (tests put doubles in their place).
struct ServicosIntegracao {
    std::unique_ptr<ServicoBoletos> boletos = NovoServicoBoletos();
    std::unique_ptr<ServicoLogistica> logistica = ServicoLogisticaPadrao();
    std::unique_ptr<ServicoWebhook> webhook = ServicoWebhookPadrao();
    std::unique_ptr<ServicoCartao> cartao = ServicoCartaoCheckout();
};

// What the window hands over about the notes it worked on.
struct Operacao {
    std::vector<NotaSelecionada> notas;  // the selection, situations read after the operation
    std::vector<std::int64_t> romaneios;       // the load lists of the load-list tab (empty elsewhere)
    bool abaRomaneio = false;
    bool monitoramento = false;    // the company monitors trips
    bool rastreabilidade = false;  // the company exports shipments for traceability
    std::int64_t empresa = 0;      // of the current row of the tab
    std::string numeroPedido;      // of the current row of the load-list tab
    NotaSelecionada atual;         // the current row
    VoltarProcessamento voltarProcessamento;
};

std::vector<std::int64_t> IdsDasNotas(const std::vector<NotaSelecionada>& notas);

// Before the lot goes, on the load-list tab: the Supplier Pay pre-authorisations (a
// refusal raises and nothing is sent), then the card payments: answers the notes whose
// card payment was refused, which the lot leaves out.
std::vector<std::int64_t> IntegrarAntesDoEnvio(db::Database& banco, const Operacao& op, ServicosIntegracao& servicos,
                                               const Log& log);
// After the lot: Supplier Pay invoicing and boletos and the card captures (load-list
// tab), the boletos of the
// notes, trip monitoring and traceability (when the company uses them), then on the
// load-list tab the carriers' e-mails and the customers' expedition files.
void IntegrarAposEnvio(db::Database& banco, const Operacao& op, ServicosIntegracao& servicos, const Log& log);
// After a resolve: Supplier Pay invoicing and boletos, the card captures, then the
// platform's cancellation of every selected note it financed that is cancelled (the first
// refusal raises).
void IntegrarAposResolve(db::Database& banco, const Operacao& op, ServicosIntegracao& servicos, const Log& log);
// After one note's cancellation: the platform takes the invoicing back (a refusal raises
// after the trips were seen to), and the trips of load lists left with no approved
// invoice are cancelled at the provider.
void IntegrarAposCancelamento(db::Database& banco, std::int64_t idNotaFiscal, const Operacao& op,
                              ServicosIntegracao& servicos, const Log& log);

}  // namespace edoc::integracoes
