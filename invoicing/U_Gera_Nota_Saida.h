#pragma once
// TF_Gera_Nota_Saida ("Gera Nota Fiscal"): the manual note generation of a marchant's
// load list. A least form until the note generation is built: it opens modally on the
// workbench's load list, says that the generation is not part of this version, and
// closes with its exit button.
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form.h"

class TF_Gera_Nota_Saida : public TF_Single_Form {
public:
    explicit TF_Gera_Nota_Saida(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Gera_Nota_Saida"; }

    ui::Label* lblRomaneio;
    ui::Label* lblAviso;

    void FormShow(ui::Component* Sender);
};
