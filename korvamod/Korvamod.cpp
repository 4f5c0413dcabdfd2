/*
 * Hands the shared module code two callbacks, one creating and one freeing the search window, and
 * opens the order list once the start-up call has returned.
 */
#include "korvamod/Korvamod.h"

#include "korvamod/C_PesquisaGlobalXE.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "platform/ui/Application.h"
#include "shell/module/Modulo.h"

namespace korvamod {

void Prepara() {
    static bool feito = false;
    if (feito) return;
    // Set before SetModulo runs, so later calls return at once even if it threw.
    feito = true;
    modulo::SetModulo(
        "korvamod", [] { ui::CreateForm<TF_PesquisaGlobalXE>(ui::Application, F_PesquisaGlobalXE); },
        [] { ui::FreeAndNil(F_PesquisaGlobalXE); });
}

void Ex_F_DigitacaoPedido(void*, bool Modal) {
    Prepara();
    modulo::IniciaSeNecessario();
    modulo::ExigeModulo("Ex_F_DigitacaoPedido");
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    modulo::ExibeJanela(F_DigitacaoPedido, Modal);
}

}  // namespace korvamod
