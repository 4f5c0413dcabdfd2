/*
 * Binds the comment text and the next-date editor to the one data source the caller passes, and
 * lets the date be edited only while its checkbox is ticked. FormShow ticks the box from the
 * current row and then runs the click handler itself, so the editor's state is set in one place.
 */
#include "receivables/titles/U_Acompanhamento_Titulo_Receber.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(ui::Component* AOwner, db::DataSource* comentarios)
    : TF_DetailGrid5(AOwner) {
    CriaComponentes(this);
    M_Comentario->SetDataSource(comentarios);
    E_Proximo->SetDataSource(comentarios);
}

TF_Acompanhamento_Titulo_Receber* TF_Acompanhamento_Titulo_Receber::Exemplo(ui::Component* AOwner) {
    return new TF_Acompanhamento_Titulo_Receber(AOwner, nullptr);
}

void TF_Acompanhamento_Titulo_Receber::FormShow(ui::Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The tests run in this order so that a missing or closed table leaves the box unchecked and
    // no field is read from it.
    const bool tem = MainTable && MainTable->Active() && !MainTable->FieldByName("DATA_PROX_OCORRENCIA")->IsNull();
    CB_Proximo->SetChecked(tem);
    CB_ProximoClick(CB_Proximo);
}

void TF_Acompanhamento_Titulo_Receber::CB_ProximoClick(ui::Component*) {
    // Unchecking keeps a date already typed.
    const bool proximo = CB_Proximo->Checked();
    E_Proximo->SetEnabled(proximo);
    E_Proximo->SetColor(proximo ? ui::clWindow : ui::clBtnFace);
}
