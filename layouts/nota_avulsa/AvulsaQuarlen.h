#pragma once
// The quarlen standalone invoices (88 lines of 166 columns at 8 lpi and 12 cpi), after the
// owner's print dialog: goods in the upper area (twelve lines a form, descriptions in pieces
// of 45), services below (thirteen passes a form), each area followed by the invoice's
// discounts; an invoice that does not fit goes on over further forms with each area's
// running total; six instalments with the payment condition; the ICMS remarks of the order
// category and the tax remarks in the additional data. The job opens in the preview; an
// invoice keeps its stored number and is recorded ('I', its titles under its number; the
// company's series untouched) once it printed, from the preview or straight.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaQuarlen(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::quarlen {

TLayoutAvulsa Layout();

}  // namespace layouts::avulsa::quarlen
