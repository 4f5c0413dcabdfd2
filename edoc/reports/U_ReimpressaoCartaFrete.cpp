/*
 * Shows the caller's text as a yes/no question; the buttons close the window with mrYes or mrNo,
 * which the caller reads from ShowModal.
 */
#include "edoc/reports/U_ReimpressaoCartaFrete.h"

TF_ReimpressaoCartaFrete* F_ReimpressaoCartaFrete = nullptr;

TF_ReimpressaoCartaFrete::TF_ReimpressaoCartaFrete(ui::Component* AOwner, const std::string& texto)
    : ui::Form(AOwner) {
    CriaComponentes(this);
    lblMensagem->SetCaption(texto);
}

void TF_ReimpressaoCartaFrete::btnSimClick(ui::Component*) { SetModalResult(ui::mrYes); }
void TF_ReimpressaoCartaFrete::btnNaoClick(ui::Component*) { SetModalResult(ui::mrNo); }
