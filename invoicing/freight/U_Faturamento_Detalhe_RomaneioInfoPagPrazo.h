#pragma once
// TF_Faturamento_Detalhe_RomaneioInfoPagPrazo ("Detalhes Informações do Pagamento a
// Prazo"): one instalment of a term freight payment.
#include <string>

#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.form.h"
#include "platform/db/DataSet.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Faturamento_Detalhe_RomaneioInfoPagPrazo : public TF_DetailGrid5,
                                                    public TF_Faturamento_Detalhe_RomaneioInfoPagPrazo_Componentes {
    friend struct TF_Faturamento_Detalhe_RomaneioInfoPagPrazo_Componentes;

public:
    explicit TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_RomaneioInfoPagPrazo"; }

    void FormShow(ui::Component* Sender);
};

extern TF_Faturamento_Detalhe_RomaneioInfoPagPrazo* F_Faturamento_Detalhe_RomaneioInfoPagPrazo;

// The checks before an instalment is posted (a new or changed due date may not come
// before another instalment of the same payment): the message, or empty.
std::string ConfereParcelaPagamentoPrazo(db::DataSet* parcela);
