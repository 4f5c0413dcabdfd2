/*
 * Reserves pallets or boxes for an order item, through one window class that works in two modes,
 * and maintains the item window's list of reservations. The item window packs its keys and a few
 * callbacks into a TContextoReservaItem, opens the reservation window modally and gets its figures
 * refreshed through the atualiza callback. Inside the window, search and marking work on the
 * mode's selection query; confirming walks that query and inserts a reservation for the marked
 * rows. Deleting a reservation happens in the item window itself, followed by the same refresh.
 */
#include "orders/reservas/U_DigitacaoPedidoDetalheReserva.h"

#include <memory>
#include <utility>

#include "orders/itens/PrecoItem.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/reservas/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/reservas/U_DigitacaoPedidoDetalheReservaPallet.sql.h"
#include "orders/reservas/U_DigitacaoPedidoDetalheReservaCaixa.sql.h"
#include "orders/reservas/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "shell/GlobalSessao.h"

namespace {

namespace pallet = U_DigitacaoPedidoDetalheReservaPallet_sql;
namespace caixa = U_DigitacaoPedidoDetalheReservaCaixa_sql;

std::vector<std::string> Linhas(const core::StringList& l) {
    std::vector<std::string> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
    return v;
}

}  // namespace

// ---- what the two modes share -----------------------------------------------------------

namespace pedidos {

// Starts from the kept text on every call, so conditions of earlier searches do not pile up and an
// empty search brings back the full list.
void PesquisaReserva(db::Query& q, const std::vector<std::string>& texto, const std::vector<std::string>& condicao,
                     const std::string& pesquisa, std::int64_t sequencialProduto) {
    q.Close();
    q.SQL().Clear();
    const std::string padrao = core::Trim(pesquisa);
    for (const std::string& linha : texto) {
        // The condition goes in front of a line that begins with ORDER BY, in capitals, after
        // trimming. The selection text therefore has to keep that clause at the start of its own
        // line.
        if (!padrao.empty() && core::Trim(linha).rfind("ORDER BY", 0) == 0)
            for (const std::string& c : condicao) q.SQL().Add(c);
        q.SQL().Add(linha);
    }
    // PESQUISA is bound only when there is a pattern, since it comes in with the condition. Typing
    // " 12 " searches for "%12%".
    if (!padrao.empty()) q.ParamByName("PESQUISA")->SetAsString("%" + padrao + "%");
    q.ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(sequencialProduto);
    q.Open();
}

// Works in two passes: the keys of the displayed rows are read first, then each row is located by
// key and edited. Locate and Post move or change the dataset, so doing both in one pass would
// disturb the rows being read. Rows a search has filtered out keep no part in this.
void MarcaReserva(ui::DBGrid& grade, db::Query& q, const char* chave, int marca) {
    if (!q.Active()) return;
    std::vector<db::Value> chaves;
    for (db::Bookmark b : grade.DisplayRows())
        grade.ReadRecord(b, [&] { chaves.push_back(q.FieldByName(chave)->Value()); });
    // Controls are switched back on along both the normal and the throwing path; otherwise the
    // grid would stay frozen after a failed Post.
    q.DisableControls();
    try {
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

// Each figure is rounded before subtracting: 12.5 and 3.5 become 12 and 4, leaving 8. The result
// is negative when more is reserved than the item asks for, and the pallet walk then inserts
// nothing.
double RestanteReserva(double quantidadeItem, double totalReserva) {
    return arredondaCasas(0, quantidadeItem) - arredondaCasas(0, totalReserva);
}

}  // namespace pedidos

// Walks the selection in its current order, so that order decides which marked pallets are used.
// With 10 remaining and three marked pallets of 6, the first is reserved for 6, the second for 4,
// and the third is not reached.
void ReservaPalletsMarcados(db::Query& selecao, std::int64_t sequencialItemPedido, double restante) {
    auto insere = NovaQuery(pallet::InsereReservaPallet);
    selecao.First();
    while (restante > 0 && !selecao.Eof()) {
        if (selecao.FieldByName("SELECIONADO")->AsFloat() == 1) {
            const double quantidade = selecao.FieldByName("QUANTIDADE")->AsFloat();
            insere->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(sequencialItemPedido);
            insere->ParamByName("ID_PALLET")->SetAsInteger(selecao.FieldByName("ID_PALLET")->AsInteger());
            insere->ParamByName("QUANTIDADE_RESERVADA")->SetAsFloat(quantidade <= restante ? quantidade : restante);
            insere->ExecSQL();
            // The pallet's full quantity is subtracted even when only part was reserved. In the
            // case above the remainder goes from 4 to -2, which ends the loop.
            restante -= pedidos::arredondaCasas(0, quantidade);
        }
        selecao.Next();
    }
}

// ---- the window ---------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheReserva::TF_DigitacaoPedidoDetalheReserva(ui::Component* AOwner, TContextoReservaItem contexto,
                                                                   TModoReserva modo)
    : TF_DetailGrid5(AOwner), contexto_(std::move(contexto)), modo_(modo) {
    // Only the components of the chosen mode are created, and this has to come first: the search
    // edit, the buttons and the selection query used below do not exist before it.
    if (PorPallet()) TF_DigitacaoPedidoDetalheReservaPallet_Componentes::CriaComponentes(this);
    else TF_DigitacaoPedidoDetalheReservaCaixa_Componentes::CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = edtPesquisa;
    B_Novo->SetVisible(false);
    B_Grava->SetCaption("&Reservar");
    B_Grava->OnClick = [this](ui::Component* s) { B_ReservarClick(s); };
    // Enter belongs to the search edit, never to the form.
    OnKeyPress = [this](ui::Component* s, ui::Char& k) { FormKeyPressReserva(s, k); };
    // Taken before any search has altered the query, as PesquisaReserva rebuilds from this copy.
    textoOriginal_ = Linhas(Selecao().SQL());
}

void TF_DigitacaoPedidoDetalheReserva::Abre() {
    Selecao().Close();
    Selecao().ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(contexto_.sequencialProduto);
    Selecao().Open();
}

void TF_DigitacaoPedidoDetalheReserva::FormKeyPressReserva(ui::Component*, ui::Char&) {}

void TF_DigitacaoPedidoDetalheReserva::btnPesquisarClick(ui::Component*) {
    pedidos::PesquisaReserva(Selecao(), textoOriginal_, PorPallet() ? pallet::PesquisaPallet : caixa::PesquisaCaixa,
                             edtPesquisa->Text(), contexto_.sequencialProduto);
}

void TF_DigitacaoPedidoDetalheReserva::edtPesquisaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) btnPesquisar->Click();
}

