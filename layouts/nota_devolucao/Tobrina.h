#pragma once
// The tobrina return invoice: shown in the preview, 15 item rows a form with the amount
// carried over and the forms marked "nn / NN" (the entry point is generated from
// layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoTobrina(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::tobrina {

TLayoutDevolucao Layout();
// The nature's code as the form prints it: its first character, ".", the rest up to 16.
std::string NaturezaTobrina(const std::string& codigo);

}  // namespace layouts::devolucao::tobrina
