#pragma once
// TF_Single_Form: a single window with the Sair button, Esc to close it and the
// Enter-key navigation. Parent of the invoicing workbench and most first-generation
// windows.
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form.form.h"
#include "shell/forms/C_Global_Form.h"

class TF_Single_Form : public TF_Global_Form, public TF_Single_Form_Componentes {
public:
    explicit TF_Single_Form(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Single_Form"; }

    void FormCreate(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void Sair1Click(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
};
