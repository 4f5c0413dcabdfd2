#pragma once
// TF_DigitacaoPedidoDetalheReservaPallet ("Detalhe - Seleção de Pallet"): the pallets that
// may still be reserved for an item's product; the marked ones are reserved at once, each
// for its quantity, until the item's quantity is covered.
#include "orders/ReservaItem.h"
#include "orders/U_DigitacaoPedidoDetalheReservaPallet.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_DigitacaoPedidoDetalheReservaPallet : public TF_DetailGrid5,
                                               public TF_DigitacaoPedidoDetalheReservaPallet_Componentes {
    friend struct TF_DigitacaoPedidoDetalheReservaPallet_Componentes;

public:
    TF_DigitacaoPedidoDetalheReservaPallet(ui::Component* AOwner, TContextoReservaItem contexto);
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalheReservaPallet"; }
    static TF_DigitacaoPedidoDetalheReservaPallet* Exemplo(ui::Component* AOwner);

    // Opens the selection for the item's product.
    void Abre();
    void btnPesquisarClick(ui::Component* Sender);
    void edtPesquisaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnSelecionarTodosClick(ui::Component* Sender);
    void btnDesmarcarTodosClick(ui::Component* Sender);
    void B_ReservarClick(ui::Component* Sender);
    void FormKeyPressReserva(ui::Component* Sender, ui::Char& Key);

private:
    TContextoReservaItem contexto_;
    std::vector<std::string> textoOriginal_;
};

// Reserves the marked pallets of `selecao` from its first row for the item, while the
// item's quantity is not covered: each for its quantity, the last one for what remains.
void ReservaPalletsMarcados(db::Query& selecao, double sequencialItemPedido, double restante);
