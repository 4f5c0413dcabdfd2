#pragma once
// TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao ("Detalhes Critério Expedição"): one
// expedition criterion of an order item, on the item window's criteria data set. The item
// window makes the data set (CriaQ_CriterioExpedicao) and creates the dialog for one add,
// change or delete; its date panel shows while one of the tab's date kinds is checked.
#include <functional>

#include "orders/itens/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao
    : public TF_DetailGrid5,
      public TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao_Componentes {
    friend struct TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao_Componentes;

public:
    // `porData`: a date kind is checked on the item window's tab.
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(ui::Component* AOwner, std::function<bool()> porData);
    ~TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao() override;
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao"; }
    static TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* Exemplo(ui::Component* AOwner);

    void FormShow(ui::Component* Sender);
    // The dates or the lot must be filled before the base save.
    void B_GravaCriterioClick(ui::Component* Sender);

private:
    std::function<bool()> porData_;
};

extern TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

namespace db {
class Query;
}

namespace pedidos {

// The criteria of an item (parameter SEQUENCIAL_ITEM_PEDIDO, cached updates, its update
// object), owned by `dono`.
db::Query* CriaQ_CriterioExpedicao(ui::Component* dono);
// The item's quantity in units as stored (components of a composed product counted).
double QuantidadeUnidadesItem(std::int64_t sequencialItemPedido);
// The stored criteria's units of an item.
double QuantidadeCriterios(std::int64_t sequencialItemPedido);

}  // namespace pedidos
