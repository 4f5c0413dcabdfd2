#pragma once
// TF_PesquisaGlobal5: the grid version of the SQL search, with an initial order,
// hidden ROWID columns and the automatic choice when a search finds one row.
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/Variant.h"
#include "shell/dialogs/PesquisaComum.h"

class TF_PesquisaGlobal5 : public ui::Form {
public:
    explicit TF_PesquisaGlobal5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_PesquisaGlobal5"; }

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar2;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::ToolButton* ToolButton1;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Tabela;
    ui::Panel* Panel1;
    ui::Edit* Word_Search;
    ui::ComboBox* ComboBox1;
    ui::ComboBox* ComboBox2;
    ui::RadioButton* RadioMaiuscula;
    ui::RadioButton* RadioMinuscula;
    ui::RadioButton* RadioIdentico;
    ui::DBGrid* DBGrid1;
    db::DataSource* DataSource1;
    db::Query* Query;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Localizar1;

    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const std::string& OrderField = {});
    std::string Predicado(const std::string& operador, const std::string& valor) {
        return dialogs::Predicado(operador, valor);
    }

    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void B_LocalizaClick(ui::Component* Sender);
    void DBGrid1DblClick(ui::Component* Sender);
    void DBGrid1TitleClick(ui::GridColumn* Column);
    void OK1Click(ui::Component* Sender);
    void Cancela1Click(ui::Component* Sender);
    void Pesquisar1Click(ui::Component* Sender);
    void Localizar1Click(ui::Component* Sender);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Word_SearchChange(ui::Component* Sender);
    void QueryAfterOpen(db::DataSet* DataSet);
    void FormShow(ui::Component* Sender);

private:
    dialogs::RegraCaixa Regra() const;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
