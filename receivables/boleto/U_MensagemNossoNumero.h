#pragma once
// TF_MensagemNossoNumero: the warning that a collection account's nosso-numero range is
// used up or nearly so (shown by boleto::AcabouFaixaNN).
#include "receivables/boleto/U_MensagemNossoNumero.form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/Variant.h"
#include "shell/forms/C_Form5.h"

class TF_MensagemNossoNumero : public TF_Single_Form5, public TF_MensagemNossoNumero_Componentes {
    friend struct TF_MensagemNossoNumero_Componentes;

public:
    explicit TF_MensagemNossoNumero(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_MensagemNossoNumero"; }

    // The account the warning is about.
    Variant SeqNumeroConta;
};

extern TF_MensagemNossoNumero* F_MensagemNossoNumero;
