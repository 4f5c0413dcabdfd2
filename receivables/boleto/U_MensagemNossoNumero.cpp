// The nosso-numero range warning: the message, the note on how to silence it, Ok (its
// components in U_MensagemNossoNumero.form).
#include "receivables/boleto/U_MensagemNossoNumero.h"

TF_MensagemNossoNumero* F_MensagemNossoNumero = nullptr;

TF_MensagemNossoNumero::TF_MensagemNossoNumero(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
}
