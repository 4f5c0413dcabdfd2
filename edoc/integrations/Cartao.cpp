/*
 * Guards the card payment of notes at two points of their sending: ConsultarVendasCartao decides
 * beforehand which notes must stay behind, and CapturarVendasCartao captures the transactions once
 * the notes are authorised. Both turn note ids into card notes with NotasCartao and run them
 * through CadaNota, where a step reports failure by throwing and the loop turns the exception into
 * a callback and a red log line. The payment's state passes through the database: the service
 * refreshes it and RecusaPagamento then reads it, so the consultation has to come first.
 */
#include "edoc/integrations/Cartao.h"

#include "edoc/integrations/Cartao.sql.h"
#include "edoc/integrations/Consulta.h"
#include "integrations/CheckoutCielo.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace edoc::integracoes {

namespace {

// Keeps no state between calls: each one makes its own client, sends the order number as decimal
// text and drops the JSON that comes back, so the caller sees just the result text.
class Checkout : public ServicoCartao {
public:
    std::string ConsultarPagamento(std::int64_t sequencialPedido) override {
        const std::string pedido = std::to_string(sequencialPedido);
        std::string json;
        integrations::TCieloCheckout checkout;
        // Any answer but kSemNumero is final after this one call. Otherwise the link is read and,
        // on "OK", the same question is asked again; a failed link read leaves its own error text
        // as the answer.
        std::string r = checkout.ConsultarPagamentoCheckoutOrderNumber(pedido, json);
        // The checkout's order number is learnt from the link's payment.
        if (r == kSemNumero && (r = checkout.ConsultarPagamentoIDLink(pedido, json)) == "OK")
            r = checkout.ConsultarPagamentoCheckoutOrderNumber(pedido, json);
        return r;
    }
    std::string CapturarTransacao(std::int64_t sequencialPedido) override {
        std::string json;
        return integrations::TCieloCheckout().CapturarTransacao(std::to_string(sequencialPedido), json);
    }

private:
    // Compared whole with the checkout's answer, so it must match that message letter for letter
    // or the road through the link is not taken.
    static constexpr const char* kSemNumero = "Order Number Link não gerado para o pedido, Verifique.";
};

std::string Valor(double v) { return core::FormatFloat("#,##0.00", v); }

std::string DescricaoStatus(int status) {
    switch (status) {
        case 1: return "Pendente";
        case 2: return "Pago";
        case 3: return "Negado";
        case 4: return "Expirado";
        case 5: return "Cancelado";
        case 6: return "Não Finalizado";
        case 7: return "Autorizado";
        // Every code outside 1 to 7 ends up here, so a new status needs its own case above.
        default: return "Chargeback";
    }
}

// The refusal of the note's payment, or nothing when it may go.
std::string RecusaPagamento(db::Database& banco, const NotaCartao& n) {
    // Expiry, status and amount are checked in that order and the first failure gives the message:
    // a denied payment that has also expired is reported as expired.
    db::Query q(&banco);
    Texto(q, Cartao_sql::PreAutorizacao);
    q.ParamByName("PEDIDO")->SetAsInteger(n.pedido);
    q.ParamByName("ID")->SetAsInteger(n.idNotaFiscal);
    q.Open();
    const std::string pedido = core::FloatToStr(n.pedido);
    // A payment never read back is not in force either.
    if (q.Eof() || q.FieldByName("EXPIRADA")->AsInteger() == 1)
        return "A Pré Autorização do Cartão de Crédito do Pedido " + pedido + " expirou!";
    const int status = static_cast<int>(q.FieldByName("STATUS")->AsInteger());
    // Status 3, for instance, is refused with "está com status (Negado)".
    if (status != 2 && status != 7)
        return "A Pré Autorização do Cartão de Crédito do Pedido " + pedido + " está com status (" +
               DescricaoStatus(status) + ")";
    if (q.FieldByName("ULTRAPASSA")->AsInteger() == 1)
        return "O Valor da Nota Fiscal (" + Valor(q.FieldByName("VALOR_TOTAL")->AsFloat()) +
               ") ultrapassa o valor Pré Autorizado no Cartão de Crédito (" + Valor(q.FieldByName("VALOR")->AsFloat()) +
               ")";
    return {};
}

// Runs `passo` on each note so that one failure doesn't stop the rest. EAbort is the exception to
// this: it is caught first and passed on, which ends the whole run.
template <class F>
void CadaNota(const std::vector<NotaCartao>& notas, const VoltarProcessamento& voltar, const Log& log, F&& passo) {
    for (const NotaCartao& n : notas) {
        try {
            passo(n);
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // `voltar` may be empty, and its own failure is logged apart so that the error that
            // caused it still reaches the log below.
            try {
                if (voltar) voltar(n.idNotaFiscal);
            } catch (const std::exception& v) {
                log(v.what(), ui::clRed);
            }
            log(MensagemErroPacote(e.what()), ui::clRed);
        }
    }
}

}  // namespace

std::unique_ptr<ServicoCartao> ServicoCartaoCheckout() { return std::make_unique<Checkout>(); }

std::vector<NotaCartao> NotasCartao(db::Database& banco, const std::vector<std::int64_t>& notas, bool somenteAutorizadas) {
    std::vector<NotaCartao> r;
    for (std::int64_t id : notas) {
        db::Query q(&banco);
        Texto(q, Cartao_sql::NotaCartao);
        if (somenteAutorizadas)
            Acrescenta(q, Cartao_sql::NotaCartao_Autorizada);
        q.ParamByName("ID")->SetAsInteger(id);
        q.Open();
        // Notes without a row or without an order are dropped silently; the others keep the order
        // of `notas`.
        if (!q.Eof() && !q.FieldByName("SEQUENCIAL_PEDIDO")->IsNull())
            r.push_back({id, q.FieldByName("DOCUMENTO")->AsString(), q.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger()});
    }
    return r;
}

std::vector<std::int64_t> ConsultarVendasCartao(db::Database& banco, const std::vector<std::int64_t>& notas,
                                                ServicoCartao& servico, const Log& log) {
    // The notes about to go, whatever their situation: none of them is authorised yet. A
    // refused one stays in typing and out of the lot, so the clerk can send it again once
    // the payment is in order.
    std::vector<std::int64_t> recusadas;
    // The callback that elsewhere sends a note back to processing here just collects its id. A
    // note whose check breaks, on a database error for example, therefore counts as refused too.
    CadaNota(NotasCartao(banco, notas, false), [&](std::int64_t id) { recusadas.push_back(id); }, log,
             [&](const NotaCartao& n) {
                 log("Integração Vendas Cartão - Consultando Pagamento ..." + n.documento, ui::clBlack);
                 if (const std::string r = servico.ConsultarPagamento(n.pedido); r != "OK") throw core::Exception(r);
                 if (const std::string recusa = RecusaPagamento(banco, n); !recusa.empty())
                     throw core::Exception(recusa);
             });
    return recusadas;
}

void CapturarVendasCartao(db::Database& banco, const std::vector<std::int64_t>& notas, ServicoCartao& servico,
                          const VoltarProcessamento& voltar, const Log& log) {
    CadaNota(NotasCartao(banco, notas, true), voltar, log, [&](const NotaCartao& n) {
        log("Integração Vendas Cartão - Atualizando valor da transação ..." + n.documento, ui::clBlack);
        // The throw hands the note to `voltar` and skips the green line below.
        if (const std::string r = servico.CapturarTransacao(n.pedido); r != "OK") throw core::Exception(r);
        log("Integração Vendas Cartão - Transação OK", ui::clGreen);
    });
}

}  // namespace edoc::integracoes
