#pragma once
// Gravoline's return invoice: one form per return under its entry note's number, without
// print dialog or set-up, over further forms of 17 lines after the amount brought (the
// entry point is generated from layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoGravoline(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::gravoline {

TLayoutDevolucao Layout();
// The number as the form prints it: its digits, the last six of a longer one.
std::string TextoNumero(std::int64_t numero);

}  // namespace layouts::devolucao::gravoline
