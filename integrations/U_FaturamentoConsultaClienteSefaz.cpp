// The customer check before invoicing.
#include "integrations/U_FaturamentoConsultaClienteSefaz.h"

#include "integrations/ConsultaClientesRomaneio.h"
#include "integrations/LiberacaoSemConsulta.h"

TF_FaturamentoConsultaClienteSefaz* F_FaturamentoConsultaClienteSefaz = nullptr;

TF_FaturamentoConsultaClienteSefaz::TF_FaturamentoConsultaClienteSefaz(ui::Component* AOwner, net::OpcoesHttp opcoes)
    : TF_Single_Form5(AOwner), TConsultaClienteSefazBase(integrations::kConsultaFaturamento, std::move(opcoes)) {
    CriaComponentes(this);
}

void TF_FaturamentoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(std::int64_t romaneio) {
    Gerencia(romaneio, [this] { ShowModal(); }, {lblConsultandoRomaneio, barraProgressoConsulta, redtResultado});
}

void TF_FaturamentoConsultaClienteSefaz::executaConsultaSefaz() {
    ExecutaUmaVez({lblConsultandoRomaneio, barraProgressoConsulta, redtResultado});
}

void TF_FaturamentoConsultaClienteSefaz::FormShow(ui::Component*) { redtResultado->ClearLog(); }

void TF_FaturamentoConsultaClienteSefaz::FormActivate(ui::Component*) { executaConsultaSefaz(); }

bool TF_FaturamentoConsultaClienteSefaz::validarPedidosSemConsulta() {
    return integrations::TemDireitoLiberarSemConsulta() && integrations::ConfirmaLoginLiberacao();
}
