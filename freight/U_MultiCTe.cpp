/*
 * Shows the load list's number, with the caption rewritten whenever the value is set.
 */
#include "freight/U_MultiCTe.h"

#include "platform/core/Format.h"

TF_MultiCTe* F_MultiCTe = nullptr;

TF_MultiCTe::TF_MultiCTe(ui::Component* AOwner) : TF_Single_Form5(AOwner) { CriaComponentes(this); }

void TF_MultiCTe::SetSequencialRomaneio(double v) {
    FSequencialRomaneio = v;
    lblRomaneio->SetCaption("Romaneio " + core::FormatFloat("0", v));
}
