// The invoice form's check of a hand-typed NF-e key at the tax authority (ChaveSefazNota.h).
#include "purchasing/invoice/ChaveSefazNota.h"

#include <optional>

#include "edoc/manager/ManagerEdoc.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/invoice/ChaveSefazNota.sql.h"
#include "purchasing/received/ChaveSefaz.h"
#include "shell/GlobalSessao.h"

namespace {

// Red and blue have their own colours; any other answer is written in the normal text colour.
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

TChaveSefazNota::TChaveSefazNota(TContextoChaveSefazNota contexto) : c_(std::move(contexto)) {}

// Defined here, where TManagerEdoc is a complete type: the header only declares it, and the
// unique_ptr needs its destructor.
TChaveSefazNota::~TChaveSefazNota() = default;

db::Field* TChaveSefazNota::Campo(const char* nome) const { return c_.cabecalho->FieldByName(nome); }

edoc::TManagerEdoc& TChaveSefazNota::GerenciadorSefaz() {
    // Made at the first check and then kept, so later checks of the same form share one manager.
    if (!gerenciadorSefaz_) gerenciadorSefaz_ = std::make_unique<edoc::TManagerEdoc>();
    return *gerenciadorSefaz_;
}

bool TChaveSefazNota::ConsultaChaveAcessoSefazAtiva() {
    // Another document model answers no without touching the database.
    if (core::Trim(Campo("CODIGO_MODELO_DOCUMENTO")->AsString()) != "55") return false;
    auto q = NovaQuery(ChaveSefazNota_sql::ConsultaChaveSefazAtiva);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Campo("CODIGO_EMPRESA")->AsInteger());
    q->Open();
    // A company without a row counts as one that does not check keys.
    return !q->IsEmpty() && q->FieldByName("CONSULTA_CHAVE_ACESSO_SEFAZ")->AsInteger() > 0;
}

void TChaveSefazNota::ExibeConsultaChaveSefaz() {
    // The old answer goes and the timer stops before the conditions are looked at, so a panel that
    // ends up hidden leaves neither behind. The header is tested for null and for being open
    // before its fields are read below.
    c_.LblResultadoSefaz->SetVisible(false);
    c_.LblResultadoSefaz->SetCaption("");
    c_.TimerSefaz->SetEnabled(false);
    // Only a new invoice typed by hand is checked: an imported one came from the store.
    const bool exibe = c_.cabecalho && c_.cabecalho->Active() && ConsultaChaveAcessoSefazAtiva() &&
                       c_.DBEdit_ChaveAcessoNFe->Enabled() && c_.auxT() == 0 && Campo("IMPORTADA")->AsInteger() == 0;
    c_.PnConsultaChaveAcesso->SetVisible(exibe);
    if (exibe) c_.TimerSefaz->SetEnabled(true);
}

// Each call builds a new check, gives it the state kept from the last one, runs the one step in
// passo and copies the outcome back to the fields and the panel.
void TChaveSefazNota::VerificaChaveSefaz(const std::function<void(recebidos::VerificacaoChaveSefaz&)>& passo) {
    // A tick during the check would clear the label, so the timer rests until mostra starts it
    // again.
    if (c_.TimerSefaz->Enabled()) c_.TimerSefaz->SetEnabled(false);
    ui::WaitCursor ampulheta;
    recebidos::VerificacaoChaveSefaz v(EmpresaAtual().AsInteger(),
                                       ArmazemSefaz ? ArmazemSefaz() : recebidos::ArmazemDaInstalacao(),
                                       GerenciadorSefaz());
    // The check object lives for this call alone; without these two it would forget that a
    // synchronisation was already asked for this key.
    v.ErroChaveAcessoSefaz = ErroChaveAcessoSefaz;
    v.SincronizaSefaz = SincronizaSefaz;
    v.Documento(Campo("CHAVE_ACESSO_NFE")->AsString(), Campo("DATA_ENTRADA")->AsDateTime(),
                Emissao(Campo("DATA_ENTRADA"), Campo("DATA_EMISSAO")));
    // Whatever the services answer, also an error, what was found stays and the timer runs.
    auto mostra = [&] {
        // Kept before the controls are touched, since the header save reads the field and not the
        // label.
        ErroChaveAcessoSefaz = v.ErroChaveAcessoSefaz;
        SincronizaSefaz = v.SincronizaSefaz;
        c_.LblResultadoSefaz->SetVisible(v.painel.rotuloVisivel);
        c_.LblResultadoSefaz->SetCaption(v.painel.rotulo);
        c_.LblResultadoSefaz->SetFontColor(CorDoRotulo(v.painel.cor));
        c_.SBResultadoSefazOk->SetVisible(v.painel.iconeOk);
        c_.SBResultadoSefazErro->SetVisible(v.painel.iconeErro);
        c_.TimerSefaz->SetEnabled(true);
    };
    try {
        passo(v);
    } catch (...) {
        mostra();
        // The panel is already up to date when the error goes on to the caller; the error box
        // below is skipped.
        throw;
    }
    mostra();
    // The box is modal and comes last, so the panel shows the result behind it and the state is
    // already kept.
    if (v.caixaErro) ui::MessageDlg(*v.caixaErro, ui::mtError, {ui::mbOK});
}

