#pragma once
// TF_ExpedicaoNovoConsultaClienteSefaz: the consultation of a load list's customers at the
// tax authority before it is released for expedition. Least form: no consultation service
// is reached yet; the window says so and every order that needs the consultation is
// reported as not consulted.
#include <cstdint>
#include <string>

#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.form.h"
#include "shell/forms/C_Form5.h"

class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_Single_Form5, public TF_ExpedicaoNovoConsultaClienteSefaz_Componentes {
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_ExpedicaoNovoConsultaClienteSefaz"; }

    // What the caller reads after gerenciaConsultaClienteSefaz.
    bool bloqueado = false;
    std::string sMsg;  // one line per blocked customer, separated by a carriage return
    double qtdeNaoConsultado = 0;
    std::int64_t romaneioConsulta = 0;


    void gerenciaConsultaClienteSefaz(std::int64_t romaneio);
    // The right libera_pedido_sem_sintegra and a confirmation login (TF_ExpedicaoLogin);
    // without the right the caller's action stops after the warning.
    bool validarPedidosSemConsulta();
    void FormShow(ui::Component* Sender);
};
