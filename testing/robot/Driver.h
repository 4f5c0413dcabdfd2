#pragma once
// The robot's core: drives windows the way a user would and answers for the
// desktop, with no test framework behind it. It installs itself as the
// application's dialog, shell, clipboard, settings, desktop, timer and modal
// services for its lifetime, and as the renderer when asked to (tests without a
// display; a plug-in playing a script keeps its Qt renderer). A failure goes to
// Fail(): recorded here, a test failure in uitest::Robot.
//
//   robot::Driver robot;
//   robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
//       robot.Type(robot.Get<ui::Edit>(f, "Word_Search"), "FRIGO");
//       robot.Click(robot.Get(f, "B_OK"));
//   });
//   robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
//   robot.Click(robot.Get(*F_Cadastro, "B_Exclui"));
//
// A dialog nobody expected, a modal form with no script, an answer the dialog does
// not offer and an expectation left unmet are failures that quote the text.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Services.h"

namespace ui {
class ComboBox;
class RadioGroup;
class ListBox;
class PageControl;
class TabSheet;
class DBGrid;
class GridColumn;
class CustomDateEdit;
}  // namespace ui

namespace robot {

class Driver : public ui::DialogService,
               public ui::ShellService,
               public ui::ClipboardService,
               public ui::SettingsService,
               public ui::DesktopService,
               public ui::ModalRunner,
               public ui::Renderer {
public:
    enum class Render { Self, Keep };
    explicit Driver(Render render = Render::Self);
    ~Driver() override;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // ---- failures ------------------------------------------------------------------------
    // Every failure of a step or an expectation; the default keeps the texts.
    virtual void Fail(const std::string& message) { failures_.push_back(message); }
    const std::vector<std::string>& Failures() const { return failures_; }
    // Expected dialogs never shown and modal scripts never used, as failure texts.
    std::vector<std::string> Unmet() const;
    // Forgets what is still expected (a run that stops at a failure).
    void ForgetExpectations();

    // ---- finding ----------------------------------------------------------------------
    // A component by name anywhere below `root` in the ownership tree; a missing or
    // mistyped one fails (and throws, so the caller stops there).
    template <class T = ui::Control>
    T& Get(ui::Component& root, std::string_view name) {
        ui::Component* c = FindDeep(root, name);
        T* t = dynamic_cast<T*>(c);
        if (!t) Missing(root, name, c);
        return *t;
    }
    static ui::Component* FindDeep(ui::Component& root, std::string_view name);
    // The active form (the top modal one while a modal script runs).
    ui::Form& ActiveForm();

    // ---- acting (each step is one user action) --------------------------------------
    void Click(ui::Control& c);
    void DblClick(ui::Control& c);
    void Focus(ui::Control& c);                                          // fails when the exit protocol refuses
    bool TryFocus(ui::Control& c);                                       // the same, reporting instead of failing
    void Type(ui::Control& c, const std::string& text);                  // focuses, then types at the caret
    void Replace(ui::Control& c, const std::string& text);               // focuses, selects all, types
    void Press(ui::Word key, ui::ShiftState shift = 0);                  // on the active form
    void Press(ui::Control& c, ui::Word key, ui::ShiftState shift = 0);  // focuses first
    void Select(ui::ComboBox& c, int index);
    void Select(ui::ComboBox& c, const std::string& item);
    void Select(ui::RadioGroup& g, int index);
    void Select(ui::ListBox& l, int index);
    void SelectPage(ui::PageControl& pc, ui::TabSheet& page);
    // Grids (rows are display rows: after filters, sorting and grouping).
    void ClickCell(ui::DBGrid& g, int row, ui::GridColumn* column, ui::ShiftState shift = 0);
    void DblClickCell(ui::DBGrid& g, int row, ui::GridColumn* column);
    void ToggleCheck(ui::DBGrid& g, int row, ui::GridColumn* column);
    void EditCell(ui::DBGrid& g, int row, ui::GridColumn* column, const std::string& text);
    void ClickCellButton(ui::DBGrid& g, int row, ui::GridColumn* column);
    void ClickTitle(ui::DBGrid& g, ui::GridColumn* column);
    // The header filter: the rows showing the text in the column; none clears it.
    void FilterColumn(ui::DBGrid& g, ui::GridColumn* column, const std::optional<std::string>& text);
    void ExpandGroup(ui::DBGrid& g, const std::string& groupKey, bool expanded = true);
    void ExpandMasterRow(ui::DBGrid& g, int row, bool expanded = true);
    // Editors: the ellipsis button, a day from the calendar.
    void ClickEditButton(ui::Control& edit, int buttonIndex = 0);
    void PickDate(ui::CustomDateEdit& edit, core::TDateTime date);

    // ---- dialogs -----------------------------------------------------------------------
    // The next message must have this text (and kind); it is answered with `answer`.
    void ExpectMessage(const std::string& text, int answer = ui::mrOk);
    void ExpectMessage(ui::TMsgDlgType type, const std::string& text, int answer = ui::mrOk);
    void ExpectMessageContaining(const std::string& part, int answer = ui::mrOk);
    // nullopt answers Cancel.
    void ExpectInput(const std::string& prompt, std::optional<std::string> answer);
    void ExpectOpenFile(std::optional<std::string> file);
    void ExpectSaveFile(std::optional<std::string> file);
    void ExpectFolder(std::optional<std::string> folder);
    void ExpectPrintSetup(bool ok, std::string printer = {});
    int PendingExpectations() const { return int(expected_.size()); }

    // ---- modal forms ---------------------------------------------------------------------
    // The next modal run of a form with this class name or component name runs the
    // script; the form closes when the script leaves it with a modal result.
    void OnModal(const std::string& classOrName, std::function<void(ui::Form&)> script);
    // As OnModal, with no actions: just the result.
    void OnModalResult(const std::string& classOrName, ui::TModalResult result);

    // ---- time ----------------------------------------------------------------------------
    // Moves the virtual clock: due timers fire, and Now() moves along when pinned.
    void Advance(std::int64_t ms);
    void SetNow(core::TDateTime now);  // pins core's clock to the robot's time
    // Lets a test inject input while the code pumps messages.
    std::function<void()> OnProcessMessages;

    // ---- what was shown ------------------------------------------------------------------
    const std::vector<ui::MessageRequest>& Messages() const { return messages_; }
    std::vector<std::string> MessageTexts() const;
    struct Shown {
        std::string className, name, caption;
        bool modal;
    };
    const std::vector<Shown>& FormsShown() const { return shown_; }
    struct ShellCall {
        std::string verb, target;
        std::vector<std::string> args;
    };
    const std::vector<ShellCall>& ShellCalls() const { return shellCalls_; }
    std::function<int(const ShellCall&)> OnRun;  // exit code of RunAndWait (0 without)
    int Beeps() const { return beeps_; }
    std::vector<ui::TCursor> cursors;  // every cursor change, in order
    std::vector<std::string> printers{"Impressora Padrão", "Matricial"};
    std::map<std::string, std::map<std::string, std::string>> settings;  // key -> name -> value

    // ---- services (called by the application) -------------------------------------------
    int Message(const ui::MessageRequest& request) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFile(ui::FileRequest& request) override;
    bool SaveFile(ui::FileRequest& request) override;
    bool SelectFolder(const std::string& caption, std::string& directory) override;
    bool PrintSetup(ui::PrintRequest& request) override;
    bool Execute(const std::string& verb, const std::string& file, const std::string& parameters) override;
    bool OpenUrl(const std::string& url) override;
    int RunAndWait(const std::string& program, const std::vector<std::string>& args, bool elevated) override;
    std::string AsText() override { return clipboard_; }
    void SetAsText(const std::string& text) override { clipboard_ = text; }
    bool KeyExists(const std::string& key) override;
    bool ValueExists(const std::string& key, const std::string& name) override;
    std::string ReadString(const std::string& key, const std::string& name) override;
    void WriteString(const std::string& key, const std::string& name, const std::string& value) override;
    bool DeleteValue(const std::string& key, const std::string& name) override;
    void CursorChanged(ui::TCursor c) override { cursors.push_back(c); }
    void Beep() override { ++beeps_; }
    int ScreenWidth() override { return 1366; }
    int ScreenHeight() override { return 768; }
    void ProcessMessages() override;
    std::vector<std::string> Printers() override { return printers; }
    std::string DefaultPrinter() override { return printers.empty() ? "" : printers.front(); }
    void Run(ui::Form& form) override;
    void ControlCreated(ui::Component&) override {}
    void ControlDestroyed(ui::Component&) override {}
    void ParentChanged(ui::Control&) override {}
    void PropertyChanged(ui::Component&, ui::Prop) override {}
    void PopupRequested(ui::Component&, int, int) override {}
    void FocusChanged(ui::Form&, ui::Control*) override {}
    void FormShown(ui::Form& form, bool modal) override;
    void FormHidden(ui::Form&) override {}

private:
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Print };
    struct Expectation {
        Kind kind;
        std::optional<ui::TMsgDlgType> type;
        std::string text;
        bool contains = false;
        int answer = ui::mrOk;
        std::optional<std::string> value;
        bool ok = true;
    };
    struct Script {
        std::string key;
        std::function<void(ui::Form&)> run;
    };
    std::optional<Expectation> Take(Kind kind, const std::string& what);
    [[noreturn]] void Missing(ui::Component& root, std::string_view name, ui::Component* found);
    static std::string Describe(const ui::Control& c);
    // Failure() << "text" << value; reports when the statement ends.
    class FailureText {
    public:
        explicit FailureText(Driver& d) : d_(d) {}
        ~FailureText() { d_.Fail(text_.str()); }
        template <class T>
        FailureText& operator<<(const T& v) {
            text_ << v;
            return *this;
        }

    private:
        Driver& d_;
        std::ostringstream text_;
    };
    FailureText Failure() { return FailureText(*this); }

    std::deque<Expectation> expected_;
    std::deque<Script> scripts_;
    std::vector<ui::MessageRequest> messages_;
    std::vector<Shown> shown_;
    std::vector<ShellCall> shellCalls_;
    std::string clipboard_;
    int beeps_ = 0;
    ui::VirtualTimers timers_;
    std::optional<core::TDateTime> base_;
    ui::Renderer* previousRenderer_ = nullptr;
    bool rendering_ = true;
    ui::ExceptionEvent previousOnException_;
    ui::TransactionMonitor* previousMonitor_ = nullptr;
    std::vector<std::string> failures_;
};

}  // namespace robot
