#pragma once
// TF_Nota_Entrada_Detalhe_OC_Novo ("Notas de Entrada vinculadas ao Item da Ordem de Compra"):
// the purchase-order history of an invoice item. Of the items of the orders the invoice
// delivers for the item's material, the first one's figures head the window, and below them
// the purchase invoices that received it, newest number first.
#include <cstdint>

#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_OC_Novo.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Nota_Entrada_Detalhe_OC_Novo : public TF_DetailGrid5, public TF_Nota_Entrada_Detalhe_OC_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_OC_Novo_Componentes;

public:
    explicit TF_Nota_Entrada_Detalhe_OC_Novo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_OC_Novo"; }
    // Over no invoice, for the whole-tree test.
    static TF_Nota_Entrada_Detalhe_OC_Novo* Exemplo(ui::Component* AOwner);

    // The order items of the invoice for the material and the invoices of the first one.
    void Abre(std::int64_t sequencialNotaEntrada, std::int64_t codigoMaterial);
};

namespace compras {
// "Histórico OC": the window made, opened for the invoice and material, shown modally and freed.
void MostraHistoricoOC(ui::Component* dono, std::int64_t sequencialNotaEntrada, std::int64_t codigoMaterial);
}  // namespace compras
