// The confirmation box of the note action: its components in U_Faturamento_Mensagem.form.
#include "invoicing/invoiced_notes/U_Faturamento_Mensagem.h"

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(ui::Component* AOwner) : ui::Form(AOwner) { CriaComponentes(this); }

void TF_Faturamento_Mensagem::BitBtn3Click(ui::Component*) {
    confirma = true;
    Close();
}

void TF_Faturamento_Mensagem::BitBtn2Click(ui::Component*) {
    confirma = false;
    Close();
}

// With "&Sim" on screen Enter must not decide for the clerk.
void TF_Faturamento_Mensagem::FormKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN && !BitBtn3->Visible()) {
        confirma = false;
        Close();
    }
}
