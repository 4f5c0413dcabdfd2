#pragma once
// The quarvio return invoices: the forms of its plants in colvera (company 4) and senvara,
// and the continuous router that hands the whole run to one of them by the company of the
// return under the list's cursor (the entry points are generated from
// layouts.entrypoints). Tests run the same tables.
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoQuarvioColvera(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaDevolucaoQuarvioSenvara(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaDevolucaoQuarvioContinuo(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::quarvio {

enum class Forma { Colvera, Senvara };
TLayoutDevolucao Layout(Forma forma);
// The form the router chooses for a company.
Forma FormaDaEmpresa(std::int64_t empresa);
// The router's run with the company of a return read by `empresa` (the statement's, in the
// entry point): a failed read shows its message and prints nothing.
void ImprimeRoteada(const TJanelaDevolucao& janela, const std::function<std::int64_t(std::int64_t)>& empresa);

}  // namespace layouts::devolucao::quarvio
