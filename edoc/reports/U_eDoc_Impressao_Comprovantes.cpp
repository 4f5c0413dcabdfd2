/*
 * Checks the selected notes, asks which receipts are wanted and runs them. ImprimeComprovantes
 * refuses the whole selection if one note does not qualify, then shows the dialog and reads its
 * boxes and vVisualiza after it closes with OK.
 */
#include "edoc/reports/U_eDoc_Impressao_Comprovantes.h"

#include <memory>

#include "edoc/reports/Comprovantes.h"
#include "platform/ui/Dialogs.h"

TF_eDoc_Impressao_Comprovantes* F_eDoc_Impressao_Comprovantes = nullptr;

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(ui::Component* AOwner) : TF_Print_Form5(AOwner) {
    CriaComponentes(this);
}

void TF_eDoc_Impressao_Comprovantes::Escolhe(bool visualiza) {
    // Stored even when no box is checked, but read only after mrOk, so a refused click has no
    // effect.
    vVisualiza = visualiza;
    if (!cbxComprovanteEntrega->Checked() && !cbxRelacaoCanhotos->Checked()) {
        ui::MessageDlg("Não foi selecionado uma opção para impressão!", ui::mtWarning, {ui::mbOK});
        return;
    }
    SetModalResult(ui::mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(ui::Component*) { Escolhe(true); }
void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(ui::Component*) { Escolhe(false); }
void TF_eDoc_Impressao_Comprovantes::B_SairClick(ui::Component*) { SetModalResult(ui::mrCancel); }

void ImprimeComprovantes(ui::Component* dono, const std::vector<TNotaComprovante>& notas, print::PrintSink* sink) {
    if (notas.empty()) {
        ui::MessageDlg("Nenhum Documento Selecionado para Impressão do Comprovante!", ui::mtWarning, {ui::mbOK});
        return;
    }
    // Collects every refused number before stopping, so one message names them all, as in "12,
    // 15".
    std::string recusadas;
    for (const TNotaComprovante& n : notas) {
        // One condition is enough: situation D is refused in emission form 1 but passes in form 5.
        const bool qualifica =
            n.situacao == "A" || n.situacao == "C" || n.formaEmissao != 1 || n.semValidadeFiscal;
        if (!qualifica) recusadas += (recusadas.empty() ? "" : ", ") + n.numero;
    }
    if (!recusadas.empty()) {
        ui::MessageDlg("Os Documentos " + recusadas +
                           " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!",
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    std::unique_ptr<TF_eDoc_Impressao_Comprovantes> d(new TF_eDoc_Impressao_Comprovantes(dono));
    F_eDoc_Impressao_Comprovantes = d.get();
    // Declared after d and so destroyed before it: the global pointer is null again before the
    // window is freed, also on an early return or an exception.
    struct Libera {
        ~Libera() { F_eDoc_Impressao_Comprovantes = nullptr; }
    } libera;
    if (d->ShowModal() != ui::mrOk) return;
    // A failure of either report is shown by the window's error handler: a receipt that did
    // not print must not look printed.
    if (d->cbxComprovanteEntrega->Checked()) imprimeComprovante(13, d->vVisualiza, sink);
    // Runs second, so an exception from the delivery receipt also keeps the stub list from
    // running.
    if (d->cbxRelacaoCanhotos->Checked()) imprimeCanhotos(d->vVisualiza, sink);
}
