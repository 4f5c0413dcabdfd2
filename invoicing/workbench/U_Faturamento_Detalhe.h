#pragma once
// TF_Faturamento_Detalhe ("Detalhe do Romaneio"): the orders of a load list and of the
// load lists grouped under it, with their situation. When the installation invoices per
// order, an order marked as shipped can be sent back to the expedition.
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grids.h"
#include "shell/forms/C_Form.h"

class TF_Faturamento_Detalhe : public TF_Single_Form {
public:
    explicit TF_Faturamento_Detalhe(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe"; }

    db::Query* Q_Pedido;  // parameter SEQUENCIAL_ROMANEIO, set and opened by the caller
    db::DataSource* DS_Pedido;
    db::Query* Q_ContinuarExpedicao;
    ui::GridTableView* DBGrid2;
    ui::SpeedButton* b_volta_expedicao;

    // The installation's `forma_faturamento`, read when the window shows.
    std::string v_forma_faturamento;

    void FormShow(ui::Component* Sender);
    void Q_PedidoAfterScroll(db::DataSet* DataSet);
    void b_volta_expedicaoClick(ui::Component* Sender);
};

extern TF_Faturamento_Detalhe* F_Faturamento_Detalhe;
