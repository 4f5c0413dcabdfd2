#include "platform/print/Delivery.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/core/FileWrite.h"
#include "platform/print/PaperForms.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/print/Charset.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintError.h"
#include "platform/print/TextRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

extern char** environ;

namespace print {

namespace fs = std::filesystem;

std::string Render(const PrintDocument& document, OutputFormat format) {
    switch (format) {
        case OutputFormat::EscP: return RenderEscP(document);
        case OutputFormat::Pdf: return RenderPdf(document);
        case OutputFormat::Text: return RenderPlainText(document);
    }
    return {};
}

void ApplyDestination(PrintSettings& s, const std::string& text) {
    const auto colon = text.find(':');
    const std::string kind = colon == std::string::npos ? text : text.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    const auto bad = [&](const std::string& why) {
        return PrintError("Destino de impressão inválido: \"" + text + "\" (" + why + ").", "destination " + text);
    };
    if (colon == std::string::npos) throw bad("use pdf:PASTA, queue:FILA ou device:DISPOSITIVO");
    if (kind == "pdf") {
        if (value.empty()) throw bad("falta a pasta");
        s.destination = PrintSettings::Destination::Folder;
        s.folder = value;
    } else if (kind == "queue") {
        s.destination = PrintSettings::Destination::Queue;
        s.queue = value;
    } else if (kind == "device") {
        if (value.empty()) throw bad("falta o dispositivo");
        s.destination = PrintSettings::Destination::Device;
        s.device = value;
    } else {
        throw bad("use pdf:PASTA, queue:FILA ou device:DISPOSITIVO");
    }
}

namespace {

enum class Table { Cp850, Cp858, Cp1252, Latin1, Ascii, Unknown };

Table TableNamed(const std::string& codePage) {
    const std::string cp = core::UpperCase(core::Trim(codePage));
    if (cp.empty() || cp == "CP850" || cp == "850") return Table::Cp850;
    if (cp == "CP858" || cp == "858") return Table::Cp858;
    if (cp == "CP1252" || cp == "1252") return Table::Cp1252;
    if (cp == "LATIN1" || cp == "ISO-8859-1") return Table::Latin1;
    if (cp == "ASCII") return Table::Ascii;
    return Table::Unknown;
}

}  // namespace

bool KnownCodePage(const std::string& codePage) { return TableNamed(codePage) != Table::Unknown; }

std::string ToCodePage(const std::string& utf8, const std::string& codePage) {
    switch (TableNamed(codePage)) {
        case Table::Cp850: return ToCp850(DecodeUtf8(utf8));
        case Table::Cp858: return ToCp858(DecodeUtf8(utf8));
        case Table::Cp1252: return ToCp1252(DecodeUtf8(utf8));
        case Table::Latin1: return ToLatin1(DecodeUtf8(utf8));
        case Table::Ascii: return ToAscii(DecodeUtf8(utf8));
        case Table::Unknown: break;
    }
    throw PrintError("Página de código de impressora desconhecida: " + codePage + ".", "code page " + codePage);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    if (path.empty()) throw PrintError("Arquivo de impressão não configurado.", "empty output path");
    try {
        core::WriteWholeFile(path, bytes);
    } catch (const core::EFileWriteError& e) {
        throw PrintError(e.what(), "write " + path + ": " + std::strerror(e.Error()));
    }
}

void WriteDeviceBytes(const std::string& path, const std::string& bytes) {
    if (path.empty()) throw PrintError("Dispositivo de impressão não configurado.", "empty device path");
    // No O_CREAT: a mistyped port must not turn into a file that nobody prints. A
    // regular file standing for the device is written afresh (O_TRUNC does nothing
    // to a device).
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_TRUNC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            throw PrintError("A impressora não foi encontrada: " + path + " não existe.",
                             "open " + path + ": " + std::strerror(err));
        throw PrintError("Não foi possível abrir a impressora " + path + ": " + core::FileErrorReason(err) + ".",
                         "open " + path + ": " + std::strerror(err));
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = errno;
            ::close(fd);
            throw PrintError("Erro ao enviar para a impressora " + path + ": " + core::FileErrorReason(err) + ".",
                             "write " + path + ": " + std::strerror(err));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0)
        throw PrintError("Erro ao enviar para a impressora " + path + ": " + core::FileErrorReason(errno) + ".",
                         "close " + path);
}

