#pragma once
// TF_Nota_Faturada_Volumes ("Alterar Volumes Nota Fiscal Saída"): the list's notes with
// their volumes, the only column typed; saved through the list's query by the record
// editor's protocol. The list creates it for its lifetime with its data source.
#include "invoicing/invoiced_notes/U_Nota_Faturada_Volumes.form.h"
#include "platform/db/DataSource.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Nota_Faturada_Volumes : public TF_DetailGrid2, public TF_Nota_Faturada_Volumes_Componentes {
    friend struct TF_Nota_Faturada_Volumes_Componentes;

public:
    TF_Nota_Faturada_Volumes(ui::Component* AOwner, db::DataSource* notas);
    const char* ClassName() const override { return "TF_Nota_Faturada_Volumes"; }
    static TF_Nota_Faturada_Volumes* Exemplo(ui::Component* AOwner);

    void FormShow(ui::Component* Sender);
};

extern TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes;
