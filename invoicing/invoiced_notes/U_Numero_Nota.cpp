// The number dialog of the note action: its components in U_Numero_Nota.form.
#include "invoicing/invoiced_notes/U_Numero_Nota.h"

TF_Numero_Nota::TF_Numero_Nota(ui::Component* AOwner, std::int64_t sugerido) : TFilter(AOwner), sugerido(sugerido) {
    CriaComponentes(this);
}

void TF_Numero_Nota::FormShow(ui::Component*) {
    // A form number has at most nine digits: the edit's double holds it exactly.
    CurrencyEdit1->SetValue(static_cast<double>(sugerido));
    ok = false;
}

// Both buttons leave the number shown: the list checks it whichever was chosen.
void TF_Numero_Nota::B_OKClick(ui::Component*) {
    v_aux = CurrencyEdit1->Text();
    ok = true;
    Close();
}

void TF_Numero_Nota::B_CancelaClick(ui::Component*) {
    v_aux = CurrencyEdit1->Text();
    ok = false;
    Close();
}