void TF_DigitacaoPedidoDetalheReserva::btnSelecionarTodosClick(ui::Component*) {
    pedidos::MarcaReserva(Grade(), Selecao(), Chave(), 1);
}

void TF_DigitacaoPedidoDetalheReserva::btnDesmarcarTodosClick(ui::Component*) {
    pedidos::MarcaReserva(Grade(), Selecao(), Chave(), 0);
}

void TF_DigitacaoPedidoDetalheReserva::B_ReservarClick(ui::Component*) {
    if (ui::MessageDlg(PorPallet() ? "Deseja incluir os Pallet's selecionados na reserva?"
                                   : "Deseja incluir as Caixas selecionados na reserva?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    if (PorPallet()) ReservaPallets();
    else ReservaCaixas();
}

void TF_DigitacaoPedidoDetalheReserva::ReservaPallets() {
    // The figures and the close follow whatever happened to the walk; what was inserted
    // before a failure stays.
    auto fecha = [this] {
        if (contexto_.atualiza) contexto_.atualiza();
        Close();
    };
    try {
        // A mark still being edited in the grid is posted first, so that the walk sees it. Being
        // inside the try, a failing Post also refreshes the figures and closes the window.
        if (Q_Pallet->State() != db::DataSetState::Browse) Q_Pallet->Post();
        // Both figures are fetched at the moment of confirming, not when the window opened. A
        // callback that is not set counts as 0.
        const double restante = pedidos::RestanteReserva(contexto_.quantidadeItem ? contexto_.quantidadeItem() : 0,
                                                         contexto_.totalReserva ? contexto_.totalReserva() : 0);
        ReservaPalletsMarcados(*Q_Pallet, contexto_.sequencialItemPedido, restante);
    } catch (...) {
        fecha();
        throw;
    }
    fecha();
}

// Unlike the pallet mode, the refresh and the close are reached only when every insert succeeded.
// A box is reserved as a whole, so no quantity is bound.
void TF_DigitacaoPedidoDetalheReserva::ReservaCaixas() {
    if (Q_Caixa->State() != db::DataSetState::Browse) Q_Caixa->Post();
    // Every marked box, with no limit; a failing insert stops here with the window open.
    auto insere = NovaQuery(caixa::InsereReservaCaixa);
    for (Q_Caixa->First(); !Q_Caixa->Eof(); Q_Caixa->Next()) {
        if (Q_Caixa->FieldByName("SELECIONADO")->AsFloat() != 1) continue;
        insere->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(contexto_.sequencialItemPedido);
        insere->ParamByName("ID_LOTE_ENTRADA")->SetAsInteger(Q_Caixa->FieldByName("ID_LOTE_ENTRADA")->AsInteger());
        insere->ExecSQL();
    }
    if (contexto_.atualiza) contexto_.atualiza();
    Close();
}

// ---- the item window's reservations -------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CriaReservas() {
    // These must exist before AtualizaDadosReserva or ContextoReserva's total is used. Q_Reserva
    // gets no data source here; code reads its total directly.
    Q_ReservaPallet = NovaQuery(this, "Q_ReservaPallet", pallet::Q_ReservaPallet);
    Q_ReservaCaixa = NovaQuery(this, "Q_ReservaCaixa", pallet::Q_ReservaCaixa);
    Q_Reserva = NovaQuery(this, "Q_Reserva", pallet::Q_Reserva);
    DS_ReservaPallet->SetDataSet(Q_ReservaPallet);
    DS_ReservaCaixa->SetDataSet(Q_ReservaCaixa);
}

// The two keys are copied, while the quantity, the total and the refresh are lambdas that read
// this window when called. They capture this, so the context must not outlive the item window;
// AbreReserva ensures that by destroying the reservation window before it returns.
TContextoReservaItem TF_DigitacaoPedidoDetalheProduto::ContextoReserva() {
    TContextoReservaItem c;
    c.sequencialItemPedido = MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
    c.sequencialProduto = MainTable->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
    c.quantidadeItem = [this] { return MainTable->FieldByName("QUANTIDADE")->AsFloat(); };
    c.totalReserva = [this] {
        // A closed or empty total query means nothing is reserved yet.
        return Q_Reserva->Active() && !Q_Reserva->IsEmpty() ? Q_Reserva->FieldByName("TOTAL_RESERVA")->AsFloat() : 0.0;
    };
    c.atualiza = [this] { AtualizaDadosReserva(); };
    return c;
}

// Reopens the three queries for the current item, then rewrites both labels. With no open item
// table the key is 0 and the quantity 0. An item of 10 with 3 reserved shows "10" in total and
// "07" missing.
void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
    const std::int64_t item =
        MainTable && MainTable->Active() ? MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger() : 0;
    for (db::Query* q : {Q_ReservaPallet, Q_ReservaCaixa, Q_Reserva}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(item);
        q->Open();
    }
    const double quantidade = MainTable && MainTable->Active() ? MainTable->FieldByName("QUANTIDADE")->AsFloat() : 0;
    const double total = Q_Reserva->IsEmpty() ? 0 : Q_Reserva->FieldByName("TOTAL_RESERVA")->AsFloat();
    const double q = pedidos::arredondaCasas(0, quantidade);
    const double faltam = pedidos::RestanteReserva(quantidade, total);
    // The difference is in whole units, so below 1 means covered or exceeded; both show a plain
    // "0" rather than a negative number.
    lblFaltamReservaValor->SetCaption(faltam < 1 ? "0" : core::FormatFloat("00", faltam));
    lblTotalItemReservaValor->SetCaption(core::FormatFloat("00", q));
}

