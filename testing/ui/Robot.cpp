#include "testing/ui/Robot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"

namespace uitest {

namespace {
const char* KindName(ui::TMsgDlgType t) {
    switch (t) {
        case ui::mtWarning: return "warning";
        case ui::mtError: return "error";
        case ui::mtInformation: return "information";
        case ui::mtConfirmation: return "confirmation";
        case ui::mtCustom: return "plain";
    }
    return "?";
}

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

std::vector<ui::Form*> g_formsBefore;
}  // namespace

Robot::Robot() {
    ui::Application->SetDialogs(this);
    ui::Application->SetShell(this);
    ui::Application->SetClipboard(this);
    ui::Application->SetSettings(this);
    ui::Application->SetDesktop(this);
    ui::Application->SetModalRunner(this);
    ui::Application->SetTimers(&timers_);
    ui::Application->Initialize();
    previousRenderer_ = ui::CurrentRenderer();
    ui::SetRenderer(this);
    g_formsBefore = ui::Application->Forms();
}

Robot::~Robot() {
    for (auto& e : expected_) ADD_FAILURE() << "Expected dialog was never shown: \"" << e.text << "\"";
    for (auto& s : scripts_) ADD_FAILURE() << "Modal script for " << s.key << " was never used";
    // Windows the test left open on the application go, so the next test starts clean.
    std::vector<ui::Form*> left;
    for (ui::Form* f : ui::Application->Forms())
        if (f->Owner() == ui::Application &&
            std::find(g_formsBefore.begin(), g_formsBefore.end(), f) == g_formsBefore.end())
            left.push_back(f);
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        auto& forms = ui::Application->Forms();
        if (std::find(forms.begin(), forms.end(), *it) != forms.end()) ui::Free(*it);
    }
    ui::Application->FreeReleased();
    ui::SetRenderer(previousRenderer_);
    if (base_) core::SetClock({});
    core::SetMessagePresenter({});
    ui::Application->SetDialogs(nullptr);
    ui::Application->SetShell(nullptr);
    ui::Application->SetClipboard(nullptr);
    ui::Application->SetSettings(nullptr);
    ui::Application->SetDesktop(nullptr);
    ui::Application->SetModalRunner(nullptr);
    ui::Application->SetTimers(nullptr);
    ui::Application->OnException = nullptr;
    ui::Application->SetTransactionMonitor(nullptr);
}

// ---- finding ------------------------------------------------------------------------------

ui::Component* Robot::FindDeep(ui::Component& root, std::string_view name) {
    if (ui::Component* c = root.FindComponent(name)) return c;
    for (int i = 0; i < root.ComponentCount(); ++i)
        if (ui::Component* c = FindDeep(*root.Components(i), name)) return c;
    return nullptr;
}

void Robot::Missing(ui::Component& root, std::string_view name, ui::Component* found) {
    std::string msg = found ? std::string(name) + " is a " + found->ClassName() + ", not the kind asked for"
                            : std::string(name) + " not found on " + root.Name();
    ADD_FAILURE() << msg;
    throw std::logic_error(msg);
}

std::string Robot::Describe(const ui::Control& c) {
    return std::string(c.ClassName()) + " " + c.Name() + (c.Caption().empty() ? "" : " \"" + c.Caption() + "\"");
}

ui::Form& Robot::ActiveForm() {
    ui::Form* f = ui::Application->ActiveForm();
    if (!f) {
        ADD_FAILURE() << "No active form";
        throw std::logic_error("No active form");
    }
    return *f;
}

// ---- acting ---------------------------------------------------------------------------------

void Robot::Click(ui::Control& c) {
    if (!c.Showing() || !c.Enabled()) {
        ADD_FAILURE() << "Cannot click " << Describe(c) << ": " << (c.Enabled() ? "hidden" : "disabled");
        return;
    }
    if (!ui::input::Click(c)) ADD_FAILURE() << "Click on " << Describe(c) << " did not happen (focus refused)";
}

void Robot::DblClick(ui::Control& c) {
    if (!ui::input::DblClick(c)) ADD_FAILURE() << "Double click on " << Describe(c) << " did not happen";
}

bool Robot::TryFocus(ui::Control& c) {
    if (c.Focused()) return true;
    return ui::input::Focus(c);
}

