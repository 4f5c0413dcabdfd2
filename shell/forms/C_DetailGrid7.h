/*
 * Declares the third-generation record editor as a thin layer over TCF_Global_Form7, from which it
 * takes the Enter navigation and field-flag helpers, adding its own components and button
 * handlers.
 */
#pragma once
// TCF_DetailGrid7: the third-generation record-editor frame (buttons and menus only).
#include "platform/ui/Menus.h"
#include "shell/forms/C_DetailGrid7.form.h"
#include "shell/forms/C_Global_Form7.h"

class TCF_DetailGrid7 : public TCF_Global_Form7, public TCF_DetailGrid7_Componentes {
public:
    explicit TCF_DetailGrid7(ui::Component* AOwner);
    const char* ClassName() const override { return "TCF_DetailGrid7"; }

    void B_NovoClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void B_Novo2Click(ui::Component* Sender);
    void B_Grava2Click(ui::Component* Sender);
};
