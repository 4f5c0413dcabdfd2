#pragma once
// Where printed pages go: a file, a folder of PDF files, a printer queue of the
// system's spooler (lp), or raw to a device. Every path and queue name comes from
// the installation's settings; nothing is built in. A page that did not reach its
// destination is an error, never a silent success.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/PrintPolicy.h"

namespace ui {
class SettingsService;
}

namespace print {

enum class OutputFormat { EscP, Pdf, Text };

struct PrintSettings {
    enum class Destination { File, Queue, Device, Folder };
    Destination destination = Destination::Queue;
    OutputFormat format = OutputFormat::EscP;
    std::string file;    // Destination::File
    std::string queue;   // Destination::Queue; empty means the spooler's default
    std::string device;  // Destination::Device
    std::string folder;  // Destination::Folder: one PDF per job
    // Jobs that skip the print manager (UsaGerenciadorImpr false) go raw to the
    // device of their port: "LPT1" -> "/dev/usb/lp0".
    std::map<std::string, std::string> ports;
    // The destination is the run's own (korvahost --print-to, a script's print-to):
    // it takes every job, those meant for a port too.
    bool runsDestination = false;
    std::string lpCommand = "lp";
    // How long the spooler may take to accept a job.
    int spoolTimeoutSeconds = 60;
    // Plain text reaches a printer in its code page: "CP850", "CP858", "CP1252" or
    // "ASCII" (ESC/P jobs: the character table, or plain ASCII).
    std::string codePage = "CP850";
};

std::string Render(const PrintDocument& document, OutputFormat format);

// "pdf:FOLDER", "queue:NAME" (empty name: the spooler's default) or "device:PATH"
// into the settings; anything else raises PrintError naming the text.
void ApplyDestination(PrintSettings& settings, const std::string& text);
// Whether the code page is one of ours ("CP850", "CP858", "CP1252", "ASCII", or
// "850", "LATIN1"...).
bool KnownCodePage(const std::string& codePage);
// UTF-8 text in the named code page; an unknown name raises PrintError.
std::string ToCodePage(const std::string& utf8, const std::string& codePage);

// Writes the bytes as the file's whole new content (core::WriteWholeFile: never a
// partial file under its name), or raises PrintError saying why.
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Writes the bytes to an existing device (a printer port; a regular file standing
// for one is written afresh); a missing device is an error, never a new file.
void WriteDeviceBytes(const std::string& path, const std::string& bytes);
// Runs `lp [-d queue] [-t title] [-o raw] -` in a process group of its own with the
// bytes on its input and waits for it at most `timeoutSeconds`, letting the windows
// repaint meanwhile; past that the whole group is ended (TERM, then KILL after a
// grace period). A failing or silent spooler raises PrintError with lp's own words.
void SendToQueue(const std::string& bytes, const std::string& queue, const std::string& title, bool raw,
                 const std::string& lpCommand = "lp", int timeoutSeconds = 60);
// A spooler runs in a group of its own, which the signal that ends the program does not
// reach: the spoolers still running are ended (TERM, a short grace, then KILL to each whole
// group). Safe inside a signal handler.
void EndSpoolers();
// From now on TERM, INT and HUP end the running spoolers first, then do what they did before
// (end the program, or the handler the program had). The first spooler installs it.
void EndSpoolersOnSignals();

// The sink of one document family, from the installation's settings.
class SettingsSink : public PrintSink {
public:
    explicit SettingsSink(PrintSettings settings) : settings_(std::move(settings)) {}
    void Deliver(const PrintDocument& document, const Target& target) override;
    // Reports are PDFs: to the file, folder or device, or to the queue as a normal job.
    void DeliverPdf(const std::string& pdf, const std::string& title, const Target& target) override;
    // Printer bytes unchanged to the file, device or queue of an ESC/P destination; a folder
    // or another format gets the pages.
    void DeliverPrinterFile(const std::string& bytes, const PrintDocument& pages, const Target& target) override;
    const PrintSettings& Settings() const { return settings_; }
    // The file the last job went to (file and folder destinations).
    const std::string& LastFile() const { return lastFile_; }

private:
    void Send(const std::string& bytes, const std::string& title, const Target& target, bool raw, bool pdf);
    PrintSettings settings_;
    std::string lastFile_;
};

// Dot-matrix forms (invoices, boletos: TRDprint jobs) and reports (banded reports
// and listings, as PDF) each have their destination.
enum class Family { Forms, Reports };

// The installation's print settings as written (section "Impressao" of the settings
// file) and the file they came from (empty: not a file), read but not yet checked.
struct PrintSettingsText {
    std::string file;
    std::map<std::string, std::string> values;  // only the names that are set
};

// The section "Impressao": "Destino" (for both families), "DestinoFormularios" and
// "DestinoRelatorios" (each overrides "Destino" for its family), "Formato" ("escp",
// "pdf", "texto"), "TempoLimite" (seconds), "PaginaDeCodigo", "Comando" (the lp
// program) and "Porta.<port>" (device of a port). Never raises.
PrintSettingsText ReadPrintSettings(ui::SettingsService& settings);

// The settings a job of the family prints with, checked when it prints. A wrong value
// raises PrintError naming the setting and the file ("Configuração de impressão
// inválida em FILE: TempoLimite=abc (...)."); a family without a destination raises
// "Nenhuma impressora configurada.". `runsDestination` (korvahost --print-to, a
// script's print-to) replaces the file's destinations and takes the ports' jobs too.
PrintSettings ResolvePrintSettings(const PrintSettingsText& text, Family family, const std::string& runsDestination);

}  // namespace print
