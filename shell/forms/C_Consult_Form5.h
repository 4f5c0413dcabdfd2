#pragma once
// TF_Consult_Form5: consultation window of the second generation, with the locate
// button and the title-click sort that descendants bind to their grids.
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "shell/forms/C_Form5.h"

class TF_Consult_Form5 : public TF_Single_Form5 {
public:
    explicit TF_Consult_Form5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Consult_Form5"; }

    ui::ToolButton* ToolButton1;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_grafico;
    ui::SpeedButton* b_imprime;
    ui::PrintDialog* PrintDialog1;
    ui::SpeedButton* B_Localiza;

    void B_LocalizaClick(ui::Component* Sender);
    void CliqueTitulo(ui::GridColumn* Column);
};
