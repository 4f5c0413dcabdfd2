#pragma once
// The halvero standalone invoices (72 lines of 83 columns at 6 lpi and 10 cpi, through the
// print manager): goods in the upper item area, services below with their income-tax
// withholding, an invoice that does not fit carried over further forms with its running
// totals, the instalments three to a row. The job opens in the preview; an invoice is
// recorded once it printed, from the preview or straight.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaHalvero(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::halvero {

TLayoutAvulsa Layout();

}  // namespace layouts::avulsa::halvero
