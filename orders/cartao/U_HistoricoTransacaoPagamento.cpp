/*
 * Loads the card steps of the order whose key the opener stored, each time the window is shown.
 */
#include "orders/cartao/U_HistoricoTransacaoPagamento.h"

TF_HistoricoTransacaoPagamento* F_HistoricoTransacaoPagamento = nullptr;

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
}

void TF_HistoricoTransacaoPagamento::FormShow(ui::Component*) {
    // Closed first, so that showing the window again reruns the query with the current key.
    Q_HistoricoTransacaoPagamento->Close();
    Q_HistoricoTransacaoPagamento->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(VSequencialPedido);
    Q_HistoricoTransacaoPagamento->Open();
}

void TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen(db::DataSet*) {
    // Grouped with two decimals: 1842.3 shows as 1.842,30.
    Q_HistoricoTransacaoPagamento->FieldByName("VALOR")->SetDisplayFormat(",0.00");
}
