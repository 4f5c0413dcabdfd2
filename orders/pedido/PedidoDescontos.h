#pragma once
// The order's discount page without the window: which of the three discounts (promotional,
// financial, special) the page shows, which the user may type, and where each value comes
// from (the agent's rights, the commercial agreement's fixed value, a valid SUFRAMA
// registration).
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace pedidos {

// What the discount statement read for the order.
struct EntradaDescontos {
    bool direitoPromocional = false;  // the agent may grant the promotional discount
    bool direitoFinanceiro = false;   // ... the financial one
    bool especialPermitido = false;   // customer and agent both allow the special one
    bool valorPromocional = false;    // the agreement fixes a promotional value (above 0)
    bool valorFinanceiro = false;
    bool valorEspecial = false;
    bool suframaValido = false;
};

// Where a discount's value comes from: left as it is, 0, the SUFRAMA rate or the agreement.
enum class OrigemDesconto { Mantem, Zero, Suframa, Acordo };

struct DecisaoDesconto {
    bool visivel = false;
    std::optional<bool> habilitado;  // no value: the edit keeps its state
    OrigemDesconto valor = OrigemDesconto::Mantem;
};

struct DecisaoDescontos {
    bool pagina = false;       // false: the page is hidden and nothing else changes
    bool notaSuframa = false;  // "* Desconto referênte ao Suframa"
    DecisaoDesconto promocional, financeiro, especial;
};

DecisaoDescontos DecideDescontos(const EntradaDescontos& e);

// A SUFRAMA registration counts while the order's issue date is not after its validity
// (the validity day itself counts); no registration or no validity: not valid.
bool SuframaValido(const std::string& suframa, std::optional<core::TDateTime> validade, core::TDateTime emissao);

}  // namespace pedidos
