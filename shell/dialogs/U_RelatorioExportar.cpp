#include "shell/dialogs/U_RelatorioExportar.h"

#include "platform/ui/Application.h"
#include "shell/dialogs/C_Print_Form.h"
#include "shell/forms/FormFrame.h"

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

using ui::Make;

TF_RelatorioExportar::TF_RelatorioExportar(ui::Component* AOwner) : TF_Consult_Form5(AOwner) {
    SetName("F_RelatorioExportar");
    SetCaption("Exportar");
    SetBounds(0, 0, 470, 170);
    B_Localiza->SetCaption("&Salvar");
    B_Localiza->SetHint("Salvar");
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);
    Label11 = Make<ui::Label>(this, "Label11", this, "Caminho", {12, 56, 60, 13});
    caminho = Make<ui::Edit>(this, "caminho", this, {12, 72, 380, 21});
    b_arquivo = Make<ui::Button>(this, "b_arquivo", this, "...", {396, 71, 28, 23});
    Label1 = Make<ui::Label>(this, "Label1", this, "Formato", {12, 100, 60, 13});
    cxComboFormaExportar = Make<ui::ComboBox>(this, "cxComboFormaExportar", this, {12, 116, 140, 21});
    cxComboFormaExportar->SetStyle(ui::TComboBoxStyle::csDropDownList);
    cxComboFormaExportar->Items().Add("Excel");
    cxComboFormaExportar->Items().Add("PDF");
    SaveDialog1 = new ui::SaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->SetDefaultExt("xlsx");

    OnCreate = [this](ui::Component* s) { FormCreate(s); };
    OnDestroy = [this](ui::Component* s) { FormDestroy(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    b_arquivo->OnClick = [this](ui::Component* s) { b_arquivoClick(s); };
    B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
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
    if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->FileName());
}

void TF_RelatorioExportar::B_LocalizaClick(ui::Component* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->Text().empty()) {
        ui::MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", ui::mtInformation,
                       {ui::mbOK});
        caminho->SetFocus();
        return;
    }
    if (cxComboFormaExportar->Text() == "PDF") F_Print_Form5->exportar_pdf(ppRelatorio, caminho->Text() + ".pdf");
    else if (cxComboFormaExportar->Text() == "Excel") F_Print_Form5->exportar_excel2(Q_Registro, caminho->Text());
}
