#pragma once
// TF_Faturamento_Impressao_Parametros ("Impressão"): the invoicing print parameters.
// The workbench creates it hidden for its own lifetime; the delivery-order report
// fills and shows it.
#include "shell/forms/C_Form.h"

class TF_Faturamento_Impressao_Parametros : public TF_Single_Form {
public:
    explicit TF_Faturamento_Impressao_Parametros(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Impressao_Parametros"; }
};

extern TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros;