void Robot::Focus(ui::Control& c) {
    if (!c.CanFocus()) {
        ADD_FAILURE() << Describe(c) << " cannot take the focus";
        return;
    }
    if (!TryFocus(c)) ADD_FAILURE() << "Focus did not reach " << Describe(c);
}

void Robot::Type(ui::Control& c, const std::string& text) {
    Focus(c);
    if (!c.Focused()) return;
    ui::input::TypeText(*c.ParentForm(), text);
}

void Robot::Replace(ui::Control& c, const std::string& text) {
    Focus(c);
    if (!c.Focused()) return;
    if (auto* e = dynamic_cast<ui::CustomEdit*>(&c)) e->SelectAll();
    if (text.empty()) ui::input::PressKey(*c.ParentForm(), ui::VK_DELETE);
    else ui::input::TypeText(*c.ParentForm(), text);
}

void Robot::Press(ui::Word key, ui::ShiftState shift) { ui::input::PressKey(ActiveForm(), key, shift); }

void Robot::Press(ui::Control& c, ui::Word key, ui::ShiftState shift) {
    Focus(c);
    if (c.Focused()) ui::input::PressKey(*c.ParentForm(), key, shift);
}

void Robot::ClickCell(ui::DBGrid& g, int row, ui::GridColumn* column, ui::ShiftState shift) {
    if (!ui::input::ClickCell(g, row, column, shift)) ADD_FAILURE() << "Cannot click a cell of " << Describe(g);
}

void Robot::DblClickCell(ui::DBGrid& g, int row, ui::GridColumn* column) {
    if (!ui::input::DblClickCell(g, row, column)) ADD_FAILURE() << "Cannot double-click a cell of " << Describe(g);
}

void Robot::ToggleCheck(ui::DBGrid& g, int row, ui::GridColumn* column) {
    if (!ui::input::ToggleCheck(g, row, column)) ADD_FAILURE() << "Cannot tick a cell of " << Describe(g);
}

void Robot::EditCell(ui::DBGrid& g, int row, ui::GridColumn* column, const std::string& text) {
    if (!ui::input::EditCell(g, row, column, text)) ADD_FAILURE() << "Cannot edit a cell of " << Describe(g);
}

void Robot::ClickCellButton(ui::DBGrid& g, int row, ui::GridColumn* column) {
    if (!ui::input::ClickCellButton(g, row, column)) ADD_FAILURE() << "Cannot click a cell button of " << Describe(g);
}

void Robot::ClickTitle(ui::DBGrid& g, ui::GridColumn* column) {
    if (!ui::input::ClickTitle(g, column)) ADD_FAILURE() << "Cannot click a title of " << Describe(g);
}

void Robot::ExpandGroup(ui::DBGrid& g, const std::string& groupKey, bool expanded) {
    if (!ui::input::ExpandGroup(g, groupKey, expanded)) ADD_FAILURE() << "Cannot expand a group of " << Describe(g);
}

void Robot::ExpandMasterRow(ui::DBGrid& g, int row, bool expanded) {
    if (!ui::input::ExpandMasterRow(g, row, expanded)) ADD_FAILURE() << "Cannot expand a row of " << Describe(g);
}

void Robot::ClickEditButton(ui::Control& edit, int buttonIndex) {
    if (!ui::input::ClickEditButton(edit, buttonIndex))
        ADD_FAILURE() << "Cannot click the button of " << Describe(edit);
}

void Robot::PickDate(ui::CustomDateEdit& edit, core::TDateTime date) {
    if (!ui::input::PickDate(edit, date)) ADD_FAILURE() << "Cannot pick a date in " << Describe(edit);
}

void Robot::Select(ui::ComboBox& c, int index) {
    if (!ui::input::SelectItem(c, index)) ADD_FAILURE() << "Cannot choose entry " << index << " of " << Describe(c);
}

void Robot::Select(ui::ComboBox& c, const std::string& item) {
    int i = c.Items().IndexOf(item);
    if (i < 0) {
        ADD_FAILURE() << Describe(c) << " has no entry \"" << item << "\"";
        return;
    }
    Select(c, i);
}

void Robot::Select(ui::RadioGroup& g, int index) {
    if (!ui::input::SelectItem(g, index)) ADD_FAILURE() << "Cannot choose entry " << index << " of " << Describe(g);
}

void Robot::Select(ui::ListBox& l, int index) {
    if (!ui::input::SelectItem(l, index)) ADD_FAILURE() << "Cannot choose entry " << index << " of " << Describe(l);
}

