#pragma once
// TF_VerificaPeso: the truck weighing against the load lists loaded on it, shown by the
// invoice run when the difference is beyond the tolerance and nobody released it. Its
// data are the workbench's Q_Pesagem and Q_PesoRomaneios, which must be open; closing
// the window closes them. Modal result OK: the divergence was released.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form5.h"

class TF_VerificaPeso : public TF_Single_Form5 {
public:
    explicit TF_VerificaPeso(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_VerificaPeso"; }

    db::DataSource* DsPesagem;
    db::DataSource* DsPesoRomaneios;
    db::Query* Q_Funcionario;

    ui::SpeedButton* btnLiberarDivergencia;
    ui::GroupBox* gbPesagem;
    ui::GroupBox* gbRomaneio;
    ui::GroupBox* gbRomaneiosPesagem;
    ui::GroupBox* gbDiferenca;
    ui::Label* lblDiferencaLegenda;
    ui::Label* lbl_dif_peso_bruto;
    ui::GroupBox* gbDiferencaLocalEmbarque;

    // Net weight of the weighing less the gross weight of its load lists, as shown.
    double diferenca = 0;

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void btnLiberarDivergenciaClick(ui::Component* Sender);

private:
    ui::DBText* Valor(ui::WinControl* grupo, const char* nome, const char* legenda, db::DataSource* ds,
                      const char* campo, int left, int top, int largura = 110);
};

extern TF_VerificaPeso* F_VerificaPeso;
