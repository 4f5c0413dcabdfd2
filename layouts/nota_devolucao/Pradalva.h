#pragma once
// The pradalva return invoice: one page per return with a body of 13 counted lines, under
// the entry note's number (the entry point is generated from layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoPradalva(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::pradalva {

TLayoutDevolucao Layout();

}  // namespace layouts::devolucao::pradalva
