#pragma once
// The module-wide search dialogs and the runners through which the browse windows
// reach the filter dialogs and the listings.
#include "shell/forms/FiltroSeams.h"

namespace ui {
class Component;
}

namespace dialogs {

// Creates, hidden and owned by `owner` (the application object), F_PesquisaGlobal,
// F_PesquisaGlobal2, F_PesquisaGlobal5 and F_PesquisaGlobal5Report in this order,
// and installs the runners below. Existing instances are kept.
void CriaPesquisasGlobais(ui::Component* owner);
// Frees them in the same order, each form variable cleared before its object goes.
void LiberaPesquisasGlobais();
// Installs the filter, listing and search runners of shell/forms/FiltroSeams.h.
void InstalaDialogos();
// The search runner: F_PesquisaGlobal5 (created when missing) over the request's SQL.
db::Value ExecutaPesquisa(const forms::PesquisaPedido& pedido);

}  // namespace dialogs
