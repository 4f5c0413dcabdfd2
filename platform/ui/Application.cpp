/*
 * Keeps the single application and screen objects, through which user actions, forms, modal
 * windows and replaceable services are coordinated. Dispatch wraps an action so that the outermost
 * call alone handles errors, undoes a transaction left open and then frees forms queued by
 * QueueRelease. RunModal starts a new outermost level for the actions inside a modal window. Forms
 * report their creation, hiding and destruction here, which keeps the lists and the active form
 * current. TScreen holds the cursor and otherwise forwards to the application and its desktop
 * service.
 */
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace ui {

namespace {
TApplication& TheApplication() {
    static TApplication app;
    return app;
}
TScreen& TheScreen() {
    static TScreen screen;
    return screen;
}
}  // namespace

// Initialised in this order, so the application is built before the screen and destroyed after it.
TApplication* const Application = &TheApplication();
TScreen* const Screen = &TheScreen();

TApplication::TApplication()
    : dialogs_(&defaultDialogs_), clipboard_(&defaultClipboard_), shell_(&defaultShell_), desktop_(&defaultDesktop_),
      timers_(&defaultTimers_), modal_runner_(&defaultModal_) {}

TApplication::~TApplication() {
    // Owned forms go while the lists they report to still exist.
    while (ComponentCount() > 0) Free(Components(ComponentCount() - 1));
}

// Core messages reach the dialogs only after this has run, since it installs the presenter that
// core calls.
void TApplication::Initialize() {
    core::SetMessagePresenter([](const std::string& text, core::MsgKind kind) {
        switch (kind) {
            case core::MsgKind::Plain: ShowMessage(text); break;
            case core::MsgKind::Information: MessageDlg(text, mtInformation, {mbOK}); break;
            case core::MsgKind::Warning: MessageDlg(text, mtWarning, {mbOK}); break;
            case core::MsgKind::Error: MessageDlg(text, mtError, {mbOK}); break;
        }
    });
}

// ---- dispatch ---------------------------------------------------------------------

void TApplication::Dispatch(Component* sender, const std::function<void()>& action) {
    // A nested action runs bare: its exception travels up to the outermost Dispatch, so one
    // failure gives one rollback and one message.
    if (depth_ > 0) {
        action();
        return;
    }
    // A transaction already open before the action belongs to a caller and is left alone. This
    // happens when an action opens one and then shows a modal form whose own actions fail.
    const bool hadTransaction = monitor_ && monitor_->InTransaction();
    auto dangling = [&] {
        // The action failed with its own transaction still open: undo it now rather
        // than let the next commit write half an action.
        if (monitor_ && !hadTransaction && monitor_->InTransaction()) {
            // A failing rollback is swallowed so that the action's original error is the one
            // reported.
            try {
                monitor_->Rollback();
            } catch (...) {}
        }
    };
    ++depth_;
    try {
        action();
        // Lowered on each path before any error is shown, so that actions dispatched while the
        // error window is open count as outermost and get their own handling.
        --depth_;
    } catch (const core::EAbort&) {
        --depth_;
        dangling();
    } catch (const std::exception& e) {
        --depth_;
        dangling();
        HandleException(sender, e);
    } catch (...) {
        --depth_;
        dangling();
        HandleException(sender, core::Exception("Unknown error"));
    }
    FreeReleased();
}

// An EAbort stays silent, whether it is the error itself or is thrown by OnException. With a
// handler installed the plain box appears only if that handler throws another standard exception.
void TApplication::HandleException(Component* sender, const std::exception& error) {
    if (dynamic_cast<const core::EAbort*>(&error)) return;
    if (OnException) {
        try {
            OnException(sender, error);
            return;
        } catch (const core::EAbort&) {
            return;
        } catch (const std::exception& e) {
            ShowException(e);  // the error window itself failed: plain box
            return;
        }
    }
    ShowException(error);
}

void TApplication::ShowException(const std::exception& error) {
    MessageRequest r;
    r.type = mtError;
    r.text = error.what();
    r.caption = title_;
    r.buttons = {mbOK};
    r.defaultButton = mbOK;
    dialogs_->Message(r);
}

// Called from a handler, depth_ is typically 1; without the reset, actions in the modal window
// would count as nested and their errors would unwind through the modal loop into the caller. The
// old depth comes back on both exits.
void TApplication::RunModal(Form& f) {
    const int saved = depth_;
    depth_ = 0;
    try {
        modal_runner_->Run(f);
    } catch (...) {
        depth_ = saved;
        throw;
    }
    depth_ = saved;
}

// ---- forms ------------------------------------------------------------------------

void TApplication::FormCreated(Form* f) { forms_.push_back(f); }

// Removes the form from each list and pointer that could still refer to it. Unlike FormHidden, it
// does not pick a new active form.
void TApplication::FormDestroyed(Form* f) {
    std::erase(forms_, f);
    std::erase(modal_, f);
    std::erase(zOrder_, f);
    std::erase(released_, f);
    if (active_ == f) active_ = nullptr;
    if (mainForm_ == f) mainForm_ = nullptr;
}

Form* TApplication::FindForm(std::string_view name) const {
    for (Form* f : forms_)
        if (Component::SameName(f->Name(), name)) return f;
    return nullptr;
}

Form* TApplication::ActiveForm() const { return active_; }

// Removes the topmost entry for f, which need not be the top of the stack. A reverse iterator's
// base() lies one element past it, hence the std::next: with modal_ holding A, B and f being A,
// the result is begin(), which is A. An absent form changes nothing.
void TApplication::PopModal(Form* f) {
    auto it = std::find(modal_.rbegin(), modal_.rend(), f);
    if (it != modal_.rend()) modal_.erase(std::next(it).base());
}

// The end of zOrder_ is the top window. The old form is deactivated first, and active_ is set
// before f->SetActive(true) so that code run by that call already sees f as the active form.
void TApplication::Activate(Form* f) {
    if (active_ == f && f->Active()) return;
    if (active_ && active_ != f) active_->SetActive(false);
    std::erase(zOrder_, f);
    zOrder_.push_back(f);
    active_ = f;
    f->SetActive(true);
}

void TApplication::FormHidden(Form* f) {
    std::erase(zOrder_, f);
    if (active_ != f) return;
    // Cleared first, so that Activate below does not call SetActive(false) on the form just
    // hidden.
    active_ = nullptr;
    // The window below takes over: the top modal form, else the last one shown.
    Form* next = nullptr;
    // f may still be on the modal stack at this point, so it is skipped by name here; it has
    // already left zOrder_.
    for (auto it = modal_.rbegin(); it != modal_.rend() && !next; ++it)
        if (*it != f && (*it)->Visible()) next = *it;
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend() && !next; ++it)
        if ((*it)->Visible()) next = *it;
    if (next) Activate(next);
}

