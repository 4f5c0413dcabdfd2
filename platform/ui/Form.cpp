/*
 * Takes a window through creation, showing, focus moves, modal runs and closing. A form starts
 * hidden; showing it informs the renderer, runs OnShow and then asks Application to activate it,
 * and the first activation places the focus. SetActiveControl is the centre of focus handling: it
 * runs the exit handlers, stores the new control, then runs the enter handlers, while exiting_,
 * redirected_ and focusRedirect_ hand a move made inside an exit handler back to the outer call.
 * Closing depends on the mode: a modal form just receives a result, which CloseModal judges, and a
 * modeless one runs its events at once.
 */
#include "platform/ui/Form.h"

#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"

namespace ui {

namespace {
[[noreturn]] void CannotFocus() { throw core::Exception("Cannot focus a disabled or invisible window"); }

// A control counts as containing itself, and a null c is contained in nothing. So clearing the
// focus (null target) exits every container, and a first focus (null old) enters every one.
bool Contains(const Control* container, const Control* c) {
    for (; c; c = c->Parent())
        if (c == container) return true;
    return false;
}

// Containers between a control and the form, innermost first.
std::vector<WinControl*> Containers(const Control* c, const Form* form) {
    std::vector<WinControl*> out;
    if (!c) return out;
    // The form itself is left out, so focus moves inside it run no DoEnter or DoExit on it.
    for (WinControl* p = c->Parent(); p && p != static_cast<const Control*>(form); p = p->Parent()) out.push_back(p);
    return out;
}
}  // namespace

// The focus leaves `old` and the containers that do not hold `target`, innermost
// first, as the classic framework sends its exit messages.
void Form::ExitChain(Control* old, Control* target) {
    old->DoExit();
    for (WinControl* p : Containers(old, this)) {
        // Containers come innermost first, so once one holds the target all outer ones do too.
        // From an edit in a panel to a sibling of that panel inside one group box, the panel exits
        // and the group box does not.
        if (Contains(p, target)) break;
        p->DoExit();
    }
}

// Then it enters the containers of `target` the old control was not in, outermost
// first, and the control itself.
void Form::EnterChain(Control* old, Control* target) {
    auto chain = Containers(target, this);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (Contains(*it, old)) continue;
        (*it)->DoEnter();
        // The nested move has already run its own enter chain; going on would enter a control that
        // no longer has the focus.
        if (activeControl_ != target) return;  // an enter handler moved the focus on
    }
    target->DoEnter();
}

Form::Form(Component* owner) : WinControl(owner) {
    SetVisibleFlag(false);
    SetTabStop(false);
    // created_ is still false here, so OnCanResize and OnResize stay silent.
    SetBounds(0, 0, 640, 480);
    Application->FormCreated(this);
}

Form::~Form() { Application->FormDestroyed(this); }

void Form::AfterConstruction() {
    if (created_) return;
    // Set before OnCreate runs: a second call does nothing, and sizes set by the handler already
    // raise the resize events.
    created_ = true;
    NotifyReady();
    DoCreate();
}

void Form::NotifyReady() {
    // SetVisible calls this too, so a form shown before AfterConstruction is still announced to
    // the renderer first, and just once.
    if (ready_) return;
    ready_ = true;
    if (Renderer* r = CurrentRenderer()) r->ControlReady(*this);
}

void Form::DoCreate() {
    if (OnCreate) OnCreate(this);
}
void Form::DoShow() {
    if (OnShow) OnShow(this);
}
void Form::DoHide() {
    if (OnHide) OnHide(this);
}
void Form::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}
void Form::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}

void Form::DoBeforeDestruction() {
    // OnDestroy runs while the window class is still whole.
    if (Visible()) {
        // The flag is cleared directly rather than through SetVisible, so neither OnDeactivate nor
        // OnHide runs on a form being destroyed.
        SetVisibleFlag(false);
        active_ = false;
        Application->FormHidden(this);
    }
    DoDestroy();
    Application->FormDestroyed(this);
}

void Form::SetVisible(bool value) {
    if (value == Visible()) return;
    if (value) {
        NotifyReady();
        SetVisibleFlag(true);
        Changed(Prop::Visible);
        if (Renderer* r = CurrentRenderer()) r->FormShown(*this, modal_);
        DoShow();
        // OnShow may have hidden or closed the window again.
        if (Visible()) Application->Activate(this);
    } else {
        SetVisibleFlag(false);
        Changed(Prop::Visible);
        if (active_) SetActive(false);
        Application->FormHidden(this);
        if (Renderer* r = CurrentRenderer()) r->FormHidden(*this);
        DoHide();
    }
}

void Form::Show() {
    SetVisible(true);
    // SetVisible returns early on a form that is already visible; Show then still activates it.
    if (Visible() && !active_) Application->Activate(this);
}

void Form::Hide() { SetVisible(false); }

void Form::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!active) {
        if (OnDeactivate) OnDeactivate(this);
        return;
    }
    if (OnActivate) OnActivate(this);
    if (!shown_) {
        // The first activation puts the focus in the window: the design-time active
        // control, else the first control in tab order; its OnEnter runs.
        shown_ = true;
        Control* target = activeControl_;
        // The stored control may have been disabled or hidden since it was chosen.
        if (target && !target->CanFocus()) target = nullptr;
        if (!target) target = FindNextControl(nullptr, true, true, false);
        activeControl_ = target;
        if (Renderer* r = CurrentRenderer()) r->FocusChanged(*this, target);
        if (target) EnterChain(nullptr, target);
    }
}

