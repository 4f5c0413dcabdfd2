#pragma once
// The set-up dialog and the preview window of the print job, shown through the
// UI services: the Qt renderer shows them for real, the robot answers them in
// tests, and with neither there is nobody to answer and the job fails.
#include <string>

#include "platform/print/PrintPolicy.h"
#include "platform/ui/ReportViewer.h"

namespace print {

class InteractivePolicy : public PrintPolicy {
public:
    // "TF_ConfiguraImpressao": printer, copies, page range and "Visualizar antes de
    // imprimir"; Cancelar drops the job.
    SetupAnswer Setup(const SetupRequest& request) override;
    // "TF_VisualizaImpressao": the job's pages in the report viewer with Imprime
    // (enabled, disabled or hidden as the job asks), page and zoom buttons and
    // Fechar; true when Imprime closed it.
    bool Preview(const PrintDocument& document, const PreviewRequest& request) override;
    // Reports open in the desktop's PDF viewer, which prints them itself.
    bool PreviewPdf(const std::string& pdf, const PreviewRequest& request) override;
};

// This process's own folder for files handed to other programs (report previews):
// made at the first call with mode 0700 under $XDG_RUNTIME_DIR, else the temporary
// folder, never a guessable name, and removed with its files when the process ends.
std::string PrivateFolder();
// Writes `bytes` to a new file of the private folder (mode 0600) named from `stem`
// and `extension`; an existing file, or a link put there, is never written through.
// Raises PrintError when the file cannot be written. Returns its path.
std::string WritePrivateFile(const std::string& stem, const std::string& extension, const std::string& bytes);

// A dot-matrix page as the viewer draws it: Courier at the page's pitch, each row
// at the line spacing in force there, the page as long as its form.
ui::ReportPage PageToView(const PrintPage& page);

// The pages of a job that a page range (1-based, 0 = open end) keeps.
PrintDocument PagesInRange(const PrintDocument& document, int fromPage, int toPage);

}  // namespace print
