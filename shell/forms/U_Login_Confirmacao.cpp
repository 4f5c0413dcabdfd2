/*
 * Asks for a user name and password in three modal windows and leaves the answer in a flag and the
 * modal result. All three prove the pair with ConfereSenhaBanco, which answers false for any
 * failure, so one message serves them all. The methods that ask for a right query it for the name
 * typed in Usuario, not for the session's user, and do not test the flag themselves.
 */
#include "shell/forms/U_Login_Confirmacao.h"

#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/SenhaBanco.h"

namespace {

constexpr const char* kNaoCombinam = "Senha e usuário não combinam !";

// A right of the employee whose user name is given; no employee reads as 0.
bool Direito(const std::vector<std::string>& sql, const std::string& usuario) {
    auto q = NovaQuery(sql);
    q->ParamByName("USUARIO")->SetAsString(usuario);
    q->Open();
    // Only exactly 1 grants the right; no row, null and other numbers all refuse.
    return !q->IsEmpty() && !q->Fields(0)->IsNull() && q->Fields(0)->AsFloat() == 1.0;
}

}  // namespace

// ---- TF_Login_Confirmacao ------------------------------------------------------------------

TF_Login_Confirmacao::TF_Login_Confirmacao(ui::Component* AOwner) : TFilter(AOwner) { CriaComponentes(this); }

// Goes through the button instead of repeating its work, so the login is decided in one place.
void TF_Login_Confirmacao::OkClick(ui::Component*) { B_OK->Click(); }
void TF_Login_Confirmacao::CancelClick(ui::Component*) { B_Cancela->Click(); }

// Runs on activation, not just on first show, so a name typed earlier gives way to the session's
// user when the window is activated again.
void TF_Login_Confirmacao::FormActivate(ui::Component*) { Usuario->SetText(UsuarioAtual()); }

void TF_Login_Confirmacao::UsuarioExit(ui::Component*) { Usuario->SetText(MaiusculasASCII(Usuario->Text())); }

void TF_Login_Confirmacao::B_OKClick(ui::Component*) {
    conectou = forms::ConfereSenhaBanco(Usuario->Text(), Senha->Text());
    if (conectou) {
        // Set only on success: after a refusal it keeps its earlier value, so it means something
        // only together with conectou.
        current_user = Usuario->Text();
        SetModalResult(ui::mrOk);
        return;
    }
    ui::MessageDlg(kNaoCombinam, ui::mtError, {ui::mbOK});
    // No modal result is set, so the window stays open and the password can be typed again.
    Senha->SetFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(ui::Component*) {
    conectou = false;
    SetModalResult(ui::mrCancel);
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    return Direito(U_Login_Confirmacao_sql::DIREITO_CLIENTE_DEV_ROMANEIO, Usuario->Text());
}

// ---- TF_Verifica_Senha ---------------------------------------------------------------------

TF_Verifica_Senha::TF_Verifica_Senha(ui::Component* AOwner) : TFilter(AOwner) { CriaComponentes(this); }

void TF_Verifica_Senha::UsuarioKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_ESCAPE) {
        // Zeroing the key marks it as handled, so the control does not process it as well.
        Key = 0;
        B_Cancela->Click();
    }
}

void TF_Verifica_Senha::FormShow(ui::Component*) {
    Usuario->SetText(UsuarioAtual());
    // An instance shown again must not carry the last success over; B_CancelaClick leaves the flag
    // alone and relies on this.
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
    // encerra_item must be set before this call, as it picks the right that is asked for.
    return Direito(encerra_item ? U_Login_Confirmacao_sql::DIREITO_ENCERRAR_ITEM
                                : U_Login_Confirmacao_sql::DIREITO_LIBERAR_EXPEDICAO,
                   Usuario->Text());
}

// ---- TF_ExpedicaoLogin ---------------------------------------------------------------------

TF_ExpedicaoLogin::TF_ExpedicaoLogin(ui::Component* AOwner) : TFilter(AOwner) { CriaComponentes(this); }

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
    // Leaving a filled password field submits the login. The test for mrNone keeps a window
    // already confirmed or cancelled from being submitted again when the focus moves.
    if (!Senha->Text().empty() && ModalResult() == ui::mrNone) B_OK->Click();
}

// The dialog closes whatever the outcome; a new attempt needs a new dialog.
void TF_ExpedicaoLogin::B_OKClick(ui::Component* Sender) {
    // The base step runs first, so that on success the mrOk below is the result that stands.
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
