#pragma once
// The dunesca and varenha return invoices: one procedure on the two firms' forms, one page
// per return with a body of 20 counted lines (the entry points are generated from
// layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoDunesca(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaDevolucaoVarenha(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::dunesca {

enum class FirmaDunesca { Dunesca, Varenha };
TLayoutDevolucao Layout(FirmaDunesca firma);

}  // namespace layouts::devolucao::dunesca
