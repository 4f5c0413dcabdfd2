/*
 * Reserves pallets for an order item and keeps the item window's reservation lists and figures up
 * to date. The item window builds a context with its keys and callbacks and hands it to a modal
 * selection, which searches and marks rows through helpers the box selection also uses. On
 * confirmation the remaining quantity is worked out from the callbacks and the marked pallets are
 * inserted until it is covered. The context's refresh callback then reopens the item window's
 * reservation queries, which CriaReservas must have created beforehand.
 */
#include "orders/U_DigitacaoPedidoDetalheReservaPallet.h"

#include <memory>
#include <utility>

#include "orders/itens/PrecoItem.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/U_DigitacaoPedidoDetalheReservaPallet.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "shell/GlobalSessao.h"

namespace {

namespace sql = U_DigitacaoPedidoDetalheReservaPallet_sql;

// Gives a copy detached from the query, so clearing the query's SQL later leaves the kept lines
// intact.
std::vector<std::string> Linhas(const core::StringList& l) {
    std::vector<std::string> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
    return v;
}

}  // namespace

// ---- what the two selections share ------------------------------------------------------

namespace pedidos {

// Rebuilds the query from the kept original lines and opens it. With a search text, the condition
// lines are slipped in ahead of the ORDER BY line; a blank one restores the full list. Because the
// text starts over each time, conditions of earlier searches do not pile up.
void PesquisaReserva(db::Query& q, const std::vector<std::string>& texto, const std::vector<std::string>& condicao,
                     const std::string& pesquisa, double sequencialProduto) {
    q.Close();
    q.SQL().Clear();
    const std::string padrao = core::Trim(pesquisa);
    for (const std::string& linha : texto) {
        // The rfind call at position 0 is a "starts with" test. It is case-sensitive, so the
        // clause must begin its own line in capitals for the conditions to go in.
        if (!padrao.empty() && core::Trim(linha).rfind("ORDER BY", 0) == 0)
            for (const std::string& c : condicao) q.SQL().Add(c);
        q.SQL().Add(linha);
    }
    // Bound just when the conditions were added, since the plain text has no such search to fill.
    // Typing " 12 " searches for "%12%".
    if (!padrao.empty()) q.ParamByName("PESQUISA")->SetAsString("%" + padrao + "%");
    q.ParamByName("SEQUENCIAL_PRODUTO")->SetAsFloat(sequencialProduto);
    q.Open();
}

// Sets SELECIONADO on the rows the grid displays, in two passes: first it gathers their keys, then
// it finds and edits each row. Locating and posting move the query's cursor, so this is kept apart
// from reading the grid. The cursor is not put back afterwards.
void MarcaReserva(ui::DBGrid& grade, db::Query& q, const char* chave, int marca) {
    if (!q.Active()) return;
    std::vector<db::Value> chaves;
    for (db::Bookmark b : grade.DisplayRows())
        grade.ReadRecord(b, [&] { chaves.push_back(q.FieldByName(chave)->Value()); });
    // Keeps the grid from following every cursor move and post. Both exits must enable the
    // controls again, or the grid would stay frozen.
    q.DisableControls();
    try {
        // A key that can no longer be located is skipped.
        for (const db::Value& v : chaves)
            if (q.Locate(chave, v)) {
                q.Edit();
                q.FieldByName("SELECIONADO")->SetAsFloat(marca);
                q.Post();
            }
    } catch (...) {
        q.EnableControls();
        throw;
    }
    q.EnableControls();
}

// Rounds both figures before subtracting. The result may be negative: an item of 10 with 12
// reserved gives -2, which callers treat as nothing left.
double RestanteReserva(double quantidadeItem, double totalReserva) {
    return arredondaCasas(0, quantidadeItem) - arredondaCasas(0, totalReserva);
}

}  // namespace pedidos

