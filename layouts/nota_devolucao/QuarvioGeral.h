#pragma once
// The quarvio return invoice on the firm's own form, and its router: the return under the
// list's cursor of company 4 or 5 hands the whole run to that plant's form (Quarvio.h)
// and the run then ends silently; any other company prints here (the entry point is
// generated from layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoQuarvio(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::quarvio_geral {

TLayoutDevolucao Layout();
// The run with the company of the current return read by `empresa`; a failed read stops
// the run with its error.
void ImprimeRoteada(const TJanelaDevolucao& janela, const std::function<std::int64_t(std::int64_t)>& empresa);

}  // namespace layouts::devolucao::quarvio_geral
