// The customer check before a load list is released for expedition.
#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include "integrations/ConsultaClientesRomaneio.h"
#include "integrations/LiberacaoSemConsulta.h"
#include "platform/core/Exceptions.h"

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* AOwner, net::OpcoesHttp opcoes)
    : TF_Single_Form5(AOwner), consulta_(std::make_unique<integrations::ConsultaCadastro>(std::move(opcoes))) {
    CriaComponentes(this);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(std::int64_t romaneio) {
    romaneioConsulta = romaneio;
    bloqueado = false;
    sMsg.clear();
    qtdeNaoConsultado = 0;
    consultado_ = false;
    if (!integrations::RomaneioExigeConsulta(integrations::kConsultaExpedicao, romaneio)) return;
    ShowModal();
    // Closed before it ever became active: the check still runs, never skipped.
    if (!consultado_) executaConsultaSefaz();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() {
    consultado_ = true;
    integrations::ResultadoConsultaClientes r;
    struct Devolve {
        TF_ExpedicaoNovoConsultaClienteSefaz& f;
        integrations::ResultadoConsultaClientes& r;
        ~Devolve() { f.bloqueado = r.bloqueado, f.sMsg = r.sMsg, f.qtdeNaoConsultado = r.qtdeNaoConsultado; }
    } devolve{*this, r};
    integrations::ConsultarClientesRomaneio(integrations::kConsultaExpedicao, romaneioConsulta, *consulta_,
                                            {lblConsultandoRomaneio, barraProgressoConsulta, redtResultado}, r);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow(ui::Component*) { redtResultado->ClearLog(); }

void TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate(ui::Component*) {
    if (!consultado_) executaConsultaSefaz();
}

bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
    if (!integrations::TemDireitoLiberarSemConsulta()) core::Abort();
    return integrations::ConfirmaLoginLiberacao();
}