void ReservaPalletsMarcados(db::Query& selecao, double sequencialItemPedido, double restante) {
    auto insere = NovaQuery(sql::InsereReservaPallet);
    selecao.First();
    // With 10 remaining and marked pallets of 6, 6 and 5, the first is reserved for 6 and the
    // second for 4; the remainder then drops to -2 and the third is left alone. Pallets are taken
    // in the query's row order, and a remainder of zero or less inserts nothing.
    while (restante > 0 && !selecao.Eof()) {
        if (selecao.FieldByName("SELECIONADO")->AsFloat() == 1) {
            const double quantidade = selecao.FieldByName("QUANTIDADE")->AsFloat();
            insere->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsFloat(sequencialItemPedido);
            insere->ParamByName("ID_PALLET")->SetAsFloat(selecao.FieldByName("ID_PALLET")->AsFloat());
            insere->ParamByName("QUANTIDADE_RESERVADA")->SetAsFloat(quantidade <= restante ? quantidade : restante);
            insere->ExecSQL();
            // Takes off the pallet's quantity, not the reserved part, so a pallet larger than the
            // remainder pushes it below zero and ends the loop.
            restante -= pedidos::arredondaCasas(0, quantidade);
        }
        selecao.Next();
    }
}

// ---- the pallet selection ---------------------------------------------------------------

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(ui::Component* AOwner,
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
    // Has to come before the first search, which clears the query's own text.
    textoOriginal_ = Linhas(Q_Pallet->SQL());
}

TF_DigitacaoPedidoDetalheReservaPallet* TF_DigitacaoPedidoDetalheReservaPallet::Exemplo(ui::Component* AOwner) {
    return new TF_DigitacaoPedidoDetalheReservaPallet(AOwner, {});
}

void TF_DigitacaoPedidoDetalheReservaPallet::Abre() {
    Q_Pallet->Close();
    Q_Pallet->ParamByName("SEQUENCIAL_PRODUTO")->SetAsFloat(contexto_.sequencialProduto);
    Q_Pallet->Open();
}

void TF_DigitacaoPedidoDetalheReservaPallet::FormKeyPressReserva(ui::Component*, ui::Char&) {}

void TF_DigitacaoPedidoDetalheReservaPallet::btnPesquisarClick(ui::Component*) {
    pedidos::PesquisaReserva(*Q_Pallet, textoOriginal_, sql::PesquisaPallet, edtPesquisa->Text(),
                             contexto_.sequencialProduto);
}

void TF_DigitacaoPedidoDetalheReservaPallet::edtPesquisaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) btnPesquisar->Click();
}

void TF_DigitacaoPedidoDetalheReservaPallet::btnSelecionarTodosClick(ui::Component*) {
    pedidos::MarcaReserva(*cxGridPalletDBTV, *Q_Pallet, "ID_PALLET", 1);
}

void TF_DigitacaoPedidoDetalheReservaPallet::btnDesmarcarTodosClick(ui::Component*) {
    pedidos::MarcaReserva(*cxGridPalletDBTV, *Q_Pallet, "ID_PALLET", 0);
}

