#pragma once
// TF_Nota_Entrada_Detalhe_Item_RegrasImposto ("Regras de Impostos de Entrada"): the three
// entry-tax rules of one item, one line per field. The item form makes the one instance and
// frees it with itself; the supplier-XML imports show it through the global.
#include <cstdint>

#include "platform/ui/Form.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.form.h"

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public ui::Form,
                                                    public TF_Nota_Entrada_Detalhe_Item_RegrasImposto_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Item_RegrasImposto_Componentes;

public:
    explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Item_RegrasImposto"; }

    std::int64_t vID_ParametroICMS = 0, vID_ParametroIPI = 0, vID_ParametroPISCOFINS = 0;

    // Keeps the three ids and shows their rules modally (an id without a rule: an empty list).
    void ChamaTela(std::int64_t ID_ParametroICMS, std::int64_t ID_ParametroIPI, std::int64_t ID_ParametroPISCOFINS);

    void FormShow(ui::Component* Sender);
    void FormResize(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
};

extern TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto;
