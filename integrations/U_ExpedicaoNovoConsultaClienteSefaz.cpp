// The customer consultation before a load list is released, least form.
#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include "integrations/LiberacaoSemConsulta.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "shell/GlobalSessao.h"

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* AOwner) : TF_Single_Form5(AOwner) { CriaComponentes(this); }

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(std::int64_t romaneio) {
    romaneioConsulta = romaneio;
    bloqueado = false;
    sMsg.clear();
    qtdeNaoConsultado = 0;
    auto q = NovaQuery(U_ExpedicaoNovoConsultaClienteSefaz_sql::PedidosAConsultar);
    q->ParamByName("ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    if (q->FieldByName("CONSULTA")->AsFloat() <= 0) return;
    ShowModal();
    qtdeNaoConsultado = q->FieldByName("PEDIDOS")->AsFloat();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow(ui::Component*) {
    lblRomaneio->SetCaption("Romaneio " + std::to_string(romaneioConsulta));
}

bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
    if (!integrations::TemDireitoLiberarSemConsulta()) core::Abort();
    return integrations::ConfirmaLoginLiberacao();
}
