#pragma once
// TF_FaturamentoConsultaClienteSefaz: the check of a load list's customers at the tax
// authority before invoicing (the load list and its child load lists). Shown only when
// some order's category asks for it; the check runs when the window becomes active, and
// the clerk closes it after reading the table.
#include <cstdint>

#include "integrations/ConsultaClientesRomaneio.h"
#include "integrations/U_FaturamentoConsultaClienteSefaz.form.h"
#include "shell/forms/C_Form5.h"

class TF_FaturamentoConsultaClienteSefaz : public TF_Single_Form5,
                                           public TF_FaturamentoConsultaClienteSefaz_Componentes,
                                           public integrations::TConsultaClienteSefazBase {
public:
    explicit TF_FaturamentoConsultaClienteSefaz(ui::Component* AOwner, net::OpcoesHttp opcoes = {});
    const char* ClassName() const override { return "TF_FaturamentoConsultaClienteSefaz"; }

    void gerenciaConsultaClienteSefaz(std::int64_t romaneio);
    // Whether the current user may release the orders left unconsulted (right
    // libera_pedido_sem_sintegra and a confirmation login).
    bool validarPedidosSemConsulta();
    void executaConsultaSefaz();

    void FormShow(ui::Component* Sender);
    void FormActivate(ui::Component* Sender);
};

extern TF_FaturamentoConsultaClienteSefaz* F_FaturamentoConsultaClienteSefaz;
