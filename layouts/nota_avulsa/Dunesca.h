#pragma once
// The standalone invoices of dunesca, varenha and pelunda on one design of form (100 lines of
// 165 columns at 8 lpi and 20 cpi): one procedure, each firm's places as data. A selection
// whose highest company is 3 goes whole to dravo's form; the set-up after Abrir; each
// invoice under its stored number, at most 20 body lines.
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaDunesca(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaVarenha(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaPelunda(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::dunesca {

enum class Firma { Dunesca, Varenha, Pelunda };

inline constexpr std::int64_t kEmpresaDravo = 3;

TLayoutAvulsa Layout(Firma firma);

}  // namespace layouts::avulsa::dunesca
