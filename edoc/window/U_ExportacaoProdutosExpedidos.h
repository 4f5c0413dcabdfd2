#pragma once
// TF_ExportacaoProdutosExpedidos: the shipped-label transfer of a cancelled note's order to
// the order that invoices the goods again, in the least form the cancellation needs: the
// detection of orders of composed or similar products (whose labels are moved by hand in
// the expedition), the transfer of every label to the item of the same product, and the
// move back.
#include "edoc/window/U_ExportacaoProdutosExpedidos.form.h"
#include "shell/forms/C_Form5.h"

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form5, public TF_ExportacaoProdutosExpedidos_Componentes {
    friend struct TF_ExportacaoProdutosExpedidos_Componentes;

public:
    explicit TF_ExportacaoProdutosExpedidos(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_ExportacaoProdutosExpedidos"; }

    // After a transfer: no label is left on the origin order.
    bool vFinalizadaTransferencia = false;

    // Shows the window over the two orders (nothing unless both are set).
    void SetarPedidoOrigemDestino(std::int64_t origem, std::int64_t destino);
    // Moves every label back from the destination to the origin; false (after its
    // warning) when labels of composed or similar products stay on the destination.
    bool DesfazerTransferenciaPedidoOrigemDestino(std::int64_t origem, std::int64_t destino);

private:
    std::int64_t origem_ = 0, destino_ = 0;
    bool composta_ = false;
    void prepara(std::int64_t origem, std::int64_t destino);
    static int etiquetas(std::int64_t pedido);
    static void transfere(std::int64_t de, std::int64_t para);
    void btnTransferirTodosClick(ui::Component* Sender);
};

extern TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos;
