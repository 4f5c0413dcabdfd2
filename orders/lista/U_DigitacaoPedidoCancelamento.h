#pragma once
// TF_DigitacaoPedidoCancelamento: the reason for cancelling one order, then the cancel.
#include <cstdint>
#include <string>

#include "orders/lista/U_DigitacaoPedidoCancelamento.form.h"
#include "shell/forms/C_Form5.h"

class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5, public TF_DigitacaoPedidoCancelamento_Componentes {
    friend struct TF_DigitacaoPedidoCancelamento_Componentes;

public:
    TF_DigitacaoPedidoCancelamento(ui::Component* AOwner, std::int64_t pedido);
    const char* ClassName() const override { return "TF_DigitacaoPedidoCancelamento"; }
    static TF_DigitacaoPedidoCancelamento* Exemplo(ui::Component* AOwner) {
        return new TF_DigitacaoPedidoCancelamento(AOwner, 0);
    }

    // The key of the order to cancel.
    std::int64_t SequencialPedido = 0;

    // Whether the order may be cancelled as its card payment decides: undoes the
    // payment link through the service where it has one. Raises when a step fails.
    bool TrataCartao();
    // Set by TrataCartao when the card's void was not confirmed (the cancel goes on): the
    // warning naming the order and the transaction still authorised; empty otherwise.
    std::string AvisoCartao;
    // The cancel itself: the package, with the server's date and time and the reason.
    void Cancela(std::int64_t motivo);

private:
    void FormShow(ui::Component* Sender);
    void B_ConfirmarClick(ui::Component* Sender);
};

extern TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento;
