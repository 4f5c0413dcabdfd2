#pragma once
// The nosso-numero range check of a bank and collection account, made before each boleto:
// when the range is used up, or nearly so and the account asks to be warned, the user is
// told in TF_MensagemNossoNumero. True only when the next number lies past the range's end.
// The boleto runs go on whatever it answers; a failure of the check itself is never theirs.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

#include "shell/Variant.h"

namespace db {
class Query;
}

namespace boleto {

// The counter a nosso número is drawn from: the bank's (by its code) or, when the bank
// numbers per account, the collection account's (by its key).
struct TContadorNN {
    bool porConta = false;
    std::int64_t chave = 0;
    auto operator<=>(const TContadorNN&) const = default;
};

// What a counter stands at for the check; nullopt: the database's value. A run that drew
// its numbers ahead gives the value the counter had when the current title took its own.
using TContadorAtualNN = std::function<std::optional<std::int64_t>(const TContadorNN&)>;

// Takes the warning (a call that shows it, its text fixed at the check) to show it later.
using TAdiaAvisoNN = std::function<void(std::function<void()> mostra)>;

bool AcabouFaixaNN(const Variant& CodigoBanco, const Variant& SeqContaCorrente);
// The same; `antesDoAviso` runs before the warning is shown (a run ends its open work there
// so no other clerk waits on a window); `consulta`, when given, is a query of
// FAIXA_NOSSO_NUMERO the caller keeps prepared from one title to the next. With `adia` the
// warning is handed to it instead of shown (after `antesDoAviso`).
bool AcabouFaixaNN(const Variant& CodigoBanco, const Variant& SeqContaCorrente, const TContadorAtualNN& atual,
                   const std::function<void()>& antesDoAviso, db::Query* consulta = nullptr,
                   const TAdiaAvisoNN& adia = {});

}  // namespace boleto
