/*
 * Shows an exception to the user and keeps its raw text for copying. Translate tells accounting
 * errors apart by their text and sends them to ProcessaInconsistenciaContabil; for the others it
 * looks up a readable message and shows it through MostraMensagem. If either path throws, the
 * application's own exception display is the last resort, and a failure of that is swallowed.
 */
#include "shell/forms/U_Erro.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_ProcessarContabilizacaoInconsistencia.h"

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(ui::Component* AOwner) : ui::Form(AOwner) { CriaComponentes(this); }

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
        // Stored before the lookup so that the copy command has the raw text even when the
        // database does not answer.
        sMensagemTecnica = mensagem;
        std::string texto;
        try {
            auto q = NovaQuery(U_Erro_sql::MENSAGEM_ERRO);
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
    // Cleared on both ways out of ShowModal; left set, later errors would no longer reach this
    // window.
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

void Executa(const std::vector<std::string>& bloco) { NovaQuery(bloco)->ExecSQL(); }

}  // namespace

void TF_Erro::ProcessaInconsistenciaContabil() {
    // Stands outside the try: if recording fails, neither the window nor the clearing step runs.
    // Once it has worked, both ways out below free the window and then run ZERA_INCONSISTENCIA.
    Executa(U_Erro_sql::GRAVA_INCONSISTENCIA);
    try {
        ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(ui::Application,
                                                                 F_ProcessarContabilizacaoInconsistencia);
        auto* f = F_ProcessarContabilizacaoInconsistencia;
        f->Q_Inconsistencia->Close();
        f->Q_Inconsistencia->Open();
        // With no rows the window is not shown, and the error passes without a message.
        if (!f->Q_Inconsistencia->IsEmpty()) f->ShowModal();
    } catch (...) {
        ui::FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
        Executa(U_Erro_sql::ZERA_INCONSISTENCIA);
        throw;
    }
    ui::FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
    Executa(U_Erro_sql::ZERA_INCONSISTENCIA);
}
