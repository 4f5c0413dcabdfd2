// The order form's items: the grid and buttons of TItensPedido on the form's items panel,
// and the item window opened on one row to add, change or delete it.
#include <memory>

#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace {

double Numero(const Variant& v) { return v.IsNull() ? 0 : v.AsFloat(); }

}  // namespace

// Builds the items object on the first call and only refreshes it on later ones. The callbacks
// hold this form's pointer, and the form owns the object through itens_.
void TF_DigitacaoPedidoDetalhe::PreparaItens() {
    if (!MainTable || !MainTable->Active()) return;
    if (!itens_) {
        TContextoItensPedido c;
        c.regras.pedido = MainTable;
        c.regras.empresa = contexto_.empresa;
        c.regras.exibirQtdeNegociadaMix = QtdeNegociadaMix();
        c.regras.processoSimplificadoExpedicaoManual = ExpedicaoManualSimplificada();
        c.regras.ultrapassouLimiteCredito = [this](bool atualiza, double v) { return UltrapassouLimiteCredito(atualiza, v); };
        c.regras.ultrapassouLimitePedido = [this](double v) { return UltrapassouLimitePedido(v); };
        c.regras.ultrapassouLimiteDia = [this](double v) { return UltrapassouLimiteDia(v); };
        c.regras.aviso = [](const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); };
        c.abreItem = [this](bool novo) { AbreItem(novo); };
        c.excluiItem = [this] { return ExcluiItem(); };
        // Saving the header can leave it in Browse state; it is put back into edit because the
        // item work goes on writing to the order.
        c.gravaCabecalho = [this] {
            Grava();
            if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
        };
        // After an item the credit refresh runs again (the replicated history too).
        c.atualizaCreditoCliente = [this] {
            vExecutouAtualizacaoLimiteCredCliente = false;
            AtualizaCreditoCliente();
        };
        c.habilitaCondicaoPagamento = [this](bool) { HabilitaCondicaoPagamento(); };
        // The item window is found through its global pointer, which is set only while a window
        // exists. With none open, the answer is empty and the item rules must do without the
        // window's figures.
        c.janela = []() -> std::optional<pedidos::JanelaItem> {
            if (!F_DigitacaoPedidoDetalheProduto) return std::nullopt;
            return F_DigitacaoPedidoDetalheProduto->Estado();
        };
        c.estoqueDisponivel = [](const std::string& tipo) -> std::optional<double> {
            if (!F_DigitacaoPedidoDetalheProduto) return std::nullopt;
            return F_DigitacaoPedidoDetalheProduto->EstoqueDisponivel(tipo);
        };
        c.foca = [](pedidos::FocoItem foco) {
            if (F_DigitacaoPedidoDetalheProduto) F_DigitacaoPedidoDetalheProduto->FocaRecusa(foco);
        };
        itens_ = std::make_unique<TItensPedido>(this, pnlItens, std::move(c));
    }
    // Set on every call, because the context was moved into the object and the first value would
    // otherwise stay there.
    itens_->Contexto().regras.pedido = MainTable;
    // What the customer and the category ask of the items.
    const std::int64_t categoria = CampoChave("SEQUENCIAL_CATEGORIA_PEDIDO");
    const Variant calculo = LeConfiguracao("CALCULO_FATURAMENTO");
    // The category is looked up only under METODO_M. With another method, or none configured,
    // auxiliary quantities are not asked for.
    itens_->Contexto().regras.exigeInfQtdeAuxiliar =
        !calculo.IsNull() && calculo.AsString() == "METODO_M"
            ? static_cast<int>(Numero(BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "INFORMAR_QTDE_AUX_MOV_ESTOQUE",
                                                 "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(categoria))))
            : 0;
    // The items are opened after the rules are in place, so that nothing run by the opening sees
    // the previous order's settings.
    itens_->Abre(CampoChave("SEQUENCIAL_PEDIDO"));
    if (contexto_.lista.qtdeNegociadaMix) gbQtdeNegociadaMixProduto->SetVisible(QtdeNegociadaMix());
}

void TF_DigitacaoPedidoDetalhe::ConfiguraColunasTabelaItem() {
    if (!itens_) return;
    const Variant multi = LeConfiguracao("MULTI_TABELA_APP_PEDIDO");
    // A missing setting counts as off; only the text 1 turns the price-table columns on.
    itens_->ColunasTabelaPreco(!multi.IsNull() && !multi.IsEmpty() && multi.AsString() == "1");
}

// Opens the item window on a new or the current row and then brings the header in line with what
// was done. PreparaItens must have run before, because itens_ is used without a test.
void TF_DigitacaoPedidoDetalhe::AbreItem(bool novo) {
    TContextoDetalheProduto c;
    c.pedido = MainTable;
    c.itens = itens_.get();
    c.empresa = contexto_.empresa;
    c.tabelaDescentralizada = contexto_.tabelaDescentralizada;
    c.codigoIndiceTabela = vCodigoIndiceTabela;
    c.exigeInfQtdeAuxiliar = itens_->Contexto().regras.exigeInfQtdeAuxiliar;
    // What the customer asks of its items, as the header last read it.
    itens_->Contexto().regras.exigeInfPedidoCompraXML = vExigeInfPedidoCompraXML;
    c.exigeInfPedidoCompraXML = vExigeInfPedidoCompraXML;
    c.processoSimplificadoExpedicaoManual = ExpedicaoManualSimplificada();
    c.exibirQtdeNegociadaMix = QtdeNegociadaMix();
    c.qtdeNegociadaPorItem = QtdeNegociadaPorItem();
    // A category without a value reads as 0, so the quota is checked only where the column holds
    // 1.
    c.validarCotaEstoqueComercial =
        Numero(BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "UTILIZA_COTA_ESTOQUE", "SEQUENCIAL_CATEGORIA_PEDIDO",
                          Variant(CampoChave("SEQUENCIAL_CATEGORIA_PEDIDO")))) == 1;
    c.utilizaEstoqueReservado = Numero(BuscaValor("KORVA_VEN.PARAMETROS", "UTILIZA_ESTOQUE_RESERVADO", "CODIGO_EMPRESA",
                                                  Variant(contexto_.empresa))) == 1;
    c.alterarPedido = [this] { return alterarPedido(); };
    std::unique_ptr<TF_DigitacaoPedidoDetalheProduto> janela(new TF_DigitacaoPedidoDetalheProduto(this, c));
    if (novo) janela->NovoRegistro(itens_->Q_Item_Pedido);
    else {
        // Raised before the window opens; the window's FormClose lowers it again once the close is
        // accepted.
        itens_->estado.modificaItem = true;
        janela->AlteraRegistro(itens_->Q_Item_Pedido);
    }
    // Destroyed before the form goes on, which also clears the global pointer, so the callbacks
    // above no longer see a window.
    janela.reset();
    inseriu = true;
    // With items the agent and the customer are fixed.
    const bool vazio = !itens_->TemItens();
    if (novo) {
        // The four controls are unlocked again if the new item was given up and the order still
        // has no items.
        for (ui::Control* ctl : std::initializer_list<ui::Control*>{DBEdit1, DBEdit4, b_representante, B_Cliente})
            ctl->SetEnabled(vazio);
        DBEdit1->SetColor(vazio ? ui::clWindow : ui::clMenu);
        DBEdit4->SetColor(vazio ? ui::clWindow : ui::clMenu);
        if (!vazio) realiza_consulta = 0;
    }
}

