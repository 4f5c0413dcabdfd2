#pragma once
// TFaturamentoRomaneios: the invoicing tab of the workbench (TF_Faturamento), built on
// its tab page: the period and states asked for, the load-list grid with its colours
// and selection, and the buttons that hand the ticked load lists on (the workbench's
// hand-offs). The ticked rows are read where they lie, their key as an integer.
#include <cstdint>
#include <string>
#include <vector>

#include "invoicing/workbench/U_FaturamentoRomaneios.form.h"

class TF_Faturamento;

class TFaturamentoRomaneios : public TFaturamentoRomaneios_Componentes {
    friend struct TFaturamentoRomaneios_Componentes;

public:
    // A ticked row as the hand-offs read it.
    struct LinhaMarcada {
        std::int64_t romaneio = 0;
        std::string tipo, localExpedicao;
        std::int64_t modalidadeFrete = 0;
    };

    TFaturamentoRomaneios() = default;
    // Builds the components on `pai`, owned by `dono`; the hand-off buttons and the
    // refresh call back into `bancada`.
    void Cria(TF_Faturamento* bancada, ui::Component* dono, ui::WinControl* pai);

    // The ticked rows in grid order.
    std::vector<LinhaMarcada> Marcados() const;
    // The key of the last ticked row in grid order; 0 when none is ticked.
    std::int64_t Selecionado() const;
    int QuantidadeSelecionados() const;
    // Every row shown ticked (1) or cleared (0), the list read again first.
    void MarcaTodos(int marca);
    void InverteSelecao();

private:
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void cxGrid1DBTableView1CustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void cxGrid1DBTableView1EditValueChanged(ui::Component* Sender, ui::GridColumn* Column);

    TF_Faturamento* bancada = nullptr;
};
