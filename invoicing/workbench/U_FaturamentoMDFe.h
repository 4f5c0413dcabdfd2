#pragma once
// TAbaMDFe: the MDF-e tab of the workbench. The load lists of a period whose notes are all
// authorised, with the state of their manifest; generating the manifest of one of them and
// handing the manifests of the ticked ones to the document manager. Its components are the
// frame U_FaturamentoMDFe.form, put on the workbench's tab page and owned by the workbench.
#include <cstdint>
#include <functional>

#include "invoicing/workbench/U_FaturamentoMDFe.form.h"

// What the workbench hands its MDF-e tab.
struct TContextoAbaMDFe {
    // The company chosen on the workbench; 0 stands for every one.
    std::function<std::int64_t()> empresa;
    // The workbench's refresh (F9), which refreshes the tab on screen.
    std::function<void()> atualiza;
    // The period of the filter: the check of a typed period (false: refused, said and the
    // list closed) and the dates of a chosen period, as every tab of the workbench has them.
    std::function<bool(ui::DateEdit* inicial, ui::DateEdit* final, db::Query* consulta)> confirmaPeriodo;
    std::function<void(int item, ui::DateEdit* inicial, ui::DateEdit* final)> aplicaPeriodo;
    // The document manager was closed: the workbench brings its counters up to date.
    std::function<void()> eDocFechado;
};

class TAbaMDFe : public TAbaMDFe_Componentes {
    friend struct TAbaMDFe_Componentes;

public:
    // Builds the tab's components on `aba`, owned by `dono` (the workbench).
    TAbaMDFe(ui::Component* dono, ui::WinControl* aba, TContextoAbaMDFe contexto);

    // The refresh of the tab: the list over the period and the ticked states.
    void Atualiza();

private:
    ui::Component* dono_;
    TContextoAbaMDFe contexto_;

    int QuantidadeMDFeSelecionados();
    void MarcaRomaneiosMDFe(int valor);
    void InverteSelecaoMDFe();

    void Q_MDFeAfterOpen(db::DataSet* DataSet);
    void comboPeriodoMDfeCloseUp(ui::Component* Sender);
    void cbMDFeAbertosPropertiesChange(ui::Component* Sender);
    void cbMDFeEmitidosPropertiesChange(ui::Component* Sender);
    void cbMDFeDenegadosPropertiesChange(ui::Component* Sender);
    void cbMDFeCanceladosPropertiesChange(ui::Component* Sender);
    void cbMDFeEncerradosPropertiesChange(ui::Component* Sender);
    void cbSemMDFePropertiesChange(ui::Component* Sender);
    void SpeedButton11Click(ui::Component* Sender);
    void SpeedButton10Click(ui::Component* Sender);
    void SpeedButton9Click(ui::Component* Sender);
    void btnGerarMDFeClick(ui::Component* Sender);
    void b_eDocMDFeClick(ui::Component* Sender);
    void grdMDFeDBTableView1CustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
};
