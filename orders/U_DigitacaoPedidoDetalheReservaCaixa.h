/*
 * Declares a grid window whose caller passes the item's keys and callbacks in a context, calls
 * Abre to load the rows and then shows it.
 */
#pragma once
// TF_DigitacaoPedidoDetalheReservaCaixa ("Detalhe - Seleção de Caixas"): the boxes that may
// still be reserved for an item's product; every marked box is reserved at once.
#include "orders/ReservaItem.h"
#include "orders/U_DigitacaoPedidoDetalheReservaCaixa.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_DigitacaoPedidoDetalheReservaCaixa : public TF_DetailGrid5,
                                              public TF_DigitacaoPedidoDetalheReservaCaixa_Componentes {
    friend struct TF_DigitacaoPedidoDetalheReservaCaixa_Componentes;

public:
    TF_DigitacaoPedidoDetalheReservaCaixa(ui::Component* AOwner, TContextoReservaItem contexto);
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalheReservaCaixa"; }
    static TF_DigitacaoPedidoDetalheReservaCaixa* Exemplo(ui::Component* AOwner);

    // The constructor does not open the query, so call this before showing the window; it closes
    // the query first and can be repeated.
    void Abre();
    void btnPesquisarClick(ui::Component* Sender);
    void edtPesquisaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnSelecionarTodosClick(ui::Component* Sender);
    void btnDesmarcarTodosClick(ui::Component* Sender);
    void B_ReservarClick(ui::Component* Sender);
    void FormKeyPressReserva(ui::Component* Sender, ui::Char& Key);

private:
    // Its callbacks may reach back into the window that built it, which must outlive this one.
    TContextoReservaItem contexto_;
    // Unfiltered query lines, filled once in the constructor.
    std::vector<std::string> textoOriginal_;
};
