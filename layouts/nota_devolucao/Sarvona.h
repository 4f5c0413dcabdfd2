#pragma once
// The sarvona return invoice: asked through the list's print dialog, under the entry note's
// number, a long return over further forms with its sheets counted, the referenced
// invoices on its last form (the entry point is generated from layouts.entrypoints).
#include "layouts/nota_devolucao/Devolucao.h"

void ImprimeNotaDevolucaoSarvona(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::devolucao::sarvona {

TLayoutDevolucao Layout();
// The carrier's document: "." as stored, a company's or a person's in its mask, any other
// (or one without a digit) as stored.
std::string DocumentoTransportadora(const std::string& tipo, const std::string& cgc);

}  // namespace layouts::devolucao::sarvona
