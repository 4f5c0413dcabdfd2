#include "edoc/reports/U_eDocValidaNumeroNota.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"

TF_eDocValidaNumeroNota* F_eDocValidaNumeroNota = nullptr;

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(ui::Component* AOwner) : TFilter5(AOwner) { CriaComponentes(this); }

bool TF_eDocValidaNumeroNota::NumeroConfere() {
    const std::string texto = core::Trim(Edit1->Text());
    if (texto.empty()) {
        ui::MessageDlg("É necessário informar o número da Nota!", ui::mtError, {ui::mbOK});
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return false;
    }
    // A number typed with letters is the conversion's own error.
    const double numero = core::StrToFloat(texto);
    if (numero != v_numero_nota) {
        ui::MessageDlg("O Número de Documento informado (" + Edit1->Text() +
                           ") não corresponde com a Sequencia correta de Numeração das Notas (" +
                           core::FloatToStr(v_numero_nota) + "). Por favor, verifique!",
                       ui::mtError, {ui::mbOK});
        return false;
    }
    return true;
}

void TF_eDocValidaNumeroNota::SpeedButton2Click(ui::Component*) {
    if (NumeroConfere()) SetModalResult(ui::mrOk);
}
