#include "shell/dialogs/Dialogos.h"

#include "platform/ui/Application.h"
#include "shell/dialogs/C_FiltroGlobal.h"
#include "shell/dialogs/C_FiltroGlobal2.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/dialogs/C_PesquisaGlobal5Report.h"
#include "shell/dialogs/U_Listagem.h"
#include "shell/forms/FiltroSeams.h"

namespace dialogs {

namespace {
template <class T>
void Libera(T*& variavel) {
    T* f = variavel;
    variavel = nullptr;
    if (f) ui::Free(f);
}
}  // namespace

void CriaPesquisasGlobais(ui::Component* owner) {
    InstalaDialogos();
    if (!F_PesquisaGlobal) ui::CreateForm<TF_PesquisaGlobal>(owner, F_PesquisaGlobal);
    if (!F_PesquisaGlobal2) ui::CreateForm<TF_PesquisaGlobal2>(owner, F_PesquisaGlobal2);
    if (!F_PesquisaGlobal5) ui::CreateForm<TF_PesquisaGlobal5>(owner, F_PesquisaGlobal5);
    if (!F_PesquisaGlobal5Report) ui::CreateForm<TF_PesquisaGlobal5Report>(owner, F_PesquisaGlobal5Report);
}

void LiberaPesquisasGlobais() {
    Libera(F_PesquisaGlobal);
    Libera(F_PesquisaGlobal2);
    Libera(F_PesquisaGlobal5);
    Libera(F_PesquisaGlobal5Report);
}

db::Value ExecutaPesquisa(const forms::PesquisaPedido& p) {
    return PesquisaGlobal5()
        .Open(p.SQL, p.ResultField, p.DefaultField, p.DefaultOperator, p.WordSearch ? pgWordSearch : pgSingle,
               p.OrderField)
        .ToValue();
}

void InstalaDialogos() {
    forms::SetFiltroGlobalRunner(ExecutaFiltroGlobal);
    forms::SetFiltroGlobal2Runner(ExecutaFiltroGlobal2);
    forms::SetListagemRunner(ExecutaListagem);
    forms::SetPesquisaRunner(ExecutaPesquisa);
}

}  // namespace dialogs
