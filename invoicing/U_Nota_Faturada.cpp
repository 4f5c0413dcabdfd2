/*
 * Sets the component name and caption on top of the TF_Single_Form base.
 */
#include "invoicing/U_Nota_Faturada.h"

TF_Nota_Faturada* F_Nota_Faturada = nullptr;

TF_Nota_Faturada::TF_Nota_Faturada(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    SetName("F_Nota_Faturada");
    SetCaption("Notas Faturadas");
}
