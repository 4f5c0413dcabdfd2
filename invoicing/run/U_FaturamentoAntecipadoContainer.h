#pragma once
// TF_FaturamentoAntecipadoContainer ("Faturamento Antecipado"): picks the outgoing invoice
// issued in advance that an export load list is invoiced against. The workbench shows it
// for its current load list and, on OK, reads SequencialNotaFiscalAntecipada.
#include <string>

#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form5.h"

class TF_FaturamentoAntecipadoContainer : public TF_Single_Form5 {
public:
    explicit TF_FaturamentoAntecipadoContainer(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_FaturamentoAntecipadoContainer"; }

    // SEQUENCIAL_NOTA_SAIDA of the chosen advance invoice; 0 = none.
    double SequencialNotaFiscalAntecipada = 0;

    ui::Label* lblEmpresa;
    ui::Edit* txtEmpresa;
    ui::CheckBox* ckbPeriodo;
    ui::DateEdit* edtDataInicial;
    ui::Label* lblA;
    ui::DateEdit* edtDataFinal;
    ui::Label* lblNotaFiscal;
    ui::CurrencyEdit* edtNotaFiscal;
    ui::Button* btnNotaFiscal;
    ui::Label* txtNotaFiscal;
    ui::SpeedButton* B_Confirma;

    void FormShow(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void B_ConfirmaClick(ui::Component* Sender);
    void ckbPeriodoClick(ui::Component* Sender);
    void btnNotaFiscalClick(ui::Component* Sender);
    void edtNotaFiscalKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtNotaFiscalExit(ui::Component* Sender);

private:
    // The load list the workbench is on.
    double Romaneio() const;
    // The candidates' FROM and WHERE for the load list, without binds (the search dialog
    // takes plain text).
    std::string Candidatas() const;
    void LeNotaFiscal(bool daPesquisa);
};

extern TF_FaturamentoAntecipadoContainer* F_FaturamentoAntecipadoContainer;
