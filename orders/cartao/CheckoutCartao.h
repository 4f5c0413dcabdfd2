#pragma once
// The card payment-link service as the order form and its cancellation use it: each
// operation takes the order key as text, gives back the service's answer and a status
// ("OK" or the error's text) and raises nothing of its own. By default the card
// checkout (integrations' TCieloCheckout) is installed; a build or test may replace it, and
// with none a card order that needs the service is not cancelled (the step says why).
#include <functional>
#include <memory>
#include <string>

namespace pedidos {

class CheckoutCartao {
public:
    virtual ~CheckoutCartao() = default;
    virtual void CriarLinkPagamento(const std::string& idPedido, std::string& jsonRetorno, std::string& status) = 0;
    virtual void ConsultarPagamentoIDLink(const std::string& idPedido, std::string& jsonRetorno,
                                          std::string& status) = 0;
    virtual void CancelarTransacao(const std::string& idPedido, std::string& jsonRetorno, std::string& status) = 0;
    virtual void ExcluirLinkPagamento(const std::string& idPedido, std::string& jsonRetorno, std::string& status) = 0;
    // The named field's value in the JSON text; empty when it cannot be read.
    virtual std::string getCamposJsonString(const std::string& json, const std::string& campo) = 0;
};

// Makes a new client for one step (freed after it); empty: no service in this build.
using FabricaCheckout = std::function<std::unique_ptr<CheckoutCartao>()>;
FabricaCheckout& FabricaCheckoutCartao();
// The card checkout of the integrations.
std::unique_ptr<CheckoutCartao> NovoCheckoutCielo();

}  // namespace pedidos
