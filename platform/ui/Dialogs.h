#pragma once
// The dialog calls the windows make, routed to the application's dialog service:
// typed message dialogs, message boxes, input boxes, file and folder choosers,
// print setup, and the registry stand-in over the per-user settings.

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Services.h"

namespace ui {

// The default button is the first of OK, Yes, ... in the set unless given.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
               TMsgDlgBtn defaultButton);
int MessageDlgCaption(const std::string& caption, const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                      TMsgDlgBtn defaultButton);
void ShowMessage(const std::string& text);
// The caption a typed dialog shows for its kind ("Aviso", "Erro", ...).
std::string MessageDlgCaptionFor(TMsgDlgType type);

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue);
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory);

class OpenDialog : public Component {
public:
    using Component::Component;
    const char* ClassName() const override { return "TOpenDialog"; }
    virtual bool Execute();

    std::string FileName() const { return request_.fileName; }
    void SetFileName(std::string v) { request_.fileName = std::move(v); }
    const std::vector<std::string>& Files() const { return request_.files; }
    std::string Filter() const { return request_.filter; }
    void SetFilter(std::string v) { request_.filter = std::move(v); }
    int FilterIndex() const { return request_.filterIndex; }
    void SetFilterIndex(int v) { request_.filterIndex = v; }
    std::string DefaultExt() const { return request_.defaultExt; }
    void SetDefaultExt(std::string v) { request_.defaultExt = std::move(v); }
    std::string InitialDir() const { return request_.initialDir; }
    void SetInitialDir(std::string v) { request_.initialDir = std::move(v); }
    std::string Title() const { return request_.title; }
    void SetTitle(std::string v) { request_.title = std::move(v); }
    void SetMultiSelect(bool v) { request_.multiSelect = v; }

protected:
    FileRequest request_;
};

class SaveDialog : public OpenDialog {
public:
    using OpenDialog::OpenDialog;
    const char* ClassName() const override { return "TSaveDialog"; }
    bool Execute() override;
};

class PrintDialog : public Component {
public:
    using Component::Component;
    const char* ClassName() const override { return "TPrintDialog"; }
    bool Execute();
    int Copies() const { return request_.copies; }
    void SetCopies(int c) { request_.copies = c; }
    const std::string& PrinterName() const { return request_.printer; }
    int FromPage() const { return request_.fromPage; }
    int ToPage() const { return request_.toPage; }

private:
    PrintRequest request_;
};

class PrinterSetupDialog : public Component {
public:
    using Component::Component;
    const char* ClassName() const override { return "TPrinterSetupDialog"; }
    bool Execute();
    const std::string& PrinterName() const { return request_.printer; }

private:
    PrintRequest request_;
};

// The printers the desktop knows, the default one first.
std::vector<std::string> PrinterNames();

// Registry stand-in: string values under a key of the per-user settings.
class TRegistry {
public:
    bool OpenKey(const std::string& key, bool canCreate);
    void CloseKey() { key_.clear(); }
    const std::string& CurrentPath() const { return key_; }
    bool KeyExists(const std::string& key);
    bool ValueExists(const std::string& name);
    std::string ReadString(const std::string& name);
    void WriteString(const std::string& name, const std::string& value);
    bool DeleteValue(const std::string& name);

private:
    std::string key_;
};

// Clipboard and shell shortcuts.
std::string ClipboardText();
void SetClipboardText(const std::string& text);
bool ShellOpen(const std::string& file, const std::string& parameters = {});
bool ShellPrint(const std::string& file);
bool OpenUrl(const std::string& url);
void Beep();

}  // namespace ui
