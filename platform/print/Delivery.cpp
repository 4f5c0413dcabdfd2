#include "platform/print/Delivery.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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

std::string ToCodePage(const std::string& utf8, const std::string& codePage) {
    const std::string cp = core::UpperCase(codePage);
    if (cp.empty() || cp == "CP850" || cp == "850") return ToCp850(DecodeUtf8(utf8));
    if (cp == "CP1252" || cp == "1252" || cp == "LATIN1" || cp == "ISO-8859-1") return ToCp1252(DecodeUtf8(utf8));
    if (cp == "ASCII") return ToAscii(DecodeUtf8(utf8));
    throw PrintError("Página de código de impressora desconhecida: " + codePage + ".", "code page " + codePage);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    if (path.empty()) throw PrintError("Arquivo de impressão não configurado.", "empty output path");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out)
        throw PrintError("Não foi possível gravar o arquivo " + path + ".",
                         "write " + path + ": " + std::strerror(errno));
}

void WriteDeviceBytes(const std::string& path, const std::string& bytes) {
    if (path.empty()) throw PrintError("Dispositivo de impressão não configurado.", "empty device path");
    // No O_CREAT: a mistyped port must not turn into a file that nobody prints.
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            throw PrintError("A impressora não foi encontrada: " + path + " não existe.",
                             "open " + path + ": " + std::strerror(err));
        throw PrintError("Não foi possível abrir a impressora " + path + ": " + std::strerror(err) + ".",
                         "open " + path + ": " + std::strerror(err));
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = errno;
            ::close(fd);
            throw PrintError("Erro ao enviar para a impressora " + path + ": " + std::strerror(err) + ".",
                             "write " + path + ": " + std::strerror(err));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0)
        throw PrintError("Erro ao enviar para a impressora " + path + ": " + std::strerror(errno) + ".",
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

}  // namespace

void SendToQueue(const std::string& bytes, const std::string& queue, const std::string& title, bool raw,
                 const std::string& lpCommand, int timeoutSeconds) {
    // A name that starts with '-' would be read by lp as an option.
    if (!queue.empty() && queue[0] == '-')
        throw PrintError("Nome de impressora inválido: " + queue, "queue name starts with '-'");
    std::vector<std::string> args = {lpCommand};
    if (!queue.empty()) args.insert(args.end(), {"-d", queue});
    if (!title.empty()) args.insert(args.end(), {"-t", title});
    if (raw) args.insert(args.end(), {"-o", "raw"});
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
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, lpCommand.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(err[1]);
    if (rc != 0) {
        close(in[1]), close(err[0]);
        throw PrintError("Erro ao enviar para a impressora: o programa " + lpCommand + " não pôde ser executado (" +
                             std::strerror(rc) + ").",
                         "spawn " + lpCommand + ": " + std::strerror(rc));
    }
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    // A spooler that quits early must not kill the program with SIGPIPE.
    sigset_t pipeSignal, oldMask;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(1, timeoutSeconds));
    Waiting waiting;
    std::string output;
    std::size_t written = 0;
    bool writeFailed = false, exited = false, timedOut = false;
    int inFd = in[1], errFd = err[0], status = 0;
    if (bytes.empty()) close(inFd), inFd = -1;
    while (!exited) {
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
                char buf[512];
                ssize_t r = read(errFd, buf, sizeof buf);
                if (r > 0) output.append(buf, std::size_t(r));
                else if (r == 0 || (errno != EAGAIN && errno != EINTR)) close(errFd), errFd = -1;
            }
        }
        if (waitpid(pid, &status, WNOHANG) == pid) exited = true;
        if (!exited && std::chrono::steady_clock::now() > deadline) {
            timedOut = true;
            kill(pid, SIGTERM);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            exited = true;
        }
        if (!exited) waiting.Tick();
    }
    if (inFd >= 0) close(inFd);
    if (errFd >= 0) {
        char buf[512];
        ssize_t r;
        while ((r = read(errFd, buf, sizeof buf)) > 0) output.append(buf, std::size_t(r));
        close(errFd);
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
            std::error_code ec;
            fs::create_directories(settings_.folder, ec);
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
            SendToQueue(bytes, target.printer.empty() ? settings_.queue : target.printer, title, raw,
                        settings_.lpCommand, settings_.spoolTimeoutSeconds);
            break;
    }
}

namespace {

// The installation's code page, as the job's character table, unless the layout chose one.
int TableOf(const std::string& codePage) {
    const std::string cp = core::UpperCase(codePage);
    if (cp == "CP858" || cp == "858") return 858;
    if (cp == "CP1252" || cp == "1252" || cp == "LATIN1" || cp == "ISO-8859-1") return 1252;
    return 850;
}

}  // namespace

void SettingsSink::Deliver(const PrintDocument& job, const Target& target) {
    PrintDocument withTable;
    if (!job.codePageChosen && TableOf(settings_.codePage) != job.codePage) {
        withTable = job;
        withTable.codePage = TableOf(settings_.codePage);
    }
    const PrintDocument& document = withTable.pages.empty() ? job : withTable;
    if (!target.useSpooler) {
        // Straight to the port, as the old "type file > PRN" did: printer bytes only.
        auto it = settings_.ports.find(target.port);
        // A run that prints to a device sends every port there.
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
    // ESC/P either: the spooler gets a PDF and converts it.
    OutputFormat format = settings_.format;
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

std::shared_ptr<FamilySink> SinkFromSettings(ui::SettingsService& s, const std::string& overrideDestination) {
    static const char* const kKey = "Impressao";
    auto read = [&](const char* name) { return s.ValueExists(kKey, name) ? core::Trim(s.ReadString(kKey, name)) : ""; };
    PrintSettings common;
    if (std::string f = core::LowerCase(read("Formato")); !f.empty()) {
        if (f == "escp") common.format = OutputFormat::EscP;
        else if (f == "pdf") common.format = OutputFormat::Pdf;
        else if (f == "texto") common.format = OutputFormat::Text;
        else throw PrintError("Formato de impressão inválido nas configurações: \"" + f + "\".", "format " + f);
    }
    if (std::string t = read("TempoLimite"); !t.empty()) {
        int seconds = 0;
        if (!core::TryStrToInt(t, seconds) || seconds <= 0)
            throw PrintError("Tempo limite de impressão inválido nas configurações: \"" + t + "\".", "timeout " + t);
        common.spoolTimeoutSeconds = seconds;
    }
    if (std::string cp = read("PaginaDeCodigo"); !cp.empty()) {
        ToCodePage("", cp);  // refuses an unknown name now, not at the first job
        common.codePage = cp;
    }
    if (std::string c = read("Comando"); !c.empty()) common.lpCommand = c;
    for (const char* port : {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "PRN"})
        if (std::string d = read((std::string("Porta.") + port).c_str()); !d.empty()) common.ports[port] = d;

    const std::string both = read("Destino");
    std::string forms = read("DestinoFormularios"), reports = read("DestinoRelatorios");
    if (!overrideDestination.empty()) forms = reports = overrideDestination;
    if (forms.empty()) forms = both;
    if (reports.empty()) reports = both;
    if (forms.empty() && reports.empty()) return nullptr;
    PrintSettings f = common, r = common;
    if (!forms.empty()) ApplyDestination(f, forms);
    else throw PrintError("Falta o destino dos formulários nas configurações (Impressao/DestinoFormularios).");
    if (!reports.empty()) ApplyDestination(r, reports);
    else throw PrintError("Falta o destino dos relatórios nas configurações (Impressao/DestinoRelatorios).");
    return std::make_shared<FamilySink>(std::move(f), std::move(r));
}

}  // namespace print