// Borrows the item window for its delete logic. The context carries only the order, the items and
// the company; the other options keep their defaults.
bool TF_DigitacaoPedidoDetalhe::ExcluiItem() {
    TContextoDetalheProduto c;
    c.pedido = MainTable;
    c.itens = itens_.get();
    c.empresa = contexto_.empresa;
    std::unique_ptr<TF_DigitacaoPedidoDetalheProduto> janela(new TF_DigitacaoPedidoDetalheProduto(this, c));
    // Assigned by hand before ExcluiRegistro, so that the window's own methods find the item row.
    janela->MainTable = itens_->Q_Item_Pedido;
    janela->ExcluiRegistro(itens_->Q_Item_Pedido, true, 0);
    return true;
}

// Collects the customer's daily limits and the order's figures for the rule of the same name in
// pedidos. The credit query is filled first if nobody opened it yet.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente) {
    if (!Q_Credito_Cliente->Active()) AtualizaCreditoCliente();
    double limitePedido = 0, limiteRede = 0;
    try {
        // A customer without a credit row leaves both limits at 0.
        if (Q_Credito_Cliente->Active() && !Q_Credito_Cliente->IsEmpty()) {
            limitePedido = Q_Credito_Cliente->FieldByName("valor_limite_pedido")->AsFloat();
            limiteRede = Q_Credito_Cliente->FieldByName("valor_limite_pedido_rede")->AsFloat();
        }
    } catch (const std::exception&) {
        limitePedido = limiteRede = 0;  // what cannot be read sets no limit
    }
    // The order's total and the pending value go separately, so the rule can tell what is already
    // in the order from what is being added.
    return pedidos::UltrapassouLimiteDia(CampoChave("CODIGO_CLIENTE"), CampoChave("SEQUENCIAL_PEDIDO"), Campo("DATA_EMISSAO"),
                                         limitePedido, limiteRede, Campo("VALOR_TOTAL"), valorPendente);
}
