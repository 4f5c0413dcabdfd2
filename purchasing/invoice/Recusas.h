#pragma once
// The refusals of the invoice form's commands: one box of its kind, then the silent abort.
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace compras {

[[noreturn]] inline void Erro(const std::string& texto) {
    ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
    core::Abort();
}
[[noreturn]] inline void Aviso(const std::string& texto) {
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
    core::Abort();
}

}  // namespace compras
