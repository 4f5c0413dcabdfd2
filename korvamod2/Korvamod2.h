#pragma once
// What korvamod2 adds to the shared main unit (shell/module/Modulo.h): the invoicing
// workbench's entry point and the purchase-invoice list's.
#include "shell/module/Modulo.h"

namespace korvamod2 {

// Opens the invoicing workbench once the module is synchronised: modeless it stays open;
// modal only when the server's clock agrees with the local one, and it is freed afterwards.
void executa_faturamento(void* Reservado, bool Modal);
void ExibeFaturamento(bool Modal);
// Opens the purchase-invoice list (TF_Nota_Entrada_Novo) the same way, on the session's
// company: in the module only the transport window makes it, and it keeps it hidden, so the
// demo and the scripted sessions reach it here.
void executa_nota_entrada(void* Reservado, bool Modal);
// Opens the receivable titles' holder (TF_Titulo_Receber_Novo) on the session company's open
// titles, so the scripted sessions reach a title's editor (its Change) from its list.
void executa_titulo_receber(void* Reservado, bool Modal);
// Opens the payable-title editor (its change, or its view where the title may not be changed)
// on the first of the session company's titles as the list holder orders them: the holder is
// never shown, so the scripted sessions reach the editor and its tabs here.
void executa_titulo_pagar(void* Reservado, bool Modal);
// Opens the settlement window (TF_Recebimento_Titulo) in its ordinary mode: the module opens
// it only from the goods-returns wizard, in returns mode.
void executa_liquidacao(void* Reservado, bool Modal);
// Opens the invoiced-note list (TF_Nota_Faturada) on the session company's latest load list
// with notes: the module shows it only from the note generation of a meat or soap load list,
// so the scripted sessions reach an agribusiness company's notes here.
void executa_notas_faturadas(void* Reservado, bool Modal);

}  // namespace korvamod2
