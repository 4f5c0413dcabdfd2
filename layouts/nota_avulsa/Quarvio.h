#pragma once
// The quarvio standalone invoices: the forms of its plants in colvera and senvara (one
// procedure, two field maps) and its own form, whose layout hands the whole run to a
// plant's form when the highest company of the selection is 4 (colvera) or 5 (senvara).
// The entry points are generated from layouts.entrypoints; tests run the same tables.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaQuarvioColvera(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaQuarvioSenvara(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaQuarvio(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::quarvio {

enum class Planta { Colvera, Senvara };
TLayoutAvulsa Layout(Planta planta);
// The firm's own form (86 lines of 160 columns), without its routes.
TLayoutAvulsa LayoutQuarvio();

}  // namespace layouts::avulsa::quarvio
