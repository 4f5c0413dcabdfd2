#pragma once
// The belmira group's standalone invoices on its three continuous forms of 66 lines of 166
// columns at 6 lpi and 20 cpi: belmira's (which hands a selection whose highest company is
// 6 to tessaro's form), tessaro's and belmirast's. The owner's print dialog confirms the
// run; belmira's form asks the set-up after Abrir. Each invoice under its stored number; a
// body longer than a form goes on over further forms with its running total.
#include <string>

#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaBelmira(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaBelmirast(ui::Component* AOwner, print::TRDprint* RDprint);
// No entry point: belmira's router reaches it for company 6.
void ImprimeNotaAvulsaBelmiraTessaro(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::belmira {

enum class Forma { Belmira, Belmirast, Tessaro };

inline constexpr std::int64_t kEmpresaTessaro = 6;

TLayoutAvulsa Layout(Forma forma);

}  // namespace layouts::avulsa::belmira
