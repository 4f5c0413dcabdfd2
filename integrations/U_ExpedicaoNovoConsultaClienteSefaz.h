#pragma once
// TF_ExpedicaoNovoConsultaClienteSefaz: the check of a load list's customers at the tax
// authority before it is released for expedition (the load list's own orders; of a
// load list with places per order, those shipped from here). Shown only when some
// order's category asks for it; the check runs when the window becomes active.
#include <cstdint>

#include "integrations/ConsultaClientesRomaneio.h"
#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.form.h"
#include "shell/forms/C_Form5.h"

class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_Single_Form5,
                                           public TF_ExpedicaoNovoConsultaClienteSefaz_Componentes,
                                           public integrations::TConsultaClienteSefazBase {
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* AOwner, net::OpcoesHttp opcoes = {});
    const char* ClassName() const override { return "TF_ExpedicaoNovoConsultaClienteSefaz"; }

    void gerenciaConsultaClienteSefaz(std::int64_t romaneio);
    // The right libera_pedido_sem_sintegra and a confirmation login (TF_ExpedicaoLogin);
    // without the right the caller's action stops after the warning.
    bool validarPedidosSemConsulta();
    void executaConsultaSefaz();

    void FormShow(ui::Component* Sender);
    void FormActivate(ui::Component* Sender);
};
