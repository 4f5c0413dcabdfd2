// The customer check before a load list is released for expedition.
#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include "integrations/ConsultaClientesRomaneio.h"
#include "integrations/LiberacaoSemConsulta.h"
#include "platform/core/Exceptions.h"

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* AOwner, net::OpcoesHttp opcoes)
    : TF_Single_Form5(AOwner), TConsultaClienteSefazBase(integrations::kConsultaExpedicao, std::move(opcoes)) {
    CriaComponentes(this);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(std::int64_t romaneio) {
    Gerencia(romaneio, [this] { ShowModal(); }, {lblConsultandoRomaneio, barraProgressoConsulta, redtResultado});
}

void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() {
    ExecutaUmaVez({lblConsultandoRomaneio, barraProgressoConsulta, redtResultado});
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow(ui::Component*) { redtResultado->ClearLog(); }

void TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate(ui::Component*) { executaConsultaSefaz(); }

bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
    if (!integrations::TemDireitoLiberarSemConsulta()) core::Abort();
    return integrations::ConfirmaLoginLiberacao();
}
