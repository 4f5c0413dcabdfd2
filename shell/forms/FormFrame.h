#pragma once
// Small builders the base windows use for their tool-bar strip, tool-bar buttons and
// pop-up menus, each in one line the way a form file declares it.
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Make.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace forms {

using ui::Make;

// A flat tool-bar speed button with a bold caption.
ui::SpeedButton* ToolBarButton(ui::Component* owner, const char* name, ui::WinControl* toolBar,
                               const std::string& caption, const std::string& hint, int width);
// A divider or separator tool button.
ui::ToolButton* ToolBarDivider(ui::Component* owner, const char* name, ui::WinControl* toolBar);
ui::MenuItem* MenuItem(ui::Component* owner, ui::PopupMenu* menu, const char* name, const std::string& caption,
                       const char* shortCut);
ui::PopupMenu* Popup(ui::Component* owner, const char* name);

// The base windows' Sair: it closes the row of their tool bar, so the buttons a
// descendant adds go before it (the tool bar's own rule, `ui::ToolBar::SetClosingButton`).
ui::SpeedButton* BotaoSair(ui::Component* owner, ui::ToolBar* toolBar, const std::string& hint, int width);

// The white tool-bar strip across the top of the base windows.
struct ToolBarFrame {
    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
};
ToolBarFrame MakeToolBarFrame(ui::Form* form, int buttonWidth, int buttonHeight);

// The strip built into the window's own members of the same names.
template <class F>
void MontaToolBarFrame(F* form, int buttonWidth, int buttonHeight) {
    ToolBarFrame t = MakeToolBarFrame(form, buttonWidth, buttonHeight);
    form->Panel_ToolBar = t.Panel_ToolBar;
    form->Panel_TopToolBar = t.Panel_TopToolBar;
    form->ToolBar1 = t.ToolBar1;
    form->Bevel_Panel = t.Bevel_Panel;
}

}  // namespace forms
