#pragma once
// What korvamod2 adds to the shared main unit (shell/module/Modulo.h): the invoicing
// workbench's entry point.
#include "shell/module/Modulo.h"

namespace korvamod2 {

// Opens the invoicing workbench once the module is synchronised: modeless it stays open;
// modal only when the server's clock agrees with the local one, and it is freed afterwards.
void executa_faturamento(void* Reservado, bool Modal);
void ExibeFaturamento(bool Modal);

}  // namespace korvamod2
