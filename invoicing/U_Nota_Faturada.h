#pragma once
// TF_Nota_Faturada ("Notas Faturadas"): the invoiced-note window. The workbench
// creates it hidden for its own lifetime; its contents come with the invoiced-note
// services.
#include "shell/forms/C_Form.h"

class TF_Nota_Faturada : public TF_Single_Form {
public:
    explicit TF_Nota_Faturada(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Faturada"; }
};

extern TF_Nota_Faturada* F_Nota_Faturada;
