#pragma once
// What a print job asks of the person at the screen (the set-up dialog and the
// preview) and where finished documents go. Headless runs answer from a script;
// the interactive policy puts the same questions through the UI services.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/Document.h"
#include "platform/print/PrintTypes.h"

namespace print {

struct SetupRequest {
    std::string caption;  // the component's set-up caption
    std::string title;    // the job's title
    bool preview = false;
    int copies = 1;
    std::string printer;
};

struct SetupAnswer {
    bool confirmed = true;
    bool preview = false;
    int copies = 1;
    std::string printer;
    int fromPage = 0, toPage = 0;  // 0: every page
};

struct PreviewRequest {
    std::string title;
    TBotaoImprimir printButton = TBotaoImprimir::Ativo;
};

class PrintPolicy {
public:
    virtual ~PrintPolicy() = default;
    virtual SetupAnswer Setup(const SetupRequest& request) = 0;
    // Shows the document; true when the user asked to print it from the preview.
    virtual bool Preview(const PrintDocument& document, const PreviewRequest& request) = 0;
    // The same for a finished PDF (banded reports and listings).
    virtual bool PreviewPdf(const std::string& pdf, const PreviewRequest& request) = 0;
};

// Where a document that is to be printed goes (printer queue, device, file).
class PrintSink {
public:
    virtual ~PrintSink() = default;
    struct Target {
        bool useSpooler = true;  // UsaGerenciadorImpr
        std::string port;        // PortaComunicacao
        std::string printer;     // chosen in the set-up dialog, may be empty
    };
    virtual void Deliver(const PrintDocument& document, const Target& target) = 0;
    virtual void DeliverPdf(const std::string& pdf, const std::string& title, const Target& target) = 0;
    // A printer file (PrinterFile.h): its bytes for a printer, `pages` (the same read back)
    // for whatever shows pages; a sink that keeps no bytes takes the pages.
    virtual void DeliverPrinterFile(const std::string& bytes, const PrintDocument& pages, const Target& target) {
        (void)bytes;
        Deliver(pages, target);
    }
};

// Tests that script the print job itself: answers come from a queue that the test
// fills; without a scripted answer the dialog is confirmed as it stands. Nothing
// installs it by default: the process default asks through the UI services, where
// the robot (tests) or the screen answers.
class HeadlessPolicy : public PrintPolicy {
public:
    SetupAnswer Setup(const SetupRequest& request) override;
    bool Preview(const PrintDocument& document, const PreviewRequest& request) override;
    bool PreviewPdf(const std::string& pdf, const PreviewRequest& request) override;

    // The next set-up dialog is cancelled / confirmed with this preview choice.
    void CancelNextSetup();
    void AnswerNextSetup(bool preview, int copies = 1);
    void AnswerNextSetup(const SetupAnswer& answer) { answers_.push_back(answer); }
    // Whether the print button of the next previews is pressed (when it is enabled).
    void SetPressPrintInPreview(bool press) { pressPrint_ = press; }

    const std::vector<SetupRequest>& SetupsAsked() const { return setups_; }
    const std::vector<PreviewRequest>& PreviewsShown() const { return previewRequests_; }
    const std::vector<PrintDocument>& Previewed() const { return previewed_; }
    const std::vector<std::string>& PreviewedPdfs() const { return previewedPdfs_; }

private:
    std::deque<SetupAnswer> answers_;
    std::vector<SetupRequest> setups_;
    std::vector<PreviewRequest> previewRequests_;
    std::vector<PrintDocument> previewed_;
    std::vector<std::string> previewedPdfs_;
    bool pressPrint_ = false;
};

// Keeps what was delivered, for tests.
class MemorySink : public PrintSink {
public:
    void Deliver(const PrintDocument& document, const Target& target) override;
    void DeliverPdf(const std::string& pdf, const std::string& title, const Target& target) override;
    // The pages among the documents, the bytes apart.
    void DeliverPrinterFile(const std::string& bytes, const PrintDocument& pages, const Target& target) override;
    const std::vector<PrintDocument>& Documents() const { return documents_; }
    const std::vector<std::string>& PrinterFiles() const { return printerFiles_; }
    const std::vector<std::string>& Pdfs() const { return pdfs_; }
    const std::vector<Target>& Targets() const { return targets_; }

private:
    std::vector<PrintDocument> documents_;
    std::vector<std::string> pdfs_;
    std::vector<std::string> printerFiles_;
    std::vector<Target> targets_;
};

// The policy new jobs take: the interactive one unless a test installs another.
// Where their pages go is the module's print session (PrintSession.h).
std::shared_ptr<PrintPolicy> DefaultPolicy();
void SetDefaultPolicy(std::shared_ptr<PrintPolicy> policy);

// Installs a headless policy and, as the print session's destination, a memory sink
// for the lifetime of the object.
class ScopedHeadlessPrinting {
public:
    ScopedHeadlessPrinting();
    ~ScopedHeadlessPrinting();
    ScopedHeadlessPrinting(const ScopedHeadlessPrinting&) = delete;
    ScopedHeadlessPrinting& operator=(const ScopedHeadlessPrinting&) = delete;
    HeadlessPolicy& Policy() { return *policy_; }
    MemorySink& Sink() { return *sink_; }

private:
    std::shared_ptr<HeadlessPolicy> policy_;
    std::shared_ptr<MemorySink> sink_;
    std::shared_ptr<PrintPolicy> oldPolicy_;
    std::shared_ptr<PrintSink> oldSink_;
};

}  // namespace print