void Form::FocusControl(Control* control) {
    if (!Visible() || !Enabled()) CannotFocus();
    SetActiveControl(control);
}

void Form::SetActiveControl(Control* control) {
    // Choosing the current control is a no-op except during an exit, where it cancels the move:
    // leaving A for B, A's handler picks A, control becomes A and the call ends at the comparison
    // with old.
    if (control == activeControl_ && !exiting_) return;
    if (control && (control->ParentForm() != this || control == this || !control->CanFocus())) CannotFocus();
    if (exiting_) {
        // An exit handler moved the focus itself: that choice wins over the move
        // that was under way.
        focusRedirect_ = control;
        redirected_ = true;
        return;
    }
    // Without an active window the choice is stored and no enter or exit handler runs; before the
    // first activation, SetActive enters it later.
    if (!shown_ || !active_) {
        activeControl_ = control;
        if (Renderer* r = CurrentRenderer()) r->FocusChanged(*this, control);
        return;
    }
    Control* old = activeControl_;
    if (old) {
        exiting_ = true;
        redirected_ = false;
        focusRedirect_ = nullptr;
        try {
            ExitChain(old, control);
        } catch (...) {
            exiting_ = false;
            redirected_ = false;
            throw;  // the focus stays on the old control
        }
        exiting_ = false;
        if (redirected_) control = focusRedirect_;
        redirected_ = false;
        if (activeControl_ != old) return;  // the control went away meanwhile
    }
    if (control == old) return;
    // Stored before EnterChain, which compares activeControl_ with its target to notice a move
    // made by an enter handler.
    activeControl_ = control;
    if (Renderer* r = CurrentRenderer()) r->FocusChanged(*this, control);
    if (control) EnterChain(old, control);
}

void Form::SelectNext(Control* current, bool forward, bool checkTabStop) {
    WinControl* next = FindNextControl(dynamic_cast<WinControl*>(current), forward, checkTabStop, false);
    if (next) next->SetFocus();
}

void Form::ControlRemoved(Control* c) {
    // Climbing from the active control also catches the removal of a container around it. No exit
    // handlers run.
    for (Control* a = activeControl_; a; a = a->Parent())
        if (a == c) {
            activeControl_ = nullptr;
            if (Renderer* r = CurrentRenderer()) r->FocusChanged(*this, nullptr);
            break;
        }
    if (focusRedirect_ == c) focusRedirect_ = nullptr;
}

void Form::ControlHidden(Control* c) { ControlRemoved(c); }

void Form::SetModalResult(TModalResult r) {
    if (r == modalResult_) return;
    modalResult_ = r;
    Changed(Prop::ModalResult);
}

bool Form::CloseQuery() {
    bool can = true;
    if (OnCloseQuery) OnCloseQuery(this, can);
    return can;
}

bool Form::CloseModal() {
    if (modalResult_ == mrNone) return false;
    TCloseAction action = TCloseAction::caNone;
    try {
        if (CloseQuery()) {
            // The action offered to OnClose, which may change it; a refused query leaves caNone.
            action = TCloseAction::caHide;
            DoClose(action);
        }
    } catch (...) {
        modalResult_ = mrNone;  // an error while closing keeps the window open
        throw;
    }
    if (action == TCloseAction::caNone) {
        modalResult_ = mrNone;
        return false;
    }
    if (action == TCloseAction::caFree) Release();
    return true;
}

TModalResult Form::ShowModal() {
    if (Visible() || modal_) throw core::Exception("Cannot make a visible window modal");
    modalResult_ = mrNone;
    modal_ = true;
    Application->PushModal(this);
    auto finish = [this] {
        modal_ = false;
        Application->PopModal(this);
        if (Visible()) Hide();
    };
    try {
        Show();
        // OnShow may already have hidden the form or set a result. Then the modal loop is not
        // entered, and a set result goes straight to CloseModal.
        if (Visible() && modalResult_ == mrNone) Application->RunModal(*this);
        else if (modalResult_ != mrNone) CloseModal();
    } catch (...) {
        // Both ways out call finish, so each PushModal is matched by a PopModal.
        finish();
        throw;
    }
    finish();
    return modalResult_;
}

void Form::Close() {
    if (modal_) {
        // The query and close events wait for CloseModal.
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = TCloseAction::caHide;
    DoClose(action);
    switch (action) {
        case TCloseAction::caNone: return;
        case TCloseAction::caHide: Hide(); break;
        case TCloseAction::caMinimize: SetWindowState(TWindowState::wsMinimized); break;
        case TCloseAction::caFree:
            Hide();
            Release();
            break;
    }
    if (Application->MainForm() == this) Application->Terminate();
}

void Form::Release() {
    if (released_) return;
    released_ = true;
    Application->QueueRelease(this);
}

void Form::SetWindowState(TWindowState s) {
    if (s == windowState_) return;
    windowState_ = s;
    Changed(Prop::WindowState);
}

void Form::SetBounds(int left, int top, int width, int height) {
    bool resized = width != Width() || height != Height();
    if (resized && created_ && OnCanResize) {
        bool ok = true;
        // Width and height go by reference, so the handler can adjust the size that is applied
        // below.
        OnCanResize(this, width, height, ok);
        if (!ok) return;
    }
    WinControl::SetBounds(left, top, width, height);
    if (resized && created_ && OnResize) OnResize(this);
}

}  // namespace ui
