#pragma once
// Selvora's standalone invoice, printed as a printer file: the first invoice of key 0 as
// the printer's bytes (CP1252, CR LF, ESC/P codes), pages of 36 lines with a body of 12
// lines a page carried over to the next ("A TRANSPORTAR" / "DE TRANSPORTE"), delivered
// through the print session (a printer takes the bytes, a folder the pages read back).
// The print component is not used. The invoice is recorded 'I' once the bytes were
// delivered.
#include <cstdint>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"
#include "platform/print/PrinterFile.h"

namespace ui {
class Component;
}

void ImprimeNotaAvulsaSelvora(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::selvora {

// The form the file's pages are read back on.
print::PrinterFileForm Forma();
// The file of an invoice (a row of Q_Nota_Selvora), its body rows (Q_Corpo_Selvora) and
// its number, in the printer's bytes.
std::string Arquivo(const TLinha& nota, const std::vector<TLinha>& corpo, std::int64_t numero);

}  // namespace layouts::avulsa::selvora
