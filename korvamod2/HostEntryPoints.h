#pragma once
// korvamod2's entry points the host calls by name: the shared ones (DBSync, LibExit,
// executa_roteiro, shell/module/HostEntryPoints.h), the invoicing workbench and the
// purchase-invoice list.
#include "shell/module/HostEntryPoints.h"

extern "C" {
// Opens the invoicing workbench; the first argument is not read.
KORVA_EXPORT void executa_faturamento(void* Reservado, bool Modal);
// Opens the purchase-invoice list on the session's company; the first argument is not read.
KORVA_EXPORT void executa_nota_entrada(void* Reservado, bool Modal);
// Opens the receivable titles' list on the session's company; the first argument is not read.
KORVA_EXPORT void executa_titulo_receber(void* Reservado, bool Modal);
// Opens the payable-title editor on the session company's first title; the first argument is not read.
KORVA_EXPORT void executa_titulo_pagar(void* Reservado, bool Modal);
// Opens the settlement window on the session's company; the first argument is not read.
KORVA_EXPORT void executa_liquidacao(void* Reservado, bool Modal);
// Opens the invoiced-note list on the session company's latest load list with notes; the first argument is not read.
KORVA_EXPORT void executa_notas_faturadas(void* Reservado, bool Modal);
}
