/*
 * Gives run-time reports their title, orientation and three outputs: preview, printer and PDF.
 * Each output first runs Prepara, which loads the logo if wanted.
 */
#include "shell/dialogs/U_Relatorio_Default.h"

#include <memory>

#include "platform/ui/Application.h"
#include "shell/dialogs/U_Preview.h"

TF_Relatorio_Default::TF_Relatorio_Default(const std::string& titulo, bool paisagem) {
    SetTitulo(titulo);
    SetPaisagem(paisagem);
}

void TF_Relatorio_Default::SetPaisagem(bool paisagem) {
    Relatorio().Page().SetLandscape(paisagem);
    // The footer depends on the page width, so it is placed again after each turn.
    listing_.PlaceFooter();
}

void TF_Relatorio_Default::Prepara() {
    if (MostraLogotipo) CarregaLogotipo();
}

void TF_Relatorio_Default::Visualiza() {
    Prepara();
    std::unique_ptr<TF_Preview> p(new TF_Preview(ui::Application));
    p->Execute(&Relatorio());
}

void TF_Relatorio_Default::Imprime(int copias, const std::string& impressora) {
    Prepara();
    Relatorio().SetPrinter(impressora);
    // Copies are separate Print calls; zero or a negative count still prints one.
    for (int i = 0; i < (copias < 1 ? 1 : copias); ++i) Relatorio().Print();
}

std::string TF_Relatorio_Default::Pdf() {
    Prepara();
    return Relatorio().ToPdf();
}
