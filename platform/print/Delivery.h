#pragma once
// Where printed pages go: a file, a printer queue of the system's spooler
// (lp), or raw to a device. Every path and queue name comes from the caller's
// settings; nothing is built in.
#include <map>
#include <string>
#include <vector>

#include "platform/print/PrintPolicy.h"

namespace print {

enum class OutputFormat { EscP, Pdf, Text };

struct PrintSettings {
    enum class Destination { File, Queue, Device };
    Destination destination = Destination::Queue;
    OutputFormat format = OutputFormat::EscP;
    std::string file;    // Destination::File
    std::string queue;   // Destination::Queue; empty means the spooler's default
    std::string device;  // Destination::Device
    // Jobs that skip the print manager (UsaGerenciadorImpr false) go raw to the
    // device of their port: "LPT1" -> "/dev/usb/lp0".
    std::map<std::string, std::string> ports;
    std::string lpCommand = "lp";
};

std::string Render(const PrintDocument& document, OutputFormat format);

// Writes the bytes to the file (replaced), or raises PrintError.
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Runs `lp [-d queue] [-t title] [-o raw] -` with the bytes on its input and
// waits for it; a failing spooler raises PrintError.
void SendToQueue(const std::string& bytes, const std::string& queue, const std::string& title, bool raw,
                 const std::string& lpCommand = "lp");

// The sink the host installs from the user's settings.
class SettingsSink : public PrintSink {
public:
    explicit SettingsSink(PrintSettings settings) : settings_(std::move(settings)) {}
    void Deliver(const PrintDocument& document, const Target& target) override;
    // Reports are PDFs: to the file or device, or to the queue as a normal job.
    void DeliverPdf(const std::string& pdf, const std::string& title, const Target& target) override;
    const PrintSettings& Settings() const { return settings_; }

private:
    PrintSettings settings_;
};

}  // namespace print
