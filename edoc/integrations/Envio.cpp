/*
 * Turns one Operacao into calls to the Supplier Pay, card, boleto and logistics functions, most of
 * which take the note ids drawn from the selection. Before the send the steps run bare, so an
 * exception reaches the caller and can stop the lot; after it they run inside Passo. The two paths
 * that cancel invoicing let the platform's refusal out to the caller. A core::EAbort ends these
 * sequences at once.
 */
#include "edoc/integrations/Envio.h"

#include <exception>

#include "platform/core/Exceptions.h"

namespace edoc::integracoes {

namespace {

// One step after the send: its failure is a red line and the next step runs.
template <class F>
void Passo(const Log& log, F&& f) {
    try {
        // EAbort has its own handler ahead of the general one: it must leave and end the whole
        // sequence, not become a red line.
        f();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        log(e.what(), ui::clRed);
    }
}

}  // namespace

std::vector<std::int64_t> IdsDasNotas(const std::vector<NotaSelecionada>& notas) {
    std::vector<std::int64_t> ids;
    for (const NotaSelecionada& n : notas) ids.push_back(n.idNotaFiscal);
    return ids;
}

std::vector<std::int64_t> IntegrarAntesDoEnvio(db::Database& banco, const Operacao& op, ServicosIntegracao& servicos,
                                               const Log& log) {
    // Outside the load-list tab nothing is checked, and the empty answer means no note is left out
    // of the lot.
    if (!op.abaRomaneio) return {};
    const std::vector<std::int64_t> ids = IdsDasNotas(op.notas);
    RevalidarPreAutorizacaoSupplierPay(banco, ids, log);
    return ConsultarVendasCartao(banco, ids, *servicos.cartao, log);
}

void IntegrarAposEnvio(db::Database& banco, const Operacao& op, ServicosIntegracao& servicos, const Log& log) {
    const std::vector<std::int64_t> ids = IdsDasNotas(op.notas);
    if (op.abaRomaneio) {
        Passo(log, [&] { EnviarFaturamentoSupplierPay(banco, ids, op.voltarProcessamento, log); });
        Passo(log, [&] { SolicitarBoletosSupplierPay(banco, ids, log); });
        Passo(log, [&] { CapturarVendasCartao(banco, ids, *servicos.cartao, op.voltarProcessamento, log); });
    }
    log("", ui::clBlack);
    Passo(log, [&] { TratarBoletosEnvio(banco, op.notas, op.romaneios, *servicos.boletos, log); });
    if (op.monitoramento) {
        // Filled by the first step and read by the second, so a trip just given to the provider is
        // not handed over again. It stays empty if the first step raises.
        std::vector<std::int64_t> enviados;
        Passo(log, [&] { enviados = EnviarViagensMonitoramento(banco, ids, op.empresa, *servicos.logistica, log); });
        Passo(log,
              [&] { IntegrarViagensMonitoramento(banco, ids, op.empresa, enviados, *servicos.logistica, log); });
    }
    if (op.rastreabilidade)
        Passo(log, [&] { EnviarRastreabilidade(banco, ids, op.empresa, *servicos.logistica, log); });
    if (op.abaRomaneio) {
        Passo(log, [&] { EnviarEmailTransportadora(banco, op.notas, op.atual, log); });
        Passo(log, [&] { EnviarArquivosExpedicao(banco, op.notas, op.numeroPedido, log); });
    }
}

void IntegrarAposResolve(db::Database& banco, const Operacao& op, ServicosIntegracao& servicos, const Log& log) {
    const std::vector<std::int64_t> ids = IdsDasNotas(op.notas);
    Passo(log, [&] { EnviarFaturamentoSupplierPay(banco, ids, op.voltarProcessamento, log); });
    Passo(log, [&] { SolicitarBoletosSupplierPay(banco, ids, log); });
    Passo(log, [&] { CapturarVendasCartao(banco, ids, *servicos.cartao, op.voltarProcessamento, log); });
    // Runs without Passo, so the first refusal leaves the loop and the ids after it are not tried.
    // Notes with no cancellation pending return at once.
    for (std::int64_t id : ids) CancelarFaturamentoSupplierPay(banco, id, op.voltarProcessamento, log);
}

void IntegrarAposCancelamento(db::Database& banco, std::int64_t idNotaFiscal, const Operacao& op,
                              ServicosIntegracao& servicos, const Log& log) {
    // Keeps the refusal, with its original type, while the trips are handled; rethrowing it
    // straight away would skip their cancellation.
    std::exception_ptr recusa;
    try {
        CancelarFaturamentoSupplierPay(banco, idNotaFiscal, op.voltarProcessamento, log);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        recusa = std::current_exception();
    }
    if (op.monitoramento)
        Passo(log, [&] {
            CancelarViagensMonitoramento(banco, {idNotaFiscal}, op.empresa, *servicos.logistica, log);
        });
    if (recusa) std::rethrow_exception(recusa);
}

}  // namespace edoc::integracoes
