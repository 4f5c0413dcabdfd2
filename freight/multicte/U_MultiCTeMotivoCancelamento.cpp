/*
 * Modal dialog for a cancellation reason: showing it empties the memo, and confirming closes it
 * with mrOk only when Motivo() holds at least 20 code points.
 */
#include "freight/multicte/U_MultiCTeMotivoCancelamento.h"

#include "platform/core/Utf8.h"
#include "platform/ui/Dialogs.h"

TF_MultiCTeMotivoCancelamento* F_MultiCTeMotivoCancelamento = nullptr;

TF_MultiCTeMotivoCancelamento::TF_MultiCTeMotivoCancelamento(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
}

void TF_MultiCTeMotivoCancelamento::FormShow(ui::Component*) { edtMotivo->SetText(""); }

std::string TF_MultiCTeMotivoCancelamento::Motivo() const {
    std::string m;
    for (int i = 0; i < edtMotivo->Lines().Count(); ++i) m += edtMotivo->Lines()[i] + "\r\n";
    return m;
}

void TF_MultiCTeMotivoCancelamento::B_ConfirmarClick(ui::Component*) {
    // Code points, not bytes, so "ã" counts once; a two-line reason already gets 4 from its
    // breaks.
    if (core::CodePointCount(Motivo()) < 20) {
        ui::MessageDlg("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres.", ui::mtError,
                       {ui::mbOK});
        return;
    }
    SetModalResult(ui::mrOk);
}
