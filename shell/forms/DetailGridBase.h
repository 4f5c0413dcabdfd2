#pragma once
// What the record editors of the first and second generation share: the strip and
// menus, the rights, saving and deleting inside one transaction and the read-only
// mode. Self is the editor, so its own Novo is the one run (virtual in the first
// generation, a plain method in the second).
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/FormFrame.h"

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

namespace forms {

template <class Self>
class DetailGridBase : public ui::Form {
public:
    using ui::Form::Form;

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

    void Altera();
    void Cancela();

    void NovoRegistro(db::Query* MTable);
    void AlteraRegistro(db::Query* MTable);

    void FormActivate(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
    void B_SairClick(ui::Component* Sender);
    void Novo1Click(ui::Component* Sender);
    void Grava1Click(ui::Component* Sender);
    void Sair1Click(ui::Component* Sender);

    int SavedCount() const { return SavedObjectsCount; }

protected:
    // The window, strip, buttons, menus and handlers, in the order the form file has them.
    void Monta(int largura, const char* dicaNovo, const char* dicaGrava, const char* dicaSair, bool gen5);
    // Post, apply, commit procedure and commit in one transaction.
    void GravaNaTransacao();
    // Delete, apply, commit procedure and commit in one transaction.
    void ExcluiNaTransacao(db::Query* MTable);
    // Hands the focused editor's text to its field and runs its exit handler once.
    void ExecutaOnExitDoFocado(bool qualquerControle);
    // Pending changes are offered for saving; Cancel, or a save that fails, keeps the
    // window open.
    void PerguntaGravar(const std::string& pergunta, ui::TCloseAction& Action);

    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;

private:
    Self& self() { return static_cast<Self&>(*this); }
    void LeDireitos();
    void Restaura();
    void CancelaPendente();
    // A query without cached updates is given them for a save or a deletion (its row
    // must stay changed until the commit holds) and gets its setting back once
    // nothing is pending.
    void LigaCache(db::Query* q);
    void DevolveCache();
    void ModoSomenteLeitura();
    bool Pendente();
    db::Query* cacheLigado_ = nullptr;  // the query LigaCache gave cached updates to
};

}  // namespace forms
