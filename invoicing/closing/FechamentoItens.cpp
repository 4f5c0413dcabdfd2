// The load-list closing window's items, limits and credit box, its weighing link, the
// closing and reopening of the load list, saving, and the certificates.
#include <cmath>

#include "invoicing/closing/FechamentoRomaneio.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/CreditoCliente.h"
#include "shell/GlobalSessao.h"

namespace {

const char* const kAdvertencia = ".:: Advertência ::.";

// Shows the message and then raises through Abort, so it never returns. Callers can write their
// checks one after another without an else: the line after a call runs only when the check passed.
[[noreturn]] void Recusa(const std::string& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    core::Abort();
}

// The -2 is a power of ten, so 10.456 becomes 10.46. The limit checks compare amounts rounded this
// way, because two doubles that print as the same money can still differ in their last binary
// digits.
double Cents(double v) { return core::RoundTo(v, -2); }

// Null and anything that is not a number count as 0. This lets the old value of a field that had
// none take part in a subtraction.
double Numero(const db::Value& v) { return v.IsInteger() ? double(v.Integer()) : v.IsFloat() ? v.Float() : 0; }

}  // namespace

// The state is read from the button's caption, ampersand included, and not from the record.
// Changing that text on the form or in code changes what counts as closed here, in
// btnEncerrarClick and in the column locks.
bool TF_Faturamento_Detalhe_Romaneio::Encerrado() const { return btnEncerrar->Caption() == "&Reabrir Romaneio"; }

void TF_Faturamento_Detalhe_Romaneio::EditaveisItens(bool editaveis) {
    for (ui::GridColumn* c : {colQuantidade, colPeso, colEmFalta}) c->SetReadOnly(!editaveis);
}

// Items of an indirect export already in an export lot stay as they are.
void TF_Faturamento_Detalhe_Romaneio::LiberaEdicaoItemAtual() {
    // With no current item the columns keep the lock they had.
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    if (Q_Item_Pedido->FieldByName("venda_exportacao_indireta")->AsInteger() != 1) {
        EditaveisItens(btnEncerrar->Caption() == "&Fechar Romaneio");
        return;
    }
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::ItemExportacao);
    q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")
        ->SetAsInteger(Q_Item_Pedido->FieldByName("sequencial_item_pedido")->AsInteger());
    q->Open();
    // Both conditions must hold: a count of 0 on an open load list unlocks the columns, while a
    // count of 1, or a closed load list, locks them.
    EditaveisItens(q->FieldByName("QTD")->AsInteger() == 0 && !Encerrado());
}

// ---- items ----------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterOpen(db::DataSet* ds) {
    ds->FieldByName("quantidade_expedido")->SetDisplayFormat(",0.00");
    for (const char* c : {"quantidade_peso", "quantidade_peso_bruto", "quantidade_quilos", "quantidade_quilos_bruto"})
        ds->FieldByName(c)->SetDisplayFormat(",0.000");
    // The totals come from a query of their own, so they must be read again whenever the items are
    // opened or posted.
    AtualizaTotalItens();
}

// The grid never adds items.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterInsert(db::DataSet* ds) {
    // Cancel drops the new row and Abort then stops the action that asked for it. Without the
    // Cancel the dataset would stay in insert.
    ds->Cancel();
    core::Abort();
}

