#pragma once
// TF_Global_Form: the tool-bar frame of the first generation of windows.
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "shell/forms/C_Global_Form.form.h"
#include "shell/forms/FormFrame.h"

class TF_Global_Form : public ui::Form, public TF_Global_Form_Componentes {
public:
    explicit TF_Global_Form(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Global_Form"; }

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;

    void B_SairClick(ui::Component* Sender);
};
