#pragma once
// The nelpora north return invoice: asked through the list's print dialog, one form per
// return numbered as the installation's form control says, with the entry note's ICMS
// credit lines (the entry point is generated from layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoNelporaNorte(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::nelpora_norte {

TLayoutDevolucao Layout();
// The return's remark as the form splits it: one row up to 120 characters, else rows of 150.
std::vector<std::string> PedacosObservacaoNelpora(const std::string& texto);

}  // namespace layouts::devolucao::nelpora_norte