void Robot::SelectPage(ui::PageControl& pc, ui::TabSheet& page) {
    if (!ui::input::SelectPage(pc, page)) ADD_FAILURE() << "Page " << page.Name() << " was not activated";
}

// ---- dialogs ----------------------------------------------------------------------------------

void Robot::ExpectMessage(const std::string& text, int answer) {
    expected_.push_back({Kind::Message, std::nullopt, text, false, answer, {}, true});
}
void Robot::ExpectMessage(ui::TMsgDlgType type, const std::string& text, int answer) {
    expected_.push_back({Kind::Message, type, text, false, answer, {}, true});
}
void Robot::ExpectMessageContaining(const std::string& part, int answer) {
    expected_.push_back({Kind::Message, std::nullopt, part, true, answer, {}, true});
}
void Robot::ExpectInput(const std::string& prompt, std::optional<std::string> answer) {
    expected_.push_back({Kind::Input, std::nullopt, prompt, false, 0, std::move(answer), true});
}
void Robot::ExpectOpenFile(std::optional<std::string> file) {
    expected_.push_back({Kind::OpenFile, std::nullopt, "open file", false, 0, std::move(file), true});
}
void Robot::ExpectSaveFile(std::optional<std::string> file) {
    expected_.push_back({Kind::SaveFile, std::nullopt, "save file", false, 0, std::move(file), true});
}
void Robot::ExpectFolder(std::optional<std::string> folder) {
    expected_.push_back({Kind::Folder, std::nullopt, "folder", false, 0, std::move(folder), true});
}
void Robot::ExpectPrintSetup(bool ok, std::string printer) {
    expected_.push_back({Kind::Print, std::nullopt, "print setup", false, 0, std::move(printer), ok});
}

std::optional<Robot::Expectation> Robot::Take(Kind kind, const std::string& what) {
    if (expected_.empty() || expected_.front().kind != kind) {
        ADD_FAILURE() << "Unexpected dialog: " << what
                      << (expected_.empty() ? std::string() : " (expected: \"" + expected_.front().text + "\")");
        return std::nullopt;
    }
    Expectation e = expected_.front();
    expected_.pop_front();
    return e;
}

int Robot::Message(const ui::MessageRequest& r) {
    messages_.push_back(r);
    auto e = Take(Kind::Message, std::string(KindName(r.type)) + " message \"" + r.text + "\"");
    // Unexpected: the most cautious answer the box offers.
    auto cautious = [&] {
        for (int code : {ui::mrCancel, ui::mrNo, ui::mrOk})
            if (Offers(r, code)) return code;
        return ui::mrCancel;
    };
    if (!e) return cautious();
    bool textOk = e->contains ? r.text.find(e->text) != std::string::npos : r.text == e->text;
    if (!textOk) ADD_FAILURE() << "Message text was \"" << r.text << "\", expected \"" << e->text << "\"";
    if (e->type && *e->type != r.type)
        ADD_FAILURE() << "Message \"" << r.text << "\" is a " << KindName(r.type) << " message, expected "
                      << KindName(*e->type);
    if (!Offers(r, e->answer)) {
        ADD_FAILURE() << "Message \"" << r.text << "\" does not offer the answer " << e->answer;
        return cautious();
    }
    return e->answer;
}

bool Robot::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    auto e = Take(Kind::Input, "input box \"" + caption + "\" / \"" + prompt + "\"");
    if (!e) return false;
    if (e->text != prompt) ADD_FAILURE() << "Input prompt was \"" << prompt << "\", expected \"" << e->text << "\"";
    if (!e->value) return false;
    value = *e->value;
    return true;
}

bool Robot::OpenFile(ui::FileRequest& r) {
    auto e = Take(Kind::OpenFile, "open-file dialog \"" + r.title + "\"");
    if (!e || !e->value) return false;
    r.fileName = *e->value;
    r.files = {r.fileName};
    return true;
}

bool Robot::SaveFile(ui::FileRequest& r) {
    auto e = Take(Kind::SaveFile, "save-file dialog \"" + r.title + "\"");
    if (!e || !e->value) return false;
    r.fileName = *e->value;
    return true;
}

