#pragma once
// What a window asks of the desktop, behind interfaces: dialogs, clipboard, shell,
// per-user settings, cursor/beep/screen, timers and modal runs. The Qt renderer
// installs native ones; tests install the robot's scripted ones. The defaults here
// never invent an answer: an unanswered question raises, so nothing is confirmed
// or deleted behind the user's back.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

namespace ui {

class Form;
class Timer;

// ---- message dialogs ------------------------------------------------------------
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};

class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> list) {
        for (TMsgDlgBtn b : list) bits_ |= 1u << b;
    }
    constexpr bool Contains(TMsgDlgBtn b) const { return (bits_ >> b) & 1u; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr unsigned Bits() const { return bits_; }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    unsigned bits_ = 0;
};
inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// Application message-box flags (button set | icon | default button).
inline constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                          MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10,
                          MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30,
                          MB_ICONINFORMATION = 0x40, MB_ICONASTERISK = 0x40, MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100,
                          MB_DEFBUTTON3 = 0x200;

// Everything a message window shows; a service answers with a result code
// (mrOk 1, mrCancel 2, mrYes 6, mrNo 7, ...).
struct MessageRequest {
    TMsgDlgType type = mtCustom;
    std::string text;
    std::string caption;
    TMsgDlgButtons buttons{mbOK};
    TMsgDlgBtn defaultButton = mbOK;
    bool messageBox = false;  // an application message box (caption + icon flags)
    unsigned flags = 0;       // the MB_ flags of a message box
};

struct FileRequest {
    std::string title;
    std::string filter;  // "XML|*.xml|Todos|*.*"
    int filterIndex = 1;
    std::string defaultExt;  // without the dot
    std::string initialDir;
    std::string fileName;  // in: proposed name; out: the chosen one
    std::vector<std::string> files;
    bool multiSelect = false;
};

struct PrintRequest {
    std::string printer;  // in: current; out: chosen
    int copies = 1;
    int fromPage = 0, toPage = 0;
    bool collate = false;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual int Message(const MessageRequest& request) = 0;
    // Returns false on Cancel; value holds the default text in and the answer out.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
    virtual bool OpenFile(FileRequest& request) = 0;
    virtual bool SaveFile(FileRequest& request) = 0;
    virtual bool SelectFolder(const std::string& caption, std::string& directory) = 0;
    virtual bool PrintSetup(PrintRequest& request) = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual std::string AsText() = 0;
    virtual void SetAsText(const std::string& text) = 0;
};

class ShellService {
public:
    virtual ~ShellService() = default;
    // verb "open" or "print"; returns false when nothing could open the file.
    virtual bool Execute(const std::string& verb, const std::string& file, const std::string& parameters) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    // Runs a program and waits, pumping messages; returns its exit code (-1 failed).
    virtual int RunAndWait(const std::string& program, const std::vector<std::string>& args, bool elevated) = 0;
};

// Per-user settings: string values under a key path ("Software\\Firm\\Area").
class SettingsService {
public:
    virtual ~SettingsService() = default;
    virtual bool KeyExists(const std::string& key) = 0;
    virtual bool ValueExists(const std::string& key, const std::string& name) = 0;
    virtual std::string ReadString(const std::string& key, const std::string& name) = 0;
    virtual void WriteString(const std::string& key, const std::string& name, const std::string& value) = 0;
    virtual bool DeleteValue(const std::string& key, const std::string& name) = 0;
};

class DesktopService {
public:
    virtual ~DesktopService() = default;
    virtual void CursorChanged(TCursor cursor) = 0;
    virtual void Beep() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual void ProcessMessages() = 0;  // lets pending input and timers run
    virtual std::vector<std::string> Printers() = 0;
    virtual std::string DefaultPrinter() = 0;
};

// Timers run on a clock the service owns: the event loop in the Qt build, a
// virtual millisecond clock that only moves when told to in tests.
class TimerService {
public:
    virtual ~TimerService() = default;
    virtual void Start(Timer& timer) = 0;  // (re)starts the interval from now
    virtual void Stop(Timer& timer) = 0;
};

// Runs a modal form until it has a modal result and has closed (Form::CloseModal).
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual void Run(Form& form) = 0;
};

// ---- the headless defaults -------------------------------------------------------

// Raises for every question: with no dialog service nobody can answer.
class UnattendedDialogs : public DialogService {
public:
    int Message(const MessageRequest& request) override;
    bool InputQuery(const std::string&, const std::string& prompt, std::string&) override;
    bool OpenFile(FileRequest&) override;
    bool SaveFile(FileRequest&) override;
    bool SelectFolder(const std::string& caption, std::string&) override;
    bool PrintSetup(PrintRequest&) override;
};

class MemoryClipboard : public ClipboardService {
public:
    std::string AsText() override { return text_; }
    void SetAsText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

// Opens through xdg-open / prints through lp, each started without a shell so a
// file name is never read as a command.
class DesktopShell : public ShellService {
public:
    bool Execute(const std::string& verb, const std::string& file, const std::string& parameters) override;
    bool OpenUrl(const std::string& url) override;
    int RunAndWait(const std::string& program, const std::vector<std::string>& args, bool elevated) override;
};

// Settings in a per-user text file: "[key]" sections of "name=value" lines, the
// values escaped so any text round-trips.
class FileSettings : public SettingsService {
public:
    // Empty path: $KORVA_SETTINGS, else $XDG_CONFIG_HOME/korva/settings.ini, else ~/.config/...
    explicit FileSettings(std::string path = {});
    const std::string& Path() const { return path_; }
    bool KeyExists(const std::string& key) override;
    bool ValueExists(const std::string& key, const std::string& name) override;
    std::string ReadString(const std::string& key, const std::string& name) override;
    void WriteString(const std::string& key, const std::string& name, const std::string& value) override;
    bool DeleteValue(const std::string& key, const std::string& name) override;

private:
    struct Entry {
        std::string key, name, value;
    };
    void Load();
    void Save();
    std::string path_;
    std::vector<Entry> entries_;
};

class HeadlessDesktop : public DesktopService {
public:
    void CursorChanged(TCursor) override {}
    void Beep() override { ++beeps; }
    int ScreenWidth() override { return 1920; }
    int ScreenHeight() override { return 1080; }
    void ProcessMessages() override {
        if (onProcessMessages) onProcessMessages();
    }
    std::vector<std::string> Printers() override { return printers; }
    std::string DefaultPrinter() override { return printers.empty() ? "" : printers.front(); }

    int beeps = 0;
    std::vector<std::string> printers;
    std::function<void()> onProcessMessages;
};

// A virtual clock in milliseconds; Advance fires every due tick in time order.
class VirtualTimers : public TimerService {
public:
    void Start(Timer& timer) override;
    void Stop(Timer& timer) override;
    std::int64_t NowMs() const { return now_; }
    // Moves the clock, firing each due timer (a timer due twice fires twice).
    void Advance(std::int64_t ms);
    int ActiveCount() const { return int(entries_.size()); }

private:
    struct Entry {
        Timer* timer;
        std::int64_t due;
        std::uint64_t seq;
    };
    std::vector<Entry> entries_;
    std::int64_t now_ = 0;
    std::uint64_t seq_ = 0;
};

// Refuses: a modal form with no runner would never return.
class NoModalRunner : public ModalRunner {
public:
    void Run(Form& form) override;
};

}  // namespace ui
