#pragma once
// TF_eDocImpressaoBoleto: the boleto generation of invoiced notes. Least form: it
// generates nothing and says so through its result.
#include "receivables/U_eDocImpressaoBoleto.form.h"
#include "shell/forms/C_Form5.h"

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

class TF_eDocImpressaoBoleto : public TF_Single_Form5, public TF_eDocImpressaoBoleto_Componentes {
public:
    explicit TF_eDocImpressaoBoleto(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_eDocImpressaoBoleto"; }

    // 1: called from the invoice run.
    int Faturamento = 0;
    double Empresa = 0;

    // The boletos of the invoices in key lists 7 and 9 of KORVA.CLAUSULA_IN (only their
    // typed lines with SomenteLinhaDigitavel); true when they were generated.
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Envia, bool SomenteLinhaDigitavel);
};

extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;
