#pragma once
// Gravolin's standalone invoices on its form of 66 lines of 140 columns at 6 lpi and 17 cpi:
// every invoice of the selection, whatever its origin, in one job without set-up, each under
// its stored number; its lines by product code, the ICMS remarks among them, 14 rows a page
// carried over. A printed invoice is marked 'I' (and of series 'U' while form control is on).
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaGravolin(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::gravolin {

// The fields of the form against its invoice query.
std::vector<TCampo> Campos();
TGeometria Geometria();

}  // namespace layouts::avulsa::gravolin
