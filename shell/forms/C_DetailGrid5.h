#pragma once
// TF_DetailGrid5: the second-generation record editor: the same protocol, question
// texts from its translation table, and a delete that can skip the question.
#include "shell/forms/C_DetailGrid2.h"
#include "shell/forms/SiLang.h"

namespace ui {
class GridColumn;
}

class TF_DetailGrid5 : public ui::Form {
public:
    explicit TF_DetailGrid5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DetailGrid5"; }

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::ToolButton* Template_Separator1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::ToolButton* Template_Separator2;
    ui::SpeedButton* B_Sair;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* Sair1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;
    TsiLang* siLang_F_DetailGrid5;

    db::Query* MainTable = nullptr;
    ui::Control* FirstTabField = nullptr;
    std::function<void(bool isDelete)> OnCommit;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    void Novo();
    void Grava();
    void Altera();
    void Cancela();
    void ExecutaOnExit();

    void NovoRegistro(db::Query* MTable);
    void AlteraRegistro(db::Query* MTable);
    void ExcluiRegistro(db::Query* MTable, bool Pergunta = true, int Retorno = 0);
    void ConsultaRegistro(db::Query* MTable);

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormActivate(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
    void B_NovoClick(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void Novo1Click(ui::Component* Sender);
    void Grava1Click(ui::Component* Sender);
    void Sair1Click(ui::Component* Sender);
    void CliqueTitulo(ui::GridColumn* Column);

    int SavedCount() const { return SavedObjectsCount; }

private:
    friend struct EditorComum;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;

protected:
    // The tool bar is laid out again, before and after the descendant's show handler.
    void DoShow() override;
};
