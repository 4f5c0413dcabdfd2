#pragma once
// The application object: the event dispatcher, the exception hook, the services,
// the forms that are open and the modal stack.
//
// Every user action (a click, a key, a focus move, a timer tick) runs through
// Dispatch. The outermost dispatch catches: core::EAbort ends the action in
// silence; any other exception goes to OnException (the system's error window),
// or to an error message when no handler is set. A transaction that the action
// opened and left open is rolled back first, so a failed action never leaves
// half its writes waiting for the next commit.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Services.h"

namespace ui {

class Form;

using ExceptionEvent = std::function<void(Component* sender, const std::exception& error)>;

// Lets the dispatcher see the module's database transaction without knowing it.
class TransactionMonitor {
public:
    virtual ~TransactionMonitor() = default;
    virtual bool InTransaction() = 0;
    virtual void Rollback() = 0;
};

class TApplication : public Component {
public:
    TApplication();
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // Installs core's message presenter so ShowAndAbort shows through the dialogs.
    void Initialize();

    const std::string& Title() const { return title_; }
    void SetTitle(std::string t) { title_ = std::move(t); }

    // ---- dispatch ----------------------------------------------------------------
    // Runs a user action; see the file comment. Nested calls run plainly.
    void Dispatch(Component* sender, const std::function<void()>& action);
    bool Dispatching() const { return depth_ > 0; }
    // The exception hook (null = show the message as an error box).
    ExceptionEvent OnException;
    void HandleException(Component* sender, const std::exception& error);
    void ShowException(const std::exception& error);
    void SetTransactionMonitor(TransactionMonitor* monitor) { monitor_ = monitor; }
    TransactionMonitor* GetTransactionMonitor() const { return monitor_; }

    // ---- forms ---------------------------------------------------------------------
    const std::vector<Form*>& Forms() const { return forms_; }
    Form* FindForm(std::string_view name) const;
    Form* ActiveForm() const;
    const std::vector<Form*>& ModalStack() const { return modal_; }
    Form* MainForm() const { return mainForm_; }
    void SetMainForm(Form* f) { mainForm_ = f; }

    // ---- services ------------------------------------------------------------------
    DialogService& Dialogs() { return *dialogs_; }
    ClipboardService& Clipboard() { return *clipboard_; }
    ShellService& Shell() { return *shell_; }
    SettingsService& Settings();
    DesktopService& Desktop() { return *desktop_; }
    TimerService& Timers() { return *timers_; }
    ModalRunner& Modal() { return *modal_runner_; }
    // Each setter takes a non-owning pointer; null restores the default.
    void SetDialogs(DialogService* s);
    void SetClipboard(ClipboardService* s);
    void SetShell(ShellService* s);
    void SetSettings(SettingsService* s);
    void SetDesktop(DesktopService* s);
    void SetTimers(TimerService* s);
    void SetModalRunner(ModalRunner* s);
    VirtualTimers& DefaultTimers() { return defaultTimers_; }

    void ProcessMessages() { desktop_->ProcessMessages(); }
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags = 0);
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // Called by forms.
    void FormCreated(Form* f);
    void FormDestroyed(Form* f);
    void PushModal(Form* f) { modal_.push_back(f); }
    // Runs the modal runner with a fresh dispatch level: each action inside the
    // modal loop is an outermost action of its own, as in a message loop.
    void RunModal(Form& f);
    void PopModal(Form* f);
    void Activate(Form* f);
    void FormHidden(Form* f);
    // Released forms are freed when the current action is over.
    void QueueRelease(Form* f);
    void FreeReleased();

private:
    std::string title_ = "Korva";
    int depth_ = 0;
    TransactionMonitor* monitor_ = nullptr;
    std::vector<Form*> forms_;
    std::vector<Form*> modal_;
    std::vector<Form*> zOrder_;  // shown forms, most recently activated last
    std::vector<Form*> released_;
    Form* active_ = nullptr;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;

    UnattendedDialogs defaultDialogs_;
    MemoryClipboard defaultClipboard_;
    DesktopShell defaultShell_;
    std::unique_ptr<FileSettings> defaultSettings_;
    HeadlessDesktop defaultDesktop_;
    VirtualTimers defaultTimers_;
    NoModalRunner defaultModal_;
    DialogService* dialogs_;
    ClipboardService* clipboard_;
    ShellService* shell_;
    SettingsService* settings_ = nullptr;
    DesktopService* desktop_;
    TimerService* timers_;
    ModalRunner* modal_runner_;
};

// The module's application object (each plug-in library has its own).
extern TApplication* const Application;

// Shorthand for Application->Dispatch.
inline void Dispatch(Component* sender, const std::function<void()>& action) { Application->Dispatch(sender, action); }

// The screen: the application-wide cursor and the desktop size.
class TScreen {
public:
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    int Width() const;
    int Height() const;
    Form* ActiveForm() const;
    int FormCount() const;
    Form* Forms(int i) const;

private:
    TCursor cursor_ = TCursor::crDefault;
};
extern TScreen* const Screen;

// Sets the screen cursor for a scope and puts the previous one back, also on errors.
class WaitCursor {
public:
    explicit WaitCursor(TCursor cursor = TCursor::crHourGlass);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    TCursor previous_;
};

// Creates a form and runs its creation events; an error there frees it again.
// With `variable`, the pointer is set now and cleared when the form is freed.
template <class T, class... Args>
T* CreateForm(Component* owner, Args&&... args);
template <class T, class... Args>
T* CreateForm(Component* owner, T*& variable, Args&&... args);

}  // namespace ui

#include "platform/ui/Form.h"

namespace ui {

namespace detail {
// The form's create handler runs once it is whole; a form whose create fails is freed.
template <class T>
T* FinishCreate(T* form) {
    try {
        form->AfterConstruction();
    } catch (...) {
        Free(form);
        throw;
    }
    return form;
}
}  // namespace detail

template <class T, class... Args>
T* CreateForm(Component* owner, Args&&... args) {
    return detail::FinishCreate(new T(owner, std::forward<Args>(args)...));
}

template <class T, class... Args>
T* CreateForm(Component* owner, T*& variable, Args&&... args) {
    T* form = new T(owner, std::forward<Args>(args)...);
    variable = form;
    form->ClearOnFree(variable);
    return detail::FinishCreate(form);
}

}  // namespace ui
