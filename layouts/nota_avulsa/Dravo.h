#pragma once
// The dravo standalone invoices (100 lines of 165 columns at 8 lpi and 20 cpi): goods in
// the upper item area, services below with their income-tax withholding, an invoice that
// does not fit carried over further forms with its running totals. The run opens in the
// preview after the owner's print dialog.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaDravo(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::dravo {

TLayoutAvulsa Layout();

}  // namespace layouts::avulsa::dravo
