#pragma once
// The three login confirmations: a user (maybe another person than the one logged
// in) types a name and password, proved against the database's users; the caller
// then reads that user's rights from the employee register.
#include <string>

#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Filter.h"
#include "shell/forms/U_ExpedicaoLogin.form.h"
#include "shell/forms/U_Login_Confirmacao.form.h"
#include "shell/forms/U_Verifica_Senha.form.h"

// Each has its own form file (the same layout; the expedition's labels carry accelerators).

class TF_Login_Confirmacao : public TFilter, public TF_Login_Confirmacao_Componentes {
public:
    explicit TF_Login_Confirmacao(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Login_Confirmacao"; }

    bool conectou = false;
    std::string current_user;
    int codigo_user = 0;

    bool permiteClienteDevRomaneio();
    void FormActivate(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void UsuarioExit(ui::Component* Sender);
    void OkClick(ui::Component* Sender);
    void CancelClick(ui::Component* Sender);
};

class TF_Verifica_Senha : public TFilter, public TF_Verifica_Senha_Componentes {
public:
    explicit TF_Verifica_Senha(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Verifica_Senha"; }

    bool Conectou = false;
    bool encerra_item = false;

    bool Usuario_Liberado();
    void FormShow(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void UsuarioExit(ui::Component* Sender);
    void SenhaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void UsuarioKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
};

class TF_ExpedicaoLogin : public TFilter, public TF_ExpedicaoLogin_Componentes {
public:
    explicit TF_ExpedicaoLogin(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_ExpedicaoLogin"; }

    bool Conectou = false;
    std::string Current_User;
    int Codigo_User = 0;

    void FormShow(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void UsuarioExit(ui::Component* Sender);
    void SenhaExit(ui::Component* Sender);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
};
