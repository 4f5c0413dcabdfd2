#pragma once
// The three login confirmations: a user (maybe another person than the one logged
// in) types a name and password, proved against the database's users; the caller
// then reads that user's rights from the employee register.
#include <string>

#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Filter.h"

// Common layout of the three.
class TF_LoginBase : public TFilter {
public:
    TF_LoginBase(ui::Component* AOwner, bool aceleradores);
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Edit* Usuario;
    ui::Edit* Senha;
};

class TF_Login_Confirmacao : public TF_LoginBase {
public:
    explicit TF_Login_Confirmacao(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Login_Confirmacao"; }

    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Ok1;
    ui::MenuItem* Cancel1;

    bool conectou = false;
    std::string current_user;
    int codigo_user = 0;

    bool permiteClienteDevRomaneio();
    void FormActivate(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void UsuarioExit(ui::Component* Sender);
};

class TF_Verifica_Senha : public TF_LoginBase {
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
};

class TF_ExpedicaoLogin : public TF_LoginBase {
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
