#include "platform/print/Delivery.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintError.h"
#include "platform/print/TextRenderer.h"

extern char** environ;

namespace print {

std::string Render(const PrintDocument& document, OutputFormat format) {
    switch (format) {
        case OutputFormat::EscP: return RenderEscP(document);
        case OutputFormat::Pdf: return RenderPdf(document);
        case OutputFormat::Text: return RenderPlainText(document);
    }
    return {};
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

void SendToQueue(const std::string& bytes, const std::string& queue, const std::string& title, bool raw,
                 const std::string& lpCommand) {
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

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw PrintError("Erro ao enviar para a impressora.", std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, lpCommand.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);
    if (rc != 0) {
        close(pipeFds[1]);
        throw PrintError("Erro ao enviar para a impressora.", "spawn " + lpCommand + ": " + std::strerror(rc));
    }
    // A spooler that quits early must not kill the program with SIGPIPE.
    sigset_t pipeSignal, oldMask;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);
    std::size_t written = 0;
    bool writeFailed = false;
    while (written < bytes.size()) {
        ssize_t n = write(pipeFds[1], bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            writeFailed = true;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    close(pipeFds[1]);
    if (writeFailed) {
        timespec zero{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (writeFailed || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw PrintError("Erro ao enviar para a impressora.",
                         lpCommand + " failed with status " + std::to_string(status));
}

void SettingsSink::Deliver(const PrintDocument& document, const Target& target) {
    if (!target.useSpooler) {
        // Straight to the port, as the old "type file > PRN" did: printer bytes only.
        auto it = settings_.ports.find(target.port);
        if (it == settings_.ports.end() || it->second.empty())
            throw PrintError("Porta de impressão não configurada: " + target.port + ".",
                             "no device for port " + target.port);
        WriteFileBytes(it->second, RenderEscP(document));
        return;
    }
    // An HP-family job does not speak ESC/P: the spooler gets a PDF and converts it.
    OutputFormat format = settings_.format;
    if (document.model == TModeloImpressora::HP && format == OutputFormat::EscP) format = OutputFormat::Pdf;
    std::string bytes = Render(document, format);
    switch (settings_.destination) {
        case PrintSettings::Destination::File: WriteFileBytes(settings_.file, bytes); break;
        case PrintSettings::Destination::Device: WriteFileBytes(settings_.device, bytes); break;
        case PrintSettings::Destination::Queue:
            SendToQueue(bytes, target.printer.empty() ? settings_.queue : target.printer, document.title,
                        format != OutputFormat::Pdf, settings_.lpCommand);
            break;
    }
}

void SettingsSink::DeliverPdf(const std::string& pdf, const std::string& title, const Target& target) {
    switch (settings_.destination) {
        case PrintSettings::Destination::File: WriteFileBytes(settings_.file, pdf); break;
        case PrintSettings::Destination::Device: WriteFileBytes(settings_.device, pdf); break;
        case PrintSettings::Destination::Queue:
            SendToQueue(pdf, target.printer.empty() ? settings_.queue : target.printer, title, false,
                        settings_.lpCommand);
            break;
    }
}

}  // namespace print
