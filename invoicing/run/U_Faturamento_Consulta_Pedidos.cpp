/*
 * Shows the orders of one load list and invoices them on request. The constructor keeps the
 * context and builds the controls before it binds and opens the query; the button runs the
 * callback, reads the query again and leaves through the exit button.
 */
#include "invoicing/run/U_Faturamento_Consulta_Pedidos.h"

#include <utility>

#include "platform/core/Exceptions.h"

TF_Faturamento_Consulta_Pedidos* F_Faturamento_Consulta_Pedidos = nullptr;

TF_Faturamento_Consulta_Pedidos::TF_Faturamento_Consulta_Pedidos(ui::Component* AOwner,
                                                                 TContextoConsultaPedidos contexto)
    : TF_Single_Form(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    cxGrid2 = DBTVRomaneio;
    Q_Pedidos->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_Pedidos->Open();
}

TF_Faturamento_Consulta_Pedidos* TF_Faturamento_Consulta_Pedidos::Exemplo(ui::Component* AOwner) {
    return new TF_Faturamento_Consulta_Pedidos(AOwner, {});
}

// An error or abort inside the run leaves the window open.
void TF_Faturamento_Consulta_Pedidos::b_faturarClick(ui::Component*) {
    // Calling an empty std::function would throw std::bad_function_call, so a missing run gets a
    // message of its own.
    if (!contexto_.faturar) throw core::Exception("A janela de pedidos foi aberta sem o faturamento do romaneio.");
    contexto_.faturar();
    Q_Pedidos->Close();
    Q_Pedidos->Open();
    B_Sair->Click();
}
