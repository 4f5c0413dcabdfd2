#pragma once
// TF_Consult_Form: a consultation window; its detail, print, chart and legend
// buttons are there for descendants to handle.
#include "platform/ui/Dialogs.h"
#include "shell/forms/C_Form.h"

class TF_Consult_Form : public TF_Single_Form {
public:
    explicit TF_Consult_Form(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Consult_Form"; }

    ui::PrintDialog* PrintDialog1;
    ui::SpeedButton* b_grafico;
    ui::SpeedButton* b_imprime;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_legenda;
    ui::ToolButton* ToolButton1;
};
