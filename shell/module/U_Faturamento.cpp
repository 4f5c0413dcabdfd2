/*
 * Sets the form's name, caption and centred 1024 by 700 bounds; its global pointer starts null.
 */
#include "shell/module/U_Faturamento.h"

TF_Faturamento* F_Faturamento = nullptr;

TF_Faturamento::TF_Faturamento(ui::Component* AOwner) : ui::Form(AOwner) {
  SetName("F_Faturamento");
  SetCaption("Faturamento de Saída");
  SetPosition(ui::TPosition::poScreenCenter);
  SetBounds(0, 0, 1024, 700);
}
