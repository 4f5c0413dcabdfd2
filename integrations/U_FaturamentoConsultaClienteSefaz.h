#pragma once
// TF_FaturamentoConsultaClienteSefaz: the consultation of a load list's customers at the
// tax authority before invoicing. Least form: no consultation service is reached yet, so
// every order whose category asks for the consultation is reported as not consulted.
#include <cstdint>
#include <string>

#include "integrations/U_FaturamentoConsultaClienteSefaz.form.h"
#include "shell/forms/C_Form5.h"

class TF_FaturamentoConsultaClienteSefaz : public TF_Single_Form5, public TF_FaturamentoConsultaClienteSefaz_Componentes {
public:
    explicit TF_FaturamentoConsultaClienteSefaz(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_FaturamentoConsultaClienteSefaz"; }

    // What the caller reads after gerenciaConsultaClienteSefaz.
    bool bloqueado = false;
    std::string sMsg;
    double qtdeNaoConsultado = 0;
    std::int64_t romaneioConsulta = 0;

    void gerenciaConsultaClienteSefaz(std::int64_t romaneio);
    // Whether the current user may release the orders left unconsulted (right
    // libera_pedido_sem_sintegra and a confirmation login).
    bool validarPedidosSemConsulta();
};

extern TF_FaturamentoConsultaClienteSefaz* F_FaturamentoConsultaClienteSefaz;
