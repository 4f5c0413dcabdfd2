#pragma once
// The fendrix standalone invoices (66 lines of 166 columns at 12 cpi, 14 item lines a
// form; the rural property's description as the address), on the carried-over run of
// Transportada.h.
#include "layouts/nota_avulsa/Transportada.h"

void ImprimeNotaAvulsaFendrix(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::fendrix {

const TMapaTransportada& Mapa();

}  // namespace layouts::avulsa::fendrix
