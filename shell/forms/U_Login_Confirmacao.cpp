#include "shell/forms/U_Login_Confirmacao.h"

#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/SenhaBanco.h"

namespace {

constexpr const char* kNaoCombinam = "Senha e usuário não combinam !";

// A right of the employee whose user name is given; no employee reads as 0.
bool Direito(const std::string& coluna, const std::string& usuario) {
    auto q = NovaQuery();
    q->SQL().SetText("SELECT /*PRG #4760*/ " + coluna + " FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
    q->ParamByName("USUARIO")->SetAsString(usuario);
    q->Open();
    return !q->IsEmpty() && !q->Fields(0)->IsNull() && q->Fields(0)->AsFloat() == 1.0;
}

}  // namespace

TF_LoginBase::TF_LoginBase(ui::Component* AOwner, bool aceleradores) : TFilter(AOwner) {
    SetCaption("Login");
    SetBounds(0, 0, 300, 200);
    Label1 = ui::Make<ui::Label>(this, "Label1", this, "Digite o nome do usuário e a senha", {16, 48, 260, 16});
    Label2 = ui::Make<ui::Label>(this, "Label2", this, aceleradores ? "&Usuário" : "Usuário", {16, 76, 260, 16});
    Usuario = ui::Make<ui::Edit>(this, "Usuario", this, {90, 72, 180, 21});
    Usuario->SetCharCase(ui::TCharCase::ecUpperCase);
    Label3 = ui::Make<ui::Label>(this, "Label3", this, aceleradores ? "&Senha" : "Senha", {16, 108, 260, 16});
    Senha = ui::Make<ui::Edit>(this, "Senha", this, {90, 104, 180, 21});
    Senha->SetCharCase(ui::TCharCase::ecLowerCase);
    Senha->SetPasswordChar(U'*');
    Label2->SetFocusControl(Usuario);
    Label3->SetFocusControl(Senha);
}

// ---- TF_Login_Confirmacao ------------------------------------------------------------------

TF_Login_Confirmacao::TF_Login_Confirmacao(ui::Component* AOwner) : TF_LoginBase(AOwner, false) {
    PopupMenu1 = forms::Popup(this, "PopupMenu1");
    Ok1 = forms::MenuItem(this, PopupMenu1, "Ok1", "Ok", "Enter");
    Cancel1 = forms::MenuItem(this, PopupMenu1, "Cancel1", "Cancel", "Esc");
    SetPopupMenu(PopupMenu1);
    Ok1->OnClick = [this](ui::Component*) { B_OK->Click(); };
    Cancel1->OnClick = [this](ui::Component*) { B_Cancela->Click(); };
    B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
    OnActivate = [this](ui::Component* s) { FormActivate(s); };
    Usuario->OnExit = [this](ui::Component* s) { UsuarioExit(s); };
}

void TF_Login_Confirmacao::FormActivate(ui::Component*) { Usuario->SetText(UsuarioAtual()); }

void TF_Login_Confirmacao::UsuarioExit(ui::Component*) { Usuario->SetText(MaiusculasASCII(Usuario->Text())); }

void TF_Login_Confirmacao::B_OKClick(ui::Component*) {
    conectou = forms::ConfereSenhaBanco(Usuario->Text(), Senha->Text());
    if (conectou) {
        current_user = Usuario->Text();
        SetModalResult(ui::mrOk);
        return;
    }
    ui::MessageDlg(kNaoCombinam, ui::mtError, {ui::mbOK});
    Senha->SetFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(ui::Component*) {
    conectou = false;
    SetModalResult(ui::mrCancel);
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    return Direito("PERMITE_CLIENTE_DEV_ROMANEIO", Usuario->Text());
}

// ---- TF_Verifica_Senha ---------------------------------------------------------------------

TF_Verifica_Senha::TF_Verifica_Senha(ui::Component* AOwner) : TF_LoginBase(AOwner, false) {
    B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    Usuario->OnExit = [this](ui::Component* s) { UsuarioExit(s); };
    Senha->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { SenhaKeyDown(s, k, sh); };
    Usuario->OnKeyDown = [this](ui::Component*, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            B_Cancela->Click();
        }
    };
}

void TF_Verifica_Senha::FormShow(ui::Component*) {
    Usuario->SetText(UsuarioAtual());
    Conectou = false;
}

void TF_Verifica_Senha::UsuarioExit(ui::Component*) { Usuario->SetText(core::UpperCase(Usuario->Text())); }

void TF_Verifica_Senha::SenhaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) {
        Key = 0;
        B_OK->Click();
    } else if (Key == ui::VK_ESCAPE) {
        Key = 0;
        B_Cancela->Click();
    }
}

void TF_Verifica_Senha::B_OKClick(ui::Component*) {
    Conectou = forms::ConfereSenhaBanco(Usuario->Text(), Senha->Text());
    if (Conectou) {
        SetModalResult(ui::mrOk);
        return;
    }
    ui::MessageDlg(kNaoCombinam, ui::mtError, {ui::mbOK});
    Senha->SetFocus();
}

void TF_Verifica_Senha::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }

bool TF_Verifica_Senha::Usuario_Liberado() {
    return Direito(encerra_item ? "ENCERRAR_ITEM_EXPEDICAO" : "LIBERAR_EXPEDICAO", Usuario->Text());
}

// ---- TF_ExpedicaoLogin ---------------------------------------------------------------------

TF_ExpedicaoLogin::TF_ExpedicaoLogin(ui::Component* AOwner) : TF_LoginBase(AOwner, true) {
    B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { FormKeyDown(s, k, sh); };
    Usuario->OnExit = [this](ui::Component* s) { UsuarioExit(s); };
    Senha->OnExit = [this](ui::Component* s) { SenhaExit(s); };
}

void TF_ExpedicaoLogin::FormShow(ui::Component*) {
    Usuario->SetText(UsuarioAtual());
    Conectou = false;
    Senha->SetFocus();
}

void TF_ExpedicaoLogin::FormKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_ESCAPE) {
        Key = 0;
        B_Cancela->Click();
    }
}

void TF_ExpedicaoLogin::UsuarioExit(ui::Component*) { Usuario->SetText(core::UpperCase(Usuario->Text())); }

void TF_ExpedicaoLogin::SenhaExit(ui::Component*) {
    if (!Senha->Text().empty() && ModalResult() == ui::mrNone) B_OK->Click();
}

// The dialog closes whatever the outcome; a new attempt needs a new dialog.
void TF_ExpedicaoLogin::B_OKClick(ui::Component* Sender) {
    TFilter::B_OKClick(Sender);
    Conectou = forms::ConfereSenhaBanco(Usuario->Text(), Senha->Text());
    if (Conectou) {
        Current_User = UsuarioAtual();
        Codigo_User = CodigoUsuarioAtual();
        SetModalResult(ui::mrOk);
        return;
    }
    Current_User.clear();
    ui::MessageDlg(kNaoCombinam, ui::mtError, {ui::mbOK});
}

void TF_ExpedicaoLogin::B_CancelaClick(ui::Component*) {
    Conectou = false;
    SetModalResult(ui::mrCancel);
}