namespace {

// Keeps the windows painted and the user informed while the spooler works.
struct Waiting {
    std::unique_ptr<ui::WaitCursor> cursor;
    void Tick() {
        if (!ui::Application) return;
        if (!cursor) cursor = std::make_unique<ui::WaitCursor>(ui::TCursor::crHourGlass);
        ui::Application->Desktop().ProcessMessages();
    }
};

std::string LastLines(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (text.size() > 400) text = "..." + text.substr(text.size() - 400);
    return text;
}

// The process groups of the spoolers running now (0: a free slot); read by a signal handler.
constexpr int kSpoolers = 8;
std::atomic<pid_t> spoolers[kSpoolers];

// Holds a spooler's group in the table while it runs.
class LiveSpooler {
public:
    explicit LiveSpooler(pid_t group) {
        for (auto& s : spoolers) {
            pid_t free = 0;
            if (s.compare_exchange_strong(free, group)) {
                slot_ = &s;
                return;
            }
        }
    }
    ~LiveSpooler() { Release(); }
    // Before the leader is reaped: its group's number may then go to another process.
    void Release() {
        if (slot_) slot_->store(0);
        slot_ = nullptr;
    }
    LiveSpooler(const LiveSpooler&) = delete;
    LiveSpooler& operator=(const LiveSpooler&) = delete;

private:
    std::atomic<pid_t>* slot_ = nullptr;
};

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction before[3];

extern "C" void EndSpoolersAndGoOn(int signal) {
    EndSpoolers();
    for (int i = 0; i < 3; ++i) {
        if (kEndingSignals[i] != signal) continue;
        const struct sigaction& b = before[i];
        if (b.sa_flags & SA_SIGINFO) {
            if (b.sa_sigaction) b.sa_sigaction(signal, nullptr, nullptr);
            return;
        }
        if (b.sa_handler == SIG_IGN) return;
        if (b.sa_handler != SIG_DFL && b.sa_handler) {
            b.sa_handler(signal);
            return;
        }
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

void EndSpoolers() {
    pid_t groups[kSpoolers];
    int n = 0;
    for (auto& s : spoolers)
        if (pid_t g = s.load(); g > 0) groups[n++] = g;
    if (n == 0) return;
    for (int i = 0; i < n; ++i) kill(-groups[i], SIGTERM);
    timespec grace{0, 300 * 1000 * 1000};
    while (nanosleep(&grace, &grace) != 0 && errno == EINTR) {}
    for (int i = 0; i < n; ++i) kill(-groups[i], SIGKILL);
}

void EndSpoolersOnSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction a {};
        a.sa_handler = EndSpoolersAndGoOn;
        sigemptyset(&a.sa_mask);
        for (int i = 0; i < 3; ++i) sigaction(kEndingSignals[i], &a, &before[i]);
    });
}

