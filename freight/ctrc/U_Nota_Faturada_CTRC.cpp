/*
 * Asks which way to go on from the invoiced notes and opens the matching window modally. The
 * second option starts the freight generation with the whole context; otherwise the freight-bill
 * list opens with only the context's load list.
 */
#include "freight/ctrc/U_Nota_Faturada_CTRC.h"

#include <utility>

#include "freight/ctrc/U_Fretes_CTRC.h"
#include "freight/ctrc/U_GerarFrete.h"
#include "platform/ui/Application.h"

TF_Nota_Faturada_CTRC* F_Nota_Faturada_CTRC = nullptr;

namespace {

struct Liberta {
    ui::Component* janela;
    ~Liberta() { ui::Free(janela); }
};

}  // namespace

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(ui::Component* AOwner, TContextoCTRC contexto)
    : TFilter5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

TF_Nota_Faturada_CTRC* TF_Nota_Faturada_CTRC::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Nota_Faturada_CTRC>(AOwner, F_Nota_Faturada_CTRC, TContextoCTRC{});
}

// Resets the choice at each showing, so confirming at once opens the bill list.
void TF_Nota_Faturada_CTRC::FormShow(ui::Component*) { RadioGroup1->SetItemIndex(0); }

void TF_Nota_Faturada_CTRC::SpeedButton2Click(ui::Component* Sender) {
    TFilter5::SpeedButton2Click(Sender);
    if (RadioGroup1->ItemIndex() == 1) {
        auto* f = ui::CreateForm<TF_GerarFrete>(ui::Application, F_GerarFrete, contexto_);
        // The application owns this window, so the guard is what frees it when the handler ends.
        Liberta l{f};
        f->ShowModal();
        return;
    }
    auto* lista = ui::CreateForm<TF_Fretes_CTRC>(this, F_Fretes_CTRC, TContextoFretes{contexto_.romaneio});
    Liberta l{lista};
    lista->ShowModal();
}
