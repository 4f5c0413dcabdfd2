/*
 * Keeps the tree of menu items under a hidden root per pop-up menu, finds and fires shortcuts in
 * it, and reports changes to the renderer when there is one. The setters that notify return early
 * on an equal value, so the renderer hears only of real changes. Items are linked by plain
 * pointers in both directions, which Add, Remove and the destructor keep in step.
 */
#include "platform/ui/Menus.h"

#include <algorithm>

namespace ui {

namespace {
void Notify(Component& c, Prop p) {
    if (Renderer* r = CurrentRenderer()) r->PropertyChanged(c, p);
}
}  // namespace

MenuItem::MenuItem(Component* owner) : Component(owner) {
    if (Renderer* r = CurrentRenderer()) r->ControlCreated(*this);
}

MenuItem::~MenuItem() {
    // Children are unlinked, not deleted, and the parent forgets this item, so neither side keeps
    // a dangling pointer.
    for (MenuItem* i : items_) i->parentItem_ = nullptr;
    if (parentItem_) std::erase(parentItem_->items_, this);
    if (Renderer* r = CurrentRenderer()) r->ControlDestroyed(*this);
}

void MenuItem::SetCaption(std::string c) {
    if (c == caption_) return;
    caption_ = std::move(c);
    Notify(*this, Prop::Caption);
}
void MenuItem::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Notify(*this, Prop::Enabled);
}
void MenuItem::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Notify(*this, Prop::Visible);
}
void MenuItem::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Notify(*this, Prop::Checked);
}

PopupMenu* MenuItem::Menu() const {
    // Only a root item has menu_ set, hence the climb; an item outside any pop-up menu gives null.
    const MenuItem* i = this;
    while (i->parentItem_) i = i->parentItem_;
    return i->menu_;
}

void MenuItem::Add(MenuItem* item) {
    // Leaving the old parent first keeps an item in one list only; adding it again to the same
    // parent moves it to the end.
    if (item->parentItem_) item->parentItem_->Remove(item);
    item->parentItem_ = this;
    items_.push_back(item);
    Notify(*this, Prop::Items);
}

// Call it on the item's own parent, because the item's parent link is cleared unconditionally.
void MenuItem::Remove(MenuItem* item) {
    std::erase(items_, item);
    item->parentItem_ = nullptr;
    Notify(*this, Prop::Items);
}

void MenuItem::Click() {
    if (OnClick) OnClick(this);
}

MenuItem* MenuItem::FindShortCut(TShortCut sc) {
    for (MenuItem* i : items_) {
        // A hidden or disabled entry is not on offer, and neither is its shortcut.
        if (!i->enabled_ || !i->visible_) continue;
        if (i->shortCut_ == sc && !i->IsLine()) return i;
        if (MenuItem* found = i->FindShortCut(sc)) return found;
    }
    return nullptr;
}

// The root gets no owner, so this menu must delete it itself.
PopupMenu::PopupMenu(Component* owner) : Component(owner), root_(new MenuItem(nullptr)) { root_->menu_ = this; }

PopupMenu::~PopupMenu() { delete root_; }

bool PopupMenu::IsShortCut(TShortCut sc) {
    // Items without a shortcut hold scNone, so searching for it would fire the first of them.
    if (sc == scNone) return false;
    MenuItem* item = root_->FindShortCut(sc);
    if (!item) return false;
    item->Click();
    return true;
}

void PopupMenu::Popup(int x, int y) {
    // Runs before the renderer is asked, so the handler can still adjust the items about to be
    // shown.
    if (OnPopup) OnPopup(this);
    if (Renderer* r = CurrentRenderer()) r->PopupRequested(*this, x, y);
}

}  // namespace ui