void SendToQueue(const std::string& bytes, const std::string& queue, const std::string& title, bool raw,
                 const std::string& lpCommand, int timeoutSeconds) {
    // A name that starts with '-' would be read by lp as an option.
    if (!queue.empty() && queue[0] == '-')
        throw PrintError("Nome de impressora inválido: " + queue, "queue name starts with '-'");
    std::vector<std::string> args = {lpCommand};
    if (!queue.empty()) args.insert(args.end(), {"-d", queue});
    if (!title.empty()) args.insert(args.end(), {"-t", title});
    if (raw) args.insert(args.end(), {"-o", "raw"});
    // A paper form chosen for the queue (a pre-printed note's) goes with the job.
    if (auto form = ChosenPaperForm(queue); form && !raw) args.insert(args.end(), {"-o", "media=" + form->MediaOption()});
    args.push_back("-");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int in[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        throw PrintError("Erro ao enviar para a impressora.", std::string("pipe: ") + std::strerror(errno));
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]);
        throw PrintError("Erro ao enviar para a impressora.", std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // A group of its own: a wrapper script's children end with it when time is up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, lpCommand.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(err[1]);
    if (rc != 0) {
        close(in[1]), close(err[0]);
        throw PrintError("Erro ao enviar para a impressora: o programa " + lpCommand + " não pôde ser executado (" +
                             core::FileErrorReason(rc) + ").",
                         "spawn " + lpCommand + ": " + std::strerror(rc));
    }
    EndSpoolersOnSignals();
    LiveSpooler live(pid);
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    // What is left in lp's output is read without waiting: a child that keeps the
    // pipe open must not hold us.
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    // A spooler that quits early must not kill the program with SIGPIPE.
    sigset_t pipeSignal, oldMask;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);

    using Clock = std::chrono::steady_clock;
    // How long a spooler told to stop may take before it is killed.
    constexpr auto kGrace = std::chrono::seconds(2);
    const auto deadline = Clock::now() + std::chrono::seconds(std::max(1, timeoutSeconds));
    Waiting waiting;
    std::string output;
    std::size_t written = 0;
    bool writeFailed = false, timedOut = false;
    int inFd = in[1], errFd = err[0];
    if (bytes.empty()) close(inFd), inFd = -1;
    auto readOutput = [&] {
        char buf[512];
        for (;;) {
            ssize_t r = read(errFd, buf, sizeof buf);
            if (r > 0) {
                output.append(buf, std::size_t(r));
                continue;
            }
            if (r < 0 && errno == EINTR) continue;
            if (r == 0 || errno != EAGAIN) close(errFd), errFd = -1;
            return;
        }
    };
    // The leader is watched without being reaped, so its process group cannot be
    // taken by another process while we may still signal it.
    auto exited = [&] {
        siginfo_t info{};
        return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
    };
    Clock::time_point killAt{};
    for (;;) {
        pollfd fds[2];
        int n = 0;
        if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
        if (errFd >= 0) fds[n++] = {errFd, POLLIN, 0};
        if (n > 0) poll(fds, nfds_t(n), 100);
        else usleep(20000);
        for (int i = 0; i < n; ++i) {
            if (fds[i].fd == inFd && fds[i].revents) {
                ssize_t w = write(inFd, bytes.data() + written, bytes.size() - written);
                if (w > 0) written += std::size_t(w);
                else if (w < 0 && errno != EAGAIN && errno != EINTR) writeFailed = true;
                if (writeFailed || written == bytes.size()) close(inFd), inFd = -1;
            } else if (fds[i].fd == errFd && fds[i].revents) {
                readOutput();
            }
        }
        const auto now = Clock::now();
        const bool leaderGone = exited();
        if (!timedOut && !leaderGone && now > deadline) {
            timedOut = true;
            kill(-pid, SIGTERM);
            killAt = now + kGrace;
        }
        if (timedOut && (leaderGone || now > killAt)) {
            // Whatever of the group is still there (a child of a wrapper, a spooler
            // that ignores TERM) ends now.
            kill(-pid, SIGKILL);
            break;
        }
        if (leaderGone) break;
        waiting.Tick();
    }
    int status = 0;
    live.Release();
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (inFd >= 0) close(inFd);
    if (errFd >= 0) {
        readOutput();
        if (errFd >= 0) close(errFd);
    }
    if (written < bytes.size()) writeFailed = true;
    timespec zero{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &zero);
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);

    const std::string said = LastLines(output);
    if (timedOut)
        throw PrintError("A impressora não respondeu em " + std::to_string(timeoutSeconds) +
                             " segundos; a impressão foi cancelada." +
                             (said.empty() ? "" : "\n" + lpCommand + ": " + said),
                         lpCommand + " timed out");
    if (writeFailed || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw PrintError("Erro ao enviar para a impressora." + (said.empty() ? "" : "\n" + lpCommand + ": " + said),
                         lpCommand + " failed with status " + std::to_string(status));
}

