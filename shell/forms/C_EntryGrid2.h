#pragma once
// TF_EntryGrid2: the first-generation browse window. The descendant supplies the
// main query, the grid and the New/Change/Delete handlers (usually a record editor);
// the base reads the rights, filters from the initial text, sorts by title clicks,
// prints the grid as a listing and refreshes one row from the server.
#include <string>

#include "shell/forms/EntryGridBase.h"

class TF_EntryGrid2 : public forms::EntryGridBase<TF_EntryGrid2> {
public:
    explicit TF_EntryGrid2(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_EntryGrid2"; }

    ui::Panel* Panel_ToolBar;
    ui::ToolButton* ToolButton1;
    ui::ToolButton* ToolButton2;
    ui::Panel* Panel_TopToolBar;
    ui::Bevel* Bevel_Panel;
    ui::MenuItem* Permisses1;

    std::string SQL_INICIAL_Filtro;
    std::string ULTIMO_CRITERIO_Filtro;
    std::string ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    db::Query* MainTableFiltro = nullptr;

    void FormShow(ui::Component* Sender);
    void FormDestroy(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
    void SetMaintableFiltro(db::Query* Query) { MainTableFiltro = Query; }
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    void B_FiltroClick(ui::Component* Sender);
    void B_PrintClick(ui::Component* Sender);

    void AplicaFiltro(const std::string& Condicao);
    void OnCliqueTitulo(ui::GridColumn* Column);
    void AtualizaValueFields(const std::string& pChaveUnica);

private:
    void Filtra(const std::string& condicaoExtra, bool oculto);
};

extern template class forms::EntryGridBase<TF_EntryGrid2>;

// The plain first-generation sort for descendants' own title-click handlers.
void CliqueTituloGrid(ui::DBGrid* Grid, ui::GridColumn* Column);
// The toggling form bound by TF_EntryGrid2.OnCliqueTitulo.
void CliqueTituloGrid2(ui::GridColumn* Column, bool alterna);
