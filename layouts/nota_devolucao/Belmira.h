#pragma once
// The belmira group's return invoices: belmira's form, and that of the group company
// tessaro, to which belmira hands the whole run when the return under the list's cursor is
// of company 6 (then ending silently); belmirast's wide form, numbered from the company's
// series when the installation does not control the form numbers. Both ask through the list's print dialog and go on
// over further forms of 13 item rows (the entry point is generated from
// layouts.entrypoints; tessaro's form has none).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoBelmira(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaDevolucaoBelmiraTessaro(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaDevolucaoBelmirast(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::belmira {

enum class FormaBelmira { Belmira, Tessaro, Belmirast };
TLayoutDevolucao Layout(FormaBelmira forma);
// The run with the company of the current return read by `empresa` (a failed read stops
// the run with its error).
void ImprimeRoteada(const TJanelaDevolucao& janela, const std::function<std::int64_t(std::int64_t)>& empresa);

}  // namespace layouts::devolucao::belmira
