#include "korvamod/Korvamod.h"

#include "korvamod/C_PesquisaGlobalXE.h"
#include "korvamod2/Korvamod2.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "platform/ui/Application.h"

namespace korvamod {

void Prepara() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    korvamod2::SetModulo(
        "korvamod", [] { ui::CreateForm<TF_PesquisaGlobalXE>(ui::Application, F_PesquisaGlobalXE); },
        [] { ui::FreeAndNil(F_PesquisaGlobalXE); });
}

void Ex_F_DigitacaoPedido(void*, bool Modal) {
    Prepara();
    korvamod2::IniciaSeNecessario();
    korvamod2::ExigeModulo("Ex_F_DigitacaoPedido");
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    korvamod2::ExibeJanela(F_DigitacaoPedido, Modal);
}

}  // namespace korvamod
