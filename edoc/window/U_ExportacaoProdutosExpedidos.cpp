/*
 * Moves the labels of one order to another with a single parameterised statement, and takes them
 * back by running it with the two ends swapped. Both public entry points first go through prepara,
 * which stores the pair of orders and the composed flag that the button and the undo depend on.
 * Whether a transfer is finished is not assumed from the click: the labels left on the origin are
 * counted again in the database.
 */
#include "edoc/window/U_ExportacaoProdutosExpedidos.h"

#include "edoc/window/U_ExportacaoProdutosExpedidos.sql.h"
#include "platform/core/Format.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos = nullptr;

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
}

int TF_ExportacaoProdutosExpedidos::etiquetas(std::int64_t pedido) {
    auto q = NovaQuery(U_ExportacaoProdutosExpedidos_sql::EtiquetasDoPedido);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->Open();
    return int(q->FieldByName("QTD")->AsInteger());
}

void TF_ExportacaoProdutosExpedidos::transfere(std::int64_t de, std::int64_t para) {
    auto q = NovaQuery(U_ExportacaoProdutosExpedidos_sql::Transfere);
    q->ParamByName("ORIGEM")->SetAsInteger(de);
    q->ParamByName("DESTINO")->SetAsInteger(para);
    // Opened on the database the query itself uses, so that the statement runs inside it and
    // Commit covers it.
    db::Transaction t(*q->Database());
    q->ExecSQL();
    t.Commit();
}

void TF_ExportacaoProdutosExpedidos::prepara(std::int64_t origem, std::int64_t destino) {
    origem_ = origem;
    destino_ = destino;
    lblPedidoOrigem->SetCaption(std::to_string(origem));
    lblPedidoDestino->SetCaption(std::to_string(destino));
    auto q = NovaQuery(U_ExportacaoProdutosExpedidos_sql::OrigemComposta);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(origem);
    q->Open();
    composta_ = q->FieldByName("COMPOSTA")->AsInteger() == 1;
    lblComposicao->SetVisible(composta_);
    // The click handler does not test composta_ itself; the disabled button is what keeps the
    // move-all statement off a composed origin.
    btnTransferirTodos->SetEnabled(!composta_);
}

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(std::int64_t origem, std::int64_t destino) {
    // Zero means an order that is not set; vFinalizadaTransferencia then keeps its earlier value.
    if (origem == 0 || destino == 0) return;
    prepara(origem, destino);
    ShowModal();
    // Counted after the modal window closes, so the answer also holds when the user closed it
    // without moving anything.
    vFinalizadaTransferencia = etiquetas(origem_) == 0;
}

void TF_ExportacaoProdutosExpedidos::btnTransferirTodosClick(ui::Component*) {
    transfere(origem_, destino_);
    vFinalizadaTransferencia = etiquetas(origem_) == 0;
    Close();
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(std::int64_t origem, std::int64_t destino) {
    if (origem == 0 || destino == 0) return true;
    prepara(origem, destino);
    // Called with (10, 20), this moves the labels from 20 back to 10. A composed origin is left
    // alone and only checked below.
    if (!composta_) transfere(destino, origem);
    if (composta_ && etiquetas(destino) > 0) {
        ui::MessageDlg("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                       "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                       "Expedição\" de todos os Pedidos de Destino",
                       ui::mtWarning, {ui::mbOK});
        return false;
    }
    return true;
}
