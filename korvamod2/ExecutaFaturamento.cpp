// The invoicing workbench's entry: apart from the main unit, so the order-entry library
// that shares the main unit does not carry the workbench.
#include "invoicing/workbench/U_Faturamento.h"
#include "korvamod2/Korvamod2.h"

namespace korvamod2 {

void executa_faturamento(void*, bool Modal) {
    IniciaSeNecessario();
    ExigeModulo("executa_faturamento");
    ExibeFaturamento(Modal);
}

void ExibeFaturamento(bool Modal) {
    ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
    ExibeJanela(F_Faturamento, Modal);
}

}  // namespace korvamod2
