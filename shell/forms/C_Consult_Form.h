#pragma once
// TF_Consult_Form: a consultation window; its detail, print, chart and legend
// buttons are there for descendants to handle.
#include "platform/ui/Dialogs.h"
#include "shell/forms/C_Consult_Form.form.h"
#include "shell/forms/C_Form.h"

class TF_Consult_Form : public TF_Single_Form, public TF_Consult_Form_Componentes {
public:
    explicit TF_Consult_Form(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Consult_Form"; }
};
