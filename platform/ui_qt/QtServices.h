#pragma once
// The desktop services on Qt: message boxes with the exact button sets, input
// box, file and folder choosers, print setup, clipboard, shell open through the
// desktop, the override cursor, timers on QTimer and modal runs on QDialog::exec.

#include <QObject>

#include <memory>
#include <unordered_map>

#include "platform/ui/Services.h"

class QMessageBox;
class QTimer;

namespace ui_qt {

class QtRenderer;

class QtDialogs : public ui::DialogService {
public:
    int Message(const ui::MessageRequest& request) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFile(ui::FileRequest& request) override;
    bool SaveFile(ui::FileRequest& request) override;
    bool SelectFolder(const std::string& caption, std::string& directory) override;
    bool PrintSetup(ui::PrintRequest& request) override;
};

// Builds the box a request describes (exposed so tests can look at it), and the
// result code of each of its buttons.
struct BuiltMessage {
    std::unique_ptr<QMessageBox> box;
    std::vector<std::pair<QObject*, int>> codes;
    int escapeCode = ui::mrCancel;
};
BuiltMessage BuildMessageBox(const ui::MessageRequest& request);
// "XML|*.xml|Todos|*.*" as Qt's "XML (*.xml);;Todos (*.*)".
QString ToQtFilter(const std::string& filter);

class QtClipboard : public ui::ClipboardService {
public:
    std::string AsText() override;
    void SetAsText(const std::string& text) override;
};

// Opens files and links with the desktop; printing and waiting stay with the
// plain shell, which starts programs without a shell in between.
class QtShell : public ui::DesktopShell {
public:
    bool Execute(const std::string& verb, const std::string& file, const std::string& parameters) override;
    bool OpenUrl(const std::string& url) override;
};

class QtDesktop : public ui::DesktopService {
public:
    void CursorChanged(ui::TCursor cursor) override;
    void Beep() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    void ProcessMessages() override;
    std::vector<std::string> Printers() override;
    std::string DefaultPrinter() override;
};

class QtTimers : public QObject, public ui::TimerService {
public:
    ~QtTimers() override;
    void Start(ui::Timer& timer) override;
    void Stop(ui::Timer& timer) override;
    int ActiveCount() const;
    std::vector<ui::Timer*> Running() const;

private:
    std::unordered_map<ui::Timer*, QTimer*> timers_;
};

class QtModalRunner : public ui::ModalRunner {
public:
    explicit QtModalRunner(QtRenderer& renderer) : renderer_(renderer) {}
    void Run(ui::Form& form) override;

private:
    QtRenderer& renderer_;
};

}  // namespace ui_qt
