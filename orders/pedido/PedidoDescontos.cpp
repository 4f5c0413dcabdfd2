/*
 * Turns the flags read for an order into a decision on its three discounts, and tests a SUFRAMA
 * registration by date. Both functions work only on their arguments, so the caller reads the data
 * first and applies the returned decision to the window afterwards.
 */
#include "orders/pedido/PedidoDescontos.h"

#include <cmath>

namespace pedidos {

DecisaoDescontos DecideDescontos(const EntradaDescontos& e) {
    DecisaoDescontos d;
    d.pagina = e.direitoPromocional || e.valorPromocional || e.direitoFinanceiro || e.valorFinanceiro ||
               e.suframaValido || e.especialPermitido;
    if (!d.pagina) return d;
    // Promotional: the SUFRAMA rate, read-only, for a valid registration; else what the
    // agent may grant. A value the agreement fixes wins over both.
    if (e.suframaValido) {
        d.notaSuframa = true;
        d.promocional = {true, false, OrigemDesconto::Suframa};
    } else if (e.direitoPromocional) {
        d.promocional = {true, true, OrigemDesconto::Mantem};
    } else {
        d.promocional = {false, std::nullopt, OrigemDesconto::Zero};
    }
    // Replaces the whole decision, so it must stay after the chain above: with no agent right but
    // a fixed value the discount becomes visible and locked.
    if (e.valorPromocional) d.promocional = {true, false, OrigemDesconto::Acordo};
    d.financeiro = e.direitoFinanceiro ? DecisaoDesconto{true, std::nullopt, OrigemDesconto::Mantem}
                                       : DecisaoDesconto{false, std::nullopt, OrigemDesconto::Zero};
    if (e.valorFinanceiro) d.financeiro = {true, false, OrigemDesconto::Acordo};
    d.especial = e.especialPermitido ? DecisaoDesconto{true, std::nullopt, OrigemDesconto::Mantem}
                                     : DecisaoDesconto{false, std::nullopt, OrigemDesconto::Zero};
    if (e.valorEspecial) d.especial = {true, false, OrigemDesconto::Acordo};
    return d;
}

bool SuframaValido(const std::string& suframa, std::optional<core::TDateTime> validade, core::TDateTime emissao) {
    if (suframa.empty() || !validade) return false;
    // Whole days are compared: issue 45000.75 against validity 45000.0 gives 45000 <= 45000, still
    // valid.
    return std::floor(emissao) <= std::floor(*validade);
}

}  // namespace pedidos
