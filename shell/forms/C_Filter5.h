#pragma once
// TFilter5: OK/Cancel dialog that ends itself with the modal result.
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Filter5.form.h"
#include "shell/forms/FormFrame.h"

class TFilter5 : public ui::Form, public TFilter5_Componentes {
public:
    explicit TFilter5(ui::Component* AOwner);
    const char* ClassName() const override { return "TFilter5"; }

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;

    void SpeedButton2Click(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
};
