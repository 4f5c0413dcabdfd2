#pragma once
// The sarvona standalone invoices (66 lines of 160 columns at 6 lpi and 20 cpi): a body of
// 17 lines a form carried over further forms, the body remark in rows of its own after the
// items, the ICMS breakdown, the additional remarks and eight fiscal classifications below
// the totals. The owner's print dialog confirms the run; set-up after Abrir; each invoice
// under its own number.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaSarvona(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::sarvona {

TLayoutAvulsa Layout();

}  // namespace layouts::avulsa::sarvona