bool Robot::SelectFolder(const std::string& caption, std::string& directory) {
    auto e = Take(Kind::Folder, "folder dialog \"" + caption + "\"");
    if (!e || !e->value) return false;
    directory = *e->value;
    return true;
}

bool Robot::PrintSetup(ui::PrintRequest& r) {
    auto e = Take(Kind::Print, "print dialog");
    if (!e || !e->ok) return false;
    if (e->value && !e->value->empty()) r.printer = *e->value;
    return true;
}

std::vector<std::string> Robot::MessageTexts() const {
    std::vector<std::string> out;
    for (auto& m : messages_) out.push_back(m.text);
    return out;
}

// ---- shell and settings --------------------------------------------------------------------------

bool Robot::Execute(const std::string& verb, const std::string& file, const std::string& parameters) {
    shellCalls_.push_back({verb, file, parameters.empty() ? std::vector<std::string>{} : std::vector{parameters}});
    return true;
}

bool Robot::OpenUrl(const std::string& url) {
    shellCalls_.push_back({"url", url, {}});
    return true;
}

int Robot::RunAndWait(const std::string& program, const std::vector<std::string>& args, bool elevated) {
    shellCalls_.push_back({elevated ? "runas" : "run", program, args});
    return OnRun ? OnRun(shellCalls_.back()) : 0;
}

bool Robot::KeyExists(const std::string& key) { return settings.count(key) > 0; }
bool Robot::ValueExists(const std::string& key, const std::string& name) {
    auto it = settings.find(key);
    return it != settings.end() && it->second.count(name) > 0;
}
std::string Robot::ReadString(const std::string& key, const std::string& name) {
    auto it = settings.find(key);
    if (it == settings.end()) return {};
    auto v = it->second.find(name);
    return v == it->second.end() ? std::string() : v->second;
}
void Robot::WriteString(const std::string& key, const std::string& name, const std::string& value) {
    settings[key][name] = value;
}
bool Robot::DeleteValue(const std::string& key, const std::string& name) {
    auto it = settings.find(key);
    return it != settings.end() && it->second.erase(name) > 0;
}

void Robot::ProcessMessages() {
    if (OnProcessMessages) OnProcessMessages();
    ui::Application->FreeReleased();
}

// ---- modal forms ------------------------------------------------------------------------------------

void Robot::OnModal(const std::string& classOrName, std::function<void(ui::Form&)> script) {
    scripts_.push_back({classOrName, std::move(script)});
}

void Robot::OnModalResult(const std::string& classOrName, ui::TModalResult result) {
    OnModal(classOrName, [result](ui::Form& f) { f.SetModalResult(result); });
}

void Robot::Run(ui::Form& form) {
    for (;;) {
        auto it = std::find_if(scripts_.begin(), scripts_.end(), [&](const Script& s) {
            return ui::Component::SameName(s.key, form.ClassName()) || ui::Component::SameName(s.key, form.Name());
        });
        if (it == scripts_.end()) {
            ADD_FAILURE() << (form.ModalResult() == ui::mrNone ? "Unscripted modal form " : "Modal form still open: ")
                          << form.ClassName() << " " << form.Name() << " \"" << form.Caption() << "\"";
            form.SetModalResult(ui::mrCancel);
            bool closed = false;
            ui::Application->Dispatch(&form, [&] { closed = form.CloseModal(); });
            if (!closed) form.SetModalResult(ui::mrCancel);  // leave anyway: nobody is left to answer
            return;
        }
        auto script = std::move(it->run);
        scripts_.erase(it);
        script(form);  // each robot step inside is an action of its own
        if (!form.Visible()) return;
        if (form.ModalResult() != ui::mrNone) {
            bool closed = false;
            ui::Application->Dispatch(&form, [&] { closed = form.CloseModal(); });
            if (closed) return;
        }
    }
}

void Robot::FormShown(ui::Form& form, bool modal) {
    shown_.push_back({form.ClassName(), form.Name(), form.Caption(), modal});
}

// ---- time ---------------------------------------------------------------------------------------------

void Robot::SetNow(core::TDateTime now) {
    base_ = now - double(timers_.NowMs()) / double(core::MSecsPerDay);
    core::SetClock([this] { return *base_ + double(timers_.NowMs()) / double(core::MSecsPerDay); });
}

void Robot::Advance(std::int64_t ms) {
    timers_.Advance(ms);
    ui::Application->FreeReleased();
}

}  // namespace uitest
