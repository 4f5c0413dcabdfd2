#include "shell/forms/U_Erro.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_ProcessarContabilizacaoInconsistencia.h"

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(ui::Component* AOwner) : ui::Form(AOwner) {
    SetName("F_Erro");
    SetCaption("Mensagem");
    SetBorderStyle(ui::TFormBorderStyle::bsNone);
    SetColor(ui::clWhite);
    SetPosition(ui::TPosition::poScreenCenter);
    SetBounds(0, 0, 420, 190);

    Image1 = new ui::Image(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->SetAlign(ui::TAlign::alClient);
    Image1->SetStretch(true);

    Image2 = new ui::Image(this);
    Image2->SetName("Image2");
    Image2->SetParent(this);
    Image2->SetBounds(12, 16, 48, 48);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Copiarinformaestcnicas1 = new ui::MenuItem(this);
    Copiarinformaestcnicas1->SetName("Copiarinformaestcnicas1");
    Copiarinformaestcnicas1->SetCaption("Copiar informações técnicas");
    Copiarinformaestcnicas1->OnClick = [this](ui::Component* s) { Copiarinformaestcnicas1Click(s); };
    PopupMenu1->Add(Copiarinformaestcnicas1);
    Fechar1 = new ui::MenuItem(this);
    Fechar1->SetName("Fechar1");
    Fechar1->SetCaption("Fechar");
    Fechar1->SetShortCut(ui::VK_RETURN);
    Fechar1->OnClick = [this](ui::Component* s) { SpeedButton1Click(s); };
    PopupMenu1->Add(Fechar1);

    Memo1 = new ui::Memo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
    Memo1->SetBounds(72, 16, 336, 120);
    Memo1->SetReadOnly(true);
    Memo1->SetColor(ui::clWhite);
    Memo1->SetFontColor(ui::clNavy);
    Memo1->SetPopupMenu(PopupMenu1);

    SpeedButton1 = new ui::SpeedButton(this);
    SpeedButton1->SetName("SpeedButton1");
    SpeedButton1->SetParent(this);
    SpeedButton1->SetCaption("&OK");
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetBounds(168, 150, 84, 28);
    SpeedButton1->OnClick = [this](ui::Component* s) { SpeedButton1Click(s); };
}

void TF_Erro::SpeedButton1Click(ui::Component*) { SetModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(ui::Component*) {
    const std::string crlf = "\r\n";
    ui::Application->Clipboard().SetAsText("****** Mensagem Exibida ******" + crlf + Memo1->Text() + crlf + crlf +
                                           "****** Mensagem Técnica ******" + crlf + sMensagemTecnica + crlf);
}

void TF_Erro::Translate(ui::Component*, const std::exception& E) {
    const std::string mensagem = E.what();
    try {
        if (mensagem.find("CTB_ONLINE") != std::string::npos) {
            ProcessaInconsistenciaContabil();
            return;
        }
        sMensagemTecnica = mensagem;
        std::string texto;
        try {
            auto q = NovaQuery({"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"});
            q->ParamByName("1")->SetAsString(mensagem);
            q->Open();
            texto = q->FieldByName("mensagem")->AsString();
        } catch (...) {
            // Without the database (connection lost, no DBSync yet) the raw text is all
            // there is, and it still tells the user what went wrong.
            texto = mensagem;
        }
        MostraMensagem(texto);
    } catch (...) {
        try {
            ui::Application->ShowException(E);
        } catch (...) {}
    }
}

void TF_Erro::MostraMensagem(const std::string& mensagem) {
    if (mostrando_) {
        // An error while the window is up (the copy failed, say) cannot reuse it.
        ui::Application->ShowException(core::Exception(mensagem));
        return;
    }
    Memo1->SetText(mensagem);
    mostrando_ = true;
    try {
        ShowModal();
    } catch (...) {
        mostrando_ = false;
        throw;
    }
    mostrando_ = false;
}

namespace {

void Executa(const std::string& bloco) { NovaQuery({bloco})->ExecSQL(); }

}  // namespace

void TF_Erro::ProcessaInconsistenciaContabil() {
    Executa(std::string("BEGIN") + "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;");
    try {
        ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(ui::Application,
                                                                 F_ProcessarContabilizacaoInconsistencia);
        auto* f = F_ProcessarContabilizacaoInconsistencia;
        f->Q_Inconsistencia->Close();
        f->Q_Inconsistencia->Open();
        if (!f->Q_Inconsistencia->IsEmpty()) f->ShowModal();
    } catch (...) {
        ui::FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
        Executa(std::string("BEGIN") + "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
                "  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
        throw;
    }
    ui::FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
    Executa(std::string("BEGIN") + "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
            "  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
}
