#pragma once
// TF_Faturamento_Consulta_Pedidos ("Pedidos"): the orders of the load list about to be
// invoiced (and of the load lists grouped under it), shown when the installation invoices
// per order; its "&Faturar" runs the workbench's invoice run.
#include <functional>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grids.h"
#include "shell/forms/C_Form.h"

class TF_Faturamento_Consulta_Pedidos : public TF_Single_Form {
public:
    explicit TF_Faturamento_Consulta_Pedidos(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Consulta_Pedidos"; }

    db::Query* Q_Pedidos;  // parameter SEQUENCIAL_ROMANEIO, set and opened by the caller
    db::DataSource* DS_Pedidos;
    ui::GridTableView* cxGrid2;
    ui::GridTableView* DBTVRomaneio;  // the grid and its one view are one control here
    ui::SpeedButton* b_faturar;

    // The workbench's invoice run (TF_Faturamento::faturar), given by the workbench when
    // it creates the window; "&Faturar" raises when nobody gave it.
    std::function<void()> faturar;

    void b_faturarClick(ui::Component* Sender);
};

extern TF_Faturamento_Consulta_Pedidos* F_Faturamento_Consulta_Pedidos;
