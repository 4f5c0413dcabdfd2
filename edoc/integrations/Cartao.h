#pragma once
// The card payments of the notes whose orders are paid by card through the acquirer's
// checkout (a collection species of type 'CT' with TIPO_INTEGRACAO_API 1): the payment is
// checked before the send (a refused note stays out of the lot) and the transaction
// captured at the note's value after it (a note that fails goes back to processing). Each
// failure is a red line; the run goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edoc/integrations/Integracoes.h"
#include "edoc/integrations/SupplierPay.h"

namespace db {
class Database;
}

namespace edoc::integracoes {

// The checkout client: "OK" or the error text, never raised.
class ServicoCartao {
public:
    virtual ~ServicoCartao() = default;
    // Reads the order's payment back into KORVA_VEN.HISTORICO_TRANSACAO_CARTAO.
    virtual std::string ConsultarPagamento(std::int64_t sequencialPedido) = 0;
    virtual std::string CapturarTransacao(std::int64_t sequencialPedido) = 0;
};
// The acquirer's checkout (integrations::TCieloCheckout): the payment read by the
// checkout's order number (by the link first, when the order has none yet), the
// transaction captured at the invoiced amount.
std::unique_ptr<ServicoCartao> ServicoCartaoCheckout();

// The card notes among `notas`; `somenteAutorizadas` keeps the authorised ones.
struct NotaCartao {
    std::int64_t idNotaFiscal = 0;
    std::string documento;
    std::int64_t pedido = 0;
};
std::vector<NotaCartao> NotasCartao(db::Database& banco, const std::vector<std::int64_t>& notas, bool somenteAutorizadas);

// Before the lot: each card note's pre-authorisation must be in force, paid or authorised,
// and cover the note's value. Answers the refused notes (each with its red line), which
// are left out of the lot and keep their situation.
std::vector<std::int64_t> ConsultarVendasCartao(db::Database& banco, const std::vector<std::int64_t>& notas,
                                                ServicoCartao& servico, const Log& log);
// After the answers: the authorised card notes' transactions are captured.
void CapturarVendasCartao(db::Database& banco, const std::vector<std::int64_t>& notas, ServicoCartao& servico,
                          const VoltarProcessamento& voltar, const Log& log);

}  // namespace edoc::integracoes
