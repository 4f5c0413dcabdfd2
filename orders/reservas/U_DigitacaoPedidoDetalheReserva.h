#pragma once
// TF_DigitacaoPedidoDetalheReserva: the stock that may still be reserved for an order item's
// product, marked and reserved at once, in one of two modes:
// - by pallet (TF_DigitacaoPedidoDetalheReservaPallet, "Detalhe - Seleção de Pallet"): the
//   marked pallets, each for its quantity, until the item's quantity is covered;
// - by box (TF_DigitacaoPedidoDetalheReservaCaixa, "Detalhe - Seleção de Caixas"): every
//   marked box, with no limit.
// Each mode has its own form and query files (their columns and statements differ); the
// class declares the members of both.
#include <cstdint>
#include <string>
#include <vector>

#include "orders/reservas/ReservaItem.h"
#include "orders/reservas/U_DigitacaoPedidoDetalheReservaCaixa.form.h"
#include "orders/reservas/U_DigitacaoPedidoDetalheReservaPallet.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_DigitacaoPedidoDetalheReserva : public TF_DetailGrid5,
                                         public TF_DigitacaoPedidoDetalheReservaPallet_Componentes,
                                         public TF_DigitacaoPedidoDetalheReservaCaixa_Componentes {
    friend struct TF_DigitacaoPedidoDetalheReservaPallet_Componentes;
    friend struct TF_DigitacaoPedidoDetalheReservaCaixa_Componentes;

public:
    TF_DigitacaoPedidoDetalheReserva(ui::Component* AOwner, TContextoReservaItem contexto, TModoReserva modo);

    TModoReserva Modo() const { return modo_; }
    bool PorPallet() const { return modo_ == TModoReserva::Pallet; }

    // The components of both modes: the selection and its grid are the mode's own.
    db::Query* Q_Pallet = nullptr;
    db::DataSource* DS_Pallet = nullptr;
    ui::GridTableView* cxGridPalletDBTV = nullptr;
    db::Query* Q_Caixa = nullptr;
    db::DataSource* DS_Caixa = nullptr;
    ui::GridTableView* cxGridCaixaDBTV = nullptr;
    ui::Panel* pnlPesquisa = nullptr;
    ui::Edit* edtPesquisa = nullptr;
    ui::Button* btnPesquisar = nullptr;
    ui::Button* btnSelecionarTodos = nullptr;
    ui::Button* btnDesmarcarTodos = nullptr;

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
    TModoReserva modo_;
    std::vector<std::string> textoOriginal_;

    // The mode's selection, its grid and the key of its rows.
    db::Query& Selecao() const { return PorPallet() ? *Q_Pallet : *Q_Caixa; }
    ui::DBGrid& Grade() const { return PorPallet() ? *cxGridPalletDBTV : *cxGridCaixaDBTV; }
    const char* Chave() const { return PorPallet() ? "ID_PALLET" : "ID_LOTE_ENTRADA"; }
    void ReservaPallets();
    void ReservaCaixas();
};

// Reserves the marked pallets of `selecao` from its first row for the item, while the
// item's quantity is not covered: each for its quantity, the last one for what remains.
void ReservaPalletsMarcados(db::Query& selecao, std::int64_t sequencialItemPedido, double restante);
