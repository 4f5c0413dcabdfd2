// The receivable titles' entry: the module opens the titles' holder only from the windows
// that own titles (hidden, showing the editor alone); the scripted sessions reach a title's
// editor here, from the holder's list of the session company's open titles.
#include "korvamod2/Korvamod2.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
#include "shell/GlobalSessao.h"

namespace korvamod2 {

namespace {
// The holder this entry opened (the application owns it).
TF_Titulo_Receber_Novo* titulos = nullptr;
}  // namespace

void executa_titulo_receber(void*, bool Modal) {
    modulo::IniciaSeNecessario();
    modulo::ExigeModulo("executa_titulo_receber");
    titulos = new TF_Titulo_Receber_Novo(ui::Application, {});
    titulos->Abre(EmpresaAtual().AsInteger(), 0, true, false, true);
    modulo::ExibeJanela(titulos, Modal);
}

}  // namespace korvamod2
