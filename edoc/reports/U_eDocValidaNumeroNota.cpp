/*
 * Lets the dialog close with OK only when the typed number equals v_numero_nota, which the caller
 * must set before showing it. Every refusal shows a message and leaves the window open.
 */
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
        // The focus goes back to the box only when it can take it.
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return false;
    }
    // A whole number is compared whole; a number typed with letters is the conversion's own
    // error, and a fraction is never the expected number.
    std::int64_t numero = 0;
    // With 1500 expected, "1500" and " 1500 " match as whole numbers. Text that is not a whole
    // number goes on to the floating-point comparison.
    const bool confere = core::TryStrToInt64(texto, numero)
                             ? numero == v_numero_nota
                             : core::StrToFloat(texto) == static_cast<double>(v_numero_nota);
    if (!confere) {
        ui::MessageDlg("O Número de Documento informado (" + Edit1->Text() +
                           ") não corresponde com a Sequencia correta de Numeração das Notas (" +
                           std::to_string(v_numero_nota) + "). Por favor, verifique!",
                       ui::mtError, {ui::mbOK});
        return false;
    }
    return true;
}

void TF_eDocValidaNumeroNota::SpeedButton2Click(ui::Component*) {
    if (NumeroConfere()) SetModalResult(ui::mrOk);
}