// Unlike the box selection, this window refreshes the caller and closes even when an insert
// throws; the exception is then passed on.
void TF_DigitacaoPedidoDetalheReservaPallet::B_ReservarClick(ui::Component*) {
    if (ui::MessageDlg("Deseja incluir os Pallet's selecionados na reserva?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // The figures and the close follow whatever happened to the walk; what was inserted
    // before a failure stays.
    auto fecha = [this] {
        if (contexto_.atualiza) contexto_.atualiza();
        Close();
    };
    try {
        // Posts a mark still in edit so it counts, inside the try so that a failing post also ends
        // in the refresh and close.
        if (Q_Pallet->State() != db::DataSetState::Browse) Q_Pallet->Post();
        // Asked for at confirmation time, so the figures are the item window's current ones. An
        // absent quantity callback counts as 0, and nothing is then reserved.
        const double restante = pedidos::RestanteReserva(contexto_.quantidadeItem ? contexto_.quantidadeItem() : 0,
                                                         contexto_.totalReserva ? contexto_.totalReserva() : 0);
        ReservaPalletsMarcados(*Q_Pallet, contexto_.sequencialItemPedido, restante);
    } catch (...) {
        fecha();
        throw;
    }
    fecha();
}

// ---- the item window's reservations -------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CriaReservas() {
    // AtualizaDadosReserva and the delete buttons use these pointers without a null check, so this
    // must run before them.
    Q_ReservaPallet = NovaQuery(this, "Q_ReservaPallet", sql::Q_ReservaPallet);
    Q_ReservaCaixa = NovaQuery(this, "Q_ReservaCaixa", sql::Q_ReservaCaixa);
    Q_Reserva = NovaQuery(this, "Q_Reserva", sql::Q_Reserva);
    DS_ReservaPallet->SetDataSet(Q_ReservaPallet);
    DS_ReservaCaixa->SetDataSet(Q_ReservaCaixa);
}

// The two keys are copied now, while the quantity and total are read when the callbacks run. The
// lambdas hold this window's pointer, so the context must not be used after the window is gone.
// MainTable must be set and on the item's row.
TContextoReservaItem TF_DigitacaoPedidoDetalheProduto::ContextoReserva() {
    TContextoReservaItem c;
    c.sequencialItemPedido = MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat();
    c.sequencialProduto = MainTable->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat();
    c.quantidadeItem = [this] { return MainTable->FieldByName("QUANTIDADE")->AsFloat(); };
    c.totalReserva = [this] {
        // A closed or empty total query means nothing is reserved yet and gives 0.
        return Q_Reserva->Active() && !Q_Reserva->IsEmpty() ? Q_Reserva->FieldByName("TOTAL_RESERVA")->AsFloat() : 0.0;
    };
    c.atualiza = [this] { AtualizaDadosReserva(); };
    return c;
}

// Reopens the three reservation queries for the current item and then recalculates the labels.
// Without an open MainTable it uses item 0 and quantity 0.
void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
    const double item = MainTable && MainTable->Active() ? MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat() : 0;
    for (db::Query* q : {Q_ReservaPallet, Q_ReservaCaixa, Q_Reserva}) {
        // Closed first so that the new item key takes effect when the query opens again.
        q->Close();
        q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsFloat(item);
        q->Open();
    }
    const double quantidade = MainTable && MainTable->Active() ? MainTable->FieldByName("QUANTIDADE")->AsFloat() : 0;
    const double total = Q_Reserva->IsEmpty() ? 0 : Q_Reserva->FieldByName("TOTAL_RESERVA")->AsFloat();
    const double q = pedidos::arredondaCasas(0, quantidade);
    const double faltam = pedidos::RestanteReserva(quantidade, total);
    // Anything below 1 shows "0", including a surplus: 10 less 12 reserved is -2. Otherwise at
    // least two digits are shown, so 10 less 7 gives "03".
    lblFaltamReservaValor->SetCaption(faltam < 1 ? "0" : core::FormatFloat("00", faltam));
    lblTotalItemReservaValor->SetCaption(core::FormatFloat("00", q));
}

// Opens the rows before showing the window. No refresh follows ShowModal because the selection
// calls the context's callback itself; cancelling leaves the figures as they were.
void TF_DigitacaoPedidoDetalheProduto::btnAdicionaPalletClick(ui::Component*) {
    std::unique_ptr<TF_DigitacaoPedidoDetalheReservaPallet> d(new TF_DigitacaoPedidoDetalheReservaPallet(this, ContextoReserva()));
    d->Abre();
    d->ShowModal();
}

// Follows the same steps as the pallet button: a context built anew for each click, then Abre,
// then the modal window.
void TF_DigitacaoPedidoDetalheProduto::btnAdicionaCaixaClick(ui::Component*) {
    std::unique_ptr<TF_DigitacaoPedidoDetalheReservaCaixa> d(new TF_DigitacaoPedidoDetalheReservaCaixa(this, ContextoReserva()));
    d->Abre();
    d->ShowModal();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiPalletClick(ui::Component*) {
    // Without a current reservation row there is no key to delete, so the question is not even
    // asked.
    if (!Q_ReservaPallet->Active() || Q_ReservaPallet->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir o Pallet da reserva?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    auto q = NovaQuery(sql::ExcluiReservaPallet);
    q->ParamByName("ID_ITEM_RESERVA_PALLET")->SetAsFloat(Q_ReservaPallet->FieldByName("ID_ITEM_RESERVA_PALLET")->AsFloat());
    q->ExecSQL();
    // Reopens the lists so the deleted row disappears and its quantity counts as missing again.
    AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiCaixaClick(ui::Component*) {
    if (!Q_ReservaCaixa->Active() || Q_ReservaCaixa->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir a Caixa da reserva?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // The key is read from the current row before the refresh closes this query.
    ExcluiReservaCaixa(Q_ReservaCaixa->FieldByName("ID_ITEM_RESERVA_CAIXA")->AsFloat());
    AtualizaDadosReserva();
}
