#include "platform/print/PrintPolicy.h"

#include <mutex>

#include "platform/print/InteractivePolicy.h"
#include "platform/print/PrintError.h"

namespace print {

SetupAnswer HeadlessPolicy::Setup(const SetupRequest& request) {
    setups_.push_back(request);
    if (answers_.empty()) return {true, request.preview, request.copies, request.printer};
    SetupAnswer answer = answers_.front();
    answers_.pop_front();
    if (answer.printer.empty()) answer.printer = request.printer;
    return answer;
}

bool HeadlessPolicy::Preview(const PrintDocument& document, const PreviewRequest& request) {
    previewRequests_.push_back(request);
    previewed_.push_back(document);
    return pressPrint_ && request.printButton == TBotaoImprimir::Ativo;
}

bool HeadlessPolicy::PreviewPdf(const std::string& pdf, const PreviewRequest& request) {
    previewRequests_.push_back(request);
    previewedPdfs_.push_back(pdf);
    return pressPrint_ && request.printButton == TBotaoImprimir::Ativo;
}

void HeadlessPolicy::CancelNextSetup() { answers_.push_back({false, false, 1, {}, 0, 0}); }

void HeadlessPolicy::AnswerNextSetup(bool preview, int copies) {
    answers_.push_back({true, preview, copies, {}, 0, 0});
}

void MemorySink::Deliver(const PrintDocument& document, const Target& target) {
    documents_.push_back(document);
    targets_.push_back(target);
}

void MemorySink::DeliverPdf(const std::string& pdf, const std::string&, const Target& target) {
    pdfs_.push_back(pdf);
    targets_.push_back(target);
}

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

std::mutex& DefaultsMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<PrintPolicy>& PolicySlot() {
    // Nobody answers for the user: the dialogs go through the UI services.
    static std::shared_ptr<PrintPolicy> p = std::make_shared<InteractivePolicy>();
    return p;
}
std::shared_ptr<PrintSink>& SinkSlot() {
    static std::shared_ptr<PrintSink> s = std::make_shared<UnconfiguredSink>();
    return s;
}

}  // namespace

std::shared_ptr<PrintPolicy> DefaultPolicy() {
    std::lock_guard lock(DefaultsMutex());
    return PolicySlot();
}
void SetDefaultPolicy(std::shared_ptr<PrintPolicy> policy) {
    std::lock_guard lock(DefaultsMutex());
    PolicySlot() = policy ? std::move(policy) : std::make_shared<InteractivePolicy>();
}
std::shared_ptr<PrintSink> DefaultSink() {
    std::lock_guard lock(DefaultsMutex());
    return SinkSlot();
}
bool DefaultSinkConfigured() {
    std::lock_guard lock(DefaultsMutex());
    return !dynamic_cast<UnconfiguredSink*>(SinkSlot().get());
}
void SetDefaultSink(std::shared_ptr<PrintSink> sink) {
    std::lock_guard lock(DefaultsMutex());
    SinkSlot() = sink ? std::move(sink) : std::make_shared<UnconfiguredSink>();
}

ScopedHeadlessPrinting::ScopedHeadlessPrinting()
    : policy_(std::make_shared<HeadlessPolicy>()), sink_(std::make_shared<MemorySink>()), oldPolicy_(DefaultPolicy()),
      oldSink_(DefaultSink()) {
    SetDefaultPolicy(policy_);
    SetDefaultSink(sink_);
}

ScopedHeadlessPrinting::~ScopedHeadlessPrinting() {
    SetDefaultPolicy(oldPolicy_);
    SetDefaultSink(oldSink_);
}

}  // namespace print
