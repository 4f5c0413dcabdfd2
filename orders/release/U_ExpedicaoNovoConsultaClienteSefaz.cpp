/*
 * Checks the customers of a load list with the tax authority and leaves the outcome in public
 * fields. gerenciaConsultaClienteSefaz clears the fields, asks a query whether a check is needed
 * and, if so, shows the window modally; its activation runs Consulta and closes it again.
 * validarPedidosSemConsulta stands apart: it reads none of those results and only decides whether
 * the present user and a second, confirming one hold the release right.
 */
#include "orders/release/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_Login_Confirmacao.h"

namespace sql = U_ExpedicaoNovoConsultaClienteSefaz_sql;

namespace pedidos {
namespace {
// Built on first use, so a lookup can be installed during static initialisation too. It starts
// empty, and Consulta tests for that before calling it.
ConsultaContribuinte& Servico() {
    static ConsultaContribuinte servico;
    return servico;
}
}  // namespace
void SetConsultaContribuinte(ConsultaContribuinte consulta) { Servico() = std::move(consulta); }
}  // namespace pedidos

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* AOwner)
    : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    romaneio_ = romaneio;
    bloqueado = 0;
    qtdeNaoConsultado = 0;
    sMsg.clear();
    auto q = NovaQuery(sql::PrecisaConsulta);
    q->ParamByName("ROMANEIO")->SetAsFloat(romaneio);
    q->Open();
    // The results were zeroed above, so a list that needs no check ends up looking like one whose
    // customers were all enabled.
    if (q->FieldByName("CONSULTA")->AsFloat() <= 0) return;
    consultado_ = false;
    ShowModal();
    if (!consultado_) Consulta();  // closed before it came up: the answer is still needed
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate(ui::Component*) {
    // A window can be activated more than once. Consulta sets the flag before its first query, so
    // a later activation does not repeat the lookups.
    if (consultado_) return;
    Consulta();
    Close();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::Consulta() {
    consultado_ = true;
    bloqueado = 0;
    qtdeNaoConsultado = 0;
    sMsg.clear();
    auto q = NovaQuery(sql::Clientes);
    q->ParamByName("ROMANEIO")->SetAsFloat(romaneio_);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        const auto& servico = pedidos::Servico();
        const int r = servico ? servico(q->FieldByName("CGC")->AsString(), q->FieldByName("UF")->AsString(),
                                        q->FieldByName("CODIGO_EMPRESA")->AsFloat())
                              : -1;
        // Answers 0, 1, -1, 1 leave bloqueado at 1 (a flag, not a count), two lines in sMsg and
        // qtdeNaoConsultado at 1.
        if (r == 1) {
            bloqueado = 1;
            sMsg += "Cliente " + q->FieldByName("CODIGO_CLIENTE")->AsString() + " - " +
                    q->FieldByName("RAZAO_SOCIAL")->AsString() + " (Pedido " +
                    q->FieldByName("SEQUENCIAL_PEDIDO")->AsString() + ")\n";
        } else if (r != 0) {
            ++qtdeNaoConsultado;
        }
    }
}

bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
    auto q = NovaQuery(sql::Permissao);
    q->Open();
    if (q->FieldByName("LIBERA")->AsInteger() != 1) {
        ui::MessageDlg("Usuário sem permissão para Liberar Romaneio", ui::mtWarning, {ui::mbOK});
        // A refusal here goes through Abort, while a refused or cancelled confirmation below
        // returns false.
        core::Abort();
    }
    std::unique_ptr<TF_Login_Confirmacao> login(new TF_Login_Confirmacao(this));
    login->ShowModal();
    if (!login->conectou) return false;
    // The confirming user must hold the right too.
    auto c = NovaQuery({"SELECT NVL(MAX(F.LIBERA_PEDIDO_SEM_SINTEGRA), 0) LIBERA FROM KORVA_RH.FUNCIONARIO F "
                        "WHERE UPPER(F.USERNAME) = UPPER(:USUARIO)"});
    c->ParamByName("USUARIO")->SetAsString(login->current_user);
    c->Open();
    // NVL over MAX yields one row even for an unknown user name, which then reads 0 and is
    // refused.
    if (c->FieldByName("LIBERA")->AsInteger() != 1) {
        ui::MessageDlg("Usuário sem permissão para Liberar Romaneio", ui::mtWarning, {ui::mbOK});
        return false;
    }
    return true;
}
