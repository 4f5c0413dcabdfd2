#pragma once
// TF_Global_Form5: the tool-bar frame of the second generation (no behaviour).
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "shell/forms/C_Global_Form5.form.h"
#include "shell/forms/FormFrame.h"

class TF_Global_Form5 : public ui::Form, public TF_Global_Form5_Componentes {
public:
    explicit TF_Global_Form5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Global_Form5"; }

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
};