// Queuing the same form twice has no further effect, so it is freed once.
void TApplication::QueueRelease(Form* f) {
    if (std::find(released_.begin(), released_.end(), f) == released_.end()) released_.push_back(f);
}

void TApplication::FreeReleased() {
    // Only between outermost actions: a released form may still have a handler, or
    // a caller waiting in ShowModal, further up the stack.
    if (depth_ > 0 || !modal_.empty()) return;
    // Each form leaves the list before it is freed, and the list is tested afresh every time,
    // because destroying a form can change released_ through FormDestroyed or QueueRelease.
    while (!released_.empty()) {
        Form* f = released_.front();
        released_.erase(released_.begin());
        Free(f);
    }
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    MessageRequest r;
    r.messageBox = true;
    r.flags = flags;
    r.text = text;
    r.caption = caption;
    // The flags pack three choices into hex digits: the lowest picks the buttons, the next the
    // icon and the third the default button. Unlisted values fall back to a lone OK and to
    // mtCustom.
    switch (flags & 0xF) {
        case MB_OKCANCEL: r.buttons = mbOKCancel; break;
        case MB_ABORTRETRYIGNORE: r.buttons = mbAbortRetryIgnore; break;
        case MB_YESNOCANCEL: r.buttons = mbYesNoCancel; break;
        case MB_YESNO: r.buttons = mbYesNo; break;
        case MB_RETRYCANCEL: r.buttons = {mbRetry, mbCancel}; break;
        default: r.buttons = {mbOK}; break;
    }
    switch (flags & 0xF0) {
        case MB_ICONERROR: r.type = mtError; break;
        case MB_ICONQUESTION: r.type = mtConfirmation; break;
        case MB_ICONWARNING: r.type = mtWarning; break;
        case MB_ICONINFORMATION: r.type = mtInformation; break;
        default: r.type = mtCustom; break;
    }
    // The n-th button of the set is the default one.
    static constexpr TMsgDlgBtn order[] = {mbOK, mbYes, mbNo, mbAbort, mbRetry, mbIgnore, mbCancel};
    std::vector<TMsgDlgBtn> inSet;
    for (TMsgDlgBtn b : order)
        if (r.buttons.Contains(b)) inSet.push_back(b);
    // Set order as the box shows them: Yes No Cancel / OK Cancel / Abort Retry Ignore.
    std::stable_sort(inSet.begin(), inSet.end(), [](TMsgDlgBtn a, TMsgDlgBtn b) {
        auto rank = [](TMsgDlgBtn x) {
            switch (x) {
                case mbOK:
                case mbYes:
                case mbAbort: return 0;
                case mbNo:
                case mbRetry: return 1;
                case mbIgnore: return 2;
                case mbCancel: return 3;
                default: return 4;
            }
        };
        return rank(a) < rank(b);
    });
    // With MB_YESNO and 0x100 the index is 1 and No becomes the default. An index past the set,
    // such as 0x200 with the same two buttons, falls back to the first one.
    size_t index = (flags & 0xF00) >> 8;
    r.defaultButton = index < inSet.size() ? inSet[index] : inSet.front();
    return dialogs_->Message(r);
}

