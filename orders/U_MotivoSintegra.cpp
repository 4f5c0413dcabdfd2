#include "orders/U_MotivoSintegra.h"

#include "platform/ui/Dialogs.h"

TF_MotivoSintegra* F_MotivoSintegra = nullptr;

TF_MotivoSintegra::TF_MotivoSintegra(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
    // The base's closing button is the Ok (Esc runs it through the base's menu item).
    B_Sair->OnClick = [this](ui::Component* s) { B_OkClick(s); };
}

void TF_MotivoSintegra::FormShow(ui::Component*) {
    ok = false;
    B_Cancelar->SetLeft(B_Sair->Left() + B_Sair->Width());
}

// A reason is required: without one the dialog stays open and `ok` false.
void TF_MotivoSintegra::B_OkClick(ui::Component*) {
    if (Memo1->Text().empty()) {
        ui::MessageDlg("Informe um Motivo!", ui::mtWarning, {ui::mbOK});
        ok = false;
        return;
    }
    ok = true;
    Close();
}

void TF_MotivoSintegra::B_CancelarClick(ui::Component*) {
    ok = false;
    Close();
}
