/*
 * Plays both the user and the desktop: steps act on controls through ui::input, while the dialogs,
 * modal forms, shell calls and settings the application asks for come back here and are answered
 * from queues and maps. Expectations and modal scripts have to be queued before the step that
 * triggers them, because the answer is needed while that step is still running. Expectations are
 * used up strictly in order, scripts by matching the form. Mismatches go through Failure() to
 * Fail, and most steps then carry on; a failed lookup also throws.
 */
#include "testing/robot/Driver.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"

namespace robot {

namespace {
const char* KindName(ui::TMsgDlgType t) {
    switch (t) {
        case ui::mtWarning: return "warning";
        case ui::mtError: return "error";
        case ui::mtInformation: return "information";
        case ui::mtConfirmation: return "confirmation";
        case ui::mtCustom: return "plain";
    }
    // Reached only by a value outside the enumerators above, so a failure text can still be built.
    return "?";
}

// The request holds a set of buttons while an answer is a modal result, so the table ties one to
// the other. A box with Yes and No offers mrYes and mrNo but not mrCancel; a code missing from the
// table is never offered.
bool Offers(const ui::MessageRequest& r, int answer) {
    static constexpr std::pair<ui::TMsgDlgBtn, int> map[] = {
        {ui::mbOK, ui::mrOk},           {ui::mbCancel, ui::mrCancel},
        {ui::mbYes, ui::mrYes},         {ui::mbNo, ui::mrNo},
        {ui::mbAbort, ui::mrAbort},     {ui::mbRetry, ui::mrRetry},
        {ui::mbIgnore, ui::mrIgnore},   {ui::mbAll, ui::mrAll},
        {ui::mbNoToAll, ui::mrNoToAll}, {ui::mbYesToAll, ui::mrYesToAll},
        {ui::mbClose, ui::mrClose}};
    for (auto [b, code] : map)
        if (code == answer && r.buttons.Contains(b)) return true;
    return false;
}

// Forms that already existed when the driver was constructed. The destructor compares addresses
// with this list and leaves those forms alone.
std::vector<ui::Form*> g_formsBefore;
}  // namespace

// The services go in before Initialize, so that whatever it may ask of them is already answered
// here.
Driver::Driver(Render render) : rendering_(render == Render::Self) {
    ui::Application->SetDialogs(this);
    ui::Application->SetShell(this);
    ui::Application->SetClipboard(this);
    ui::Application->SetSettings(this);
    ui::Application->SetDesktop(this);
    ui::Application->SetModalRunner(this);
    ui::Application->SetTimers(&timers_);
    ui::Application->Initialize();
    previousOnException_ = ui::Application->OnException;
    previousMonitor_ = ui::Application->GetTransactionMonitor();
    // With Render::Keep the current renderer stays in place, and the destructor reads the same
    // flag to know that it has none to put back.
    if (rendering_) {
        previousRenderer_ = ui::CurrentRenderer();
        ui::SetRenderer(this);
    }
    // Taken after Initialize, so a form created by it counts as existing and survives the driver.
    g_formsBefore = ui::Application->Forms();
}

// Take and Run remove entries as they are used, so whatever remains in the two queues is unmet.
// This only builds texts; passing them to Fail is left to the caller.
std::vector<std::string> Driver::Unmet() const {
    std::vector<std::string> out;
    for (auto& e : expected_) out.push_back("Expected dialog was never shown: \"" + e.text + "\"");
    for (auto& s : scripts_) out.push_back("Modal script for " + s.key + " was never used");
    return out;
}

// Failures already recorded stay; only the queues that Unmet reads are emptied.
void Driver::ForgetExpectations() {
    expected_.clear();
    scripts_.clear();
}

// Forms are freed while the services are still installed, since their closing code may still ask
// for one. A Fail raised from here runs Driver's own version, because the derived part of the
// object is already gone.
Driver::~Driver() {
    // Windows left open on the application go, so the next run starts clean.
    std::vector<ui::Form*> left;
    // Collected into a separate list first, because freeing a form changes the list being walked.
    // A form with another owner is left to that owner.
    for (ui::Form* f : ui::Application->Forms())
        if (f->Owner() == ui::Application &&
            std::find(g_formsBefore.begin(), g_formsBefore.end(), f) == g_formsBefore.end())
            left.push_back(f);
    // Freeing one form can take others with it, so each pointer is looked up in the current list
    // again and skipped when it is no longer there.
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        auto& forms = ui::Application->Forms();
        if (std::find(forms.begin(), forms.end(), *it) != forms.end()) ui::Free(*it);
    }
    ui::Application->FreeReleased();
    if (rendering_) ui::SetRenderer(previousRenderer_);
    // base_ has a value only after SetNow, whose clock captures this; left installed, it would
    // read a destroyed driver.
    if (base_) core::SetClock({});
    core::SetMessagePresenter({});
    ui::Application->SetDialogs(nullptr);
    ui::Application->SetShell(nullptr);
    ui::Application->SetClipboard(nullptr);
    ui::Application->SetSettings(nullptr);
    ui::Application->SetDesktop(nullptr);
    ui::Application->SetModalRunner(nullptr);
    ui::Application->SetTimers(nullptr);
    // A plug-in playing a script keeps its error window and transaction monitor.
    ui::Application->OnException = rendering_ ? nullptr : previousOnException_;
    ui::Application->SetTransactionMonitor(rendering_ ? nullptr : previousMonitor_);
}

