// The order form's cut buttons: cutting the current item and the customer's cuts list.
#include <memory>

#include "orders/PedidoCortes.h"
#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

// Creates the two buttons on the first call and, on each later call, just works out again whether
// they show and can be used. It needs the items pane, so without Itens() it does nothing.
void TF_DigitacaoPedidoDetalhe::ConfiguraCortes() {
    TItensPedido* itens = Itens();
    if (!itens) return;
    // The first button stands for both: they are made together, so a repeated call adds no second
    // pair to the panel.
    if (!btnCortarProdutoPedido) {
        btnCortarProdutoPedido = ui::Make<ui::Button>(this, "btnCortarProdutoPedido", itens->Panel2,
                                                      "Cortar Produto", {8, 156, 134, 28});
        btnCortarProdutoPedido->SetHint("Cortar Produto do Pedido");
        btnCortarProdutoPedido->OnClick = [this](ui::Component* s) { btnCortarProdutoPedidoClick(s); };
        btnListaCortesProdutos = ui::Make<ui::Button>(this, "btnListaCortesProdutos", itens->Panel2,
                                                      "Lista de Cortes", {8, 188, 134, 28});
        btnListaCortesProdutos->SetHint("Lista de Cortes de Produtos");
        btnListaCortesProdutos->OnClick = [this](ui::Component* s) { btnListaCortesProdutosClick(s); };
    }
    const Variant corte =
        BuscaValor("KORVA_VEN.PARAMETROS", "CORTE_AUTOMATICO_PEDIDO", "CODIGO_EMPRESA", Variant(contexto_.empresa));
    // A null parameter and a zero both hide the buttons; a nonzero value shows them.
    const bool mostra = !corte.IsNull() && corte.AsFloat() != 0;
    btnCortarProdutoPedido->SetVisible(mostra);
    btnListaCortesProdutos->SetVisible(mostra);
    // A new order has nothing to cut nor a customer's order to recover into yet.
    const bool gravado = MainTable && MainTable->Active() && MainTable->State() != db::DataSetState::Insert;
    // Cutting also needs an open item query with at least one row, while the cuts list needs no
    // more than a saved order.
    btnCortarProdutoPedido->SetEnabled(gravado && itens->Q_Item_Pedido->Active() && !itens->Q_Item_Pedido->IsEmpty());
    btnListaCortesProdutos->SetEnabled(gravado);
}

// Copies the current item row into a TItemCorte, shows the cut window on that copy, then opens the
// items again whether the window ended normally or threw.
void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(ui::Component*) {
    TItensPedido* itens = Itens();
    if (!itens || !btnCortarProdutoPedido->Enabled() || !itens->Q_Item_Pedido->Active() ||
        itens->Q_Item_Pedido->IsEmpty())
        return;
    db::Query* q = itens->Q_Item_Pedido;
    TItemCorte item;
    item.item = q->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat();
    // Asked before the window is built, so an item with a refusal text gets the message and no cut
    // window.
    const std::string recusa = pedidos::RecusaItemEmExpedicao(item.item);
    if (!recusa.empty()) {
        ui::MessageDlg(recusa, ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    item.codigoProduto = q->FieldByName("CODIGO_PRODUTO")->AsString();
    item.nome = q->FieldByName("NOME")->AsString();
    // Just "P" is shown as KG; any other unit type, an empty one included, is shown as UN.
    item.descUnidade = q->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "P" ? "KG" : "UN";
    item.tipoUnidade = q->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
    item.quantidade = q->FieldByName("QUANTIDADE")->AsFloat();
    item.valorUnitario = q->FieldByName("VALOR_UNITARIO")->AsFloat();
    item.quantidadeCorte = q->FieldByName("QUANTIDADE_CORTE")->AsFloat();
    // Without a stored original quantity it is rebuilt from what is left plus what was already
    // cut: 8 left and 2 cut give 10.
    item.quantidadeOriginal = q->FieldByName("QUANTIDADE_ORIGINAL")->IsNull()
                                  ? item.quantidade + item.quantidadeCorte
                                  : q->FieldByName("QUANTIDADE_ORIGINAL")->AsFloat();
    // Read before the window opens, so both the normal and the failing path reopen the items of
    // the same order.
    const double pedido = Campo("SEQUENCIAL_PEDIDO");
    try {
        // The unique_ptr owns the window and the global merely points at it. The window is
        // destroyed on leaving the try block, so both paths must clear the global afterwards.
        F_DigitacaoPedidoCorteProduto = new TF_DigitacaoPedidoCorteProduto(this, item);
        std::unique_ptr<TF_DigitacaoPedidoCorteProduto> janela(F_DigitacaoPedidoCorteProduto);
        janela->ShowModal();
    } catch (...) {
        F_DigitacaoPedidoCorteProduto = nullptr;
        itens->Abre(pedido);
        throw;
    }
    F_DigitacaoPedidoCorteProduto = nullptr;
    itens->Abre(pedido);
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(ui::Component*) {
    TItensPedido* itens = Itens();
    if (!itens || !btnListaCortesProdutos->Enabled()) return;
    TContextoListaCortes c;
    c.empresa = contexto_.empresa;
    c.cliente = Campo("CODIGO_CLIENTE");
    c.pedido = Campo("SEQUENCIAL_PEDIDO");
    // The window gets the limit check as a callback into this form, which therefore has to outlive
    // it; the modal call keeps it so.
    c.recusaLimites = [this](double v) { return RecusaLimitesCorte(v); };
    // Shared by the normal and the failing exit. The order key is captured by value, and the
    // credit flag is cleared first so that AtualizaCreditoCliente runs with it false.
    auto depois = [this, itens, pedido = c.pedido] {
        itens->Abre(pedido);
        vExecutouAtualizacaoLimiteCredCliente = false;
        AtualizaCreditoCliente();
    };
    try {
        F_DigitacaoPedidoListaCortesProdutos = new TF_DigitacaoPedidoListaCortesProdutos(this, c);
        std::unique_ptr<TF_DigitacaoPedidoListaCortesProdutos> janela(F_DigitacaoPedidoListaCortesProdutos);
        janela->ShowModal();
    } catch (...) {
        F_DigitacaoPedidoListaCortesProdutos = nullptr;
        depois();
        throw;
    }
    F_DigitacaoPedidoListaCortesProdutos = nullptr;
    depois();
}

// Returns the refusal text, or an empty string when no limit is exceeded. The credit limit is
// tested first, then one of the order and day limits, so a value over both credit and day limits
// reports credit.
std::string TF_DigitacaoPedidoDetalhe::RecusaLimitesCorte(double valorPendente) {
    if (UltrapassouLimiteCredito(true, valorPendente))
        return "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !";
    const Variant tipoLimite =
        BuscaValor("KORVA_VEN.CLIENTE", "TIPO_LIMITE_PEDIDO", "CODIGO_CLIENTE", Variant(Campo("CODIGO_CLIENTE")));
    // "D" selects the day limit; a null or any other type falls to the order limit. The two are
    // not both tested.
    if (tipoLimite.IsNull() || tipoLimite.AsString() != "D") {
        if (UltrapassouLimitePedido(valorPendente)) return "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !";
    } else if (UltrapassouLimiteDia(valorPendente)) {
        return "Valor do Pedido Ultrapassou o limite por Dia do Cliente !";
    }
    return {};
}
