#include "orders/U_DigitacaoPedido.h"

#include "shell/GlobalSessao.h"

TF_DigitacaoPedido::TF_DigitacaoPedido(ui::Component* AOwner) : TF_Single_Form(AOwner) { CriaComponentes(this); }