// Reprices the row before it is stored and checks the customer's limits when the order's value
// grows. An Abort from any of the checks keeps the row from being posted and leaves it in edit.
// The figures are built in order: gross weight, the order's total, the item's value, then the
// difference between old and new total.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoBeforePost(db::DataSet* ds) {
    // The gross weight is worked out again only for orders that are not export and whose flag is
    // 0; otherwise the row keeps the gross weight it has.
    if (!v_pedido_exportacao && ds->FieldByName("inf_peso_bruto_fecha_romaneio")->AsInteger() == 0)
        CalculaPesoBrutoItem();
    // Must run before the difference is added below. It puts the queried total back in the field,
    // so a second attempt to post the same row does not add its difference on top of an already
    // adjusted total.
    AtualizaTotalPedido();
    db::Field* valorItem = ds->FieldByName("valor_item_pedido_fechamento");
    db::Field* totalPedido = ds->FieldByName("valor_total_pedido_fechamento");
    double unitario = ds->FieldByName("valor_unitario")->AsFloat();
    // Only type "U" with a code other than KG is priced by quantity. At a price of 4.00 with 10
    // shipped and a weight of 25, that gives 40.00; type "U" with code KG, or any other type,
    // gives 100.00.
    double v = ds->FieldByName("tipo_unidade_medida")->AsString() == "U" &&
                       ds->FieldByName("codigo_unidade_medida")->AsString() != "KG"
                   ? unitario * ds->FieldByName("quantidade_expedido")->AsFloat()
                   : unitario * ds->FieldByName("quantidade_peso")->AsFloat();
    double antigoItem = Numero(valorItem->OldValue());
    if (v > 0) valorItem->SetAsFloat(Cents(v));
    // The order's total moves by the change in this item alone. With a queried total of 200, an
    // item going from 30 to 50 makes it 220.
    totalPedido->SetAsFloat(totalPedido->AsFloat() + (v - antigoItem));
    double antigoTotal = Numero(totalPedido->OldValue());
    double valorPendente = Cents(totalPedido->AsFloat() - antigoTotal);
    // Against an old total of 200, the new 220 leaves 20 pending and the limits are checked. An
    // edit that lowers the order or leaves it equal skips them, so quantities can be reduced even
    // for a customer over the limit.
    if (!(ds->State() == db::DataSetState::Insert || valorPendente > 0)) return;

    // Closing the credit box makes UltrapassouLimiteCredito load it again for this row's customer.
    // The day and order checks after it then use those same figures.
    Q_Credito_Cliente->Close();
    Q_Cliente->Close();
    Q_Cliente->Open();
    std::string tipo = Q_Cliente->IsEmpty() ? std::string() : Q_Cliente->FieldByName("TIPO_LIMITE_PEDIDO")->AsString();
    // Any other type leaves the caption as it was. For the checks below, everything but "D" is
    // treated as a limit per order, including a customer that was not found.
    if (tipo == "P") lblLimitePedido->SetCaption("Limite p/ Pedido");
    else if (tipo == "D") lblLimitePedido->SetCaption("Limite p/ Dia");
    auto advertencia = [](const char* texto) {
        ui::Application->MessageBox(texto, kAdvertencia, ui::MB_ICONWARNING);
        core::Abort();
    };
    if (UltrapassouLimiteCredito(valorPendente))
        advertencia("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    if (tipo == "D") {
        if (UltrapassouLimiteDia(valorPendente))
            advertencia("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    } else if (UltrapassouLimitePedido(valorPendente)) {
        advertencia("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    }
}

// Each posted row is written at once.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterPost(db::DataSet*) {
    // ApplyUpdates sends the cached row to the database and CommitUpdates then clears it from the
    // cache, so it is not sent again. The totals are read only after that, so that they can
    // include the row.
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
    AtualizaTotalItens();
    // Cleared before the credit box is opened: with the flag still set, AbreCreditoCliente would
    // skip the refresh of the credit history and show figures from before this post.
    vExecutouAtualizacaoLimiteCredCliente = false;
    AbreCreditoCliente();
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterScroll(db::DataSet* ds) {
    if (!ds->IsEmpty()) AlternaColunasCredito();
    // The credit labels follow the row in every case, but the column locks are left alone while
    // mostrando_ is set.
    if (mostrando_ || ds->IsEmpty()) return;
    if (ds->FieldByName("cancelado")->AsInteger() != 1) EditaveisItens(!Encerrado());
    else EditaveisItens(false);
}

// Carries the cancel mark over to the quantities. Taking the mark off restores the two ordered
// quantities from QUANTIDADE_ORIGINAL; the shipped quantity and the weight are not restored and
// stay at whatever the row holds.
void TF_Faturamento_Detalhe_Romaneio::grdFamiliaGrupoDBTableView1Column9PropertiesEditValueChanged(ui::Component*) {
    db::Query* q = Q_Item_Pedido;
    db::Field* cancelado = q->FieldByName("CANCELADO");
    if (cancelado->AsInteger() == 0) {
        // Edit is called only from browse, since a row already in edit or insert accepts the
        // changes as it is.
        if (q->State() == db::DataSetState::Browse) q->Edit();
        q->FieldByName("ROTULO")->Clear();
        q->FieldByName("EXPEDIDO")->SetAsInteger(0);
        q->FieldByName("QUANTIDADE_FATURAR")->SetValue(q->FieldByName("QUANTIDADE_ORIGINAL")->Value());
        q->FieldByName("QUANTIDADE")->SetValue(q->FieldByName("QUANTIDADE_ORIGINAL")->Value());
        EditaveisItens(!Encerrado());
    } else if (cancelado->AsInteger() == 1) {
        if (q->State() == db::DataSetState::Browse) q->Edit();
        // With quantity and weight at 0, Q_Item_PedidoBeforePost prices the item at 0. An item of
        // 50 in an order of 200 brings the total to 150, and as the order does not grow no limit
        // is checked.
        for (const char* c : {"QUANTIDADE_FATURAR", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "QUANTIDADE"})
            q->FieldByName(c)->SetAsFloat(0);
        q->FieldByName("EXPEDIDO")->SetAsInteger(1);
        q->FieldByName("ROTULO")->SetAsString("CANCELADO");
    } else {
        EditaveisItens(!Encerrado());
    }
}

void TF_Faturamento_Detalhe_Romaneio::Q_TotalItemAfterOpen(db::DataSet* ds) {
    ds->FieldByName("QUANTIDADE_QUILOS")->SetDisplayFormat(",0.000");
    ds->FieldByName("QUANTIDADE_QUILOS_BRUTO")->SetDisplayFormat(",0.000");
    ds->FieldByName("VALOR_TOTAL")->SetDisplayFormat(",0.00");
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaTotalItens() {
    // The query must be closed for the new parameter to take effect and the rows to be read again.
    Q_TotalItem->Close();
    Q_TotalItem->ParamByName("sequencial_romaneio")->SetAsInteger(contexto_.romaneio);
    Q_TotalItem->Open();
}

// Lets the query derive the gross weight from the product, the net weight and the shipped quantity
// held in the row, so these must be set before the call. When it runs from Q_Item_PedidoBeforePost
// the row is already being edited and no new Edit is started.
void TF_Faturamento_Detalhe_Romaneio::CalculaPesoBrutoItem() {
    if (!Q_Item_Pedido->Active()) return;
    if (Q_Item_Pedido->State() == db::DataSetState::Browse) Q_Item_Pedido->Edit();
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::PesoBrutoItem);
    q->ParamByName("sequencial_produto")->SetAsInteger(Q_Item_Pedido->FieldByName("sequencial_produto")->AsInteger());
    q->ParamByName("peso")->SetAsFloat(Q_Item_Pedido->FieldByName("quantidade_peso")->AsFloat());
    q->ParamByName("quantidade_caixa")->SetAsFloat(Q_Item_Pedido->FieldByName("quantidade_expedido")->AsFloat());
    q->Open();
    Q_Item_Pedido->FieldByName("quantidade_peso_bruto")->SetValue(q->FieldByName("PESO_BRUTO")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaTotalPedido() {
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::TotalPedido);
    q->ParamByName("sequencial_pedido")->SetAsInteger(Q_Item_Pedido->FieldByName("sequencial_pedido")->AsInteger());
    q->Open();
    // Without a total from the query the field keeps its value, rather than being reset to 0.
    if (!q->IsEmpty() && !q->FieldByName("TOTAL")->IsNull())
        Q_Item_Pedido->FieldByName("valor_total_pedido_fechamento")->SetAsFloat(q->FieldByName("TOTAL")->AsFloat());
}

// ---- credit -----------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AbreCreditoCliente() {
    // Closed before anything else, so each early return below leaves the box closed and the limit
    // checks read its figures as 0 instead of those of the previous customer.
    Q_Credito_Cliente->Close();
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    db::Value cliente = Q_Item_Pedido->FieldByName("CODIGO_CLIENTE")->Value();
    if (cliente.IsNull() ||
        BuscaValor("KORVA_VEN.CLIENTE", "CODIGO_CLIENTE", "CODIGO_CLIENTE", Variant(Numero(cliente))).IsNull())
        return;
    // An unset parameter counts as off. It chooses which of the two SQL texts is used and whether
    // the credit history is refreshed first.
    bool historico = !vUtilizaLimiteCreditoRpl.IsNull() && vUtilizaLimiteCreditoRpl.AsInteger() == 1;
    Q_Credito_Cliente->SQL().SetText(historico ? Q_CreditoClienteRPL : Q_CreditoCliente);
    // The refresh runs once until the flag is cleared by the next post, and before the query is
    // opened, so that the query can read the refreshed history.
    if (historico && !vExecutouAtualizacaoLimiteCredCliente && !cliente.IsNull()) {
        credito::AtualizaHistoricoCredito(*prcAtualizaHistCreditoCliente, *Q_Item_Pedido->Database(), cliente,
                                          Q_Item_Pedido->FieldByName("codigo_empresa")->Value(), Pausa);
        vExecutouAtualizacaoLimiteCredCliente = true;
    }
    Q_Credito_Cliente->ParamByName("codigo_cliente")->SetValue(cliente);
    // Looked up with FindParam because the SQL text in use may not have this parameter; it is then
    // skipped.
    if (db::Param* p = Q_Credito_Cliente->Params().FindParam("sequencial_pedido"))
        p->SetAsInteger(Q_Item_Pedido->FieldByName("sequencial_pedido")->AsInteger());
    Q_Credito_Cliente->ParamByName("sequencial_categoria_pedido")
        ->SetValue(Q_Item_Pedido->FieldByName("sequencial_categoria_pedido")->Value());
    Q_Credito_Cliente->Open();
}

void TF_Faturamento_Detalhe_Romaneio::Q_Credito_ClienteAfterOpen(db::DataSet* ds) {
    for (const char* c :
         {"valor_limite_pedido", "valor_limite_pedido_rede", "valor_credito_total", "valor_tolerancia_ctg",
          "valor_debito_financeiro", "valor_debito_pedidos_pendentes", "valor_debito_ped_exibicao",
          "valor_debito_total", "valor_disponivel", "valor_disponivel_exibicao"})
        ds->FieldByName(c)->SetDisplayFormat("#,###,###,##0.00");
}

namespace {
// A figure of the credit box for the limit checks; what cannot be read is 0.
double Figura(db::Query* q, const char* campo) {
    try {
        if (!q->Active() || q->IsEmpty()) return 0;
        return q->FieldByName(campo)->AsFloat();
    } catch (const std::exception&) {
        // What 0 means depends on the figure: an order limit of 0 is no limit, a block flag of 0
        // is no block, and 0 available is exceeded by any positive pending value.
        return 0;
    }
}
}  // namespace

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteCredito(double valorPendente) {
    bool historico = !vUtilizaLimiteCreditoRpl.IsNull() && vUtilizaLimiteCreditoRpl.AsInteger() != 0;
    // In history mode a box that is already open is reused; otherwise the figures are read again
    // on every call.
    if (!(Q_Credito_Cliente->Active() && historico)) AbreCreditoCliente();
    double disponivel = Figura(Q_Credito_Cliente, "valor_disponivel");
    Q_Categoria->Close();
    Q_Categoria->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        ->SetValue(Q_Item_Pedido->FieldByName("sequencial_categoria_pedido")->Value());
    Q_Categoria->Open();
    bool bloqueia = !Q_Categoria->IsEmpty() && Q_Categoria->FieldByName("BLOQUEIO_POR_LIMITE")->AsInteger() == 1;
    bool bloqueado = Figura(Q_Credito_Cliente, "bloqueio_limite_cliente") == 1;
    return bloqueia && bloqueado && Cents(valorPendente) > Cents(disponivel);
}

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimitePedido(double) {
    if (!Q_Credito_Cliente->Active()) {
        // A failure to load the credit does not stop the post from here: the limit is then read as
        // 0 and the check passes.
        try {
            AbreCreditoCliente();
        } catch (const std::exception&) {}
    }
    double limite = Figura(Q_Credito_Cliente, "valor_limite_pedido");
    if (limite <= 0) return false;
    return Cents(limite) < Cents(Q_Item_Pedido->FieldByName("valor_total_pedido_fechamento")->AsFloat());
}

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteDia(double valorPendente) {
    if (!Q_Credito_Cliente->Active()) {
        try {
            AbreCreditoCliente();
        } catch (const std::exception&) {}
    }
    Q_Pedidos_Dia->Close();
    Q_Pedidos_Dia->ParamByName("P_CODIGO_CLIENTE")->SetValue(Q_Item_Pedido->FieldByName("codigo_cliente")->Value());
    Q_Pedidos_Dia->ParamByName("P_SEQUENCIAL_PEDIDO")
        ->SetValue(Q_Item_Pedido->FieldByName("sequencial_pedido")->Value());
    // A date-time keeps the day in its whole part and the time in its fraction, so floor turns
    // 45000.75 into 45000 and the query receives the day alone.
    Q_Pedidos_Dia->ParamByName("P_DATA_EMISSAO")
        ->SetAsDateTime(std::floor(Q_Item_Pedido->FieldByName("data_emissao")->AsDateTime()));
    Q_Pedidos_Dia->Open();
    double restante = Cents(Figura(Q_Credito_Cliente, "valor_limite_pedido") - Figura(Q_Pedidos_Dia, "VALOR_TOTAL"));
    if (restante <= 0) return false;
    // With a limit of 1000 and 700 from the day's query, 300 remains. An order of 250 with 60
    // pending comes to 310 and is over the limit.
    return restante < Cents(Q_Item_Pedido->FieldByName("valor_total")->AsFloat() + valorPendente);
}

void TF_Faturamento_Detalhe_Romaneio::AlternaColunasCredito() {
    // The customer's own limit is shown when there is no head office or the row says to ignore the
    // head office's limit; otherwise the network's limit takes its place. Exactly one of the two
    // pairs is visible.
    bool cliente = Q_Item_Pedido->FieldByName("cgc_matriz")->IsNull() ||
                   Q_Item_Pedido->FieldByName("ignorar_limite_credito_matriz")->AsInteger() == 1;
    lblCliente->SetVisible(cliente);
    DBTLimitePedido->SetVisible(cliente);
    lblRede->SetVisible(!cliente);
    DBTLimitePedidoRede->SetVisible(!cliente);
}

// ---- weighing ---------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btnObterPesoClick(ui::Component*) { ObtemPesoPesagem(); }

void TF_Faturamento_Detalhe_Romaneio::ObtemPesoPesagem() {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    if (R("ID_PESAGEM")->IsNull()) {
        // The focus is moved before the refusal, because Recusa does not return. CanFocus is asked
        // first, since focusing a control that is hidden or disabled raises an error.
        if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
        Recusa(
            "Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. Por favor verifique!",
            ui::mtError);
    }
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::PesoPesagem);
    q->ParamByName("ID_PESAGEM")->SetAsInteger(R("ID_PESAGEM")->AsInteger());
    q->Open();
    if (q->IsEmpty()) {
        if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
        Recusa("Atenção: A Pesagem informada não foi localizada. Por favor verifique!", ui::mtError);
    }
    if (Q_Item_Pedido->State() == db::DataSetState::Browse) Q_Item_Pedido->Edit();
    Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->SetAsFloat(q->FieldByName("PESO_LIQUIDO")->AsFloat());
    // Comes after the net weight is set, as the gross weight is derived from it. The row stays in
    // edit: nothing is stored until it is posted.
    CalculaPesoBrutoItem();
}

// ---- closing and reopening --------------------------------------------------------------

// Post, apply and back to edit: the load list is written now.
void TF_Faturamento_Detalhe_Romaneio::GravaRomaneio() { fechamento::GravaLinha(*MainTable); }

void TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick(ui::Component*) {
    if (btnEncerrar->Caption() == "&Fechar Romaneio") Fechar();
    else Reabrir();
    // Reached also when the user answers No, which just returns. A refusal raises and skips it,
    // leaving the screen as it was.
    AjustaTelaEncerramento(R("NUMERO_LACRE")->AsString());
    EditaveisItens(btnEncerrar->Caption() == "&Fechar Romaneio");
}

// The question first, then the checks (each refusal shown and the closing left; the missing
// items already passed stay written), then the writes.
void TF_Faturamento_Detalhe_Romaneio::Fechar() {
    *contexto_.gravaRomaneio = true;
    if (ui::MessageDlg("Deseja fechar o Romaneio? ", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // A data-aware edit hands its text to the record when it loses the focus. Moving the focus, or
    // forcing the update below when it could not be moved, makes the checks see what was just
    // typed.
    if (ActiveControl() == DBEdit6 && cxDBTimeEdit1->CanFocus()) cxDBTimeEdit1->SetFocus();
    if (ActiveControl() == DBEdit6) DBEdit6->UpdateRecord();
    if (core::Trim(R("NUMERO_LACRE")->AsString()).empty())
        Recusa("Atenção! É necessário informar o número do lacre!", ui::mtError);
    ExigeDadosMonitoramento();
    // Kept in the window because B_GravaClick passes it on to its own check later.
    vCodigoModalidadeFrete = R("CODIGO_MODALIDADE_FRETE")->AsInteger();
    bool cobrarFrete = false;
    {
        auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::CobrarFrete);
        q->ParamByName("R")->SetAsInteger(contexto_.romaneio);
        q->Open();
        cobrarFrete = q->FieldByName("QTD")->AsInteger() > 0;
    }
    *contexto_.frete = ParametroBancada("fechamento_frete_faturamento") &&
                       (vCodigoModalidadeFrete == 0 || (vCodigoModalidadeFrete == 3 && cobrarFrete));
    if (HabilitaBotoesFrete) HabilitaBotoesFrete();
    // With the parameter on, freight mode 0 always asks for the freight to be closed first, and
    // mode 3 only when the count above is positive: a count of 2 asks for it, a count of 0 does
    // not.
    if (*contexto_.frete && R("data_fechamento_frete")->IsNull())
        Recusa("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!", ui::mtWarning);
    // Posting runs the pricing and limit checks of Q_Item_PedidoBeforePost, so a limit exceeded by
    // the pending row ends the closing here, before the items are gone through.
    if (Q_Item_Pedido->State() == db::DataSetState::Edit) Q_Item_Pedido->Post();
    const bool consiste = ParametroBancada("CONSISTE_EXPED_PESO_LIQUIDO");
    db::Query* q = Q_Item_Pedido;
    for (q->First(); !q->Eof(); q->Next()) {
        // An empty result means the item passed. A refusal leaves the loop with the cursor on the
        // item concerned, so the user sees which one it was.
        if (auto recusa = fechamento::RecusaItem(*q, consiste)) Recusa(*recusa, ui::mtError);
        fechamento::GravaItemCancelado(*q);
    }
    // Runs only once every item has passed, so a refused item never leaves the load list marked as
    // closed.
    fechamento::GravaFechamento(*Q_Item_Pedido->Database(), *MainTable, *Q_Item_Pedido, DataHoraServidor(),
                                UsuarioAtual());
}

void TF_Faturamento_Detalhe_Romaneio::Reabrir() {
    *contexto_.gravaRomaneio = true;
    if (ui::MessageDlg("Deseja reabrir o romaneio? ", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // Asked only after the user has confirmed, and before anything is written.
    if (auto recusa = fechamento::RecusaReabertura(contexto_.romaneio)) Recusa(*recusa, ui::mtError);
    fechamento::GravaReabertura(*Q_Item_Pedido->Database(), *MainTable, *Q_Item_Pedido);
}

// A trip routed for the trip monitoring needs its carrier and driver.
void TF_Faturamento_Detalhe_Romaneio::ExigeDadosMonitoramento() {
    // Shared by closing and saving. It asks for nothing unless the integration layout is "T" and
    // the load list has a route; FindField is used because the query may not bring that column.
    if (Q_Parametros->Active() && Q_Parametros->FieldByName("layout_integracao")->AsString() == "T" &&
        MainTable->FindField("POLYLINE_ROTEIRIZADOR") && !R("POLYLINE_ROTEIRIZADOR")->AsString().empty()) {
        if (DBEdit2->Text().empty())
            Recusa(
                "Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento de Viagens "
                "Trafegus!",
                ui::mtWarning);
        if (DBEdit8->Text().empty())
            Recusa(
                "Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de Viagens "
                "Trafegus!",
                ui::mtWarning);
    }
}

// The checks (each refusal shown and the saving left), then the pending rows and the load
// list written (the base window's saving runs in its transaction).
void TF_Faturamento_Detalhe_Romaneio::B_GravaClick(ui::Component*) {
    ExigeDadosMonitoramento();
    if (auto recusa = fechamento::RecusaGravacao(*MainTable, vCodigoModalidadeFrete,
                                                 ParametroInt("VALIDAR_TIPO_FRETE_ROMANEIO") == 1)) {
        // The checks come before any pending row is posted, so a refusal leaves the user's edits
        // open on the screen.
        ui::Application->MessageBox(*recusa, "Atenção", ui::MB_ICONWARNING);
        core::Abort();
    }
    *contexto_.gravaRomaneio = true;
    if (Q_Certificado->Active()) {
        // A current row without a number is deleted first: posting it would reach
        // Q_CertificadoBeforePost, whose Abort would end the whole saving.
        if (!Q_Certificado->IsEmpty() && Q_Certificado->FieldByName("CERTIFICADO_SANITARIO_NACIONAL")->IsNull())
            Q_Certificado->Delete();
        // Emptiness is tested again because the deletion above may have removed the only row.
        if (!Q_Certificado->IsEmpty() && Q_Certificado->Editing()) Q_Certificado->Post();
    }
    // Only the page on show has its pending item posted. A limit refused in that post raises and
    // ends the saving before Grava.
    if (PageControl1->ActivePage() == TabPedidoSemLeitor) {
        if (Q_Item_Pedido->Editing()) Q_Item_Pedido->Post();
    }
    if (PageControl1->ActivePage() == TabPedidoSemLeitorLotavia && Q_ItensSemLeitorLotavia->Active()) {
        if (Q_ItensSemLeitorLotavia->Editing()) Q_ItensSemLeitorLotavia->Post();
    }
    AtualizaItensSemLeitorLotavia();
    Grava();
    // Reached only when nothing above raised, so the window stays open after a failed saving.
    Close();
}

// ---- certificates -----------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick(ui::Component*) {
    Q_Certificado->SetTag(1);
    // Append triggers Q_CertificadoAfterInsert, which fills in the key and the load list's number
    // before the user types anything.
    Q_Certificado->Append();
    DBGrid2->SetSelectedIndex(0);
}

void TF_Faturamento_Detalhe_Romaneio::btn_excluirClick(ui::Component*) {
    if (Q_Certificado->IsEmpty()) {
        ui::Application->MessageBox("Não existe nenhum registro para ser excluído!", kAdvertencia, ui::MB_ICONWARNING);
        return;
    }
    Q_Certificado->Delete();
    // The deletion goes to the database at once and does not wait for the window to be saved.
    Q_Certificado->ApplyUpdates();
    Q_Certificado->CommitUpdates();
}

void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoAfterInsert(db::DataSet* ds) {
    // The number is taken from the sequence when the row is created, so a row later discarded
    // leaves a gap in the keys.
    ds->FieldByName("ID_ROMANEIO_CERTIFICADO")->SetAsInteger(ProximaSequencia("KORVA_VEN.SQ_ROMANEIO_CERTIFICADO"));
    ds->FieldByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
}

// A row without a number is discarded instead of stored.
void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoBeforePost(db::DataSet* ds) {
    if (ds->FieldByName("CERTIFICADO_SANITARIO_NACIONAL")->IsNull()) {
        // Cancel takes the row out of edit and Abort then stops the post in progress; without the
        // Abort the post would go on.
        ds->Cancel();
        core::Abort();
    }
}

void TF_Faturamento_Detalhe_Romaneio::Q_CertificadoAfterPost(db::DataSet*) {
    // Each certificate is written as soon as it is posted, so B_GravaClick only has to post the
    // one still being edited.
    Q_Certificado->ApplyUpdates();
    Q_Certificado->CommitUpdates();
}
