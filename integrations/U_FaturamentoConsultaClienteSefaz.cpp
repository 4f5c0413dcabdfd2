// The customer consultation before invoicing, least form: the orders that need it are
// counted as not consulted, and releasing them needs the right and a login.
#include "integrations/U_FaturamentoConsultaClienteSefaz.h"

#include "integrations/LiberacaoSemConsulta.h"
#include "shell/GlobalSessao.h"

TF_FaturamentoConsultaClienteSefaz* F_FaturamentoConsultaClienteSefaz = nullptr;

TF_FaturamentoConsultaClienteSefaz::TF_FaturamentoConsultaClienteSefaz(ui::Component* AOwner) : TF_Single_Form5(AOwner) { CriaComponentes(this); }

void TF_FaturamentoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(std::int64_t romaneio) {
    romaneioConsulta = romaneio;
    bloqueado = false;
    sMsg.clear();
    auto q = NovaQuery(U_FaturamentoConsultaClienteSefaz_sql::PedidosAConsultar);
    q->ParamByName("ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    qtdeNaoConsultado = q->FieldByName("PEDIDOS")->AsFloat();
}

bool TF_FaturamentoConsultaClienteSefaz::validarPedidosSemConsulta() {
    return integrations::TemDireitoLiberarSemConsulta() && integrations::ConfirmaLoginLiberacao();
}
