// The payable titles' entry: the module makes the titles' holder only for the purchase-invoice
// entry and the goods returns, never shown; the scripted sessions reach a title's editor here,
// on the first title of the session company as the holder orders them (by due date).
#include <memory>

#include "korvamod2/Korvamod2.h"
#include "payables/U_Titulo_Pagar.h"
#include "shell/GlobalSessao.h"

namespace korvamod2 {

void executa_titulo_pagar(void*, bool) {
    modulo::IniciaSeNecessario();
    modulo::ExigeModulo("executa_titulo_pagar");
    // The editor is modal whatever the caller asks: the holder lives as long as it shows.
    auto lista = std::make_unique<TF_Titulo_Pagar>(ui::Application, titulos::TContextoTituloPagar{});
    lista->AbreTitulos(0, EmpresaAtual().AsInteger());
    if (!lista->Q_TituloPagar->IsEmpty()) lista->B_AlteraClick(nullptr);
}

}  // namespace korvamod2
