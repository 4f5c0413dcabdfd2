/*
 * Holds the visual state of controls and the parent tree they are shown in, which is separate from
 * ownership. Setters such as SetText and SetColor drop an equal value, store a new one and report
 * it through Changed to the current renderer, if one is set. Parent changes and hiding also tell
 * the form at the top of the parent chain, so that it can let go of a focused control. Tab
 * navigation flattens the nested tab lists into one and walks it in a circle.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace ui {

namespace {
Renderer* g_renderer = nullptr;
}

Renderer* CurrentRenderer() { return g_renderer; }
void SetRenderer(Renderer* renderer) { g_renderer = renderer; }

// ---- Control -----------------------------------------------------------------------

Control::Control(Component* owner) : Component(owner) {
    // The object is no more than a Control at this point, so a virtual call made by the renderer,
    // ClassName for one, gets this class's version.
    if (Renderer* r = CurrentRenderer()) r->ControlCreated(*this);
}

Control::~Control() {
    // Drops the notification held by the menu. Its handler captures this control, and a menu that
    // outlives the control would otherwise write into freed memory.
    SetPopupMenu(nullptr);
    if (parent_) parent_->RemoveChild(this);
    if (Renderer* r = CurrentRenderer()) r->ControlDestroyed(*this);
}

void Control::DoBeforeDestruction() {
    // A focused control that goes away leaves its form without an active control;
    // no exit handler runs for a control being freed.
    if (Form* f = ParentForm(); f && f != static_cast<Component*>(this)) f->ControlRemoved(this);
}

void Control::Notification(Component* component, bool inserted) { Component::Notification(component, inserted); }

void Control::SetParent(WinControl* parent) {
    if (parent == parent_) return;
    if (parent == this) throw core::Exception("A control cannot be its own parent");
    if (parent_) {
        // Told before the parent link is cut, because ParentForm finds the form by walking that
        // link. A move within the same form goes through here too.
        if (Form* f = ParentForm(); f && f != static_cast<Component*>(this)) f->ControlRemoved(this);
        parent_->RemoveChild(this);
    }
    parent_ = parent;
    if (parent_) parent_->AddChild(this);
    if (Renderer* r = CurrentRenderer()) r->ParentChanged(*this);
}

Form* Control::ParentForm() const {
    const Control* c = this;
    while (c->parent_) c = c->parent_;
    // Gives null when the topmost parent is not a form, so callers test the result.
    return dynamic_cast<Form*>(const_cast<Control*>(c));
}

void Control::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Changed(Prop::Text);
}

void Control::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    if (!value) {
        // Hiding a container takes the focus out of it without exit handlers, as
        // the classic framework does when a window is hidden.
        if (Form* f = ParentForm(); f && f != static_cast<Component*>(this)) f->ControlHidden(this);
    }
    Changed(Prop::Visible);
    if (parent_) parent_->ChildChanged(*this, WinControl::ChildChange::Shown);
}

void Control::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Changed(Prop::Enabled);
}

bool Control::Showing() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // A new left wins over a new size: going from (0, 0, 50, 20) to (8, 0, 60, 20) tells the
    // parent Moved, not Resized.
    const bool moved = left != left_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(Prop::Bounds);
    if (parent_)
        parent_->ChildChanged(*this, moved ? WinControl::ChildChange::Moved : WinControl::ChildChange::Resized);
}

void Control::SetAlign(TAlign v) {
    if (v == align_) return;
    align_ = v;
    Changed(Prop::Align);
}

void Control::SetHint(std::string v) {
    if (v == hint_) return;
    hint_ = std::move(v);
    Changed(Prop::Hint);
}

void Control::SetColor(TColor v) {
    if (v == color_) return;
    color_ = v;
    Changed(Prop::Color);
}

void Control::SetFont(const TFont& v) {
    if (v == font_) return;
    font_ = v;
    Changed(Prop::Font);
}

void Control::SetFontColor(TColor c) {
    // Edits a copy, so that SetFont can compare it with the current font and stay silent when
    // nothing changed.
    TFont f = font_;
    f.Color = c;
    SetFont(f);
}

void Control::SetFontStyle(FontStyles s) {
    TFont f = font_;
    f.Style = s;
    SetFont(f);
}

void Control::SetCursor(TCursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    Changed(Prop::Cursor);
}

void Control::SetPopupMenu(PopupMenu* menu) {
    if (menu == popupMenu_) return;
    // The old menu's handler must go first: it clears popupMenu_ whichever menu is set, so freeing
    // the old menu later would wipe out the new one.
    if (popupMenu_) popupMenu_->RemoveFreeNotification(popupFreeId_);
    popupMenu_ = menu;
    popupFreeId_ = 0;
    if (menu) popupFreeId_ = menu->AddFreeNotification([this](Component*) { popupMenu_ = nullptr; });
}

void Control::SetFocus() {
    Form* f = ParentForm();
    // A form is refused as well as a control without one; FocusControl is for controls that sit on
    // a form.
    if (!f || f == static_cast<Component*>(this)) throw core::Exception("Cannot focus a disabled or invisible window");
    f->FocusControl(this);
}

bool Control::Focused() const {
    Form* f = ParentForm();
    return f && f->Active() && f->ActiveControl() == this;
}

void Control::Click() {
    if (OnClick) OnClick(this);
}

void Control::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void Control::DoExit() {
    if (OnExit) OnExit(this);
}

void Control::DoDblClick() {
    if (OnDblClick) OnDblClick(this);
}

void Control::DefaultKeyDown(Word&, ShiftState) {}
void Control::DefaultKeyPress(Char&) {}

// ---- WinControl --------------------------------------------------------------------

WinControl::WinControl(Component* owner) : Control(owner) {}

WinControl::~WinControl() {
    // Children belong to their owner; here they only lose their parent.
    for (Control* c : controls_) c->parent_ = nullptr;
    controls_.clear();
    tabList_.clear();
}

void WinControl::AddChild(Control* c) {
    controls_.push_back(c);
    if (auto* w = dynamic_cast<WinControl*>(c)) tabList_.push_back(w);
    ChildChanged(*c, ChildChange::Added);
}

void WinControl::RemoveChild(Control* c) {
    std::erase(controls_, c);
    if (auto* w = dynamic_cast<WinControl*>(c)) std::erase(tabList_, w);
    ChildChanged(*c, ChildChange::Removed);
}

int WinControl::TabOrder() const {
    WinControl* p = Parent();
    if (!p) return -1;
    auto it = std::find(p->tabList_.begin(), p->tabList_.end(), this);
    return it == p->tabList_.end() ? -1 : int(it - p->tabList_.begin());
}

void WinControl::SetTabOrder(int order) {
    WinControl* p = Parent();
    if (!p) return;
    auto& list = p->tabList_;
    // Taken out before the range check, so the order counts positions among the other controls. In
    // [A, B, C], moving A to 2 leaves [B, C] and gives [B, C, A]. A negative or too large order
    // means the end.
    std::erase(list, this);
    if (order < 0 || order > int(list.size())) order = int(list.size());
    list.insert(list.begin() + order, this);
    Changed(Prop::TabOrder);
}

bool WinControl::CanFocus() const {
    const Control* c = this;
    while (c && !dynamic_cast<const Form*>(c)) {
        if (!c->Visible() || !c->Enabled()) return false;
        c = c->Parent();
    }
    return c != nullptr;  // a control not on a form cannot take the focus
}

void WinControl::GetTabOrderList(std::vector<WinControl*>& list) const {
    for (WinControl* w : tabList_) {
        list.push_back(w);
        w->GetTabOrderList(list);
    }
}

WinControl* WinControl::FindNextControl(WinControl* current, bool forward, bool checkTabStop, bool checkParent) const {
    std::vector<WinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = int(list.size());
    auto found = std::find(list.begin(), list.end(), current);
    // A current control that is null or not in the list starts so that the first step lands on an
    // end: forward from count - 1 wraps to 0, backward from 0 wraps to count - 1.
    int start = found == list.end() ? (forward ? count - 1 : 0) : int(found - list.begin());
    int i = start;
    // Steps before it tests, so the start is tried last and can itself be the answer. With three
    // controls and the current one at 1, forward tries 2, 0, 1.
    do {
        if (forward) {
            if (++i == count) i = 0;
        } else {
            if (i == 0) i = count;
            --i;
        }
        WinControl* c = list[size_t(i)];
        // The list holds descendants at every depth; checkParent narrows the choice to direct
        // children.
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this)) return c;
    } while (i != start);
    return nullptr;
}

}  // namespace ui