// ---- finding ------------------------------------------------------------------------------

ui::Component* Driver::FindDeep(ui::Component& root, std::string_view name) {
    // Each level is asked before its children, so a component found directly on the root wins over
    // one of the same name deeper down. Below that, the first branch in component order wins.
    if (ui::Component* c = root.FindComponent(name)) return c;
    for (int i = 0; i < root.ComponentCount(); ++i)
        if (ui::Component* c = FindDeep(*root.Components(i), name)) return c;
    return nullptr;
}

// A null `found` means the name does not exist; otherwise the name was right and the cast in Get
// failed, so the text gives the actual class.
void Driver::Missing(ui::Component& root, std::string_view name, ui::Component* found) {
    std::string msg = found ? std::string(name) + " is a " + found->ClassName() + ", not the kind asked for"
                            : std::string(name) + " not found on " + root.Name();
    Failure() << msg;
    // Get dereferences its pointer right after this call, so returning is not an option. The
    // failure is recorded first and is kept even if the exception is caught.
    throw std::logic_error(msg);
}

std::string Driver::Describe(const ui::Control& c) {
    return std::string(c.ClassName()) + " " + c.Name() + (c.Caption().empty() ? "" : " \"" + c.Caption() + "\"");
}

ui::Form& Driver::ActiveForm() {
    ui::Form* f = ui::Application->ActiveForm();
    if (!f) {
        Failure() << "No active form";
        throw std::logic_error("No active form");
    }
    return *f;
}

// ---- acting ---------------------------------------------------------------------------------

void Driver::Click(ui::Control& c) {
    // Checked ahead of the click so that the text can give the reason. A control that is both
    // hidden and disabled is reported as disabled.
    if (!c.Showing() || !c.Enabled()) {
        Failure() << "Cannot click " << Describe(c) << ": " << (c.Enabled() ? "hidden" : "disabled");
        return;
    }
    if (!ui::input::Click(c)) Failure() << "Click on " << Describe(c) << " did not happen (focus refused)";
}

void Driver::DblClick(ui::Control& c) {
    if (!ui::input::DblClick(c)) Failure() << "Double click on " << Describe(c) << " did not happen";
}

bool Driver::TryFocus(ui::Control& c) {
    // A control that already has the focus counts as a success without asking the input layer.
    if (c.Focused()) return true;
    return ui::input::Focus(c);
}

void Driver::Focus(ui::Control& c) {
    // Separates a control that can never take the focus now from one that could, but whose focus
    // change was refused.
    if (!c.CanFocus()) {
        Failure() << Describe(c) << " cannot take the focus";
        return;
    }
    if (!TryFocus(c)) Failure() << "Focus did not reach " << Describe(c);
}

