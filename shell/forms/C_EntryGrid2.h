#pragma once
// TF_EntryGrid2: the first-generation browse window. The descendant supplies the
// main query, the grid and the New/Change/Delete handlers (usually a record editor);
// the base reads the rights, filters from the initial text, sorts by title clicks,
// prints the grid as a listing and refreshes one row from the server.
#include <string>

#include "platform/core/StringList.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "shell/forms/FormFrame.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_EntryGrid2 : public forms::ToolBarForm {
public:
    explicit TF_EntryGrid2(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_EntryGrid2"; }

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::ToolButton* ToolButton1;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    ui::ToolButton* ToolButton2;
    ui::SpeedButton* B_Sair;
    ui::Panel* Panel_TopToolBar;
    ui::Bevel* Bevel_Panel;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* N1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* N2;
    ui::MenuItem* Sair1;
    ui::MenuItem* Permisses1;

    std::string SQL_INICIAL_Filtro;
    std::string ULTIMO_CRITERIO_Filtro;
    std::string ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    db::Query* MainTableFiltro = nullptr;
    ui::Component* Report = nullptr;
    ui::DBGrid* Grid = nullptr;
    ui::GridTableView* cxGridTV = nullptr;
    ui::GridBandedTableView* cxGridBandTV = nullptr;
    db::Query* MainTable = nullptr;
    core::StringList ReportFields;
    std::string Log_Korva;

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormDestroy(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
    void SetMaintableFiltro(db::Query* Query) { MainTableFiltro = Query; }
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void B_FiltroClick(ui::Component* Sender);
    void B_PrintClick(ui::Component* Sender);
    void Novo1Click(ui::Component* Sender);
    void Altera1Click(ui::Component* Sender);
    void Exclui1Click(ui::Component* Sender);
    void Filtro1Click(ui::Component* Sender);
    void Imprime1Click(ui::Component* Sender);
    void Sair1Click(ui::Component* Sender);

    void AplicaFiltro(const std::string& Condicao);
    void OnCliqueTitulo(ui::GridColumn* Column);
    void AtualizaValueFields(const std::string& pChaveUnica);

private:
    void Filtra(const std::string& condicaoExtra, bool oculto);
};

// The plain first-generation sort for descendants' own title-click handlers.
void CliqueTituloGrid(ui::DBGrid* Grid, ui::GridColumn* Column);
// The toggling form bound by TF_EntryGrid2.OnCliqueTitulo.
void CliqueTituloGrid2(ui::GridColumn* Column, bool alterna);
