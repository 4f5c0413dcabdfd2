#pragma once
// TF_Faturamento_Detalhe_RomaneioCompPagFrete ("Detalhes Componentes do Pagamento do
// Frete"): one component of a freight payment; type "99" ("Outros") needs a description.
#include <string>

#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioCompPagFrete.form.h"
#include "platform/db/DataSet.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Faturamento_Detalhe_RomaneioCompPagFrete : public TF_DetailGrid5,
                                                    public TF_Faturamento_Detalhe_RomaneioCompPagFrete_Componentes {
    friend struct TF_Faturamento_Detalhe_RomaneioCompPagFrete_Componentes;

public:
    explicit TF_Faturamento_Detalhe_RomaneioCompPagFrete(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_RomaneioCompPagFrete"; }

    void FormShow(ui::Component* Sender);
    void DBLK_TipoCloseUp(ui::Component* Sender);
};

extern TF_Faturamento_Detalhe_RomaneioCompPagFrete* F_Faturamento_Detalhe_RomaneioCompPagFrete;

// The checks before a component is posted: the message, or empty.
std::string ConfereComponentePagFrete(db::DataSet* componente);
