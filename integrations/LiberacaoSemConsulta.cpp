#include "integrations/LiberacaoSemConsulta.h"
#include "integrations/LiberacaoSemConsulta.sql.h"

#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_Login_Confirmacao.h"

namespace integrations {

namespace {
bool TemDireito(const std::string& usuario) {
    auto q = NovaQuery(LiberacaoSemConsulta_sql::DireitoLiberar);
    q->ParamByName("USUARIO")->SetAsString(usuario);
    q->Open();
    if (q->FieldByName("LIBERA")->AsInteger() == 1) return true;
    ui::MessageDlg("Usuário sem permissão para Liberar Romaneio", ui::mtWarning, {ui::mbOK});
    return false;
}
}  // namespace

bool TemDireitoLiberarSemConsulta() { return TemDireito(UsuarioAtual()); }

bool ConfirmaLoginLiberacao() {
    TF_ExpedicaoLogin* login = ui::CreateForm<TF_ExpedicaoLogin>(ui::Application);
    struct Libera {
        TF_ExpedicaoLogin*& janela;
        ~Libera() { ui::FreeAndNil(janela); }
    } libera{login};
    login->SetCaption("Login");
    login->ShowModal();
    // The one who confirms must hold the right as well, or any login would do.
    return login->Conectou && TemDireito(login->Current_User);
}

}  // namespace integrations
