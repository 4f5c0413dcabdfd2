#pragma once
// TF_EntryGrid5: the second-generation browse window. It owns its main query with
// cached updates, keeps the user's filter criteria as rows for the criteria dialog,
// and enables its buttons from the rights and from whether the query has rows.
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/UpdateSQL.h"
#include "shell/forms/EntryGridBase.h"
#include "shell/forms/SiLang.h"

class TF_EntryGrid5 : public forms::EntryGridBase<TF_EntryGrid5> {
public:
    explicit TF_EntryGrid5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_EntryGrid5"; }

    ui::Panel* Template_Panel1;
    ui::ToolButton* Template_Separator1;
    ui::ToolButton* Template_Separator2;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Pesquisa_Principal;
    ui::ToolButton* Template_Separator3;
    db::DataSource* DS_MainTable;
    db::UpdateSQL* UPD_MainTable;
    db::MemoryTable* Q_Criterio_Filtro2;
    db::UpdateSQL* Upd_Criterio;
    TsiLang* siLang_F_EntryGrid5;

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormDestroy(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
    void B_LocalizaClick(ui::Component* Sender);
    void B_FiltroClick(ui::Component* Sender);
    void B_PrintClick(ui::Component* Sender);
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

extern template class forms::EntryGridBase<TF_EntryGrid5>;
