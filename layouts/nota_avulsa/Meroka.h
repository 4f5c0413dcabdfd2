#pragma once
// Meroka's standalone invoices on the form the caller's job is laid out for (its geometry as
// found): after the owner's print dialog, in the preview; a not-yet-printed invoice takes the
// company's next number under the sequence's lock when form control is off; 14 item rows a
// page, carried over further pages.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaMeroka(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::meroka {

// The fields of the form, checked against the invoice query and the job's geometry.
std::vector<TCampo> Campos();

}  // namespace layouts::avulsa::meroka
