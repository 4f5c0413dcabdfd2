#pragma once
// TF_Consulta_Divergencia_Baixar ("Informe uma Justificativa..."): made per write-off and
// freed after it; OK (mrOk) only with a reason typed in Memo1, Cancela or Esc mrCancel.
#include <string>

#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/invoice/editors/U_Consulta_Divergencia_Baixar.form.h"
#include "shell/forms/C_Filter.h"

class TF_Consulta_Divergencia_Baixar : public TFilter, public TF_Consulta_Divergencia_Baixar_Componentes {
    friend struct TF_Consulta_Divergencia_Baixar_Componentes;

public:
    explicit TF_Consulta_Divergencia_Baixar(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Consulta_Divergencia_Baixar"; }
    static TF_Consulta_Divergencia_Baixar* Exemplo(ui::Component* AOwner);

    // The memo's text as typed.
    std::string Justificativa() const;

    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
};

extern TF_Consulta_Divergencia_Baixar* F_Consulta_Divergencia_Baixar;
