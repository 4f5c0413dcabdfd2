#pragma once
// TF_Faturamento_Detalhe ("Detalhe do Romaneio"): the orders of a load list and of the
// load lists grouped under it, with their situation. When the installation invoices per
// order, an order marked as shipped can be sent back to the expedition.
#include <cstdint>
#include <optional>
#include <string>

#include "invoicing/workbench/U_Faturamento_Detalhe.form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grids.h"
#include "shell/forms/C_Form.h"

class TF_Faturamento_Detalhe : public TF_Single_Form, public TF_Faturamento_Detalhe_Componentes {
    friend struct TF_Faturamento_Detalhe_Componentes;

public:
    // `romaneio`: the load list whose orders are listed (Q_Pedido opens on it); without
    // one, the caller binds SEQUENCIAL_ROMANEIO and opens Q_Pedido itself.
    explicit TF_Faturamento_Detalhe(ui::Component* AOwner, std::optional<std::int64_t> romaneio = std::nullopt);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe"; }

    // The installation's `forma_faturamento`, read when the window shows.
    std::string v_forma_faturamento;

    void FormShow(ui::Component* Sender);
    void Q_PedidoAfterScroll(db::DataSet* DataSet);
    void b_volta_expedicaoClick(ui::Component* Sender);
};

extern TF_Faturamento_Detalhe* F_Faturamento_Detalhe;
