#include "purchasing/invoice/editors/U_Consulta_Divergencia_Baixar.h"

#include "platform/ui/Dialogs.h"

TF_Consulta_Divergencia_Baixar* F_Consulta_Divergencia_Baixar = nullptr;

TF_Consulta_Divergencia_Baixar::TF_Consulta_Divergencia_Baixar(ui::Component* AOwner) : TFilter(AOwner) {
    CriaComponentes(this);
}

TF_Consulta_Divergencia_Baixar* TF_Consulta_Divergencia_Baixar::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Consulta_Divergencia_Baixar>(AOwner, F_Consulta_Divergencia_Baixar);
}

std::string TF_Consulta_Divergencia_Baixar::Justificativa() const { return Memo1->Text(); }

// Blanks and line breaks alone are a reason: only an empty memo is refused.
void TF_Consulta_Divergencia_Baixar::B_OKClick(ui::Component*) {
    if (Memo1->Text().empty()) {
        ui::MessageDlg("Justificativa inválida !", ui::mtError, {ui::mbOK});
        Memo1->SetFocus();
        return;
    }
    SetModalResult(ui::mrOk);
}

void TF_Consulta_Divergencia_Baixar::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
