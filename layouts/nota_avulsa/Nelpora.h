#pragma once
// The nelpora standalone invoices: its main plant's form (66 lines of 96 columns at 12 cpi,
// 14 item lines a form, a number of more than six digits by its last six) and its north
// plant's (66 lines of 166, 11 item lines, every digit), on the carried-over run of
// Transportada.h.
#include "layouts/nota_avulsa/Transportada.h"

void ImprimeNotaAvulsaNelpora(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaNelporaNorte(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::nelpora {

const TMapaTransportada& Mapa(bool norte);

}  // namespace layouts::avulsa::nelpora
