#pragma once
// TF_DigitacaoPedidoDetalheReservaCaixa ("Detalhe - Seleção de Caixas"): the reservation
// window by box (see U_DigitacaoPedidoDetalheReserva.h), under its own name.
#include <utility>

#include "orders/reservas/U_DigitacaoPedidoDetalheReserva.h"

class TF_DigitacaoPedidoDetalheReservaCaixa : public TF_DigitacaoPedidoDetalheReserva {
public:
    TF_DigitacaoPedidoDetalheReservaCaixa(ui::Component* AOwner, TContextoReservaItem contexto)
        : TF_DigitacaoPedidoDetalheReserva(AOwner, std::move(contexto), TModoReserva::Caixa) {}
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalheReservaCaixa"; }
    static TF_DigitacaoPedidoDetalheReservaCaixa* Exemplo(ui::Component* AOwner) {
        return new TF_DigitacaoPedidoDetalheReservaCaixa(AOwner, {});
    }
};
