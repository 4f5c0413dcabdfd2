/*
 * Opens one of two modal windows per button click, handing each its part of the context given at
 * construction: the load list number to one, the notes to the other. Each window lives only as
 * long as its click.
 */
#include "freight/U_Nota_Faturada_CTRC.h"

#include <utility>

#include "freight/U_GerarFrete.h"
#include "freight/multicte/U_MultiCTe.h"

TF_Nota_Faturada_CTRC* F_Nota_Faturada_CTRC = nullptr;

namespace {

struct Liberta {
    ui::Component* janela;
    // Runs whether ShowModal returns or throws, so the window is freed on both paths.
    ~Liberta() { ui::Free(janela); }
};

}  // namespace

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(ui::Component* AOwner, TContextoCTRC contexto)
    : TF_Single_Form5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

TF_Nota_Faturada_CTRC* TF_Nota_Faturada_CTRC::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Nota_Faturada_CTRC>(AOwner, F_Nota_Faturada_CTRC, TContextoCTRC{1, {1}});
}

void TF_Nota_Faturada_CTRC::b_editarClick(ui::Component*) {
    auto* f = ui::CreateForm<TF_MultiCTe>(this, F_MultiCTe, TContextoMultiCTe{contexto_.romaneio, {}, {}});
    Liberta l{f};
    f->ShowModal();
}

void TF_Nota_Faturada_CTRC::b_gerarClick(ui::Component*) {
    auto* f = ui::CreateForm<TF_GerarFrete>(ui::Application, F_GerarFrete, contexto_.notas);
    Liberta l{f};
    f->ShowModal();
}
