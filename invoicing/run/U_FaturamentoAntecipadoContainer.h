#pragma once
// TF_FaturamentoAntecipadoContainer ("Faturamento Antecipado"): picks the outgoing invoice
// issued in advance that an export load list is invoiced against. The invoice run shows it
// for the load list it is on and, on OK, reads SequencialNotaFiscalAntecipada.
#include <cstdint>
#include <optional>
#include <string>

#include "invoicing/run/U_FaturamentoAntecipadoContainer.form.h"
#include "shell/forms/C_Form5.h"

// What the invoice run hands the window.
struct TContextoFaturamentoAntecipado {
    std::int64_t romaneio = 0;           // the load list being invoiced
    std::optional<std::string> empresa;  // the company's name, when the workbench has one
};

class TF_FaturamentoAntecipadoContainer : public TF_Single_Form5, public TF_FaturamentoAntecipadoContainer_Componentes {
    friend struct TF_FaturamentoAntecipadoContainer_Componentes;

public:
    TF_FaturamentoAntecipadoContainer(ui::Component* AOwner, TContextoFaturamentoAntecipado contexto);
    const char* ClassName() const override { return "TF_FaturamentoAntecipadoContainer"; }
    // The window over no load list, for the tests that open every window.
    static TF_FaturamentoAntecipadoContainer* Exemplo(ui::Component* AOwner);

    // SEQUENCIAL_NOTA_SAIDA of the chosen advance invoice; 0 = none.
    std::int64_t SequencialNotaFiscalAntecipada = 0;

    void FormShow(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void B_ConfirmaClick(ui::Component* Sender);
    void ckbPeriodoClick(ui::Component* Sender);
    void btnNotaFiscalClick(ui::Component* Sender);
    void edtNotaFiscalKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtNotaFiscalExit(ui::Component* Sender);

private:
    TContextoFaturamentoAntecipado contexto_;

    // The candidates' FROM and WHERE for the load list, without binds (the search dialog
    // takes plain text).
    std::string Candidatas() const;
    void LeNotaFiscal(bool daPesquisa);
};

extern TF_FaturamentoAntecipadoContainer* F_FaturamentoAntecipadoContainer;
