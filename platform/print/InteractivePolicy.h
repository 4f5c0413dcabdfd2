#pragma once
// The set-up dialog and the preview window of the print job, shown through the
// UI services (the Qt renderer shows them for real; tests script them).
#include <string>

#include "platform/print/PrintPolicy.h"

namespace print {

class InteractivePolicy : public PrintPolicy {
public:
    // Printer, "Visualizar antes de imprimir" and copies; Cancel drops the job.
    SetupAnswer Setup(const SetupRequest& request) override;
    // The pages as text with "Imprimir" (enabled, disabled or hidden as the job
    // asks) and "Fechar"; true when "Imprimir" closed it.
    bool Preview(const PrintDocument& document, const PreviewRequest& request) override;
    // Reports open in the desktop's PDF viewer, which prints them itself.
    bool PreviewPdf(const std::string& pdf, const PreviewRequest& request) override;
};

}  // namespace print
