#pragma once
// TF_Faturamento_Agrupar_Romaneios ("Agrupar Romaneios"): confirms and performs the
// grouping of invoiced load lists into the lowest of them. The workbench puts the load
// lists into key 14 of KORVA.CLAUSULA_IN and into its in-memory table, and hands the
// table's data source to the window when it creates it.
#include <cstdint>
#include <optional>

#include "invoicing/workbench/U_Faturamento_Agrupar_Romaneios.form.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Grids.h"
#include "shell/forms/C_DetailGrid5.h"

// The write step of the grouping, without the window: the lowest load list of key 14
// receives the orders and invoices of the others, all or nothing. Returns that load
// list; none when key 14 is empty (nothing is written).
std::optional<std::int64_t> AgrupaRomaneiosClausula14();

class TF_Faturamento_Agrupar_Romaneios : public TF_DetailGrid5, public TF_Faturamento_Agrupar_Romaneios_Componentes {
    friend struct TF_Faturamento_Agrupar_Romaneios_Componentes;

public:
    // `romaneios`: the workbench's DS_AgruparRomaneios (fields PEDIDOS, NOTAS_FISCAIS,
    // SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_ROMANEIO, SEQUENCIAL_TRANSPORTADORA,
    // PLACA_VEICULO, RAZAO_SOCIAL).
    explicit TF_Faturamento_Agrupar_Romaneios(ui::Component* AOwner, db::DataSource* romaneios = nullptr);
    const char* ClassName() const override { return "TF_Faturamento_Agrupar_Romaneios"; }

    // The load lists shown (what the window was handed).
    db::DataSource* DS_AgruparRomaneios = nullptr;
    ui::GridTableView* viewRomaneio = nullptr;  // the grid and its one view are one control here

    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
};

extern TF_Faturamento_Agrupar_Romaneios* F_Faturamento_Agrupar_Romaneios;
