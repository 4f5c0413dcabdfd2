#pragma once
// TF_Faturamento_Impressao_Parametros ("Impressão"): the range of load lists a print of
// the workbench covers. The workbench creates it hidden for its own lifetime; the
// delivery-order report hides the bank-slip block, shows it modally and reads the range.
#include "invoicing/workbench/U_Faturamento_Impressao_Parametros.form.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Filter.h"

class TF_Faturamento_Impressao_Parametros : public TFilter, public TF_Faturamento_Impressao_Parametros_Componentes {
    friend struct TF_Faturamento_Impressao_Parametros_Componentes;

public:
    explicit TF_Faturamento_Impressao_Parametros(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Impressao_Parametros"; }

    // DataBase: the base date of indexed prices. The bank-slip block (Label6 to Label5) is
    // hidden by the callers that print no slips.


    void FormShow(ui::Component* Sender);
    void Romaneio_FinalExit(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
};

extern TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros;