void Driver::Type(ui::Control& c, const std::string& text) {
    Focus(c);
    // Focus has already reported the failure. Keys are sent to the form, not to the control, so
    // going on would type into whichever control still holds the focus.
    if (!c.Focused()) return;
    ui::input::TypeText(*c.ParentForm(), text);
}

void Driver::Replace(ui::Control& c, const std::string& text) {
    Focus(c);
    if (!c.Focused()) return;
    // Only a CustomEdit gets its content selected; for another kind of control the text is simply
    // typed.
    if (auto* e = dynamic_cast<ui::CustomEdit*>(&c)) e->SelectAll();
    // Typing an empty text would send no key and leave the old content, so Delete removes the
    // selection instead.
    if (text.empty()) ui::input::PressKey(*c.ParentForm(), ui::VK_DELETE);
    else ui::input::TypeText(*c.ParentForm(), text);
}

void Driver::Press(ui::Word key, ui::ShiftState shift) { ui::input::PressKey(ActiveForm(), key, shift); }

void Driver::Press(ui::Control& c, ui::Word key, ui::ShiftState shift) {
    Focus(c);
    if (c.Focused()) ui::input::PressKey(*c.ParentForm(), key, shift);
}

// As in the other grid steps, row and column go to the input layer unchecked; a false result
// becomes a failure and the caller carries on.
void Driver::ClickCell(ui::DBGrid& g, int row, ui::GridColumn* column, ui::ShiftState shift) {
    if (!ui::input::ClickCell(g, row, column, shift)) Failure() << "Cannot click a cell of " << Describe(g);
}

void Driver::DblClickCell(ui::DBGrid& g, int row, ui::GridColumn* column) {
    if (!ui::input::DblClickCell(g, row, column)) Failure() << "Cannot double-click a cell of " << Describe(g);
}

void Driver::ToggleCheck(ui::DBGrid& g, int row, ui::GridColumn* column) {
    if (!ui::input::ToggleCheck(g, row, column)) Failure() << "Cannot tick a cell of " << Describe(g);
}

void Driver::EditCell(ui::DBGrid& g, int row, ui::GridColumn* column, const std::string& text) {
    if (!ui::input::EditCell(g, row, column, text)) Failure() << "Cannot edit a cell of " << Describe(g);
}

void Driver::ClickCellButton(ui::DBGrid& g, int row, ui::GridColumn* column) {
    if (!ui::input::ClickCellButton(g, row, column)) Failure() << "Cannot click a cell button of " << Describe(g);
}

void Driver::FilterColumn(ui::DBGrid& g, ui::GridColumn* column, const std::optional<std::string>& text) {
    if (!ui::input::FilterColumn(g, column, text)) Failure() << "Cannot filter a column of " << Describe(g);
}

void Driver::ClickTitle(ui::DBGrid& g, ui::GridColumn* column) {
    if (!ui::input::ClickTitle(g, column)) Failure() << "Cannot click a title of " << Describe(g);
}

void Driver::ExpandGroup(ui::DBGrid& g, const std::string& groupKey, bool expanded) {
    if (!ui::input::ExpandGroup(g, groupKey, expanded)) Failure() << "Cannot expand a group of " << Describe(g);
}

void Driver::ExpandMasterRow(ui::DBGrid& g, int row, bool expanded) {
    if (!ui::input::ExpandMasterRow(g, row, expanded)) Failure() << "Cannot expand a row of " << Describe(g);
}

void Driver::ClickEditButton(ui::Control& edit, int buttonIndex) {
    if (!ui::input::ClickEditButton(edit, buttonIndex)) Failure() << "Cannot click the button of " << Describe(edit);
}

void Driver::PickDate(ui::CustomDateEdit& edit, core::TDateTime date) {
    if (!ui::input::PickDate(edit, date)) Failure() << "Cannot pick a date in " << Describe(edit);
}

void Driver::Select(ui::ComboBox& c, int index) {
    if (!ui::input::SelectItem(c, index)) Failure() << "Cannot choose entry " << index << " of " << Describe(c);
}

