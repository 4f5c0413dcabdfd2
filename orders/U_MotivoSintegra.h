#pragma once
// TF_MotivoSintegra ("Motivo para Liberação do Pedido"): the reason typed for releasing an
// order the taxpayer consultation left blocked. The caller shows it modally and reads `ok`
// and the memo's text.
#include <string>

#include "orders/U_MotivoSintegra.form.h"
#include "shell/forms/C_Form5.h"

class TF_MotivoSintegra : public TF_Single_Form5, public TF_MotivoSintegra_Componentes {
    friend struct TF_MotivoSintegra_Componentes;

public:
    explicit TF_MotivoSintegra(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_MotivoSintegra"; }
    static TF_MotivoSintegra* Exemplo(ui::Component* AOwner) { return new TF_MotivoSintegra(AOwner); }

    // Left with "&Ok" (or Esc) and a reason.
    bool ok = false;
    std::string Motivo() const { return Memo1->Text(); }

private:
    void FormShow(ui::Component* Sender);
    void B_OkClick(ui::Component* Sender);
    void B_CancelarClick(ui::Component* Sender);
};

extern TF_MotivoSintegra* F_MotivoSintegra;