void TChaveSefazNota::ConsultaNotaDestinadaSefaz() {
    // Without a key there is nothing to ask, and the state of the last check stays as it was.
    if (core::Trim(Campo("CHAVE_ACESSO_NFE")->AsString()).empty()) {
        c_.TimerSefaz->SetEnabled(false);
        return;
    }
    VerificaChaveSefaz([this](recebidos::VerificacaoChaveSefaz& v) {
        v.ConsultaNotaDestinadaSefaz(Campo("CHAVE_ACESSO_NFE")->AsString(), Campo("DATA_ENTRADA")->AsDateTime(),
                                     Emissao(Campo("DATA_ENTRADA"), Campo("DATA_EMISSAO")));
    });
}

void TChaveSefazNota::SolicitaDFe() {
    VerificaChaveSefaz([](recebidos::VerificacaoChaveSefaz& v) { v.SolicitaDFe(); });
}

// The last answer's icons and text are wiped first, so an old tick is not taken for the new
// request's result while it runs.
void TChaveSefazNota::SBConsultaSEFAZClick(ui::Component*) {
    c_.SBResultadoSefazOk->SetVisible(false);
    c_.SBResultadoSefazErro->SetVisible(false);
    c_.LblResultadoSefaz->SetVisible(false);
    c_.LblResultadoSefaz->SetCaption("");
    SolicitaDFe();
}

void TChaveSefazNota::SBSinconizaSEFAZClick(ui::Component*) {
    c_.SBResultadoSefazOk->SetVisible(false);
    c_.SBResultadoSefazErro->SetVisible(false);
    c_.LblResultadoSefaz->SetVisible(false);
    c_.LblResultadoSefaz->SetCaption("");
    ConsultaNotaDestinadaSefaz();
}

// A tick clears the label's text and colour but leaves the result icons. The timer itself goes on,
// and later ticks end at the first line until a new answer is shown.
void TChaveSefazNota::TimerSefazTimer(ui::Component*) {
    if (!c_.LblResultadoSefaz->Visible()) return;
    c_.LblResultadoSefaz->SetCaption("");
    c_.LblResultadoSefaz->SetVisible(false);
    c_.LblResultadoSefaz->SetFontColor(ui::clWindowText);
}

void TChaveSefazNota::DBEdit_ChaveAcessoNFeExit(ui::Component*) {
    if (!c_.cabecalho || !c_.cabecalho->Active()) return;
    const std::string chave = core::Trim(Campo("CHAVE_ACESSO_NFE")->AsString());
    // An empty key or an imported invoice carries no error, so the save is not held by what an
    // earlier key gave.
    if (chave.empty() || Campo("IMPORTADA")->AsInteger() != 0) {
        ErroChaveAcessoSefaz = "N";
        return;
    }
    c_.SBSinconizaSEFAZ->SetEnabled(true);
    c_.SBConsultaSEFAZ->SetEnabled(true);
    ExibeConsultaChaveSefaz();
    const std::string texto = c_.DBEdit_ChaveAcessoNFe->Text();
    // The panel's visibility, just decided by ExibeConsultaChaveSefaz, stands for all its
    // conditions. Tabbing through the edit with the same text asks nothing again.
    if (c_.PnConsultaChaveAcesso->Visible() && texto != v_ChaveAcessoNfe) {
        // A changed key starts from zero, so it may have a synchronisation of its own.
        SincronizaSefaz = 0;
        ConsultaNotaDestinadaSefaz();
    }
    // Not reached when the check throws, so leaving the edit again retries the same key.
    v_ChaveAcessoNfe = texto;
}
