// The volumes editor: its components in U_Nota_Faturada_Volumes.form.
#include "invoicing/invoiced_notes/U_Nota_Faturada_Volumes.h"

// Shows the list's own notes in an editing grid, so what is typed goes through the data source
// passed in.
TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes = nullptr;

TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(ui::Component* AOwner, db::DataSource* notas)
    : TF_DetailGrid2(AOwner) {
    CriaComponentes(this);
    DBGrid1->SetDataSource(notas);
    // The notes come from the list, so none can be added here.
    B_Novo->SetVisible(false);
}

TF_Nota_Faturada_Volumes* TF_Nota_Faturada_Volumes::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Nota_Faturada_Volumes>(AOwner, F_Nota_Faturada_Volumes, nullptr);
}

void TF_Nota_Faturada_Volumes::FormShow(ui::Component* Sender) {
    FirstTabField = DBGrid1;
    TF_DetailGrid2::FormShow(Sender);
}
