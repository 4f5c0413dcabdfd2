#pragma once
// korvamod's entry points the host calls by name. DBSync, LibExit and executa_roteiro
// are the shared main unit's (declared with korvamod2's); the order list is its own.
#include "korvamod2/HostEntryPoints.h"

extern "C" {
// Opens the order list; the first argument is not read.
KORVA_EXPORT void Ex_F_DigitacaoPedido(void* Reservado, bool Modal);
}
