/*
 * Asks for a path and a format, then hands the export to F_Print_Form5, which FormCreate makes if
 * there is none and FormDestroy frees. The class does not fill ppRelatorio or Q_Registro itself:
 * PDF uses the first and Excel the second, so the opener must set them.
 */
#include "shell/dialogs/U_RelatorioExportar.h"

#include "platform/ui/Application.h"
#include "shell/dialogs/C_Print_Form.h"

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(ui::Component* AOwner) : TF_Consult_Form5(AOwner) {
    CriaComponentes(this);
}

void TF_RelatorioExportar::FormCreate(ui::Component* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    if (!F_Print_Form5) ui::CreateForm<TF_Print_Form5>(ui::Application, F_Print_Form5);
}

void TF_RelatorioExportar::FormDestroy(ui::Component*) {
    if (F_Print_Form5) ui::FreeAndNil(F_Print_Form5);
}

void TF_RelatorioExportar::FormShow(ui::Component*) { cxComboFormaExportar->SetItemIndex(0); }

void TF_RelatorioExportar::b_arquivoClick(ui::Component*) {
    // Cancelling the dialog leaves the path already typed as it was.
    if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->FileName());
}

void TF_RelatorioExportar::B_LocalizaClick(ui::Component* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    // The inherited click has already run by now; an empty path stops only the export and returns
    // the focus to the path box.
    if (caminho->Text().empty()) {
        ui::MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", ui::mtInformation,
                       {ui::mbOK});
        caminho->SetFocus();
        return;
    }
    if (cxComboFormaExportar->Text() == "PDF") F_Print_Form5->exportar_pdf(ppRelatorio, caminho->Text() + ".pdf");
    else if (cxComboFormaExportar->Text() == "Excel") F_Print_Form5->exportar_excel2(Q_Registro, caminho->Text());
}
