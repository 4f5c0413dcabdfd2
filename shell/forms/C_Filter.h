#pragma once
// TFilter: the OK/Cancel dialog of the small parameter windows and the logins.
// Both buttons only close; descendants set the modal result themselves.
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Filter.form.h"
#include "shell/forms/FormFrame.h"

class TFilter : public ui::Form, public TFilter_Componentes {
public:
    explicit TFilter(ui::Component* AOwner);
    const char* ClassName() const override { return "TFilter"; }

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;

    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
};
