/*
 * Lists the boxes of one product in a grid, lets the user search and mark them, and inserts one
 * reservation for each marked box. The constructor wires the window and keeps the query text, but
 * Abre must bind the product and open the query before the window is shown. Searching and marking
 * go through helpers shared with the pallet selection. After the inserts the caller's callback
 * refreshes its figures and the window closes.
 */
#include "orders/U_DigitacaoPedidoDetalheReservaCaixa.h"

#include <utility>

#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheReservaCaixa.sql.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace {

namespace sql = U_DigitacaoPedidoDetalheReservaCaixa_sql;

}  // namespace

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(ui::Component* AOwner,
                                                                             TContextoReservaItem contexto)
    : TF_DetailGrid5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = edtPesquisa;
    B_Novo->SetVisible(false);
    B_Grava->SetCaption("&Reservar");
    B_Grava->OnClick = [this](ui::Component* s) { B_ReservarClick(s); };
    // Enter belongs to the search edit, never to the form.
    OnKeyPress = [this](ui::Component* s, ui::Char& k) { FormKeyPressReserva(s, k); };
    // Copied before a search can rewrite the query, so that each search starts again from the
    // unfiltered text.
    for (int i = 0; i < Q_Caixa->SQL().Count(); ++i) textoOriginal_.push_back(Q_Caixa->SQL()[i]);
}

TF_DigitacaoPedidoDetalheReservaCaixa* TF_DigitacaoPedidoDetalheReservaCaixa::Exemplo(ui::Component* AOwner) {
    return new TF_DigitacaoPedidoDetalheReservaCaixa(AOwner, {});
}

void TF_DigitacaoPedidoDetalheReservaCaixa::Abre() {
    Q_Caixa->Close();
    Q_Caixa->ParamByName("SEQUENCIAL_PRODUTO")->SetAsFloat(contexto_.sequencialProduto);
    Q_Caixa->Open();
}

void TF_DigitacaoPedidoDetalheReservaCaixa::FormKeyPressReserva(ui::Component*, ui::Char&) {}

void TF_DigitacaoPedidoDetalheReservaCaixa::btnPesquisarClick(ui::Component*) {
    pedidos::PesquisaReserva(*Q_Caixa, textoOriginal_, sql::PesquisaCaixa, edtPesquisa->Text(),
                             contexto_.sequencialProduto);
}

void TF_DigitacaoPedidoDetalheReservaCaixa::edtPesquisaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // Enter goes through the button's own click, so key and mouse run the same search.
    if (Key == ui::VK_RETURN) btnPesquisar->Click();
}

void TF_DigitacaoPedidoDetalheReservaCaixa::btnSelecionarTodosClick(ui::Component*) {
    pedidos::MarcaReserva(*cxGridCaixaDBTV, *Q_Caixa, "ID_LOTE_ENTRADA", 1);
}

void TF_DigitacaoPedidoDetalheReservaCaixa::btnDesmarcarTodosClick(ui::Component*) {
    pedidos::MarcaReserva(*cxGridCaixaDBTV, *Q_Caixa, "ID_LOTE_ENTRADA", 0);
}

void TF_DigitacaoPedidoDetalheReservaCaixa::B_ReservarClick(ui::Component*) {
    if (ui::MessageDlg("Deseja incluir as Caixas selecionados na reserva?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // A mark still being edited on the current row is posted first, so the walk below reads it.
    if (Q_Caixa->State() != db::DataSetState::Browse) Q_Caixa->Post();
    // Every marked box, with no limit; a failing insert stops here with the window open.
    auto insere = NovaQuery(sql::InsereReservaCaixa);
    // Starts from the first row because searching, marking or the user may have left the cursor
    // anywhere.
    for (Q_Caixa->First(); !Q_Caixa->Eof(); Q_Caixa->Next()) {
        if (Q_Caixa->FieldByName("SELECIONADO")->AsFloat() != 1) continue;
        insere->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsFloat(contexto_.sequencialItemPedido);
        insere->ParamByName("ID_LOTE_ENTRADA")->SetAsFloat(Q_Caixa->FieldByName("ID_LOTE_ENTRADA")->AsFloat());
        insere->ExecSQL();
    }
    // Reached once the whole walk has succeeded; an exception from an insert skips both the
    // refresh and the close.
    if (contexto_.atualiza) contexto_.atualiza();
    Close();
}

// Deletes by reservation key and refreshes nothing itself; btnExcluiCaixaClick calls
// AtualizaDadosReserva afterwards.
void TF_DigitacaoPedidoDetalheProduto::ExcluiReservaCaixa(double idItemReservaCaixa) {
    auto q = NovaQuery(sql::ExcluiReservaCaixa);
    q->ParamByName("ID_ITEM_RESERVA_CAIXA")->SetAsFloat(idItemReservaCaixa);
    q->ExecSQL();
}
