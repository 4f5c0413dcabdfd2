#pragma once
// TF_Faturamento_Impressao_Parametros ("Impressão"): the range of load lists a print of
// the workbench covers. The workbench creates it hidden for its own lifetime; the
// delivery-order report hides the bank-slip block, shows it modally and reads the range.
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Filter.h"

class TF_Faturamento_Impressao_Parametros : public TFilter {
public:
    explicit TF_Faturamento_Impressao_Parametros(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Impressao_Parametros"; }

    ui::Label* Label1;
    ui::CurrencyEdit* Romaneio_Inicial;
    ui::Label* Label2;
    ui::CurrencyEdit* Romaneio_Final;
    ui::Label* Label7;
    ui::DateEdit* DataBase;  // base date of indexed prices
    // The bank-slip block; hidden by the callers that print no slips.
    ui::Label* Label6;
    ui::CurrencyEdit* boleto_1;
    ui::Label* Label3;
    ui::CurrencyEdit* boleto_2;
    ui::Label* Label4;
    ui::CurrencyEdit* CurrencyEdit1;
    ui::SpeedButton* b_banco;
    ui::Label* Label5;
    ui::RadioGroup* rgTipoImpressao;

    void FormShow(ui::Component* Sender);
    void Romaneio_FinalExit(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
};

extern TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros;
