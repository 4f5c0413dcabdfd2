#pragma once
// TF_DetailGrid2: the first-generation record editor. It inserts, changes, shows or
// deletes the current row of the caller's cached-updates query; saving posts, applies
// and runs the descendant's commit procedure inside one transaction.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// One control locked by the read-only mode, with what it had before.
struct TSavedObject {
    ui::Component* SavedObject = nullptr;
    std::string SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    ui::NotifyEvent OnShow;
    ui::NotifyEvent OnEnter;
    ui::NotifyEvent OnExit;
    ui::KeyEvent OnKeyDown;
};
// Entry 0 keeps the form's show handler; the controls follow from entry 1.
using TSavedObjects = std::vector<TSavedObject>;

class TF_DetailGrid2 : public ui::Form {
public:
    explicit TF_DetailGrid2(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DetailGrid2"; }

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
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

    db::Query* MainTable = nullptr;
    ui::Control* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    std::function<void(bool isDelete)> OnCommit;

    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    void ExecutaOnExit();

    void NovoRegistro(db::Query* MTable);
    void AlteraRegistro(db::Query* MTable);
    void ExcluiRegistro(db::Query* MTable);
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
