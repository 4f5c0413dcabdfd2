#pragma once
// TF_Faturamento_Agrupar_Romaneios ("Agrupar Romaneios"): confirms and performs the
// grouping of invoiced load lists into the lowest of them. The workbench puts the load
// lists into key 14 of KORVA.CLAUSULA_IN and into its in-memory table, and gives the
// table's data source in DS_AgruparRomaneios before showing the window.
#include "platform/db/DataSource.h"
#include "platform/ui/Grids.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Faturamento_Agrupar_Romaneios : public TF_DetailGrid5 {
public:
    explicit TF_Faturamento_Agrupar_Romaneios(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Agrupar_Romaneios"; }

    // The workbench's DS_AgruparRomaneios (fields PEDIDOS, NOTAS_FISCAIS,
    // SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_ROMANEIO, SEQUENCIAL_TRANSPORTADORA,
    // PLACA_VEICULO, RAZAO_SOCIAL).
    db::DataSource* DS_AgruparRomaneios = nullptr;

    ui::GridTableView* grdRomaneio;
    ui::GridTableView* viewRomaneio;  // the grid and its one view are one control here

    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);

private:
    void Agrupa();
};

extern TF_Faturamento_Agrupar_Romaneios* F_Faturamento_Agrupar_Romaneios;
