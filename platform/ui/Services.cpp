#include "platform/ui/Services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Exceptions.h"
#include "platform/core/FileWrite.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"

extern char** environ;

namespace ui {

// ---- unattended dialogs -----------------------------------------------------------

int UnattendedDialogs::Message(const MessageRequest& request) {
    throw core::Exception("No dialog service to show: " + request.text);
}
bool UnattendedDialogs::InputQuery(const std::string&, const std::string& prompt, std::string&) {
    throw core::Exception("No dialog service to ask: " + prompt);
}
bool UnattendedDialogs::OpenFile(FileRequest&) { throw core::Exception("No dialog service to choose a file"); }
bool UnattendedDialogs::SaveFile(FileRequest&) { throw core::Exception("No dialog service to choose a file"); }
bool UnattendedDialogs::SelectFolder(const std::string& caption, std::string&) {
    throw core::Exception("No dialog service to choose a folder: " + caption);
}
bool UnattendedDialogs::PrintSetup(PrintRequest&) { throw core::Exception("No dialog service to set up printing"); }

// ---- desktop shell ----------------------------------------------------------------

namespace {
// Starts a program with an argument vector (never through a shell) and waits.
int Spawn(const std::string& program, const std::vector<std::string>& args, bool wait) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    if (!wait) return 0;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        Application->ProcessMessages();
        struct timespec ts {
            0, 20'000'000
        };
        nanosleep(&ts, nullptr);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

bool DesktopShell::Execute(const std::string& verb, const std::string& file, const std::string&) {
    if (file.empty()) return false;
    if (verb == "print") return Spawn("lp", {"--", file}, true) == 0;
    return Spawn("xdg-open", {file}, false) == 0;
}

bool DesktopShell::OpenUrl(const std::string& url) {
    if (url.empty()) return false;
    return Spawn("xdg-open", {url}, false) == 0;
}

int DesktopShell::RunAndWait(const std::string& program, const std::vector<std::string>& args, bool) {
    // There is no elevation here: the program runs as the user.
    return Spawn(program, args, true);
}

// ---- file settings ------------------------------------------------------------------

namespace {
std::string DefaultSettingsPath() {
    if (const char* p = std::getenv("KORVA_SETTINGS"); p && *p) return p;
    std::filesystem::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".config";
    else base = std::filesystem::temp_directory_path();
    return (base / "korva" / "settings.ini").string();
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '=': out += "\\e"; break;
            case '[': out += "\\b"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        switch (s[++i]) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'e': out += '='; break;
            case 'b': out += '['; break;
            default: out += s[i];
        }
    }
    return out;
}
}  // namespace

FileSettings::FileSettings(std::string path) : path_(path.empty() ? DefaultSettingsPath() : std::move(path)) { Load(); }

void FileSettings::Load() {
    entries_.clear();
    std::ifstream in(path_);
    std::string line, key;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            key = Unescape(line.substr(1, line.size() - 2));
            entries_.push_back({key, {}, {}});  // marks the key as existing
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        entries_.push_back({key, Unescape(line.substr(0, eq)), Unescape(line.substr(eq + 1))});
    }
}

void FileSettings::Save() {
    std::filesystem::path p(path_);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::string text;
    std::vector<std::string> keys;
    for (auto& e : entries_)
        if (std::find(keys.begin(), keys.end(), e.key) == keys.end()) keys.push_back(e.key);
    for (auto& k : keys) {
        text += '[' + Escape(k) + "]\n";
        for (auto& e : entries_)
            if (e.key == k && !e.name.empty()) text += Escape(e.name) + '=' + Escape(e.value) + '\n';
    }
    core::WriteWholeFile(path_, text);  // whole file or nothing
}

bool FileSettings::KeyExists(const std::string& key) {
    return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return Component::SameName(e.key, key); });
}

bool FileSettings::ValueExists(const std::string& key, const std::string& name) {
    return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) {
        return !e.name.empty() && Component::SameName(e.key, key) && Component::SameName(e.name, name);
    });
}

std::string FileSettings::ReadString(const std::string& key, const std::string& name) {
    for (auto& e : entries_)
        if (!e.name.empty() && Component::SameName(e.key, key) && Component::SameName(e.name, name)) return e.value;
    return {};
}

void FileSettings::WriteString(const std::string& key, const std::string& name, const std::string& value) {
    if (name.empty()) throw core::Exception("A setting needs a name");
    bool found = false;
    for (auto& e : entries_)
        if (!e.name.empty() && Component::SameName(e.key, key) && Component::SameName(e.name, name)) {
            e.value = value;
            found = true;
        }
    if (!found) entries_.push_back({key, name, value});
    Save();
}

bool FileSettings::DeleteValue(const std::string& key, const std::string& name) {
    auto n = std::erase_if(entries_, [&](auto& e) {
        return !e.name.empty() && Component::SameName(e.key, key) && Component::SameName(e.name, name);
    });
    if (n) Save();
    return n > 0;
}

// ---- virtual timers -------------------------------------------------------------------

void VirtualTimers::Start(Timer& timer) {
    Stop(timer);
    if (timer.Interval() <= 0) return;
    entries_.push_back({&timer, now_ + timer.Interval(), seq_++});
}

void VirtualTimers::Stop(Timer& timer) {
    std::erase_if(entries_, [&](auto& e) { return e.timer == &timer; });
}

void VirtualTimers::Advance(std::int64_t ms) {
    const std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    for (;;) {
        auto next = std::min_element(entries_.begin(), entries_.end(),
                                     [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
        if (next == entries_.end() || next->due > target) break;
        now_ = next->due;
        Timer* t = next->timer;
        next->due += t->Interval();
        next->seq = seq_++;
        t->Fire();  // may stop, restart or free timers
    }
    now_ = target;
}

// ---- no modal runner ---------------------------------------------------------------------

void NoModalRunner::Run(Form& form) {
    throw core::Exception("No modal runner to show the window \"" + form.Caption() + "\"");
}

}  // namespace ui
