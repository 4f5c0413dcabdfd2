#pragma once
// The card payment-link service as the order cancellation uses it: each operation takes
// the order key as text, gives back the service's answer and a status ("OK" or the
// error's text) and raises nothing of its own. The integration that talks to the
// service provides one; until then none is installed and a card order that needs the
// service is not cancelled (the step says why).
#include <functional>
#include <memory>
#include <string>

namespace pedidos {

class CheckoutCartao {
public:
    virtual ~CheckoutCartao() = default;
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

}  // namespace pedidos
