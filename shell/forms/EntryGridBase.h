#pragma once
// What the browse windows of the first and second generation share: the tool-bar
// buttons and the pop-up menu with their handlers, the grid the listing is built
// from and the audit flag. Self is the window, so its own handlers are the ones bound.
#include <string>

#include "platform/core/StringList.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/FormFrame.h"

namespace forms {

template <class Self>
class EntryGridBase : public ui::Form {
public:
    using ui::Form::Form;

    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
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

    db::Query* MainTable = nullptr;
    ui::Component* Report = nullptr;
    ui::DBGrid* Grid = nullptr;
    ui::GridTableView* cxGridTV = nullptr;
    ui::GridBandedTableView* cxGridBandTV = nullptr;
    core::StringList ReportFields;
    std::string Log_Korva;

    void FormCreate(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void Novo1Click(ui::Component* Sender);
    void Altera1Click(ui::Component* Sender);
    void Exclui1Click(ui::Component* Sender);
    void Filtro1Click(ui::Component* Sender);
    void Imprime1Click(ui::Component* Sender);
    void Sair1Click(ui::Component* Sender);

protected:
    // The pop-up menu, built after the buttons, and its handlers.
    void MontaMenu();
    // The buttons' and the window's handlers common to both generations.
    void LigaBotoes();
    // The listing of the data grid, else of the table view, else of the banded view.
    void Imprime(int geracao, const std::string& titulo);

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace forms
