/*
 * Lists a customer's cuts in two queries, pending and discarded, and recovers or discards the
 * pending rows the user has flagged. The selection lives in the FLAG column of Q_Pendentes: Marca
 * writes it, and Marcados and the recovery's value sum read it. The database writes are left to
 * DescartaCortes and RecuperaCortes. After either one AbreListas reopens both queries, which also
 * refreshes the buttons through Q_PendentesAfterOpen.
 */
#include "orders/cortes/U_DigitacaoPedidoListaCortesProdutos.h"

#include "orders/cortes/PedidoCortes.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos = nullptr;

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(ui::Component* AOwner,
                                                                             TContextoListaCortes contexto)
    : TF_Single_Form5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow(ui::Component*) {
    btnRecuperar->SetLeft(0);
    btnDescartar->SetLeft(1);
    pgCtlListaCortesProdutos->SetActivePage(tabPendentes);
    AbreListas();
}

void TF_DigitacaoPedidoListaCortesProdutos::AbreListas() {
    // Each query is closed before its parameters change, so that Open runs it again with the new
    // values. The company parameter is set only in a query that declares it; the other three must
    // exist in both.
    for (db::Query* q : {Q_Pendentes, Q_Descartados}) {
        q->Close();
        if (q->Params().FindParam("CODIGO_EMPRESA")) q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
        q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(contexto_.cliente);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(contexto_.pedido);
        // Filter index 1 limits the lists to cuts made in this order; any other index, no
        // selection included, asks for the customer's cuts in general.
        q->ParamByName("LISTA_PEDIDOS")->SetAsInteger(rdgTipoFiltro->ItemIndex() == 1 ? 1 : 0);
        q->Open();
    }
    Q_Descartados->FieldByName("VALOR_UNITARIO")->SetDisplayFormat("###,##0.0000");
    Q_Descartados->FieldByName("PESO_CORTE")->SetDisplayFormat("###,##0.000");
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick(ui::Component*) {
    // While the window is hidden a filter change opens nothing; FormShow opens the lists with
    // whatever filter is set by then.
    if (Visible()) AbreListas();
}

// The buttons that act on rows follow the result of each opening, so they go grey once the last
// pending cut has been recovered or discarded.
void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen(db::DataSet* DataSet) {
    const bool temLinhas = !DataSet->IsEmpty();
    for (ui::Control* c : std::initializer_list<ui::Control*>{btnRecuperar, btnDescartar, btnSelecionarTodos,
                                                             btnDesmarcarTodos, btnInverterSelecao})
        c->SetEnabled(temLinhas);
    DataSet->FieldByName("VALOR_UNITARIO")->SetDisplayFormat("###,##0.0000");
    DataSet->FieldByName("VALOR_TOTAL_ITEM")->SetDisplayFormat("###,##0.00");
    DataSet->FieldByName("PESO_CORTE")->SetDisplayFormat("###,##0.000");
    DataSet->FieldByName("DISPONIVEL_PESO")->SetDisplayFormat("###,##0.000");
}

// Writes FLAG row by row over the whole pending list. The walk moves the cursor, so the controls
// are disabled meanwhile and the user's row is restored before they are enabled again.
void TF_DigitacaoPedidoListaCortesProdutos::Marca(int modo) {
    if (!Q_Pendentes->Active()) return;
    const db::Bookmark atual = Q_Pendentes->GetBookmark();
    Q_Pendentes->DisableControls();
    for (Q_Pendentes->First(); !Q_Pendentes->Eof(); Q_Pendentes->Next()) {
        const int flag = Q_Pendentes->FieldByName("FLAG")->AsInteger();
        Q_Pendentes->Edit();
        // Inverting relies on FLAG holding 0 or 1: 1 - 0 gives 1 and 1 - 1 gives 0.
        Q_Pendentes->FieldByName("FLAG")->SetAsInteger(modo < 0 ? 1 - flag : modo);
        Q_Pendentes->Post();
    }
    if (Q_Pendentes->BookmarkValid(atual)) Q_Pendentes->GotoBookmark(atual);
    Q_Pendentes->EnableControls();
}

// Returns the item keys of the flagged rows in list order; a closed query gives an empty result.
std::vector<std::int64_t> TF_DigitacaoPedidoListaCortesProdutos::Marcados() {
    std::vector<std::int64_t> itens;
    if (!Q_Pendentes->Active()) return itens;
    // A mark just set may still sit in the row's unposted edit; posting it first makes it count in
    // the walk.
    if (Q_Pendentes->State() != db::DataSetState::Browse) Q_Pendentes->Post();
    const db::Bookmark atual = Q_Pendentes->GetBookmark();
    Q_Pendentes->DisableControls();
    for (Q_Pendentes->First(); !Q_Pendentes->Eof(); Q_Pendentes->Next())
        if (Q_Pendentes->FieldByName("FLAG")->AsInteger() == 1)
            itens.push_back(Q_Pendentes->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
    if (Q_Pendentes->BookmarkValid(atual)) Q_Pendentes->GotoBookmark(atual);
    Q_Pendentes->EnableControls();
    return itens;
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick(ui::Component*) {
    // The selection is read before the question, so the items confirmed are exactly the items
    // discarded.
    const std::vector<std::int64_t> itens = Marcados();
    if (itens.empty()) {
        ui::MessageDlg("Não há itens selecionados para realizar o descarte!", ui::mtWarning, {ui::mbOK});
        return;
    }
    if (ui::MessageDlg("Os itens selecionados serão descartados e não aparecerão mais como corte a ser resgatado. "
                       "Confirma Operação?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    pedidos::DescartaCortes(itens);
    AbreListas();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick(ui::Component*) {
    // Reading the selection first also posts an open edit, so the sum below sees the same marks.
    const std::vector<std::int64_t> itens = Marcados();
    // The value the recovery adds is what the rows with stock are worth; the order's limits
    // are checked for it even when nothing is flagged, as an item save does.
    double pendente = 0;
    // A row counts only with stock in both boxes and kilos, because RecuperaCortes gives nothing
    // back for a product lacking either. It counts with its whole VALOR_TOTAL_ITEM, even where the
    // stock covers just part of the cut.
    if (Q_Pendentes->Active()) {
        const db::Bookmark atual = Q_Pendentes->GetBookmark();
        Q_Pendentes->DisableControls();
        for (Q_Pendentes->First(); !Q_Pendentes->Eof(); Q_Pendentes->Next())
            if (Q_Pendentes->FieldByName("FLAG")->AsInteger() == 1 &&
                Q_Pendentes->FieldByName("DISPONIVEL_PESO")->AsFloat() > 0 &&
                Q_Pendentes->FieldByName("DISPONIVEL_CAIXA")->AsFloat() > 0)
                pendente += Q_Pendentes->FieldByName("VALOR_TOTAL_ITEM")->AsFloat();
        if (Q_Pendentes->BookmarkValid(atual)) Q_Pendentes->GotoBookmark(atual);
        Q_Pendentes->EnableControls();
    }
    // The limit check is optional: a context without the function skips it, since calling an empty
    // std::function would throw. With a refusal, Abort ends the click before anything is written.
    if (contexto_.recusaLimites) {
        const std::string recusa = contexto_.recusaLimites(pendente);
        if (!recusa.empty()) {
            ui::MessageDlgCaption(".:: Advertência ::.", recusa, ui::mtWarning, {ui::mbOK}, ui::mbOK);
            core::Abort();
        }
    }
    if (itens.empty()) {
        ui::MessageDlg("Não há itens selecionados para recuperar!", ui::mtWarning, {ui::mbOK});
        return;
    }
    pedidos::RecuperaCortes(contexto_.pedido, itens);
    // The lists are reopened after the write and before closing, so the queries no longer hold
    // rows from before the recovery.
    AbreListas();
    Close();
}
