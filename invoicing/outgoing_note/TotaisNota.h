#pragma once
// The outgoing-note editor's totals without the window: which freight, IPI and retained
// ICMS a note adds by its line of business and the invoicing method, and the note's
// products, discounts and total as the database rounds them.
#include <cstdint>
#include <string>

#include "platform/core/Currency.h"

namespace notas_saida {

struct TParametrosTotais {
    core::Currency frete, ipi, icmsSt;
};
// Not FRIG/SOAP: METODO_D adds the IPI and no freight, any other method the freight and no
// IPI. FRIG/SOAP: IPI and retained ICMS, and the freight only when the note's category
// fixes it (FRETE_VALOR_FIXO = 1).
TParametrosTotais ParametrosTotais(std::int64_t nota, bool frigSoap, const std::string& calculo);

struct TTotaisNota {
    core::Currency produtos, descontos, total;
};
// By the piece (METODO_B, not FRIG/SOAP) an item sold by weight is worth the kilos the
// weight rule gave it, one sold by the unit its quantity.
TTotaisNota TotaisNota(std::int64_t nota, bool frigSoap, const std::string& calculo);

}  // namespace notas_saida
