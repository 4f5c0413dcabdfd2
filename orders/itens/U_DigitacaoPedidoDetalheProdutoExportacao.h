#pragma once
// TF_DigitacaoPedidoDetalheProdutoExportacao ("Detalhe Itens Exportação"): one incoming
// note an export item references (R.E. number, note, quantity exported), on the item
// window's export data set. The item window creates it with itself and shows it for each
// add or change.
#include <functional>
#include <optional>
#include <string>

#include "orders/itens/U_DigitacaoPedidoDetalheProdutoExportacao.form.h"
#include "shell/forms/C_DetailGrid5.h"

namespace db {
class Query;
}

// What the dialog reads of the item: its key and its product code.
struct TContextoExportacaoItem {
    std::function<double()> sequencialItemPedido;
    std::function<std::string()> codigoProduto;
};

class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5,
                                                   public TF_DigitacaoPedidoDetalheProdutoExportacao_Componentes {
    friend struct TF_DigitacaoPedidoDetalheProdutoExportacao_Componentes;

public:
    TF_DigitacaoPedidoDetalheProdutoExportacao(ui::Component* AOwner, TContextoExportacaoItem contexto);
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalheProdutoExportacao"; }
    static TF_DigitacaoPedidoDetalheProdutoExportacao* Exemplo(ui::Component* AOwner);

    void FormShow(ui::Component* Sender);
    // The notes that can still supply the item's product; the choice runs the note's exit.
    void btnNotaEntradaClick(ui::Component* Sender);
    void edtNotaEntradaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtNotaEntradaExit(ui::Component* Sender);
    // The row's checks before it is posted (the item window's data set calls it).
    void ValidaLinha(db::DataSet& linha);

private:
    TContextoExportacaoItem contexto_;
};

extern TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao;

namespace pedidos {

// The export rows of an item (parameter SEQUENCIAL_ITEM_PEDIDO, cached updates, its update
// object), owned by `dono`.
db::Query* CriaQ_ItemPedidoExportacao(ui::Component* dono);
// The exported total of the stored item (to the gram) against the item's quantity in kilos:
// the refusal's text when they differ, nothing when they match.
std::optional<std::string> RecusaQuantidadeExportada(std::int64_t sequencialItemPedido, double quantidadeKg);

}  // namespace pedidos
