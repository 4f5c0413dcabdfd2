#pragma once
// Vastrel's return invoice: one form per return under the company's next number (drawn
// under the sequence's lock), after the printer's set-up, over further forms of 14 lines after
// the amount brought; once printed, the number goes into the return and the stock movements
// of its batches (the entry point is generated from layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoVastrel(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::vastrel {

TLayoutDevolucao Layout();
// The header query's columns (the form's fields are checked against them).
std::vector<std::string> Colunas();
// The lines a body row takes on the form: a product one and one or two for its remark, a
// remark row one or two.
int LinhasDoItem(const TLinha& item);

}  // namespace layouts::devolucao::vastrel
