#pragma once
// korvamod's main unit: the order-entry library. It starts on the main unit both plug-in
// libraries share (shell/module: start-up, DBSync, LibExit) and adds its dataset search to
// the module-wide windows and the order list's entry point.

namespace korvamod {

// Names the library in the shared main unit and adds F_PesquisaGlobalXE to the
// module-wide windows; every entry point runs it first (it runs once).
void Prepara();

// Creates the order list and shows it: modeless it stays open; modal only when the
// server's clock agrees with the local one, and it is freed afterwards.
void Ex_F_DigitacaoPedido(void* Reservado, bool Modal);

}  // namespace korvamod