void Driver::Select(ui::ComboBox& c, const std::string& item) {
    int i = c.Items().IndexOf(item);
    // Reported here because the overload taking an index could only quote a number, not the entry
    // that was asked for.
    if (i < 0) {
        Failure() << Describe(c) << " has no entry \"" << item << "\"";
        return;
    }
    Select(c, i);
}

void Driver::Select(ui::RadioGroup& g, int index) {
    if (!ui::input::SelectItem(g, index)) Failure() << "Cannot choose entry " << index << " of " << Describe(g);
}

void Driver::Select(ui::ListBox& l, int index) {
    if (!ui::input::SelectItem(l, index)) Failure() << "Cannot choose entry " << index << " of " << Describe(l);
}

void Driver::SelectPage(ui::PageControl& pc, ui::TabSheet& page) {
    if (!ui::input::SelectPage(pc, page)) Failure() << "Page " << page.Name() << " was not activated";
}

// ---- dialogs ----------------------------------------------------------------------------------

void Driver::ExpectMessage(const std::string& text, int answer) {
    // No type accepts a message of any kind, and the false asks for the whole text to be equal,
    // not just a part of it.
    expected_.push_back({Kind::Message, std::nullopt, text, false, answer, {}, true});
}
void Driver::ExpectMessage(ui::TMsgDlgType type, const std::string& text, int answer) {
    expected_.push_back({Kind::Message, type, text, false, answer, {}, true});
}
void Driver::ExpectMessageContaining(const std::string& part, int answer) {
    expected_.push_back({Kind::Message, std::nullopt, part, true, answer, {}, true});
}
void Driver::ExpectInput(const std::string& prompt, std::optional<std::string> answer) {
    expected_.push_back({Kind::Input, std::nullopt, prompt, false, 0, std::move(answer), true});
}
void Driver::ExpectOpenFile(std::optional<std::string> file) {
    // The text is only a label for failure reports; OpenFile does not compare it with the dialog's
    // title. The save, folder and print expectations work the same way.
    expected_.push_back({Kind::OpenFile, std::nullopt, "open file", false, 0, std::move(file), true});
}
void Driver::ExpectSaveFile(std::optional<std::string> file) {
    expected_.push_back({Kind::SaveFile, std::nullopt, "save file", false, 0, std::move(file), true});
}
void Driver::ExpectFolder(std::optional<std::string> folder) {
    expected_.push_back({Kind::Folder, std::nullopt, "folder", false, 0, std::move(folder), true});
}
void Driver::ExpectPrintSetup(bool ok, std::string printer) {
    // `ok` alone decides between accepting and cancelling; an empty printer name leaves the
    // request's printer as it was.
    expected_.push_back({Kind::Print, std::nullopt, "print setup", false, 0, std::move(printer), ok});
}

// Only the front of the queue is considered. On a wrong kind it stays there: with an input and
// then a message queued, a message arriving first fails, and the input is still next.
std::optional<Driver::Expectation> Driver::Take(Kind kind, const std::string& what) {
    if (expected_.empty() || expected_.front().kind != kind) {
        Failure() << "Unexpected dialog: " << what
                  << (expected_.empty() ? std::string() : " (expected: \"" + expected_.front().text + "\")");
        return std::nullopt;
    }
    // Copied before pop_front, which destroys the element.
    Expectation e = expected_.front();
    expected_.pop_front();
    return e;
}

