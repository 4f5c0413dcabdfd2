#pragma once
// TF_PesquisaGlobal: the word search over a query the caller prepares itself, with
// a parameter named "WordSearch" that the dialog fills from the typed text.
#include <vector>

#include "platform/ui/Grids.h"
#include "shell/Variant.h"
#include "shell/dialogs/JanelaPesquisa.h"

class TF_PesquisaGlobal : public dialogs::JanelaPesquisa {
public:
    explicit TF_PesquisaGlobal(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_PesquisaGlobal"; }

    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Pesquisa;
    ui::Label* Label1;
    ui::RadioButton* RadioButton1;
    ui::RadioButton* RadioButton2;
    ui::RadioButton* RadioButton3;
    ui::DBGrid* DBGrid1;
    ui::MenuItem* Pesquisar2;

    int ResultField = 1;
    bool WordSearch = false;

    Variant Open();
    Variant GetResults(int index) const;

    void B_PesquisaClick(ui::Component* Sender);
    void DBGrid1DblClick(ui::Component* Sender);
    void DBGrid1TitleClick(ui::GridColumn* Column);
    void Pesquisar1Click(ui::Component* Sender);
    void Pesquisar2Click(ui::Component* Sender);
    void FormShow(ui::Component* Sender);

private:
    void PreencheParametro();
    std::vector<Variant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
