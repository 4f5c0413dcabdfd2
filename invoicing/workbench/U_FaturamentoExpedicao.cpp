// The expedition tab (TAbaExpedicao): one order at a time, its bulk-shipped items with what
// was sold beside what was expedited; each item row is written as soon as it is posted and
// concluding flags every item of the order as expedited.
#include "invoicing/workbench/U_FaturamentoExpedicao.h"

#include <algorithm>
#include <memory>

#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace {

// Windows colour integers (0x00BBGGRR).
constexpr ui::TColor kExpedidoImpar = 11796479;  // yellow on the odd rows
// 14024703 is 0xD5FFFF: red and green full, blue at D5, so a paler yellow than the 0xB3FFFF of the
// odd rows.
constexpr ui::TColor kExpedidoPar = 14024703;    // yellow on the others

}  // namespace

// CriaComponentes has to run first: the grid alias and the update component set up after it are
// among the components it creates.
TAbaExpedicao::TAbaExpedicao(ui::Component* dono, ui::WinControl* aba, TContextoAbaExpedicao contexto)
    : dono_(dono), contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, aba);
    grdPedidoExpedicao = viewPedidoExpedicao;
    // This SQL is what writes an edited item row when Q_Item_PedidoAfterPost applies the pending
    // updates.
    for (const std::string& linha : U_FaturamentoExpedicao_sql::Upd_Item_Pedido_ModifySQL)
        Upd_Item_Pedido->ModifySQL().Add(linha);
}

// A cell left with a new value posts its row, which writes the item at once.
void TAbaExpedicao::viewPedidoExpedicaoEditValueChanged(ui::Component*, ui::GridColumn*) {
    // Only a row in Edit state is posted. The post passes through Q_Item_PedidoBeforePost, which
    // may refuse it, and then Q_Item_PedidoAfterPost, which sends it to the database.
    if (Q_Item_Pedido->State() == db::DataSetState::Edit) Q_Item_Pedido->Post();
}

// Closing both queries is what "no order on the tab" means here: concluding and editing test
// Q_Pedido for it. The typed number stays in the box, so a refused one can be corrected.
void TAbaExpedicao::LimpaPedidoExpedicao() {
    Q_Pedido->Close();
    Q_Item_Pedido->Close();
}

void TAbaExpedicao::FocaPedidoExpedicao() {
    if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
}

// Enter in the number box runs the same search as the button, with the same refusals.
void TAbaExpedicao::edtPedidoExpedicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) btnLocalizaPedidosClick(Sender);
}

// Loads the typed order and its items, then decides whether its expedition may be edited. Every
// refusal leaves the tab without an order and the cursor back in the number box.
void TAbaExpedicao::btnLocalizaPedidosClick(ui::Component*) {
    // The checks below have no return of their own: they rely on Abort throwing to leave the
    // handler. Clearing and focusing must therefore come before it.
    auto recusa = [this](const char* texto) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        LimpaPedidoExpedicao();
        FocaPedidoExpedicao();
        core::Abort();
    };
    std::string numero = core::Trim(edtPedidoExpedicao->Text());
    if (numero.empty()) recusa("Informe o número do pedido!");
    Q_Pedido->Close();
    Q_Pedido->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa());
    // A typed fraction or letter names no order, as before.
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(core::StrToInt64Def(numero, -1));
    Q_Pedido->Open();
    // Opening does not scroll; the items follow the order as the scroll would have them.
    Q_PedidoAfterScroll(Q_Pedido);
    // This test can wait until after the items call, because Q_PedidoAfterScroll only closes the
    // items when the order query is empty.
    if (Q_Pedido->IsEmpty()) recusa("Pedido não encontrado!");
    const std::string situacao = Q_Pedido->FieldByName("SITUACAO")->AsString();
    // An order already marked as expedited can be reopened while it is approved. The question
    // comes only when every item is flagged: 5 items with 5 expedited asks, 5 items with 3
    // expedited goes straight to the grid.
    if (Q_Pedido->FieldByName("EXPEDIDO")->AsInteger() == 1) {
        if (situacao == "F") recusa("Pedido já faturado. Nenhuma alteração será permitida.");
        if (situacao != "A") recusa("Pedido deve estar com situação \"Aprovado\".");
        if (Q_Pedido->FieldByName("QUANTIA_ITENS")->AsInteger() ==
                Q_Pedido->FieldByName("COUNT_EXPEDIDO")->AsInteger() &&
            ui::MessageDlg("Pedido já foi expedido. Deseja alterar os dados de expedição?", ui::mtConfirmation,
                           {ui::mbYes, ui::mbNo}) != ui::mrYes) {
            // The user has just answered No, so the tab is cleared as in a refusal but without a
            // second message.
            LimpaPedidoExpedicao();
            FocaPedidoExpedicao();
            core::Abort();
        }
    } else if (situacao != "A") {
        recusa("Pedido deve estar com situação \"Aprovado\".");
    }
    // Typing can start at once in the expedited quantity, the column this tab is mainly for.
    if (grdPedidoExpedicao->CanFocus()) grdPedidoExpedicao->SetFocus();
    grdPedidoExpedicao->SetSelectedIndex(viewPedidoExpedicaoQUANTIDADE_EXPEDIDO->Index());
}

