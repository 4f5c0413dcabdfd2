#pragma once
// TF_Faturamento_Detalhe_Romaneio_Remessa ("Detalhes Pedidos Remessa Armazenagem"): the
// boxes of a load list's orders, by order and product, with their weights; opened by
// "&Detalhes" of the closing window's "Expedição Armazém" once a return file is in
// without inconsistencies.
#include <cstdint>

#include "invoicing/warehouse/U_Faturamento_Detalhe_Romaneio_Remessa.form.h"
#include "shell/forms/C_Form5.h"

class TF_Faturamento_Detalhe_Romaneio_Remessa : public TF_Single_Form5,
                                                public TF_Faturamento_Detalhe_Romaneio_Remessa_Componentes {
    friend struct TF_Faturamento_Detalhe_Romaneio_Remessa_Componentes;

public:
    // The boxes of the load list `romaneio`, read when the window shows.
    TF_Faturamento_Detalhe_Romaneio_Remessa(ui::Component* AOwner, std::int64_t romaneio);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_Romaneio_Remessa"; }
    // The window over no load list, for the tests that open every window.
    static TF_Faturamento_Detalhe_Romaneio_Remessa* Exemplo(ui::Component* AOwner);

    void FormShow(ui::Component* Sender);
    void Q_Item_Pedido_LoteAfterOpen(db::DataSet* DataSet);

private:
    std::int64_t romaneio_;
};
