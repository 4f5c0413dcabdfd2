#pragma once
// TF_PesquisaGlobal: the word search over a query the caller prepares itself, with
// a parameter named "WordSearch" that the dialog fills from the typed text.
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/Variant.h"

class TF_PesquisaGlobal : public ui::Form {
public:
    explicit TF_PesquisaGlobal(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_PesquisaGlobal"; }

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::ToolButton* ToolButton1;
    ui::SpeedButton* B_Tabela;
    ui::Panel* Panel1;
    ui::SpeedButton* B_Pesquisa;
    ui::Label* Label1;
    ui::Edit* Word_Search;
    ui::RadioButton* RadioButton1;
    ui::RadioButton* RadioButton2;
    ui::RadioButton* RadioButton3;
    ui::DBGrid* DBGrid1;
    db::DataSource* DataSource1;
    db::Query* Query;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Pesquisar2;

    int ResultField = 1;
    bool WordSearch = false;

    Variant Open();
    Variant GetResults(int index) const;

    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void B_PesquisaClick(ui::Component* Sender);
    void DBGrid1DblClick(ui::Component* Sender);
    void DBGrid1TitleClick(ui::GridColumn* Column);
    void OK1Click(ui::Component* Sender);
    void Cancela1Click(ui::Component* Sender);
    void Pesquisar1Click(ui::Component* Sender);
    void Pesquisar2Click(ui::Component* Sender);
    void FormShow(ui::Component* Sender);

private:
    void PreencheParametro();
    std::vector<Variant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
