#pragma once
// The halvero return invoice: asked through the list's print dialog, 11 item rows a form
// with the amount carried over, the referenced invoices and the products' tax remarks
// below the totals (the entry point is generated from layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoHalvero(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::halvero {

TLayoutDevolucao Layout();

}  // namespace layouts::devolucao::halvero