// Ties the items to the current order. It is also called directly by the search, so it must cope
// with a closed or empty order query.
void TAbaExpedicao::Q_PedidoAfterScroll(db::DataSet* DataSet) {
    // Closed before the test, so that items of the previous order never stay beside an empty
    // result.
    Q_Item_Pedido->Close();
    if (!DataSet->Active() || DataSet->IsEmpty()) return;
    Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(DataSet->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    Q_Item_Pedido->Open();
}

void TAbaExpedicao::Q_Item_PedidoAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"QUANTIDADE_UND_PEDIDO", "QUANTIDADE_EXPEDIDO"})
        DataSet->FieldByName(c)->SetDisplayFormat(",0.00");
    for (const char* c : {"QUANTIDADE_PESO_PEDIDO", "QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_QUILOS",
                          "QUANTIDADE_QUILOS_BRUTO"})
        DataSet->FieldByName(c)->SetDisplayFormat(",0.000");
}

// Last check before an item is written. Abort stops the post, so the row stays in edit with the
// cursor on the column that was refused.
void TAbaExpedicao::Q_Item_PedidoBeforePost(db::DataSet* DataSet) {
    auto recusa = [this](const char* texto, ui::GridColumn* coluna) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        if (grdPedidoExpedicao->CanFocus()) grdPedidoExpedicao->SetFocus();
        grdPedidoExpedicao->SetSelectedIndex(coluna->Index());
        core::Abort();
    };
    db::Field* quantidade = DataSet->FieldByName("QUANTIDADE_EXPEDIDO");
    // The quantity is mandatory, but zero is accepted: it records that nothing of the item was
    // expedited.
    if (quantidade->IsNull() || quantidade->AsFloat() < 0)
        recusa("A \"quantidade\" não pode ser menor que zero!", viewPedidoExpedicaoQUANTIDADE_EXPEDIDO);
    db::Field* peso = DataSet->FieldByName("QUANTIDADE_PESO");
    // Unlike the quantity, the weight may be left empty; only a negative one is refused.
    if (!peso->IsNull() && peso->AsFloat() < 0)
        recusa("O \"peso\" não pode ser menor zero!", viewPedidoExpedicaoQUANTIDADE_PESO);
}

void TAbaExpedicao::Q_Item_PedidoAfterPost(db::DataSet* DataSet) {
    // The post alone only changes the cached row. ApplyUpdates sends it to the database, and
    // CommitUpdates then drops it from the pending changes, so the order of the two matters.
    DataSet->ApplyUpdates();
    DataSet->CommitUpdates();
}

