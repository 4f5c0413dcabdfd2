// The trip-monitoring window, least form: what it would work on, and that the provider
// is not reached yet.
#include "integrations/U_IntegracaoMonitoramentoViagens.h"

#include "platform/core/Format.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens = nullptr;

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    SetName("F_IntegracaoMonitoramentoViagens");
    SetCaption("Integração Monitoramento de Viagens");
    SetBounds(0, 0, 560, 220);
    SetPosition(ui::TPosition::poScreenCenter);
    lblRomaneio = Make<ui::Label>(this, "lblRomaneio", this, {12, 60, 520, 15});
    lblAviso =
        Make<ui::Label>(this, "lblAviso", this,
                        "A integração com o provedor de monitoramento ainda não está disponível.", {12, 84, 520, 15});
    btnCorrige = Make<ui::Button>(this, "btnCorrige", this, "Corrigir", {12, 140, 66, 26});
    btnCorrige->SetEnabled(false);
    btnCancela = Make<ui::Button>(this, "btnCancela", this, "Cancelar", {160, 140, 66, 26});
    btnCancela->SetEnabled(false);
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

void TF_IntegracaoMonitoramentoViagens::FormShow(ui::Component*) {
    auto q = NovaQuery({"SELECT P.LAYOUT_INTEGRACAO FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA"});
    q->ParamByName("EMPRESA")->SetAsInteger(vCodigoEmpresa);
    q->Open();
    std::string layout = q->IsEmpty() ? "" : q->FieldByName("LAYOUT_INTEGRACAO")->AsString();
    lblRomaneio->SetCaption("Romaneio " + core::FormatFloat("0", vSequencialRomaneio) +
                            " - layout do provedor: " + (layout.empty() ? "nenhum" : layout));
}
