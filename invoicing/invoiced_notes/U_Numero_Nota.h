#pragma once
// TF_Numero_Nota ("Formulário Inicial"): the first form number of a print. The note action
// creates it for one use with the suggested number and reads, once it closes, the number
// as typed (`v_aux`, also after Cancela) and whether it was confirmed (`ok`).
#include <cstdint>
#include <string>

#include "invoicing/invoiced_notes/U_Numero_Nota.form.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Filter.h"

class TF_Numero_Nota : public TFilter, public TF_Numero_Nota_Componentes {
    friend struct TF_Numero_Nota_Componentes;

public:
    TF_Numero_Nota(ui::Component* AOwner, std::int64_t sugerido = 0);
    const char* ClassName() const override { return "TF_Numero_Nota"; }

    // The suggested number the dialog starts with.
    std::int64_t sugerido = 0;
    bool ok = false;
    std::string v_aux;

private:
    std::string Digitado() const;
    void FormShow(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
};
