#pragma once
// TF_Faturamento_Detalhe_RomaneioCompPagFrete ("Detalhes Componentes do Pagamento do
// Frete"): one component of a freight payment; type "99" ("Outros") needs a description.
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Faturamento_Detalhe_RomaneioCompPagFrete : public TF_DetailGrid5 {
public:
    explicit TF_Faturamento_Detalhe_RomaneioCompPagFrete(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_RomaneioCompPagFrete"; }

    ui::DBLookupComboBox* DBLK_Tipo;
    ui::DBEdit *DBEValor, *DBEDescricao;
    db::Query* Q_Tipo;
    db::DataSource *DS_Tipo, *DS_Componente;

    void FormShow(ui::Component* Sender);
    void DBLK_TipoCloseUp(ui::Component* Sender);
};

extern TF_Faturamento_Detalhe_RomaneioCompPagFrete* F_Faturamento_Detalhe_RomaneioCompPagFrete;

// The checks before a component is posted: the message, or empty.
std::string ConfereComponentePagFrete(db::DataSet* componente);
