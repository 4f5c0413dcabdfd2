#pragma once
// TF_Config_Boleto ("Detalhes Pagamento Eletrônico"): one field of a barcode type's layout
// on the type editor's field list. Its "Campo" must name a column of the payment-modality
// record; a new field without a description takes the column's name.
#include "payables/banks/U_Config_Boleto.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Config_Boleto : public TF_DetailGrid2, public TF_Config_Boleto_Componentes {
    friend struct TF_Config_Boleto_Componentes;

public:
    TF_Config_Boleto(ui::Component* AOwner, db::Query* campos);
    const char* ClassName() const override { return "TF_Config_Boleto"; }
    static TF_Config_Boleto* Exemplo(ui::Component* AOwner) { return new TF_Config_Boleto(AOwner, nullptr); }

    void edtCampoExit(ui::Component* Sender);
    void edtCampoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnPesquisaCampoClick(ui::Component* Sender);
};
