// The customer consultation before a load list is released, least form.
#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include "integrations/LiberacaoSemConsulta.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* AOwner)
    : TF_Single_Form5(AOwner) {
    SetName("F_ExpedicaoNovoConsultaClienteSefaz");
    SetCaption("Consulta Cliente Sefaz");
    SetBounds(0, 0, 600, 200);
    SetPosition(ui::TPosition::poScreenCenter);
    lblRomaneio = Make<ui::Label>(this, "lblRomaneio", this, {12, 60, 560, 15});
    lblAviso = Make<ui::Label>(
        this, "lblAviso", this,
        "A consulta de clientes na Sefaz ainda não está disponível: os pedidos ficam como não consultados.",
        {12, 84, 560, 15});
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    romaneioConsulta = romaneio;
    bloqueado = false;
    sMsg.clear();
    qtdeNaoConsultado = 0;
    // An order without a category, or whose category leaves the switch empty, asks for it.
    auto q = NovaQuery({"SELECT NVL(SUM(NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1)), 0) CONSULTA,",
                        "       COUNT(CASE WHEN NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1) > 0 THEN 1 END) PEDIDOS",
                        "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C",
                        " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                        "   AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO"});
    q->ParamByName("ROMANEIO")->SetAsFloat(romaneio);
    q->Open();
    if (q->FieldByName("CONSULTA")->AsFloat() <= 0) return;
    ShowModal();
    qtdeNaoConsultado = q->FieldByName("PEDIDOS")->AsFloat();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow(ui::Component*) {
    lblRomaneio->SetCaption("Romaneio " + core::FormatFloat("0", romaneioConsulta));
}

bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
    if (!integrations::TemDireitoLiberarSemConsulta()) core::Abort();
    return integrations::ConfirmaLoginLiberacao();
}
