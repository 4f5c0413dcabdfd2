#pragma once
// Forms: life cycle, focus, the exit protocol and modal runs.
//
// A window class derives from Form (or a base form), builds its components in its
// constructor and is created with ui::CreateForm, which runs OnCreate once the most
// derived constructor is done. Show/ShowModal/Close/Release follow the classic
// sequence: OnShow, OnActivate, OnCloseQuery, OnClose with a close action, OnDestroy.
//
// The exit protocol: moving the focus runs the old control's DoExit (a data-aware
// edit writes its text to the field, then OnExit runs); when that raises or aborts,
// the focus stays where it was and the error goes on to the caller. Clearing the
// active control runs the same sequence. Containers (panels, group boxes, tab
// sheets) get OnExit when the focus leaves them and OnEnter when it comes in.

#include <string>

#include "platform/ui/Control.h"

namespace ui {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using BorderIcons = unsigned;

using CloseEvent = std::function<void(Component* sender, TCloseAction& action)>;
using CloseQueryEvent = std::function<void(Component* sender, bool& canClose)>;
using CanResizeEvent = std::function<void(Component* sender, int& width, int& height, bool& resize)>;

class Form : public WinControl {
public:
    explicit Form(Component* owner);
    ~Form() override;
    const char* ClassName() const override { return "TForm"; }

    // Runs OnCreate; ui::CreateForm calls it after construction.
    virtual void AfterConstruction();

    void SetVisible(bool value) override;
    void Show();
    void Hide();
    TModalResult ShowModal();
    void Close();
    // Frees the form once the current action is over (never inside its own handler).
    void Release();
    bool CloseQuery();

    bool Active() const { return active_; }
    bool Modal() const { return modal_; }
    bool Released() const { return released_; }

    Control* ActiveControl() const { return activeControl_; }
    void SetActiveControl(Control* control);
    // Focuses a control of this form (activating nothing else).
    void FocusControl(Control* control);
    // Moves the focus to the next (or previous) control in tab order.
    void SelectNext(Control* current, bool forward, bool checkTabStop);

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r);
    // Runs the close query and close event of a modal form whose result is set;
    // returns true when it closed (a refusal sets the result back to none).
    bool CloseModal();

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle b) { borderStyle_ = b; }
    BorderIcons GetBorderIcons() const { return borderIcons_; }
    void SetBorderIcons(BorderIcons b) { borderIcons_ = b; }
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int w) { SetWidth(w); }
    void SetClientHeight(int h) { SetHeight(h); }
    void SetBounds(int left, int top, int width, int height) override;

    NotifyEvent OnCreate;
    NotifyEvent OnShow;
    NotifyEvent OnHide;
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    CloseEvent OnClose;
    CloseQueryEvent OnCloseQuery;
    NotifyEvent OnDestroy;
    NotifyEvent OnResize;
    CanResizeEvent OnCanResize;

    // Hooks of the control tree.
    void ControlRemoved(Control* c);
    void ControlHidden(Control* c);
    // The application makes a form active or not.
    void SetActive(bool active);

protected:
    virtual void DoCreate();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void DoDestroy();
    void DoBeforeDestruction() override;

private:
    void ExitChain(Control* old, Control* target);
    void EnterChain(Control* old, Control* target);
    Control* activeControl_ = nullptr;
    Control* focusRedirect_ = nullptr;
    bool redirected_ = false;
    bool exiting_ = false;
    bool active_ = false;
    bool modal_ = false;
    bool released_ = false;
    bool created_ = false;
    bool ready_ = false;  // the renderer was told the form is whole
    void NotifyReady();
    bool shown_ = false;
    bool keyPreview_ = false;
    TModalResult modalResult_ = mrNone;
    TWindowState windowState_ = TWindowState::wsNormal;
    TPosition position_ = TPosition::poDesigned;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    BorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
};

}  // namespace ui
