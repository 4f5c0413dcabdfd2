#include "integrations/LiberacaoSemConsulta.h"
#include "integrations/LiberacaoSemConsulta.sql.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_Login_Confirmacao.h"

namespace integrations {

bool TemDireitoLiberarSemConsulta() {
    auto q = NovaQuery(LiberacaoSemConsulta_sql::DireitoLiberar);
    q->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    q->Open();
    if (q->FieldByName("LIBERA")->AsInteger() == 1) return true;
    ui::MessageDlg("Usuário sem permissão para Liberar Romaneio", ui::mtWarning, {ui::mbOK});
    return false;
}

bool ConfirmaLoginLiberacao() {
    TF_ExpedicaoLogin* login = ui::CreateForm<TF_ExpedicaoLogin>(ui::Application);
    struct Libera {
        TF_ExpedicaoLogin*& janela;
        ~Libera() { ui::FreeAndNil(janela); }
    } libera{login};
    login->SetCaption("Login");
    login->ShowModal();
    return login->Conectou;
}

}  // namespace integrations
