#pragma once
// TF_EntryGrid5: the second-generation browse window. It owns its main query with
// cached updates, keeps the user's filter criteria as rows for the criteria dialog,
// and enables its buttons from the rights and from whether the query has rows.
#include <string>

#include "platform/core/StringList.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "shell/forms/FormFrame.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/SiLang.h"

class TF_EntryGrid5 : public forms::ToolBarForm {
public:
    explicit TF_EntryGrid5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_EntryGrid5"; }

    ui::Panel* Template_Panel1;
    ui::ToolBar* ToolBar1;
    ui::ToolButton* Template_Separator1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::ToolButton* Template_Separator2;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Pesquisa_Principal;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    ui::ToolButton* Template_Separator3;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* N1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* N2;
    ui::MenuItem* Sair1;
    db::Query* MainTable;
    db::DataSource* DS_MainTable;
    db::UpdateSQL* UPD_MainTable;
    db::MemoryTable* Q_Criterio_Filtro2;
    db::UpdateSQL* Upd_Criterio;
    TsiLang* siLang_F_EntryGrid5;

    ui::Component* Report = nullptr;
    ui::DBGrid* Grid = nullptr;
    ui::GridTableView* cxGridTV = nullptr;
    ui::GridBandedTableView* cxGridBandTV = nullptr;
    core::StringList ReportFields;
    std::string Log_Korva;

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormDestroy(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void B_LocalizaClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void B_FiltroClick(ui::Component* Sender);
    void B_PrintClick(ui::Component* Sender);
    void Novo1Click(ui::Component* Sender);
    void Altera1Click(ui::Component* Sender);
    void Exclui1Click(ui::Component* Sender);
    void Filtro1Click(ui::Component* Sender);
    void Imprime1Click(ui::Component* Sender);
    void Sair1Click(ui::Component* Sender);
    void MainTableAfterOpen(db::DataSet* DataSet);
    void MainTableAfterPost(db::DataSet* DataSet);
    void MainTableAfterDelete(db::DataSet* DataSet);

    void Ativa_Desativa_Botoes();
    void CliqueTitulo(ui::GridColumn* Column);
    void CliqueTituloCxGrid(const std::string& pGrid, ui::GridColumn* Column);

    bool NoInsert() const { return NO_Insert; }
    bool NoUpdate() const { return NO_Update; }
    bool NoDelete() const { return NO_Delete; }

private:
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The table views sort on their own; this is the column and direction last sent.
    ui::GridColumn* colunaOrdenada_ = nullptr;
    bool ordemAscendente_ = false;
};
