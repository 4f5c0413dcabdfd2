#pragma once
// Supplier Pay (the supplier-financing platform behind KORVA_VEN.PKG_SUPPLIER_PAY) around
// the send of notes whose customers it finances, and the web hook told when a load list
// with traceable items has its invoicing undone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edoc/integrations/Integracoes.h"

namespace db {
class Database;
}

namespace edoc::integracoes {

// Puts a note back in processing (the send's own step), when the platform refused it.
using VoltarProcessamento = std::function<void(std::int64_t idNotaFiscal)>;

// The notes among `notas` whose customer's credit is analysed by Supplier Pay (form 2),
// with their "especie numero" text. `somenteAutorizadas`: only those whose invoicing goes
// to the platform now: authorised notes, and FS-DA notes in processing when the
// customer's analysis sends FS-DA notes before their authorisation.
struct NotaSupplierPay {
    std::int64_t idNotaFiscal = 0;
    std::string documento;
};
std::vector<NotaSupplierPay> NotasSupplierPay(db::Database& banco, const std::vector<std::int64_t>& notas,
                                              bool somenteAutorizadas);

// Before a send: every note's pre-authorisation is checked again; the first refusal
// raises its package message and the send does not start.
void RevalidarPreAutorizacaoSupplierPay(db::Database& banco, const std::vector<std::int64_t>& notas, const Log& log);
// After a send or a resolve: the invoicing of each note (a refused note goes back to
// processing, in red, and the next follows), then its boletos (a refusal is a red line).
void EnviarFaturamentoSupplierPay(db::Database& banco, const std::vector<std::int64_t>& notas,
                                  const VoltarProcessamento& voltar, const Log& log);
void SolicitarBoletosSupplierPay(db::Database& banco, const std::vector<std::int64_t>& notas, const Log& log);
// After a cancellation (and for each note a resolve settled): the platform takes the
// invoicing of a cancelled note back once. A refusal puts the note back in processing and
// raises the package message.
void CancelarFaturamentoSupplierPay(db::Database& banco, std::int64_t idNotaFiscal, const VoltarProcessamento& voltar,
                                    const Log& log);

// The web-hook service's reclassification notice; answers "OK" or the error text.
class ServicoWebhook {
public:
    virtual ~ServicoWebhook() = default;
    virtual std::string PostReclassificacao(std::int64_t romaneio, const std::string& operacao) = 0;
};
// The installation's web-hook client (`TReclassificacao` of the integrations).
std::unique_ptr<ServicoWebhook> ServicoWebhookPadrao();

// The name of the web-hook integration and of its reclassification resource.
inline constexpr const char* kIntegracaoWebhook = "WebHooks";
inline constexpr const char* kRecursoReclassificacao = "Reclassificacao";

// Tells the web hook about `operacao` ("D": invoicing undone) on the load list, when it
// has a traceable item and the reclassification resource is configured. Any failure
// raises "Erro ao comunicar com o WebHooks \r" + its text.
void NotificarReclassificacaoWebhook(std::int64_t romaneio, const std::string& operacao, bool comItemRastreavel,
                                     ServicoWebhook& servico);

}  // namespace edoc::integracoes
