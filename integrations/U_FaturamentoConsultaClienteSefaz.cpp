// The customer consultation before invoicing, least form: the orders that need it are
// counted as not consulted, and releasing them needs the right and a login.
#include "integrations/U_FaturamentoConsultaClienteSefaz.h"

#include "integrations/LiberacaoSemConsulta.h"
#include "shell/GlobalSessao.h"

TF_FaturamentoConsultaClienteSefaz* F_FaturamentoConsultaClienteSefaz = nullptr;

TF_FaturamentoConsultaClienteSefaz::TF_FaturamentoConsultaClienteSefaz(ui::Component* AOwner)
    : TF_Single_Form5(AOwner) {
    SetName("F_FaturamentoConsultaClienteSefaz");
    SetCaption("Consulta Cliente Sefaz");
    SetBounds(0, 0, 600, 400);
    SetPosition(ui::TPosition::poScreenCenter);
}

void TF_FaturamentoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    romaneioConsulta = romaneio;
    bloqueado = false;
    sMsg.clear();
    // An order without a category, or whose category leaves the switch empty, asks for it.
    auto q = NovaQuery({"SELECT COUNT(*) PEDIDOS", "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C",
                        " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                        "   AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO", "   AND NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1) > 0"});
    q->ParamByName("ROMANEIO")->SetAsFloat(romaneio);
    q->Open();
    qtdeNaoConsultado = q->FieldByName("PEDIDOS")->AsFloat();
}

bool TF_FaturamentoConsultaClienteSefaz::validarPedidosSemConsulta() {
    return integrations::TemDireitoLiberarSemConsulta() && integrations::ConfirmaLoginLiberacao();
}
