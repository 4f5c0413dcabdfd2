#pragma once
// The pradalva standalone invoices (66 lines of 160 columns at 6 lpi and 20 cpi): one form
// an invoice, its instalments as one flowing line, a body of at most 13 lines.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaPradalva(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::pradalva {

TLayoutAvulsa Layout();

}  // namespace layouts::avulsa::pradalva
