#pragma once
// Tomazela's standalone invoices at its ostinga plant (88 lines of 165 columns at 8 lpi and
// 20 cpi, through the print manager): the header on every form, the amount in words beside
// the instalments, a body of 32 lines a form carried over further forms, the producer and
// the foot line with the customer and the total. Each invoice under its own number.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaTomazelaOstinga(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::tomazela {

TLayoutAvulsa Layout();
// The amount in words as the form prints it: upper case, accents removed, in pieces of 80
// for as long as text is left.
std::vector<std::string> Extenso(double valor);

}  // namespace layouts::avulsa::tomazela