void SettingsSink::Send(const std::string& bytes, const std::string& title, const Target& target, bool raw, bool pdf) {
    switch (settings_.destination) {
        case PrintSettings::Destination::File:
            WriteFileBytes(settings_.file, bytes);
            lastFile_ = settings_.file;
            break;
        case PrintSettings::Destination::Folder: {
            if (settings_.folder.empty()) throw PrintError("Pasta de impressão não configurada.", "empty folder");
            // A folder that is not there is a mistyped one: made silently, the prints would go
            // where nobody looks, and the document would be marked printed.
            std::error_code ec;
            if (!fs::is_directory(settings_.folder, ec))
                throw PrintError("A pasta de impressão não existe: " + settings_.folder, "missing folder");
            std::string base;
            for (char c : title.empty() ? std::string("impressao") : title)
                base += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
            base += "-" + core::FormatDateTime("yyyymmdd-hhnnss", core::Now());
            fs::path path = fs::path(settings_.folder) / (base + (pdf ? ".pdf" : ".prn"));
            for (int n = 2; fs::exists(path, ec); ++n)
                path = fs::path(settings_.folder) / (base + "-" + std::to_string(n) + (pdf ? ".pdf" : ".prn"));
            WriteFileBytes(path.string(), bytes);
            lastFile_ = path.string();
            break;
        }
        case PrintSettings::Destination::Device: WriteDeviceBytes(settings_.device, bytes); break;
        case PrintSettings::Destination::Queue:
            // The printer chosen in the set-up dialog, unless the run named its destination.
            SendToQueue(bytes, target.printer.empty() || settings_.runsDestination ? settings_.queue : target.printer,
                        title, raw, settings_.lpCommand, settings_.spoolTimeoutSeconds);
            break;
    }
}

void SettingsSink::Deliver(const PrintDocument& job, const Target& target) {
    // The installation's code page is the job's character table unless the layout
    // chose one; a printer that takes plain ASCII gets nothing else.
    const Table table = TableNamed(settings_.codePage);
    const int codePage = table == Table::Cp858 ? 858 : table == Table::Cp1252 || table == Table::Latin1 ? 1252 : 850;
    PrintDocument adjusted;
    const bool newTable = !job.codePageChosen && codePage != job.codePage;
    const bool ascii = table == Table::Ascii && job.accents != TAcentuacao::SemAcento;
    if (newTable || ascii) {
        adjusted = job;
        if (newTable) adjusted.codePage = codePage;
        if (ascii) adjusted.accents = TAcentuacao::SemAcento;
    }
    const PrintDocument& document = newTable || ascii ? adjusted : job;
    if (!target.useSpooler && !settings_.runsDestination) {
        // Straight to the port, as the old "type file > PRN" did: printer bytes only.
        auto it = settings_.ports.find(target.port);
        // An installation that prints to a device sends every unmapped port there.
        if ((it == settings_.ports.end() || it->second.empty()) &&
            settings_.destination == PrintSettings::Destination::Device) {
            WriteDeviceBytes(settings_.device, RenderEscP(document));
            return;
        }
        if (it == settings_.ports.end() || it->second.empty())
            throw PrintError("Porta de impressão não configurada: " + target.port + ".",
                             "no device for port " + target.port);
        WriteDeviceBytes(it->second, RenderEscP(document));
        return;
    }
    // A folder keeps PDF files a person can open; an HP-family job does not speak
    // ESC/P either: the spooler gets a PDF and converts it. A port's job taken by the
    // run's destination is printer bytes, as it would have been at the port.
    OutputFormat format = target.useSpooler ? settings_.format : OutputFormat::EscP;
    if (settings_.destination == PrintSettings::Destination::Folder) format = OutputFormat::Pdf;
    if (document.model == TModeloImpressora::HP && format == OutputFormat::EscP) format = OutputFormat::Pdf;
    std::string bytes = Render(document, format);
    // Text meant for a printer goes in its code page, never as UTF-8.
    if (format == OutputFormat::Text && settings_.destination != PrintSettings::Destination::File)
        bytes = ToCodePage(bytes, settings_.codePage);
    Send(bytes, document.title, target, format != OutputFormat::Pdf, format == OutputFormat::Pdf);
}

