#pragma once
// The meroka return invoice: asked through the list's print dialog and shown in the
// preview, one form per return numbered as the installation's form control says, with the
// entry note's ICMS lines (the entry point is generated from layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoMeroka(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::meroka {

TLayoutDevolucao Layout();

}  // namespace layouts::devolucao::meroka
