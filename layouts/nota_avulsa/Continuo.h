#pragma once
// Quarvio's standalone invoices on its continuous forms (88 lines of 165 columns at 8 lpi and
// 20 cpi): the firm's own, dornela's and olvena's, one procedure with a position table each.
// A selection whose highest company is 4 or 5 goes whole to colvera's or senvara's form; the
// set-up after Abrir; each invoice under its stored number, its body carried over as many
// forms as it takes.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaQuarvioContinuo(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaQuarvioDornela(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaQuarvioOlvena(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::continuo {

enum class Forma { Continuo, Dornela, Olvena };

TLayoutAvulsa Layout(Forma forma);

}  // namespace layouts::avulsa::continuo
