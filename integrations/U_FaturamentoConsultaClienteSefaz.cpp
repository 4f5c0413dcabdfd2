// The customer consultation before invoicing, least form: the orders that need it are
// counted as not consulted, and releasing them needs the right and a login.
#include "integrations/U_FaturamentoConsultaClienteSefaz.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_Login_Confirmacao.h"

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
    auto q = NovaQuery({"SELECT NVL(MAX(F.LIBERA_PEDIDO_SEM_SINTEGRA), 0) LIBERA", "  FROM KORVA_RH.FUNCIONARIO F",
                        " WHERE UPPER(F.USERNAME) = UPPER(:USUARIO)"});
    q->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    q->Open();
    if (q->FieldByName("LIBERA")->AsInteger() != 1) {
        ui::MessageDlg("Usuário sem permissão para Liberar Romaneio", ui::mtWarning, {ui::mbOK});
        return false;
    }
    TF_ExpedicaoLogin* login = ui::CreateForm<TF_ExpedicaoLogin>(ui::Application);
    struct Libera {
        TF_ExpedicaoLogin*& janela;
        ~Libera() { ui::FreeAndNil(janela); }
    } libera{login};
    login->SetCaption("Login");
    login->ShowModal();
    return login->Conectou;
}
