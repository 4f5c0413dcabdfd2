// The purchase-invoice list's entry, ours as executa_roteiro is: the module reaches the list
// only from the transport window, which keeps it hidden.
#include "korvamod2/Korvamod2.h"
#include "purchasing/list/U_Nota_Entrada_Novo.h"

namespace korvamod2 {

void executa_nota_entrada(void*, bool Modal) {
    modulo::IniciaSeNecessario();
    modulo::ExigeModulo("executa_nota_entrada");
    ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
    modulo::ExibeJanela(F_Nota_Entrada_Novo, Modal);
}

}  // namespace korvamod2
