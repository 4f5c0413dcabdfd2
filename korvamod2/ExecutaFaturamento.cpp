// The invoicing workbench's entry: the only part of the start-up that is korvamod2's own.
#include "invoicing/workbench/U_Faturamento.h"
#include "korvamod2/Korvamod2.h"

namespace korvamod2 {

void executa_faturamento(void*, bool Modal) {
    modulo::IniciaSeNecessario();
    modulo::ExigeModulo("executa_faturamento");
    ExibeFaturamento(Modal);
}

void ExibeFaturamento(bool Modal) {
    ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
    modulo::ExibeJanela(F_Faturamento, Modal);
}

}  // namespace korvamod2
