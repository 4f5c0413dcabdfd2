// The trip-monitoring window, least form: what it would work on, and that the provider
// is not reached yet.
#include "integrations/U_IntegracaoMonitoramentoViagens.h"

#include "platform/core/Format.h"
#include "shell/GlobalSessao.h"

TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens = nullptr;

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(ui::Component* AOwner) : TF_Single_Form5(AOwner) { CriaComponentes(this); }

void TF_IntegracaoMonitoramentoViagens::FormShow(ui::Component*) {
    auto q = NovaQuery(U_IntegracaoMonitoramentoViagens_sql::LayoutIntegracao);
    q->ParamByName("EMPRESA")->SetAsInteger(vCodigoEmpresa);
    q->Open();
    std::string layout = q->IsEmpty() ? "" : q->FieldByName("LAYOUT_INTEGRACAO")->AsString();
    lblRomaneio->SetCaption("Romaneio " + std::to_string(vSequencialRomaneio) +
                            " - layout do provedor: " + (layout.empty() ? "nenhum" : layout));
}
