#include "platform/print/PrintPolicy.h"

#include <mutex>

#include "platform/print/InteractivePolicy.h"
#include "platform/print/PrintError.h"
#include "platform/print/PrintSession.h"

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

void MemorySink::DeliverPrinterFile(const std::string& bytes, const PrintDocument& pages, const Target& target) {
    printerFiles_.push_back(bytes);
    Deliver(pages, target);
}

namespace {

std::mutex& DefaultsMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<PrintPolicy>& PolicySlot() {
    // Nobody answers for the user: the dialogs go through the UI services.
    static std::shared_ptr<PrintPolicy> p = std::make_shared<InteractivePolicy>();
    return p;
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
ScopedHeadlessPrinting::ScopedHeadlessPrinting()
    : policy_(std::make_shared<HeadlessPolicy>()), sink_(std::make_shared<MemorySink>()), oldPolicy_(DefaultPolicy()),
      oldSink_(Session().SetSink(sink_)) {
    SetDefaultPolicy(policy_);
}

ScopedHeadlessPrinting::~ScopedHeadlessPrinting() {
    SetDefaultPolicy(oldPolicy_);
    Session().SetSink(oldSink_);
}

}  // namespace print
