/*
 * Keeps one replaceable runner per dialog and passes each request on to it, so the browse windows
 * need no link to the dialogs. A Set call stores the runner, replacing the one before; the Run
 * calls raise an exception while the slot is empty.
 */
#include "shell/forms/FiltroSeams.h"

#include "platform/core/Exceptions.h"

namespace forms {

namespace {
// A local static is built on first use, so a runner can be installed even during another unit's
// static initialisation.
FiltroGlobalRunner& Filtro1() {
    static FiltroGlobalRunner r;
    return r;
}
FiltroGlobal2Runner& Filtro2() {
    static FiltroGlobal2Runner r;
    return r;
}
ListagemRunner& Listagem() {
    static ListagemRunner r;
    return r;
}
PesquisaRunner& Pesquisa() {
    static PesquisaRunner r;
    return r;
}
[[noreturn]] void Falta(const char* oque) {
    throw core::Exception(std::string(oque) + " não está disponível neste módulo.");
}
}  // namespace

void SetFiltroGlobalRunner(FiltroGlobalRunner r) { Filtro1() = std::move(r); }
void SetFiltroGlobal2Runner(FiltroGlobal2Runner r) { Filtro2() = std::move(r); }
void SetListagemRunner(ListagemRunner r) { Listagem() = std::move(r); }
void SetPesquisaRunner(PesquisaRunner r) { Pesquisa() = std::move(r); }

FiltroGlobalResposta RunFiltroGlobal(db::Query& MainTable, const FiltroGlobalPedido& pedido) {
    if (!Filtro1()) Falta("TF_FiltroGlobal");
    return Filtro1()(MainTable, pedido);
}

bool RunFiltroGlobal2(ui::Component* owner, db::Query& MainTable, db::MemoryTable& criterios) {
    if (!Filtro2()) Falta("TF_FiltroGlobal2");
    return Filtro2()(owner, MainTable, criterios);
}

void RunListagem(const ListagemPedido& pedido) {
    // The generation only picks the name in the error; both share one runner, which reads geracao
    // from the request.
    if (!Listagem()) Falta(pedido.geracao == 5 ? "TF_Listagem5" : "TF_Listagem");
    Listagem()(pedido);
}

}  // namespace forms

namespace forms {

db::Value RunPesquisa(const PesquisaPedido& pedido) {
    if (!Pesquisa()) Falta("TF_PesquisaGlobal5");
    return Pesquisa()(pedido);
}

}  // namespace forms