// ---- services -----------------------------------------------------------------------

SettingsService& TApplication::Settings() {
    // The file-backed settings are created on the first call made without an installed service,
    // and then kept. SetSettings with null returns to them.
    if (!settings_) {
        if (!defaultSettings_) defaultSettings_ = std::make_unique<FileSettings>();
        return *defaultSettings_;
    }
    return *settings_;
}

// Null puts the built-in service back, so the pointer can be used without a check. The same holds
// for the setters below except SetSettings, where null is stored and resolved in Settings.
void TApplication::SetDialogs(DialogService* s) { dialogs_ = s ? s : &defaultDialogs_; }
void TApplication::SetClipboard(ClipboardService* s) { clipboard_ = s ? s : &defaultClipboard_; }
void TApplication::SetShell(ShellService* s) { shell_ = s ? s : &defaultShell_; }
void TApplication::SetSettings(SettingsService* s) { settings_ = s; }
void TApplication::SetDesktop(DesktopService* s) { desktop_ = s ? s : &defaultDesktop_; }
void TApplication::SetTimers(TimerService* s) { timers_ = s ? s : &defaultTimers_; }
void TApplication::SetModalRunner(ModalRunner* s) { modal_runner_ = s ? s : &defaultModal_; }

// ---- screen -------------------------------------------------------------------------

void TScreen::SetCursor(TCursor c) {
    // The desktop is told only about real changes.
    if (c == cursor_) return;
    cursor_ = c;
    Application->Desktop().CursorChanged(c);
}
int TScreen::Width() const { return Application->Desktop().ScreenWidth(); }
int TScreen::Height() const { return Application->Desktop().ScreenHeight(); }
Form* TScreen::ActiveForm() const { return Application->ActiveForm(); }
int TScreen::FormCount() const { return int(Application->Forms().size()); }
// An index out of range throws; a negative one does too, as it turns into a huge size_t.
Form* TScreen::Forms(int i) const { return Application->Forms().at(size_t(i)); }

// Restores whatever cursor was set before, not a fixed default, so nested instances unwind
// correctly as long as they end in reverse order, as scopes do.
WaitCursor::WaitCursor(TCursor cursor) : previous_(Screen->Cursor()) { Screen->SetCursor(cursor); }
WaitCursor::~WaitCursor() { Screen->SetCursor(previous_); }

}  // namespace ui
