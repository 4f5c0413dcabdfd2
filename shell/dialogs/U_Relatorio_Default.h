#pragma once
// TF_Relatorio_Default: the base page of the run-time reports: a page header with the
// company's logo and the title, a page footer with the issue date and time and the page
// number. A report derives from it and adds its bands to Relatorio().
#include <string>

#include "shell/dialogs/U_Listagem.h"

namespace print {
class PrintPolicy;
class PrintSink;
}  // namespace print

class TF_Relatorio_Default : public TF_Listagem {
public:
    explicit TF_Relatorio_Default(const std::string& titulo, bool paisagem = false);

    void SetTitulo(const std::string& titulo) { QRLabel1->SetCaption(titulo); }
    // A4 turned or upright; the header and footer follow the page's width.
    void SetPaisagem(bool paisagem);
    // Whether the header carries the company's logo (read once, when first printed).
    bool MostraLogotipo = true;

    // Shown in the preview window (printing from it when the user asks).
    void Visualiza();
    // Straight to the printer, in that many copies.
    void Imprime(int copias = 1, const std::string& impressora = {});
    // Laid out as a PDF (the tests read its text).
    std::string Pdf();

protected:
    void Prepara();
};
