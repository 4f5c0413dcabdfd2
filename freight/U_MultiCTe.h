#pragma once
// TF_MultiCTe: the window that drives the transport-management service for a load list.
// Least form: a modal shell that shows the load list it was given.
#include "freight/U_MultiCTe.form.h"
#include "shell/forms/C_Form5.h"

class TF_MultiCTe : public TF_Single_Form5, public TF_MultiCTe_Componentes {
public:
    explicit TF_MultiCTe(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_MultiCTe"; }

    double SequencialRomaneio() const { return FSequencialRomaneio; }
    void SetSequencialRomaneio(double v);


private:
    double FSequencialRomaneio = 0;
};

extern TF_MultiCTe* F_MultiCTe;
