#include "platform/print/PrintSession.h"

#include <utility>

#include "platform/print/PrintError.h"
#include "platform/ui/Services.h"

namespace print {

namespace {

// Resolves the installation's settings for each job, so a setting fixed in the file
// counts from the next job and a wrong one fails that job only.
class SessionSink : public PrintSink {
public:
    SessionSink(PrintSession::Source source, std::string destination)
        : source_(std::move(source)), destination_(std::move(destination)) {}
    void Deliver(const PrintDocument& document, const Target& target) override {
        SettingsSink(ResolvePrintSettings(source_.Current(), Family::Forms, destination_)).Deliver(document, target);
    }
    void DeliverPdf(const std::string& pdf, const std::string& title, const Target& target) override {
        SettingsSink(ResolvePrintSettings(source_.Current(), Family::Reports, destination_))
            .DeliverPdf(pdf, title, target);
    }
    void DeliverPrinterFile(const std::string& bytes, const PrintDocument& pages, const Target& target) override {
        SettingsSink(ResolvePrintSettings(source_.Current(), Family::Forms, destination_))
            .DeliverPrinterFile(bytes, pages, target);
    }

private:
    PrintSession::Source source_;
    std::string destination_;
};

}  // namespace

PrintSettingsText PrintSession::Source::Current() const {
    if (file.empty()) return text;
    ui::FileSettings settings(file);
    return ReadPrintSettings(settings);
}

void PrintSession::Begin(ui::SettingsService& settings, const std::string& hostDestination) {
    Source source;
    source.text = ReadPrintSettings(settings);
    source.file = source.text.file;
    std::lock_guard lock(mutex_);
    source_ = std::move(source);
    hostDestination_ = hostDestination;
}

void PrintSession::Redirect(const std::string& destination) {
    PrintSettings check;
    ApplyDestination(check, destination);
    std::lock_guard lock(mutex_);
    redirected_ = destination;
}

void PrintSession::EndRedirect() {
    std::lock_guard lock(mutex_);
    redirected_.clear();
}

std::shared_ptr<PrintSink> PrintSession::Sink() const {
    std::lock_guard lock(mutex_);
    if (!redirected_.empty()) return std::make_shared<SessionSink>(source_, redirected_);
    if (installed_) return installed_;
    return std::make_shared<SessionSink>(source_, hostDestination_);
}

PrintSettings PrintSession::SettingsFor(Family family) const {
    std::unique_lock lock(mutex_);
    const Source source = source_;
    const std::string destination = redirected_.empty() ? hostDestination_ : redirected_;
    lock.unlock();
    return ResolvePrintSettings(source.Current(), family, destination);
}

std::shared_ptr<PrintSink> PrintSession::SetSink(std::shared_ptr<PrintSink> sink) {
    std::lock_guard lock(mutex_);
    return std::exchange(installed_, std::move(sink));
}

PrintSession& Session() {
    static PrintSession session;
    return session;
}

}  // namespace print
