#include "platform/print/PrintSession.h"

#include <utility>

#include "platform/print/Delivery.h"
#include "platform/print/PrintError.h"

namespace print {

namespace {

// Without settings there is nowhere to print: say so instead of dropping the pages.
class UnconfiguredSink : public PrintSink {
public:
    void Deliver(const PrintDocument&, const Target&) override { Fail(); }
    void DeliverPdf(const std::string&, const std::string&, const Target&) override { Fail(); }
    [[noreturn]] static void Fail() {
        throw PrintError("Nenhuma impressora configurada.", "no print destination is configured");
    }
};

}  // namespace

void PrintSession::Begin(ui::SettingsService& settings, const std::string& hostDestination) {
    if (Configured()) return;
    auto sink = SinkFromSettings(settings, hostDestination);
    std::lock_guard lock(mutex_);
    if (!own_) own_ = std::move(sink);
}

void PrintSession::Redirect(ui::SettingsService& settings, const std::string& destination) {
    std::shared_ptr<PrintSink> sink = SinkFromSettings(settings, destination);
    std::lock_guard lock(mutex_);
    redirected_ = std::move(sink);
}

void PrintSession::EndRedirect() {
    std::lock_guard lock(mutex_);
    redirected_.reset();
}

std::shared_ptr<PrintSink> PrintSession::Sink() const {
    static const std::shared_ptr<PrintSink> none = std::make_shared<UnconfiguredSink>();
    std::lock_guard lock(mutex_);
    return redirected_ ? redirected_ : own_ ? own_ : none;
}

bool PrintSession::Configured() const {
    std::lock_guard lock(mutex_);
    return redirected_ || own_;
}

std::shared_ptr<PrintSink> PrintSession::SetSink(std::shared_ptr<PrintSink> sink) {
    std::lock_guard lock(mutex_);
    return std::exchange(own_, std::move(sink));
}

PrintSession& Session() {
    static PrintSession session;
    return session;
}

}  // namespace print
