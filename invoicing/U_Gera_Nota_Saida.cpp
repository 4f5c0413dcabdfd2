#include "invoicing/U_Gera_Nota_Saida.h"

TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    SetName("F_Gera_Nota_Saida");
    SetCaption("Gera Nota Fiscal");
    SetBounds(0, 0, 640, 420);
}
