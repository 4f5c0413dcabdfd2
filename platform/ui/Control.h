#pragma once
// Controls: parent, visual state and the common events.
//
// Control is a "graphic" control (label, speed button): it never takes the focus.
// WinControl can take the focus and parents other controls; its children keep a
// tab order. Property setters notify the renderer; events are plain functions that
// the dispatcher runs (a handler called from code runs directly, so its errors
// reach the caller like any other call).

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Types.h"

namespace ui {

class WinControl;
class Form;
class PopupMenu;

using NotifyEvent = std::function<void(Component* sender)>;
using KeyEvent = std::function<void(Component* sender, Word& key, ShiftState shift)>;
using KeyPressEvent = std::function<void(Component* sender, Char& key)>;

class Control : public Component {
public:
    explicit Control(Component* owner);
    ~Control() override;
    const char* ClassName() const override { return "TControl"; }

    WinControl* Parent() const { return parent_; }
    virtual void SetParent(WinControl* parent);
    Form* ParentForm() const;  // the form this control sits on (itself for a form)

    // Caption and Text are the same window text, as in the classic framework.
    const std::string& Caption() const { return text_; }
    void SetCaption(std::string value) { SetText(std::move(value)); }
    const std::string& Text() const { return text_; }
    virtual void SetText(std::string value);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value);
    // Visible up the whole parent chain (the form included).
    bool Showing() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign v);

    const std::string& Hint() const { return hint_; }
    void SetHint(std::string v);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; }
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& v);
    void SetFontColor(TColor c);
    void SetFontStyle(FontStyles s);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    PopupMenu* GetPopupMenu() const { return popupMenu_; }
    void SetPopupMenu(PopupMenu* menu);

    // Focus. Graphic controls never take it.
    virtual bool CanFocus() const { return false; }
    void SetFocus();
    bool Focused() const;

    // Runs the click as a user's click would (OnClick; buttons also set a modal result).
    virtual void Click();

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    KeyPressEvent OnKeyPress;

    // ---- hooks the focus and key machinery calls --------------------------------
    // Enter and exit of the focus; DoExit may raise to keep the focus here.
    virtual void DoEnter();
    virtual void DoExit();
    virtual void DoDblClick();
    // Keys the control handles itself instead of the form's dialog keys.
    virtual bool WantsTab() const { return false; }
    virtual bool WantsReturn() const { return false; }
    virtual bool WantsEscape() const { return false; }
    virtual bool WantsArrows() const { return false; }
    // Default action of a key after the events let it through.
    virtual void DefaultKeyDown(Word& key, ShiftState shift);
    virtual void DefaultKeyPress(Char& key);

    void Changed(Prop prop) {
        if (Renderer* r = CurrentRenderer()) r->PropertyChanged(*this, prop);
    }

protected:
    void DoBeforeDestruction() override;
    void Notification(Component* component, bool inserted) override;

    std::string text_;
    // Sets the flag alone (forms start hidden without any show or hide event).
    void SetVisibleFlag(bool v) { visible_ = v; }

private:
    friend class WinControl;
    WinControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = TAlign::alNone;
    std::string hint_;
    bool showHint_ = false;
    TColor color_ = clBtnFace;
    TFont font_;
    TCursor cursor_ = TCursor::crDefault;
    PopupMenu* popupMenu_ = nullptr;
    int popupFreeId_ = 0;
};

class WinControl : public Control {
public:
    explicit WinControl(Component* owner);
    ~WinControl() override;
    const char* ClassName() const override { return "TWinControl"; }

    int ControlCount() const { return int(controls_.size()); }
    Control* Controls(int index) const { return controls_.at(size_t(index)); }
    const std::vector<Control*>& ChildControls() const { return controls_; }

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    int TabOrder() const;
    void SetTabOrder(int order);

    // Visible and enabled up to the form (the classic rule; the form itself is not asked).
    bool CanFocus() const override;

    // Windowed descendants in tab order, depth first.
    void GetTabOrderList(std::vector<WinControl*>& list) const;
    WinControl* FindNextControl(WinControl* current, bool forward, bool checkTabStop, bool checkParent) const;

    // How many inner windows the control counts as holding, for the routines that
    // tell containers from leaves (third-party editors hold one inner edit).
    virtual int HelperChildCount() const { return ControlCount(); }

protected:
    // A child came, went, moved, changed size or was shown or hidden (a tool bar
    // lays its buttons out again).
    enum class ChildChange { Added, Removed, Moved, Resized, Shown };
    virtual void ChildChanged(Control& child, ChildChange change) {
        (void)child;
        (void)change;
    }

private:
    friend class Control;
    void AddChild(Control* c);
    void RemoveChild(Control* c);

    std::vector<Control*> controls_;
    std::vector<WinControl*> tabList_;
    bool tabStop_ = true;
};

}  // namespace ui
