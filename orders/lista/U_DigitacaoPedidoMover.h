#pragma once
// TF_DigitacaoPedidoMover: moves a closed order to another company the user may work in.
#include <cstdint>
#include <string>

#include "orders/lista/U_DigitacaoPedidoMover.form.h"
#include "shell/forms/C_Form5.h"

// What the list shows of the order being moved.
struct TDadosMoverPedido {
    std::int64_t pedido = 0;
    std::int64_t empresa = 0;
    std::string empresaTexto, numeroPedido, agente, cliente, categoria, total;
};

class TF_DigitacaoPedidoMover : public TF_Single_Form5, public TF_DigitacaoPedidoMover_Componentes {
    friend struct TF_DigitacaoPedidoMover_Componentes;

public:
    TF_DigitacaoPedidoMover(ui::Component* AOwner, TDadosMoverPedido dados);
    const char* ClassName() const override { return "TF_DigitacaoPedidoMover"; }
    static TF_DigitacaoPedidoMover* Exemplo(ui::Component* AOwner) { return new TF_DigitacaoPedidoMover(AOwner, {}); }

    // The move itself, through the package.
    void Move(std::int64_t empresaDestino);

private:
    TDadosMoverPedido dados_;
    void FormShow(ui::Component* Sender);
    void B_ConfirmarClick(ui::Component* Sender);
};

extern TF_DigitacaoPedidoMover* F_DigitacaoPedidoMover;
