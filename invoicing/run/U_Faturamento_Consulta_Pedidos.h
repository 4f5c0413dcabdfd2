#pragma once
// TF_Faturamento_Consulta_Pedidos ("Pedidos"): the orders of the load list about to be
// invoiced (and of the load lists grouped under it), shown when the installation invoices
// per order; its "&Faturar" runs the workbench's invoice run of that load list.
#include <cstdint>
#include <functional>

#include "invoicing/run/U_Faturamento_Consulta_Pedidos.form.h"
#include "shell/forms/C_Form.h"

// What the invoice run hands the window.
struct TContextoConsultaPedidos {
    std::int64_t romaneio = 0;  // the load list whose orders are listed
    // The workbench's invoice run of that load list; "&Faturar" raises when nobody gave it.
    std::function<void()> faturar;
};

class TF_Faturamento_Consulta_Pedidos : public TF_Single_Form, public TF_Faturamento_Consulta_Pedidos_Componentes {
    friend struct TF_Faturamento_Consulta_Pedidos_Componentes;

public:
    TF_Faturamento_Consulta_Pedidos(ui::Component* AOwner, TContextoConsultaPedidos contexto);
    const char* ClassName() const override { return "TF_Faturamento_Consulta_Pedidos"; }
    // The window over no load list and no run, for the tests that open every window.
    static TF_Faturamento_Consulta_Pedidos* Exemplo(ui::Component* AOwner);

    ui::GridTableView* cxGrid2 = nullptr;  // the grid and its one view are one control here

    void b_faturarClick(ui::Component* Sender);

private:
    TContextoConsultaPedidos contexto_;
};

extern TF_Faturamento_Consulta_Pedidos* F_Faturamento_Consulta_Pedidos;
