#pragma once
// TF_Nota_Faturada_CTRC ("Opções"): the invoiced-note list's choice between the freight bills
// of the workbench's current load list ("Editar CTRC": the freight-bill list preset for it)
// and new bills for the selected notes ("Gerar CTRC": the freight generation).
#include "freight/ctrc/ContextoCTRC.h"
#include "freight/ctrc/U_Nota_Faturada_CTRC.form.h"
#include "shell/forms/C_Filter5.h"

class TF_Nota_Faturada_CTRC : public TFilter5, public TF_Nota_Faturada_CTRC_Componentes {
    friend struct TF_Nota_Faturada_CTRC_Componentes;

public:
    TF_Nota_Faturada_CTRC(ui::Component* AOwner, TContextoCTRC contexto);
    const char* ClassName() const override { return "TF_Nota_Faturada_CTRC"; }
    static TF_Nota_Faturada_CTRC* Exemplo(ui::Component* AOwner);

    void FormShow(ui::Component* Sender);
    void SpeedButton2Click(ui::Component* Sender);

private:
    TContextoCTRC contexto_;
};

extern TF_Nota_Faturada_CTRC* F_Nota_Faturada_CTRC;
