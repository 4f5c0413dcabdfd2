/*
 * Keeps the list of selected notes and shows how many there are.
 */
#include "freight/U_GerarFrete.h"

#include <string>
#include <utility>

TF_GerarFrete* F_GerarFrete = nullptr;

TF_GerarFrete::TF_GerarFrete(ui::Component* AOwner, std::vector<std::int64_t> notas)
    : TF_Single_Form5(AOwner), notas_(std::move(notas)) {
    CriaComponentes(this);
    // Counts notas_, because the parameter has already been moved from.
    lblNotas->SetCaption(std::to_string(notas_.size()) + " nota(s) selecionada(s)");
}

TF_GerarFrete* TF_GerarFrete::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_GerarFrete>(AOwner, F_GerarFrete, std::vector<std::int64_t>{1, 2});
}
