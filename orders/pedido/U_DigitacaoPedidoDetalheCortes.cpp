// The order form's cut buttons: cutting the current item and the customer's cuts list.
#include <memory>

#include "orders/cortes/PedidoCortes.h"
#include "orders/cortes/U_DigitacaoPedidoCorteProduto.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/cortes/U_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

// The buttons are made on the first call that finds the item part; later calls only set their
// visibility and enabled state again, so this may run more than once. The guard tests the cut
// button alone, so both must keep being created together.
void TF_DigitacaoPedidoDetalhe::ConfiguraCortes() {
    TItensPedido* itens = Itens();
    if (!itens) return;
    if (!btnCortarProdutoPedido) {
        btnCortarProdutoPedido = ui::Make<ui::Button>(this, "btnCortarProdutoPedido", itens->Panel2,
                                                      "Cortar Produto", {8, 150, 134, 23});
        btnCortarProdutoPedido->SetHint("Cortar Produto do Pedido");
        btnCortarProdutoPedido->OnClick = [this](ui::Component* s) { btnCortarProdutoPedidoClick(s); };
        btnListaCortesProdutos = ui::Make<ui::Button>(this, "btnListaCortesProdutos", itens->Panel2,
                                                      "Lista de Cortes", {8, 175, 134, 23});
        btnListaCortesProdutos->SetHint("Lista de Cortes de Produtos");
        btnListaCortesProdutos->OnClick = [this](ui::Component* s) { btnListaCortesProdutosClick(s); };
    }
    // A null parameter counts as off, just like 0; another value, such as 1, shows both buttons.
    const Variant corte =
        BuscaValor("KORVA_VEN.PARAMETROS", "CORTE_AUTOMATICO_PEDIDO", "CODIGO_EMPRESA", Variant(contexto_.empresa));
    const bool mostra = !corte.IsNull() && corte.AsFloat() != 0;
    btnCortarProdutoPedido->SetVisible(mostra);
    btnListaCortesProdutos->SetVisible(mostra);
    // Items come and go while the form is open: what there is to cut is asked at the click.
    btnCortarProdutoPedido->SetEnabled(mostra);
    btnListaCortesProdutos->SetEnabled(mostra);
}

// Takes a snapshot of the current item row into a TItemCorte, hands it to the modal cut window and
// reopens the items afterwards. A row being edited or inserted is left alone, because its values
// may differ from the stored ones.
void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(ui::Component*) {
    TItensPedido* itens = Itens();
    if (!itens || !btnCortarProdutoPedido->Enabled() || !itens->Q_Item_Pedido->Active() ||
        itens->Q_Item_Pedido->IsEmpty())
        return;
    db::Query* q = itens->Q_Item_Pedido;
    // Only a stored item can be cut.
    if (q->State() != db::DataSetState::Browse || q->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger() <= 0) return;
    TItemCorte item;
    item.item = q->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
    // Asked before the window exists: a refusal is shown and the abort ends the click with nothing
    // opened or reloaded.
    const std::string recusa = pedidos::RecusaItemEmExpedicao(item.item);
    if (!recusa.empty()) {
        ui::MessageDlg(recusa, ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    item.codigoProduto = q->FieldByName("CODIGO_PRODUTO")->AsString();
    item.nome = q->FieldByName("NOME")->AsString();
    // The item data set shows the measure as "UN" or "KG".
    const bool peso = q->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "KG";
    // A measure other than "KG" is treated as units, so the label and the type code always agree:
    // "KG" with "P", "UN" with "U".
    item.descUnidade = peso ? "KG" : "UN";
    item.tipoUnidade = peso ? "P" : "U";
    item.quantidade = q->FieldByName("QUANTIDADE")->AsFloat();
    item.valorUnitario = q->FieldByName("VALOR_UNITARIO")->AsFloat();
    item.quantidadeCorte = q->FieldByName("QUANTIDADE_CORTE")->AsFloat();
    // Without a stored original quantity it is rebuilt from what is left plus what was cut: 8 left
    // and 2 cut give 10.
    item.quantidadeOriginal = q->FieldByName("QUANTIDADE_ORIGINAL")->IsNull()
                                  ? item.quantidade + item.quantidadeCorte
                                  : q->FieldByName("QUANTIDADE_ORIGINAL")->AsFloat();
    // Read before the window opens, so the reload uses the order the cut started from.
    const auto pedido = CampoChave("SEQUENCIAL_PEDIDO");
    try {
        F_DigitacaoPedidoCorteProduto = new TF_DigitacaoPedidoCorteProduto(this, item);
        // The unique_ptr destroys the window when the try block ends, normally or by exception, so
        // the global pointer must be cleared right after, before the reload runs.
        std::unique_ptr<TF_DigitacaoPedidoCorteProduto> janela(F_DigitacaoPedidoCorteProduto);
        janela->ShowModal();
    } catch (...) {
        F_DigitacaoPedidoCorteProduto = nullptr;
        itens->Abre(pedido);
        throw;
    }
    F_DigitacaoPedidoCorteProduto = nullptr;
    // Reloads however the window was closed, since its result is not looked at here.
    itens->Abre(pedido);
}

// Unlike the cut button, this one accepts a header in edit; only an order still being inserted, or
// one without a customer, is turned away.
void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(ui::Component*) {
    TItensPedido* itens = Itens();
    // The cuts are the stored order's customer's.
    if (!itens || !btnListaCortesProdutos->Enabled() || !MainTable || !MainTable->Active() ||
        MainTable->State() == db::DataSetState::Insert || CampoChave("CODIGO_CLIENTE") <= 0)
        return;
    TContextoListaCortes c;
    c.empresa = contexto_.empresa;
    c.cliente = CampoChave("CODIGO_CLIENTE");
    c.pedido = CampoChave("SEQUENCIAL_PEDIDO");
    // The callback holds this form by pointer, which is sound while the list window stays modal
    // and is destroyed inside this method.
    c.recusaLimites = [this](double v) { return RecusaLimitesCorte(v); };
    // Shared by the normal and the failing path, so items and credit are read again even when the
    // window throws. The flag is cleared first because the credit history is otherwise refreshed
    // once per customer.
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

// Checks run in a fixed order and the first limit exceeded gives the text: credit first, then
// either the per-order or the per-day limit, never both.
std::string TF_DigitacaoPedidoDetalhe::RecusaLimitesCorte(double valorPendente) {
    if (UltrapassouLimiteCredito(true, valorPendente))
        return "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !";
    const Variant tipoLimite =
        BuscaValor("KORVA_VEN.CLIENTE", "TIPO_LIMITE_PEDIDO", "CODIGO_CLIENTE", Variant(CampoChave("CODIGO_CLIENTE")));
    // Only "D" selects the daily limit; a null or different type falls back to the limit per
    // order.
    if (tipoLimite.IsNull() || tipoLimite.AsString() != "D") {
        if (UltrapassouLimitePedido(valorPendente)) return "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !";
    } else if (UltrapassouLimiteDia(valorPendente)) {
        return "Valor do Pedido Ultrapassou o limite por Dia do Cliente !";
    }
    return {};
}
