#pragma once
// TF_Consult_Form5: consultation window of the second generation, with the locate
// button and the title-click sort that descendants bind to their grids.
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "shell/forms/C_Consult_Form5.form.h"
#include "shell/forms/C_Form5.h"

class TF_Consult_Form5 : public TF_Single_Form5, public TF_Consult_Form5_Componentes {
public:
    explicit TF_Consult_Form5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Consult_Form5"; }

    void B_LocalizaClick(ui::Component* Sender);
    void CliqueTitulo(ui::GridColumn* Column);
};
