/*
 * Lets the user pick one file and a description and stores them as an attachment of a title.
 * B_AnexoClick only records the path in caminho_; Grava checks the fields, reads the bytes and
 * writes them. Both save buttons go through Grava: one closes the form on success, the other
 * empties it for a further attachment. gravados counts the successful writes since the last show.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"

#include <fstream>
#include <iterator>

#include "payables/Anexos.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(ui::Component*) {
    caminho_.clear();
    gravados = 0;
    edtArquivo->SetText(nomeArquivo);
    edtDescricao->SetText(descricao);
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(ui::Component*) {
    OpenDialog1->SetFilter("*.*");
    if (!OpenDialog1->Execute()) return;
    caminho_ = OpenDialog1->FileName();
    edtArquivo->SetText(anexos::NomeSimples(caminho_));
    if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::edtArquivoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) B_AnexoClick(B_Anexo);
}

bool TF_Titulo_Pagar_Detalhe_Anexos::Grava() {
    // With no newly chosen path the content stays nullopt, which differs from an empty file: that
    // one yields an empty string.
    anexos::TAnexo a{id, titulo, edtDescricao->Text(), edtArquivo->Text(), std::nullopt};
    if (const auto r = anexos::ChecaAnexo(a)) {
        ui::MessageDlg(r->mensagem, ui::mtError, {ui::mbOK});
        return false;
    }
    if (!caminho_.empty()) {
        std::ifstream f(caminho_, std::ios::binary);
        if (!f) throw core::Exception("Não foi possível ler o arquivo \"" + caminho_ + "\".");
        a.arquivo = std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        if (f.bad()) throw core::Exception("Não foi possível ler o arquivo \"" + caminho_ + "\".");
    }
    // A failed write keeps the chosen file, so the next "Grava" tries again.
    id = anexos::GravaAnexo(a);
    caminho_.clear();
    ++gravados;
    return true;
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_GravaClick(ui::Component*) {
    if (Grava()) Close();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(ui::Component*) {
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    if (!Grava()) return;
    // Zero makes the next Grava store a new attachment instead of changing the one just written;
    // caminho_ was already cleared there.
    id = 0;
    edtArquivo->SetText("");
    edtDescricao->Clear();
}
