#pragma once
// TF_DevolucaoPedidoRoteiro: a stand-in of the goods-return wizard's call of the order
// editor, for the scripted sessions (the window that opens the wizard lies outside the
// system; `executa_roteiro` takes this name as the entry). It reads the return, fills the
// return context as the wizard does and opens the editor on a new order.
#include <cstdint>
#include <memory>
#include <vector>

#include "returns/orders/PedidoDevolucao.h"
#include "returns/orders/host/U_DevolucaoPedidoRoteiro.form.h"
#include "platform/ui/Form.h"

// The returned order's items as the returned goods, item by item in their order: what the
// returns window hands the wizard and the wizard hands the return-order editor.
std::vector<devolucao::TItemDevolvido> ItensDevolvidosDoPedido(std::int64_t pedido);

class TF_DevolucaoPedidoRoteiro : public ui::Form, public TF_DevolucaoPedidoRoteiro_Componentes {
    friend struct TF_DevolucaoPedidoRoteiro_Componentes;

public:
    explicit TF_DevolucaoPedidoRoteiro(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DevolucaoPedidoRoteiro"; }
    static TF_DevolucaoPedidoRoteiro* Exemplo(ui::Component* AOwner) { return new TF_DevolucaoPedidoRoteiro(AOwner); }

    devolucao::TContextoDevolucao contexto;

private:
    std::unique_ptr<devolucao::TPedidoDevolucao> registro_;
    void B_GerarPedidoClick(ui::Component* Sender);
    void B_FecharClick(ui::Component* Sender);
};
