#pragma once
// TCF_DetailGrid7: the third-generation record-editor frame (buttons and menus only).
#include "platform/ui/Menus.h"
#include "shell/forms/C_Global_Form7.h"

class TCF_DetailGrid7 : public TCF_Global_Form7 {
public:
    explicit TCF_DetailGrid7(ui::Component* AOwner);
    const char* ClassName() const override { return "TCF_DetailGrid7"; }

    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::ToolButton* Template_Separator2;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* Detail_PopupMenu;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* Sair1;
    ui::PopupMenu* Child_PopupMenu;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;

    void B_NovoClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void B_Novo2Click(ui::Component* Sender);
    void B_Grava2Click(ui::Component* Sender);
};
