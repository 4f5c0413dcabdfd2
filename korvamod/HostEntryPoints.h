#pragma once
// korvamod's entry points the host calls by name: the shared ones (DBSync, LibExit,
// executa_roteiro, shell/module/HostEntryPoints.h), the order list and the load
// certificate window.
#include "shell/module/HostEntryPoints.h"

extern "C" {
// Opens the order list; the first argument is not read.
KORVA_EXPORT void Ex_F_DigitacaoPedido(void* Reservado, bool Modal);
// Opens the load certificate window on the session's company; the first argument is not read.
KORVA_EXPORT void executa_certificado(void* Reservado, bool Modal);
}
