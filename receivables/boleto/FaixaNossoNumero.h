#pragma once
// The nosso-numero range check of a bank and collection account, made before each boleto:
// when the range is used up, or nearly so and the account asks to be warned, the user is
// told in TF_MensagemNossoNumero. True only when the next number lies past the range's end.
// The boleto runs go on whatever it answers; a failure of the check itself is never theirs.
#include "shell/Variant.h"

namespace boleto {

bool AcabouFaixaNN(const Variant& CodigoBanco, const Variant& SeqContaCorrente);

}  // namespace boleto