void SettingsSink::DeliverPdf(const std::string& pdf, const std::string& title, const Target& target) {
    Send(pdf, title, target, false, true);
}

void SettingsSink::DeliverPrinterFile(const std::string& bytes, const PrintDocument& pages, const Target& target) {
    if (settings_.destination == PrintSettings::Destination::Folder || settings_.format != OutputFormat::EscP) {
        Deliver(pages, target);
        return;
    }
    Send(bytes, pages.title, target, true, false);
}

namespace {

constexpr const char* kSection = "Impressao";
constexpr const char* kPorts[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "PRN"};

}  // namespace

PrintSettingsText ReadPrintSettings(ui::SettingsService& s) {
    PrintSettingsText text;
    if (auto* file = dynamic_cast<ui::FileSettings*>(&s)) text.file = file->Path();
    auto read = [&](const std::string& name) {
        if (!s.ValueExists(kSection, name)) return;
        if (std::string v = core::Trim(s.ReadString(kSection, name)); !v.empty()) text.values[name] = v;
    };
    for (const char* name :
         {"Destino", "DestinoFormularios", "DestinoRelatorios", "Formato", "TempoLimite", "PaginaDeCodigo", "Comando"})
        read(name);
    for (const char* port : kPorts) read(std::string("Porta.") + port);
    return text;
}

PrintSettings ResolvePrintSettings(const PrintSettingsText& text, Family family, const std::string& runsDestination) {
    auto value = [&](const std::string& name) {
        auto it = text.values.find(name);
        return it == text.values.end() ? std::string() : it->second;
    };
    auto wrong = [&](const std::string& name, const std::string& hint) {
        return PrintError("Configuração de impressão inválida" + (text.file.empty() ? "" : " em " + text.file) + ": " +
                              name + "=" + value(name) + " (" + hint + ").",
                          "[" + std::string(kSection) + "] " + name);
    };
    PrintSettings settings;
    if (std::string f = core::LowerCase(value("Formato")); !f.empty()) {
        if (f == "escp") settings.format = OutputFormat::EscP;
        else if (f == "pdf") settings.format = OutputFormat::Pdf;
        else if (f == "texto") settings.format = OutputFormat::Text;
        else throw wrong("Formato", "use escp, pdf ou texto");
    }
    if (std::string t = value("TempoLimite"); !t.empty()) {
        int seconds = 0;
        if (!core::TryStrToInt(t, seconds) || seconds <= 0)
            throw wrong("TempoLimite", "use um número inteiro de segundos maior que zero");
        settings.spoolTimeoutSeconds = seconds;
    }
    if (std::string cp = value("PaginaDeCodigo"); !cp.empty()) {
        if (!KnownCodePage(cp)) throw wrong("PaginaDeCodigo", "use CP850, CP858, CP1252 ou ASCII");
        settings.codePage = cp;
    }
    if (std::string c = value("Comando"); !c.empty()) settings.lpCommand = c;
    for (const char* port : kPorts)
        if (std::string d = value(std::string("Porta.") + port); !d.empty()) settings.ports[port] = d;

    if (!runsDestination.empty()) {
        ApplyDestination(settings, runsDestination);
        settings.runsDestination = true;
        return settings;
    }
    const std::string own = family == Family::Forms ? "DestinoFormularios" : "DestinoRelatorios";
    const std::string name = value(own).empty() ? "Destino" : own;
    if (value(name).empty())
        throw PrintError("Nenhuma impressora configurada.",
                         "no print destination for " + std::string(family == Family::Forms ? "forms" : "reports"));
    try {
        ApplyDestination(settings, value(name));
    } catch (const PrintError&) {
        throw wrong(name, "use pdf:PASTA, queue:FILA ou device:DISPOSITIVO");
    }
    return settings;
}

}  // namespace print
