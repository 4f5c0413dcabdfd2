#pragma once
// The lotavia return invoices, on the firm's form and on its newer one (the item columns
// moved, two IPI columns added): each return takes the company's next number, and a long
// return goes on over further forms with its amount carried (the entry points are
// generated from layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoLotavia(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaDevolucaoLotaviaNovo(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::lotavia {

TLayoutDevolucao Layout(bool novo);
// What the form prints of a number: its digits, the last six of a longer one.
std::string TextoNumero(std::int64_t numero);
// The columns of the returns' statement.
std::vector<std::string> Colunas();

}  // namespace layouts::devolucao::lotavia
