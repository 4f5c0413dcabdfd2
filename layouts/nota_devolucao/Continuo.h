#pragma once
// The quarvio return invoices on the continuous forms of its dornela and olvena plants:
// each also routes the whole run by the company of the return under the list's cursor
// (4 and 5 to the plants' forms of Quarvio.h, then a silent end); a company that cannot be
// read is said and the form prints. A long return goes on over further forms with its
// product total carried, its last row kept with the entry note's remarks (the entry
// points are generated from layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoQuarvioDornela(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaDevolucaoQuarvioOlvena(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::continuo {

enum class FormaContinua { Dornela, Olvena };
TLayoutDevolucao Layout(FormaContinua forma);
void ImprimeRoteada(const TJanelaDevolucao& janela, FormaContinua forma,
                    const std::function<std::int64_t(std::int64_t)>& empresa);

}  // namespace layouts::devolucao::continuo
