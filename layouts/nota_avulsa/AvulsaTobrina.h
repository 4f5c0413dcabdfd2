#pragma once
// The tobrina standalone invoices (96 lines of 175 columns at 8 lpi and 20 cpi, through the
// print manager), after the owner's print dialog: goods in the upper item area with an
// empty row for each ICMS remark printed below them, services below with their income-tax
// withholding, an invoice that does not fit carried over further forms with its running
// totals, the instalments two to a row. The job opens in the preview; an invoice is recorded
// once it printed, from the preview or straight. Reads halvero's item and note statements.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaTobrina(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::tobrina {

TLayoutAvulsa Layout();

}  // namespace layouts::avulsa::tobrina
