// The number dialog of the note action: its components in U_Numero_Nota.form.
#include "invoicing/invoiced_notes/U_Numero_Nota.h"

#include "platform/core/Text.h"

TF_Numero_Nota::TF_Numero_Nota(ui::Component* AOwner, std::int64_t sugerido) : TFilter(AOwner), sugerido(sugerido) {
    CriaComponentes(this);
}

void TF_Numero_Nota::FormShow(ui::Component*) {
    CurrencyEdit1->SetAsInteger(sugerido);
    ok = false;
}

// The whole-number editor's number by its digits (one past a double's reach keeps them);
// an emptied editor gives no text, which the list refuses.
std::string TF_Numero_Nota::Digitado() const {
    if (CurrencyEdit1->IsEmpty() || core::Trim(CurrencyEdit1->Text()).empty()) return {};
    return std::to_string(CurrencyEdit1->AsInteger());
}

// Both buttons leave the number shown: the list checks it whichever was chosen.
void TF_Numero_Nota::B_OKClick(ui::Component*) {
    v_aux = Digitado();
    ok = true;
    Close();
}

void TF_Numero_Nota::B_CancelaClick(ui::Component*) {
    v_aux = Digitado();
    ok = false;
    Close();
}
