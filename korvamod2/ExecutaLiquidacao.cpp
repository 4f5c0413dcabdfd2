// The settlement window's entry: in the module only the goods-returns wizard opens it (in
// returns mode); the host's menu and the scripted sessions reach its ordinary mode here.
#include "korvamod2/Korvamod2.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"

namespace korvamod2 {

void executa_liquidacao(void*, bool Modal) {
    modulo::IniciaSeNecessario();
    modulo::ExigeModulo("executa_liquidacao");
    ui::CreateForm<TF_Recebimento_Titulo>(ui::Application, F_Recebimento_Titulo);
    modulo::ExibeJanela(F_Recebimento_Titulo, Modal);
}

}  // namespace korvamod2
