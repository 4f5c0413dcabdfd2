/*
 * Names the workbench's current load list each time the form is shown, above a fixed notice; the
 * constructor builds both labels and hooks OnShow.
 */
#include "invoicing/U_Gera_Nota_Saida.h"

#include "invoicing/U_Faturamento.h"
#include "platform/ui/Make.h"

TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    SetName("F_Gera_Nota_Saida");
    SetCaption("Gera Nota Fiscal");
    SetBounds(0, 0, 560, 180);
    lblRomaneio = ui::Make<ui::Label>(this, "lblRomaneio", this, "Romaneio:", {16, 56, 520, 17});
    lblAviso =
        ui::Make<ui::Label>(this, "lblAviso", this,
                            "A geração manual de notas fiscais não está disponível nesta versão.", {16, 84, 520, 17});
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

void TF_Gera_Nota_Saida::FormShow(ui::Component*) {
    // The tests run left to right: a workbench, an open query, a row. Failing any of them leaves
    // the number blank.
    bool temRomaneio = F_Faturamento && F_Faturamento->Q_Romaneio->Active() && !F_Faturamento->Q_Romaneio->IsEmpty();
    lblRomaneio->SetCaption(
        "Romaneio: " +
        (temRomaneio ? F_Faturamento->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsString() : std::string()));
}
