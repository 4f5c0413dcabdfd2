// The prescriptions window: its components in U_Receituarios.form, its statements in
// Receituarios.sql.
#include "invoicing/invoiced_notes/U_Receituarios.h"

#include "invoicing/invoiced_notes/Receituario.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"

// Passes the prescriptions picked in the grid to the print callback through key list 0. The
// constructor prepares the query to filter by notes, AbreReceituarios opens it, and the print
// button writes the selected keys before calling back.
TF_Receituarios* F_Receituarios = nullptr;

TF_Receituarios::TF_Receituarios(ui::Component* AOwner, std::function<void()> imprime)
    : TF_Single_Form(AOwner), imprime_(std::move(imprime)) {
    CriaComponentes(this);
    receituarios::PreparaConsulta(*Q_ReceituarioB, receituarios::Filtro::Notas);
}

TF_Receituarios* TF_Receituarios::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Receituarios>(AOwner, F_Receituarios, std::function<void()>{});
}

void TF_Receituarios::AbreReceituarios() {
    // Closed first, so that Open reads the notes now in the key list.
    Q_ReceituarioB->Close();
    Q_ReceituarioB->Open();
}

void TF_Receituarios::btSelecionaTodosClick(ui::Component*) {
    if (!Q_ReceituarioB->Active()) return;
    Q_ReceituarioB->First();
    while (!Q_ReceituarioB->Eof()) {
        DBGrid1->SelectRow(Q_ReceituarioB->GetBookmark(), true);
        Q_ReceituarioB->Next();
    }
}

void TF_Receituarios::b_imprimirClick(ui::Component*) {
    // Emptied before the check, so a refused click leaves no keys of an earlier print.
    LimpaClausulaIn(0);
    const bool cursorSelecionado = Q_ReceituarioB->Active() && !Q_ReceituarioB->IsEmpty() &&
                                   DBGrid1->RowSelected(Q_ReceituarioB->GetBookmark());
    // A selection alone is not enough: the row under the cursor must belong to it.
    if (DBGrid1->SelCount() == 0 || !cursorSelecionado) {
        ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) receituario(s) !", ui::mtInformation, {ui::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    // The walk over the selection moves the cursor, so its place is kept and restored while the
    // grid is detached.
    const db::Bookmark atual = Q_ReceituarioB->GetBookmark();
    Q_ReceituarioB->DisableControls();
    for (db::Bookmark b : DBGrid1->SelectedRows()) {
        Q_ReceituarioB->GotoBookmark(b);
        InsereClausulaIn(0, Variant(Q_ReceituarioB->FieldByName("ID_EMISSAO_RECEITUARIO")->AsInteger()));
    }
    Q_ReceituarioB->GotoBookmark(atual);
    Q_ReceituarioB->EnableControls();
    if (imprime_) imprime_();
}
