// The documents of one dashboard counter: its components in U_DocumentosInconsistentes.form,
// its statement in U_DocumentosInconsistentes.sql.
#include "invoicing/workbench/U_DocumentosInconsistentes.h"

#include <utility>

TF_DocumentosInconsistentes* F_DocumentosInconsistentes = nullptr;

TF_DocumentosInconsistentes::TF_DocumentosInconsistentes(ui::Component* AOwner, ExibeNotas exibeNotas)
    : TF_Consult_Form5(AOwner), exibeNotas_(std::move(exibeNotas)) {
    CriaComponentes(this);
}

// The workbench lists all four states again, with the period it had, pauses its
// automatic re-query and then shows the documents' load-list dates in its period edits.
void TF_DocumentosInconsistentes::B_LocalizaClick(ui::Component* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (exibeNotas_) {
        std::optional<TPeriodoDocumentos> periodo;
        db::Query* q = Q_DocumentosInconsistentes;
        if (q->Active() && !q->IsEmpty()) {
            core::TDateTime menor = 0, maior = 0;
            q->First();
            while (!q->Eof()) {
                core::TDateTime d = q->FieldByName("DATA_ROMANEIO")->AsDateTime();
                if (menor == 0 || d < menor) menor = d;
                if (d > maior) maior = d;
                q->Next();
            }
            periodo = TPeriodoDocumentos{menor, maior};
        }
        exibeNotas_(periodo);
    }
    Close();
}
