#pragma once
// Pop-up menus and their items. A control's (or the form's) pop-up menu carries
// keyboard shortcuts: a key is first offered to the menus of the focused control
// and its parents, nearest first, the form's own menu last (see Input.h).

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class PopupMenu;

class MenuItem : public Component {
public:
    explicit MenuItem(Component* owner);
    ~MenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    bool IsLine() const { return caption_ == "-"; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut sc) { shortCut_ = sc; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string h) { hint_ = std::move(h); }

    MenuItem* ParentItem() const { return parentItem_; }
    PopupMenu* Menu() const;
    int Count() const { return int(items_.size()); }
    MenuItem* Items(int i) const { return items_.at(size_t(i)); }
    void Add(MenuItem* item);
    void Remove(MenuItem* item);

    virtual void Click();
    NotifyEvent OnClick;

    // The enabled, visible item (here or below) with that shortcut.
    MenuItem* FindShortCut(TShortCut sc);

private:
    friend class PopupMenu;
    std::string caption_;
    std::string hint_;
    TShortCut shortCut_ = scNone;
    bool enabled_ = true, visible_ = true, checked_ = false;
    MenuItem* parentItem_ = nullptr;
    PopupMenu* menu_ = nullptr;
    std::vector<MenuItem*> items_;
};

class PopupMenu : public Component {
public:
    explicit PopupMenu(Component* owner);
    ~PopupMenu() override;
    const char* ClassName() const override { return "TPopupMenu"; }

    MenuItem& Items() { return *root_; }
    void Add(MenuItem* item) { root_->Add(item); }
    // Fires the item with that shortcut; false when no usable item has it.
    bool IsShortCut(TShortCut sc);
    void Popup(int x, int y);
    Component* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(Component* c) { popupComponent_ = c; }

    NotifyEvent OnPopup;

private:
    MenuItem* root_;
    Component* popupComponent_ = nullptr;
};

}  // namespace ui
