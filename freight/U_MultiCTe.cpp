#include "freight/U_MultiCTe.h"

#include "platform/core/Format.h"
#include "platform/ui/Make.h"

using ui::Make;

TF_MultiCTe* F_MultiCTe = nullptr;

TF_MultiCTe::TF_MultiCTe(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    SetName("F_MultiCTe");
    SetCaption("Multi CTe");
    SetBounds(0, 0, 560, 200);
    SetPosition(ui::TPosition::poScreenCenter);
    lblRomaneio = Make<ui::Label>(this, "lblRomaneio", this, {12, 60, 520, 15});
    lblAviso = Make<ui::Label>(this, "lblAviso", this,
                               "A integração com o serviço de gestão de transporte ainda não está disponível.",
                               {12, 84, 520, 15});
}

void TF_MultiCTe::SetSequencialRomaneio(double v) {
    FSequencialRomaneio = v;
    lblRomaneio->SetCaption("Romaneio " + core::FormatFloat("0", v));
}
