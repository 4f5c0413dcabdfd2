#pragma once
// TF_DigitacaoPedidoDetalheReservaPallet ("Detalhe - Seleção de Pallet"): the reservation
// window by pallet (see U_DigitacaoPedidoDetalheReserva.h), under its own name.
#include <utility>

#include "orders/reservas/U_DigitacaoPedidoDetalheReserva.h"

class TF_DigitacaoPedidoDetalheReservaPallet : public TF_DigitacaoPedidoDetalheReserva {
public:
    TF_DigitacaoPedidoDetalheReservaPallet(ui::Component* AOwner, TContextoReservaItem contexto)
        : TF_DigitacaoPedidoDetalheReserva(AOwner, std::move(contexto), TModoReserva::Pallet) {}
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalheReservaPallet"; }
    static TF_DigitacaoPedidoDetalheReservaPallet* Exemplo(ui::Component* AOwner) {
        return new TF_DigitacaoPedidoDetalheReservaPallet(AOwner, {});
    }
};