namespace {

// The reservation window of the mode over the item, shown modally and released.
template <class Janela>
void AbreReserva(ui::Component* dono, TContextoReservaItem contexto) {
    std::unique_ptr<Janela> d(new Janela(dono, std::move(contexto)));
    // The query is opened before the window is shown, because ShowModal returns only once the user
    // is done.
    d->Abre();
    d->ShowModal();
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnAdicionaPalletClick(ui::Component*) {
    AbreReserva<TF_DigitacaoPedidoDetalheReservaPallet>(this, ContextoReserva());
}

void TF_DigitacaoPedidoDetalheProduto::btnAdicionaCaixaClick(ui::Component*) {
    AbreReserva<TF_DigitacaoPedidoDetalheReservaCaixa>(this, ContextoReserva());
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiPalletClick(ui::Component*) {
    // Without a current reservation row there is no key to delete, so the click ends before the
    // question is asked.
    if (!Q_ReservaPallet->Active() || Q_ReservaPallet->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir o Pallet da reserva?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    auto q = NovaQuery(pallet::ExcluiReservaPallet);
    q->ParamByName("ID_ITEM_RESERVA_PALLET")->SetAsInteger(Q_ReservaPallet->FieldByName("ID_ITEM_RESERVA_PALLET")->AsInteger());
    q->ExecSQL();
    AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiCaixaClick(ui::Component*) {
    if (!Q_ReservaCaixa->Active() || Q_ReservaCaixa->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir a Caixa da reserva?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // ExcluiReservaCaixa neither asks nor refreshes, so the confirmation above and the refresh
    // below belong to its caller.
    ExcluiReservaCaixa(Q_ReservaCaixa->FieldByName("ID_ITEM_RESERVA_CAIXA")->AsInteger());
    AtualizaDadosReserva();
}

// The key arrives as the item window's header declares it.
void TF_DigitacaoPedidoDetalheProduto::ExcluiReservaCaixa(std::int64_t idItemReservaCaixa) {
    auto q = NovaQuery(caixa::ExcluiReservaCaixa);
    q->ParamByName("ID_ITEM_RESERVA_CAIXA")->SetAsInteger(idItemReservaCaixa);
    q->ExecSQL();
}
