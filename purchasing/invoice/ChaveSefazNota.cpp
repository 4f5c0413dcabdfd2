// The invoice form's check of a hand-typed NF-e key at the tax authority: the panel beside the
// key, the XML store's answer and the document manager's DF-e synchronisation. The check
// itself is recebidos::VerificacaoChaveSefaz; this file shows what it found and keeps the
// form's ErroChaveAcessoSefaz, which the header save reads.
#include <optional>

#include "edoc/manager/ManagerEdoc.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/ChaveSefazNota.sql.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchasing/received/ChaveSefaz.h"
#include "shell/GlobalSessao.h"

namespace {

ui::TColor CorDoRotulo(recebidos::Cor cor) {
    switch (cor) {
        case recebidos::Cor::Vermelho: return ui::clRed;
        case recebidos::Cor::Azul: return ui::clBlue;
        default: return ui::clWindowText;
    }
}

// The period starts at the emission only when both dates are typed.
std::optional<core::TDateTime> Emissao(db::Field* entrada, db::Field* emissao) {
    if (entrada->IsNull() || emissao->IsNull()) return std::nullopt;
    return emissao->AsDateTime();
}

}  // namespace

edoc::TManagerEdoc& TF_Nota_Entrada_Detalhe_Novo::GerenciadorSefaz() {
    if (!gerenciadorSefaz_) gerenciadorSefaz_ = std::make_unique<edoc::TManagerEdoc>();
    return *gerenciadorSefaz_;
}

bool TF_Nota_Entrada_Detalhe_Novo::ConsultaChaveAcessoSefazAtiva() {
    if (core::Trim(Campo("CODIGO_MODELO_DOCUMENTO")->AsString()) != "55") return false;
    auto q = NovaQuery(ChaveSefazNota_sql::ConsultaChaveSefazAtiva);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Campo("CODIGO_EMPRESA")->AsInteger());
    q->Open();
    return !q->IsEmpty() && q->FieldByName("CONSULTA_CHAVE_ACESSO_SEFAZ")->AsInteger() > 0;
}

void TF_Nota_Entrada_Detalhe_Novo::ExibeConsultaChaveSefaz() {
    LblResultadoSefaz->SetVisible(false);
    LblResultadoSefaz->SetCaption("");
    TimerSefaz->SetEnabled(false);
    // Only a new invoice typed by hand is checked: an imported one came from the store.
    const bool exibe = MainTable && MainTable->Active() && ConsultaChaveAcessoSefazAtiva() &&
                       DBEdit_ChaveAcessoNFe->Enabled() && auxT == 0 && Campo("IMPORTADA")->AsInteger() == 0;
    PnConsultaChaveAcesso->SetVisible(exibe);
    if (exibe) TimerSefaz->SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaChaveSefaz(
    const std::function<void(recebidos::VerificacaoChaveSefaz&)>& passo) {
    if (TimerSefaz->Enabled()) TimerSefaz->SetEnabled(false);
    ui::WaitCursor ampulheta;
    recebidos::VerificacaoChaveSefaz v(EmpresaAtual().AsInteger(),
                                       ArmazemSefaz ? ArmazemSefaz() : recebidos::ArmazemDaInstalacao(),
                                       GerenciadorSefaz());
    v.ErroChaveAcessoSefaz = ErroChaveAcessoSefaz;
    v.SincronizaSefaz = SincronizaSefaz;
    v.Documento(Campo("CHAVE_ACESSO_NFE")->AsString(), Campo("DATA_ENTRADA")->AsDateTime(),
                Emissao(Campo("DATA_ENTRADA"), Campo("DATA_EMISSAO")));
    // Whatever the services answer, also an error, what was found stays and the timer runs.
    auto mostra = [&] {
        ErroChaveAcessoSefaz = v.ErroChaveAcessoSefaz;
        SincronizaSefaz = v.SincronizaSefaz;
        LblResultadoSefaz->SetVisible(v.painel.rotuloVisivel);
        LblResultadoSefaz->SetCaption(v.painel.rotulo);
        LblResultadoSefaz->SetFontColor(CorDoRotulo(v.painel.cor));
        SBResultadoSefazOk->SetVisible(v.painel.iconeOk);
        SBResultadoSefazErro->SetVisible(v.painel.iconeErro);
        TimerSefaz->SetEnabled(true);
    };
    try {
        passo(v);
    } catch (...) {
        mostra();
        throw;
    }
    mostra();
    if (v.caixaErro) ui::MessageDlg(*v.caixaErro, ui::mtError, {ui::mbOK});
}

void TF_Nota_Entrada_Detalhe_Novo::ConsultaNotaDestinadaSefaz() {
    if (core::Trim(Campo("CHAVE_ACESSO_NFE")->AsString()).empty()) {
        TimerSefaz->SetEnabled(false);
        return;
    }
    VerificaChaveSefaz([this](recebidos::VerificacaoChaveSefaz& v) {
        v.ConsultaNotaDestinadaSefaz(Campo("CHAVE_ACESSO_NFE")->AsString(), Campo("DATA_ENTRADA")->AsDateTime(),
                                     Emissao(Campo("DATA_ENTRADA"), Campo("DATA_EMISSAO")));
    });
}

void TF_Nota_Entrada_Detalhe_Novo::SolicitaDFe() {
    VerificaChaveSefaz([](recebidos::VerificacaoChaveSefaz& v) { v.SolicitaDFe(); });
}

void TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick(ui::Component*) {
    SBResultadoSefazOk->SetVisible(false);
    SBResultadoSefazErro->SetVisible(false);
    LblResultadoSefaz->SetVisible(false);
    LblResultadoSefaz->SetCaption("");
    SolicitaDFe();
}

void TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick(ui::Component*) {
    SBResultadoSefazOk->SetVisible(false);
    SBResultadoSefazErro->SetVisible(false);
    LblResultadoSefaz->SetVisible(false);
    LblResultadoSefaz->SetCaption("");
    ConsultaNotaDestinadaSefaz();
}

void TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer(ui::Component*) {
    if (!LblResultadoSefaz->Visible()) return;
    LblResultadoSefaz->SetCaption("");
    LblResultadoSefaz->SetVisible(false);
    LblResultadoSefaz->SetFontColor(ui::clWindowText);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const std::string chave = core::Trim(Campo("CHAVE_ACESSO_NFE")->AsString());
    if (chave.empty() || Campo("IMPORTADA")->AsInteger() != 0) {
        ErroChaveAcessoSefaz = "N";
        return;
    }
    SBSinconizaSEFAZ->SetEnabled(true);
    SBConsultaSEFAZ->SetEnabled(true);
    ExibeConsultaChaveSefaz();
    const std::string texto = DBEdit_ChaveAcessoNFe->Text();
    if (PnConsultaChaveAcesso->Visible() && texto != v_ChaveAcessoNfe) {
        SincronizaSefaz = 0;
        ConsultaNotaDestinadaSefaz();
    }
    v_ChaveAcessoNfe = texto;
}
