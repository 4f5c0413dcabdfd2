#pragma once
// TF_Acompanhamento_Titulo_Receber ("Acompanhamento de Cobrança"): a collection comment of the
// title editor's "Comentários" page and its next follow-up date, through the page's data source.
#include <functional>

#include "receivables/titles/U_Acompanhamento_Titulo_Receber.form.h"
#include "shell/forms/C_DetailGrid5.h"

namespace db {
class DataSource;
}

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5, public TF_Acompanhamento_Titulo_Receber_Componentes {
    friend struct TF_Acompanhamento_Titulo_Receber_Componentes;

public:
    TF_Acompanhamento_Titulo_Receber(ui::Component* AOwner, db::DataSource* comentarios);
    static TF_Acompanhamento_Titulo_Receber* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Acompanhamento_Titulo_Receber"; }

    void FormShow(ui::Component* Sender);
    void CB_ProximoClick(ui::Component* Sender);
};
