// The customer check before invoicing.
#include "integrations/U_FaturamentoConsultaClienteSefaz.h"

#include "integrations/ConsultaClientesRomaneio.h"
#include "integrations/LiberacaoSemConsulta.h"

TF_FaturamentoConsultaClienteSefaz* F_FaturamentoConsultaClienteSefaz = nullptr;

TF_FaturamentoConsultaClienteSefaz::TF_FaturamentoConsultaClienteSefaz(ui::Component* AOwner, net::OpcoesHttp opcoes)
    : TF_Single_Form5(AOwner), consulta_(std::make_unique<integrations::ConsultaCadastro>(std::move(opcoes))) {
    CriaComponentes(this);
}

void TF_FaturamentoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(std::int64_t romaneio) {
    romaneioConsulta = romaneio;
    bloqueado = false;
    sMsg.clear();
    qtdeNaoConsultado = 0;
    consultado_ = false;
    if (!integrations::RomaneioExigeConsulta(integrations::kConsultaFaturamento, romaneio)) return;
    ShowModal();
    // Closed before it ever became active: the check still runs, never skipped.
    if (!consultado_) executaConsultaSefaz();
}

void TF_FaturamentoConsultaClienteSefaz::executaConsultaSefaz() {
    consultado_ = true;
    integrations::ResultadoConsultaClientes r;
    struct Devolve {
        TF_FaturamentoConsultaClienteSefaz& f;
        integrations::ResultadoConsultaClientes& r;
        ~Devolve() { f.bloqueado = r.bloqueado, f.sMsg = r.sMsg, f.qtdeNaoConsultado = r.qtdeNaoConsultado; }
    } devolve{*this, r};
    integrations::ConsultarClientesRomaneio(integrations::kConsultaFaturamento, romaneioConsulta, *consulta_,
                                            {lblConsultandoRomaneio, barraProgressoConsulta, redtResultado}, r);
}

void TF_FaturamentoConsultaClienteSefaz::FormShow(ui::Component*) { redtResultado->ClearLog(); }

void TF_FaturamentoConsultaClienteSefaz::FormActivate(ui::Component*) {
    if (!consultado_) executaConsultaSefaz();
}

bool TF_FaturamentoConsultaClienteSefaz::validarPedidosSemConsulta() {
    return integrations::TemDireitoLiberarSemConsulta() && integrations::ConfirmaLoginLiberacao();
}