int Driver::Message(const ui::MessageRequest& r) {
    // Recorded before any check, so Messages() also holds the unexpected boxes.
    messages_.push_back(r);
    // A message expectation is used up here even if its text, type or answer turns out wrong
    // below, so the next message is compared with the next entry.
    auto e = Take(Kind::Message, std::string(KindName(r.type)) + " message \"" + r.text + "\"");
    // Unexpected: the most cautious answer the box offers.
    auto cautious = [&] {
        // A Yes/No box gives mrNo and a box with only OK gives mrOk. One with only Retry and
        // Ignore offers none of the three and falls through to mrCancel.
        for (int code : {ui::mrCancel, ui::mrNo, ui::mrOk})
            if (Offers(r, code)) return code;
        return ui::mrCancel;
    };
    if (!e) return cautious();
    bool textOk = e->contains ? r.text.find(e->text) != std::string::npos : r.text == e->text;
    // A question other than the one expected never gets the answer meant for it.
    if (!textOk) {
        Failure() << "Message text was \"" << r.text << "\", expected \"" << e->text << "\"";
        return cautious();
    }
    if (e->type && *e->type != r.type) {
        Failure() << "Message \"" << r.text << "\" is a " << KindName(r.type) << " message, expected "
                  << KindName(*e->type);
        return cautious();
    }
    // Expecting mrYes from a box that has only OK ends here, so the application never receives a
    // result its box could not produce.
    if (!Offers(r, e->answer)) {
        Failure() << "Message \"" << r.text << "\" does not offer the answer " << e->answer;
        return cautious();
    }
    return e->answer;
}

bool Driver::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    auto e = Take(Kind::Input, "input box \"" + caption + "\" / \"" + prompt + "\"");
    if (!e) return false;
    // Unlike in Message, a wrong prompt is reported but the prepared answer is still given.
    if (e->text != prompt) Failure() << "Input prompt was \"" << prompt << "\", expected \"" << e->text << "\"";
    // Cancelled: `value` keeps what the caller put in it.
    if (!e->value) return false;
    value = *e->value;
    return true;
}

bool Driver::OpenFile(ui::FileRequest& r) {
    auto e = Take(Kind::OpenFile, "open-file dialog \"" + r.title + "\"");
    if (!e || !e->value) return false;
    r.fileName = *e->value;
    // The list is filled as well, so a caller reading several files finds the one chosen.
    r.files = {r.fileName};
    return true;
}

bool Driver::SaveFile(ui::FileRequest& r) {
    auto e = Take(Kind::SaveFile, "save-file dialog \"" + r.title + "\"");
    if (!e || !e->value) return false;
    r.fileName = *e->value;
    return true;
}

bool Driver::SelectFolder(const std::string& caption, std::string& directory) {
    auto e = Take(Kind::Folder, "folder dialog \"" + caption + "\"");
    if (!e || !e->value) return false;
    directory = *e->value;
    return true;
}

bool Driver::PrintSetup(ui::PrintRequest& r) {
    auto e = Take(Kind::Print, "print dialog");
    if (!e || !e->ok) return false;
    if (e->value && !e->value->empty()) r.printer = *e->value;
    return true;
}

std::vector<std::string> Driver::MessageTexts() const {
    std::vector<std::string> out;
    for (auto& m : messages_) out.push_back(m.text);
    return out;
}

// ---- shell and settings --------------------------------------------------------------------------

bool Driver::Execute(const std::string& verb, const std::string& file, const std::string& parameters) {
    // Nothing is started; the call is only recorded and reported as successful. The parameters
    // stay one unsplit string, so "/a /b" becomes a single argument and an empty string becomes
    // none.
    shellCalls_.push_back({verb, file, parameters.empty() ? std::vector<std::string>{} : std::vector{parameters}});
    return true;
}

bool Driver::OpenUrl(const std::string& url) {
    shellCalls_.push_back({"url", url, {}});
    return true;
}

int Driver::RunAndWait(const std::string& program, const std::vector<std::string>& args, bool elevated) {
    shellCalls_.push_back({elevated ? "runas" : "run", program, args});
    // The handler gets a reference into shellCalls_, which holds only until another call is
    // appended.
    return OnRun ? OnRun(shellCalls_.back()) : 0;
}

bool Driver::KeyExists(const std::string& key) { return settings.count(key) > 0; }
bool Driver::ValueExists(const std::string& key, const std::string& name) {
    // Looked up with find because operator[] would create the key, and a mere read would then make
    // KeyExists true.
    auto it = settings.find(key);
    return it != settings.end() && it->second.count(name) > 0;
}
std::string Driver::ReadString(const std::string& key, const std::string& name) {
    auto it = settings.find(key);
    if (it == settings.end()) return {};
    auto v = it->second.find(name);
    return v == it->second.end() ? std::string() : v->second;
}
void Driver::WriteString(const std::string& key, const std::string& name, const std::string& value) {
    settings[key][name] = value;
}
// Removes the value but not its key, so KeyExists stays true after the last value is gone.
bool Driver::DeleteValue(const std::string& key, const std::string& name) {
    auto it = settings.find(key);
    return it != settings.end() && it->second.erase(name) > 0;
}

