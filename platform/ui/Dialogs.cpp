#include "platform/ui/Dialogs.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"

namespace ui {

namespace {
TMsgDlgBtn DefaultButtonOf(TMsgDlgButtons buttons) {
    for (TMsgDlgBtn b : {mbOK, mbYes, mbYesToAll, mbRetry, mbAbort, mbIgnore, mbNo, mbCancel, mbClose})
        if (buttons.Contains(b)) return b;
    return mbOK;
}

// The print set-up on the default printer unless the request names one; the request
// changes only when the user confirms.
bool RunPrintSetup(PrintRequest& request) {
    PrintRequest r = request;
    if (r.printer.empty()) r.printer = Application->Desktop().DefaultPrinter();
    if (!Application->Dialogs().PrintSetup(r)) return false;
    request = r;
    return true;
}
}  // namespace

std::string MessageDlgCaptionFor(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "Aviso";
        case mtError: return "Erro";
        case mtInformation: return "Informação";
        case mtConfirmation: return "Confirmação";
        case mtCustom: break;
    }
    return Application->Title();
}

int MessageDlgCaption(const std::string& caption, const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                      TMsgDlgBtn defaultButton) {
    if (buttons.Empty()) buttons = {mbOK};
    MessageRequest r;
    r.type = type;
    r.text = text;
    r.caption = caption;
    r.buttons = buttons;
    r.defaultButton = buttons.Contains(defaultButton) ? defaultButton : DefaultButtonOf(buttons);
    return Application->Dialogs().Message(r);
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    return MessageDlgCaption(MessageDlgCaptionFor(type), text, type, buttons, DefaultButtonOf(buttons));
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int, TMsgDlgBtn defaultButton) {
    return MessageDlgCaption(MessageDlgCaptionFor(type), text, type, buttons, defaultButton);
}

void ShowMessage(const std::string& text) { MessageDlgCaption(Application->Title(), text, mtCustom, {mbOK}, mbOK); }

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
    std::string value = defaultValue;
    if (!Application->Dialogs().InputQuery(caption, prompt, value)) return defaultValue;
    return value;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    std::string v = value;
    if (!Application->Dialogs().InputQuery(caption, prompt, v)) return false;
    value = v;
    return true;
}

bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory) {
    std::string d = directory.empty() ? root : directory;
    if (!Application->Dialogs().SelectFolder(caption, d)) return false;
    directory = d;
    return true;
}

bool OpenDialog::Execute() {
    FileRequest r = request_;
    if (!Application->Dialogs().OpenFile(r)) return false;
    request_ = r;
    if (request_.files.empty() && !request_.fileName.empty()) request_.files = {request_.fileName};
    return true;
}

bool SaveDialog::Execute() {
    FileRequest r = request_;
    if (!Application->Dialogs().SaveFile(r)) return false;
    // A name typed without an extension takes the default one.
    if (!r.defaultExt.empty()) {
        auto slash = r.fileName.find_last_of('/');
        auto base = slash == std::string::npos ? r.fileName : r.fileName.substr(slash + 1);
        if (!base.empty() && base.find('.') == std::string::npos) r.fileName += "." + r.defaultExt;
    }
    request_ = r;
    request_.files = {request_.fileName};
    return true;
}

bool PrintDialog::Execute() { return RunPrintSetup(request_); }

bool PrinterSetupDialog::Execute() { return RunPrintSetup(request_); }

std::vector<std::string> PrinterNames() { return Application->Desktop().Printers(); }

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    if (!canCreate && !Application->Settings().KeyExists(key)) return false;
    key_ = key;
    return true;
}

bool TRegistry::KeyExists(const std::string& key) { return Application->Settings().KeyExists(key); }

bool TRegistry::ValueExists(const std::string& name) {
    return !key_.empty() && Application->Settings().ValueExists(key_, name);
}

std::string TRegistry::ReadString(const std::string& name) {
    if (key_.empty()) return {};
    return Application->Settings().ReadString(key_, name);
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    if (key_.empty()) throw core::Exception("Failed to set data for '" + name + "'");
    Application->Settings().WriteString(key_, name, value);
}

bool TRegistry::DeleteValue(const std::string& name) {
    return !key_.empty() && Application->Settings().DeleteValue(key_, name);
}

std::string ClipboardText() { return Application->Clipboard().AsText(); }
void SetClipboardText(const std::string& text) { Application->Clipboard().SetAsText(text); }
bool ShellOpen(const std::string& file, const std::string& parameters) {
    return Application->Shell().Execute("open", file, parameters);
}
bool ShellPrint(const std::string& file) { return Application->Shell().Execute("print", file, {}); }
bool OpenUrl(const std::string& url) { return Application->Shell().OpenUrl(url); }
void Beep() { Application->Desktop().Beep(); }

}  // namespace ui