void TAbaExpedicao::btnConcluirExpedicaoClick(ui::Component*) {
    // F5 with no order on the tab has nothing to conclude.
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return;
    if (ui::MessageDlg("Deseja concluir a expedição do pedido?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    // The write comes first: if it throws, the workbench is not notified and the order stays on
    // the tab. The key is read here because LimpaPedidoExpedicao closes the query that holds it.
    ConcluiExpedicao(Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    contexto_.pedidoConcluido();
    LimpaPedidoExpedicao();
    edtPedidoExpedicao->SetText("");
    FocaPedidoExpedicao();
}

// Takes the key as an argument and uses nothing loaded on the tab, so it can be called without an
// order on screen. If ExecSQL throws, Commit is not reached.
void TAbaExpedicao::ConcluiExpedicao(std::int64_t pedido) {
    db::Transaction transacao(*contexto_.banco);
    auto q = NovaQuery(U_FaturamentoExpedicao_sql::ConcluiExpedicao);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->ExecSQL();
    transacao.Commit();
}

void TAbaExpedicao::btnEditarPedidoClick(ui::Component* Sender) {
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return;
    // The item row carries the order's company, key and date; an order without bulk
    // items has none, and the order's own row says the same.
    db::DataSet* origemDados =
        Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty() ? static_cast<db::DataSet*>(Q_Item_Pedido) : Q_Pedido;
    {
        // The list window is created but not shown; it only supplies the query the detail window
        // edits from. The block frees both windows before the search below closes the queries
        // origemDados points to.
        std::unique_ptr<TF_DigitacaoPedido> lista(new TF_DigitacaoPedido(dono_));
        lista->origem = "CA";
        db::Query* main = lista->MainTable;
        // Closed before its SQL is changed. The two markers are replaced by conditions that narrow
        // the list to this one order.
        main->Close();
        SubstituiNoSQL(main, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
        SubstituiNoSQL(main, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
        for (const char* p : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
            main->ParamByName(p)->SetAsInteger(0);
        main->ParamByName("CODIGO_EMPRESA")->SetAsInteger(origemDados->FieldByName("CODIGO_EMPRESA")->AsInteger());
        main->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(origemDados->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
        // The time of day is dropped and the same day goes to both ends of the period.
        core::TDateTime dia = core::DateOf(origemDados->FieldByName("DATA_EMISSAO")->AsDateTime());
        main->ParamByName("DATA")->SetAsDateTime(dia);
        main->ParamByName("DATA_FINAL")->SetAsDateTime(dia);
        main->Open();
        // Declared after the list, so an exception in AlteraRegistro also frees the detail first.
        std::unique_ptr<TF_DigitacaoPedidoDetalhe> detalhe(new TF_DigitacaoPedidoDetalhe(
            dono_, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(origemDados->FieldByName("CODIGO_EMPRESA")->AsInteger(), true)));
        detalhe->AlteraRegistro(main);
        detalhe.reset();  // the detail goes before the list whose query it shows
    }
    // Searches again by the number in the box, so that changes made in the detail window show. An
    // order that no longer passes the checks is refused there, and the lines below are not
    // reached.
    btnLocalizaPedidosClick(Sender);
    if (grdPedidoExpedicao->CanFocus()) grdPedidoExpedicao->SetFocus();
    grdPedidoExpedicao->SetSelectedIndex(viewPedidoExpedicaoQUANTIDADE_EXPEDIDO->Index());
}

// Only the two columns that are typed in, quantity and weight, get the yellow; the others keep the
// grid's background.
void TAbaExpedicao::viewPedidoExpedicaoCustomDrawCell(ui::Component*, ui::GridColumn* Column, ui::CellStyle& Style) {
    Style.fontColor = ui::clWindowText;
    if (Column != viewPedidoExpedicaoQUANTIDADE_EXPEDIDO && Column != viewPedidoExpedicaoQUANTIDADE_PESO) return;
    // The odd rows (the first, third...) carry the grey background.
    const std::vector<db::Bookmark> linhas = grdPedidoExpedicao->DisplayRows();
    // The row being drawn is found by the bookmark of the query's current record, in the order the
    // grid displays.
    auto it = std::find(linhas.begin(), linhas.end(), Q_Item_Pedido->GetBookmark());
    // Positions count from 0, so an even one is an odd row: position 2 is the third row. A
    // bookmark that is not found takes the colour of the even rows.
    const bool impar = it != linhas.end() && (it - linhas.begin()) % 2 == 0;
    Style.color = impar ? kExpedidoImpar : kExpedidoPar;
}