void Driver::ProcessMessages() {
    // The hook runs first, so forms it releases are freed in the same call.
    if (OnProcessMessages) OnProcessMessages();
    ui::Application->FreeReleased();
}

// ---- modal forms ------------------------------------------------------------------------------------

void Driver::OnModal(const std::string& classOrName, std::function<void(ui::Form&)> script) {
    scripts_.push_back({classOrName, std::move(script)});
}

void Driver::OnModalResult(const std::string& classOrName, ui::TModalResult result) {
    // Only sets the result; closing is left to Run, as with a script that clicks a button.
    OnModal(classOrName, [result](ui::Form& f) { f.SetModalResult(result); });
}

// Each pass uses up one script. When a script leaves no modal result, or the form refuses to
// close, the loop needs another queued script for the same form, which lets a test answer a
// refusal and try again.
void Driver::Run(ui::Form& form) {
    for (;;) {
        // Searches the whole queue, so scripts waiting for other forms do not block this one;
        // among several for the same form, the oldest runs first.
        auto it = std::find_if(scripts_.begin(), scripts_.end(), [&](const Script& s) {
            return ui::Component::SameName(s.key, form.ClassName()) || ui::Component::SameName(s.key, form.Name());
        });
        if (it == scripts_.end()) {
            Failure() << (form.ModalResult() == ui::mrNone ? "Unscripted modal form " : "Modal form still open: ")
                      << form.ClassName() << " " << form.Name() << " \"" << form.Caption() << "\"";
            // Cancelling lets the code that opened the form continue instead of waiting for a user
            // who will not come.
            form.SetModalResult(ui::mrCancel);
            bool closed = false;
            ui::Application->Dispatch(&form, [&] { closed = form.CloseModal(); });
            if (!closed) form.SetModalResult(ui::mrCancel);  // leave anyway: nobody is left to answer
            return;
        }
        // Moved out and erased before it runs, because the script may queue more scripts or open
        // another modal form that re-enters Run. Either changes scripts_ and would invalidate the
        // iterator.
        auto script = std::move(it->run);
        scripts_.erase(it);
        script(form);  // each robot step inside is an action of its own
        // The script may already have hidden the form itself, which leaves nothing to close.
        if (!form.Visible()) return;
        if (form.ModalResult() != ui::mrNone) {
            bool closed = false;
            ui::Application->Dispatch(&form, [&] { closed = form.CloseModal(); });
            if (closed) return;
        }
    }
}

void Driver::FormShown(ui::Form& form, bool modal) {
    // Copies the texts at the moment of showing, so the record outlives the form and does not
    // follow later caption changes.
    shown_.push_back({form.ClassName(), form.Name(), form.Caption(), modal});
}

// ---- time ---------------------------------------------------------------------------------------------

void Driver::SetNow(core::TDateTime now) {
    // Subtracts the virtual time already elapsed, so the clock reads exactly `now` at this moment.
    // With half a day on the timers and now = 100.0, base_ is 99.5 and the clock gives 99.5 + 0.5;
    // advancing a quarter of a day then gives 100.25.
    base_ = now - double(timers_.NowMs()) / double(core::MSecsPerDay);
    // base_ is read on each call, not captured by value, so the clock follows both Advance and a
    // later SetNow.
    core::SetClock([this] { return *base_ + double(timers_.NowMs()) / double(core::MSecsPerDay); });
}

void Driver::Advance(std::int64_t ms) {
    // Due timers fire inside this call, and the forms their handlers release are freed right after
    // it.
    timers_.Advance(ms);
    ui::Application->FreeReleased();
}

}  // namespace robot
