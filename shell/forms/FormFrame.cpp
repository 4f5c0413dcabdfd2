/*
 * Builds the tool-bar strip, its buttons and the pop-up menus in code. The strip comes first,
 * because a button copies its height from the bar it is put on. No handlers are bound here: the
 * builders return the controls and the caller attaches its own.
 */
#include "shell/forms/FormFrame.h"

#include "platform/ui/Form.h"

namespace forms {

ui::SpeedButton* ToolBarButton(ui::Component* owner, const char* name, ui::WinControl* toolBar,
                               const std::string& caption, const std::string& hint, int width) {
    auto* b = Make<ui::SpeedButton>(owner, name, toolBar);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->SetShowHint(true);
    b->SetFlat(true);
    b->SetWidth(width);
    // Read once, at creation: a button height set on the bar later is not picked up by this code.
    // Without a tool bar as parent, or with none at all, the height is 26.
    b->SetHeight(
        toolBar ? (dynamic_cast<ui::ToolBar*>(toolBar) ? static_cast<ui::ToolBar*>(toolBar)->ButtonHeight() : 26) : 26);
    ui::TFont f = b->Font();
    f.Style = ui::fsBold;
    f.Color = ui::clNavy;
    b->SetFont(f);
    b->SetColor(ui::clWhite);
    return b;
}

ui::ToolButton* ToolBarDivider(ui::Component* owner, const char* name, ui::WinControl* toolBar) {
    auto* t = Make<ui::ToolButton>(owner, name, toolBar);
    t->SetStyle(ui::TToolButtonStyle::tbsDivider);
    t->SetWidth(8);
    return t;
}

ui::MenuItem* MenuItem(ui::Component* owner, ui::PopupMenu* menu, const char* name, const std::string& caption,
                       const char* shortCut) {
    auto* i = new ui::MenuItem(owner);
    i->SetName(name);
    i->SetCaption(caption);
    // Null and "" both mean no shortcut.
    if (shortCut && *shortCut) i->SetShortCut(ui::TextToShortCut(shortCut));
    menu->Add(i);
    return i;
}

ui::PopupMenu* Popup(ui::Component* owner, const char* name) {
    auto* m = new ui::PopupMenu(owner);
    m->SetName(name);
    return m;
}

// Unlike ToolBarButton, this needs a real tool bar, since the pointer is used unchecked.
ui::SpeedButton* BotaoSair(ui::Component* owner, ui::ToolBar* toolBar, const std::string& hint, int width) {
    auto* b = ToolBarButton(owner, "B_Sair", toolBar, "&Sair", hint, width);
    toolBar->SetClosingButton(b);
    return b;
}

ToolBarFrame MakeToolBarFrame(ui::Form* form, int buttonWidth, int buttonHeight) {
    ToolBarFrame t{};
    t.Panel_ToolBar = Make<ui::Panel>(form, "Panel_ToolBar", form);
    t.Panel_ToolBar->SetAlign(ui::TAlign::alTop);
    t.Panel_ToolBar->SetHeight(37);
    t.Panel_ToolBar->SetColor(ui::clWhite);
    t.Panel_ToolBar->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    // Takes 5 of the panel's 37 pixels as a margin above the buttons; the bar, aligned to the
    // client area, gets the remaining 32.
    t.Panel_TopToolBar = Make<ui::Panel>(form, "Panel_TopToolBar", t.Panel_ToolBar);
    t.Panel_TopToolBar->SetAlign(ui::TAlign::alTop);
    t.Panel_TopToolBar->SetHeight(5);
    t.Panel_TopToolBar->SetColor(ui::clWhite);
    t.Panel_TopToolBar->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    t.ToolBar1 = Make<ui::ToolBar>(form, "ToolBar1", t.Panel_ToolBar);
    t.ToolBar1->SetAlign(ui::TAlign::alClient);
    t.ToolBar1->SetColor(ui::clWhite);
    t.ToolBar1->SetButtonWidth(buttonWidth);
    t.ToolBar1->SetButtonHeight(buttonHeight);
    // A child of the form, not of the panel, so its 3 pixels add to the strip's 37.
    t.Bevel_Panel = Make<ui::Bevel>(form, "Bevel_Panel", form);
    t.Bevel_Panel->SetAlign(ui::TAlign::alTop);
    t.Bevel_Panel->SetHeight(3);
    return t;
}

}  // namespace forms
