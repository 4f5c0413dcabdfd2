#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

#include <filesystem>

#include "platform/ui/Dialogs.h"

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = edtArquivo;
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::FormShow(ui::Component* Sender) {
    DS_Anexo->SetDataSet(MainTable);
    arquivoAnexado.clear();
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick(ui::Component*) {
    OpenDialogAnexo->SetFilter("*.*");
    if (!OpenDialogAnexo->Execute()) return;
    arquivoAnexado = OpenDialogAnexo->FileName();
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName("NOME_ARQUIVO")->SetAsString(std::filesystem::path(arquivoAnexado).filename().string());
    if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_NovoClick(ui::Component* Sender) {
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::edtArquivoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) B_AnexoClick(B_Anexo);
}
