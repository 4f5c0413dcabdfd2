/*
 * Gives the print-parameter form its component name and caption; everything else comes from the
 * TF_Single_Form base.
 */
#include "invoicing/U_Faturamento_Impressao_Parametros.h"

TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros = nullptr;

TF_Faturamento_Impressao_Parametros::TF_Faturamento_Impressao_Parametros(ui::Component* AOwner)
    : TF_Single_Form(AOwner) {
    SetName("F_Faturamento_Impressao_Parametros");
    SetCaption("Impressão");
}
