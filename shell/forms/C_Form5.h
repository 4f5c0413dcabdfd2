#pragma once
// TF_Single_Form5: the second-generation single window (Sair, Esc, Enter navigation
// in which a memo keeps its Enter).
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form5.form.h"
#include "shell/forms/C_Global_Form5.h"

class TF_Single_Form5 : public TF_Global_Form5, public TF_Single_Form5_Componentes {
public:
    explicit TF_Single_Form5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Single_Form5"; }

    void FormCreate(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void Sair1Click(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
};
