#pragma once
// The occurrences of a payable title (KORVA_FIN.HISTORICO_OCORRENCIA) without a window: the
// complement a type fills from the title, the checks of a registration, the checks of a
// deletion in their order, and the write steps, each one transaction (a deletion in returns
// mode joins the wizard's, as the title's own save does).
#include <cstdint>
#include <optional>
#include <string>

#include "payables/TituloPagar.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSet.h"

namespace ocorrencias {

// How the dialog's complement edit follows the type: its mask, a value the type sets, and
// whether the user types it.
struct TComplemento {
    bool existe = false;       // the type is registered
    std::string descricao;
    std::string mascara;
    std::optional<std::string> valor;  // set by the type
    bool editavel = true;
};
TComplemento ComplementoDoTipo(std::int64_t tipo, db::DataSet& titulo);

// The refusal of a type the user may not use (on leaving the code and on the post).
std::optional<titulos::TRecusa> ChecaPermissaoTipo(std::int64_t tipo);
// The post rules: the user's permission on the type, then the complement.
std::optional<titulos::TRecusa> ChecaOcorrencia(std::int64_t tipo, const std::string& complemento);

// What is checked before a deletion starts: the right to delete and the type's permission,
// then the logistics occurrence it belongs to.
std::optional<titulos::TRecusa> ChecaPedidoExclusao(std::int64_t historico);
// What is checked at the deletion itself, against the stored occurrences: the fixed-day rule's
// own occurrences stay, and those that update the title go newest first.
std::optional<titulos::TRecusa> ChecaExclusao(std::int64_t historico);

struct TOcorrencia {
    std::int64_t tipo = 0;
    std::int64_t titulo = 0;
    std::string complemento;
    std::string observacao;
};
// Registers it with its defaults (key, user, day, creation time); returns its key.
std::int64_t GravaOcorrencia(const TOcorrencia& o);
// Deletes it after the rules of the deletion; the refusal when they stop it.
std::optional<titulos::TRecusa> ExcluiOcorrencia(std::int64_t historico);

}  // namespace ocorrencias
